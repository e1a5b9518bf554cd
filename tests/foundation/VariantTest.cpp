// Conversions and equality of the variant value, under a pinned locale and a comma-decimal one.
#include "foundation/Variant.h"
#include "ErrorNumber.h"
#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/RegionalSettings.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Sets the locale used for conversions for one scope and goes back to the system's at the end,
// also when an assertion leaves the test early. It restores the system locale and not the previous
// one, so nested guards would not return to the outer locale.
class PinnedLocale
{
public:
    explicit PinnedLocale(const QLocale& locale) { RegionalSettings::SetCurrent(locale); }
    ~PinnedLocale() { RegionalSettings::ResetToSystem(); }
};

struct Thing : VariantObject
{
};

} // namespace

// An exact half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, and negative numbers
// mirror this. Anything off the half goes to the nearest whole number: 2.5001 gives 3.
TEST(Variant, RoundsHalvesToEven)
{
    const struct
    {
        double in;
        double out;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
    EXPECT_EQ(Variant(2.5).ToLong(), 2);
    EXPECT_EQ(Variant(3.5).ToInteger(), 4);
}

// The range is checked after rounding. 2147483647.4 rounds down to the largest 32-bit value and
// passes, while 2147483647.5 rounds to the even 2147483648 and overflows. ToInteger has the 16-bit
// range, so 40000 is too large for it. True converts to -1, not 1.
TEST(Variant, WholeNumberConversionsCheckRanges)
{
    EXPECT_EQ(Variant(2147483647.4).ToLong(), 2147483647);
    EXPECT_EQ(ErrorNumberOf([] { Variant(2147483647.5).ToLong(); }), LbxError::Overflow);
    EXPECT_EQ(ErrorNumberOf([] { Variant(qint32(40000)).ToInteger(); }), LbxError::Overflow);
    EXPECT_EQ(Variant(true).ToLong(), -1);
    EXPECT_EQ(Variant(false).ToLong(), 0);
    EXPECT_EQ(Variant::FromDate(41334.75).ToLong(), 41335);
    EXPECT_EQ(ErrorNumberOf([] { Variant("abc").ToLong(); }), LbxError::TypeMismatch);
    EXPECT_EQ(ErrorNumberOf([] { Variant::Null().ToLong(); }), LbxError::InvalidUseOfNull);
}

// Doubles are shortened so that binary noise vanishes: 0.1 + 0.2 reads "0.3", and a single keeps
// seven digits. Exponents have a sign and at least two digits. Currency is stored in
// ten-thousandths, so 15000 units are 1.5. The date 0.5 is noon on day zero and shows only its
// time.
TEST(Variant, TextFormUnderPinnedLocale)
{
    PinnedLocale pinned(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const struct
    {
        Variant value;
        QString text;
    } cases[] = {
        {Variant(), ""},
        {Variant(qint16(-7)), "-7"},
        {Variant(qint32(123456)), "123456"},
        {Variant(0.1 + 0.2), "0.3"},
        {Variant(3.0), "3"},
        {Variant(-0.0), "0"},
        {Variant(1e20), "1E+20"},
        {Variant(0.00001), "1E-05"},
        {Variant(1.0f / 3.0f), "0.3333333"},
        {Variant::FromCurrencyUnits(15000), "1.5"},
        {Variant::FromCurrencyUnits(-1), "-0.0001"},
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant::FromDate(DateSerial::FromDate(QDate(2024, 2, 15))), "15/02/2024"},
        {Variant::FromDate(DateSerial::FromDateAndTime(QDate(2024, 2, 15), QTime(10, 30))), "15/02/2024 10:30:00"},
        {Variant::FromDate(0.5), "12:00:00"},
        {Variant("as typed"), "as typed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.ToText(), c.text);
    EXPECT_EQ(ErrorNumberOf([] { Variant::Null().ToText(); }), LbxError::InvalidUseOfNull);
}

// Here the comma is the decimal sign and the full stop groups thousands, so "1.234,5" is 1234.5.
// Reading and writing both have to follow the locale, or a text written by one could not be read
// by the other.
TEST(Variant, CommaDecimalLocaleReadsAndWritesItsOwnSeparator)
{
    PinnedLocale pinned(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Variant(85.6).ToText(), "85,6");
    EXPECT_DOUBLE_EQ(Variant("85,6").ToDouble(), 85.6);
    EXPECT_DOUBLE_EQ(Variant("1.234,5").ToDouble(), 1234.5);
    EXPECT_EQ(Variant::FromCurrencyUnits(12345).ToText(), "1,2345");
    EXPECT_TRUE(Variant("3,5").PassesNumberTest());
}

// Hexadecimal text of up to four digits is read as a signed 16-bit value, so "&hFFFF" is -1, while
// "&H10000" no longer fits and gives 65536. "&O17" is octal, 8 + 7 = 15. The whole text must be a
// number: "12abc" fails, and so does "1e", whose exponent has no digits.
TEST(Variant, NumberTestAndTextReading)
{
    PinnedLocale pinned(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct
    {
        QString text;
        bool isNumber;
        double value;
    } cases[] = {
        {"12", true, 12},         {"  -3.5 ", true, -3.5}, {"+4", true, 4},     {"1,234", true, 1234},
        {"1e3", true, 1000},      {"2.5E-1", true, 0.25},  {"&HFF", true, 255}, {"&hFFFF", true, -1},
        {"&H10000", true, 65536}, {"&O17", true, 15},      {"", false, 0},      {"abc", false, 0},
        {"12abc", false, 0},      {"1e", false, 0},        {".5", true, 0.5},   {"-", false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Variant(c.text).PassesNumberTest(), c.isNumber) << c.text.toStdString();
        if (c.isNumber) {
            EXPECT_DOUBLE_EQ(Variant(c.text).ToDouble(), c.value) << c.text.toStdString();
        }
    }
    EXPECT_TRUE(Variant().PassesNumberTest());
    EXPECT_TRUE(Variant(true).PassesNumberTest());
    // A date fails the test although it is stored as a number, while an empty variant and a
    // boolean pass.
    EXPECT_FALSE(Variant::FromDate(1).PassesNumberTest());
    EXPECT_FALSE(Variant::Null().PassesNumberTest());
}

// A date is a day number whose fraction is the time of day, so 10:30 is 10.5 / 24. Runs of blanks,
// commas, hyphens and slashes between the parts act as one separator, but a no-break space does
// not. A missing year means the current one, and "24" means 2024. Impossible dates such as 31/02
// are refused, not carried over into March.
TEST(Variant, DateTestAndReading)
{
    PinnedLocale pinned(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const double feb15 = DateSerial::FromDate(QDate(2024, 2, 15));
    const struct
    {
        QString text;
        double serial; // -1: not a date
    } cases[] = {
        {"15/02/2024", feb15},
        {"15-02-2024", feb15},
        {"2024-02-15", feb15},
        {"15 February 2024", feb15},
        {"Feb 15, 2024", feb15},
        {"15.02.2024", feb15},
        {"  15 ,, 02 -/ 2024 ", feb15},
        {"15\t02\t2024", feb15},
        {QString::fromUtf8("15\u00A002\u00A02024"), -1},
        {"15/02", DateSerial::FromDate(QDate(QDate::currentDate().year(), 2, 15))},
        {"15/02/24", feb15},
        {"15/02/2024 10:30", feb15 + 10.5 / 24},
        {"10:30", 10.5 / 24},
        {"2:30 PM", 14.5 / 24},
        {"31/02/2024", -1},
        {"25:00", -1},
        {"hello", -1},
        {"", -1},
        {"12", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Variant(c.text).PassesDateTest(), c.serial >= 0) << c.text.toStdString();
        if (c.serial >= 0) {
            // Fractions of a day are not exact in binary. The tolerance of 1e-9 days is below a
            // tenth of a millisecond.
            EXPECT_NEAR(Variant(c.text).ToDate(), c.serial, 1e-9) << c.text.toStdString();
        }
    }
    EXPECT_FALSE(Variant(qint32(5)).PassesDateTest());
    // A plain number is not taken for a date by the test, yet it still converts, as day number 5.
    EXPECT_EQ(Variant(qint32(5)).ToDate(), 5.0);
}

// The counterpart of the day-first cases above: the order of day and month comes from the locale,
// for reading and for writing.
TEST(Variant, MonthFirstLocaleReadsMonthFirst)
{
    PinnedLocale pinned(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(Variant("2/15/2024").ToDate(), DateSerial::FromDate(QDate(2024, 2, 15)));
    EXPECT_EQ(Variant::FromDate(DateSerial::FromDate(QDate(2024, 2, 15))).ToText(), "2/15/2024");
}

TEST(Variant, Truth)
{
    EXPECT_TRUE(Variant("TRUE").ToBoolean());
    EXPECT_FALSE(Variant("false").ToBoolean());
    EXPECT_TRUE(Variant("-1").ToBoolean());
    EXPECT_FALSE(Variant("0").ToBoolean());
    // The number is compared with zero without rounding; rounding half to even would turn 0.5 into
    // 0 and thus into false.
    EXPECT_TRUE(Variant(0.5).ToBoolean());
    EXPECT_FALSE(Variant().ToBoolean());
    EXPECT_EQ(ErrorNumberOf([] { Variant("yes").ToBoolean(); }), LbxError::TypeMismatch);
}

// Numbers, dates and booleans compare by numeric value, so True equals -1. Text never equals a
// number, even "1" and 1, and its case matters. An empty variant equals both 0 and "", but Null
// equals nothing, not even another Null. Objects are equal only when they are the same instance.
TEST(Variant, ListEquality)
{
    auto object = std::make_shared<Thing>();
    auto twin = std::make_shared<Thing>();
    const struct
    {
        Variant a;
        Variant b;
        bool equal;
    } cases[] = {
        {Variant(qint32(1)), Variant(1.0), true},
        {Variant(qint16(1)), Variant::FromDate(1), true},
        {Variant(true), Variant(qint32(-1)), true},
        {Variant("1"), Variant(qint32(1)), false},
        {Variant("abc"), Variant("ABC"), false},
        {Variant("abc"), Variant("abc"), true},
        {Variant(), Variant(qint32(0)), true},
        {Variant(), Variant(""), true},
        {Variant(), Variant(), true},
        {Variant(), Variant("x"), false},
        {Variant::Null(), Variant::Null(), false},
        {Variant::Null(), Variant(), false},
        {Variant(object), Variant(object), true},
        {Variant(object), Variant(twin), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VariantEquals(c.a, c.b), c.equal);
        // Checked the other way round too, since equality must not depend on the order of the
        // operands.
        EXPECT_EQ(VariantEquals(c.b, c.a), c.equal);
    }
}

// Takes the longest beginning that forms a number and gives 0 when there is none, instead of
// failing. Blanks are skipped even between digits, so "  1 2 3" is 123, and "3.14.15" stops at the
// second point. "1e" gives 1 here, although the number test refuses it.
TEST(Variant, LeadingNumber)
{
    const struct
    {
        QString text;
        double value;
    } cases[] = {
        {"42abc", 42}, {"  1 2 3", 123}, {"3.14.15", 3.14}, {"-2.5e2x", -250}, {"&HFF", 255}, {"&O10", 8},
        {"abc", 0},    {"", 0},          {"7", 7},          {"x", 0},          {"1e", 1},     {".5", 0.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << c.text.toStdString();
}

TEST(Variant, ArraysAndErrors)
{
    const Variant array = Variant::FromArray({Variant(qint16(1)), Variant("b")});
    ASSERT_TRUE(array.IsArray());
    EXPECT_EQ(array.Array().size(), 2);
    // The list returned by Array counts from 0, so index 1 is the second element.
    EXPECT_EQ(array.Array()[1].Text(), "b");
    EXPECT_EQ(ErrorNumberOf([&] { array.ToText(); }), LbxError::TypeMismatch);

    const Variant error = Variant::Error(13);
    // Without a message of its own, an error takes the standard text for its number; a message
    // that is given wins.
    EXPECT_EQ(error.ErrorMessage(), "Type mismatch");
    EXPECT_EQ(Variant::Error(1, "Stack too large").ErrorMessage(), "Stack too large");
}

// A date's text is the locale's own short date and long time (without a zone name), whichever way
// the program writes it; midnight shows the date alone and day zero the time alone.
TEST(Variant, DateTextsAreTheLocalesOwnInEveryLocale)
{
    const QDate dates[] = {QDate(2026, 12, 18), QDate(1999, 1, 5), QDate(2000, 10, 31), QDate(100, 3, 1),
                           QDate(9999, 12, 31)};
    // Midnight is left out on purpose, because it would drop the time part; 00:00:30 is close to
    // it but must still show a time.
    const QTime times[] = {QTime(9, 5, 7), QTime(23, 59, 59), QTime(12, 0, 1), QTime(0, 0, 30)};
    for (const char* name : {"en_GB", "en_US", "de_DE", "fr_FR", "hu_HU", "ja_JP", "ko_KR", "fi_FI", "ar_EG", "fa_IR",
                             "bg_BG", "zh_CN", "nl_NL", "sv_SE", "C"}) {
        const QLocale locale{QString::fromLatin1(name)};
        // Created anew in each round, so every locale is pinned before the formats below are read
        // and released before the next one.
        const PinnedLocale pinned(locale);
        const QString dateFormat = RegionalSettings::ShortDateFormat();
        const QString timeFormat = RegionalSettings::LongTimeFormat();
        for (const QDate& date : dates) {
            SCOPED_TRACE(std::string(name) + " " + date.toString(Qt::ISODate).toStdString());
            EXPECT_EQ(Variant::FromDate(DateSerial::FromDate(date)).ToText(), locale.toString(date, dateFormat));
            for (const QTime& time : times) {
                EXPECT_EQ(Variant::FromDate(DateSerial::FromDateAndTime(date, time)).ToText(),
                          locale.toString(date, dateFormat) + u' ' + locale.toString(time, timeFormat));
            }
        }
        // A time without a date falls on day zero, so no date may appear in front of it.
        EXPECT_EQ(Variant::FromDate(DateSerial::FromTime(QTime(7, 8, 9))).ToText(),
                  locale.toString(QTime(7, 8, 9), timeFormat))
            << name;
    }
}
