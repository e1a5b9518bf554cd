#include "foundation/PlainText.h"

#include <QLabel>
#include <QTextDocument>

QLabel* PlainLabel(QWidget* parent)
{
    return PlainLabel(QString(), parent);
}

QLabel* PlainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    MakePlain(*label);
    label->setText(text);
    return label;
}

void MakePlain(QLabel& label)
{
    label.setTextFormat(Qt::PlainText);
}

void MakeLabelsPlain(QWidget& window)
{
    for (QLabel* label : window.findChildren<QLabel*>())
        MakePlain(*label);
}

QString PlainToolTip(const QString& text)
{
    // A tool tip is read as rich text only when it looks like it; such a text is escaped into a
    // rich text that shows it as it is.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text;
}
