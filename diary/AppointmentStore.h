// The stored procedures that write appointment rows. They raise their failures (LbxError) to the
// caller instead of reporting them, so that a caller writing several rows in one transaction
// can undo them all and report the failure once.
#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace AppointmentStore {

struct Row
{
    // -1 for a new row.
    qint32 id = -1;
    QDateTime time;
    qint32 visitorId = 0;
    qint32 hostId = 0;
    // Cut to 60 characters.
    QString comments;
    qint32 buildingId = 0;
    // 0 for a single appointment.
    qint32 groupId = 0;
};

// The id of the row written (the new id for a new row).
qint32 Save(const Row& row);
// Writes a stored row only while it is at that version: its id, or nothing when it was saved or
// deleted meanwhile (it is not made again).
std::optional<qint32> SaveAt(const Row& row, qint32 rowVersion);
// One attendee's row.
void Delete(qint32 rowId);

} // namespace AppointmentStore
