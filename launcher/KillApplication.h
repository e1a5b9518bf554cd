// Asks every running copy of a program to close before its installer replaces the program's
// files. A copy is a process whose program file (the target of /proc/<pid>/exe) has the given
// file name, in any folder and any letter case; it is asked with SIGTERM, the signal the suite's
// programs take as closing their main window. Nothing is ever ended by force.
#pragma once

#include <QList>
#include <QString>
#include <chrono>
#include <sys/types.h>

namespace KillApplication {

struct Timing
{
    std::chrono::milliseconds pause{250}; // between closing rounds
    std::chrono::milliseconds limit{10000};
};

// This user's processes running the program, in the order of the process list; this process,
// other users' processes and processes whose program file cannot be read are left out.
QList<pid_t> FindProcessesByExe(const QString& programFileName);

// Asks every copy to close and waits, round after round, until none runs or the limit has
// passed; True when none is left, False when some still run (they are left running).
bool CloseAllInstances(const QString& programFileName, const Timing& timing = {});

} // namespace KillApplication
