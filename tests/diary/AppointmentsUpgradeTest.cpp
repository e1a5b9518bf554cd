// A database made before the appointment editors gets their columns and procedures at the next
// start, and then stores appointments.
#include "AppointmentFixture.h"

#include "database/DatabaseHost.h"
#include "database/DatabaseVersioning.h"
#include "diary/AppointmentDetails.h"

namespace {

using AppointmentsUpgradeTest = AppointmentTest;

TEST_P(AppointmentsUpgradeTest, AnOlderDatabaseGetsTheAppointmentObjects)
{
    // One list serves both the drops and the later checks, so a name added here is covered on both
    // sides.
    const QStringList procedures{"OpenAppointment",
                                 "OpenAppointmentGroup",
                                 "SaveAppointment",
                                 "DeleteAppointment",
                                 "DeleteOldAppointments",
                                 "ReportExpectedVisitorsAll",
                                 "ReportExpectedVisitorsRange",
                                 "ReportExpectedVisitorsToday",
                                 "ReportExpectedVisitorsTomorrow"};
    const QStringList columns{"Comments", "BuildingId", "Status"};
    for (const QString& name : procedures)
        Connection().DropProcedure(name);
    // The table itself stays and loses one column per script, for example "ALTER TABLE
    // Appointments DROP COLUMN Status" followed by GO.
    for (const QString& column : columns)
        RunScript(QStringLiteral("ALTER TABLE Appointments DROP COLUMN %1\nGO").arg(column));

    DatabaseHost::SetProgramFolder(ScriptFolder());
    DatabaseVersioning(Connection());
    // EXPECT rather than ASSERT lets a single run report every column and procedure that did not
    // come back.
    for (const QString& column : columns)
        EXPECT_TRUE(Connection().ColumnExists(QStringLiteral("Appointments"), column)) << column.toStdString();
    for (const QString& name : procedures)
        EXPECT_TRUE(Connection().ProcedureExists(name)) << name.toStdString();

    // AddAppointment() writes the row before Load() reads it by the returned id. The row carries a
    // comment and building 1, so the save goes through columns dropped above.
    AppointmentDetails details;
    ASSERT_TRUE(details.Load(AddAppointment(m_visitor, At(9, 0, 1), 0, QStringLiteral("Parking"))))
        << Messages().toStdString();
    EXPECT_EQ(details.Comments, QStringLiteral("Parking"));
}

// Each engine gets its own run of the upgrade.
INSTANTIATE_TEST_SUITE_P(Engines, AppointmentsUpgradeTest, testing::Values(Engine::Sqlite, Engine::Postgres),
                         EngineName);

} // namespace
