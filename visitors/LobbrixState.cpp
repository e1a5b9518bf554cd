/*
 * Keeps the program's one shared state object and passes the site code straight through to
 * ProgramValues.
 */
#include "visitors/LobbrixState.h"

#include "foundation/ProgramValues.h"

LobbrixState& LobbrixState::Program()
{
    static LobbrixState state;
    return state;
}

qint16 LobbrixState::SiteCode() const
{
    return ProgramValues::CurrentSiteCode();
}

void LobbrixState::SetSiteCode(qint16 siteCode)
{
    ProgramValues::SetCurrentSiteCode(siteCode);
}

void LobbrixState::Reset()
{
    *this = LobbrixState();
    // The assignment above does not reach the site code, as it is no member of this object.
    SetSiteCode(-1);
}
