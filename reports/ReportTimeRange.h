// A time band of a report: rows whose time column falls from StartDate (inclusive) to EndDate
// (exclusive) take its colours. The ends are date codes resolved against the clock:
//   "FI<date>" that date; "TS"/"TE" today 00:00:00 / 23:59:59; "YS"/"YE" the same for yesterday;
//   "M+<n>"/"M-<n>" now plus/minus n whole minutes (n rounded down); "ME" now;
//   "ST" 30 December 1899 (day 0); "ET" 1 January 2035; any other code day 0.
// Dates are date serials (days since 30 December 1899).
#pragma once

#include <QString>
#include <QtGlobal>

class ReportTimeRange
{
public:
    // Stores the codes and colours and resolves the dates against the clock now.
    void Init(const QString& AStartDateCode, const QString& AEndDateCode, qint32 AForeColour, qint32 ABackColour);
    // Resolves both dates again, against the clock or a given moment. An "FI" code that is not a
    // date or an "M" code that is not a number throws LbxError (type mismatch); minutes beyond
    // 16 bits throw LbxError (overflow).
    void RefreshTimes();
    void RefreshTimesAt(double now);
    bool InRange(double DateTime) const { return StartDate <= DateTime && DateTime < EndDate; }

    // The date serial that a code stands for at the moment now.
    static double Resolve(const QString& code, double now);
    // The clock as a date serial.
    static double Now();

    double StartDate = 0;
    double EndDate = 0;
    QString StartDateCode;
    QString EndDateCode;
    qint32 ForeColour = 0;
    qint32 BackColour = 0;
};
