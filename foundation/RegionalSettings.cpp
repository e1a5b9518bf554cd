/*
 * Turns typed text into numbers and date serials and writes them back as text, by the locale in
 * force at each call. A number is rewritten in the C form and converted by ParsePlainNumber; a
 * date is split into a date part and a time part, and the order of its numbers can come from the
 * locale's short date format. For writing, the locale's date and time formats are taken apart once
 * and kept per thread until another locale is asked for. Text that cannot be read gives nullopt,
 * not an exception.
 */
#include "foundation/RegionalSettings.h"

#include "foundation/DateSerial.h"
#include "foundation/LocalTimeOffset.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>
#include <charconv>
#include <cmath>
#include <vector>

namespace RegionalSettings {

namespace {

std::optional<QLocale>& Override()
{
    static std::optional<QLocale> locale;
    return locale;
}

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Space, no-break space and narrow no-break space: locales that group thousands with a blank
// differ in which one they use, while users type the plain one.
bool IsSpaceLike(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

// "&H1F" and "&O17": up to 16 bits the value wraps as a 16-bit number, up to 32 bits as a
// 32-bit number, as numbers written this way always have.
std::optional<double> ParseRadixNumber(const QString& digits, int radix)
{
    if (digits.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok, radix);
    if (!ok || value > 0xFFFFFFFFull)
        return std::nullopt;
    // The digit count matters as well as the value: hexadecimal FFFF has four digits and becomes
    // -1, while 0FFFF has five and stays 65535. Six octal digits cover 16 bits, so octal 177777
    // also gives -1.
    if (value <= 0xFFFF && digits.size() <= (radix == 16 ? 4 : 6))
        return static_cast<double>(static_cast<qint16>(static_cast<quint16>(value)));
    return static_cast<double>(static_cast<qint32>(static_cast<quint32>(value)));
}

enum class DateOrder
{
    DayMonthYear,
    MonthDayYear,
    YearMonthDay
};

// Compares where the first d, M and y stand: "yyyy-MM-dd" is year first, "M/d/yyyy" month first,
// and "dd.MM.yyyy" falls through to day first.
DateOrder OrderOf(const QString& format)
{
    const qsizetype d = format.indexOf(u'd');
    const qsizetype m = format.indexOf(u'M');
    const qsizetype y = format.indexOf(u'y');
    if (y >= 0 && y < m && y < d)
        return DateOrder::YearMonthDay;
    if (m >= 0 && m < d)
        return DateOrder::MonthDayYear;
    return DateOrder::DayMonthYear;
}

// Gives 1 to 12, or 0 for no month. The locale's names are tried before the English ones, without
// regard to case. From three letters on, the beginning of a long name is enough, so "Sept" finds
// September.
int MonthFromName(const QString& word)
{
    const QString lower = word.toLower();
    if (lower.size() < 3)
        return 0;
    const QLocale locales[] = {Current(), QLocale::c()};
    for (const QLocale& locale : locales) {
        for (int month = 1; month <= 12; ++month) {
            const QString longName = locale.monthName(month, QLocale::LongFormat).toLower();
            const QString shortName = locale.monthName(month, QLocale::ShortFormat).toLower().remove(u'.');
            if (lower == longName || lower == shortName || (longName.startsWith(lower)))
                return month;
        }
    }
    return 0;
}

// Short years are placed near the present: "29" gives 2029 and "30" gives 1930. Three or more
// digits are taken literally, so "0029" is the year 29, which ParseDatePart refuses.
int ExpandYear(const QString& digits)
{
    const int year = digits.toInt();
    if (digits.size() <= 2)
        return year < 30 ? 2000 + year : 1900 + year;
    return year;
}

std::optional<QTime> ParseTimePart(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*([AaPp][Mm]?)?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    const int second = match.captured(3).isEmpty() ? 0 : match.captured(3).toInt();
    const QString meridiem = match.captured(4).toUpper();
    // With AM or PM, of which the first letter is enough, the hour must be 1 to 12: 12 AM becomes
    // 0, 12 PM stays 12 and 2 PM becomes 14. Without it the hour is on the 24-hour clock.
    if (!meridiem.isEmpty()) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        if (meridiem.startsWith(u'A'))
            hour = hour == 12 ? 0 : hour;
        else
            hour = hour == 12 ? 12 : hour + 12;
    }
    const QTime time(hour, minute, second);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

// The words of a date: the runs of characters between "/", "-", ".", "," and the ASCII white
// space characters (a no-break space belongs to its word).
QStringList DateWords(const QString& text)
{
    const auto isSeparator = [](QChar c) {
        switch (c.unicode()) {
        case u'/':
        case u'-':
        case u'.':
        case u',':
        case u' ':
        case u'\t':
        case u'\n':
        case u'\v':
        case u'\f':
        case u'\r':
            return true;
        default:
            return false;
        }
    };
    QStringList words;
    qsizetype start = -1;
    // The loop runs one step past the last character and treats that step as a separator, so that
    // a word reaching the end of the text is closed too. The length is compared first, so text[i]
    // is not read there.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool separator = i == text.size() || isSeparator(text[i]);
        if (separator && start >= 0) {
            words.append(text.mid(start, i - start));
            start = -1;
        } else if (!separator && start < 0) {
            start = i;
        }
    }
    return words;
}

// Sorts the words into numbers and at most one month name, then decides which number is the day,
// the month and the year: by the named month, by a long first number, or else by the locale's
// short date format.
std::optional<QDate> ParseDatePart(const QString& text)
{
    const QStringList parts = DateWords(text);
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;

    QStringList numbers;
    int namedMonth = 0;
    for (const QString& part : parts) {
        bool isNumber = !part.isEmpty();
        for (QChar c : part)
            isNumber = isNumber && IsAsciiDigit(c);
        if (isNumber) {
            numbers << part;
        } else if (namedMonth == 0 && (namedMonth = MonthFromName(part)) != 0) {
            continue;
        } else {
            return std::nullopt;
        }
    }

    // A text without a year means this year; the clock is read only then.
    const auto thisYear = [] { return DateSerial::ToDate(LocalTimeOffset::NowSerial()).year(); };
    int year = 0;
    int month = 0;
    int day = 0;
    if (namedMonth != 0) {
        month = namedMonth;
        if (numbers.size() == 1) {
            day = numbers[0].toInt();
            year = thisYear();
        } else if (numbers.size() == 2) {
            // The first number is the year when it cannot be a day: "2024 March 5" and "32 March
            // 5" start with the year, "5 March 24" with the day.
            const bool firstIsYear = numbers[0].size() > 2 || numbers[0].toInt() > 31;
            day = numbers[firstIsYear ? 1 : 0].toInt();
            year = ExpandYear(numbers[firstIsYear ? 0 : 1]);
        } else {
            return std::nullopt;
        }
    } else if (numbers.size() == 3) {
        DateOrder order = OrderOf(ShortDateFormat());
        // Three or more digits in front must be a year, so an ISO date such as 2024-03-05 is read
        // the same way whatever the locale's order.
        if (numbers[0].size() > 2)
            order = DateOrder::YearMonthDay;
        switch (order) {
        case DateOrder::YearMonthDay:
            year = ExpandYear(numbers[0]);
            month = numbers[1].toInt();
            day = numbers[2].toInt();
            break;
        case DateOrder::MonthDayYear:
            month = numbers[0].toInt();
            day = numbers[1].toInt();
            year = ExpandYear(numbers[2]);
            break;
        case DateOrder::DayMonthYear:
            day = numbers[0].toInt();
            month = numbers[1].toInt();
            year = ExpandYear(numbers[2]);
            break;
        }
    } else if (numbers.size() == 2) {
        // Two numbers are a day and a month, not a month and a year. A year-first locale also puts
        // the month before the day, so "3/5" is 5 March there and 3 May in a day-first locale.
        const DateOrder order = OrderOf(ShortDateFormat());
        const bool monthFirst = order != DateOrder::DayMonthYear;
        month = numbers[monthFirst ? 0 : 1].toInt();
        day = numbers[monthFirst ? 1 : 0].toInt();
        year = thisYear();
    } else {
        return std::nullopt;
    }
    // QDate refuses days that do not exist, such as 30 February. A number too long for toInt has
    // become 0 by now and fails here as well.
    const QDate date(year, month, day);
    if (!date.isValid() || year < 100 || year > 9999)
        return std::nullopt;
    return date;
}

} // namespace

QLocale Current()
{
    return Override() ? *Override() : QLocale::system();
}

void SetCurrent(const QLocale& locale)
{
    Override() = locale;
}

void ResetToSystem()
{
    Override().reset();
}

// Walks the text once and copies what it recognises into plain; whatever stops the scan before the
// end makes the text no number. With German settings "1.234,5" becomes "1234.5" before it is
// converted.
std::optional<double> ParseNumber(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    const QString body = text.mid(begin, end - begin);
    if (body.isEmpty())
        return std::nullopt;

    if (body.size() >= 2 && body[0] == u'&') {
        const QChar radix = body[1].toUpper();
        if (radix == u'H')
            return ParseRadixNumber(body.mid(2), 16);
        if (radix == u'O')
            return ParseRadixNumber(body.mid(2), 8);
    }

    const QLocale locale = Current();
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    const bool groupIsSpace = group.size() == 1 && IsSpaceLike(group[0]);

    QByteArray plain; // the number rewritten in the C form
    qsizetype i = 0;
    if (body[i] == u'+' || body[i] == u'-')
        plain += static_cast<char>(body[i++].unicode());
    int mantissaDigits = 0;
    bool seenDecimal = false;
    while (i < body.size()) {
        const QChar c = body[i];
        if (IsAsciiDigit(c)) {
            plain += static_cast<char>(c.unicode());
            ++mantissaDigits;
            ++i;
        } else if (!seenDecimal && !decimal.isEmpty() && body.mid(i, decimal.size()) == decimal) {
            plain += '.';
            seenDecimal = true;
            i += decimal.size();
        } else if (!seenDecimal && mantissaDigits > 0 && !group.isEmpty() &&
                   (body.mid(i, group.size()) == group || (groupIsSpace && IsSpaceLike(c)))) {
            // Separators are dropped and the width of the groups is not checked: with English
            // settings "1,2,34" reads as 1234. They count after the first digit and before the
            // decimal separator, so ",5" and "1.5,0" are refused there.
            i += groupIsSpace ? 1 : group.size();
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    // D marks an exponent as E does, and both are written as e because from_chars knows no D:
    // "1D3" is 1000. An exponent letter without digits, as in "1E", refuses the text.
    if (i < body.size() && (body[i] == u'E' || body[i] == u'e' || body[i] == u'D' || body[i] == u'd')) {
        plain += 'e';
        ++i;
        if (i < body.size() && (body[i] == u'+' || body[i] == u'-'))
            plain += static_cast<char>(body[i++].unicode());
        int exponentDigits = 0;
        while (i < body.size() && IsAsciiDigit(body[i])) {
            plain += static_cast<char>(body[i++].unicode());
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != body.size())
        return std::nullopt;
    return ParsePlainNumber(plain);
}

std::optional<double> ParsePlainNumber(const QByteArray& text)
{
    // from_chars neither takes a leading "+" nor looks at the process locale.
    const char* first = text.constData();
    const char* last = first + text.size();
    if (first != last && *first == '+')
        ++first;
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    // Refuses a value outside the range of a double, characters left behind the number, and the
    // words "inf" and "nan", which from_chars accepts.
    if (error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Cuts a time off the end and gives the rest to ParseDatePart: "5/3/2024 2:30 PM" splits into
// "5/3/2024" and 14:30. A date without a time is midnight, and a time without a date is a serial
// of its own.
std::optional<double> ParseDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;

    // A time stands at the end (or alone): the last blank-separated word with a colon, with an
    // optional AM/PM word after it.
    static const QRegularExpression timeAtEnd(
        QStringLiteral("(?:^|\\s)(\\d{1,2}:\\d{1,2}(?::\\d{1,2})?(?:\\s*[AaPp][Mm]?)?)$"));
    // Without a colon there is no time, and the expression need not look.
    const QRegularExpressionMatch match = trimmed.contains(u':') ? timeAtEnd.match(trimmed) : QRegularExpressionMatch();
    QString datePart = trimmed;
    std::optional<QTime> time;
    if (match.hasMatch()) {
        // The expression checks just the shape: 25:00 fits it and is refused here, together with
        // any date before it.
        time = ParseTimePart(match.captured(1));
        if (!time)
            return std::nullopt;
        datePart = trimmed.left(match.capturedStart(1)).trimmed();
    }
    if (datePart.isEmpty())
        return time ? std::optional<double>(DateSerial::FromTime(*time)) : std::nullopt;
    const std::optional<QDate> date = ParseDatePart(datePart);
    if (!date)
        return std::nullopt;
    return DateSerial::FromDateAndTime(*date, time.value_or(QTime(0, 0)));
}

QString FormatNumber(double value, int significantDigits)
{
    // Minus zero equals 0.0 too, and so prints as "0" instead of "-0".
    if (value == 0.0)
        return QStringLiteral("0");
    // to_chars writes the printf "%G" form without consulting the process locale.
    char buffer[64];
    // The general form drops trailing zeros and changes to an exponent for very large or small
    // values: with 15 digits, 1e15 prints as "1E+15" and 0.00001 as "1E-05".
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significantDigits);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer).toUpper();
    const QString decimal = Current().decimalPoint();
    if (decimal != QStringLiteral("."))
        text.replace(u'.', decimal);
    return text;
}

namespace {

// A date or time format of numbers, day and month names and separators, taken apart once (with
// the locale's names), so that values are written without the locale reading the format again.
// A format with anything else (AM/PM, quoted text, milliseconds) or a locale with digits of its
// own is left to the locale.
class DigitFormat
{
public:
    DigitFormat() = default;
    // A date format (forTime false) writes days, months and years; a time format hours, minutes
    // and seconds. A letter of the other kind is left to the locale.
    DigitFormat(const QString& format, const QLocale& locale, bool forTime) : m_forTime(forTime)
    {
        m_usable = locale.zeroDigit() == QStringLiteral("0");
        for (int month = 1; month <= 12; ++month) {
            m_monthNames[0].append(locale.monthName(month, QLocale::ShortFormat));
            m_monthNames[1].append(locale.monthName(month, QLocale::LongFormat));
        }
        for (int day = 1; day <= 7; ++day) {
            m_dayNames[0].append(locale.dayName(day, QLocale::ShortFormat));
            m_dayNames[1].append(locale.dayName(day, QLocale::LongFormat));
        }
        // Cuts the format into runs of the same character: "dd.MM.yyyy" gives Day2, a dot, Month2,
        // a dot and Year4. The first run that Add refuses ends the loop.
        for (qsizetype i = 0; i < format.size() && m_usable;) {
            const QChar c = format[i];
            qsizetype run = 1;
            while (i + run < format.size() && format[i + run] == c)
                ++run;
            // A quote is sent on to Add, which refuses it, so that a format with quoted text is
            // left to the locale.
            if (!c.isLetter() && c != u'\'') {
                m_items.push_back({Part::Literal, c});
                ++i;
                continue;
            }
            m_usable = Add(c.unicode(), run);
            i += run;
        }
    }

    // Must be true before Write is called: when a format is refused half way, the parts found
    // until then are kept, and Write would put out a cut-off text.
    bool Usable() const { return m_usable; }

    // A time writer is given an empty QDate and a date writer an empty QTime, which works because
    // Add has refused letters of the other kind. Names are looked up by number less one, so a date
    // format needs a valid date.
    QString Write(QDate date, QTime time) const
    {
        QString out;
        out.reserve(24);
        for (const Item& item : m_items) {
            switch (item.part) {
            case Part::Literal:
                out += item.literal;
                break;
            case Part::Day:
                Number(out, date.day(), 1);
                break;
            case Part::Day2:
                Number(out, date.day(), 2);
                break;
            case Part::Month:
                Number(out, date.month(), 1);
                break;
            case Part::Month2:
                Number(out, date.month(), 2);
                break;
            case Part::MonthShortName:
            case Part::MonthLongName:
                out += m_monthNames[item.part == Part::MonthLongName ? 1 : 0].at(date.month() - 1);
                break;
            case Part::DayShortName:
            case Part::DayLongName:
                out += m_dayNames[item.part == Part::DayLongName ? 1 : 0].at(date.dayOfWeek() - 1);
                break;
            case Part::Year2:
                Number(out, date.year() % 100, 2);
                break;
            case Part::Year4:
                Number(out, date.year(), 4);
                break;
            case Part::Hour:
                Number(out, time.hour(), 1);
                break;
            case Part::Hour2:
                Number(out, time.hour(), 2);
                break;
            case Part::Minute:
                Number(out, time.minute(), 1);
                break;
            case Part::Minute2:
                Number(out, time.minute(), 2);
                break;
            case Part::Second:
                Number(out, time.second(), 1);
                break;
            case Part::Second2:
                Number(out, time.second(), 2);
                break;
            }
        }
        return out;
    }

    // Whether the format writes this date as the locale would: years of four digits at most.
    static bool Writes(QDate date) { return date.year() >= 0 && date.year() <= 9999; }

private:
    enum class Part
    {
        Literal,
        Day,
        Day2,
        Month,
        Month2,
        MonthShortName,
        MonthLongName,
        DayShortName,
        DayLongName,
        Year2,
        Year4,
        Hour,
        Hour2,
        Minute,
        Minute2,
        Second,
        Second2,
    };
    struct Item
    {
        Part part;
        QChar literal;
    };

    // A run of one format letter; false for one that this writer does not know.
    bool Add(char16_t letter, qsizetype run)
    {
        // Case tells months from minutes: M belongs to dates, m to times. AM/PM letters and
        // milliseconds are not in this list, so a time format that holds them is refused here.
        const bool timeLetter = letter == u'h' || letter == u'H' || letter == u'm' || letter == u's';
        if (timeLetter != m_forTime)
            return false;
        const auto one = [&](Part single, Part pair) {
            if (run > 2)
                return false;
            m_items.push_back({run == 1 ? single : pair, QChar()});
            return true;
        };
        // Days and months also have names: three letters ask for the short one, four for the long
        // one.
        const auto named = [&](Part single, Part pair, Part shortName, Part longName) {
            if (run > 4)
                return false;
            if (run > 2) {
                m_items.push_back({run == 3 ? shortName : longName, QChar()});
                return true;
            }
            return one(single, pair);
        };
        switch (letter) {
        case u'd':
            return named(Part::Day, Part::Day2, Part::DayShortName, Part::DayLongName);
        case u'M':
            return named(Part::Month, Part::Month2, Part::MonthShortName, Part::MonthLongName);
        case u'h': // without AM/PM (refused below) the hour of the day
        case u'H':
            return one(Part::Hour, Part::Hour2);
        case u'm':
            return one(Part::Minute, Part::Minute2);
        case u's':
            return one(Part::Second, Part::Second2);
        case u'y':
            if (run != 2 && run != 4)
                return false;
            m_items.push_back({run == 2 ? Part::Year2 : Part::Year4, QChar()});
            return true;
        default:
            return false;
        }
    }

    // Collects the digits from last to first and writes them backwards after the leading zeros: 7
    // with two digits gives "07", and 0 still gives one digit. The value must not be negative.
    static void Number(QString& out, int value, int digits)
    {
        char16_t buffer[8];
        int length = 0;
        do {
            buffer[length++] = char16_t(u'0' + value % 10);
            value /= 10;
        } while (value > 0 && length < 8);
        for (int pad = length; pad < digits; ++pad)
            out += u'0';
        while (length > 0)
            out += QChar(buffer[--length]);
    }

    std::vector<Item> m_items;
    QStringList m_monthNames[2]; // short, long; January first
    QStringList m_dayNames[2];   // short, long; Monday first
    bool m_forTime = false;
    bool m_usable = false;
};

// The locale's date and time formats as this program writes them, made once for each locale
// that comes into force rather than for every value written.
struct DateFormats
{
    QLocale locale;
    QString shortDate;
    QString longTime;
    DigitFormat shortDateWriter;
    DigitFormat longTimeWriter;
};

// Keeps one set per thread. Its contents are replaced when the thread asks for another locale, so
// callers must finish with the reference, or copy from it, before that.
const DateFormats& FormatsOf(const QLocale& locale)
{
    thread_local std::optional<DateFormats> kept;
    if (!kept || kept->locale != locale) {
        QString shortDate = locale.dateFormat(QLocale::ShortFormat);
        // Without this test a format that already has "yyyy" would end up with eight letters.
        // "dd.MM.yy" becomes "dd.MM.yyyy".
        if (!shortDate.contains(QStringLiteral("yyyy")))
            shortDate.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
        QString longTime = locale.timeFormat(QLocale::LongFormat);
        // Drops the time-zone letters and the blank they leave at the end: "HH:mm:ss t" becomes
        // "HH:mm:ss".
        longTime.remove(u't');
        longTime = longTime.trimmed();
        kept = DateFormats{locale, shortDate, longTime, DigitFormat(shortDate, locale, false),
                           DigitFormat(longTime, locale, true)};
    }
    return *kept;
}

} // namespace

QString ShortDateFormat()
{
    return FormatsOf(Current()).shortDate;
}

QString LongTimeFormat()
{
    return FormatsOf(Current()).longTime;
}

QString FormatDate(double serial)
{
    const DateFormats& formats = FormatsOf(Current());
    const QLocale& locale = formats.locale;
    // The serial's own date and clock time, with no zone to convert them in.
    const QTime clock = DateSerial::ToTime(serial);
    const QString time = formats.longTimeWriter.Usable() ? formats.longTimeWriter.Write(QDate(), clock)
                                                         : locale.toString(clock, formats.longTime);
    // This test comes before the one for midnight, so a serial of day zero at midnight still
    // prints a time and not a date.
    if (DateSerial::DayPart(serial) == 0)
        return time;
    const QDate day = DateSerial::ToDate(serial);
    const QString date = formats.shortDateWriter.Usable() && DigitFormat::Writes(day)
                             ? formats.shortDateWriter.Write(day, QTime())
                             : locale.toString(day, formats.shortDate);
    // A serial cannot tell midnight from a date without a time, so the time is left out.
    if (clock == QTime(0, 0))
        return date;
    return date + u' ' + time;
}

} // namespace RegionalSettings
