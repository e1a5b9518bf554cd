// The purge of the visitor log: removes the signed-out visits that began before a cut-off date
// and, on request, the visitors of chosen types who have not visited since, with their messages
// and photos. The whole purge runs in one transaction (one call of lbx_PurgeVisitorLog), so it is
// done completely or not at all.
#pragma once

#include <QList>
#include <QtGlobal>
#include <optional>

struct VisitorLogPurgeCounts
{
    int visits = 0;
    int messages = 0;
    int visitors = 0;

    bool operator==(const VisitorLogPurgeCounts&) const = default;
};

namespace VisitorLogPurge {

// cutOff is a date serial (days since 30 December 1899). Visits that began before it go;
// visitorTypes are the types whose idle visitors may go with deleteVisitors. Nothing after a
// failure, which the error logger has reported; nothing is removed then.
std::optional<VisitorLogPurgeCounts> Purge(double cutOff, bool deleteVisitors, const QList<qint16>& visitorTypes);
// What Purge would remove with the same choices now, removing nothing.
std::optional<VisitorLogPurgeCounts> Count(double cutOff, bool deleteVisitors, const QList<qint16>& visitorTypes);

} // namespace VisitorLogPurge
