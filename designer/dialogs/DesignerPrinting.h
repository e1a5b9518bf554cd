// Printing in the designer: the print dialog, the run of the job in the print status window, and
// the printer choice dialog. The windows show a PrintOutCardModel and decide nothing.
#pragma once

#include <QtGlobal>

class Layout;
class Printers;
class QWidget;

namespace DesignerPrinting {

// Prints the layout's side (or both) as the operator chooses: "Print Card Design", then the run
// in "Print Status"; errors of the job are shown in one "Error" box afterwards. Without
// printers, the program's.
void PrintDialog(Layout& layout, qint16 side, QWidget* parent = nullptr, Printers* printers = nullptr);
// "Choose Card Printer": sets the card printer new designers start with.
void ChoosePrinter(QWidget* parent = nullptr, Printers* printers = nullptr);

} // namespace DesignerPrinting
