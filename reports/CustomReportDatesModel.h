// The decisions of the "Custom Report Dates" dialog, in which the user picks the first and the
// last day of a report period. The reports window's period end is exclusive (the day after the
// last day); the dialog shows the last day itself and converts on the way in and out.
#pragma once

#include <QDate>

class CustomReportDatesModel
{
public:
    // The days each calendar lets the user pick.
    static QDate StartMinimum() { return QDate(2000, 11, 11); }
    static QDate EndMinimum() { return QDate(2000, 1, 1); }
    static QDate Maximum() { return QDate(9999, 12, 31); }

    // Clears the confirmation, moves the period into what the calendars can show (written back
    // to the caller's variables at once, whatever the user then does) and shows its start and
    // last day. Both are date serials, days since 30 December 1899.
    void Open(double& reportStart, double& reportEnd);

    // The days the calendars show; the dialog copies the user's picks in through the setters,
    // which keep each within its calendar's range.
    QDate StartDate() const { return m_start; }
    QDate EndDate() const { return m_end; }
    void SetStartDate(const QDate& day);
    void SetEndDate(const QDate& day);

    // OK: True (confirmed, close the dialog) when the start is on or before the last day;
    // otherwise tells the user under "Note" and the dialog stays open.
    bool Okay();
    void Cancel() { m_confirmed = false; }
    bool Confirmed() const { return m_confirmed; }

    // When confirmed, the new period: the start day and the day after the last, both at 00:00.
    // Returns the confirmation; the variables keep their values without it.
    bool Result(double& reportStart, double& reportEnd) const;

private:
    QDate m_start = StartMinimum();
    QDate m_end = EndMinimum();
    bool m_confirmed = false;
};
