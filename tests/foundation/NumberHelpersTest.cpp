// Comparisons of values, powers of two and bit moves, colour channels, hexadecimal and Base64
// texts, and month and day arithmetic on date serials.
#include "foundation/NumberHelpers.h"
#include "ErrorNumber.h"

#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/RegionalSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// The number of the LbxError that the call throws, or 0 when it throws none.
// The same value of the same kind.
bool Identical(const Variant& a, const Variant& b)
{
    // Comparing the kinds first makes a qint16 3 differ from a double 3.0, which the tests of
    // returned values depend on.
    return a.Type() == b.Type() && VariantEquals(a, b);
}

std::string Describe(const Variant& value)
{
    // Texts appear in quotes and other values with their kind number, so a failure between two
    // equal numbers of different kinds can be understood.
    return value.IsString() ? '"' + value.Text().toStdString() + '"'
                            : std::to_string(value.NumericValue()) + " kind " + std::to_string(int(value.Type()));
}

double Serial(int year, int month, int day, int hour = 0, int minute = 0)
{
    // Goes through the same date serials as the code under test, so the month tables can be
    // written as calendar dates.
    return DateSerial::FromDateAndTime(QDate(year, month, day), QTime(hour, minute));
}

// Pins the regional settings for the test and restores the system's afterwards.
class PinnedLocale
{
public:
    // The setting is shared by the whole program, so the destructor undoes it even when a test
    // returns early. It goes back to the system's locale and not to the one set before, so these
    // objects must not be nested.
    explicit PinnedLocale(const QLocale& locale) { RegionalSettings::SetCurrent(locale); }
    ~PinnedLocale() { RegionalSettings::ResetToSystem(); }
};

} // namespace

TEST(NumberHelpers, MaxOfAndMinOfReturnTheWinnerAsGiven)
{
    const struct
    {
        Variant a;
        Variant b;
        Variant max;
        Variant min;
    } cases[] = {
        // Equal values give the second argument, kind and all.
        {Variant(qint16(3)), Variant(3.0), Variant(3.0), Variant(3.0)},
        {Variant(3.0), Variant(qint16(3)), Variant(qint16(3)), Variant(qint16(3))},
        {Variant(qint32(2)), Variant(qint32(12)), Variant(qint32(12)), Variant(qint32(2))},
        {Variant(-1.5), Variant(qint16(-2)), Variant(-1.5), Variant(qint16(-2))},
        {Variant::FromDate(45000.25), Variant(45000.0), Variant::FromDate(45000.25), Variant(45000.0)},
        {Variant::FromCurrency(1.5), Variant(1.25), Variant::FromCurrency(1.5), Variant(1.25)},
        {Variant(true), Variant(qint32(0)), Variant(qint32(0)), Variant(true)}, // True is -1
        {Variant(), Variant(qint32(-1)), Variant(), Variant(qint32(-1))},       // empty is 0
        // Two texts compare by character code; a number is less than any text.
        {Variant("10"), Variant("9"), Variant("9"), Variant("10")},
        {Variant("a"), Variant("B"), Variant("a"), Variant("B")},
        {Variant(qint32(50)), Variant("10"), Variant("10"), Variant(qint32(50))},
        {Variant("abc"), Variant(1e300), Variant("abc"), Variant(1e300)},
        {Variant(), Variant("a"), Variant("a"), Variant()}, // empty is the empty text here
    };
    for (const auto& c : cases) {
        // Checked with Identical because the winner must keep its kind: for a qint16 3 and a
        // double 3.0, both functions must return the double.
        EXPECT_TRUE(Identical(RUtils::MaxOf(c.a, c.b), c.max)) << Describe(c.a) << ", " << Describe(c.b);
        EXPECT_TRUE(Identical(RUtils::MinOf(c.a, c.b), c.min)) << Describe(c.a) << ", " << Describe(c.b);
    }
}

TEST(NumberHelpers, ValuesThatCannotBeComparedAreATypeMismatch)
{
    // Null, an error value, an object and an array have no order, so each must be refused
    // whichever argument it arrives in.
    const Variant uncomparable[] = {Variant::Null(), Variant::Error(5), Variant(std::make_shared<VariantObject>()),
                                    Variant::FromArray({Variant(qint32(1))})};
    const Variant number(qint32(1));
    for (const Variant& bad : uncomparable) {
        EXPECT_EQ(ErrorNumberOf([&] { RUtils::MaxOf(bad, number); }), LbxError::TypeMismatch);
        EXPECT_EQ(ErrorNumberOf([&] { RUtils::MinOf(number, bad); }), LbxError::TypeMismatch);
        EXPECT_EQ(ErrorNumberOf([&] { RUtils::NearlyEqual(bad, number); }), LbxError::TypeMismatch);
        // A good value with a bad upper limit: 1 already meets the lower limit, so the error must
        // come from the comparison with the upper one.
        Variant value = number;
        EXPECT_EQ(ErrorNumberOf([&] { RUtils::ClampValue(value, number, bad); }), LbxError::TypeMismatch);
        value = bad;
        EXPECT_EQ(ErrorNumberOf([&] { RUtils::ClampValue(value, number, number); }), LbxError::TypeMismatch);
    }
    // NearlyEqual needs numbers, so a text that cannot be read as one is refused, although MaxOf
    // and MinOf accept the same text.
    EXPECT_EQ(ErrorNumberOf([] { RUtils::NearlyEqual(Variant("abc"), Variant(1.0)); }), LbxError::TypeMismatch);
}

TEST(NumberHelpers, ClampValueRaisesToLowThenLowersToHigh)
{
    // The order of the two steps shows when the limits are crossed: 5 with low 10 and high 1 is
    // raised to 10, then lowered to 1. A limit that takes over brings its own kind, so 0.5 becomes
    // the qint16 1, while a value within the limits keeps its own.
    const struct
    {
        Variant value;
        Variant low;
        Variant high;
        Variant expected;
    } cases[] = {
        {Variant(qint32(5)), Variant(qint32(10)), Variant(qint32(1)), Variant(qint32(1))}, // low above high
        {Variant(qint32(5)), Variant(qint32(1)), Variant(qint32(10)), Variant(qint32(5))},
        {Variant(qint16(7)), Variant(qint32(1)), Variant(qint32(500)), Variant(qint16(7))}, // kind kept
        {Variant(0.5), Variant(qint16(1)), Variant(qint32(500)), Variant(qint16(1))},
        {Variant(qint32(501)), Variant(qint32(1)), Variant(500.0), Variant(500.0)},
        {Variant(qint32(1)), Variant(qint32(1)), Variant(qint32(10)), Variant(qint32(1))},
        {Variant(qint32(10)), Variant(qint32(1)), Variant(qint32(10)), Variant(qint32(10))},
    };
    for (const auto& c : cases) {
        // ClampValue changes its first argument in place, so it gets a copy and the message can
        // still show the starting value.
        Variant value = c.value;
        RUtils::ClampValue(value, c.low, c.high);
        EXPECT_TRUE(Identical(value, c.expected)) << Describe(c.value) << " in " << Describe(c.low) << " .. "
                                                  << Describe(c.high) << " gave " << Describe(value);
    }
}

TEST(NumberHelpers, NearlyEqualMeansLessThanOneHundredthApart)
{
    // German settings use the comma as the decimal sign, so the text "1,005" below reads as 1.005.
    // Without the pin the result would depend on the machine.
    const PinnedLocale locale(QLocale(QLocale::German, QLocale::Germany));
    // The limit itself is not near: 1.0 and 1.01 are a hundredth apart and give false, while 1.0
    // and 1.009 give true. True counts as -1 and an empty value as 0.
    const struct
    {
        Variant a;
        Variant b;
        bool nearly;
    } cases[] = {
        {Variant(1.0), Variant(1.009), true},
        {Variant(1.0), Variant(1.01), false},
        {Variant(1.009), Variant(qint32(1)), true},
        {Variant(-1.0), Variant(-1.005), true},
        {Variant(qint32(2)), Variant(qint32(3)), false},
        {Variant::FromDate(45000.005), Variant::FromDate(45000.0), true},
        {Variant(true), Variant(qint32(-1)), true},
        {Variant(), Variant(0.005), true},
        {Variant("1,005"), Variant(1.0), true}, // texts are read by the regional settings
        {Variant("1,5"), Variant(1.0), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RUtils::NearlyEqual(c.a, c.b), c.nearly) << Describe(c.a) << ", " << Describe(c.b);
}

TEST(NumberHelpers, DegreesToRadians)
{
    // The expected value is pi cut to 15 digits. EXPECT_DOUBLE_EQ allows four units in the last
    // place, and full pi is about seven away from this constant, so a more exact pi in the
    // function would fail here.
    EXPECT_DOUBLE_EQ(RUtils::DegreesToRadians(180), 3.14159265358979);
    EXPECT_DOUBLE_EQ(RUtils::DegreesToRadians(90), 3.14159265358979 / 2);
    EXPECT_DOUBLE_EQ(RUtils::DegreesToRadians(-45), -3.14159265358979 / 4);
    EXPECT_EQ(RUtils::DegreesToRadians(0), 0.0);
}

TEST(NumberHelpers, PowerOfTwo)
{
    // An exponent of 0 or less gives 1 and not a fraction. 30 is the largest that works, since 2
    // to the power 31 no longer fits a qint32.
    const struct
    {
        qint32 n;
        qint32 power;
    } cases[] = {{0, 1}, {-5, 1}, {-32768, 1}, {1, 2}, {2, 4}, {15, 32768}, {30, 1073741824}};
    for (const auto& c : cases)
        EXPECT_EQ(RUtils::PowerOfTwo(c.n), c.power) << c.n;

    // 31 fails because of its result. -32769 fails although -32768 gives 1, so the exponent must
    // also fit in 16 bits.
    for (const qint32 n :
         {31, 32, 32767, 32768, -32769, std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::min()})
        EXPECT_EQ(ErrorNumberOf([n] { RUtils::PowerOfTwo(n); }), LbxError::Overflow) << n;
}

TEST(NumberHelpers, MoveBitTakesOneBitToAnother)
{
    // 6 is binary 110, so its bit 1 is set and moving it to bit 4 gives 16, or 0 when inverted.
    // For negative values the source bit is the oddness of the quotient: -3 / 2 drops to -1, which
    // is odd and gives 1, while -1 / 2 drops to 0 and gives 0, unlike a shift of the two's
    // complement pattern.
    const struct
    {
        int value;
        int source;
        int target;
        bool invert;
        qint32 result;
    } cases[] = {
        {6, 1, 4, false, 16},
        {6, 1, 4, true, 0},
        {6, 0, 4, false, 0},
        {6, 0, 4, true, 16},
        {5, -3, 0, false, 1}, // a source bit below 0 is bit 0
        {6, 2, -2, false, 1}, // a target bit below 1 gives the value 1
        {32767, 14, 30, false, 1073741824},
        {0, 14, 30, true, 1073741824},
        // Negative values are divided with the fraction dropped toward zero.
        {-3, 1, 0, false, 1},
        {-1, 1, 3, false, 0},
        {-32768, 15, 0, false, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RUtils::MoveBit(c.value, c.source, c.target, c.invert), c.result)
            << c.value << " bit " << c.source << " to " << c.target << (c.invert ? " inverted" : "");

    // Source and target bits stop at 30, as in PowerOfTwo. The value and the source bit must also
    // fit in 16 bits, which 32768 and -32769 do not.
    EXPECT_EQ(ErrorNumberOf([] { RUtils::MoveBit(1, 31, 0, false); }), LbxError::Overflow);
    EXPECT_EQ(ErrorNumberOf([] { RUtils::MoveBit(0, 0, 31, false); }), LbxError::Overflow); // even for a clear bit
    EXPECT_EQ(ErrorNumberOf([] { RUtils::MoveBit(32768, 0, 0, false); }), LbxError::Overflow);
    EXPECT_EQ(ErrorNumberOf([] { RUtils::MoveBit(1, -32769, 0, false); }), LbxError::Overflow);
}

TEST(NumberHelpers, SplitRGBTakesTheLowThreeBytes)
{
    // Red is the lowest byte: 0x00123456 splits into red 0x56, green 0x34 and blue 0x12. The top
    // byte is ignored, so 0x7F000000 gives three zeros and -1 gives three times 255.
    const struct
    {
        qint32 colour;
        int red;
        int green;
        int blue;
    } cases[] = {
        {0x00123456, 0x56, 0x34, 0x12},
        {255, 255, 0, 0},
        {0x0000FF00, 0, 255, 0},
        {0x00FF0000, 0, 0, 255},
        {-1, 255, 255, 255},
        {0x7F000000, 0, 0, 0},
        {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // -1 is no possible channel value, so an output that was not written shows up.
        int red = -1;
        int green = -1;
        int blue = -1;
        RUtils::SplitRGB(c.colour, red, green, blue);
        EXPECT_EQ(red, c.red) << std::hex << c.colour;
        EXPECT_EQ(green, c.green) << std::hex << c.colour;
        EXPECT_EQ(blue, c.blue) << std::hex << c.colour;
    }
}

TEST(NumberHelpers, HexDigitsArePaddedButNeverCut)
{
    // The width is a minimum. Negative numbers show all eight digits of their 32-bit pattern, so
    // -1 stays "FFFFFFFF" at width 4, and a width of 0 or less adds no padding.
    const struct
    {
        qint32 value;
        int width;
        QString text;
    } cases[] = {
        {255, 4, "00FF"},
        {-1, 4, "FFFFFFFF"},
        {255, 2, "FF"},
        {0, 2, "00"},
        {0, 0, "0"},
        {171, 1, "AB"},
        {10, -3, "A"},
        {1, 10, "0000000001"},
        {0x7FFFFFFF, 8, "7FFFFFFF"},
        {std::numeric_limits<qint32>::min(), 2, "80000000"},
        {-16, 2, "FFFFFFF0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RUtils::HexFixedWidth(c.value, c.width), c.text) << c.value << " width " << c.width;
        EXPECT_EQ(RUtils::HexMinDigits(c.value, c.width), c.text) << c.value << " minimum " << c.width;
    }
    // The width must fit in 16 bits.
    EXPECT_EQ(ErrorNumberOf([] { RUtils::HexFixedWidth(1, 32768); }), LbxError::Overflow);
}

TEST(NumberHelpers, HexToBytesReadsPairsAndStopsAtANonDigit)
{
    // Spaces are dropped before the digits are paired, so "0 0" is the single byte 0. A digit left
    // over at the end makes a byte of its own: "abc" gives AB and 0C. A character that is no digit
    // ends only its own pair, and a pair that starts with one counts as 0.
    const struct
    {
        QString text;
        // A lone zero byte is written below as a QByteArray with a length, because a string
        // literal would end at it and give an empty array.
        QByteArray bytes;
    } cases[] = {
        {"A0 FF 1", QByteArray("\xA0\xFF\x01")},
        {"1F", "\x1F"},
        {"1G", "\x01"},
        {"G1", QByteArray(1, '\0')},
        {"ff0a0B", "\xFF\x0A\x0B"},
        {"  7  ", "\x07"},
        {"abc", "\xAB\x0C"},
        {"g", QByteArray(1, '\0')},
        {"0 0", QByteArray(1, '\0')},
        {"1-23", "\x01\x23"}, // the pair "1-" stops at the hyphen
    };
    for (const auto& c : cases) {
        // The array starts with other contents to show that the result replaces them and is not
        // appended.
        QByteArray bytes("previous contents");
        EXPECT_EQ(RUtils::HexToBytes(c.text, bytes), c.bytes.size()) << c.text.toStdString();
        EXPECT_EQ(bytes, c.bytes) << c.text.toStdString();
    }

    // With no characters left after the spaces are dropped, the call fails before it touches the
    // output array.
    for (const QString& empty : {QString(), QString("   ")}) {
        QByteArray bytes("kept");
        EXPECT_EQ(ErrorNumberOf([&] { RUtils::HexToBytes(empty, bytes); }), LbxError::SubscriptOutOfRange);
        EXPECT_EQ(bytes, "kept");
    }
}

TEST(NumberHelpers, HexRoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    QString text;
    // The cast matters where char is signed: byte FF would otherwise become -1 and be written as
    // "FFFFFFFF" instead of "FF".
    for (const char b : all)
        text += RUtils::HexFixedWidth(static_cast<unsigned char>(b), 2) + u' ';
    QByteArray back;
    EXPECT_EQ(RUtils::HexToBytes(text, back), 256);
    EXPECT_EQ(back, all);
    // Lower case must read the same as upper case. The array still holds the first result, which
    // this call has to replace.
    EXPECT_EQ(RUtils::HexToBytes(text.toLower(), back), 256);
    EXPECT_EQ(back, all);
}

TEST(NumberHelpers, Base64Encode)
{
    // The one-, two- and three-byte inputs cover both lengths of padding and none. The high bytes
    // bring out the characters / and +, which tell the standard alphabet from the URL one.
    const struct
    {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"abc", "YWJj"},        {"ab", "YWI="},           {"a", "YQ=="},        {"", ""},
        {"foobar", "Zm9vYmFy"}, {"\xFF\xFE\xFD", "//79"}, {"\xFB\xFF", "+/8="}, {QByteArray(3, '\0'), "AAAA"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RUtils::Base64Encode(c.bytes), c.text) << c.bytes.toStdString();
}

TEST(NumberHelpers, Base64RoundTripHasNoLineBreaks)
{
    // 37 is odd, so the pattern runs through all 256 byte values before it repeats.
    QByteArray picture;
    for (int i = 0; i < 1000; ++i)
        picture.append(static_cast<char>((i * 37 + 11) % 256));
    // 57 bytes encode to exactly 76 characters, the MIME line length, and 58 go past it, so an
    // encoder that wraps its lines would be caught here.
    for (const int size : {0, 1, 2, 3, 4, 5, 57, 58, 76, 1000}) {
        const QByteArray bytes = picture.left(size);
        const QString text = RUtils::Base64Encode(bytes);
        // Each started group of three bytes gives four characters: 58 bytes make 20 groups and 80
        // characters.
        EXPECT_EQ(text.size(), (size + 2) / 3 * 4) << size;
        EXPECT_FALSE(text.contains(u'\n') || text.contains(u'\r')) << size;
        // The strict option makes a foreign character fail the decoding instead of being skipped.
        EXPECT_EQ(QByteArray::fromBase64(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors), bytes) << size;
    }
}

TEST(NumberHelpers, FirstAndLastDayOfMonth)
{
    // Both results are whole days, whatever the time in the input. Day 0 is 30 December 1899, so
    // that month runs from -29 to 1, and the fraction of a negative serial still counts forward
    // from midnight.
    const struct
    {
        double date;
        double first;
        double last;
    } cases[] = {
        {Serial(2024, 2, 15, 10, 30), Serial(2024, 2, 1), Serial(2024, 2, 29)},
        {Serial(2024, 1, 31), Serial(2024, 1, 1), Serial(2024, 1, 31)},
        {Serial(2023, 2, 10, 23, 59), Serial(2023, 2, 1), Serial(2023, 2, 28)},
        {Serial(1900, 2, 10), Serial(1900, 2, 1), Serial(1900, 2, 28)}, // 1900 is no leap year
        {Serial(2000, 2, 1), Serial(2000, 2, 1), Serial(2000, 2, 29)},
        {Serial(2024, 12, 31, 18, 0), Serial(2024, 12, 1), Serial(2024, 12, 31)},
        // Around day 0 (30 December 1899) and before it: -1.25 is 29 December 1899 at 06:00.
        {-1.25, -29, 1},
        {0, -29, 1},
        {Serial(1800, 3, 15, 12, 0), Serial(1800, 3, 1), Serial(1800, 3, 31)},
        {Serial(9999, 12, 31, 12, 0), Serial(9999, 12, 1), Serial(9999, 12, 31)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RUtils::FirstDayOfMonth(c.date), c.first) << c.date;
        EXPECT_EQ(RUtils::LastDayOfMonth(c.date), c.last) << c.date;
    }
    // 3e6 days lead past the year 9999, -7e5 to before the year 1, and NaN is no date at all.
    for (const double bad : {3e6, -7e5, std::nan("")}) {
        EXPECT_EQ(ErrorNumberOf([bad] { RUtils::FirstDayOfMonth(bad); }), LbxError::Overflow);
        EXPECT_EQ(ErrorNumberOf([bad] { RUtils::LastDayOfMonth(bad); }), LbxError::Overflow);
    }
}

TEST(NumberHelpers, IsSameDayDropsTheTimes)
{
    // The fraction is cut toward zero, so -1.25 and -1.75 both become -1, and -0.5 and 0.5 both
    // become 0. Rounding down would put -0.5 on the day before.
    const struct
    {
        double a;
        double b;
        bool same;
    } cases[] = {
        {Serial(2024, 3, 3, 8, 0), Serial(2024, 3, 3, 23, 59), true},
        {Serial(2024, 3, 3, 23, 59), Serial(2024, 3, 4, 0, 0), false},
        {Serial(2024, 3, 3), Serial(2023, 3, 3), false},
        {-1.25, -1.75, true}, // both on 29 December 1899
        {-0.5, 0.5, true},    // both on 30 December 1899, at noon
        {-1.0, 0.0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LbxUtils::IsSameDay(c.a, c.b), c.same) << c.a << ", " << c.b;
    // The first date is valid, so the error shows that the second one is checked too.
    EXPECT_EQ(ErrorNumberOf([] { LbxUtils::IsSameDay(1.0, 3e6); }), LbxError::Overflow);
}

TEST(NumberHelpers, ValueIfAboveRoundsTheFallbackHalfToEven)
{
    // Only a value strictly above the threshold is returned: 3 against 3 takes the fallback 7. The
    // fallback is rounded with halves going to the even number, so 2.5 gives 2 and 3.5 gives 4.
    // 2147483647.4 is accepted because it rounds to the largest qint32.
    const struct
    {
        qint32 value;
        double threshold;
        double fallback;
        qint32 result;
    } cases[] = {
        {5, 3, 0, 5},
        {3, 3, 7, 7},
        {2, 3, 2.5, 2},
        {2, 3, 3.5, 4},
        {2, 3, -2.5, -2},
        {10, 9.5, 0, 10},
        {9, 9.5, 1.4, 1},
        {5, 3, 1e20, 5}, // the fallback is not looked at
        {0, 0, 2147483647.4, 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LbxUtils::ValueIfAbove(c.value, c.threshold, c.fallback), c.result)
            << c.value << " above " << c.threshold << " else " << c.fallback;
    // 1 is not above 2, so the fallback is needed here, and neither 3e9 nor NaN can be turned into
    // a qint32.
    EXPECT_EQ(ErrorNumberOf([] { LbxUtils::ValueIfAbove(1, 2, 3e9); }), LbxError::Overflow);
    EXPECT_EQ(ErrorNumberOf([] { LbxUtils::ValueIfAbove(1, 2, std::nan("")); }), LbxError::Overflow);
}
