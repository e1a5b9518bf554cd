// PostgreSQL: the shared database of a site's reception PCs. The link to the server can break
// (a server restart), so every call runs in a transaction that tells at its start whether the
// link still holds. Parameters are cast to their declared types, since the server must know each
// placeholder's type when it prepares a statement. The session's time zone is the PC's, so the
// server's current time is the same local time of day that the PC binds.
#pragma once

#include "database/SqlDialect.h"

class PostgresDialect : public SqlDialect
{
public:
    QString Engine() const override { return QStringLiteral("POSTGRESQL"); }
    QString DriverName() const override { return QStringLiteral("QPSQL"); }
    void Configure(QSqlDatabase& database, const ConnectionInfo& info) const override;
    void StartSession(QSqlDatabase& database) const override;
    bool CanLoseConnection() const override { return true; }
    bool LinkBroken(const QSqlDatabase& database) const override;
    bool EnforcesColumnTypes() const override { return true; }
    QString BeginStatement(bool writes) const override;
    // The driver reads a forward-only result off the link row by row, and another statement
    // run meanwhile drops the rest.
    bool ReadsRowsBesideOtherStatements() const override { return false; }
    QString Placeholder(StoredProcedure::ParameterType type) const override;
    QString NowExpression() const override;
    QString TableExistsQuery() const override;
    QString ColumnExistsQuery() const override;
    const SchemaQueries& Schema() const override;
    WrittenRun RunAsWritten(const QSqlDatabase& database, const QString& text, qsizetype rowLimit,
                            const RowPages& pages) const override;
    std::function<void()> Interrupter(const QSqlDatabase& database) const override;
    void CheckSingleStatement(const QSqlDatabase& database, const QString& sql) const override;
};
