/*
 * Asks the database for a visitor's open visit through a named query and returns the Event of the
 * first row.
 */
#include "visitors/PEOPLEIN_MODULE.h"

#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "foundation/LbxError.h"

namespace PEOPLEIN_MODULE {

qint32 IsVisitorLoggedIn(qint32 visitorId)
{
    const std::shared_ptr<RecordSet> rs =
        LbxDatabase::Instance().CreateQueryLong(QStringLiteral("IsVisitorLoggedIn"), visitorId);
    // Kept apart from an empty result, so a failed look-up cannot pass for "not signed in".
    if (!rs)
        throw LbxError(LbxError::ObjectNotSet);
    const qint32 event = rs->AtEnd() ? 0 : rs->Field(QStringLiteral("Event")).ToLong();
    rs->Close();
    return event;
}

} // namespace PEOPLEIN_MODULE
