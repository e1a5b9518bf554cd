// The program-wide values that start-up sets and every layer reads: the program's folder, the
// current site code, and the answer that a small modal window hands back. This is their one
// owner; the database layer and the front desk's state ask here.
#pragma once

#include <QString>
#include <QtGlobal>

namespace ProgramValues {

// The folder of the running program with its trailing separator; the executable's folder until
// start-up (or a test) sets another.
QString ProgramFolder();
// The same folder without the trailing separator, as the system reports a folder.
QString ProgramPath();
// Keeps the folder with a trailing separator (UTIL::EnsureTrailingBackslash); an empty folder
// goes back to the executable's folder.
void SetProgramFolder(const QString& folder);

// The main program's current site code; 0 until set.
qint16 CurrentSiteCode();
void SetCurrentSiteCode(qint16 siteCode);

// The answer of the last small modal window that gave one; False until set.
bool DialogResult();
void SetDialogResult(bool answer);

} // namespace ProgramValues
