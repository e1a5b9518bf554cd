// The card printer of each running designer. Every designer process claims a numbered slot in
// the per-user settings ("Printing"\"CardPrinter-<n>") the first time it needs its printer, and
// remembers its last choice there; "CardPrinter" is the choice of the last one, the default for
// a new process. A slot names its owner ("CardPrinter-<n>-Owner": process id and start time) and
// is claimed in one locked update of the settings, so two designers never share one; a slot
// whose owner has ended is free again, and a designer frees its own at exit.
#pragma once

#include <QString>

namespace CardPrinterSlots {

// This process's card printer (empty for the default printer); before it holds a slot, the
// shared choice, which claims one.
QString GetCardPrinter();
// Stores the name for this process (claiming a slot when it has none) and as the shared choice.
void SaveCardPrinter(const QString& name);
// The shared choice alone, as the printer choice dialog reads and writes it.
QString SharedCardPrinter();
void SaveSharedCardPrinter(const QString& name);
// Gives this process's slot up; its printer name stays behind.
void Release();
// This process's slot; 0 while it holds none.
int Slot();

// "<process id> <start time>" of this process; empty when it cannot be told.
QString OwnerOfThisProcess();
// Whether the owner text names a process that is still running.
bool OwnerAlive(const QString& owner);

} // namespace CardPrinterSlots
