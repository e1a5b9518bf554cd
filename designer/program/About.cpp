/*
 * Builds the dialog once in its constructor, with named child widgets stacked in a vertical layout
 * and the OK button closing it through accept. The version text is the only content that comes
 * from the caller.
 */
#include "designer/program/About.h"

#include "designer/program/DesignerPictures.h"
#include "foundation/PlainText.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The object name lets a label be found by findChild; the parent owns the label.
QLabel* Label(QWidget* parent, const char* name, const QString& text)
{
    auto* label = PlainLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

About::About(const QString& versionText, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Brinlay..."));
    QLabel* picture = Label(this, "Picture", QString());
    // The picture is requested at 302 by 201, half the splash window's 604 by 402 in each
    // direction.
    picture->setPixmap(QPixmap::fromImage(DesignerPictures::Splash(QSize(302, 201))));
    auto* okay = new QPushButton(QStringLiteral("OK"), this);
    okay->setObjectName(QStringLiteral("Okay"));
    connect(okay, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(Label(this, "Product", QStringLiteral("Brinlay for Linux")));
    layout->addWidget(Label(this, "Rights", QStringLiteral("Copyright (C) Qor. All rights reserved.")));
    layout->addWidget(Label(this, "VersionLabel", QStringLiteral("Version:") + versionText));
    layout->addWidget(okay, 0, Qt::AlignRight);
}
