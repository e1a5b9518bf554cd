// The schema check of every new connection: the staff car-registration repair and the upgrade
// protocol (a missing lbx_SchemaVersion means version 0; below 2 runs UpdateDatabase.sql).
#include "DatabaseFixture.h"

#include "database/DatabaseHost.h"
#include "database/DatabaseVersioning.h"
#include "database/StaffCarRegProcedures.h"
#include "database/StoredProcedure.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// SetUp has already made a database with the current schema, so a test first changes it to the
// state it needs, chooses the program folder if the upgrade matters, and then calls
// DatabaseVersioning on the open connection.
class DatabaseVersioningTest : public DatabaseTest
{
protected:
    // A program folder with this upgrade script in it (none for an empty text).
    void UseProgramFolder(const QString& upgradeScript)
    {
        // Only a null text, as QString() gives, leaves the file out; an empty text that is not
        // null would write an empty script.
        if (!upgradeScript.isNull()) {
            // The file is closed at the end of this block, so its contents are on disk before the
            // upgrade reads them.
            QFile file(m_programFolder.filePath(QStringLiteral("UpdateDatabase.sql")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(upgradeScript.toUtf8());
        }
        DatabaseHost::SetProgramFolder(m_programFolder.path());
    }

    // The argument is compared with the Info column, which holds the routine's name; the column
    // called Location holds the activity trail.
    qint32 ErrorRecords(const QString& location)
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM ErrorLog WHERE Info = ?"), {location}).ToLong();
    }

    // Lives as long as the test object, so the folder is still there when TearDown resets the
    // program folder.
    QTemporaryDir m_programFolder;
};

TEST_P(DatabaseVersioningTest, ACurrentDatabaseIsLeftAsItIs)
{
    // The script leaves a trace if it runs: one row in Locations. No row and no box together show
    // that the upgrade was not started.
    UseProgramFolder(QStringLiteral("INSERT INTO Locations (Name) VALUES ('upgraded')\nGO"));
    DatabaseVersioning(Connection());
    EXPECT_TRUE(m_notifier.Messages().empty());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Locations")).ToLong(), 0);
}

TEST_P(DatabaseVersioningTest, AMissingVersionProcedureMeansVersionZeroUntilTheUpgradeMakesIt)
{
    Connection().DropProcedure(QStringLiteral("lbx_SchemaVersion"));
    UseProgramFolder(QStringLiteral("INSERT INTO Locations (Name) VALUES ('upgraded')\nGO\n"));
    // Each start upgrades again while the script does not make the version procedure.
    DatabaseVersioning(Connection());
    // The version is still 0 after the first run, so the script runs again: two notes, and one
    // Locations row from each run.
    DatabaseVersioning(Connection());
    EXPECT_EQ(Notes(), (QStringList{QStringLiteral("Database Created"), QStringLiteral("Database Created")}));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Locations")).ToLong(), 2);

    // The real upgrade script brings it to version 3; afterwards nothing runs.
    DatabaseHost::SetProgramFolder(ScriptFolder());
    m_notifier.Clear();
    DatabaseVersioning(Connection());
    EXPECT_EQ(Notes(), QStringList{QStringLiteral("Database Created")});
    EXPECT_EQ(Db().CreateQueryNoArgs(QStringLiteral("EXEC lbx_SchemaVersion"))->Field(0).ToLong(), 3);
    m_notifier.Clear();
    // Version 3 is not below 2, so this call must show nothing.
    DatabaseVersioning(Connection());
    EXPECT_TRUE(m_notifier.Messages().empty());
}

TEST_P(DatabaseVersioningTest, AVersionBelowTwoRunsTheUpgrade)
{
    for (const char* version : {"0", "1"}) {
        SCOPED_TRACE(version);
        m_notifier.Clear();
        // The procedure already exists, from the creation script in the first round and from the
        // upgrade in the second, so this definition has to replace it. Each round starts from its
        // own version and ends at 3.
        RunScript(QStringLiteral("CREATE PROCEDURE lbx_SchemaVersion AS\nSELECT %1\nGO").arg(version));
        DatabaseHost::SetProgramFolder(ScriptFolder());
        DatabaseVersioning(Connection());
        EXPECT_EQ(Notes(), QStringList{QStringLiteral("Database Created")});
        EXPECT_EQ(Db().CreateQueryNoArgs(QStringLiteral("lbx_SchemaVersion"))->Field(0).ToLong(), 3);
    }
}

TEST_P(DatabaseVersioningTest, AMissingUpgradeScriptIsAnErrorNotACreatedDatabase)
{
    Connection().DropProcedure(QStringLiteral("lbx_SchemaVersion"));
    // The null text makes the folder exist without an UpdateDatabase.sql in it.
    UseProgramFolder(QString());
    DatabaseVersioning(Connection());
    // Fatal, because first() on an empty list is not allowed.
    ASSERT_EQ(Notes().size(), 1);
    EXPECT_TRUE(Notes().first().contains(QStringLiteral("UpdateDatabase.sql"))) << Notes().first().toStdString();
    EXPECT_TRUE(Notes().first().contains(QStringLiteral("This happened when DatabaseVersioning at ")));
    // The failure also goes to ErrorLog, under the name of the routine and once only.
    EXPECT_EQ(ErrorRecords(QStringLiteral("DatabaseVersioning")), 1);
}

TEST_P(DatabaseVersioningTest, AVersionThatIsNoNumberIsLoggedAndTheConnectionStaysUsable)
{
    RunScript(QStringLiteral("CREATE PROCEDURE lbx_SchemaVersion AS\nSELECT 'one'\nGO"));
    DatabaseVersioning(Connection());
    ASSERT_EQ(Notes().size(), 1);
    EXPECT_TRUE(Notes().first().contains(QStringLiteral("DatabaseVersioning")));
    // A further query shows that the failed version check did not leave the connection unusable.
    EXPECT_TRUE(Db().CreateQueryNoArgs(QStringLiteral("GetLocations")));
}

TEST_P(DatabaseVersioningTest, AStaffTableWithoutCarRegGetsTheColumnAndItsProcedures)
{
    // A database of before the column: its procedures do not know it either.
    Connection().ExecuteBatch(QStringLiteral("DROP INDEX Staff_CarReg;\nALTER TABLE Staff DROP COLUMN CarReg"));
    // With these gone as well, the check has to restore both the column and the procedures that
    // use it.
    for (const char* name : {"ReportCurrentlyIn", "CreateStaff", "SaveStaff", "ReportCarReg"})
        Connection().DropProcedure(QString::fromLatin1(name));
    // Makes sure that the preparation worked; with the column still there, the later checks would
    // prove nothing.
    ASSERT_FALSE(Connection().ColumnExists(QStringLiteral("Staff"), QStringLiteral("CarReg")));

    DatabaseVersioning(Connection());
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
    EXPECT_TRUE(Connection().ColumnExists(QStringLiteral("Staff"), QStringLiteral("CarReg")));
    // Succeeds only if CreateStaff is back and accepts a registration.
    const qint32 staff = AddStaff(QStringLiteral("Hope!Ann"), QStringLiteral("Sales"), QStringLiteral("AB12CDE"));
    // The search text "ab" has to find "AB12CDE", so part of a registration in the other letter
    // case is enough.
    const std::shared_ptr<RecordSet> rows =
        Db().CreateQueryString(QStringLiteral("ReportCarReg"), QStringLiteral("ab"), 8);
    ASSERT_TRUE(rows && !rows->AtEnd());
    EXPECT_EQ(rows->Field(QStringLiteral("StaffID")).ToLong(), staff);
    EXPECT_TRUE(Db().CreateQueryNoArgs(QStringLiteral("ReportCurrentlyIn")));
}

TEST_P(DatabaseVersioningTest, TheProgramsCarRegProceduresAreThoseOfTheCreationScript)
{
    // The procedures are held twice, in the program for the repair and in createdatabase.sql. This
    // comparison fails when only one of them is changed, which would let a repaired database
    // differ from a new one.
    for (const QString& batch : StaffCarRegProcedures::Batches()) {
        const StoredProcedure program = StoredProcedure::Parse(batch);
        // Names are looked up in lower case, hence toLower() on the parsed name.
        const std::shared_ptr<RecordSet> stored = Connection().ExecuteText(
            QStringLiteral("SELECT parameters, body FROM lbx_procedures WHERE name = ?"), {program.Name().toLower()});
        ASSERT_FALSE(stored->AtEnd()) << program.Name().toStdString();
        // The script runner ends the script's lines with CR LF.
        auto lines = [](QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); };
        EXPECT_EQ(lines(stored->Field(0).ToText()), program.ParameterText()) << program.Name().toStdString();
        EXPECT_EQ(lines(stored->Field(1).ToText()), program.Body()) << program.Name().toStdString();
    }
}

// Runs each test above once for each engine.
INSTANTIATE_TEST_SUITE_P(Engines, DatabaseVersioningTest, testing::Values(Engine::Sqlite, Engine::Postgres),
                         EngineName);

} // namespace
