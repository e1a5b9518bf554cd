// What the database layer needs to know of the program it runs in: the folder that holds the SQL
// scripts (the executable's folder unless the program or a test sets another) and the site code
// of this reception PC, which the shell sets at start-up and which visits and error records carry.
#pragma once

#include <QString>
#include <QtGlobal>

namespace DatabaseHost {

// The program folder with a trailing "/".
QString ProgramFolder();
// An empty folder goes back to the executable's folder.
void SetProgramFolder(const QString& folder);

qint16 CurrentSiteCode();
void SetCurrentSiteCode(qint16 siteCode);

} // namespace DatabaseHost
