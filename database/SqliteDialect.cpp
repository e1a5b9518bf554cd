#include "database/SqliteDialect.h"

#include "database/ConnectionInfo.h"
#include "database/DatabaseErrors.h"
#include "database/SqlText.h"
#include "foundation/LbxError.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

void SqliteDialect::Configure(QSqlDatabase& database, const ConnectionInfo& info) const
{
    const QString file = info.GetExtraParam(QStringLiteral("Database"), QString());
    if (file.isEmpty())
        throw LbxError(DatabaseErrors::ConnectFailed, QStringLiteral("The connection string names no database file"));
    database.setDatabaseName(file);
    // A writer waits for another up to the command time-out of 30 seconds before it fails.
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
}

void SqliteDialect::StartSession(QSqlDatabase& database) const
{
    // Foreign keys are checked only when each connection asks; the write-ahead log lets the
    // main screen read while another window writes.
    for (const char* pragma : {"PRAGMA foreign_keys = ON", "PRAGMA journal_mode = WAL"}) {
        QSqlQuery query(database);
        if (!query.exec(QString::fromLatin1(pragma)))
            throw LbxError(DatabaseErrors::ConnectFailed, query.lastError().text());
    }
}

QString SqliteDialect::BeginStatement(bool writes) const
{
    // A call that writes takes the write lock at its start, so that two callers can never both
    // read and then find that neither may write.
    return writes ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

QString SqliteDialect::Placeholder(StoredProcedure::ParameterType) const
{
    return QStringLiteral("?");
}

QString SqliteDialect::NowExpression() const
{
    return QStringLiteral("strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')");
}

QString SqliteDialect::TranslateScriptStatement(const QString& statement) const
{
    // SQLite loads no server extensions: the functions that a script asks one for are
    // registered by the program on each connection instead.
    static const QRegularExpression createExtension(QStringLiteral(R"(^\s*CREATE\s+EXTENSION\b)"),
                                                    QRegularExpression::CaseInsensitiveOption);
    if (createExtension.match(SqlText::SkipLeadingComments(statement)).hasMatch())
        return QStringLiteral("SELECT 1");
    static const QRegularExpression serialKey(QStringLiteral(R"(\bSERIAL\s+PRIMARY\s+KEY\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
    // Only INTEGER PRIMARY KEY is SQLite's generated row id; AUTOINCREMENT keeps the ids of
    // deleted rows from coming back.
    return SqlText::ReplaceInCode(statement, serialKey, [](const QRegularExpressionMatch&) {
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    });
}

QString SqliteDialect::TableExistsQuery() const
{
    return QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)");
}

QString SqliteDialect::ColumnExistsQuery() const
{
    return QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE lower(name) = lower(?)");
}

Variant SqliteDialect::ReadValue(const QVariant& value) const
{
    if (!value.isNull() && value.typeId() == QMetaType::QString) {
        if (const std::optional<double> serial = SerialOfDateText(value.toString()))
            return Variant::FromDate(*serial);
    }
    return SqlDialect::ReadValue(value);
}
