/*
 * Runs the purge of the visitor log, or its dry count, as one procedure call each. PurgeQuery
 * gives both calls identical parameters, so that the count rests on the same choices as the purge.
 * Purge counts the rows of the id sets it gets back, whereas Count reads ready-made numbers from a
 * single row.
 */
#include "database/VisitorLogPurge.h"

#include "database/DBQuery.h"
#include "database/LbxDatabase.h"
#include "database/RecordSet.h"

#include <QStringList>

namespace {

// The purge's procedure or its count, with the choices as parameters.
DBQuery PurgeQuery(const QString& procedure, double cutOff, bool deleteVisitors, const QList<qint16>& visitorTypes)
{
    // The procedures match a type by ",<number>," inside this list.
    QStringList types;
    for (const qint16 type : visitorTypes)
        types.append(QString::number(type));
    // The outer commas let the first and last type match as well: types 1 and 12 give ",1,12,", in
    // which ",2," is not found.
    const QString typeList = u',' + types.join(u',') + u',';

    DBQuery query = LbxDatabase::Instance().CreateQuery(procedure);
    query.AddDateParameter(QStringLiteral("@CutOff"), cutOff);
    // Without chosen types the flag goes out as false, whatever the caller asked.
    query.AddBooleanParameter(QStringLiteral("@DeleteVisitors"), deleteVisitors && !visitorTypes.isEmpty());
    query.AddMemoParameter(QStringLiteral("@Types"), typeList);
    return query;
}

} // namespace

namespace VisitorLogPurge {

std::optional<VisitorLogPurgeCounts> Purge(double cutOff, bool deleteVisitors, const QList<qint16>& visitorTypes)
{
    DBQuery query = PurgeQuery(QStringLiteral("lbx_PurgeVisitorLog"), cutOff, deleteVisitors, visitorTypes);
    const QList<std::shared_ptr<RecordSet>> removed = query.OpenQueryResultSets();
    // Each of the three statements returns the ids it removed; fewer sets means the call failed.
    if (removed.size() != 3 || !removed.at(0) || !removed.at(1) || !removed.at(2))
        return std::nullopt;
    VisitorLogPurgeCounts counts;
    // The sets are told apart by position alone: visits, messages, visitors. This order must agree
    // with that of the procedure's statements.
    counts.visits = removed.at(0)->RowCount();
    counts.messages = removed.at(1)->RowCount();
    counts.visitors = removed.at(2)->RowCount();
    return counts;
}

std::optional<VisitorLogPurgeCounts> Count(double cutOff, bool deleteVisitors, const QList<qint16>& visitorTypes)
{
    DBQuery query = PurgeQuery(QStringLiteral("lbx_CountPurgeVisitorLog"), cutOff, deleteVisitors, visitorTypes);
    const std::shared_ptr<RecordSet> row = query.OpenQuery();
    // A missing row counts as a failure, not as zero rows to remove.
    if (!row || row->AtEnd())
        return std::nullopt;
    VisitorLogPurgeCounts counts;
    counts.visits = row->Field(QStringLiteral("Visits")).ToLong();
    counts.visitors = row->Field(QStringLiteral("Visitors")).ToLong();
    counts.messages = row->Field(QStringLiteral("Messages")).ToLong();
    return counts;
}

} // namespace VisitorLogPurge
