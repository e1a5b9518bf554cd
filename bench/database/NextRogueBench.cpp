// The main screen's heartbeat query over the register of 1,000,000 visitors, of whom one in
// 50,000 is excluded, with a few staff who have left: GetNextRogue through LbxDatabase as the
// heartbeat calls it, walking the gallery entry by entry (and past its end, where a beat finds
// nothing), on SQLite and on PostgreSQL.
//
// PostgreSQL cases need a server: run under tools/with-postgres (LBX_TEST_PG_* variables).
#include "bench/database/VisitorRegister.h"
#include "database/DatabaseConnection.h"
#include "database/LbxDatabase.h"
#include "database/RecordSet.h"

#include <QSet>
#include <benchmark/benchmark.h>

namespace {

// Excludes every 50,000th visitor and marks three members of staff as gone, once per database.
void MakeRogues(const QString& connectionString)
{
    static QSet<QString> made;
    if (made.contains(connectionString))
        return;
    made.insert(connectionString);
    DatabaseConnection connection(connectionString);
    connection.ExecuteText(QStringLiteral("UPDATE Visitor SET Excluded = ? WHERE Id % 50000 = 0"),
                           {QStringLiteral("2024-05-01 10:00:00.000")});
    for (int i = 0; i < 3; ++i)
        connection.ExecuteText(QStringLiteral("INSERT INTO Staff (Name, Surname, Forename, PersonLeft) "
                                              "VALUES (?, ?, 'Gone', ?)"),
                               {QStringLiteral("Left%1!Gone").arg(i), QStringLiteral("Left%1").arg(i),
                                QStringLiteral("2024-05-02 10:00:00.000")});
}

void Beat(benchmark::State& state, bool postgres, bool pastTheEnd)
{
    BenchDatabases& databases = VisitorRegister();
    if (postgres && databases.postgres.isEmpty()) {
        state.SkipWithError(qPrintable(databases.postgresProblem));
        return;
    }
    const QString connectionString = postgres ? databases.postgres : databases.sqlite;
    MakeRogues(connectionString);
    LbxDatabase& database = LbxDatabase::Instance();
    database.Init(connectionString);
    const qint32 end = 2 * (RegisterVisitors + 10) + 1;
    qint32 entry = pastTheEnd ? end : 0;
    int shown = 0;
    for (auto _ : state) {
        const std::shared_ptr<RecordSet> next = database.CreateQueryLong(QStringLiteral("GetNextRogue"), entry);
        if (next && !next->AtEnd()) {
            entry = next->Field(QStringLiteral("Id")).ToLong();
            ++shown;
        } else {
            entry = pastTheEnd ? end : 0;
        }
    }
    database.Shutdown();
    state.counters["shown"] = shown;
}

[[maybe_unused]] const bool Registered = [] {
    for (const bool postgres : {false, true}) {
        for (const bool pastTheEnd : {false, true}) {
            const std::string name = std::string("Heartbeat/") + (postgres ? "PostgreSQL/" : "SQLite/") +
                                     (pastTheEnd ? "PastTheEnd" : "Gallery");
            benchmark::RegisterBenchmark(name.c_str(), [postgres, pastTheEnd](benchmark::State& state) {
                Beat(state, postgres, pastTheEnd);
            })->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

} // namespace
