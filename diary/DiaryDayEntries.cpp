/*
 * Fetches one day's entries from the database into a list in memory and picks the colour that day
 * is painted with. LoadByDate remembers its arguments, which Reload passes in again, and it fills
 * the list through Add, so the size limit holds for loaded rows too.
 */
#include "diary/DiaryDayEntries.h"

#include "database/LbxDatabase.h"
#include "diary/DiaryClock.h"
#include "diary/DiaryProcedures.h"
#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"

#include <QColor>

DiaryDayEntries::DiaryDayEntries() : m_theme(std::make_shared<DiaryTheme>()) {}

void DiaryDayEntries::LoadByDate(const QDateTime& date, qint16 displayMonth, qint16 containerIndex)
{
    // Set before the query runs, so a Reload after a failed load asks for this day.
    m_date = date;
    m_displayMonth = displayMonth;
    m_containerIndex = containerIndex;
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("OpenDiaryByDate"));
    query.AddDateParameter(QStringLiteral("@DisplayDate"), DateSerial::FromDateTime(date));
    const QList<std::shared_ptr<RecordSet>> results = DiaryProcedures::Run(query);
    Clear();
    if (results.isEmpty())
        return;
    const std::shared_ptr<RecordSet>& rows = results.last();
    for (; !rows->AtEnd(); rows->MoveNext()) {
        DiaryItemDetails entry;
        if (entry.InitFromRS(rows))
            Add(entry);
    }
    rows->Close();
}

void DiaryDayEntries::Add(const DiaryItemDetails& entry)
{
    // Keeps the largest index at 32766, which the qint16 SelectedIndex can hold.
    if (Count() >= MaxEntries)
        throw LbxError(LbxError::Overflow);
    m_entries.push_back(entry);
}

void DiaryDayEntries::Clear()
{
    m_entries.clear();
    SelectedIndex = -1;
}

qint32 DiaryDayEntries::DayBackground() const
{
    if (IsSelected)
        return m_theme->TColorByKey(QStringLiteral("ColorSelBackground"));
    // Tested before today, so today gets the outside colour when another month is on display.
    if (m_date.date().month() != m_displayMonth)
        return m_theme->TColorByKey(QStringLiteral("ColorPrevBackground"));
    if (m_date.date() == DiaryClock::Today())
        return TodayColour;
    return m_theme->TColorByKey(QStringLiteral("ColorBackground"));
}

QColor DiaryColour(qint32 colour)
{
    // The lowest byte is red: 0xFFC0C0 gives red 192, green 192, blue 255.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}
