#include "visitors/LobbrixState.h"

#include "database/DatabaseHost.h"
#include "foundation/ProgramValues.h"

LobbrixState& LobbrixState::Program()
{
    static LobbrixState state;
    return state;
}

void LobbrixState::SetSiteCode(qint16 siteCode)
{
    m_siteCode = siteCode;
    DatabaseHost::SetCurrentSiteCode(siteCode);
    ProgramValues::SetCurrentSiteCode(siteCode);
}

void LobbrixState::Reset()
{
    *this = LobbrixState();
    SetSiteCode(-1);
}
