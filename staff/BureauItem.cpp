/*
 * Moves one batch entry between a database row and memory, with m_recordId telling a stored entry
 * from a new one.
 */
#include "staff/BureauItem.h"

#include "database/DBQuery.h"
#include "database/LbxDatabase.h"
#include "database/RecordSet.h"

void BureauItem::InitFromRS(const RecordSet& rs)
{
    if (rs.AtEnd())
        return;
    m_recordId = rs.Field(QStringLiteral("BureauRecordId")).ToLong();
    BureauId = rs.Field(QStringLiteral("BureauId")).ToLong();
    ExtraInfo = rs.IsNull(QStringLiteral("Extra")) ? QString() : rs.Field(QStringLiteral("Extra")).ToText();
    // Cleared first, so that nothing of a member read earlier stays behind.
    StaffInfo = StaffData();
    StaffInfo.LoadFromRs(rs);
}

void BureauItem::Update()
{
    DBQuery save = LbxDatabase::Instance().CreateQuery(QStringLiteral("SaveBureauRecord"));
    save.AddIntParameter(QStringLiteral("@Id"), m_recordId);
    save.AddIntParameter(QStringLiteral("@RecordId"), StaffInfo.StaffId);
    save.AddIntParameter(QStringLiteral("@BureauId"), BureauId);
    save.AddStringParameter(QStringLiteral("@Extra"), ExtraInfo, 1024);
    // The first save sends -1 and keeps the id that comes back, so a second Update sends that id
    // instead.
    m_recordId = save.OpenQueryReturnLong();
}

void BureauItem::Delete(qint32 staffId)
{
    LbxDatabase::Instance().RunQueryLong(QStringLiteral("DeleteBureauRecord"), staffId);
}
