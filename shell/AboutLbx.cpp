/*
 * Builds the whole about box in its constructor: texts, logo button and OK are made first, then
 * stacked in one column and the window is centred. Opening the web site is left to AboutLbxModel,
 * which is handed the address and a function that opens it.
 */
#include "shell/AboutLbx.h"

#include "foundation/PlainText.h"
#include "foundation/RUtilsPlacement.h"
#include "foundation/UTILBranding.h"
#include "foundation/UTILShell.h"
#include "shell/ShellSmallWindowsModel.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

AboutLbx::AboutLbx(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutLbx"));
    setWindowTitle(QStringLiteral("About Lobbrix"));
    auto* title = PlainLabel(AboutLbxModel::TitleText(LBX_VERSION_MAJOR, LBX_VERSION_MINOR, LBX_VERSION_PATCH));
    title->setObjectName(QStringLiteral("Title"));
    QFont big = title->font();
    // Scales the label's own font, so a 10 point font becomes 16 point and a larger default grows
    // with it.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    auto* owner = PlainLabel(UTIL::OEMName());
    owner->setObjectName(QStringLiteral("Owner"));
    auto* detail = PlainLabel(QStringLiteral("Visitor management for the reception desk"));
    detail->setObjectName(QStringLiteral("Label2"));
    // Made without a parent; adding it to the dialog's layout gives it one, and the dialog then
    // deletes it.
    auto* logo = new QToolButton;
    logo->setObjectName(QStringLiteral("Logo"));
    logo->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    logo->setIconSize(QSize(64, 64));
    logo->setAutoRaise(true);
    logo->setToolTip(PlainToolTip(UTIL::OEMWebSite()));
    // The address is read again at each click, not kept from construction.
    connect(logo, &QToolButton::clicked, this, [this] {
        AboutLbxModel::OpenWebsite(UTIL::OEMWebSite(),
                                   [this](const QString& url) { return UTIL::ShellOpen(this, url); });
    });
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(logo, 0, Qt::AlignCenter);
    layout->addWidget(title);
    layout->addWidget(owner);
    layout->addWidget(detail);
    layout->addWidget(buttons);
    // Done last, when the layout already holds all the widgets.
    RUtils::CentreForm(this);
}
