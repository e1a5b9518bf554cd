/*
 * Turns a staff record into the two captions and the photo of a tile, then calls the change
 * handler if one is set.
 */
#include "visitors/StaffSmallPanelModel.h"

// Shares the caller's record instead of copying it, so Show reloads that same object. The pointer
// must not be null, because Show uses it at once.
void StaffSmallPanelModel::Load(std::shared_ptr<StaffData> staff)
{
    m_staff = std::move(staff);
    Show();
}

void StaffSmallPanelModel::LoadFromId(qint32 id)
{
    auto staff = std::make_shared<StaffData>();
    staff->Load(id);
    Load(std::move(staff));
}

QString StaffSmallPanelModel::DeptAndPhone(const QString& dept, const QString& phone)
{
    if (phone.isEmpty())
        return dept;
    if (dept.isEmpty())
        return QStringLiteral("Tel: ") + phone;
    return dept + QStringLiteral(" [Tel: ") + phone + QStringLiteral("]");
}

void StaffSmallPanelModel::Show()
{
    // Reloaded on each show, so edits saved since the record was first read appear in the
    // captions.
    m_staff->Reload();
    m_name = m_staff->FormattedName();
    m_dept = DeptAndPhone(m_staff->Dept, m_staff->Phone);
    m_photo = m_staff->LoadStaffImage();
    if (m_changed)
        m_changed();
}
