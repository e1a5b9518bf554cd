/*
 * Turns a Row into stored procedure calls that insert, update or delete one appointment. Both
 * saves share SaveQuery, and SaveAt adds the expected version to it. LbxError is not caught here,
 * so it reaches the caller.
 */
#include "diary/AppointmentStore.h"

#include "database/DBQuery.h"
#include "database/LbxDatabase.h"
#include "diary/DiaryProcedures.h"
#include "foundation/DateSerial.h"

namespace AppointmentStore {

namespace {

DBQuery SaveQuery(const Row& row)
{
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("SaveAppointment"));
    query.AddIntParameter(QStringLiteral("@ID"), row.id);
    query.AddDateParameter(QStringLiteral("@Time"), DateSerial::FromDateTime(row.time));
    query.AddIntParameter(QStringLiteral("@VisitorID"), row.visitorId);
    query.AddIntParameter(QStringLiteral("@HostID"), row.hostId);
    // The 60 is the length limit passed with the comments.
    query.AddStringParameter(QStringLiteral("@Comments"), row.comments, 60);
    query.AddIntParameter(QStringLiteral("@BuildingId"), row.buildingId);
    query.AddIntParameter(QStringLiteral("@GroupID"), row.groupId);
    return query;
}

} // namespace

qint32 Save(const Row& row)
{
    return DiaryProcedures::ReturnedId(SaveQuery(row));
}

// An empty result is an expected outcome that the caller must test for, whereas Save hands back a
// plain id.
std::optional<qint32> SaveAt(const Row& row, qint32 rowVersion)
{
    DBQuery query = SaveQuery(row);
    query.AddIntParameter(QStringLiteral("@RowVersion"), rowVersion);
    return DiaryProcedures::ReturnedIdIfAny(query);
}

void Delete(qint32 rowId)
{
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("DeleteAppointment"));
    query.AddIntParameter(QStringLiteral("@Id"), rowId);
    DiaryProcedures::Run(query);
}

} // namespace AppointmentStore
