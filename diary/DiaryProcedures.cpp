/*
 * Sends diary queries over the shared connection; the two id functions build on Run, so a failure
 * thrown there passes through them to the caller.
 */
#include "diary/DiaryProcedures.h"

#include "database/DatabaseConnection.h"
#include "database/DatabaseErrors.h"
#include "database/LbxDatabase.h"

namespace DiaryProcedures {

QList<std::shared_ptr<RecordSet>> Run(const DBQuery& query)
{
    const std::shared_ptr<DatabaseConnection> connection = LbxDatabase::Instance().dbConn();
    if (!connection)
        throw DatabaseErrors::NoConnectionFailure();
    return connection->RunProcedure(query.ProcedureName(), query.Parameters());
}

std::optional<qint32> ReturnedIdIfAny(const DBQuery& query)
{
    // An update answers for a row that is there, an insert for a new one.
    for (const std::shared_ptr<RecordSet>& rows : Run(query)) {
        // Empty result sets are passed over: if the first has no row and the second starts with 7,
        // the answer is 7.
        if (rows && !rows->AtEnd())
            return rows->Field(0).ToLong();
    }
    return std::nullopt;
}

qint32 ReturnedId(const DBQuery& query)
{
    const std::optional<qint32> id = ReturnedIdIfAny(query);
    if (!id)
        throw DatabaseErrors::NoCurrentRecordFailure();
    return *id;
}

} // namespace DiaryProcedures
