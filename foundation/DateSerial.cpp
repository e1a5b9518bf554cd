#include "foundation/DateSerial.h"

#include <cmath>

namespace DateSerial {

namespace {
constexpr double MinSerial = -657434.0;          // 1 January 100
constexpr double MaxSerial = 2958465.99999999;   // 31 December 9999, 23:59:59.999
} // namespace

QDate Epoch()
{
    return QDate(1899, 12, 30);
}

double FromDate(const QDate& date)
{
    return static_cast<double>(Epoch().daysTo(date));
}

double FromTime(const QTime& time)
{
    return time.isValid() ? time.msecsSinceStartOfDay() / MillisecondsPerDay : 0.0;
}

double FromDateAndTime(const QDate& date, const QTime& time)
{
    const double day = FromDate(date);
    const double fraction = FromTime(time);
    return day < 0 ? day - fraction : day + fraction;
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
