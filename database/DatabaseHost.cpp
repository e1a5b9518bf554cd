/*
 * Passes each call straight to ProgramValues and keeps no state here, so a value set through
 * either is seen through both.
 */
#include "database/DatabaseHost.h"

#include "foundation/ProgramValues.h"

namespace DatabaseHost {

QString ProgramFolder()
{
    return ProgramValues::ProgramFolder();
}

void SetProgramFolder(const QString& folder)
{
    ProgramValues::SetProgramFolder(folder);
}

qint16 CurrentSiteCode()
{
    return ProgramValues::CurrentSiteCode();
}

void SetCurrentSiteCode(qint16 siteCode)
{
    ProgramValues::SetCurrentSiteCode(siteCode);
}

} // namespace DatabaseHost
