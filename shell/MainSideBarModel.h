// The main window's month view and diary ticker on the side bar: the ticker shows the entries of
// one day, the month view shows in bold the days of its month that have diary entries, a click on
// a day moves the diary window (when it is the active one) and the ticker there, a double click
// adds an entry for the day. The widgets are reached through actions, so tests drive it without
// a screen; the diary days come from the database.
#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class MainSideBarModel
{
public:
    struct Actions
    {
        // The month view's date: a day of the month that it shows.
        std::function<QDate()> monthViewDate;
        // The first day of the month that the month view shows.
        std::function<QDate()> shownMonth;
        std::function<void(const QDate& day, bool bold)> setBold;
        // Loads the ticker with the day's entries and redraws it; throws LbxError when the
        // database fails.
        std::function<void(const QDate& day)> loadTicker;
        // The ticker's entry dialog for a new entry on the day; the stored entry's day, or none
        // when the dialog was cancelled.
        std::function<std::optional<QDate>(const QDate& day)> newEntry;
        // The first day of the month that the diary window's grid shows, when the diary window is
        // the active section window; none otherwise.
        std::function<std::optional<QDate>()> activeDiaryMonth;
        // The diary window's grid selects the day of its month, or loads the day's month.
        std::function<void(const QDate& day)> diarySelect;
        std::function<void(const QDate& day)> diaryLoad;
        // The diary window's grid, when there is a diary window, reloads the day.
        std::function<void(const QDate& day)> diaryReload;
    };

    explicit MainSideBarModel(Actions actions);

    // The ticker loads the day (an invalid date: the month view's date) and the month view marks
    // the diary days of the day's month.
    void UpdateEventsOn(const QDate& day);
    // Sets in bold the days of the month that have diary entries and the others not bold, when
    // the month view shows that month.
    void MarkDiaryDays(const QDate& day);

    // The month view's events.
    void DateClick(const QDate& day);
    void DateDblClick(const QDate& day);
    // The month view now shows another month.
    void MonthShown();
    // The ticker changed or added the entry of that day.
    void TickerChanged(const QDate& entryDay);

private:
    static bool SameMonth(const QDate& a, const QDate& b);

    Actions m_actions;
};
