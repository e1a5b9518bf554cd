#include "database/VisitorLogPurge.h"

#include "database/DBQuery.h"
#include "database/LbxDatabase.h"

#include <QStringList>

namespace VisitorLogPurge {

std::optional<VisitorLogPurgeCounts> Purge(double cutOff, bool deleteVisitors, const QList<qint16>& visitorTypes)
{
    // The procedure matches a type by ",<number>," inside this list.
    QStringList types;
    for (const qint16 type : visitorTypes)
        types.append(QString::number(type));
    const QString typeList = u',' + types.join(u',') + u',';

    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("lbx_PurgeVisitorLog"));
    query.AddDateParameter(QStringLiteral("@CutOff"), cutOff);
    query.AddBooleanParameter(QStringLiteral("@DeleteVisitors"), deleteVisitors && !visitorTypes.isEmpty());
    query.AddMemoParameter(QStringLiteral("@Types"), typeList);
    const QList<std::shared_ptr<RecordSet>> removed = query.OpenQueryResultSets();
    // Each of the three statements returns the ids it removed; fewer sets means the call failed.
    if (removed.size() != 3 || !removed.at(0) || !removed.at(1) || !removed.at(2))
        return std::nullopt;
    VisitorLogPurgeCounts counts;
    counts.visits = removed.at(0)->RowCount();
    counts.messages = removed.at(1)->RowCount();
    counts.visitors = removed.at(2)->RowCount();
    return counts;
}

} // namespace VisitorLogPurge
