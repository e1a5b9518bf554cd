/*
 * Holds three process-wide values in file-level variables behind getters and setters; only the
 * folder has logic, being looked up when read while empty.
 */
#include "foundation/ProgramValues.h"

#include "foundation/UTILFiles.h"

#include <QCoreApplication>

namespace {

QString g_programFolder;
qint16 g_currentSiteCode = 0;
bool g_dialogResult = false;

} // namespace

namespace ProgramValues {

QString ProgramFolder()
{
    if (g_programFolder.isEmpty()) {
        SetProgramFolder(QCoreApplication::applicationDirPath());
    }
    return g_programFolder;
}

QString ProgramPath()
{
    QString path = ProgramFolder();
    // The length test keeps a root folder of one separator whole.
    if (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\')))
        path.chop(1);
    return path;
}

void SetProgramFolder(const QString& folder)
{
    g_programFolder = folder;
    // An empty folder stays empty, so the next ProgramFolder call looks it up again.
    if (!g_programFolder.isEmpty())
        UTIL::EnsureTrailingBackslash(g_programFolder);
}

qint16 CurrentSiteCode()
{
    return g_currentSiteCode;
}

void SetCurrentSiteCode(qint16 siteCode)
{
    g_currentSiteCode = siteCode;
}

bool DialogResult()
{
    return g_dialogResult;
}

void SetDialogResult(bool answer)
{
    g_dialogResult = answer;
}

} // namespace ProgramValues
