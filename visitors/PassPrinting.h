// Printing a pass: one routine for every kind of pass (a visit's, a member of staff's). The pass
// layout file is found in the pass folder or the program folder, filled through the caller's
// adapter and printed on the per-user "PassPrinter" (section Printing), or on the system's
// default printer when none is set.
//
// The print run advances the layout's serial number once for each card it sends, so a failed
// or stopped job changes neither the serial number nor the file. A changed serial number is
// written back to the layout file, except beside the programs: a layout found there is copied
// into the pass folder at its first print, and the look-up searches the pass folder first. A
// layout whose own folder cannot be written goes to such a copy too. When no file can take the
// serial, the operator is told and the next print of the running program still takes the next
// serial. The serial is read from the file, printed and written back under the file's lock
// (LayoutFileLock), so that desks sharing a pass folder never print one serial twice.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class ExpressionAdapter;
class Layout;
class PrintJob;
class StatusPipe;

namespace PassPrinting {

// Runs a print job on the layout (the program's print status window); True when every card was
// sent. Without one installed, the job runs without a window.
using JobRunner = std::function<bool(Layout& layout, PrintJob& job, std::shared_ptr<StatusPipe>& pipe)>;
void SetJobRunner(JobRunner runner);

enum class Outcome
{
    NoPrinter,  // nothing printed: "There are no printer drivers installed on this machine."
    NoLayout,   // nothing printed: the file is missing or unreadable (the operator was told)
    NotPrinted, // the job ran and failed or was stopped (the operator was told why)
    Printed,
};

// Whether the computer has any printer; tells the operator when it has none.
bool HavePrinter();

// How one pass is sent: to the named printer (the pass printer when empty); a missing layout file
// is told to the operator unless quiet.
struct Destination
{
    QString printerName;
    bool quietWithoutLayout = false;
};

// Prints the layout file (a bare name or a full path) with the adapter's field values; prepare
// runs once the layout is loaded, before it is drawn.
Outcome PrintPass(const QString& layoutFile, ExpressionAdapter& adapter, const std::function<void()>& prepare,
                  const Destination& destination = {});

} // namespace PassPrinting
