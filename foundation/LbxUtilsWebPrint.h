// Printing the page shown in an embedded web browser (a QTextBrowser).
#pragma once

class ErrorDetails;
class QTextBrowser;

namespace LbxUtils {

// When the browser's print command is enabled (it holds a page), shows the print dialog and prints
// the page; otherwise reports "The Print command is currently disabled.". A failure on the way is
// reported as "Print command Error: " and its description. Reports go into the error collector
// when one is given, otherwise into a message box under the program's title. Never throws. True
// when the page printed (not when the operator cancelled the print dialog).
bool PrintWebBrowser(QTextBrowser* browser, ErrorDetails* errors);

} // namespace LbxUtils
