/*
 * Builds a message box for the kind asked, runs it until it is closed and turns the button into
 * the Boolean answer.
 */
#include "foundation/QtNotifier.h"

#include <QApplication>
#include <QMessageBox>

bool QtNotifier::Show(Kind kind, const QString& title, const QString& text)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(title);
    // Keeps markup in the text from being read as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    switch (kind) {
    case Kind::Info:
    case Kind::Notice:
        box.setIcon(QMessageBox::Information);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Kind::Error:
        box.setIcon(QMessageBox::Critical);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Kind::Plain:
        box.setIcon(QMessageBox::NoIcon);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Kind::YesNo:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        // Escape or closing the window answers No, although Enter answers Yes by default.
        box.setEscapeButton(QMessageBox::No);
        break;
    }
    const int answer = box.exec();
    // The button counts only for a question; the other kinds return true however the box was
    // closed.
    return kind != Kind::YesNo || answer == QMessageBox::Yes;
}
