/*
 * Builds the list of times and converts between a date with time and the selected entry, so Show
 * and When are each other's reverse down to the minute.
 */
#include "diary/AppointmentFields.h"

AppointmentFields::AppointmentFields()
{
    for (int hour = 8; hour <= 18; ++hour) {
        const QString hh = QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0'));
        m_times << hh + QStringLiteral(":00") << hh + QStringLiteral(":30");
    }
}

void AppointmentFields::Show(const QDateTime& when)
{
    // A record that was never loaded has no time to show.
    if (!when.isValid())
        return;
    Date = when.date();
    const QString text = when.time().toString(QStringLiteral("hh:mm"));
    // 09:30 is found at index 3. 09:10 is not among the 22 initial entries, so it is appended as
    // index 22 and selected.
    m_selectedTime = -1;
    for (int index = 0; index < m_times.size() && m_selectedTime < 0; ++index) {
        if (m_times.at(index).compare(text, Qt::CaseInsensitive) == 0)
            m_selectedTime = index;
    }
    if (m_selectedTime < 0) {
        m_times << text;
        m_selectedTime = static_cast<int>(m_times.size()) - 1;
    }
}

QDateTime AppointmentFields::When() const
{
    // No selection, or text that is not a time, gives midnight.
    const QTime time =
        m_selectedTime < 0 ? QTime(0, 0) : QTime::fromString(m_times.at(m_selectedTime), QStringLiteral("hh:mm"));
    return QDateTime(Date, time.isValid() ? time : QTime(0, 0));
}

void AppointmentFields::ChangeStaff(qint32 pickedId)
{
    if (pickedId > 0)
        StaffTile->LoadFromId(pickedId);
}
