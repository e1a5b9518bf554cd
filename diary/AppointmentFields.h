// What both appointment editors edit besides their visitors: the host's tile, the date, the time
// of day chosen from a list of half hours, and the comments.
#pragma once

#include "visitors/StaffSmallPanelModel.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

class AppointmentFields
{
public:
    AppointmentFields();

    std::shared_ptr<StaffSmallPanelModel> StaffTile = std::make_shared<StaffSmallPanelModel>();
    QDate Date;
    QString Comments;

    // 08:00, 08:30 and so on to 18:30, and any other time shown since.
    const QStringList& Times() const { return m_times; }
    int SelectedTime() const { return m_selectedTime; }
    void SelectTime(int index) { m_selectedTime = index; }
    // The date and the time of day of the entry "hh:mm", selected in the list by its text or,
    // when it has no entry, appended to the list and selected.
    void Show(const QDateTime& when);
    // The date with the time of day of the selected entry (midnight with none selected).
    QDateTime When() const;

    // The host of the staff search's pick; a pick of 0 or below (cancelled) keeps the host.
    void ChangeStaff(qint32 pickedId);
    qint32 StaffId() const { return StaffTile->StaffId(); }

private:
    QStringList m_times;
    int m_selectedTime = -1;
};
