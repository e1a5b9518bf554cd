#include "diary/AppointmentStore.h"

#include "database/DBQuery.h"
#include "database/DatabaseConnection.h"
#include "database/DatabaseErrors.h"
#include "database/LbxDatabase.h"
#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"

namespace AppointmentStore {

namespace {

QList<std::shared_ptr<RecordSet>> Run(const DBQuery& query)
{
    const std::shared_ptr<DatabaseConnection> connection = LbxDatabase::Instance().dbConn();
    if (!connection)
        throw DatabaseErrors::NoConnectionFailure();
    return connection->RunProcedure(query.ProcedureName(), query.Parameters());
}

} // namespace

qint32 Save(const Row& row)
{
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("SaveAppointment"));
    query.AddIntParameter(QStringLiteral("@ID"), row.id);
    query.AddDateParameter(QStringLiteral("@Time"), DateSerial::FromDateTime(row.time));
    query.AddIntParameter(QStringLiteral("@VisitorID"), row.visitorId);
    query.AddIntParameter(QStringLiteral("@HostID"), row.hostId);
    query.AddStringParameter(QStringLiteral("@Comments"), row.comments, 60);
    query.AddIntParameter(QStringLiteral("@BuildingId"), row.buildingId);
    query.AddIntParameter(QStringLiteral("@GroupID"), row.groupId);
    // The update answers for a row that is there, the insert for a new one.
    for (const std::shared_ptr<RecordSet>& rows : Run(query)) {
        if (rows && !rows->AtEnd())
            return rows->Field(0).ToLong();
    }
    throw DatabaseErrors::NoCurrentRecordFailure();
}

void Delete(qint32 rowId)
{
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("DeleteAppointment"));
    query.AddIntParameter(QStringLiteral("@Id"), rowId);
    Run(query);
}

} // namespace AppointmentStore
