// Searches typed in any letter case find the same people on both engines, also where the first
// letter is not ASCII ("ød" finds Ødegård), and an embedded database whose indexes were built by
// SQLite's ASCII-only lower() finds them once the start-up has upgraded it.
#include "DatabaseFixture.h"

#include "database/DBQuery.h"
#include "database/DatabaseHost.h"
#include "database/DatabaseVersioning.h"
#include "database/RecordSet.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace {

class CaseFoldingTest : public DatabaseTest
{
protected:
    // The stored names a procedure answers for the parameters, in its order.
    QStringList Found(const char* procedure, const QList<std::pair<const char*, QString>>& parameters)
    {
        DBQuery query = Db().CreateQuery(QString::fromLatin1(procedure));
        for (const auto& [name, value] : parameters)
            query.AddStringParameter(QString::fromLatin1(name), value, 50);
        QStringList names;
        for (std::shared_ptr<RecordSet> rows = query.OpenQuery(); rows && !rows->AtEnd(); rows->MoveNext())
            names << rows->Field(QStringLiteral("Name")).ToText();
        return names;
    }
    void AddPeople()
    {
        for (const char* name : {"Ødegård!Ola", "ødegaard!Kari", "Łukasiewicz!Jan", "Élodie!Anne", "Olsen!Per"}) {
            AddStaff(QString::fromUtf8(name));
            AddVisitor(QString::fromUtf8(name));
        }
    }
};

TEST_P(CaseFoldingTest, EverySearchFoldsEveryLetter)
{
    AddPeople();
    struct Case
    {
        const char* procedure;
        const char* surname;
        const char* forename;
        QStringList names;
    };
    const Case cases[] = {
        {"FindStaff", "ød", "", {"ødegaard!Kari", "Ødegård!Ola"}},
        {"FindStaff", "ØDEGÅ", "o", {"Ødegård!Ola"}},
        {"FindStaff", "łuk", "", {"Łukasiewicz!Jan"}},
        {"FindVisitor", "éLO", "", {"Élodie!Anne"}},
        {"FindVisitor", "ødegaa", "", {"ødegaard!Kari"}},
        {"FindVisitor", "o", "", {"Olsen!Per"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.procedure) + " " + c.surname);
        EXPECT_EQ(Found(c.procedure,
                        {{"@Surname", QString::fromUtf8(c.surname)}, {"@Forename", QString::fromUtf8(c.forename)}}),
                  c.names);
    }
    // The staff window's filter.
    EXPECT_EQ(Found("StaffListCurrent", {{"@Filter", QStringLiteral("łU")}}),
              QStringList{QString::fromUtf8("Łukasiewicz!Jan")});
}

TEST_P(CaseFoldingTest, AnEmbeddedDatabaseIndexedByTheAsciiLowerIsRebuiltByTheUpgrade)
{
    if (IsPostgres())
        GTEST_SKIP() << "PostgreSQL's own lower() folds every letter";
    AddPeople();
    // The file's indexes rebuilt by a connection with SQLite's built-in lower(), as every
    // database made before this version was indexed.
    const QRegularExpressionMatch file =
        QRegularExpression(QStringLiteral("Database=([^;]+)")).match(m_database->ConnectionString());
    ASSERT_TRUE(file.hasMatch());
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.captured(1).toUtf8().constData(), &raw), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw, "REINDEX", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    ASSERT_NE(Scalar(QStringLiteral("PRAGMA integrity_check")).ToText(), QStringLiteral("ok"));

    RunScript(QStringLiteral("CREATE PROCEDURE lbx_SchemaVersion AS\nSELECT 2 AS Version\nGO"));
    DatabaseHost::SetProgramFolder(ScriptFolder());
    DatabaseVersioning(Connection());
    EXPECT_EQ(Scalar(QStringLiteral("PRAGMA integrity_check")).ToText(), QStringLiteral("ok"));
    EXPECT_EQ(Found("FindStaff", {{"@Surname", QString::fromUtf8("øde")}, {"@Forename", QString()}}).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, CaseFoldingTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
