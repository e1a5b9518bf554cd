// The print command of the embedded web browser, which is a QTextBrowser here: the page is
// printed with QTextDocument::print after the operator chose a printer in the print dialog. The
// dialog can be replaced (tests print to a PDF file without showing it).
#pragma once

#include <functional>

class QPrinter;
class QTextBrowser;
class QWidget;

namespace BrowserPrinting {

// Asks the operator for the printer and its settings; False when the operator cancelled.
using Prompt = std::function<bool(QPrinter& printer, QWidget* parent)>;

// True when the browser holds a page to print (its document is not empty).
bool IsPrintEnabled(const QTextBrowser& browser);

// Prompts, then prints the page: True when it printed. Nothing happens when the operator cancels;
// a printer that fails throws std::runtime_error with a description.
bool Print(QTextBrowser& browser);

// Replaces the print dialog; an empty prompt puts the dialog back.
void SetPrompt(Prompt prompt);

} // namespace BrowserPrinting
