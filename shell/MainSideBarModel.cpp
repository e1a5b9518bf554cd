/*
 * Keeps the month view, the ticker and the diary window on the same day. UpdateEventsOn loads the
 * ticker first and then has MarkDiaryDays query the month and set its bold days. The click and
 * ticker handlers run inside ReportedRoutine::Run under a routine name of their own;
 * UpdateEventsOn and MonthShown called directly do not.
 */
#include "shell/MainSideBarModel.h"

#include "database/LbxDatabase.h"
#include "foundation/DateSerial.h"
#include "visitors/ReportedRoutine.h"

MainSideBarModel::MainSideBarModel(Actions actions) : m_actions(std::move(actions)) {}

bool MainSideBarModel::SameMonth(const QDate& a, const QDate& b)
{
    return a.year() == b.year() && a.month() == b.month();
}

void MainSideBarModel::UpdateEventsOn(const QDate& day)
{
    const QDate shown = day.isValid() ? day : m_actions.monthViewDate();
    m_actions.loadTicker(shown);
    MarkDiaryDays(shown);
}

void MainSideBarModel::MarkDiaryDays(const QDate& day)
{
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("OpenDiaryByMonth"));
    query.AddDateParameter(QStringLiteral("@Date"), DateSerial::FromDate(day));
    const std::shared_ptr<RecordSet> rs = query.OpenQuery();
    // Without a record set the marks stay as they were.
    if (!rs)
        return;
    // A month view that has moved on to another month keeps its own marks.
    const QDate first(day.year(), day.month(), 1);
    if (SameMonth(m_actions.shownMonth(), first)) {
        // All days are cleared before the found ones are set, so a day whose last entry was
        // deleted loses its bold. For February 2024 the loop runs 29 times and stops at 1 March.
        for (QDate each = first; each.month() == first.month(); each = each.addDays(1))
            m_actions.setBold(each, false);
        for (; !rs->AtEnd(); rs->MoveNext())
            m_actions.setBold(DateSerial::ToDate(rs->Field(QStringLiteral("Period")).ToDate()), true);
    }
    rs->Close();
}

void MainSideBarModel::DateClick(const QDate& day)
{
    ReportedRoutine::Run(QStringLiteral("ThisMonth_DateClick"), [&] {
        if (const std::optional<QDate> diaryMonth = m_actions.activeDiaryMonth()) {
            // With March in the grid, a click on 12 March only selects it; 3 April loads April.
            if (SameMonth(*diaryMonth, day))
                m_actions.diarySelect(day);
            else
                m_actions.diaryLoad(day);
        }
        UpdateEventsOn(day);
    });
}

void MainSideBarModel::DateDblClick(const QDate& day)
{
    ReportedRoutine::Run(QStringLiteral("ThisMonth_DateDblClick"), [&] {
        if (const std::optional<QDate> added = m_actions.newEntry(day))
            m_actions.diaryReload(*added);
    });
}

void MainSideBarModel::MonthShown()
{
    MarkDiaryDays(m_actions.monthViewDate());
}

void MainSideBarModel::TickerChanged(const QDate& entryDay)
{
    ReportedRoutine::Run(QStringLiteral("EventsOn_DataHasChanged"), [&] {
        // The ticker stays on the month view's date, even when the entry belongs to another day.
        UpdateEventsOn(QDate());
        const std::optional<QDate> diaryMonth = m_actions.activeDiaryMonth();
        if (diaryMonth && SameMonth(*diaryMonth, entryDay))
            m_actions.diaryReload(entryDay);
    });
}
