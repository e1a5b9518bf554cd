// A stored procedure made ready to run on one connection: its statements with the engine's
// placeholders, which procedure parameter each placeholder takes, and, once run, the prepared
// statement and its column names, kept for the next call.
#pragma once

#include "database/RecordSet.h"
#include "database/StoredProcedure.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <memory>

struct CompiledStatement
{
    QString sql;
    // For each placeholder in order, the position of the procedure parameter it takes.
    QList<int> parameterIndexes;
    // Shared with a reading of its rows that is still going on, which a call made meanwhile (from
    // the message loop) then leaves alone.
    std::shared_ptr<QSqlQuery> prepared;
    std::shared_ptr<const RecordSet::Columns> columns;
};

struct CompiledProcedure
{
    StoredProcedure definition;
    std::vector<CompiledStatement> statements;
    // True when a statement may change data; such a call takes the write lock at once.
    bool writes = false;

    // Drops the prepared statements (before their connection closes); the texts stay.
    void ForgetPrepared()
    {
        for (CompiledStatement& statement : statements) {
            statement.prepared.reset();
            statement.columns.reset();
        }
    }
};
