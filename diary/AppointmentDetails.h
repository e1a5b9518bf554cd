// One appointment of expected visitors as the diary and the front desk handle it: the host, the
// visitors expected, the time, comments, building, status and group. In the database each row
// names one visitor; the rows of a group share a group id, and loading any of them gathers the
// visitors of all of them. Every visitor's CustomInfo holds the id of the visitor's own row (-1
// for an attendee not yet stored).
#pragma once

#include "database/StaffData.h"
#include "visitors/RVisitorList.h"

#include <QDateTime>
#include <QString>
#include <map>
#include <memory>

class AppointmentDetails
{
public:
    // The row loaded; 0 after a load that found none.
    qint32 AppointmentId = 0;
    // Made by the first load.
    std::shared_ptr<StaffData> Staff;
    std::shared_ptr<RVisitorList> Visitors;
    QDateTime When;
    QString Comments;
    qint32 BuildingId = 0;
    // 0 for a single appointment.
    qint32 GroupId = 0;
    qint32 Status = 0;
    // The RowVersion of every row loaded, by row id.
    std::map<qint32, qint32> RowVersions;

    // True when the row was found. Without one only AppointmentId changes (to 0). The loaded
    // row's visitor comes first, then the other members of its group, each once. A failed query
    // (logged by the database layer) throws LbxError.
    bool Load(qint32 id);
    void Reload() { Load(AppointmentId); }
    // Drops the host and the visitors.
    void Destroy();

    // The row id kept with a visitor of the list.
    static qint32 RowId(const VisitorData& visitor) { return visitor.CustomInfo.ToLong(); }
};
