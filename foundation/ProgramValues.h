// The program-wide values that start-up sets and the foundation reads: the program's folder, the
// current site code, and the answer that a small modal window hands back.
#pragma once

#include <QString>
#include <QtGlobal>

namespace ProgramValues {

// The folder of the running program with its trailing separator; the executable's folder until
// start-up sets it.
QString ProgramFolder();
// Keeps the folder with a trailing separator (UTIL::EnsureTrailingBackslash).
void SetProgramFolder(const QString& folder);

// The main program's current site code; 0 until set.
qint16 CurrentSiteCode();
void SetCurrentSiteCode(qint16 siteCode);

// The answer of the last small modal window that gave one; False until set.
bool DialogResult();
void SetDialogResult(bool answer);

} // namespace ProgramValues
