#include "expressions/DateFormat.h"

#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/LocalTimeOffset.h"
#include "foundation/RegionalSettings.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

// One character of a format section; quoted and escaped characters are literal, every other one
// may be part of a code.
struct Piece
{
    QChar character;
    bool literal;
};

using Section = QList<Piece>;

bool IsRaw(const Section& section, qsizetype i, char wanted)
{
    return i < section.size() && !section[i].literal && section[i].character.toLower() == QLatin1Char(wanted);
}

qsizetype RunLength(const Section& section, qsizetype i, char letter, qsizetype most)
{
    qsizetype n = 0;
    while (n < most && IsRaw(section, i + n, letter))
        ++n;
    return n;
}

// Splits a format text into its sections at each ";" that is neither quoted nor escaped.
QList<Section> SplitSections(const QString& format)
{
    QList<Section> sections(1);
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            sections.last().append({c, true});
        } else if (c == u'\\' && i + 1 < format.size()) {
            sections.last().append({format[++i], true});
        } else if (c == u';') {
            sections.append(Section());
        } else {
            sections.last().append({c, false});
        }
    }
    return sections;
}

enum class SectionKind
{
    Number,
    Date,
    Text,
    Literal
};

// Digit placeholders make a number format (so "0 days" stays a number format); then text
// placeholders; then date codes; then a percent sign; then the text case and fill codes.
SectionKind KindOf(const Section& section)
{
    bool digits = false, textPlaceholders = false, dateCodes = false, percent = false, textCodes = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        if (section[i].literal)
            continue;
        const QChar c = section[i].character.toLower();
        digits = digits || c == u'0' || c == u'#';
        textPlaceholders = textPlaceholders || c == u'@' || c == u'&';
        percent = percent || c == u'%';
        textCodes = textCodes || c == u'<' || c == u'>' || c == u'!';
        if (QStringLiteral("dwmqyhnsc").contains(c))
            dateCodes = true;
        if (c == u'a' && ((IsRaw(section, i + 1, 'm') && IsRaw(section, i + 2, '/')) || IsRaw(section, i + 1, '/')))
            dateCodes = true;
        if (c == u't' && RunLength(section, i, 't', 5) == 5)
            dateCodes = true;
    }
    if (digits)
        return SectionKind::Number;
    if (textPlaceholders)
        return SectionKind::Text;
    if (dateCodes)
        return SectionKind::Date;
    if (percent)
        return SectionKind::Number;
    if (textCodes)
        return SectionKind::Text;
    return SectionKind::Literal;
}

QString LiteralText(const Section& section)
{
    QString text;
    for (const Piece& piece : section)
        text += piece.character;
    return text;
}

// The first character of a locale format that is not a field letter: the date or time separator.
QString SeparatorOf(const QString& localeFormat, const QString& fallback)
{
    for (const QChar c : localeFormat) {
        if (!c.isLetter() && c != u' ')
            return QString(c);
    }
    return fallback;
}

// Writes the value with at least the given number of digits, padded with zeros, straight into
// the text being built: a date format writes several numbers for every value.
void AppendNumber(QString& out, int value, int minimumDigits)
{
    if (value < 0) {
        out += minimumDigits == 2 ? QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')) : QString::number(value);
        return;
    }
    char16_t digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count < minimumDigits)
        digits[count++] = u'0';
    std::reverse(digits, digits + count);
    out.append(QStringView(digits, count));
}

// ---- dates ----

enum class DateToken
{
    Literal,
    Day,
    Day2,
    DayShortName,
    DayLongName,
    ShortDate,
    LongDate,
    Weekday,
    Week,
    Month,
    Month2,
    MonthShortName,
    MonthLongName,
    Quarter,
    DayOfYear,
    Year2,
    Year4,
    Hour,
    Hour2,
    Minute,
    Minute2,
    Second,
    Second2,
    LongTime,
    GeneralDate,
    AmPm,       // text holds the morning and afternoon texts as written, "AM/PM" or "A/P"
    LocaleAmPm, // AMPM
    DateSeparator,
    TimeSeparator
};

struct DateItem
{
    DateToken token;
    QString text;
};

QList<DateItem> TokeniseDate(const Section& section)
{
    QList<DateItem> items;
    qsizetype i = 0;
    auto take = [&](DateToken token, qsizetype length) {
        QString text;
        for (qsizetype k = 0; k < length; ++k)
            text += section[i + k].character;
        items.append({token, text});
        i += length;
    };
    while (i < section.size()) {
        const Piece& piece = section[i];
        const QChar c = piece.literal ? QChar() : piece.character.toLower();
        if (c == u'd') {
            static const DateToken days[] = {DateToken::Day,         DateToken::Day2,      DateToken::DayShortName,
                                             DateToken::DayLongName, DateToken::ShortDate, DateToken::LongDate};
            const qsizetype n = RunLength(section, i, 'd', 6);
            take(days[n - 1], n);
        } else if (c == u'w') {
            const qsizetype n = RunLength(section, i, 'w', 2);
            take(n == 2 ? DateToken::Week : DateToken::Weekday, n);
        } else if (c == u'm') {
            static const DateToken months[] = {DateToken::Month, DateToken::Month2, DateToken::MonthShortName,
                                               DateToken::MonthLongName};
            const qsizetype n = RunLength(section, i, 'm', 4);
            take(months[n - 1], n);
        } else if (c == u'q') {
            take(DateToken::Quarter, 1);
        } else if (c == u'y') {
            const qsizetype n = RunLength(section, i, 'y', 4);
            if (n == 4)
                take(DateToken::Year4, 4);
            else if (n >= 2)
                take(DateToken::Year2, 2);
            else
                take(DateToken::DayOfYear, 1);
        } else if (c == u'h') {
            const qsizetype n = RunLength(section, i, 'h', 2);
            take(n == 2 ? DateToken::Hour2 : DateToken::Hour, n);
        } else if (c == u'n') {
            const qsizetype n = RunLength(section, i, 'n', 2);
            take(n == 2 ? DateToken::Minute2 : DateToken::Minute, n);
        } else if (c == u's') {
            const qsizetype n = RunLength(section, i, 's', 2);
            take(n == 2 ? DateToken::Second2 : DateToken::Second, n);
        } else if (c == u't' && RunLength(section, i, 't', 5) == 5) {
            take(DateToken::LongTime, 5);
        } else if (c == u'c') {
            take(DateToken::GeneralDate, 1);
        } else if (c == u'a' && IsRaw(section, i + 1, 'm') && IsRaw(section, i + 2, '/') &&
                   IsRaw(section, i + 3, 'p') && IsRaw(section, i + 4, 'm')) {
            take(DateToken::AmPm, 5);
        } else if (c == u'a' && IsRaw(section, i + 1, '/') && IsRaw(section, i + 2, 'p')) {
            take(DateToken::AmPm, 3);
        } else if (c == u'a' && IsRaw(section, i + 1, 'm') && IsRaw(section, i + 2, 'p') &&
                   IsRaw(section, i + 3, 'm')) {
            take(DateToken::LocaleAmPm, 4);
        } else if (c == u'/') {
            take(DateToken::DateSeparator, 1);
        } else if (c == u':') {
            take(DateToken::TimeSeparator, 1);
        } else {
            take(DateToken::Literal, 1);
        }
    }
    return items;
}

bool IsLiteralLike(DateToken token)
{
    return token == DateToken::Literal || token == DateToken::DateSeparator || token == DateToken::TimeSeparator;
}

// "m" and "mm" are minutes right after an hour code or right before a second code (literals and
// separators in between do not count).
bool MeansMinute(const QList<DateItem>& items, qsizetype index)
{
    for (qsizetype k = index - 1; k >= 0; --k) {
        if (IsLiteralLike(items[k].token))
            continue;
        if (items[k].token == DateToken::Hour || items[k].token == DateToken::Hour2)
            return true;
        break;
    }
    for (qsizetype k = index + 1; k < items.size(); ++k) {
        if (IsLiteralLike(items[k].token))
            continue;
        return items[k].token == DateToken::Second || items[k].token == DateToken::Second2;
    }
    return false;
}

// Sunday is day 1 of the week.
int WeekdayOf(const QDate& date)
{
    return date.dayOfWeek() % 7 + 1;
}

// The week of 1 January is week 1, and a week begins on Sunday.
int WeekOfYear(const QDate& date)
{
    const int offset = WeekdayOf(QDate(date.year(), 1, 1)) - 1;
    return (date.dayOfYear() - 1 + offset) / 7 + 1;
}

// A date section taken apart into its codes, and whether they show the hour of a 12-hour clock.
struct DateCodes
{
    QList<DateItem> items;
    bool twelveHour = false;
};

DateCodes DateCodesOf(const Section& section)
{
    DateCodes codes{TokeniseDate(section)};
    for (const DateItem& item : codes.items)
        codes.twelveHour = codes.twelveHour || item.token == DateToken::AmPm || item.token == DateToken::LocaleAmPm;
    return codes;
}

// The locale's day and month names (short at 0, long at 1), read once for each locale in force
// rather than through the locale for every value written.
struct LocaleNames
{
    QLocale locale;
    bool made = false;
    QString days[2][7];
    QString months[2][12];
};

const LocaleNames& NamesOf(const QLocale& locale)
{
    thread_local LocaleNames names;
    if (!names.made || names.locale != locale) {
        for (int form = 0; form < 2; ++form) {
            const QLocale::FormatType type = form == 0 ? QLocale::ShortFormat : QLocale::LongFormat;
            for (int day = 1; day <= 7; ++day)
                names.days[form][day - 1] = locale.dayName(day, type);
            for (int month = 1; month <= 12; ++month)
                names.months[form][month - 1] = locale.monthName(month, type);
        }
        names.locale = locale;
        names.made = true;
    }
    return names;
}

QString FormatDateSection(const DateCodes& codes, double serial)
{
    const QLocale locale = RegionalSettings::Current();
    const LocaleNames& names = NamesOf(locale);
    // The serial's own calendar date and clock time: a date serial knows no zone.
    const QDate date = DateSerial::ToDate(serial);
    const QTime time = DateSerial::ToTime(serial);
    // Each of these reads the calendar again: read it once.
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    const QList<DateItem>& items = codes.items;
    const bool twelveHour = codes.twelveHour;
    const int hour = twelveHour ? (time.hour() % 12 == 0 ? 12 : time.hour() % 12) : time.hour();
    const bool morning = time.hour() < 12;

    QString out;
    out.reserve(32);
    for (qsizetype k = 0; k < items.size(); ++k) {
        const DateItem& item = items[k];
        switch (item.token) {
        case DateToken::Literal:
            out += item.text;
            break;
        case DateToken::Day:
            AppendNumber(out, day, 1);
            break;
        case DateToken::Day2:
            AppendNumber(out, day, 2);
            break;
        case DateToken::DayShortName:
            out += names.days[0][date.dayOfWeek() - 1];
            break;
        case DateToken::DayLongName:
            out += names.days[1][date.dayOfWeek() - 1];
            break;
        case DateToken::ShortDate:
            out += locale.toString(date, RegionalSettings::ShortDateFormat());
            break;
        case DateToken::LongDate:
            out += locale.toString(date, locale.dateFormat(QLocale::LongFormat));
            break;
        case DateToken::Weekday:
            AppendNumber(out, WeekdayOf(date), 1);
            break;
        case DateToken::Week:
            AppendNumber(out, WeekOfYear(date), 1);
            break;
        case DateToken::Month:
        case DateToken::Month2: {
            const bool two = item.token == DateToken::Month2;
            const int value = MeansMinute(items, k) ? time.minute() : month;
            AppendNumber(out, value, two ? 2 : 1);
            break;
        }
        case DateToken::MonthShortName:
            out += names.months[0][month - 1];
            break;
        case DateToken::MonthLongName:
            out += names.months[1][month - 1];
            break;
        case DateToken::Quarter:
            AppendNumber(out, (month - 1) / 3 + 1, 1);
            break;
        case DateToken::DayOfYear:
            AppendNumber(out, date.dayOfYear(), 1);
            break;
        case DateToken::Year2:
            AppendNumber(out, year % 100, 2);
            break;
        case DateToken::Year4:
            AppendNumber(out, year, 1);
            break;
        case DateToken::Hour:
            AppendNumber(out, hour, 1);
            break;
        case DateToken::Hour2:
            AppendNumber(out, hour, 2);
            break;
        case DateToken::Minute:
            AppendNumber(out, time.minute(), 1);
            break;
        case DateToken::Minute2:
            AppendNumber(out, time.minute(), 2);
            break;
        case DateToken::Second:
            AppendNumber(out, time.second(), 1);
            break;
        case DateToken::Second2:
            AppendNumber(out, time.second(), 2);
            break;
        case DateToken::LongTime:
            out += locale.toString(time, RegionalSettings::LongTimeFormat());
            break;
        case DateToken::GeneralDate:
            out += RegionalSettings::FormatDate(serial);
            break;
        case DateToken::AmPm: {
            const qsizetype slash = item.text.indexOf(u'/');
            out += morning ? item.text.left(slash) : item.text.mid(slash + 1);
            break;
        }
        case DateToken::LocaleAmPm:
            out += morning ? locale.amText() : locale.pmText();
            break;
        case DateToken::DateSeparator:
            out += SeparatorOf(RegionalSettings::ShortDateFormat(), QStringLiteral("/"));
            break;
        case DateToken::TimeSeparator:
            out += SeparatorOf(RegionalSettings::LongTimeFormat(), QStringLiteral(":"));
            break;
        }
    }
    return out;
}

// ---- numbers ----

// The digits of a magnitude rounded to the given number of decimals, halves away from zero,
// worked on its 15-digit decimal form so that 1.005 rounds as written rather than as stored.
void RoundedDigits(double magnitude, int decimals, QString& whole, QString& fraction)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", magnitude);
    const QString text = QString::fromLatin1(buffer);
    const qsizetype e = text.indexOf(u'e');
    QString digits = text.left(e).remove(u'.');
    qsizetype pointAt = text.mid(e + 1).toInt() + 1; // digits before the decimal point
    if (pointAt < 0) {
        digits.prepend(QString(-pointAt, u'0'));
        pointAt = 0;
    }
    if (digits.size() < pointAt + decimals + 1)
        digits.append(QString(pointAt + decimals + 1 - digits.size(), u'0'));
    const bool roundUp = digits[pointAt + decimals] >= u'5';
    digits.truncate(pointAt + decimals);
    if (roundUp) {
        qsizetype k = digits.size() - 1;
        for (; k >= 0 && digits[k] == u'9'; --k)
            digits[k] = u'0';
        if (k >= 0) {
            digits[k] = QChar(digits[k].unicode() + 1);
        } else {
            digits.prepend(u'1');
            ++pointAt;
        }
    }
    whole = digits.left(pointAt);
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    fraction = digits.mid(pointAt);
}

bool IsDigitPlaceholder(const Piece& piece)
{
    return !piece.literal && (piece.character == u'0' || piece.character == u'#');
}

QString FormatNumberSection(const Section& section, double value, bool withSign)
{
    const QLocale locale = RegionalSettings::Current();
    qsizetype point = -1;
    for (qsizetype i = 0; i < section.size() && point < 0; ++i) {
        if (!section[i].literal && section[i].character == u'.')
            point = i;
    }
    const qsizetype integerEnd = point < 0 ? section.size() : point;

    qsizetype firstPlaceholder = -1, lastIntegerPlaceholder = -1;
    int integerPlaceholders = 0, fractionPlaceholders = 0, forcedFraction = 0, minimumDigits = 0;
    for (qsizetype i = 0; i < section.size(); ++i) {
        if (!IsDigitPlaceholder(section[i]))
            continue;
        if (firstPlaceholder < 0)
            firstPlaceholder = i;
        if (i < integerEnd) {
            ++integerPlaceholders;
            lastIntegerPlaceholder = i;
            if (minimumDigits > 0 || section[i].character == u'0')
                ++minimumDigits;
        } else {
            ++fractionPlaceholders;
            if (section[i].character == u'0')
                forcedFraction = fractionPlaceholders;
        }
    }

    // Commas between integer placeholders group thousands; commas right after the last integer
    // placeholder (before the point or the end) divide by 1000 each. Neither is written.
    QList<bool> silentComma(section.size(), false);
    bool grouping = false;
    int scale = 0;
    for (qsizetype i = 0; i < integerEnd; ++i) {
        if (section[i].literal || section[i].character != u',' || firstPlaceholder < 0 || i < firstPlaceholder)
            continue;
        if (i < lastIntegerPlaceholder) {
            grouping = true;
            silentComma[i] = true;
        } else {
            bool onlyCommasAfter = true;
            for (qsizetype k = i + 1; k < integerEnd; ++k)
                onlyCommasAfter = onlyCommasAfter && (section[k].literal || section[k].character == u',');
            if (onlyCommasAfter) {
                ++scale;
                silentComma[i] = true;
            }
        }
    }
    int percents = 0;
    for (const Piece& piece : section)
        percents += (!piece.literal && piece.character == u'%') ? 1 : 0;

    double scaled = value * std::pow(100.0, percents) / std::pow(1000.0, scale);
    QString whole, fraction;
    RoundedDigits(std::fabs(scaled), fractionPlaceholders, whole, fraction);
    const bool roundsToZero =
        whole.isEmpty() && std::all_of(fraction.begin(), fraction.end(), [](QChar c) { return c == u'0'; });
    const bool negative = withSign && scaled < 0 && !roundsToZero;
    if (firstPlaceholder < 0) {
        return (negative ? QStringLiteral("-") : QString()) + LiteralText(section);
    }
    if (whole.size() < minimumDigits)
        whole.prepend(QString(minimumDigits - whole.size(), u'0'));
    while (fraction.size() > forcedFraction && fraction.endsWith(u'0'))
        fraction.chop(1);

    // Each digit of the whole part, with the group separator written after it where one belongs.
    QStringList units;
    const QString group = locale.groupSeparator();
    for (qsizetype k = 0; k < whole.size(); ++k) {
        const qsizetype fromRight = whole.size() - 1 - k;
        units.append(whole[k] + ((grouping && fromRight > 0 && fromRight % 3 == 0) ? group : QString()));
    }

    QString out = negative ? QStringLiteral("-") : QString();
    int integerIndex = 0, fractionIndex = 0;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const Piece& piece = section[i];
        if (IsDigitPlaceholder(piece) && i < integerEnd) {
            const qsizetype fromRight = integerPlaceholders - 1 - integerIndex;
            const qsizetype unit = units.size() - 1 - fromRight;
            if (integerIndex == 0) {
                for (qsizetype u = 0; u <= unit; ++u)
                    out += units[u];
            } else if (unit >= 0) {
                out += units[unit];
            }
            ++integerIndex;
        } else if (IsDigitPlaceholder(piece)) {
            if (fractionIndex < fraction.size())
                out += fraction[fractionIndex];
            ++fractionIndex;
        } else if (i == point) {
            if (integerPlaceholders == 0)
                out += whole;
            out += locale.decimalPoint();
        } else if (!silentComma[i]) {
            out += piece.character;
        }
    }
    return out;
}

// ---- texts ----

QString FormatTextSection(const Section& section, QString text)
{
    bool leftToRight = false;
    int placeholders = 0;
    for (const Piece& piece : section) {
        if (piece.literal)
            continue;
        if (piece.character == u'<')
            text = text.toLower();
        else if (piece.character == u'>')
            text = text.toUpper();
        else if (piece.character == u'!')
            leftToRight = true;
        else if (piece.character == u'@' || piece.character == u'&')
            ++placeholders;
    }
    QString out;
    int index = 0;
    for (const Piece& piece : section) {
        const bool placeholder = !piece.literal && (piece.character == u'@' || piece.character == u'&');
        if (!placeholder) {
            if (piece.literal || (piece.character != u'<' && piece.character != u'>' && piece.character != u'!'))
                out += piece.character;
            continue;
        }
        // Right to left, the first placeholder takes whatever the others leave; left to right,
        // the last one does.
        qsizetype from = 0, count = 1;
        if (leftToRight) {
            from = index;
            count = index == placeholders - 1 ? text.size() - index : 1;
        } else {
            const qsizetype spare = text.size() - placeholders;
            from = index + spare;
            count = 1;
            if (index == 0) {
                from = 0;
                count = spare + 1;
            }
        }
        if (from >= 0 && from < text.size() && count > 0)
            out += text.mid(from, count);
        else if (piece.character == u'@')
            out += u' ';
        ++index;
    }
    if (placeholders == 0)
        out += text;
    return out;
}

// A format text taken apart once: its sections, what the first one formats and, for a date
// format, its codes.
struct ParsedFormat
{
    QList<Section> sections;
    SectionKind kind = SectionKind::Literal;
    DateCodes dateCodes;
};

// A layout uses a handful of formats, each on every expansion of its fields, so each is parsed
// once and kept, per thread so that no lock is taken. The table starts again when full rather
// than grow with formats that are built on the fly.
constexpr qsizetype MaxKeptFormats = 64;

std::shared_ptr<const ParsedFormat> Parsed(const QString& format)
{
    thread_local QHash<QString, std::shared_ptr<const ParsedFormat>> kept;
    if (const auto found = kept.constFind(format); found != kept.constEnd())
        return *found;
    if (kept.size() >= MaxKeptFormats)
        kept.clear();
    auto parsed = std::make_shared<ParsedFormat>();
    parsed->sections = SplitSections(format);
    parsed->kind = KindOf(parsed->sections[0]);
    if (parsed->kind == SectionKind::Date)
        parsed->dateCodes = DateCodesOf(parsed->sections[0]);
    kept.insert(format, parsed);
    return parsed;
}

// What a text reads as for a date format: a date serial by the date test, else a number by the
// number test; nothing when it is neither or no valid date.
std::optional<double> SerialOfText(const QString& text)
{
    std::optional<double> serial = RegionalSettings::ParseDate(text);
    if (!serial)
        serial = RegionalSettings::ParseNumber(text);
    if (!serial || !DateSerial::IsValidSerial(*serial))
        return std::nullopt;
    return serial;
}

// Reading a date text takes far longer than writing it, and a layout formats the same few date
// fields on every expansion, so what each text read as is kept. The reading follows the regional
// settings and, for a text without a year, the year of the clock: the kept readings are for one
// locale and one year and are dropped when either changes. Bounded like the formats.
constexpr qsizetype MaxKeptDateTexts = 256;

struct DateTextReadings
{
    QLocale locale;
    int year = 0;
    QHash<QString, std::optional<double>> serials;
};

std::optional<double> KeptSerialOfText(const QString& text)
{
    thread_local DateTextReadings kept;
    const QLocale locale = RegionalSettings::Current();
    const int year = DateSerial::ToDate(LocalTimeOffset::NowSerial()).year();
    if (kept.year != year || kept.locale != locale) {
        kept.serials.clear();
        kept.locale = locale;
        kept.year = year;
    }
    if (const auto found = kept.serials.constFind(text); found != kept.serials.constEnd())
        return *found;
    if (kept.serials.size() >= MaxKeptDateTexts)
        kept.serials.clear();
    const std::optional<double> serial = SerialOfText(text);
    kept.serials.insert(text, serial);
    return serial;
}

} // namespace

namespace DateFormat {

QString Format(const Variant& value, const QString& format)
{
    if (value.IsNull() || value.IsEmpty() || (value.IsString() && value.Text().isEmpty()))
        return QString();
    if (format.isEmpty())
        return value.ToText();
    if (value.IsError() || value.IsObject() || value.IsArray())
        throw LbxError(LbxError::TypeMismatch);

    const std::shared_ptr<const ParsedFormat> parsed = Parsed(format);
    const QList<Section>& sections = parsed->sections;
    const SectionKind kind = parsed->kind;

    if (kind == SectionKind::Text)
        return FormatTextSection(sections[0], value.ToText());

    if (kind == SectionKind::Date) {
        double serial = 0;
        if (value.IsString()) {
            const std::optional<double> read = KeptSerialOfText(value.Text());
            if (!read)
                return value.Text();
            serial = *read;
        } else {
            serial = value.ToDate();
        }
        return FormatDateSection(parsed->dateCodes, serial);
    }

    double number = 0;
    if (value.IsString()) {
        const std::optional<double> parsed = RegionalSettings::ParseNumber(value.Text());
        if (!parsed)
            return value.Text();
        number = *parsed;
    } else {
        number = value.NumericValue();
    }
    // Two sections: positive and zero; negative. Three: positive; negative; zero. An empty
    // section falls back to the first one, which then writes the sign itself.
    if (number < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return FormatNumberSection(sections[1], -number, false);
    if (number == 0 && sections.size() >= 3 && !sections[2].isEmpty())
        return FormatNumberSection(sections[2], 0, false);
    return FormatNumberSection(sections[0], number, true);
}

} // namespace DateFormat
