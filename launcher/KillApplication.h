// Finds the running copies of a program, so that they can be asked to close before its installer
// replaces the program's files (InstanceClosing does the asking). A copy is a process whose
// program file (the target of /proc/<pid>/exe) has the given file name, in any folder and any
// letter case; it is asked with SIGTERM, the signal the suite's programs take as closing their
// main window. Nothing is ever ended by force.
#pragma once

#include <QList>
#include <QString>
#include <sys/types.h>

namespace KillApplication {

// This user's processes running the program, in the order of the process list; this process,
// other users' processes and processes whose program file cannot be read are left out.
QList<pid_t> FindProcessesByExe(const QString& programFileName);

// The program file a process runs, empty when it cannot be read (or the process has ended).
QString ProgramFileOf(pid_t pid);

// Sends the close request; True when it was delivered.
bool AskToClose(pid_t pid);

} // namespace KillApplication
