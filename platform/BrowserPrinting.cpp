/*
 * Prints a text browser's document once a print dialog, or a replaceable prompt standing in for
 * it, has accepted the printer. SetPrompt stores that prompt in a variable shared by all calls of
 * Print; an empty prompt restores the dialog.
 */
#include "platform/BrowserPrinting.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTextBrowser>
#include <QTextDocument>
#include <stdexcept>

namespace {

BrowserPrinting::Prompt g_prompt;

bool ShowPrintDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

namespace BrowserPrinting {

bool IsPrintEnabled(const QTextBrowser& browser)
{
    return !browser.document()->isEmpty();
}

bool Print(QTextBrowser& browser)
{
    QPrinter printer(QPrinter::HighResolution);
    const bool accepted = g_prompt ? g_prompt(printer, &browser) : ShowPrintDialog(printer, &browser);
    // Declining is an ordinary result, reported as false; a printer error is thrown.
    if (!accepted) {
        return false;
    }
    browser.document()->print(&printer);
    if (printer.printerState() == QPrinter::Error) {
        throw std::runtime_error("The printer reported an error.");
    }
    return true;
}

void SetPrompt(Prompt prompt)
{
    g_prompt = std::move(prompt);
}

} // namespace BrowserPrinting
