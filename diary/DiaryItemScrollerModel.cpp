/*
 * Keeps the position among the loaded entries and works out the heading's text and the rectangles,
 * without touching a widget. LoadByDate goes back to the first entry while LoadAll keeps the
 * position, so Arrange checks it against the count before giving the tile a place.
 */
#include "diary/DiaryItemScrollerModel.h"

#include "database/LbxDatabase.h"
#include "diary/DiaryClock.h"
#include "diary/DiaryProcedures.h"

DiaryItemScrollerModel::DiaryItemScrollerModel()
{
    // Both members belong to the base class, so they are set in the body and not in an initialiser
    // list.
    ShowDay = false;
    DisplayHeader = 0;
}

void DiaryItemScrollerModel::LoadByDate(const QDateTime& date, qint16 month, qint16 containerIndex)
{
    m_position = 0;
    DiaryDayEntries::LoadByDate(date, month, containerIndex);
}

void DiaryItemScrollerModel::LoadAll()
{
    // The query runs before Clear, so a failure that throws leaves the entries held so far in
    // place.
    const QList<std::shared_ptr<RecordSet>> results =
        DiaryProcedures::Run(LbxDatabase::Instance().CreateQuery(QStringLiteral("OpenDiary")));
    Clear();
    if (results.isEmpty())
        return;
    for (const std::shared_ptr<RecordSet>& rows = results.last(); !rows->AtEnd(); rows->MoveNext()) {
        DiaryItemDetails entry;
        if (entry.InitFromRS(rows))
            Add(entry);
    }
}

QString DiaryItemScrollerModel::DayText(const QDate& day, const QDate& today)
{
    // A ticker that has loaded no day yet (a desk without a database) shows today's heading.
    if (!day.isValid() || day == today)
        return QStringLiteral("today");
    // 11, 12 and 13 match no case and keep th: 12 gives "the 12th", 22 gives "the 22nd".
    const int n = day.day();
    const char* suffix = "th";
    if (n == 1 || n == 21 || n == 31)
        suffix = "st";
    else if (n == 2 || n == 22)
        suffix = "nd";
    else if (n == 3 || n == 23)
        suffix = "rd";
    return QStringLiteral("the ") + QString::number(n) + QString::fromLatin1(suffix);
}

QString DiaryItemScrollerModel::HeadingText() const
{
    const QString day = DayText(GetDate().date(), DiaryClock::Today());
    if (Count() == 0)
        return QStringLiteral("There are no diary entries for ") + day;
    if (Count() == 1)
        return QStringLiteral("There is 1 diary entry for ") + day;
    return QStringLiteral("There are ") + QString::number(Count()) + QStringLiteral(" diary entries for ") + day;
}

void DiaryItemScrollerModel::Tick()
{
    // The check also prevents a remainder by zero. With 3 entries the position runs 0, 1, 2, 0.
    if (Count() > 0)
        m_position = (m_position + 1) % Count();
}

// With height 3000, heading height 300 and both parts on, the day name takes 0 to 300, the heading
// starts at 300, and the tile starts at 600 and is 2370 high, leaving 30 below it.
DiaryItemScrollerModel::Layout DiaryItemScrollerModel::Arrange(int width, int height, int headerHeight) const
{
    Layout layout;
    int top = 0;
    if (ShowDay) {
        layout.dayName = QRect(width / 2, 0, width - width / 2, headerHeight);
        top = headerHeight;
    }
    layout.headingBottom = top;
    if (DisplayHeader & TopHeader) {
        layout.heading = QRect(0, top, width, height - top);
        layout.headingBottom = top + headerHeight;
    }
    if (m_position < Count())
        layout.tile = QRect(0, layout.headingBottom, width, height - (layout.headingBottom + 30));
    return layout;
}
