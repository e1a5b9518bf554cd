// The date and time functions, called as the evaluator calls them, under a pinned day-first
// English locale and under a comma-decimal German one.
#include "ErrorNumber.h"
#include "TzSetting.h"
#include "expressions/DateFormat.h"
#include "expressions/FunctionCall.h"

#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/RegionalSettings.h"

#include <QDateTime>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The numbers are the ids that PerformDateFunction selects its functions by, so changing one here
// makes its cases run another function. The enum is unscoped because its values are passed as
// plain int, both to Call and in the id fields of the case tables.
enum Id
{
    Now = 0,
    Format = 9,
    DateTime = 12,
    Year = 31,
    Month = 32,
    Day = 33,
    Weekday = 34,
    Hour = 35,
    Minute = 36,
    Second = 37,
    // The Fn ending keeps this enumerator apart from DateSerial, the name through which D and
    // MomentOf convert dates.
    DateSerialFn = 38,
    TimeSerial = 39,
    StartOfDay = 54,
    StartOfMonth = 55,
    StartOfYear = 56,
    EndOfMonth = 57,
    EndOfYear = 58,
    AddMonths = 59,
    AddYears = 60,
    MaxDate = 61,
    MinDate = 62,
    Age = 65
};

// Builds the call that the evaluator would hand over. The order of the list is the order of the
// arguments, and each value is paired with an empty QString.
FunctionCall Call(int id, const QList<Variant>& values)
{
    FunctionCall call;
    call.Id = id;
    for (const Variant& value : values)
        call.Arguments.append({value, QString()});
    return call;
}

// PerformDateFunction returns an empty optional for an id it does not compute. Turning that into
// an exception makes a mistyped id fail its test, where reading the empty optional would be
// undefined behaviour. A test that expects the empty result must call PerformDateFunction itself.
Variant Perform(int id, const QList<Variant>& values)
{
    const std::optional<Variant> result = PerformDateFunction(Call(id, values));
    if (!result)
        throw std::logic_error("no date function");
    return *result;
}

// Without a time the moment is midnight, so the serial is a whole number: D(2025, 3, 5) is 45721.
// A time adds a fraction of a day.
Variant D(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return Variant::FromDate(DateSerial::FromDateAndTime(QDate(year, month, day), QTime(hour, minute, second)));
}

// Turns a result back into a calendar moment, so that expectations can be written as dates and
// times and not as serials.
QDateTime MomentOf(const Variant& value)
{
    return DateSerial::ToDateTime(value.ToDate());
}

// The current regional settings are shared by all code that reads or writes dates and numbers.
// Each test therefore starts from the same locale, and a test that switches to German needs no
// clean-up of its own, since TearDown runs after a failed test too.
class DateFunctionsTest : public ::testing::Test
{
protected:
    // The United Kingdom is named because its dates put the day first: "05/03/2025" is 5 March
    // here, where American English would read 3 May.
    void SetUp() override { RegionalSettings::SetCurrent(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void TearDown() override { RegionalSettings::ResetToSystem(); }
};

// Weekday counts from Sunday as 1 to Saturday as 7. QDate::dayOfWeek counts from Monday, so
// passing its value through unchanged would give 3 for the Wednesday below, not 4.
TEST_F(DateFunctionsTest, PartsOfADateAreSmallWholeNumbers)
{
    struct Case
    {
        int id;
        Variant date;
        int expected;
    };
    const Case cases[] = {
        {Year, D(2025, 3, 5, 14, 7, 9), 2025},
        {Month, D(2025, 3, 5, 14, 7, 9), 3},
        {Day, D(2025, 3, 5, 14, 7, 9), 5},
        {Hour, D(2025, 3, 5, 14, 7, 9), 14},
        {Minute, D(2025, 3, 5, 14, 7, 9), 7},
        {Second, D(2025, 3, 5, 14, 7, 9), 9},
        {Weekday, D(2025, 3, 2), 1}, // Sunday
        {Weekday, D(2025, 3, 5), 4}, // Wednesday
        {Weekday, D(2025, 3, 8), 7}, // Saturday
        // Before day 0 the fraction still counts forward: 29 December 1899 at 06:00.
        {Day, Variant::FromDate(-1.25), 29},
        {Hour, Variant::FromDate(-1.25), 6},
        // The date with serial 0, which the pattern makes of an empty text.
        {Year, Variant::FromDate(0), 1899},
    };
    for (const Case& c : cases) {
        const Variant result = Perform(c.id, {c.date});
        // The kind is checked apart from the number, since ToLong alone does not show that the
        // result was an Integer.
        EXPECT_EQ(result.Type(), VariantType::Integer) << c.id;
        EXPECT_EQ(result.ToLong(), c.expected) << c.id << " " << c.date.ToText().toStdString();
    }
}

TEST_F(DateFunctionsTest, DateSerialCarriesMonthsAndDays)
{
    struct Case
    {
        // Variants and not ints, because the last row passes a text, a Double and a Boolean.
        Variant year, month, day;
        QDate expected;
    };
    // Day 0 is the day before the first, so 2025, 3, 0 gives 28 February, and day -1 gives the
    // 27th. February 2024 has 29 days, so its day 30 is 1 March. The window is applied to a
    // two-digit year before the months carry: 99 becomes 1999, and month 13 then leads to January
    // 2000.
    const Case cases[] = {
        {qint32(2025), qint32(13), qint32(1), QDate(2026, 1, 1)},
        {qint32(2025), qint32(3), qint32(0), QDate(2025, 2, 28)},
        {qint32(2024), qint32(2), qint32(30), QDate(2024, 3, 1)},
        {qint32(2025), qint32(1), qint32(32), QDate(2025, 2, 1)},
        {qint32(2025), qint32(0), qint32(1), QDate(2024, 12, 1)},
        {qint32(2025), qint32(-1), qint32(1), QDate(2024, 11, 1)},
        {qint32(25), qint32(6), qint32(15), QDate(2025, 6, 15)}, // two-digit years: the window
        {qint32(99), qint32(13), qint32(1), QDate(2000, 1, 1)},
        {"2025", 3.0, true, QDate(2025, 2, 27)}, // numbers of any kind; True is -1
    };
    for (const Case& c : cases) {
        const Variant result = Perform(DateSerialFn, {c.year, c.month, c.day});
        EXPECT_EQ(result.Type(), VariantType::Date);
        EXPECT_EQ(MomentOf(result), QDateTime(c.expected, QTime(0, 0))) << c.expected.toString().toStdString();
    }
}

// Two different errors are told apart: a date outside the calendar is an invalid call, while a
// part that does not fit a signed 16-bit number overflows before any date is formed.
TEST_F(DateFunctionsTest, DateSerialRefusesYearsOutsideTheCalendarAndPartsBeyondSixteenBits)
{
    EXPECT_EQ(ErrorNumberOf([] {
                  Perform(DateSerialFn, {qint32(10000), qint32(1), qint32(1)});
              }),
              LbxError::InvalidCall);
    // Month 0 of year 100 is December of year 99. The carried year must be refused, and must not
    // pass through the two-digit window and come out as 1999.
    EXPECT_EQ(ErrorNumberOf([] { Perform(DateSerialFn, {qint32(100), qint32(0), qint32(1)}); }), LbxError::InvalidCall);
    // The largest signed 16-bit value is 32767, so 40000 fails as a number, although as a count of
    // months it would lead to a year that the calendar has.
    EXPECT_EQ(ErrorNumberOf([] {
                  Perform(DateSerialFn, {qint32(2025), qint32(40000), qint32(1)});
              }),
              LbxError::Overflow);
}

// Parts outside their usual range carry both ways. 3725 seconds are 1 hour, 2 minutes and 5
// seconds, which added to 1:00 give 2:02:05. One second before midnight of day 0 falls on the
// previous day, at 23:59:59.
TEST_F(DateFunctionsTest, TimeSerialCarriesIntoHoursAndDays)
{
    struct Case
    {
        int hour, minute, second;
        QDateTime expected;
    };
    // The date of serial 0: a time alone is a moment on this day, and 25 hours run into the day
    // after it.
    const QDate epoch(1899, 12, 30);
    const Case cases[] = {
        {12, 30, 0, QDateTime(epoch, QTime(12, 30))},
        {0, 90, 0, QDateTime(epoch, QTime(1, 30))},
        {1, 0, 3725, QDateTime(epoch, QTime(2, 2, 5))},
        {25, 0, 0, QDateTime(QDate(1899, 12, 31), QTime(1, 0))},
        {0, 0, -1, QDateTime(QDate(1899, 12, 29), QTime(23, 59, 59))},
    };
    for (const Case& c : cases) {
        const Variant result = Perform(TimeSerial, {qint32(c.hour), qint32(c.minute), qint32(c.second)});
        EXPECT_EQ(result.Type(), VariantType::Date);
        EXPECT_EQ(MomentOf(result), c.expected) << c.hour << ":" << c.minute << ":" << c.second;
    }
    // Half past twelve is 12.5 / 24 of a day. The tolerance is there because the expected number
    // is written with ten decimals only; 1e-9 of a day is less than a tenth of a millisecond.
    EXPECT_NEAR(Perform(TimeSerial, {qint32(12), qint32(30), qint32(0)}).ToDate(), 0.5208333333, 1e-9);
}

// The end of a month or year is midnight at the start of its last day, not its last moment, so the
// time of the argument is dropped in every row.
TEST_F(DateFunctionsTest, StartAndEndOfDayMonthAndYear)
{
    struct Case
    {
        int id;
        QList<Variant> arguments;
        QDate expected;
    };
    // Serial -1.25 is 29 December at 06:00, and its day starts at serial -1. Rounding down would
    // give -2, the 28th, so the fraction has to be cut off towards zero. In the last row 45731.75
    // lies ten days after 45721, which is 5 March, and its 18:00 is dropped.
    const Case cases[] = {
        {StartOfDay, {D(2025, 3, 17, 15, 0)}, QDate(2025, 3, 17)},
        {StartOfDay, {Variant::FromDate(-1.25)}, QDate(1899, 12, 29)}, // the same day, also before day 0
        {StartOfMonth, {D(2025, 3, 17, 15, 0)}, QDate(2025, 3, 1)},
        {StartOfMonth, {D(2025, 3, 1)}, QDate(2025, 3, 1)},
        {EndOfMonth, {D(2024, 2, 10)}, QDate(2024, 2, 29)},
        {EndOfMonth, {D(2025, 2, 10)}, QDate(2025, 2, 28)},
        {EndOfMonth, {D(2025, 1, 31, 23, 0)}, QDate(2025, 1, 31)},
        {EndOfMonth, {D(2025, 12, 31)}, QDate(2025, 12, 31)},
        {StartOfYear, {D(2025, 7, 4, 8, 0)}, QDate(2025, 1, 1)},
        {EndOfYear, {D(2025, 7, 4, 8, 0)}, QDate(2025, 12, 31)},
        // Only the last argument counts; texts are read as dates, numbers as serials.
        {StartOfMonth, {"not used", "17/03/2025 10:00"}, QDate(2025, 3, 1)},
        {StartOfDay, {45731.75}, QDate(2025, 3, 15)},
    };
    for (const Case& c : cases) {
        const Variant result = Perform(c.id, c.arguments);
        EXPECT_EQ(result.Type(), VariantType::Date);
        EXPECT_EQ(MomentOf(result), QDateTime(c.expected, QTime(0, 0)))
            << c.id << " " << c.expected.toString().toStdString();
    }
}

TEST_F(DateFunctionsTest, StartAndEndWithoutArgumentUseToday)
{
    // The function and the test read the clock separately. If the date changes between them the
    // results cannot be compared, so the calls are made once more; midnight will not pass again
    // within so short a time.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QDate today = QDate::currentDate();
        const QDate start = MomentOf(Perform(StartOfDay, {})).date();
        const QDateTime end = MomentOf(Perform(EndOfMonth, {}));
        if (QDate::currentDate() != today)
            continue; // midnight passed during the test
        EXPECT_EQ(start, today);
        // The expected day comes from the length of the current month, so the test holds in any
        // month and in leap years.
        EXPECT_EQ(end, QDateTime(QDate(today.year(), today.month(), today.daysInMonth()), QTime(0, 0)));
        break;
    }
}

// The lambda delays the call, so that the error is raised inside ErrorNumberOf, which gives its
// number for the comparison.
TEST_F(DateFunctionsTest, StartOfDayRefusesWhatIsNoDate)
{
    EXPECT_EQ(ErrorNumberOf([] { Perform(StartOfDay, {"no date"}); }), LbxError::TypeMismatch);
    EXPECT_EQ(ErrorNumberOf([] { Perform(EndOfYear, {""}); }), LbxError::TypeMismatch);
}

// The day is kept where the target month has it and otherwise becomes that month's last day, so 31
// August less six months is 28 February in 2025 and 29 February in 2024. The time of day is
// carried over unchanged, as 10:30 and 08:15 show.
TEST_F(DateFunctionsTest, AddMonthsAndYearsKeepTheDayOrTakeTheMonthsLast)
{
    struct Case
    {
        int id;
        Variant date;
        qint32 count;
        QDateTime expected;
    };
    const Case cases[] = {
        {AddMonths, D(2025, 8, 31), 1, QDateTime(QDate(2025, 9, 30), QTime(0, 0))},
        {AddMonths, D(2025, 8, 31), -6, QDateTime(QDate(2025, 2, 28), QTime(0, 0))},
        {AddMonths, D(2024, 8, 31), -6, QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        {AddMonths, D(2025, 1, 31, 10, 30), 1, QDateTime(QDate(2025, 2, 28), QTime(10, 30))},
        {AddMonths, D(2025, 11, 15), 3, QDateTime(QDate(2026, 2, 15), QTime(0, 0))},
        {AddYears, D(2024, 2, 29), 1, QDateTime(QDate(2025, 2, 28), QTime(0, 0))},
        {AddYears, D(2024, 2, 29), 4, QDateTime(QDate(2028, 2, 29), QTime(0, 0))},
        {AddYears, D(2025, 6, 1, 8, 15), -25, QDateTime(QDate(2000, 6, 1), QTime(8, 15))},
    };
    for (const Case& c : cases) {
        const Variant result = Perform(c.id, {c.date, c.count});
        EXPECT_EQ(result.Type(), VariantType::Date);
        EXPECT_EQ(MomentOf(result), c.expected) << c.id << " " << c.count;
    }
    // The result would lie in year 10000, which DateSerial refuses with the same error.
    EXPECT_EQ(ErrorNumberOf([] { Perform(AddYears, {D(9999, 1, 1), qint32(1)}); }), LbxError::InvalidCall);
    // Two thousand million still fits a 32-bit number, so it is the resulting date that is
    // refused, as an invalid call and not as an overflow.
    EXPECT_EQ(ErrorNumberOf([] { Perform(AddMonths, {D(2025, 1, 1), qint32(2000000000)}); }), LbxError::InvalidCall);
}

// MaxDate takes only dates after serial 0. MinDate takes only dates before 31 December 3000 and
// passes over serial 0. Arguments that are no dates are skipped, and 45000 is skipped too,
// although StartOfDay reads numbers as serials.
TEST_F(DateFunctionsTest, MaxDateAndMinDatePickAmongUsableDates)
{
    struct Case
    {
        int id;
        QList<Variant> arguments;
        // A Variant, because the kind matters when no argument is usable: MaxDate then gives an
        // Integer 0 and MinDate a Double 0.
        Variant expected;
    };
    const Case cases[] = {
        {MaxDate, {D(2025, 3, 5), "no date"}, D(2025, 3, 5)},
        {MaxDate, {"no date", "nor this"}, qint16(0)},
        {MaxDate, {D(2025, 3, 5), D(2026, 1, 1), D(2024, 1, 1)}, D(2026, 1, 1)},
        {MaxDate, {"05/03/2025", D(2025, 3, 4)}, D(2025, 3, 5)}, // texts read by the locale, day first
        {MaxDate, {D(1899, 12, 1), qint32(45000)}, qint16(0)},   // numbers are no dates; none before day 0 wins
        {MaxDate, {Variant::FromDate(0), D(2025, 1, 1)}, D(2025, 1, 1)},
        {MinDate, {D(2025, 3, 5), D(2026, 1, 1), D(2024, 1, 1)}, D(2024, 1, 1)},
        {MinDate, {D(3001, 1, 1), "no date"}, 0.0},
        {MinDate, {D(3000, 12, 31), D(3000, 12, 31)}, 0.0},
        {MinDate, {Variant::FromDate(0), D(2025, 1, 1)}, D(2025, 1, 1)},
        // Before day 0 the fraction counts forward: 29 December 1899 at 06:00 comes before 12:00.
        {MinDate, {Variant::FromDate(-1.5), Variant::FromDate(-1.25)}, Variant::FromDate(-1.25)},
    };
    for (const Case& c : cases) {
        const Variant result = Perform(c.id, c.arguments);
        EXPECT_EQ(result.Type(), c.expected.Type()) << c.id << " " << c.expected.ToText().toStdString();
        // Exact equality is right here, because the functions pick one of the given dates and
        // calculate no new one. In the last row a plain comparison of numbers would pick -1.5,
        // though it is the later moment.
        EXPECT_EQ(result.NumericValue(), c.expected.NumericValue()) << c.id;
    }
}

// The birthdays are worked out from today's date, so the expected ages stay right whenever the
// test runs. A thirtieth birthday today counts as 30, one tomorrow still as 29, and a birth two
// years ahead gives -2.
TEST_F(DateFunctionsTest, AgeCountsCompletedYears)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QDate today = QDate::currentDate();
        const QDate thirty = today.addYears(-30);
        const int exact = Perform(Age, {Variant::FromDate(DateSerial::FromDate(thirty))}).ToLong();
        const int dayLater = Perform(Age, {Variant::FromDate(DateSerial::FromDate(thirty.addDays(1)))}).ToLong();
        const int future = Perform(Age, {Variant::FromDate(DateSerial::FromDate(today.addYears(2)))}).ToLong();
        // Each Age call compares with the current date, so all three results are discarded if the
        // day changed while they were being made.
        if (QDate::currentDate() != today)
            continue;
        EXPECT_EQ(exact, 30);
        EXPECT_EQ(dayLater, 29);
        EXPECT_EQ(future, -2);
        break;
    }
    // The kind does not depend on today's date, so it is checked outside the loop.
    EXPECT_EQ(Perform(Age, {D(2000, 1, 1)}).Type(), VariantType::Integer);
}

TEST_F(DateFunctionsTest, NowIsTheClockToTheSecond)
{
    // Now drops the fraction of the second. At 10:00:05.8 it gives 10:00:05.0, which is earlier
    // than a clock reading taken just before the call, so the lower bound is moved back by one
    // second.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const Variant now = Perform(Now, {});
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_EQ(now.Type(), VariantType::Date);
    EXPECT_GE(MomentOf(now), before);
    EXPECT_LE(MomentOf(now), after);
    EXPECT_EQ(MomentOf(now).time().msec(), 0);
}

// The second format holds only a quoted text and a letter that is no format code, so its result is
// the same at any moment.
TEST_F(DateFunctionsTest, DateTimeFormatsTheCurrentMoment)
{
    EXPECT_EQ(Perform(DateTime, {"yyyy"}).ToText(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(Perform(DateTime, {"\"at\" x"}).ToText(), QStringLiteral("at x"));
}

// One row for both format tests, the English table and the German one.
struct FormatCase
{
    Variant value;
    const char* format;
    // Read as UTF-8 when compared, because a German month name contains an umlaut.
    const char* expected;
};

// The table is built before any fixture has set a locale, so texts stay texts here and are read as
// dates or numbers only when Format runs. In "w ww q y", 5 March 2025 is weekday 4, in week 10 and
// quarter 1, and day 31 + 28 + 5 = 64 of the year.
const FormatCase EnglishFormats[] = {
    {D(2025, 3, 5), "ddd dd mmm yyyy", "Wed 05 Mar 2025"},
    {D(2025, 3, 5), "dddd d mmmm yy", "Wednesday 5 March 25"},
    {D(2025, 3, 5, 14, 7, 9), "dd/mm/yyyy hh:nn:ss", "05/03/2025 14:07:09"},
    {D(2025, 3, 5, 14, 7, 9), "hh:mm:ss", "14:07:09"}, // m after h is the minute
    {D(2025, 3, 5, 14, 7, 9), "mm ss", "07 09"},       // m before s is the minute
    {D(2025, 3, 5, 14, 7, 9), "h:nn AM/PM", "2:07 PM"},
    {D(2025, 3, 5, 0, 5), "hh:nn am/pm", "12:05 am"},
    {D(2025, 3, 5, 9, 5), "h:nna/p", "9:05a"},
    {D(2025, 3, 5), "m/d/yy", "3/5/25"},
    {D(2025, 3, 5), "DD-MMM-YYYY", "05-Mar-2025"},
    {D(2025, 3, 5), "w ww q y", "4 10 1 64"},
    {D(2025, 3, 5), "\"Day\" d \\o\\f mmmm", "Day 5 of March"},
    {D(2025, 3, 5), "ddddd", "05/03/2025"},
    {D(2025, 3, 5, 14, 7, 9), "c", "05/03/2025 14:07:09"},
    {D(2025, 3, 5, 14, 7, 9), "", "05/03/2025 14:07:09"},
    {qint32(45721), "dd mmm yyyy", "05 Mar 2025"}, // a number is a serial
    {"05/03/2025", "dd mmm yyyy", "05 Mar 2025"},  // a text that reads as a date
    {"hello", "dd mmm yyyy", "hello"},             // a text that does not
    {"hello", "0.00", "hello"},
    {"", "dd mmm yyyy", ""},
    {qint32(1234), "", "1234"},
    {1234.5, "#,##0.00", "1,234.50"},
    {"1234.5", "#,##0.00", "1,234.50"},
    {0.125, "0.00", "0.13"}, // halves away from zero
    {1.005, "0.00", "1.01"}, // as written, not as stored
    {2.5, "0", "3"},
    {qint32(5), "000", "005"},
    {qint32(5), "#.##", "5."},
    {0.5, "#.00", ".50"},
    {-0.001, "0.00", "0.00"},
    {qint32(-5), "0", "-5"},
    {qint32(-5), "0;(0)", "(5)"},
    {qint32(0), "0;(0);\"none\"", "none"},
    {qint32(7), "0;(0);\"none\"", "7"},
    {0.256, "0.0%", "25.6%"},
    {1234567.0, "#,##0,", "1,235"},
    {5551234567.0, "(000) 000-0000", "(555) 123-4567"},
    {qint32(12), "0 days", "12 days"},
    {"abc", ">", "ABC"},
    {"ABC", "<", "abc"},
    {"ab", "@@@", " ab"},
    {"ab", "!@@@", "ab "},
    {"ab", "&&&", "ab"},
    {"12345", "@@-@@@", "12-345"},
    {"123456", "@@-@@@", "123-456"},
};

// For numbers, semicolons separate the forms for positive, negative and zero values. A comma after
// the last digit place divides by a thousand, so 1234567 becomes 1,235. The double nearest to
// 1.005 lies slightly below it, so rounding must work on the decimal digits to reach 1.01. A value
// that rounds to zero loses its minus sign.
TEST_F(DateFunctionsTest, FormatByFormatCodes)
{
    // For texts, each @ stands for one character and shows a space if there is none, while & shows
    // nothing. Places fill from the right unless the format starts with "!", and surplus
    // characters go in front, so "123456" in "@@-@@@" gives "123-456".
    for (const FormatCase& c : EnglishFormats) {
        const Variant result = Perform(Format, {c.value, c.format});
        EXPECT_EQ(result.Type(), VariantType::String);
        EXPECT_EQ(result.ToText(), QString::fromUtf8(c.expected)) << c.format;
    }
}

// The format codes keep their meaning in every locale: "." marks the decimal place and "/" the
// date separator, and only the output takes the German signs. Texts given as values are read by
// the German rules, so "1234,5" is a number.
TEST_F(DateFunctionsTest, FormatUnderACommaDecimalLocale)
{
    RegionalSettings::SetCurrent(QLocale(QLocale::German, QLocale::Germany));
    const QLocale german = RegionalSettings::Current();
    const FormatCase cases[] = {
        {1234.5, "#,##0.00", "1.234,50"},
        {"1234,5", "0.0", "1234,5"},
        {0.5, "0.0", "0,5"},
        {D(2025, 3, 5), "dd/mm/yyyy", "05.03.2025"}, // the locale's date separator
        {"05.03.2025", "yyyy-mm-dd", "2025-03-05"},  // read by the locale's rules
        {D(2025, 3, 5), "dddd", "Mittwoch"},
        {D(2025, 3, 5), "mmmm", "März"},
        {D(2025, 3, 5), "", "05.03.2025"},
        {D(2025, 3, 5, 14, 7, 9), "hh:nn", "14:07"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(Perform(Format, {c.value, c.format}).ToText(), QString::fromUtf8(c.expected)) << c.format;
    // The short names are taken from Qt's locale data and not written out, so the expectation
    // follows the spelling Qt uses. The first 3 is Wednesday, counted from Monday, and the second
    // is March.
    EXPECT_EQ(Perform(Format, {D(2025, 3, 5), "ddd dd mmm yyyy"}).ToText(),
              german.dayName(3, QLocale::ShortFormat) + QStringLiteral(" 05 ") +
                  german.monthName(3, QLocale::ShortFormat) + QStringLiteral(" 2025"));
    // Read day first, 5 March is later than 1 March. Month first, the winner would be 3 May, so
    // the check also proves the order.
    EXPECT_EQ(Perform(MaxDate, {"05.03.2025", "01.03.2025"}).ToDate(), D(2025, 3, 5).ToDate());
}

// A format that is kept parsed may hold only its codes. Names and separators must be looked up at
// each use, or the second call would still show the English ones.
TEST_F(DateFunctionsTest, AFormatUsedAgainFollowsTheLocaleInForce)
{
    const Variant day = D(2025, 3, 5, 14, 7, 9);
    // The same format text is passed in each call, so only the regional settings differ between
    // the results.
    const auto formatted = [&day] { return Perform(Format, {day, "dddd dd/mm/yyyy hh:nn"}).ToText(); };
    EXPECT_EQ(formatted(), QStringLiteral("Wednesday 05/03/2025 14:07"));
    RegionalSettings::SetCurrent(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(formatted(), QStringLiteral("Mittwoch 05.03.2025 14:07"));
    // Many other formats in between, more than are kept parsed.
    for (int i = 0; i < 200; ++i) {
        // The quotes keep "#" and the digits after it as plain text; unquoted they would be places
        // for digits. For i = 7 the result is "7 #7".
        const QString format = QStringLiteral("0 \"#%1\"").arg(i);
        EXPECT_EQ(Perform(Format, {qint32(i), format}).ToText(), QStringLiteral("%1 #%1").arg(i));
    }
    RegionalSettings::SetCurrent(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(formatted(), QStringLiteral("Wednesday 05/03/2025 14:07"));
    // A number format shows a date as its serial. 14:07:09 is 50829 of 86400 seconds, or 0.588 of
    // a day, which rounds to .59.
    EXPECT_EQ(Perform(Format, {day, "0.00"}).ToText(), QStringLiteral("45721.59"));
}

TEST_F(DateFunctionsTest, ClockTimesThatTheZoneSkipsOrRepeatsShowAsStored)
{
    // A date serial is a wall-clock reading with no zone: the local zone's changes of offset do
    // not move it.
    struct Case
    {
        const char* zone;
        Variant value;
        const char* text;
        int hour;
        Variant yearLater;
    };
    // In each zone the first time is skipped when the clocks go forward and the second occurs
    // twice when they go back. A conversion through local time could shift the skipped ones by an
    // hour.
    const Case cases[] = {
        {"Europe/London", D(2024, 3, 31, 1, 30), "31/03/2024 01:30:00", 1, D(2025, 3, 31, 1, 30)},
        {"Europe/London", D(2024, 10, 27, 1, 30), "27/10/2024 01:30:00", 1, D(2025, 10, 27, 1, 30)},
        {"America/New_York", D(2024, 3, 10, 2, 30), "10/03/2024 02:30:00", 2, D(2025, 3, 10, 2, 30)},
        {"America/New_York", D(2024, 11, 3, 1, 30), "03/11/2024 01:30:00", 1, D(2025, 11, 3, 1, 30)},
    };
    TzSetting tz;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        tz.Set(c.zone);
        EXPECT_EQ(Perform(Format, {c.value, "dd/mm/yyyy hh:nn:ss"}).ToText(), QString::fromUtf8(c.text));
        EXPECT_EQ(Perform(Format, {c.value, "c"}).ToText(), QString::fromUtf8(c.text));
        // The Variant's own conversion to text has to agree with the "c" format.
        EXPECT_EQ(c.value.ToText(), QString::fromUtf8(c.text));
        EXPECT_EQ(Perform(Hour, {c.value}).ToLong(), c.hour);
        // The serials are compared directly, so the check itself makes no QDateTime that the local
        // zone could affect.
        EXPECT_EQ(Perform(AddYears, {c.value, qint32(1)}).ToDate(), c.yearLater.ToDate());
    }
}

// As a serial, 1e10 lies millions of years ahead. Only the date codes make this an error; a format
// with digit places accepts numbers of that size, as the telephone number row in EnglishFormats
// shows.
TEST_F(DateFunctionsTest, FormatRefusesANumberThatIsNoDate)
{
    EXPECT_EQ(ErrorNumberOf([] { Perform(Format, {1e10, "dd mmm yyyy"}); }), LbxError::Overflow);
}

// The function reports an id that is not its own by an empty optional and not by an error. It is
// called directly, because Perform would turn that result into an exception.
TEST_F(DateFunctionsTest, OtherIdsAreNotDateFunctions)
{
    for (int id : {1, 3, 40, 41, 43, 63, 64, 66})
        EXPECT_FALSE(PerformDateFunction(Call(id, {"x"})).has_value()) << id;
}

} // namespace
