// What a staff tile shows: the member's name, a second line with the department and telephone
// number, and the photo. Every show re-reads the member from the database.
#pragma once

#include "database/StaffData.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class StaffSmallPanelModel
{
public:
    // The id of the member shown; 0 while the tile is empty.
    qint32 StaffId() const { return m_staff ? m_staff->StaffId : 0; }
    const std::shared_ptr<StaffData>& Staff() const { return m_staff; }
    void Load(std::shared_ptr<StaffData> staff);
    // A new record loaded with that id, whatever the load leaves in it when there is no row.
    void LoadFromId(qint32 id);

    // "Staff Member" and "Dept" until the first load.
    const QString& NameCaption() const { return m_name; }
    const QString& DeptCaption() const { return m_dept; }
    const std::optional<QByteArray>& Photo() const { return m_photo; }
    bool Loaded() const { return m_staff != nullptr; }

    void SetChangedHandler(std::function<void()> handler) { m_changed = std::move(handler); }

    // The second line: the department, with " [Tel: <phone>]" after it when there is a phone;
    // "Tel: <phone>" alone without a department.
    static QString DeptAndPhone(const QString& dept, const QString& phone);

private:
    void Show();

    std::shared_ptr<StaffData> m_staff;
    QString m_name = QStringLiteral("Staff Member");
    QString m_dept = QStringLiteral("Dept");
    std::optional<QByteArray> m_photo;
    std::function<void()> m_changed;
};
