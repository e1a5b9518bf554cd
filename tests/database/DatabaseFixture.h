// The database tests' common ground: every engine-dependent test runs once on a temporary SQLite
// file and once on the PostgreSQL server that tools/with-postgres starts (LBX_TEST_PG_HOST,
// LBX_TEST_PG_PORT, LBX_TEST_PG_USER, LBX_TEST_PG_DATABASE). Each test gets a database of its
// own, made by createdatabase.sql and the default-data calls exactly as the creation makes one,
// and the program-wide database object connected to it. Message boxes go to a RecordingNotifier.
//
// Without the LBX_TEST_PG_* variables the PostgreSQL tests fail, saying so: CI always has the
// server, so a silent skip would hide a whole engine.
#pragma once

#include "database/DatabaseConnection.h"
#include "database/LbxDatabase.h"
#include "foundation/RecordingNotifier.h"
#include "foundation/StringList.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

enum class Engine
{
    Sqlite,
    Postgres,
};

std::string EngineName(const testing::TestParamInfo<Engine>& info);

// A fresh, empty database of one engine, dropped again when the object goes.
class ScratchDatabase
{
public:
    // Fails the test (gtest fatal failure in the caller's check) when PostgreSQL is not configured.
    explicit ScratchDatabase(Engine engine);
    ~ScratchDatabase();

    bool Ready() const { return !m_connectionString.isEmpty(); }
    QString Problem() const { return m_problem; }
    QString ConnectionString() const { return m_connectionString; }
    QString PostgresDatabaseName() const { return m_pgDatabase; }

    // A connection string to the PostgreSQL test server's own database (for administration).
    static QString PostgresAdminConnectionString(QString* problem);

private:
    Engine m_engine;
    QTemporaryDir m_folder;
    QString m_pgDatabase;
    QString m_connectionString;
    QString m_problem;
};

class DatabaseTest : public testing::TestWithParam<Engine>
{
protected:
    void SetUp() override;
    void TearDown() override;

    LbxDatabase& Db() { return LbxDatabase::Instance(); }
    DatabaseConnection& Connection() { return *LbxDatabase::Instance().dbConn(); }
    bool IsPostgres() const { return GetParam() == Engine::Postgres; }

    // Runs a script text (batches split at GO lines) on the program-wide connection.
    void RunScript(const QString& text);
    // A visitor row with these values, its surname and forename taken from the stored name; its id.
    qint32 AddVisitor(const QString& name, const QString& company = QString(), const QString& carReg = QString());
    // A staff member through CreateStaff; its id.
    qint32 AddStaff(const QString& name, const QString& dept = QString(), const QString& carReg = QString());
    // A single value read by SQL text.
    Variant Scalar(const QString& sql, const QList<QVariant>& values = {});
    // The notes (boxes titled "Note") shown so far.
    QStringList Notes() const;
    // Every box shown so far, for failure messages.
    QString Messages() const;

    // The folder that the creation script comes from (beside the test program).
    static QString ScriptFolder();
    static StringList LoadScript(const QString& fileName);
    static StringList LinesOf(const QString& text);

    std::unique_ptr<ScratchDatabase> m_database;
    RecordingNotifier m_notifier;
    ScopedNotifier m_useNotifier{m_notifier};
};
