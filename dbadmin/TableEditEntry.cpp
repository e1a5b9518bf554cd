/*
 * Turns a column's declared type into facts and, by those facts, turns a typed entry into a pair:
 * the value the grid row keeps and the value bound in the statement. FactsOf runs once per
 * declared column when a table is loaded; Read runs later per changed cell and picks one reader by
 * kind. Numbers pass through DecimalOf, which splits them into digits without using a double,
 * except for real columns. An unreadable entry comes back as a refusal text and is not thrown.
 */
#include "dbadmin/TableEditEntry.h"

#include "database/SqlDialect.h"
#include "foundation/RegionalSettings.h"

#include <QRegularExpression>
#include <limits>

namespace TableEditEntry {

namespace {

// A real of the embedded engine holds 15 significant digits for certain.
constexpr int RealDigits = 15;

// The comparison respects letter case and the words are in capitals, so the type must already be
// in upper case.
bool HasAny(const QString& type, std::initializer_list<const char*> words)
{
    for (const char* word : words) {
        if (type.contains(QLatin1String(word)))
            return true;
    }
    return false;
}

// A decimal number in its parts: the sign, the whole digits without leading zeros and the
// fraction's digits without trailing zeros.
struct Decimal
{
    bool negative = false;
    QString whole;
    QString fraction;

    // The form for binding and for integer conversion: always a point, no group separators, and at
    // least one whole digit, so an entry of .5 becomes 0.5.
    QString Plain() const
    {
        QString text = (negative ? QStringLiteral("-") : QString()) + (whole.isEmpty() ? QStringLiteral("0") : whole);
        return fraction.isEmpty() ? text : text + u'.' + fraction;
    }
};

// The entry written with the locale's decimal separator, and its thousands separator only
// between groups of three digits; nothing when it is no plain decimal number.
std::optional<Decimal> DecimalOf(const QString& entry)
{
    // Both separators are escaped because a point would otherwise match any character in the
    // pattern.
    const QLocale locale = RegionalSettings::Current();
    const QString point = QRegularExpression::escape(locale.decimalPoint());
    const QString group = QRegularExpression::escape(locale.groupSeparator());
    const QRegularExpression form(
        QStringLiteral("^([+-]?)(\\d+|\\d{1,3}(?:%1\\d{3})+)?(?:%2(\\d*))?$").arg(group, point));
    const QRegularExpressionMatch match = form.match(entry.trimmed());
    // Every part of the pattern is optional, so an empty entry, a lone sign or a lone separator
    // matches too; without any digit it is refused here.
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
        return std::nullopt;
    // Stripping zeros makes the later digit counts fair: with a point as decimal separator, 007.50
    // becomes whole 7 and fraction 5, which fits one decimal place.
    Decimal decimal;
    decimal.whole = match.captured(2).remove(locale.groupSeparator());
    while (decimal.whole.startsWith(u'0'))
        decimal.whole.remove(0, 1);
    decimal.fraction = match.captured(3);
    while (decimal.fraction.endsWith(u'0'))
        decimal.fraction.chop(1);
    // Zero loses its sign, so -0.00 is read as plain 0.
    decimal.negative =
        match.captured(1) == QStringLiteral("-") && !(decimal.whole.isEmpty() && decimal.fraction.isEmpty());
    return decimal;
}

QString Example(const char* plain)
{
    return ShownDecimal(QString::fromLatin1(plain));
}

// Tests the kinds in the same order as Read. The last return assumes a date or time column, since
// text entries are never refused.
QString ExpectedForm(const TableEditLoad::ColumnFacts& facts)
{
    if (facts.whole)
        return QStringLiteral("whole numbers such as ") + Example("-1234");
    // NUMERIC(8,2) gives up to 6 digits before the point and 2 after it.
    if (facts.exact && facts.precision > 0)
        return QStringLiteral("numbers of up to %1 digits before the decimal point and %2 after it, such as ")
                   .arg(facts.precision - std::max(facts.scale, 0))
                   .arg(std::max(facts.scale, 0)) +
               Example(facts.scale > 0 ? "-1234.5" : "-1234");
    if (facts.number)
        return QStringLiteral("numbers such as ") + RegionalSettings::FormatNumber(-1234.5);
    if (facts.boolean)
        return QStringLiteral("true or false (or yes or no, on or off, 1 or 0)");
    QStringList parts;
    if (facts.date)
        parts.append(RegionalSettings::ShortDateFormat());
    if (facts.time)
        parts.append(RegionalSettings::LongTimeFormat());
    return (facts.date ? QStringLiteral("dates as ") : QStringLiteral("times as ")) + parts.join(u' ');
}

Reading Refused(const TableEditLoad::ColumnFacts& facts, const QString& entry)
{
    // The three texts are put in by one arg call, so a percent sign with a digit inside the entry
    // is not taken for a placeholder.
    return {std::nullopt, QStringLiteral("%1 takes %2; %3 is none").arg(facts.name, ExpectedForm(facts), entry)};
}

Reading ReadWhole(const TableEditLoad::ColumnFacts& facts, const QString& entry)
{
    const std::optional<Decimal> decimal = DecimalOf(entry);
    // Trailing zeros are already gone, so 5.0 counts as the whole number 5 while 5.5 is refused.
    if (!decimal || !decimal->fraction.isEmpty())
        return Refused(facts, entry);
    bool fits = false;
    const qint64 whole = decimal->Plain().toLongLong(&fits);
    if (!fits)
        return Refused(facts, entry);
    // A number past 32 bits is kept in the row as text, the same form the row gets when it is
    // loaded, so that a later comparison with the original matches. The bound value is the 64-bit
    // integer either way.
    const bool small = whole >= std::numeric_limits<qint32>::min() && whole <= std::numeric_limits<qint32>::max();
    return {Typed{small ? Variant(static_cast<qint32>(whole)) : Variant(QString::number(whole)), QVariant(whole)}, {}};
}

Reading ReadExact(const TableEditLoad::ColumnFacts& facts, const QString& entry, const SqlDialect& dialect)
{
    const std::optional<Decimal> decimal = DecimalOf(entry);
    if (!decimal)
        return Refused(facts, entry);
    const int scale = std::max(facts.scale, 0);
    // For NUMERIC(5,2), 123.45 passes, 1234.5 has too many whole digits and 1.234 too many
    // decimals. Nothing is rounded, and an unknown precision (0) skips the test.
    if (facts.precision > 0 && (decimal->fraction.size() > scale || decimal->whole.size() > facts.precision - scale))
        return Refused(facts, entry);
    const QString plain = decimal->Plain();
    // The embedded engine keeps a NUMERIC value as a whole number or a real: more digits than a
    // real holds would be cut without a word.
    const qsizetype digits = QString(decimal->whole + decimal->fraction).size();
    // Whole numbers within 64 bits are exempt from the 15 digit limit: 1234567890123456789 passes,
    // while 1234567890123.456 with its 16 digits is refused.
    bool whole = false;
    plain.toLongLong(&whole);
    if (!dialect.EnforcesColumnTypes() && digits > RealDigits && !(whole && decimal->fraction.isEmpty()))
        return {std::nullopt, QStringLiteral("%1 keeps numbers to %2 significant digits in this database; %3 has %4")
                                  .arg(facts.name)
                                  .arg(RealDigits)
                                  .arg(entry)
                                  .arg(digits)};
    return {Typed{Variant(ShownDecimal(plain)), QVariant(plain)}, {}};
}

Reading ReadBoolean(const TableEditLoad::ColumnFacts& facts, const QString& entry)
{
    static const QStringList yes{QStringLiteral("true"), QStringLiteral("t"),  QStringLiteral("yes"),
                                 QStringLiteral("y"),    QStringLiteral("on"), QStringLiteral("1")};
    static const QStringList no{QStringLiteral("false"), QStringLiteral("f"),   QStringLiteral("no"),
                                QStringLiteral("n"),     QStringLiteral("off"), QStringLiteral("0")};
    const QString word = entry.trimmed().toLower();
    if (yes.contains(word))
        return {Typed{Variant(true), QVariant(true)}, {}};
    if (no.contains(word))
        return {Typed{Variant(false), QVariant(false)}, {}};
    return Refused(facts, entry);
}

} // namespace

// Changes only the decimal point and adds no group separators; DecimalOf reads the result back.
QString ShownDecimal(const QString& plain)
{
    return QString(plain).replace(u'.', RegionalSettings::Current().decimalPoint());
}

TableEditLoad::ColumnFacts FactsOf(const QString& name, const QString& declaredType, const Variant& declaredLength,
                                   const Variant& precision, const Variant& scale)
{
    // Also finds the length in CHARACTER VARYING(50), as anything but a parenthesis may stand
    // between CHAR and the opening one.
    static const QRegularExpression length(QStringLiteral("CHAR[^(]*\\(\\s*(\\d+)\\s*\\)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression digits(QStringLiteral("\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"));
    const QString type = declaredType.toUpper();
    const auto known = [](const Variant& value) { return !value.IsNull() && !value.IsEmpty(); };
    TableEditLoad::ColumnFacts facts;
    facts.name = name;
    if (known(declaredLength))
        facts.maxLength = declaredLength.ToLong();
    else if (const QRegularExpressionMatch match = length.match(type); match.hasMatch())
        facts.maxLength = match.captured(1).toInt();
    facts.real = HasAny(type, {"REAL", "FLOA", "DOUB"});
    facts.exact = HasAny(type, {"NUMERIC", "DECIMAL"});
    // INTERVAL and POINT contain the letters INT, and INTEGER[] is an array, so these are ruled
    // out by name.
    facts.whole = !facts.real && !facts.exact && type.contains(QStringLiteral("INT")) &&
                  !HasAny(type, {"INTERVAL", "POINT", "[]"}) && type != QStringLiteral("ARRAY");
    facts.number = facts.whole || facts.exact || facts.real;
    facts.boolean = type == QStringLiteral("BOOLEAN") || type == QStringLiteral("BOOL");
    if (facts.exact) {
        // The engine's own figures win over the declared text. NUMERIC(10,2) yields 10 and 2,
        // NUMERIC(10) yields 10 and 0, and a bare NUMERIC keeps the defaults for unknown.
        if (known(precision)) {
            facts.precision = precision.ToLong();
            facts.scale = known(scale) ? scale.ToLong() : 0;
        } else if (const QRegularExpressionMatch match = digits.match(type); match.hasMatch()) {
            facts.precision = match.captured(1).toInt();
            facts.scale = match.captured(2).isEmpty() ? 0 : match.captured(2).toInt();
        }
    }
    // TIMESTAMP and DATETIME set both date and time, because their names contain TIME as well.
    facts.date = type.contains(QStringLiteral("DATE")) || type.contains(QStringLiteral("TIMESTAMP"));
    facts.time = type.contains(QStringLiteral("TIME"));
    facts.binary = type.contains(QStringLiteral("BLOB")) || type == QStringLiteral("BYTEA");
    return facts;
}

Reading Read(const TableEditLoad::ColumnFacts& facts, const QString& entry, const SqlDialect& dialect)
{
    if (facts.whole)
        return ReadWhole(facts, entry);
    if (facts.exact)
        return ReadExact(facts, entry, dialect);
    // Whole and exact columns also have the number flag set, so they must be handled above; only
    // reals may go through a double.
    if (facts.number) {
        const std::optional<double> number = RegionalSettings::ParseNumber(entry);
        if (!number)
            return Refused(facts, entry);
        return {Typed{Variant(*number), QVariant(*number)}, {}};
    }
    if (facts.boolean)
        return ReadBoolean(facts, entry);
    if (facts.date || facts.time) {
        const std::optional<double> serial = RegionalSettings::ParseDate(entry);
        if (!serial)
            return Refused(facts, entry);
        // The row keeps the date serial, while the dialect decides in which form it is bound.
        return {Typed{Variant::FromDate(*serial),
                      dialect.BindValue(QueryParameter::DateSerial{*serial}, StoredProcedure::ParameterType::Date)},
                {}};
    }
    // Other columns take the entry exactly as typed, surrounding blanks included; the length limit
    // is checked by the caller.
    return {Typed{Variant(entry), QVariant(entry)}, {}};
}

} // namespace TableEditEntry
