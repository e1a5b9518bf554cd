/*
 * Fills an appointment from its database row, then adds the visitors of the other rows sharing its
 * group id. The host and visitor objects are made once and reused by later loads until Destroy
 * releases them.
 */
#include "diary/AppointmentDetails.h"

#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"

namespace {

// Turns a missing record set into an exception, so Load can use the result without testing it.
std::shared_ptr<RecordSet> Required(std::shared_ptr<RecordSet> rs)
{
    if (!rs)
        throw LbxError(LbxError::ObjectNotSet);
    return rs;
}

qint32 NumberOrZero(const RecordSet& rs, const QString& name)
{
    return rs.IsNull(name) ? 0 : rs.Field(name).ToLong();
}

} // namespace

bool AppointmentDetails::Load(qint32 id)
{
    LbxDatabase& database = LbxDatabase::Instance();
    const std::shared_ptr<RecordSet> rs = Required(database.OpenAppointmentRecord(id));
    if (rs->AtEnd()) {
        AppointmentId = 0;
        return false;
    }
    if (!Visitors)
        Visitors = std::make_shared<RVisitorList>();
    // Emptied before filling, because a repeated load reuses the same list and map.
    Visitors->Clear();
    RowVersions.clear();
    AppointmentId = id;
    RowVersions[id] = rs->Field(QStringLiteral("RowVersion")).ToLong();
    if (!Staff)
        Staff = std::make_shared<StaffData>();
    Staff->Load(rs->Field(QStringLiteral("HostId")).ToLong());
    Visitors->AddVisitorWithData(rs->Field(QStringLiteral("VisitorId")).ToLong(), Variant(id));
    When = DateSerial::ToDateTime(rs->Field(QStringLiteral("Time")).ToDate());
    Comments = rs->IsNull(QStringLiteral("Comments")) ? QString() : rs->Field(QStringLiteral("Comments")).ToText();
    BuildingId = NumberOrZero(*rs, QStringLiteral("BuildingId"));
    Status = NumberOrZero(*rs, QStringLiteral("Status"));
    if (!rs->IsNull(QStringLiteral("GroupId")))
        GroupId = rs->Field(QStringLiteral("GroupId")).ToLong();
    rs->Close();
    if (GroupId == 0)
        return true;

    const std::shared_ptr<RecordSet> group =
        Required(database.CreateQueryLong(QStringLiteral("OpenAppointmentGroup"), GroupId));
    for (; !group->AtEnd(); group->MoveNext()) {
        const qint32 visitorId = group->Field(QStringLiteral("VisitorId")).ToLong();
        // Recorded for every row of the group, even one whose visitor is skipped below.
        RowVersions[group->Field(QStringLiteral("Id")).ToLong()] = group->Field(QStringLiteral("RowVersion")).ToLong();
        // The group query can return the loaded row too. With rows 10 (visitor 1) and 11 (visitor
        // 2), loading 11 gives visitor 2 first, then adds 1 and skips 2.
        if (!Visitors->IsPresentId(visitorId))
            Visitors->AddVisitorWithData(visitorId, Variant(group->Field(QStringLiteral("Id")).ToLong()));
    }
    return true;
}

void AppointmentDetails::Destroy()
{
    Staff.reset();
    // Cleared before release, so another holder of the shared list finds it empty.
    if (Visitors)
        Visitors->Clear();
    Visitors.reset();
}
