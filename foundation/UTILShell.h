// Opening documents, folders and web addresses with the desktop's own applications, and starting
// programs. Nothing is ever run through a shell command line: a program gets its arguments as a
// list, each one exactly as given.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace UTIL {

// Opens a web address (one that begins with a scheme such as "https:" or "mailto:") or an
// existing file or folder (a path, "\" or "/" separated) with the desktop's application for it.
// False when the path does not exist or the desktop could not open it. The owner is the window
// the request comes from; it may be null.
bool ShellOpen(QWidget* owner, const QString& target);

// Starts the program with the arguments; a target that is not an executable file is opened as
// ShellOpen opens it, and the arguments are not used. False when it could not be started. A
// started program's process id goes to processId when one is given.
bool ShellOpenWithArgs(QWidget* owner, const QString& target, const QStringList& arguments,
                       qint64* processId = nullptr);

} // namespace UTIL
