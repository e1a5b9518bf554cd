/*
 * Asks for one line of text in a modal dialog; the plain and the secret question share one routine
 * and differ in echo mode and default text.
 */
#include "shell/QtInputBox.h"

#include "foundation/PlainText.h"

#include <QApplication>
#include <QInputDialog>

namespace {

// Cancel gives an empty string, so a caller cannot tell it from OK on an empty box by isEmpty().
QString Run(const QString& prompt, const QString& title, const QString& defaultText, QLineEdit::EchoMode echo)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    // The prompt may hold a stored name.
    dialog.setLabelText(QString());
    // The empty text set above makes Qt create the label, so there is one to make plain before the
    // prompt goes in.
    MakeLabelsPlain(dialog);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setTextEchoMode(echo);
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

} // namespace

QString QtInputBox::Ask(const QString& prompt, const QString& title, const QString& defaultText)
{
    return Run(prompt, title, defaultText, QLineEdit::Normal);
}

QString QtInputBox::AskSecret(const QString& prompt, const QString& title)
{
    return Run(prompt, title, QString(), QLineEdit::Password);
}
