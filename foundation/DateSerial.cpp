#include "foundation/DateSerial.h"

#include <cmath>

namespace DateSerial {

namespace {
constexpr double MinSerial = -657434.0;          // 1 January 100
constexpr double MaxSerial = 2958465.99999999;   // 31 December 9999, 23:59:59.999
} // namespace

QDate Epoch()
{
    // 30 December 1899 by its Julian day: made without the calendar's work, as every date
    // conversion starts from it.
    return QDate::fromJulianDay(EpochJulianDay);
}

double FromDate(const QDate& date)
{
    return static_cast<double>(Epoch().daysTo(date));
}

double FromTime(const QTime& time)
{
    return time.isValid() ? time.msecsSinceStartOfDay() / MillisecondsPerDay : 0.0;
}

namespace {
constexpr qint64 SecondsPerDay = 86400;
constexpr qint64 UnixEpochDay = 25569; // 1 January 1970

// Before day 0 the time of day still counts forward, so it is taken away from the day.
double Combine(double day, double fraction)
{
    return day < 0 ? day - fraction : day + fraction;
}
} // namespace

double FromDateAndTime(const QDate& date, const QTime& time)
{
    return Combine(FromDate(date), FromTime(time));
}

double FromDayAndTime(qint64 day, int milliseconds)
{
    return Combine(static_cast<double>(day), milliseconds / MillisecondsPerDay);
}

double FromLocalSeconds(qint64 seconds)
{
    qint64 days = seconds / SecondsPerDay;
    if (days * SecondsPerDay > seconds)
        --days;
    const qint64 secondOfDay = seconds - days * SecondsPerDay;
    // The same sum as FromTime makes, so that equal moments give equal serials.
    return Combine(static_cast<double>(UnixEpochDay + days), secondOfDay * 1000 / MillisecondsPerDay);
}

double FromDateTime(const QDateTime& dateTime)
{
    return FromDateAndTime(dateTime.date(), dateTime.time());
}

namespace {
// Splits a serial into its day and the milliseconds of its time of day, rounding to the nearest
// millisecond; a time that rounds up to midnight moves on to the next day (away from day 0).
struct SplitSerial
{
    qint64 day;
    int milliseconds;
};

SplitSerial Split(double serial)
{
    const double whole = std::trunc(serial);
    qint64 day = static_cast<qint64>(whole);
    qint64 ms = std::llround(std::fabs(serial - whole) * MillisecondsPerDay);
    if (ms >= static_cast<qint64>(MillisecondsPerDay)) {
        ms = 0;
        day += serial < 0 ? -1 : 1;
    }
    return {day, static_cast<int>(ms)};
}
} // namespace

qint64 DayPart(double serial)
{
    return Split(serial).day;
}

QDate ToDate(double serial)
{
    return Epoch().addDays(Split(serial).day);
}

QTime ToTime(double serial)
{
    return QTime::fromMSecsSinceStartOfDay(Split(serial).milliseconds);
}

QDateTime ToDateTime(double serial)
{
    const SplitSerial split = Split(serial);
    return QDateTime(Epoch().addDays(split.day), QTime::fromMSecsSinceStartOfDay(split.milliseconds));
}

double DropTime(double serial)
{
    return std::trunc(serial);
}

bool IsValidSerial(double serial)
{
    return std::isfinite(serial) && serial >= MinSerial && serial <= MaxSerial;
}

} // namespace DateSerial
