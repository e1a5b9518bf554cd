/*
 * Keeps an ordered list of tag codes with values and converts it to and from a compact text of
 * back-to-back records. A record is one character for the tag, one for the type, then a payload
 * that depends on the type: nothing, one character, a counted field, or a text preceded by its
 * counted length. Serialise formats each entry into a TextWriter; DeSerialise walks the text with
 * a Reader, whose position the Read functions advance, so they must run in the order of the
 * record's parts. Writer, decoder and counting pass share this layout and must change together.
 */
#include "layout/TagList.h"

#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/RegionalSettings.h"
#include "foundation/Windows1252.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

// Type codes of the text form; 7 is not used.
enum TypeCode : char16_t
{
    TypeInteger = 0,
    TypeLong = 1,
    TypeTrue = 2,
    TypeFalse = 3,
    TypeText = 4,
    TypeNumber = 5,
    // Accepted when reading, but Serialise does not produce it: a byte that was read is written
    // again as TypeInteger.
    TypeByte = 6,
    TypeDate = 8,
    TypeEmpty = 9,
};

// Long enough for any number or date text that the writer produces.
constexpr std::size_t FieldBufferSize = 48;

[[noreturn]] void FailSerialise(LbxError::Code code, int entry, qint16 tag, const QString& what)
{
    throw LbxError(code,
                   QStringLiteral("Cannot serialise tag list entry %1 (tag %2): %3").arg(entry).arg(tag).arg(what));
}

// Builds the text through a raw buffer: appending to a QString one character at a time costs a
// call and a capacity check each, which dominates a list of small records.
class TextWriter
{
public:
    explicit TextWriter(qsizetype expected)
    {
        // The string's size serves as the buffer's capacity and m_size as the used part. The
        // minimum of 16 gives the doubling in MakeRoom something to start from when the list is
        // empty.
        m_text.resize(std::max<qsizetype>(expected, 16));
        m_data = reinterpret_cast<char16_t*>(m_text.data());
    }

    void Put(char16_t unit)
    {
        MakeRoom(1);
        m_data[m_size++] = unit;
    }

    // A field preceded by one character whose code is its length.
    void PutCounted(const char* field, qsizetype length)
    {
        MakeRoom(1 + length);
        m_data[m_size++] = static_cast<char16_t>(length);
        // Going through unsigned char keeps a negative char from being sign-extended into a wrong
        // UTF-16 unit.
        for (qsizetype i = 0; i < length; ++i)
            m_data[m_size++] = static_cast<unsigned char>(field[i]);
    }

    void PutText(const QString& text)
    {
        MakeRoom(text.size());
        std::copy_n(text.utf16(), text.size(), m_data + m_size);
        m_size += text.size();
    }

    QString Take()
    {
        // Cuts off the unused part of the buffer. The string is then moved out and m_data no
        // longer belongs to this writer, so nothing may be put after Take.
        m_text.truncate(m_size);
        return std::move(m_text);
    }

private:
    void MakeRoom(qsizetype count)
    {
        if (m_size + count <= m_text.size())
            return;
        // Doubling keeps the number of reallocations small; the other operand covers a single text
        // longer than the doubled size.
        m_text.resize(std::max(m_text.size() * 2, m_size + count));
        // The resize may have moved the characters, so the raw pointer has to be fetched again.
        m_data = reinterpret_cast<char16_t*>(m_text.data());
    }

    QString m_text;
    char16_t* m_data = nullptr;
    qsizetype m_size = 0;
};

// Upper-case hexadecimal without leading zeros, of the two's-complement bits.
void PutHex(TextWriter& out, quint32 bits)
{
    char digits[8];
    int count = 0;
    // Digits fill the array from its end. For 0x1F, 'F' goes to index 7 and '1' to index 6, so the
    // field starts at digits + 6 with length 2. Testing after the first digit makes zero come out
    // as "0" and not as an empty field, which ReadHex rejects.
    do {
        digits[7 - count++] = "0123456789ABCDEF"[bits & 0xF];
        bits >>= 4;
    } while (bits != 0);
    out.PutCounted(digits + 8 - count, count);
}

// A text is stored as the characters of the code page: each character the code page lacks
// becomes '?', a surrogate pair a single '?', exactly as the file's bytes will hold it, so that
// the stored length counts the bytes that follow.
bool NeedsFolding(const QString& text)
{
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit >= 0x80 && (unit < 0xA0 || unit > 0xFF) && !Windows1252::CanRepresent(c))
            return true;
    }
    return false;
}

// A text has two lengths: one character giving the number of length digits, then the digits, then
// the text. Twelve characters are written as code 2, "12" and the text, so a text is not bound to
// the 255 limit of a counted field.
void PutText(TextWriter& out, const QString& text)
{
    // Folding must come before the length is taken, because a surrogate pair shrinks from two
    // units to one. The check spares ordinary texts the round trip through the code page.
    const QString stored = NeedsFolding(text) ? Windows1252::Decode(Windows1252::Encode(text)) : text;
    char length[24];
    const char* end = std::to_chars(length, length + sizeof length, stored.size()).ptr;
    out.PutCounted(length, end - length);
    out.PutText(stored);
}

// The general number text: the fewest digits that read back as the same value, in fixed
// notation for decimal exponents -4 to 14 and as d.dddE+XX beyond, never locale-dependent.
template <typename Number> qsizetype FormatGeneral(char* buffer, Number value)
{
    // Covers negative zero as well, which therefore loses its sign.
    if (value == 0) {
        buffer[0] = '0';
        return 1;
    }
    // The scientific form supplies the shortest digits and the exponent, and the code below only
    // places the point. The float 85.6 arrives as "8.56e+01": digits "856" and exponent 1, which
    // gives "85.6".
    char scientific[FieldBufferSize];
    const char* end =
        std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific).ptr;
    const char* p = scientific;
    char* out = buffer;
    if (*p == '-') {
        *out++ = '-';
        ++p;
    }
    char digits[FieldBufferSize];
    int count = 0;
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.')
            digits[count++] = *p;
    }
    ++p; // 'e'
    const bool negativeExponent = *p++ == '-';
    int exponent = 0;
    while (p < end)
        exponent = exponent * 10 + (*p++ - '0');
    if (negativeExponent)
        exponent = -exponent;

    if (exponent >= 0 && exponent <= 14) {
        // An exponent of n means n + 1 digits before the point, filled up with zeros when there
        // are fewer: digits "12" with exponent 3 give "1200".
        for (int i = 0; i <= exponent; ++i)
            *out++ = i < count ? digits[i] : '0';
        if (count > exponent + 1) {
            *out++ = '.';
            for (int i = exponent + 1; i < count; ++i)
                *out++ = digits[i];
        }
    } else if (exponent < 0 && exponent >= -4) {
        *out++ = '0';
        *out++ = '.';
        // Exponent -4 with digits "12" puts three zeros after the point: "0.00012".
        for (int i = 1; i < -exponent; ++i)
            *out++ = '0';
        for (int i = 0; i < count; ++i)
            *out++ = digits[i];
    } else {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            for (int i = 1; i < count; ++i)
                *out++ = digits[i];
        }
        *out++ = 'E';
        *out++ = exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        // The exponent has at least two digits, so 1.5e-7 becomes "1.5E-07".
        if (magnitude < 10)
            *out++ = '0';
        out = std::to_chars(out, buffer + FieldBufferSize, magnitude).ptr;
    }
    return out - buffer;
}

// A currency amount exactly, from its units of 1/10000, without trailing zeros.
qsizetype FormatCurrency(char* buffer, qint64 units)
{
    char* out = buffer;
    // Negating in unsigned arithmetic also works for the smallest qint64, whose positive
    // counterpart does not fit the signed type.
    const quint64 magnitude = units < 0 ? 0 - static_cast<quint64>(units) : static_cast<quint64>(units);
    if (units < 0)
        *out++ = '-';
    out = std::to_chars(out, buffer + FieldBufferSize, magnitude / 10000).ptr;
    unsigned fraction = static_cast<unsigned>(magnitude % 10000);
    // For -12500 units the whole part is 1 and the fraction 2500, which is cut to "25", giving
    // "-1.25". The fraction is not zero here, so the loop that drops zeros stops at a digit.
    if (fraction != 0) {
        char decimals[4];
        for (int i = 3; i >= 0; --i) {
            decimals[i] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        int count = 4;
        while (decimals[count - 1] == '0')
            --count;
        *out++ = '.';
        for (int i = 0; i < count; ++i)
            *out++ = decimals[i];
    }
    return out - buffer;
}

// Writes exactly width digits, padded with zeros, and returns the position after them. Digits
// beyond the width would be lost, so the value must fit.
char* FormatDigits(char* out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

// The invariant date text: "yyyy-MM-dd", followed by " HH:mm:ss" when the time is not
// midnight; a serial whose day part is 0 gives the time alone. Times go to the nearest second.
std::optional<qsizetype> FormatDate(char* buffer, double serial)
{
    if (!DateSerial::IsValidSerial(serial))
        return std::nullopt;
    QDate date = DateSerial::ToDate(serial);
    int seconds = (DateSerial::ToTime(serial).msecsSinceStartOfDay() + 500) / 1000;
    // Rounding can carry 23:59:59.5 or later to a full day. It then becomes midnight of the next
    // day, except on the last day of year 9999, where it stays at 23:59:59 because a later year
    // does not fit the form.
    if (seconds == 86400) {
        const QDate next = date.addDays(1);
        if (next.year() <= 9999) {
            date = next;
            seconds = 0;
        } else {
            seconds = 86399;
        }
    }
    // Decided after the carry, on the date that is actually written. Midnight on the epoch day
    // comes out as "00:00:00", since leaving out both parts would give an empty field.
    const bool timeOnly = date == DateSerial::Epoch();
    char* out = buffer;
    if (!timeOnly) {
        int year = 0;
        int month = 0;
        int day = 0;
        date.getDate(&year, &month, &day);
        out = FormatDigits(out, year, 4);
        *out++ = '-';
        out = FormatDigits(out, month, 2);
        *out++ = '-';
        out = FormatDigits(out, day, 2);
    }
    if (timeOnly || seconds != 0) {
        if (!timeOnly)
            *out++ = ' ';
        out = FormatDigits(out, seconds / 3600, 2);
        *out++ = ':';
        out = FormatDigits(out, seconds / 60 % 60, 2);
        *out++ = ':';
        out = FormatDigits(out, seconds % 60, 2);
    }
    return out - buffer;
}

// The decoding state shared by the Read functions. It only points into the caller's text, which
// must outlive it. DeSerialise sets recordStart and record before each record so that Fail can
// name the place.
struct Reader
{
    const QChar* data;
    qsizetype size;
    qsizetype position = 0;    // next character to read
    qsizetype recordStart = 0; // first character of the record being read
    int record = 0;            // number of that record within the text, from 1
};

[[noreturn]] void Fail(const Reader& reader, LbxError::Code code, const QString& what)
{
    throw LbxError(code, QStringLiteral("DeSerialise error: %1 in record %2 at character %3")
                             .arg(what)
                             .arg(reader.record)
                             .arg(reader.recordStart + 1));
}

// A character of the record's frame (tag, type, length, byte) as its code-page code.
int ReadCode(Reader& reader)
{
    if (reader.position >= reader.size)
        Fail(reader, LbxError::InvalidCall, QStringLiteral("the text ends inside the record"));
    const QChar c = reader.data[reader.position++];
    const char16_t unit = c.unicode();
    // In these ranges the code page and Unicode agree. The codes between 0x80 and 0x9F stand for
    // characters elsewhere in Unicode, for instance the euro sign U+20AC for 0x80, and need the
    // lookup.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return unit;
    if (!Windows1252::CanRepresent(c))
        Fail(reader, LbxError::InvalidCall, QStringLiteral("a character outside the code page"));
    return Windows1252::CodeOf(c);
}

// The next count characters; fails rather than cutting a field short.
const QChar* ReadRun(Reader& reader, qsizetype count)
{
    // Compares with what is left instead of adding to the position, so a huge count cannot
    // overflow the sum.
    if (count > reader.size - reader.position)
        Fail(reader, LbxError::InvalidCall, QStringLiteral("the record runs past the end of the text"));
    const QChar* run = reader.data + reader.position;
    reader.position += count;
    return run;
}

int HexDigit(QChar c)
{
    const char16_t unit = c.unicode();
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0';
    if (unit >= u'A' && unit <= u'F')
        return unit - u'A' + 10;
    if (unit >= u'a' && unit <= u'f')
        return unit - u'a' + 10;
    return -1;
}

// Hexadecimal digits read as an unsigned 32-bit number, so "FFFF" is 65535 here; the 16-bit
// reader keeps the low 16 bits.
quint32 ReadHex(Reader& reader)
{
    const int count = ReadCode(reader);
    const QChar* digits = ReadRun(reader, count);
    if (count == 0)
        Fail(reader, LbxError::TypeMismatch, QStringLiteral("an empty hexadecimal number"));
    quint32 value = 0;
    for (int i = 0; i < count; ++i) {
        const int digit = HexDigit(digits[i]);
        if (digit < 0)
            Fail(reader, LbxError::TypeMismatch, QStringLiteral("a bad hexadecimal digit"));
        // More than eight digits only push high bits out of the unsigned value, which is harmless
        // because the count is rejected after the loop. A bad digit is thus reported before an
        // excessive length.
        value = (value << 4) | static_cast<quint32>(digit);
    }
    if (count > 8)
        Fail(reader, LbxError::Overflow, QStringLiteral("more than 8 hexadecimal digits"));
    return value;
}

QString ReadText(Reader& reader)
{
    const int digitCount = ReadCode(reader);
    const QChar* digits = ReadRun(reader, digitCount);
    if (digitCount == 0)
        Fail(reader, LbxError::TypeMismatch, QStringLiteral("an empty text length"));
    const qsizetype remaining = reader.size - reader.position;
    qsizetype length = 0;
    for (int i = 0; i < digitCount; ++i) {
        const char16_t unit = digits[i].unicode();
        if (unit < u'0' || unit > u'9')
            Fail(reader, LbxError::TypeMismatch, QStringLiteral("a bad text length"));
        // With 5 characters left, the length "12345" stops growing at 12, and ReadRun then rejects
        // it. The remaining characters are still checked to be digits.
        if (length <= remaining) // beyond it the length fails anyway; stop before it can overflow
            length = length * 10 + (unit - u'0');
    }
    return QString(ReadRun(reader, length), length);
}

// A number in the writer's form: sign, digits, one "." and an exponent; nullopt for any other
// form. Fails on a value too large for a double.
std::optional<double> ParsePlainNumber(const Reader& reader, const char* text, qsizetype length)
{
    // The form is checked by hand first because std::from_chars alone would also take "inf" and
    // "nan" and would stop quietly before trailing characters.
    qsizetype i = 0;
    if (i < length && (text[i] == '+' || text[i] == '-'))
        ++i;
    int mantissaDigits = 0;
    while (i < length && text[i] >= '0' && text[i] <= '9') {
        ++i;
        ++mantissaDigits;
    }
    if (i < length && text[i] == '.') {
        ++i;
        while (i < length && text[i] >= '0' && text[i] <= '9') {
            ++i;
            ++mantissaDigits;
        }
    }
    // Digits on either side of the point suffice, so "5." and ".5" pass while "." does not.
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < length && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < length && (text[i] == '+' || text[i] == '-'))
            ++i;
        int exponentDigits = 0;
        while (i < length && text[i] >= '0' && text[i] <= '9') {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != length)
        return std::nullopt;
    // std::from_chars does not accept a leading plus sign.
    const char* begin = text[0] == '+' ? text + 1 : text;
    double value = 0.0;
    const std::from_chars_result result = std::from_chars(begin, text + length, value);
    if (result.ec == std::errc::result_out_of_range)
        Fail(reader, LbxError::Overflow, QStringLiteral("a number out of range"));
    if (result.ec != std::errc() || result.ptr != text + length)
        return std::nullopt;
    return value;
}

// Every "." and "," counts as the decimal point, so numbers written under any locale read back.
double ReadNumber(Reader& reader)
{
    const int count = ReadCode(reader);
    const QChar* chars = ReadRun(reader, count);
    // The count is a single code-page character, at most 255, so the field fits.
    char plain[256];
    bool ascii = true;
    for (int i = 0; i < count; ++i) {
        const char16_t unit = chars[i].unicode();
        // Narrowing to char could turn a foreign character into a digit, as U+0131 into '1', so
        // one unit outside ASCII rules out the plain parse.
        ascii = ascii && unit < 0x80;
        plain[i] = unit == u',' ? '.' : static_cast<char>(unit);
    }
    if (ascii) {
        if (const std::optional<double> value = ParsePlainNumber(reader, plain, count))
            return *value;
    }
    // Other forms that the regional settings read: blanks around, "&H" numbers, a "D" exponent.
    QString text(chars, count);
    // Both separators are turned into the regional decimal point, so ParseNumber cannot take one
    // of them for a thousands separator.
    const QString decimal = RegionalSettings::Current().decimalPoint();
    text.replace(u'.', decimal).replace(u',', decimal);
    const std::optional<double> number = RegionalSettings::ParseNumber(text);
    if (!number)
        Fail(reader, LbxError::TypeMismatch, QStringLiteral("a bad number text"));
    return *number;
}

// Accepts ASCII digits only. On false, value holds a partial result and must not be used.
bool ParseDigits(const QChar* chars, int count, int& value)
{
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t unit = chars[i].unicode();
        if (unit < u'0' || unit > u'9')
            return false;
        value = value * 10 + (unit - u'0');
    }
    return true;
}

// Reads exactly eight characters without checking a length; callers must guarantee them. Values
// such as 24:00:00 fail the QTime check.
std::optional<QTime> ParsePlainTime(const QChar* chars)
{
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (chars[2] != u':' || chars[5] != u':' || !ParseDigits(chars, 2, hour) || !ParseDigits(chars + 3, 2, minute) ||
        !ParseDigits(chars + 6, 2, second))
        return std::nullopt;
    const QTime time(hour, minute, second);
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

// The writer's own date forms: "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" and "HH:mm:ss".
std::optional<double> ParsePlainDate(const QChar* chars, int count)
{
    // The length alone selects the form: 8 for a time, 10 for a date, 19 for both. An
    // eight-character date in a regional form fails the colon test and is left to ReadDate's
    // fallback.
    if (count == 8) {
        const std::optional<QTime> time = ParsePlainTime(chars);
        return time ? std::optional<double>(DateSerial::FromTime(*time)) : std::nullopt;
    }
    if (count != 10 && count != 19)
        return std::nullopt;
    int year = 0;
    int month = 0;
    int day = 0;
    if (chars[4] != u'-' || chars[7] != u'-' || !ParseDigits(chars, 4, year) || !ParseDigits(chars + 5, 2, month) ||
        !ParseDigits(chars + 8, 2, day))
        return std::nullopt;
    const QDate date(year, month, day);
    // Years below 100 are outside the range of the date serials that the writer accepts, so they
    // are not taken as the plain form.
    if (!date.isValid() || year < 100)
        return std::nullopt;
    QTime time(0, 0);
    if (count == 19) {
        const std::optional<QTime> parsed = chars[10] == u' ' ? ParsePlainTime(chars + 11) : std::nullopt;
        if (!parsed)
            return std::nullopt;
        time = *parsed;
    }
    return DateSerial::FromDateAndTime(date, time);
}

// The writer's form, or any date the regional settings read (files written in a locale's form).
double ReadDate(Reader& reader)
{
    const int count = ReadCode(reader);
    const QChar* chars = ReadRun(reader, count);
    if (const std::optional<double> serial = ParsePlainDate(chars, count))
        return *serial;
    const std::optional<double> serial = RegionalSettings::ParseDate(QString(chars, count));
    if (!serial)
        Fail(reader, LbxError::TypeMismatch, QStringLiteral("a bad date text"));
    return *serial;
}

// Reads the payload that belongs to the type code and leaves the position at the next record. The
// types without payload consume nothing.
Variant ReadValue(Reader& reader, int type)
{
    switch (type) {
    case TypeEmpty:
        // An empty value turns into a Long here, so writing the list again stores type 1 with "0"
        // and no longer type 9.
        return Variant(static_cast<qint32>(0));
    case TypeByte:
        return Variant(static_cast<qint16>(ReadCode(reader)));
    case TypeInteger:
        // Restores the sign that Serialise dropped by casting to quint16: "FFFF" gives -1 here,
        // while the same digits under TypeLong give 65535.
        return Variant(static_cast<qint16>(static_cast<quint16>(ReadHex(reader) & 0xFFFF)));
    case TypeLong:
        return Variant(static_cast<qint32>(ReadHex(reader)));
    case TypeNumber:
        return Variant(ReadNumber(reader));
    case TypeDate:
        return Variant::FromDate(ReadDate(reader));
    case TypeTrue:
        return Variant(true);
    case TypeFalse:
        return Variant(false);
    case TypeText:
        return Variant(ReadText(reader));
    default:
        Fail(reader, LbxError::InvalidCall, QStringLiteral("unknown type code %1").arg(type));
    }
}

// The number of records in the text, followed by their frames alone (type and lengths), so
// that the entries can be reserved at once. It stops at the first frame it cannot follow; the
// decoding itself reports that.
qsizetype CountRecords(const QString& text)
{
    const QChar* data = text.constData();
    const qsizetype size = text.size();
    qsizetype position = 0;
    qsizetype count = 0;
    while (position + 1 < size) {
        // Skips the tag and type characters. The cases add their payload: an integer "FF" adds its
        // count character and two digits, so the next record starts 5 characters on.
        qsizetype next = position + 2;
        switch (Windows1252::CodeOf(data[position + 1])) {
        case TypeEmpty:
        case TypeTrue:
        case TypeFalse:
            break;
        case TypeByte:
            next += 1;
            break;
        case TypeInteger:
        case TypeLong:
        case TypeNumber:
        case TypeDate:
            if (next >= size)
                return count;
            next += 1 + Windows1252::CodeOf(data[next]);
            break;
        case TypeText: {
            if (next >= size)
                return count;
            const int digitCount = Windows1252::CodeOf(data[next++]);
            qsizetype length = 0;
            for (int i = 0; i < digitCount; ++i) {
                const char16_t unit = next + i < size ? data[next + i].unicode() : u'x';
                // The length test stops the multiplication below before a long row of digits can
                // overflow. Running out of text yields 'x', which ends the count like any bad
                // digit.
                if (unit < u'0' || unit > u'9' || length > size)
                    return count;
                length = length * 10 + (unit - u'0');
            }
            next += digitCount + length;
            break;
        }
        default:
            return count;
        }
        if (next > size)
            return count;
        position = next;
        ++count;
    }
    return count;
}

} // namespace

// A cursor that was already advanced stays where it is, so call StartIterator before reading a
// refilled list from its beginning.
void TagList::Clear()
{
    m_entries.clear();
}

void TagList::AddTag(qint16 code, const Variant& value)
{
    // The limit also keeps Count and the 1-based index within qint16.
    if (m_entries.size() >= static_cast<std::size_t>(MaxCount))
        throw LbxError(LbxError::Overflow, QStringLiteral("A tag list holds at most %1 entries").arg(MaxCount));
    m_entries.push_back({code, value});
}

void TagList::AddEmptyTag(qint16 code)
{
    // Serialised as four characters: the tag, type code 1, length 1 and "0".
    AddTag(code, Variant(static_cast<qint32>(0)));
}

qint16 TagList::tag(qint16 index) const
{
    if (index < 1 || index > Count())
        throw LbxError(LbxError::SubscriptOutOfRange,
                       QStringLiteral("Tag list entry %1 does not exist; the list holds %2").arg(index).arg(Count()));
    return m_entries[static_cast<std::size_t>(index - 1)].code;
}

Variant TagList::Value(qint16 index) const
{
    tag(index); // checks the index
    return m_entries[static_cast<std::size_t>(index - 1)].value;
}

QString TagList::Serialise() const
{
    // Twelve characters per entry is only an estimate to save reallocations; the writer grows when
    // it falls short.
    TextWriter out(static_cast<qsizetype>(m_entries.size()) * 12);
    char field[FieldBufferSize];
    int index = 0;
    for (const Entry& entry : m_entries) {
        ++index;
        if (entry.code < 0 || entry.code > 255)
            FailSerialise(LbxError::InvalidCall, index, entry.code, QStringLiteral("tag codes run from 0 to 255"));
        // The tag goes out as the code page's character for its code, and ReadCode reverses this
        // on reading.
        out.Put(Windows1252::CharOf(entry.code).unicode());
        const Variant& value = entry.value;
        switch (value.Type()) {
        case VariantType::Integer:
            out.Put(TypeInteger);
            // The cast to 16 bits keeps a negative integer at four digits: -1 is written as
            // "FFFF", not "FFFFFFFF".
            PutHex(out, static_cast<quint16>(value.ToInteger()));
            break;
        case VariantType::Long:
            out.Put(TypeLong);
            PutHex(out, static_cast<quint32>(value.ToLong()));
            break;
        case VariantType::Boolean:
            out.Put(value.ToBoolean() ? TypeTrue : TypeFalse);
            break;
        case VariantType::String:
            out.Put(TypeText);
            PutText(out, value.Text());
            break;
        case VariantType::Single:
        case VariantType::Double: {
            const double number = value.NumericValue();
            // Must precede the formatting, since FormatGeneral expects digits and an exponent,
            // which infinity and NaN do not have.
            if (!std::isfinite(number))
                FailSerialise(LbxError::Overflow, index, entry.code, QStringLiteral("the number is not finite"));
            out.Put(TypeNumber);
            // A single is written with the digits of its own precision, so 85.6 stays "85.6".
            const qsizetype length = value.Type() == VariantType::Single
                                         ? FormatGeneral(field, static_cast<float>(number))
                                         : FormatGeneral(field, number);
            out.PutCounted(field, length);
            break;
        }
        case VariantType::Currency:
            out.Put(TypeNumber);
            out.PutCounted(field, FormatCurrency(field, value.ToCurrencyUnits()));
            break;
        case VariantType::Date: {
            const std::optional<qsizetype> length = FormatDate(field, value.NumericValue());
            if (!length)
                FailSerialise(LbxError::Overflow, index, entry.code, QStringLiteral("the date is out of range"));
            out.Put(TypeDate);
            out.PutCounted(field, *length);
            break;
        }
        case VariantType::Empty:
        case VariantType::Null:
            out.Put(TypeEmpty);
            break;
        case VariantType::Error:
        case VariantType::Object:
        case VariantType::Array:
            FailSerialise(LbxError::TypeMismatch, index, entry.code,
                          QStringLiteral("a value of this kind has no serialised form"));
        }
    }
    return out.Take();
}

void TagList::DeSerialise(const QString& text)
{
    const std::size_t countBefore = m_entries.size();
    // Only a hint for the reservation; the limit on the number of entries is enforced in the loop.
    const qsizetype records = std::min<qsizetype>(CountRecords(text), MaxCount);
    m_entries.reserve(countBefore + static_cast<std::size_t>(records));
    try {
        Reader reader{text.constData(), text.size()};
        while (reader.position < reader.size) {
            reader.recordStart = reader.position;
            ++reader.record;
            // Tag, type and payload follow each other in the text, so these three reads must stay
            // in this order, each in its own statement.
            const int code = ReadCode(reader);
            const int type = ReadCode(reader);
            Variant value = ReadValue(reader, type);
            if (m_entries.size() >= static_cast<std::size_t>(MaxCount))
                Fail(reader, LbxError::Overflow, QStringLiteral("more than %1 entries").arg(MaxCount));
            m_entries.push_back({static_cast<qint16>(code), std::move(value)});
        }
    } catch (...) {
        // Removes just the entries appended by this call, whatever was thrown; entries from before
        // and the cursor remain as they were.
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(countBefore), m_entries.end());
        throw;
    }
}

qint16 TagList::GetNextTag()
{
    // Prevents the 16-bit cursor from overflowing. In a completely full list, the step past the
    // last entry therefore throws instead of returning -1.
    if (m_cursor == MaxCount)
        throw LbxError(LbxError::Overflow, QStringLiteral("The tag list cursor cannot pass entry %1").arg(MaxCount));
    // The cursor moves on even beyond the last entry. With three entries, a fourth call leaves it
    // at 4 and returns -1, and one PushBack brings it back to entry 3.
    ++m_cursor;
    return GetTag();
}

Variant TagList::GetValue() const
{
    return CursorAtEntry() ? m_entries[static_cast<std::size_t>(m_cursor - 1)].value : Variant::Null();
}

qint16 TagList::GetTag() const
{
    return CursorAtEntry() ? m_entries[static_cast<std::size_t>(m_cursor - 1)].code : static_cast<qint16>(-1);
}

// Lets a reader that has fetched a tag it does not handle hand it back: the next GetNextTag
// returns the same entry again.
void TagList::PushBack()
{
    if (m_cursor <= 0)
        throw LbxError(LbxError::InvalidCall, QStringLiteral("pushback to far"));
    --m_cursor;
}
