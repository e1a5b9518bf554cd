// What the database layer needs to know of the program it runs in: the folder that holds the SQL
// scripts and the site code of this reception PC, which visits and error records carry. Both are
// the program-wide values of ProgramValues; these names are the database layer's way to them.
#pragma once

#include <QString>
#include <QtGlobal>

namespace DatabaseHost {

// The program folder with a trailing separator.
QString ProgramFolder();
// An empty folder goes back to the executable's folder.
void SetProgramFolder(const QString& folder);

qint16 CurrentSiteCode();
void SetCurrentSiteCode(qint16 siteCode);

} // namespace DatabaseHost
