#include "database/PostgresDialect.h"

#include "database/ConnectionInfo.h"
#include "database/DatabaseErrors.h"
#include "foundation/LbxError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>
#include <QTimeZone>

namespace {

// A value inside the driver's option text: between apostrophes, "\" and "'" escaped. The driver
// turns every ";" of that text into a blank, so a value holding one cannot be given.
QString OptionValue(const QString& value)
{
    if (value.contains(u';'))
        throw LbxError(DatabaseErrors::ConnectFailed, QStringLiteral("A connection option may not hold \";\""));
    QString escaped = value;
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + escaped + u'\'';
}

} // namespace

void PostgresDialect::Configure(QSqlDatabase& database, const ConnectionInfo& info) const
{
    database.setHostName(info.SourceName);
    const QString port = info.GetExtraParam(QStringLiteral("Port"), QString());
    if (!port.isEmpty()) {
        bool ok = false;
        const int number = port.toInt(&ok);
        if (!ok || number <= 0 || number > 65535)
            throw LbxError(DatabaseErrors::ConnectFailed,
                           QStringLiteral("The port \"%1\" is not a port number").arg(port));
        database.setPort(number);
    }
    database.setDatabaseName(info.GetExtraParam(QStringLiteral("Database"), QString()));
    database.setUserName(info.Username);

    // The waits the program was written for: 15 seconds to connect and 30 seconds per command
    // (a lock held by another PC fails the call instead of freezing the window). Neither the
    // client library nor the server waits less by default.
    QStringList options{QStringLiteral("connect_timeout=15"),
                        QStringLiteral("options=") + OptionValue(QStringLiteral("-c statement_timeout=30000"))};
    const QString application = QCoreApplication::applicationName();
    if (!application.isEmpty())
        options.append(QStringLiteral("application_name=") + OptionValue(application));
    if (!info.Password.isEmpty()) {
        database.setPassword(info.Password);
    } else if (QFileInfo::exists(info.PasswordFile())) {
        options.append(QStringLiteral("passfile=") + OptionValue(info.PasswordFile()));
    }
    database.setConnectOptions(options.join(u';'));
}

void PostgresDialect::StartSession(QSqlDatabase& database) const
{
    // Without the PC's zone the server's current time would be another zone's time of day. A
    // zone the server does not know leaves the server's own.
    QSqlQuery query(database);
    if (query.prepare(QStringLiteral("SELECT set_config('TimeZone', ?, false)"))) {
        query.addBindValue(QString::fromUtf8(QTimeZone::systemTimeZoneId()));
        query.exec();
    }
}

QString PostgresDialect::BeginStatement(bool) const
{
    return QStringLiteral("BEGIN");
}

QString PostgresDialect::Placeholder(StoredProcedure::ParameterType type) const
{
    using Type = StoredProcedure::ParameterType;
    switch (type) {
    case Type::Integer:
        return QStringLiteral("CAST(? AS INTEGER)");
    case Type::Boolean:
        return QStringLiteral("CAST(? AS BOOLEAN)");
    case Type::Number:
        return QStringLiteral("CAST(? AS DOUBLE PRECISION)");
    case Type::Text:
        return QStringLiteral("CAST(? AS TEXT)");
    case Type::Date:
        return QStringLiteral("CAST(? AS TIMESTAMP(3))");
    case Type::Binary:
        return QStringLiteral("CAST(? AS BYTEA)");
    }
    return QStringLiteral("?");
}

QString PostgresDialect::NowExpression() const
{
    return QStringLiteral("LOCALTIMESTAMP(3)");
}

QString PostgresDialect::TableExistsQuery() const
{
    return QStringLiteral("SELECT 1 FROM information_schema.tables "
                          "WHERE table_schema = current_schema() AND lower(table_name) = lower(?)");
}

QString PostgresDialect::ColumnExistsQuery() const
{
    return QStringLiteral("SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema() "
                          "AND lower(table_name) = lower(?) AND lower(column_name) = lower(?)");
}
