// A version-2 database at the next start: the edited tables get their RowVersion columns and the
// save procedures that check them, and the bureau batch its close by the cards burnt.
#include "DatabaseFixture.h"

#include "database/DBQuery.h"
#include "database/DatabaseHost.h"
#include "database/DatabaseVersioning.h"

namespace {

// Turns a fresh database back into the shape of version 2, runs the versioning on it and checks
// the result. A staff row added before the columns are dropped shows what the upgrade gives to
// existing data, and calls of the upgraded SaveStaff show that the stored procedure itself checks
// the version. The steps build on one another, so their order matters.
class RowVersionUpgradeTest : public DatabaseTest
{
};

TEST_P(RowVersionUpgradeTest, AVersionTwoDatabaseGetsTheRowVersionsAndTheirSaves)
{
    const qint32 member = AddStaff(QStringLiteral("Grey!Ann"), QStringLiteral("Sales"));
    // The database as version 2 left it: no versions, saves that check nothing, no state look-ups.
    const QStringList tables{QStringLiteral("Visitor"),      QStringLiteral("Staff"),
                             QStringLiteral("VisitorTypes"), QStringLiteral("DiaryItems"),
                             QStringLiteral("DiaryThemes"),  QStringLiteral("Appointments")};
    for (const QString& table : tables)
        RunScript(QStringLiteral("ALTER TABLE %1 DROP COLUMN RowVersion\nGO").arg(table));
    // CREATE replaces any procedure of the same name, so the database now reports version 2 and
    // SaveStaff takes only @ID and @Dept.
    RunScript(QStringLiteral("CREATE PROCEDURE lbx_SchemaVersion AS\nSELECT 2 AS Version\nGO\n"
                             "CREATE PROCEDURE SaveStaff (@ID int, @Dept nvarchar(40)) AS\n"
                             "UPDATE Staff SET Dept = @Dept WHERE Id = @ID\nGO\n"
                             "CREATE PROCEDURE CloseBureauGroup @BureaId int AS\n"
                             "UPDATE BureauBatches SET Closed = GETDATE() WHERE Id = @BureaId\nGO"));
    for (const char* procedure : {"OpenAppointmentGroupState", "OpenDiaryThemeState"})
        Connection().DropProcedure(QString::fromLatin1(procedure));
    // Without this check the column tests after the upgrade could pass because the columns had
    // never gone.
    ASSERT_FALSE(Connection().ColumnExists(QStringLiteral("Staff"), QStringLiteral("RowVersion")));

    DatabaseHost::SetProgramFolder(ScriptFolder());
    DatabaseVersioning(Connection());
    EXPECT_EQ(Db().CreateQueryNoArgs(QStringLiteral("lbx_SchemaVersion"))->Field(0).ToLong(), 3);
    for (const QString& table : tables)
        EXPECT_TRUE(Connection().ColumnExists(table, QStringLiteral("RowVersion"))) << table.toStdString();
    for (const char* procedure : {"OpenAppointmentGroupState", "OpenDiaryThemeState"})
        EXPECT_TRUE(Connection().ProcedureExists(QString::fromLatin1(procedure))) << procedure;
    // The row is older than its new column, so it shows the value the upgrade fills in: 1, the
    // version a first save must send.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT RowVersion FROM Staff WHERE Id = ?"), {member}).ToLong(), 1);

    // The stored save checks the version: a stale one stores nothing, the current one raises it.
    const auto save = [&](qint32 version, const QString& dept) {
        DBQuery query = Db().CreateQuery(QStringLiteral("SaveStaff"));
        query.AddIntParameter(QStringLiteral("@ID"), member);
        query.AddStringParameter(QStringLiteral("@Name"), QStringLiteral("Grey!Ann"), 60);
        // Only @Dept gets a value here. QByteArray makes the comparison one of text; two plain
        // char pointers would compare addresses.
        for (const char* name : {"@Email", "@Dept", "@Tel", "@Location", "@AltContact", "@Mobile"})
            query.AddStringParameter(QString::fromLatin1(name), name == QByteArray("@Dept") ? dept : QString(), 60);
        query.AddMemoParameter(QStringLiteral("@Comments"), QString());
        for (const char* name : {"@Surname", "@Forename", "@CarReg"})
            query.AddStringParameter(QString::fromLatin1(name), QString(), 8);
        query.AddIntParameter(QStringLiteral("@RowVersion"), version);
        return query.OpenQueryReturnOptionalLong();
    };
    // The row is at version 1, so 7 is stale and no ID comes back. The next save sends 1, which
    // still matches because the refused save raised nothing; it returns the ID and leaves the row
    // at 2.
    EXPECT_EQ(save(7, QStringLiteral("Stores")), std::nullopt);
    EXPECT_EQ(save(1, QStringLiteral("Stores")), member);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Dept FROM Staff WHERE Id = ?"), {member}).ToText(),
              QStringLiteral("Stores"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT RowVersion FROM Staff WHERE Id = ?"), {member}).ToLong(), 2);
    EXPECT_TRUE(Connection().ProcedureExists(QStringLiteral("CloseBureauGroup")));
    // That the procedure exists proves little, since the version-2 one had the same name; its
    // stored parameters must name @Burnt, which the old one lacked.
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT parameters FROM lbx_procedures WHERE name = 'closebureaugroup'"))
                    .ToText()
                    .contains(QStringLiteral("@Burnt")));

    // Once current, a start changes nothing.
    m_notifier.Clear();
    DatabaseVersioning(Connection());
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, RowVersionUpgradeTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
