/*
 * Stateless helpers in which a few private routines hold the shared rules. CompareValues orders
 * variants for the larger, smaller and clamping functions, SubtractionOperand turns values into
 * numbers for the tolerance test, CalendarDate checks a date serial before converting it, and
 * PowerOfTwo supplies the factors for bit moves. Input that a routine rejects throws LbxError.
 */
#include "foundation/NumberHelpers.h"

#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/RegionalSettings.h"

#include <cmath>
#include <limits>

namespace {

constexpr int MaxShort = std::numeric_limits<qint16>::max();
constexpr int MinShort = std::numeric_limits<qint16>::min();

void RequireShort(int number)
{
    if (number < MinShort || number > MaxShort)
        throw LbxError(LbxError::Overflow);
}

bool IsUncomparable(const Variant& value)
{
    return value.IsNull() || value.IsError() || value.IsObject() || value.IsArray();
}

// Below zero when a < b, zero when equal, above zero when a > b.
int CompareValues(const Variant& a, const Variant& b)
{
    if (IsUncomparable(a) || IsUncomparable(b))
        throw LbxError(LbxError::TypeMismatch);
    // An empty value counts as text only beside a text; two empty values fall through to the
    // numbers and are equal.
    const bool textA = a.IsString() || (a.IsEmpty() && b.IsString());
    const bool textB = b.IsString() || (b.IsEmpty() && a.IsString());
    if (textA && textB)
        return QString::compare(a.Text(), b.Text(), Qt::CaseSensitive);
    // Reached when at most one side is a text. It is not parsed, so the text "5" ranks above the
    // number 10.
    if (textA)
        return 1;
    if (textB)
        return -1;
    const double x = a.NumericValue();
    const double y = b.NumericValue();
    return x < y ? -1 : (x > y ? 1 : 0);
}

// The value as an operand of a subtraction: texts are read by the regional settings.
double SubtractionOperand(const Variant& value)
{
    if (IsUncomparable(value))
        throw LbxError(LbxError::TypeMismatch);
    if (value.IsString()) {
        const std::optional<double> number = RegionalSettings::ParseNumber(value.Text());
        if (!number)
            throw LbxError(LbxError::TypeMismatch);
        return *number;
    }
    return value.NumericValue();
}

QDate CalendarDate(double serial)
{
    if (!DateSerial::IsValidSerial(serial))
        throw LbxError(LbxError::Overflow);
    return DateSerial::ToDate(serial);
}

// The value of a hexadecimal digit in either case, or -1 for any other character.
int HexDigitValue(QChar character)
{
    if (character >= u'0' && character <= u'9')
        return character.unicode() - u'0';
    if (character >= u'A' && character <= u'F')
        return character.unicode() - u'A' + 10;
    if (character >= u'a' && character <= u'f')
        return character.unicode() - u'a' + 10;
    return -1;
}

} // namespace

namespace RUtils {

Variant MaxOf(const Variant& a, const Variant& b)
{
    // A tie returns b, which can differ in type: 0 against an empty value gives the empty value.
    return CompareValues(a, b) > 0 ? a : b;
}

Variant MinOf(const Variant& a, const Variant& b)
{
    return CompareValues(a, b) < 0 ? a : b;
}

void ClampValue(Variant& value, const Variant& low, const Variant& high)
{
    if (CompareValues(value, low) < 0)
        value = low;
    // Tests the value as possibly just raised: 5 with low 10 and high 3 becomes 10, then 3.
    if (CompareValues(value, high) > 0)
        value = high;
}

bool NearlyEqual(const Variant& a, const Variant& b)
{
    return std::fabs(SubtractionOperand(a) - SubtractionOperand(b)) < 0.01;
}

double DegreesToRadians(double degrees)
{
    return degrees * 3.14159265358979 / 180.0;
}

qint32 PowerOfTwo(qint32 n)
{
    RequireShort(n);
    // 2 to the power 31 does not fit in qint32; the largest result is 1073741824, for n of 30.
    if (n >= 31)
        throw LbxError(LbxError::Overflow);
    return n < 1 ? 1 : qint32(1) << n;
}

qint32 MoveBit(int value, int sourceBit, int targetBit, bool invert)
{
    RequireShort(value);
    RequireShort(sourceBit);
    RequireShort(targetBit);
    // Division truncates toward zero where a shift would not: -1 / 2 is 0, so bit 1 of -1 reads as
    // clear. For value 12, source 2 and target 5, 12 / 4 is 3, its low bit is 1, and the result is
    // 32.
    int bit = (value / PowerOfTwo(sourceBit)) & 1;
    if (invert)
        bit ^= 1;
    // PowerOfTwo runs even for a clear bit, so a target of 31 or more throws either way.
    return PowerOfTwo(targetBit) * bit;
}

void SplitRGB(qint32 colour, int& red, int& green, int& blue)
{
    red = colour & 0xFF;
    green = (colour >> 8) & 0xFF;
    blue = (colour >> 16) & 0xFF;
}

QString HexFixedWidth(qint32 value, int width)
{
    RequireShort(width);
    return HexMinDigits(value, width);
}

QString HexMinDigits(qint32 value, int minimumDigits)
{
    // Unsigned, so that -1 becomes FFFFFFFF instead of a minus sign and a digit.
    const QString digits = QString::number(static_cast<quint32>(value), 16).toUpper();
    if (digits.size() >= minimumDigits)
        return digits;
    return QString(minimumDigits - digits.size(), u'0') + digits;
}

qint32 HexToBytes(const QString& text, QByteArray& bytes)
{
    QString digits = text;
    digits.remove(u' ');
    if (digits.isEmpty())
        throw LbxError(LbxError::SubscriptOutOfRange);
    // Rounded up, so that an odd last digit gets a byte of its own: "ABC" gives 2 bytes, 0xAB and
    // 0x0C.
    const qsizetype count = (digits.size() + 1) / 2;
    QByteArray result(count, '\0');
    for (qsizetype k = 0; k < count; ++k) {
        int byte = 0;
        for (qsizetype i = 2 * k; i < qMin(2 * k + 2, digits.size()); ++i) {
            const int digit = HexDigitValue(digits.at(i));
            // Ends this pair only; the next pair still starts at its own place.
            if (digit < 0)
                break;
            byte = byte * 16 + digit;
        }
        result[k] = static_cast<char>(byte);
    }
    bytes = result;
    return static_cast<qint32>(count);
}

QString Base64Encode(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

double FirstDayOfMonth(double date)
{
    const QDate day = CalendarDate(date);
    return DateSerial::FromDate(QDate(day.year(), day.month(), 1));
}

double LastDayOfMonth(double date)
{
    // Worked out from the month's own length, so that December 9999 needs no day past the end
    // of the calendar.
    const QDate day = CalendarDate(date);
    return DateSerial::FromDate(QDate(day.year(), day.month(), day.daysInMonth()));
}

} // namespace RUtils

namespace LbxUtils {

qint32 ValueIfAbove(qint32 value, double threshold, double fallback)
{
    if (value > threshold)
        return value;
    const double rounded = RoundHalfEven(fallback);
    // Written as a negated range test so that a NaN, which fails both comparisons, throws as well.
    if (!(rounded >= std::numeric_limits<qint32>::min() && rounded <= std::numeric_limits<qint32>::max()))
        throw LbxError(LbxError::Overflow);
    return static_cast<qint32>(rounded);
}

bool IsSameDay(double a, double b)
{
    // Comparing dates, not the difference of the serials, keeps 23:59 and 00:01 two minutes later
    // apart.
    return CalendarDate(a) == CalendarDate(b);
}

} // namespace LbxUtils
