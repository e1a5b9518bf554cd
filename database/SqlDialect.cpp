#include "database/SqlDialect.h"

#include "database/ConnectionInfo.h"
#include "database/DatabaseErrors.h"
#include "database/PostgresDialect.h"
#include "database/SqlText.h"
#include "database/SqliteDialect.h"
#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace {

const QRegularExpression GetDate(QStringLiteral(R"(\bGETDATE\s*\(\s*\))"), QRegularExpression::CaseInsensitiveOption);
const QRegularExpression ParameterName(QStringLiteral(R"((?<![@\w])@([A-Za-z_]\w*))"));
const QRegularExpression ReadsOnly(QStringLiteral(R"(^\s*(SELECT|WITH|VALUES)\b)"),
                                   QRegularExpression::CaseInsensitiveOption);
// A query may still change data through a part of its own ("WITH Done AS (UPDATE ...)"); a word
// of a change anywhere in it counts it as a change.
const QRegularExpression ChangesData(QStringLiteral(R"(\b(INSERT|UPDATE|DELETE|MERGE)\b)"),
                                     QRegularExpression::CaseInsensitiveOption);

// The value of the ASCII digits text[from, from + count); -1 when one is not a digit.
int DigitsAt(const QString& text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

int DaysInMonth(int year, int month)
{
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : Days[month - 1];
}

// The Julian day number of a Gregorian date of a year from 1 on.
qint64 JulianDay(int year, int month, int day)
{
    // Counted from 1 March, so that a leap day ends its year.
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 1 March of year 0 is Julian day 1721120.
    return qint64(era) * 146097 + dayOfEra + 1721120;
}

} // namespace

SqlDialect::~SqlDialect() = default;

const SqlDialect& SqlDialect::For(const ConnectionInfo& info)
{
    static const SqliteDialect sqlite;
    static const PostgresDialect postgres;
    switch (info.ConnectionType()) {
    case ConnectionInfo::NotSet:
    case ConnectionInfo::Sqlite:
        return sqlite;
    case ConnectionInfo::PostgreSql:
        return postgres;
    default:
        throw LbxError(DatabaseErrors::ConnectFailed,
                       QStringLiteral("The database driver \"%1\" is not supported").arg(info.Driver));
    }
}

QString SqlDialect::TranslateScriptStatement(const QString& statement) const
{
    return statement;
}

QVariant SqlDialect::BindValue(const QueryParameter::Value& value, StoredProcedure::ParameterType type) const
{
    using Type = StoredProcedure::ParameterType;
    if (std::holds_alternative<QueryParameter::Null>(value)) {
        switch (type) {
        case Type::Integer:
            return QVariant(QMetaType(QMetaType::Int));
        case Type::Boolean:
            return QVariant(QMetaType(QMetaType::Bool));
        case Type::Number:
            return QVariant(QMetaType(QMetaType::Double));
        case Type::Binary:
            return QVariant(QMetaType(QMetaType::QByteArray));
        case Type::Text:
        case Type::Date:
            return QVariant(QMetaType(QMetaType::QString));
        }
    }
    if (const auto* number = std::get_if<qint32>(&value)) {
        if (type == Type::Boolean)
            return QVariant(*number != 0);
        return QVariant(*number);
    }
    if (const auto* flag = std::get_if<bool>(&value)) {
        if (type == Type::Integer || type == Type::Number)
            return QVariant(*flag ? 1 : 0);
        return QVariant(*flag);
    }
    // A null QString would reach the server as NULL; a text parameter is a text, if empty.
    if (const auto* text = std::get_if<QString>(&value))
        return QVariant(text->isNull() ? QStringLiteral("") : *text);
    if (const auto* date = std::get_if<QueryParameter::DateSerial>(&value))
        return QVariant(DateText(date->value));
    return QVariant(std::get<QByteArray>(value));
}

Variant SqlDialect::ReadValue(const QVariant& value) const
{
    if (value.isNull())
        return Variant::Null();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return Variant(value.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
        return Variant(static_cast<qint32>(value.toInt()));
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        // The engines count in 64 bits; a count or id that fits is a 32-bit whole number.
        bool ok = false;
        const qlonglong whole = value.toLongLong(&ok);
        if (ok && whole >= std::numeric_limits<qint32>::min() && whole <= std::numeric_limits<qint32>::max())
            return Variant(static_cast<qint32>(whole));
        return Variant(value.toDouble());
    }
    case QMetaType::Float:
    case QMetaType::Double:
        return Variant(value.toDouble());
    case QMetaType::QDateTime: {
        // The wall-clock date and time as stored: no time-zone arithmetic.
        const QDateTime stamp = value.toDateTime();
        return Variant::FromDate(DateSerial::FromDateAndTime(stamp.date(), stamp.time()));
    }
    case QMetaType::QDate:
        return Variant::FromDate(DateSerial::FromDate(value.toDate()));
    case QMetaType::QTime:
        return Variant::FromDate(DateSerial::FromTime(value.toTime()));
    default:
        return Variant(value.toString());
    }
}

bool SqlDialect::NextRow(QSqlQuery& query, QVariant* row, int count, QSqlError& error, RowCursor& cursor) const
{
    if (cursor.ended)
        return false;
    if (!query.next()) {
        cursor.ended = true;
        error = query.lastError();
        return false;
    }
    for (int i = 0; i < count; ++i)
        row[i] = query.value(i);
    return true;
}

QString SqlDialect::ReplaceNow(const QString& statement) const
{
    const QString now = NowExpression();
    return SqlText::ReplaceInCode(statement, GetDate, [&](const QRegularExpressionMatch&) { return now; });
}

CompiledProcedure SqlDialect::Compile(const StoredProcedure& procedure) const
{
    CompiledProcedure compiled;
    compiled.definition = procedure;
    for (const QString& text : SqlText::SplitStatements(procedure.Body())) {
        CompiledStatement statement;
        statement.sql = SqlText::ReplaceInCode(ReplaceNow(text), ParameterName, [&](const QRegularExpressionMatch& m) {
            const int index = procedure.IndexOf(m.captured(0));
            if (index < 0) {
                throw LbxError(DatabaseErrors::SyntaxError,
                               QStringLiteral("Procedure %1 uses %2, which it does not declare")
                                   .arg(procedure.Name(), m.captured(0)));
            }
            statement.parameterIndexes.append(index);
            return Placeholder(procedure.Parameters().at(index).type);
        });
        if (!ReadsOnly.match(statement.sql).hasMatch() || ChangesData.match(statement.sql).hasMatch())
            compiled.writes = true;
        compiled.statements.push_back(std::move(statement));
    }
    return compiled;
}

QString SqlDialect::DateText(double serial)
{
    // Date and time of day apart, so that no local-time rule (a summer-time gap) can move them.
    const QLocale c = QLocale::c();
    return c.toString(DateSerial::ToDate(serial), QStringLiteral("yyyy-MM-dd")) + u' ' +
           c.toString(DateSerial::ToTime(serial), QStringLiteral("HH:mm:ss.zzz"));
}

std::optional<double> SqlDialect::SerialOfDateText(const QString& text)
{
    // "yyyy-MM-dd HH:mm:ss.zzz", read by hand: every text value of a result set passes here.
    if (text.size() != 23)
        return std::nullopt;
    static constexpr struct
    {
        qsizetype at;
        char16_t separator;
    } Separators[] = {{4, u'-'}, {7, u'-'}, {10, u' '}, {13, u':'}, {16, u':'}, {19, u'.'}};
    for (const auto& separator : Separators) {
        if (text.at(separator.at) != separator.separator)
            return std::nullopt;
    }
    const int year = DigitsAt(text, 0, 4);
    const int month = DigitsAt(text, 5, 2);
    const int day = DigitsAt(text, 8, 2);
    const int hour = DigitsAt(text, 11, 2);
    const int minute = DigitsAt(text, 14, 2);
    const int second = DigitsAt(text, 17, 2);
    const int millisecond = DigitsAt(text, 20, 3);
    if (std::min({year, month, day, hour, minute, second, millisecond}) < 0)
        return std::nullopt;
    // The day checked and counted by hand too, as QDate counts it (the Gregorian calendar back to
    // year 1, with no year 0), without its calendar's work for each value.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;
    return DateSerial::FromDayAndTime(JulianDay(year, month, day) - DateSerial::EpochJulianDay,
                                      ((hour * 60 + minute) * 60 + second) * 1000 + millisecond);
}

QString SqlDialect::QuoteIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}
