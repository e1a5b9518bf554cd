// SQLite: the embedded database of a single reception PC, one file. Its link cannot break. Dates
// are kept as text in the one form the dialect writes ("yyyy-MM-dd HH:mm:ss.zzz"), and a text in
// exactly that form reads back as a date.
#pragma once

#include "database/SqlDialect.h"

class SqliteDialect : public SqlDialect
{
public:
    QString Engine() const override { return QStringLiteral("SQLITE"); }
    QString DriverName() const override { return QStringLiteral("QSQLITE"); }
    void Configure(QSqlDatabase& database, const ConnectionInfo& info) const override;
    void StartSession(QSqlDatabase& database) const override;
    bool CanLoseConnection() const override { return false; }
    bool EnforcesColumnTypes() const override { return false; }
    QString BeginStatement(bool writes) const override;
    // Every statement has its own cursor on the file.
    bool ReadsRowsBesideOtherStatements() const override { return true; }
    QString Placeholder(StoredProcedure::ParameterType type) const override;
    QString NowExpression() const override;
    QString TranslateScriptStatement(const QString& statement) const override;
    QString TableExistsQuery() const override;
    QString ColumnExistsQuery() const override;
    const SchemaQueries& Schema() const override;
    WrittenRun RunAsWritten(const QSqlDatabase& database, const QString& text, qsizetype rowLimit,
                            const RowPages& pages) const override;
    std::function<void()> Interrupter(const QSqlDatabase& database) const override;
    void CheckSingleStatement(const QSqlDatabase& database, const QString& sql) const override;
    Variant ReadValue(const QVariant& value) const override;
    bool NextRow(QSqlQuery& query, QVariant* row, int count, QSqlError& error, RowCursor& cursor) const override;

    // The text cut where SQLite finds a statement complete; pieces of nothing but blanks and
    // comments left out.
    static QStringList StatementsOf(const QString& text);
};
