// Runs one prepared statement many times on a PostgreSQL connection in one round trip: libpq's
// pipeline mode sends the statement once and every run's values after it, then one sync, and
// reads the results in order. The server runs the runs one after the other, each as its own
// statement, so each stores what it would alone, and the first that fails is known by its place,
// with the server's own reason; the runs after it are not run (the transaction they run in is
// then aborted, as after a plain call's failure).
//
// A plain INSERT of one row whose values are all placeholders or the current time may also be
// given as its table, its columns and where each column's value comes from: a full group of runs
// is then stored by one COPY of that many rows inside a savepoint, which costs the server much
// less than as many statements; should it fail, the savepoint is rolled back and the group's runs
// go one by one as above, which store the runs before the failing one and name it with the
// reason a plain call gives. COPY is not used on a table with statement triggers or rules, which
// would see one statement where the runs make many (or, for rules, none).
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

struct pg_conn;

class PostgresPipeline
{
public:
    // What a group's COPY writes: the table and its columns as the INSERT writes them, and for
    // each column the placeholder of the INSERT whose value it takes (counted from 0), or
    // NowValue for the current time.
    struct CopyShape
    {
        QString table;
        QString columns;
        std::vector<int> sources;
    };
    static constexpr int NowValue = -1;

    // sql: one statement with "?" placeholders, which take the parameters in parameterIndexes'
    // order; parameterCount values make one run. A shape with no table stores no group by COPY.
    PostgresPipeline(pg_conn* connection, const QString& sql, std::vector<int> parameterIndexes, int parameterCount,
                     const CopyShape& copy, int groupRuns);

    // False when the statement's placeholders could not be numbered: such a statement is not
    // run here.
    bool Usable() const { return !m_sql.isEmpty(); }
    // True when the connection is idle inside a transaction block, where runs may go together.
    bool Ready() const;

    // Runs `runs` runs, their values one after the other in `values` (parameterCount texts in
    // UTF-8, each ending in a zero byte, a run's together in parameter order). -1 when every run
    // was stored; else the index of the run that failed, with the reason as a plain call's
    // failure reads ("<the server's message> (<SQLSTATE>)").
    qsizetype Run(const std::vector<const char*>& values, qsizetype runs, QString& reason);

private:
    // True when the COPY stored the runs; False when it was undone again.
    bool CopyGroup(const std::vector<const char*>& values);
    void MapValues(const std::vector<const char*>& values, qsizetype runs);

    pg_conn* m_connection;
    QByteArray m_sql;
    QByteArray m_copyStart;
    std::vector<int> m_copySources;
    int m_groupRuns = 0;
    QByteArray m_copyData;
    std::vector<int> m_parameterIndexes;
    int m_parameterCount;
    std::vector<const char*> m_runValues;
};
