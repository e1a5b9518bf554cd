// The staff window's model on both engines: the lists the database names, the caption with the
// filter, the member panel and buttons across reloads, the routed commands with and without a
// member, and a list whose procedure is not a staff list.
#include "StaffFixture.h"

#include "database/DBQuery.h"
#include "staff/StaffWindowModel.h"

namespace {

// The grid: the query's rows, as ids in order.
class ListedIds : public StaffWindowModel::Grid
{
public:
    // Keeps the key column, which Show needs to read the ids, so Init has to come before the first
    // Show.
    void Init(const QString& procedure, const QString& keyColumn) override
    {
        initialProcedure = procedure;
        key = keyColumn;
    }
    // Joins field and caption into one string, such as "Dept:Department", so a test can compare
    // all columns at once. The other arguments are not recorded.
    void AddColumn(const QString& valueField, const QString&, const QString& caption, qint32, qint16) override
    {
        columns << valueField + u':' + caption;
    }
    void Show(const DBQuery& query) override
    {
        DBQuery run = query;
        ids.clear();
        // Counted before the query is opened, so a load without rows counts too. Tests compare
        // this number to tell "not reloaded" from "reloaded with the same rows".
        ++loads;
        // A null record set ends the loop at once and leaves ids empty.
        for (const std::shared_ptr<RecordSet> rs = run.OpenQuery(); rs && !rs->AtEnd(); rs->MoveNext())
            ids << rs->Field(key).ToLong();
    }

    QString initialProcedure;
    QString key;
    QStringList columns;
    QList<qint32> ids;
    int loads = 0;
};

// Sets up one current and one departed member beside the fixture's own, and records what the model
// asks of its grid and its host. The model works on m_grid and on callbacks that capture this
// fixture, so each test keeps its window as a local that ends first.
class StaffWindowTest : public StaffTest
{
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the code below would go on with a fixture that is not ready.
        if (HasFatalFailure())
            return;
        m_john = AddStaff(QStringLiteral("Smith!John"), QStringLiteral("Sales"));
        m_gone = AddStaff(QStringLiteral("Smith!Gone"));
        StaffData().MarkAsLeft(m_gone);
        // Drops messages from the set-up, so the checks for an empty list cover only the test's
        // own steps.
        m_notifier.Clear();
    }
    // addStaff stores a real member and returns the new id, while editStaff and printPass only
    // note the id and answer true, as if the operator had gone through with it.
    StaffWindowModel::Host RecordingHost()
    {
        StaffWindowModel::Host host;
        host.addStaff = [this](const QString& typed) {
            added << typed;
            return AddStaff(QStringLiteral("Smythe!New"));
        };
        host.editStaff = [this](qint32 id) {
            edited << id;
            return true;
        };
        host.printPass = [this](qint32 id) {
            printed << id;
            return true;
        };
        // A null pointer means that no member is shown and is recorded as 0.
        host.staffMemberIsNow = [this](const StaffData* staff) { shown << (staff ? staff->StaffId : 0); };
        return host;
    }

    qint32 m_john = 0;
    qint32 m_gone = 0;
    QStringList added;
    QList<qint32> edited;
    QList<qint32> printed;
    QList<qint32> shown;
    ListedIds m_grid;
};

TEST_P(StaffWindowTest, TheListsComeFromTheDatabaseAndTheFilterNamesItself)
{
    StaffWindowModel window(m_grid, RecordingHost());
    window.InitReport();
    EXPECT_EQ(m_grid.initialProcedure, QStringLiteral("StaffWindow"));
    EXPECT_EQ(m_grid.columns, QStringList({"Id:Staff", "Dept:Department", "Tel:Tel"}));
    QStringList lists;
    for (const StaffWindowModel::ListEntry& entry : window.Selection)
        lists << entry.name;
    EXPECT_EQ(lists, QStringList({"Current Staff", "All Staff", "Staff Who Have Left", "Staff Without a Photo"}));
    EXPECT_EQ(window.SelectedEntry, 0);
    EXPECT_EQ(window.QueryCaption, QStringLiteral("Current Staff"));
    // The departed member is missing, and Jones comes before Smith.
    EXPECT_EQ(m_grid.ids, QList<qint32>({m_host, m_john}));

    window.SelectionClicked(2);
    EXPECT_EQ(window.QueryCaption, QStringLiteral("Staff Who Have Left"));
    EXPECT_EQ(m_grid.ids, QList<qint32>({m_gone}));

    // Only Enter reloads; the caption then names the filter.
    window.SelectionClicked(1);
    window.FilterText = QStringLiteral("smi");
    // Neither setting FilterText nor an ordinary key runs the query; the count taken here proves
    // it for 'x'.
    const int loads = m_grid.loads;
    window.FilterKey('x');
    EXPECT_EQ(m_grid.loads, loads);
    window.FilterKey(13);
    EXPECT_EQ(window.QueryCaption, QStringLiteral("All Staff - filtered on smi"));
    // "smi" leaves out Jones. Gone comes before John by name, although John was added first.
    EXPECT_EQ(m_grid.ids, QList<qint32>({m_gone, m_john}));
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

TEST_P(StaffWindowTest, EveryReloadEmptiesThePanelAndDisablesTheMemberButtons)
{
    StaffWindowModel window(m_grid, RecordingHost());
    window.InitReport();
    // Every entry ends in a reload of the list, reached by a different route. The lambdas refer to
    // the local window and run only in the loop below.
    const std::vector<std::pair<const char*, std::function<void()>>> reloads = {
        {"list", [&] { window.SelectionClicked(0); }}, {"filter", [&] { window.FilterKey(13); }},
        {"add", [&] { window.AddStaff(); }},           {"edit", [&] { window.EditStaff(); }},
        {"delete", [&] { window.DeleteStaff(); }},
    };
    for (const auto& [name, reload] : reloads) {
        // Each round adds another row with the same name. The PersonLeft query below therefore
        // takes the highest Id, which belongs to the last round, the one that deletes.
        const qint32 member = AddStaff(QStringLiteral("Smith!Member"), QStringLiteral("Sales"));
        window.RowSelected(member);
        ASSERT_TRUE(window.CurrentStaff().has_value()) << name;
        EXPECT_EQ(window.StaffSurname, QStringLiteral("Smith")) << name;
        EXPECT_EQ(window.StaffForename, QStringLiteral("Member")) << name;
        EXPECT_EQ(window.StaffDept, QStringLiteral("Sales")) << name;
        EXPECT_TRUE(window.MemberButtonsEnabled) << name;
        EXPECT_EQ(shown.last(), member) << name;
        reload();
        EXPECT_FALSE(window.CurrentStaff().has_value()) << name;
        EXPECT_TRUE(window.StaffSurname.isEmpty() && window.StaffDept.isEmpty() && window.StaffTel.isEmpty()) << name;
        EXPECT_TRUE(window.Photo().IsBlank()) << name;
        EXPECT_FALSE(window.MemberButtonsEnabled) << name;
        EXPECT_TRUE(window.AddEnabled) << name;
        EXPECT_EQ(shown.last(), 0) << name;
    }
    // With no filter text set, the add command hands the host an empty name.
    EXPECT_EQ(added, QStringList({QString()}));
    ASSERT_EQ(edited.size(), 1);
    // The member buttons' delete marks the member as left at once.
    EXPECT_FALSE(Scalar(QStringLiteral("SELECT PersonLeft FROM Staff WHERE Name = 'Smith!Member' ORDER BY Id DESC "
                                       "LIMIT 1"))
                     .IsNull());
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

TEST_P(StaffWindowTest, CommandsNeedTheirMemberAndOtherNumbersAreIgnored)
{
    StaffWindowModel window(m_grid, RecordingHost());
    window.InitReport();
    StorePhoto(m_john);
    // Both counts come from the database, so they show what a command really stored. leftCount
    // starts at 1 because SetUp marked m_gone as left.
    const auto leftCount = [&] {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM Staff WHERE PersonLeft IS NOT NULL")).ToLong();
    };
    const auto photoCount = [&] {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM Staff WHERE Image IS NOT NULL")).ToLong();
    };
    // Without a member, and with numbers this window does not handle, nothing happens.
    for (qint32 command : {3, 4, 8, 9, 11, 15, 17, 24, 25, 5, 10, 19, 22, -1}) {
        // The numbers include 8, 9 and 24, which do act once a member is shown, as the end of this
        // test proves.
        const int loads = m_grid.loads;
        window.MenuRequest(command);
        EXPECT_EQ(m_grid.loads, loads) << command;
    }
    window.RowSelected(m_john);
    // Now a member is shown, so 7, 8, 9 and 24 are left out. Since a reload would empty the panel,
    // a member still present after each number means that none took place.
    for (qint32 command : {3, 25, 0, 5, 6, 10, 13, 14, 16, 18, 19, 20, 21, 22}) {
        window.MenuRequest(command);
        EXPECT_TRUE(window.CurrentStaff().has_value()) << command;
    }
    EXPECT_EQ(leftCount(), 1);
    EXPECT_EQ(photoCount(), 1);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(added.isEmpty());

    // With the member shown: print, blank, mark as left.
    window.MenuRequest(9);
    EXPECT_EQ(printed, QList<qint32>({m_john}));
    // Printing keeps the member shown, so 24 can follow directly. Blanking the photo reloads the
    // list and clears the member, which is why the row is selected again before 8.
    window.MenuRequest(24);
    EXPECT_EQ(photoCount(), 0);
    EXPECT_FALSE(window.CurrentStaff().has_value());
    window.RowSelected(m_john);
    window.MenuRequest(8);
    EXPECT_EQ(leftCount(), 2);
    // John has now left as well, so the list of current staff holds only the fixture's own member.
    EXPECT_EQ(m_grid.ids, QList<qint32>({m_host}));
    // Adding needs no member: the panel is empty after the reload that 8 caused.
    window.MenuRequest(7);
    EXPECT_EQ(added.size(), 1);
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

TEST_P(StaffWindowTest, AListWhoseProcedureIsNoStaffListIsLoggedAndNotRun)
{
    // A list naming the default-data procedure would add the lists again if it ran.
    Connection().ExecuteText(QStringLiteral("INSERT INTO BasicReports (ReportId, Name, Query) VALUES (1, 'Odd', "
                                            "'lbx_CreateBasicReportDefaults')"));
    // With this row gone, a run of the default-data procedure would show, because it would put the
    // row back.
    Connection().ExecuteText(QStringLiteral("DELETE FROM BasicReports WHERE Query = 'StaffListAll'"));
    StaffWindowModel window(m_grid, RecordingHost());
    window.InitReport();
    // One list removed and one added makes four again, with "Odd" at index 3. The two ASSERTs
    // protect the click on that index.
    ASSERT_EQ(window.Selection.size(), 4);
    ASSERT_EQ(window.Selection.last().name, QStringLiteral("Odd"));
    // Taken after InitReport, so the difference of 1 below belongs to the click alone.
    const qint64 errors = Scalar(QStringLiteral("SELECT COUNT(*) FROM ErrorLog")).ToLong();
    const int loads = m_grid.loads;
    window.SelectionClicked(3);
    EXPECT_EQ(m_grid.loads, loads);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM BasicReports WHERE Query = 'StaffListAll'")).ToLong(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM ErrorLog")).ToLong(), errors + 1);
    EXPECT_FALSE(window.CurrentStaff().has_value());
}

INSTANTIATE_TEST_SUITE_P(Engines, StaffWindowTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
