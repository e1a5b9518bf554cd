// The staff editor open at two desks on both engines: the second save is told what the first
// changed and keeps exactly the values the operator chose; a save after the other desk deleted the
// member stores nothing, does not bring the member back and says so.
#include "StaffFixture.h"

#include "staff/EditStaffModel.h"

namespace {

class StaffSavedAtTwoDesksTest : public StaffTest
{
protected:
    // Reads the stored value past both editors. The column name is put into the SQL text because a
    // placeholder can bind only values; NULL becomes an empty string, so an unset mobile compares
    // equal to "".
    QString Column(qint32 member, const char* column)
    {
        const Variant value =
            Scalar(QStringLiteral("SELECT %1 FROM Staff WHERE Id = ?").arg(QLatin1String(column)), {member});
        return value.IsNull() ? QString() : value.ToText();
    }
};

TEST_P(StaffSavedAtTwoDesksTest, TheSecondSaveIsToldAndKeepsTheValuesChosen)
{
    struct Case
    {
        const char* name;
        bool writeMine;
        const char* dept;
        const char* mobile;
    };
    // The answer decides for the whole record, not per field. Keeping theirs also drops desk B's
    // mobile number, which desk A never touched; writing mine also puts the department back from
    // "Stores" to "Sales".
    const Case cases[] = {
        {"theirs kept", false, "Stores", ""},
        {"mine written over theirs", true, "Sales", "07700 900456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 member = AddStaff(QStringLiteral("Grey!Ann"), QStringLiteral("Sales"));
        EditStaffModel deskA;
        EditStaffModel deskB;
        ASSERT_TRUE(deskA.Open(member)) << Messages().toStdString();
        // Both desks open before either saves, so desk B still holds "Sales" when desk A stores
        // "Stores".
        ASSERT_TRUE(deskB.Open(member)) << Messages().toStdString();
        deskA.SetText(EditStaffModel::StaffDept, QStringLiteral("Stores"));
        ASSERT_TRUE(deskA.CloseDialog(true)) << Messages().toStdString();
        EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();

        deskB.SetText(EditStaffModel::StaffMobile, QStringLiteral("07700 900456"));
        // The answer is set beforehand because the question is asked inside CloseDialog.
        m_notifier.SetAnswer(c.writeMine);
        EXPECT_EQ(deskB.CloseDialog(true), c.writeMine) << "the window stays open on the stored values";
        ASSERT_EQ(m_notifier.Messages().size(), 1u) << Messages().toStdString();
        EXPECT_TRUE(
            m_notifier.Messages().front().text.contains(QStringLiteral("Department: \"Stores\" (was \"Sales\")")))
            << Messages().toStdString();
        EXPECT_EQ(Column(member, "Dept"), QLatin1String(c.dept));
        EXPECT_EQ(Column(member, "Mobile"), QLatin1String(c.mobile));
        // The editor must show what the database holds after either answer.
        EXPECT_EQ(deskB.Text(EditStaffModel::StaffDept), QLatin1String(c.dept));
        EXPECT_EQ(deskB.Text(EditStaffModel::StaffMobile), QLatin1String(c.mobile));
        // Each case expects exactly one message, so the list starts empty again.
        m_notifier.Clear();
    }
}

TEST_P(StaffSavedAtTwoDesksTest, ASaveAfterAnotherDeskDeletedTheMemberStoresNothing)
{
    const qint32 member = AddStaff(QStringLiteral("Grey!Ann"), QStringLiteral("Sales"));
    EditStaffModel deskB;
    ASSERT_TRUE(deskB.Open(member)) << Messages().toStdString();
    // Deletes the row directly while desk B has it open, standing for the other desk.
    Connection().ExecuteText(QStringLiteral("DELETE FROM Staff WHERE Id = ?"), {member});
    deskB.SetText(EditStaffModel::StaffDept, QStringLiteral("Stores"));
    EXPECT_TRUE(deskB.CloseDialog(true)) << "nothing is left to save: the window closes";
    // CloseDialog returns true here although nothing was stored; Saved() tells the two outcomes
    // apart.
    EXPECT_FALSE(deskB.Saved());
    EXPECT_EQ(Messages(), QStringLiteral("Saved at Another Desk: Grey, Ann has been deleted at another desk. Your "
                                         "changes have not been saved."));
    // A count of 0 shows that the save did not insert the row again.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Staff WHERE Id = ?"), {member}).ToLong(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, StaffSavedAtTwoDesksTest, testing::Values(Engine::Sqlite, Engine::Postgres),
                         EngineName);

} // namespace
