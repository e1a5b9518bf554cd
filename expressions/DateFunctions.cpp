// The date and time functions of the expression language: the current moment, formatting, taking
// dates apart and building them, the start and end of a day, month or year, calendar addition,
// the latest and earliest of several dates, and ages.
#include "expressions/DateFormat.h"
#include "expressions/FunctionCall.h"

#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/LocalTimeOffset.h"
#include "foundation/NumberHelpers.h"

#include <cmath>

namespace {

enum DateFunctionId
{
    NowId = 0,
    FormatId = 9,
    DateTimeId = 12,
    YearId = 31,
    MonthId = 32,
    DayId = 33,
    WeekdayId = 34,
    HourId = 35,
    MinuteId = 36,
    SecondId = 37,
    DateSerialId = 38,
    TimeSerialId = 39,
    StartOfDayId = 54,
    StartOfMonthId = 55,
    StartOfYearId = 56,
    EndOfMonthId = 57,
    EndOfYearId = 58,
    AddMonthsId = 59,
    AddYearsId = 60,
    MaxDateId = 61,
    MinDateId = 62,
    AgeId = 65
};

// A serial for a calendar date and time; dates outside the years 100 to 9999 are refused.
Variant DateValue(const QDate& date, const QTime& time = QTime(0, 0))
{
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
        throw LbxError(LbxError::InvalidCall);
    return Variant::FromDate(DateSerial::FromDateAndTime(date, time));
}

// Years 0 to 99 are read through the two-digit-year window: up to 29 in this century, from 30
// in the last one.
int WindowedYear(int year)
{
    if (year >= 0 && year <= 29)
        return 2000 + year;
    if (year >= 30 && year <= 99)
        return 1900 + year;
    return year;
}

// DateSerial: months and days outside their ranges carry into the neighbouring months and years.
Variant BuildDate(const FunctionCall& call)
{
    const int year = WindowedYear(call.Value(1).ToInteger());
    const int month = call.Value(2).ToInteger();
    const int day = call.Value(3).ToInteger();
    const int months = year * 12 + (month - 1);
    const int carriedYear = months >= 0 ? months / 12 : -((-months + 11) / 12);
    const int carriedMonth = months - carriedYear * 12 + 1;
    if (carriedYear < 100 || carriedYear > 9999)
        throw LbxError(LbxError::InvalidCall);
    return DateValue(QDate(carriedYear, carriedMonth, 1).addDays(day - 1));
}

// TimeSerial: minutes and seconds carry into the hours, hours of 24 or more into the days after
// 30 December 1899, and a negative total into the days before it.
Variant BuildTime(const FunctionCall& call)
{
    const qint64 seconds =
        qint64(call.Value(1).ToInteger()) * 3600 + qint64(call.Value(2).ToInteger()) * 60 + call.Value(3).ToInteger();
    const qint64 days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    const int secondOfDay = static_cast<int>(seconds - days * 86400);
    return DateValue(DateSerial::Epoch().addDays(days), QTime(0, 0).addSecs(secondOfDay));
}

// The date that StartOfDay and its kin work on: the last argument, or now without one.
QDate CalendarDayOf(const FunctionCall& call)
{
    const double serial = call.Count() > 0 ? call.Value(call.Count()).ToDate() : LocalTimeOffset::NowSerial();
    return DateSerial::ToDate(serial);
}

Variant AddMonths(const FunctionCall& call, qint64 factor)
{
    const double serial = call.Value(1).ToDate();
    const qint64 months = qint64(call.Value(2).ToLong()) * factor;
    if (months < -120000 || months > 120000)
        throw LbxError(LbxError::InvalidCall);
    return DateValue(DateSerial::ToDate(serial).addMonths(static_cast<int>(months)), DateSerial::ToTime(serial));
}

// A serial's moment as a number that grows with time; before 30 December 1899 the stored
// fraction counts forward from midnight, so the plain serial would order times backwards.
double Chronological(double serial)
{
    const double day = static_cast<double>(DateSerial::DayPart(serial));
    return day + std::abs(serial - day);
}

// The serial of an argument that is a date or a text that reads as one; none for anything else
// and for the serial 0, which stands for no date.
std::optional<double> UsableDate(const Variant& value)
{
    if (!value.PassesDateTest())
        return std::nullopt;
    const double serial = value.ToDate();
    if (serial == 0.0)
        return std::nullopt;
    return serial;
}

Variant LatestDate(const FunctionCall& call)
{
    std::optional<double> latest;
    for (int i = call.Count(); i >= 1; --i) {
        const std::optional<double> serial = UsableDate(call.Value(i));
        if (serial && Chronological(*serial) > 0 && (!latest || Chronological(*serial) >= Chronological(*latest)))
            latest = serial;
    }
    return latest ? Variant::FromDate(*latest) : Variant(qint16(0));
}

Variant EarliestDate(const FunctionCall& call)
{
    const double ceiling = DateSerial::FromDate(QDate(3000, 12, 31));
    std::optional<double> earliest;
    for (int i = call.Count(); i >= 1; --i) {
        const std::optional<double> serial = UsableDate(call.Value(i));
        if (serial && Chronological(*serial) < ceiling &&
            (!earliest || Chronological(*serial) <= Chronological(*earliest)))
            earliest = serial;
    }
    return earliest ? Variant::FromDate(*earliest) : Variant(0.0);
}

// Whole years completed by today; a birthday today counts as completed.
Variant AgeOf(const FunctionCall& call)
{
    const QDate birth = DateSerial::ToDate(call.Value(1).ToDate());
    const QDate today = DateSerial::ToDate(LocalTimeOffset::NowSerial());
    int years = today.year() - birth.year();
    if (birth.month() > today.month() || (birth.month() == today.month() && birth.day() > today.day()))
        --years;
    return Variant(static_cast<qint16>(years));
}

Variant Part(const FunctionCall& call, int id)
{
    const double serial = call.Value(1).ToDate();
    const QDate date = DateSerial::ToDate(serial);
    const QTime time = DateSerial::ToTime(serial);
    switch (id) {
    case YearId:
        return qint16(date.year());
    case MonthId:
        return qint16(date.month());
    case DayId:
        return qint16(date.day());
    case WeekdayId:
        return qint16(date.dayOfWeek() % 7 + 1);
    case HourId:
        return qint16(time.hour());
    case MinuteId:
        return qint16(time.minute());
    default:
        return qint16(time.second());
    }
}

} // namespace

std::optional<Variant> PerformDateFunction(const FunctionCall& call)
{
    switch (call.Id) {
    case NowId:
        return Variant::FromDate(LocalTimeOffset::NowSerial());
    case FormatId:
        return Variant(DateFormat::Format(call.Value(1), call.Value(2).ToText()));
    case DateTimeId:
        return Variant(DateFormat::Format(Variant::FromDate(LocalTimeOffset::NowSerial()), call.Value(1).ToText()));
    case YearId:
    case MonthId:
    case DayId:
    case WeekdayId:
    case HourId:
    case MinuteId:
    case SecondId:
        return Part(call, call.Id);
    case DateSerialId:
        return BuildDate(call);
    case TimeSerialId:
        return BuildTime(call);
    case StartOfDayId:
        return DateValue(CalendarDayOf(call));
    case StartOfMonthId:
        return Variant::FromDate(RUtils::FirstDayOfMonth(DateSerial::FromDate(CalendarDayOf(call))));
    case StartOfYearId:
        return DateValue(QDate(CalendarDayOf(call).year(), 1, 1));
    case EndOfMonthId:
        return Variant::FromDate(RUtils::LastDayOfMonth(DateSerial::FromDate(CalendarDayOf(call))));
    case EndOfYearId:
        return DateValue(QDate(CalendarDayOf(call).year(), 12, 31));
    case AddMonthsId:
        return AddMonths(call, 1);
    case AddYearsId:
        return AddMonths(call, 12);
    case MaxDateId:
        return LatestDate(call);
    case MinDateId:
        return EarliestDate(call);
    case AgeId:
        return AgeOf(call);
    default:
        return std::nullopt;
    }
}
