// The visitor list window on both engines: what each list holds with the filter and the type,
// the title line, reloading only on Enter, nobody selected after a reload, the record commands on
// the selected visitor and without one, the double-click's editor and the pop-up's captions; and
// the window itself offscreen, opened from the main window.
#include "FrontDeskTest.h"

#include "database/DBQuery.h"
#include "reports/LobbrixReport.h"
#include "reports/LobbrixReportModel.h"
#include "reports/OverviewReports.h"
#include "reports/ReportFieldInfo.h"
#include "reports/ReportRow.h"
#include "shell/MainWindow.h"
#include "shell/MenuCommand.h"
#include "shell/OverviewVisitors.h"
#include "shell/OverviewVisitorsModel.h"
#include "visitors/LbxBASADO.h"
#include "visitors/LobbrixState.h"
#include "visitors/OverviewRoutines.h"
#include "visitors/VisitorEditorOpenings.h"
#include "visitors/VisitorTypeTable.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>

namespace {

// Stands in for the windows around the model and keeps what the model tells it. Notices of the
// selection are appended to the two vectors, pop-up captions replace the previous set, and the
// commands pass through Command to whatever callback a test has set.
class RecordingVisitorsHost : public OverviewVisitorsModel::Host
{
public:
    // A null visitor is recorded as 0, so visitors.back() == 0 reads as "nobody is selected now".
    // Earlier entries stay, which is why the tests look at the last one.
    void VisitorIsNow(const VisitorData* visitor) override { visitors.push_back(visitor ? visitor->VisitorId : 0); }
    void StaffMemberIsNow(const StaffData* staff) override { staff_.push_back(staff ? staff->StaffId : 0); }
    void PopUp(const QHash<QString, QString>& shown) override { captions = shown; }
    void TakeVisitorPicture(qint32 visitorId) override { Command(QStringLiteral("take"), visitorId); }
    // Adding concerns no existing visitor, so 0 goes in the id's place.
    void AddVisitor() override { Command(QStringLiteral("add"), 0); }
    void LoadVisitorPicture(qint32 visitorId) override { Command(QStringLiteral("load"), visitorId); }
    void SaveVisitorPicture(qint32 visitorId) override { Command(QStringLiteral("save"), visitorId); }
    bool EditVisitor(qint32 visitorId) override
    {
        // The callback runs before editSaves is read, so the answer given is the one that stands
        // after the callback.
        Command(QStringLiteral("edit"), visitorId);
        return editSaves;
    }
    void Command(const QString& name, qint32 visitorId)
    {
        // Calling an empty std::function throws, and several tests set no callback, so a command
        // nobody watches is dropped here.
        if (command)
            command(name, visitorId);
    }

    std::vector<qint32> visitors;
    std::vector<qint32> staff_;
    QHash<QString, QString> captions;
    // The photo, add and edit commands by name, as a test watches them.
    std::function<void(const QString& name, qint32 visitorId)> command;
    // What the visitor editor answers: True for saved.
    bool editSaves = false;
};

} // namespace

class OverviewVisitorsTest : public FrontDeskTest
{
protected:
    // Builds the desk each test starts from: one visitor type, three visitors and one staff
    // member. The type is renamed before the program-wide table is read, so that the table holds
    // "Guest".
    void SetUp() override
    {
        FrontDeskTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before the database is used.
        if (HasFatalFailure())
            return;
        LobbrixState::Program().SetSiteCode(1);
        LbxBASADO::ReadLocations();
        // The site's one type is the built-in one, named "Guest" here.
        RunScript(QStringLiteral("UPDATE VisitorTypes SET Name = 'Guest' WHERE Type = 0\nGO\n"));
        // Comes out as 0, because the script above renames the row whose Type is 0.
        m_guest = Scalar(QStringLiteral("SELECT Type FROM VisitorTypes WHERE Name = 'Guest'")).ToLong();
        // The program-wide type table as this test's database has it, whatever an earlier test read.
        VisitorTypeTable::Program().Read();
        // The names are stored as surname, "!", forename. The three are chosen for the filter
        // cases: "Smith" begins one visitor's name and another's company, and the third's name and
        // company begin with "%" and "_", which SQL's LIKE would treat as wildcards.
        m_smith = AddVisitor(QStringLiteral("Smith!John"), QStringLiteral("Acme"), QStringLiteral("AB12CDE"));
        m_jones = AddVisitor(QStringLiteral("Jones!Ann"), QStringLiteral("Smithson Ltd"));
        m_odd = AddVisitor(QStringLiteral("%Odd!Olga"), QStringLiteral("_Under"));
        m_host = AddStaff(QStringLiteral("Hope!Mary"), QStringLiteral("Sales"));
        // Drops whatever the preparation above reported, so that a test can expect an empty list
        // of messages.
        m_notifier.Clear();
    }

    // A second visitor type, "Contractor", and the table read again.
    qint32 AddContractorType()
    {
        // The INSERT gives no Type, so the number the database assigned is read back by name
        // afterwards.
        RunScript(QStringLiteral("INSERT INTO VisitorTypes (Name) VALUES ('Contractor')\nGO\n"));
        VisitorTypeTable::Program().Read();
        return Scalar(QStringLiteral("SELECT Type FROM VisitorTypes WHERE Name = 'Contractor'")).ToLong();
    }
    void SetType(qint32 visitor, qint32 type)
    {
        // Writes straight to the database. A list that is already loaded keeps its rows until its
        // model reloads.
        Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Type = ? WHERE Id = ?"), {type, visitor});
    }
    void SignIn(qint32 visitor)
    {
        EventData visit;
        visit.Init(visitor, m_host);
        // ASSERT_TRUE ends only this helper. The calling test is marked as failed but runs on.
        ASSERT_TRUE(LbxBASADO::LoginVisitor(visit));
    }

    // Gives a loaded model on the fixture's one grid. With a second model open, the grid shows
    // what was loaded last, whichever model did it. The type table is read first, so types added
    // by the test are offered.
    std::unique_ptr<OverviewVisitorsModel> Open()
    {
        VisitorTypeTable::Program().Read();
        auto model = std::make_unique<OverviewVisitorsModel>(m_grid, m_host_);
        model->Load();
        return model;
    }
    // The listed visitors' ids in the grid's order.
    std::vector<qint32> Ids() const
    {
        std::vector<qint32> ids;
        // Rows are numbered from 1 up to and including RowCount().
        for (qint32 i = 1; i <= m_grid.RowCount(); ++i)
            ids.push_back(m_grid.Container().RowByIndex(i)->RowId());
        return ids;
    }
    // The visitor must be in the list at the time of the call. Tests look the row up again after a
    // reload instead of holding on to the reference.
    ReportRow& Row(qint32 visitorId)
    {
        return *m_grid.Container().RowByIndex(m_grid.Container().FindRowWithId(visitorId));
    }

    qint32 m_guest = 0;
    qint32 m_smith = 0;
    qint32 m_jones = 0;
    qint32 m_odd = 0;
    // The id of the staff member whom visitors come to see, not to be confused with m_host_, the
    // recording host of the model.
    qint32 m_host = 0;
    LobbrixReportModel m_grid;
    RecordingVisitorsHost m_host_;
};

TEST_P(OverviewVisitorsTest, EachListHoldsItsVisitorsNarrowedByTheFilterAsTyped)
{
    // Jones is the only visitor signed in, which makes her the only row of selection 1. Smith,
    // excluded below, is the only row of selection 2 but stays in selections 0 and 3.
    SignIn(m_jones);
    Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Excluded = ? WHERE Id = ?"),
                             {QDateTime::currentDateTime(), m_smith});
    // Shares the company "Acme" with Smith, so the "acme" case would list two visitors if deleted
    // ones were not left out.
    const qint32 gone = AddVisitor(QStringLiteral("Gone!Gus"), QStringLiteral("Acme"));
    Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Deleted = ? WHERE Id = ?"),
                             {QDateTime::currentDateTime(), gone});
    auto model = Open();
    struct Case
    {
        int selection;
        const char* filter;
        std::vector<qint32> ids;
    };
    const Case cases[] = {
        {0, "", {m_odd, m_jones, m_smith}},
        // The stored name or the company begins with the filter, in any letter case.
        {0, "sMiTh", {m_jones, m_smith}},
        {0, "acme", {m_smith}},
        // "%" and "_" stand for themselves.
        {0, "%", {m_odd}},
        {0, "_", {m_odd}},
        {0, "_x", {}},
        {1, "", {m_jones}},
        {2, "", {m_smith}},
        {2, "Jones", {}},
        {3, "", {m_odd, m_jones, m_smith}},
    };
    for (const Case& c : cases) {
        // Setting the text does not reload; ChooseSelection does, so the filter has to be in place
        // first. It reloads even when the selection is the same as before, as in the run of cases
        // with selection 0.
        model->SetFilterText(QString::fromLatin1(c.filter));
        model->ChooseSelection(c.selection);
        EXPECT_EQ(Ids(), c.ids) << c.selection << " " << c.filter;
    }
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

TEST_P(OverviewVisitorsTest, OneVisitorTypeGivesOnlyAllAndNoTypeArgument)
{
    SetType(m_smith, m_guest);
    // No type numbered 99 is in the table.
    SetType(m_jones, 99);
    SetType(m_odd, 99);
    auto model = Open();
    EXPECT_EQ(model->TypeEntries(), QStringList{QStringLiteral("All")});
    EXPECT_FALSE(model->TypeListEnabled());
    // A visitor of a type that is not in the table is listed too: no type narrows the list.
    EXPECT_EQ(Ids(), (std::vector<qint32>{m_odd, m_jones, m_smith}));

    // From here Smith is a Guest, Jones a Contractor, and the third visitor still has the unknown
    // type 99.
    const qint32 contractor = AddContractorType();
    SetType(m_jones, contractor);
    // Shown again, the open window offers the new type and lists what is stored now.
    model->Activate();
    EXPECT_EQ(model->TypeEntries(),
              (QStringList{QStringLiteral("All"), QStringLiteral("Guest"), QStringLiteral("Contractor")}));
    EXPECT_TRUE(model->TypeListEnabled());
    auto two = Open();
    EXPECT_EQ(two->TypeEntries(),
              (QStringList{QStringLiteral("All"), QStringLiteral("Guest"), QStringLiteral("Contractor")}));
    EXPECT_TRUE(two->TypeListEnabled());
    // The argument is a position in TypeEntries(), not a type's number: 0 is "All", 1 "Guest", 2
    // "Contractor". The visitor of type 99 appears under neither of the two named types.
    two->ChooseType(2);
    EXPECT_EQ(Ids(), std::vector<qint32>{m_jones});
    two->ChooseType(1);
    EXPECT_EQ(Ids(), std::vector<qint32>{m_smith});
}

TEST_P(OverviewVisitorsTest, TheTitleNamesTheListTypeAndFilter)
{
    // Needed before Open, since position 2 in the cases below is the "Contractor" entry.
    AddContractorType();
    auto model = Open();
    struct Case
    {
        int selection;
        int type;
        const char* filter;
        const char* title;
    };
    // The type part ends in a space and the filter part begins with one, hence the two spaces in
    // "(of type Guest)  - filtered on Sm" and the trailing space when there is no filter. Type 0,
    // "All", adds nothing to the title.
    const Case cases[] = {
        {0, 0, "", "Visitors"},
        {1, 0, "", "Last 100 Visitors"},
        {3, 0, "Sm", "Recently Added Visitors - filtered on Sm"},
        {2, 1, "Sm", "Excluded Visitors (of type Guest)  - filtered on Sm"},
        {2, 2, "", "Excluded Visitors (of type Contractor) "},
    };
    for (const Case& c : cases) {
        model->SetFilterText(QString::fromLatin1(c.filter));
        model->ChooseType(c.type);
        model->ChooseSelection(c.selection);
        EXPECT_EQ(model->Title(), QString::fromLatin1(c.title));
    }
}

TEST_P(OverviewVisitorsTest, OnlyEnterReloadsAndAReloadLeavesNobodySelected)
{
    auto model = Open();
    ASSERT_EQ(m_grid.RowCount(), 3);
    model->RecordSelected(Row(m_smith));
    ASSERT_TRUE(model->SelectedVisitor());
    EXPECT_EQ(m_host_.visitors.back(), m_smith);

    model->SetFilterText(QStringLiteral("Jones"));
    model->FilterKey('J');
    EXPECT_EQ(m_grid.RowCount(), 3) << "typing alone does not reload";
    EXPECT_TRUE(model->SelectedVisitor());
    // 13 is the carriage return, the code of the Enter key. The filter set above takes effect only
    // now and leaves Jones alone in the list.
    model->FilterKey(13);
    EXPECT_EQ(Ids(), std::vector<qint32>{m_jones});
    EXPECT_FALSE(model->SelectedVisitor());
    // The reload also tells the host that nobody is selected, which it records as 0.
    EXPECT_EQ(m_host_.visitors.back(), 0);

    // Without a visitor no command but Add does anything, and nothing is logged.
    std::vector<QString> called;
    m_host_.editSaves = true;
    m_host_.command = [&](const QString& name, qint32) { called.push_back(name); };
    // AddVisitor comes last, so the single "add" expected below also shows that the seven requests
    // before it reached no callback.
    for (qint32 command : {MenuCommand::GrabVisitorImage, MenuCommand::DeleteVisitor, MenuCommand::AttachMessage,
                           MenuCommand::LoadVisitorImage, MenuCommand::SaveVisitorImage, MenuCommand::EditVisitor,
                           MenuCommand::PeriodicRefresh, MenuCommand::AddVisitor})
        model->MenuRequest(command);
    EXPECT_EQ(called, std::vector<QString>{QStringLiteral("add")});
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

TEST_P(OverviewVisitorsTest, TheCommandsActOnTheSelectedVisitor)
{
    LobbrixState::Program().OperatorIsSupervisor = true;
    auto model = Open();
    model->RecordSelected(Row(m_jones));
    std::vector<std::pair<QString, qint32>> called;
    m_host_.command = [&](const QString& name, qint32 id) { called.push_back({name, id}); };
    // A saved edit would reload the list and drop the selection, and the message command that
    // follows the edit would then have no visitor to act on.
    m_host_.editSaves = false;
    // Takes the place of the message window: it notes that it was asked for and answers false. The
    // 0 is a filler, as the message's visitor is not looked at.
    OverviewRoutines::SetMessageWindow([&](EditMessageModel&) {
        return called.push_back({QStringLiteral("message"), 0}), false;
    });
    for (qint32 command : {MenuCommand::GrabVisitorImage, MenuCommand::LoadVisitorImage, MenuCommand::SaveVisitorImage,
                           MenuCommand::EditVisitor, MenuCommand::AttachMessage, MenuCommand::PeriodicRefresh})
        model->MenuRequest(command);
    // The function set above refers to this test's local vector, so it must be taken out before
    // the test ends.
    OverviewRoutines::SetMessageWindow(nullptr);
    EXPECT_EQ(called, (std::vector<std::pair<QString, qint32>>{{QStringLiteral("take"), m_jones},
                                                               {QStringLiteral("load"), m_jones},
                                                               {QStringLiteral("save"), m_jones},
                                                               {QStringLiteral("edit"), m_jones},
                                                               {QStringLiteral("message"), 0}}));
    EXPECT_TRUE(model->SelectedVisitor()) << "an edit that saved nothing does not reload";

    // Deleting, confirmed, takes the visitor out of the list.
    m_notifier.SetAnswer(true);
    qint32 command = MenuCommand::DeleteVisitor;
    model->MenuRequest(command);
    EXPECT_EQ(Ids(), (std::vector<qint32>{m_odd, m_smith}));
    EXPECT_FALSE(model->SelectedVisitor());
}

TEST_P(OverviewVisitorsTest, ADoubleClickEditsAndARightClickShowsThePopUp)
{
    auto model = Open();
    int edits = 0;
    m_host_.editSaves = true;
    m_host_.command = [&](const QString& name, qint32 id) {
        // A failed ASSERT_EQ returns from the lambda alone, before the count goes up, so the count
        // checked after the double-click would be wrong as well.
        ASSERT_EQ(name, QStringLiteral("edit"));
        ++edits;
        EXPECT_EQ(id, m_smith);
    };
    model->RecordDoubleClick(Row(m_smith));
    EXPECT_EQ(edits, 1);
    EXPECT_FALSE(model->SelectedVisitor()) << "a saved edit reloads the list";

    // The row is looked up anew because the saved edit has reloaded the list.
    model->RecordRightClick(Row(m_smith));
    // The whole table is compared, so a missing or an additional caption fails too. The stored
    // "Smith!John" is shown as "Smith, John".
    EXPECT_EQ(m_host_.captions, (QHash<QString, QString>{
                                    {QStringLiteral("VisitorReportVisits"), QStringLiteral("Visits by Smith, John")},
                                    {QStringLiteral("VisitorReportCompanyVisits"), QStringLiteral("Visits by Acme")},
                                    {QStringLiteral("VisitorReportEdit"), QStringLiteral("Edit Smith, John ...")},
                                }));
    // A right click selects the visitor as well, and tells the host that no staff member is
    // chosen.
    EXPECT_EQ(m_host_.visitors.back(), m_smith);
    EXPECT_EQ(m_host_.staff_.back(), 0);
}

TEST_P(OverviewVisitorsTest, AHeaderClickSortsThroughTheGridAndTheSortSurvivesTheReload)
{
    auto model = Open();
    const ReportFieldInfo& company = *m_grid.Container().FieldInfoList().Items(2);
    // Guards the fixed position 2: if the columns are rearranged, the test stops here instead of
    // sorting on another one.
    ASSERT_EQ(company.Displayname, QStringLiteral("Company"));
    ReportFieldInfo clicked = company;
    emit m_grid.ColumnClicked(clicked);
    m_grid.SortOn(company);
    // By company the order is "_Under", "Acme", "Smithson Ltd". Unsorted, Jones comes before
    // Smith, so this order can only come from the sort.
    EXPECT_EQ(Ids(), (std::vector<qint32>{m_odd, m_smith, m_jones}));
    model->SetFilterText(QString());
    // With an empty filter Enter loads the same three rows again, so any change in their order
    // would come from losing the sort.
    model->FilterKey(13);
    EXPECT_EQ(Ids(), (std::vector<qint32>{m_odd, m_smith, m_jones}));
}

TEST_P(OverviewVisitorsTest, TheWindowOpensFromTheMainWindowAndReloadsOnEnter)
{
    // The visitor editor opens only a visitor of a type the table holds.
    SetType(m_smith, m_guest);
    MainWindow window;
    window.Item(QStringLiteral("VisitorWindow"))->trigger();
    QMdiSubWindow* active = window.MdiArea()->activeSubWindow();
    ASSERT_TRUE(active);
    auto* visitors = qobject_cast<OverviewVisitors*>(active->widget());
    ASSERT_TRUE(visitors);
    EXPECT_EQ(visitors->Grid().RowCount(), 3);
    // The table holds a single type, so there is nothing to choose from.
    EXPECT_FALSE(visitors->findChild<QComboBox*>(QStringLiteral("TypeCombo"))->isEnabled());
    EXPECT_FALSE(window.Item(QStringLiteral("GrabImage"))->isEnabled());

    auto* filter = visitors->findChild<QLineEdit*>(QStringLiteral("FilterText"));
    QTest::keyClicks(filter, QStringLiteral("Smith"));
    EXPECT_EQ(visitors->Grid().RowCount(), 3);
    QTest::keyClick(filter, Qt::Key_Return);
    // Smith matches by name and Jones by her company, "Smithson Ltd".
    EXPECT_EQ(visitors->Grid().RowCount(), 2);
    EXPECT_EQ(visitors->findChild<QLabel*>(QStringLiteral("VisitorLabel"))->text(),
              QStringLiteral("Visitors - filtered on Smith"));

    // The selection list reloads at once.
    auto* selection = visitors->findChild<QComboBox*>(QStringLiteral("SelectionCombo"));
    // The signal is emitted by hand because QComboBox sends activated only for a user's choice,
    // not when code sets the index. Position 2 is the excluded visitors, and this test has
    // excluded nobody.
    selection->activated(2);
    EXPECT_EQ(visitors->Grid().RowCount(), 0);
    EXPECT_FALSE(window.ShownVisitor().has_value());

    // F2 again brings the same window back.
    window.MdiArea()->setActiveSubWindow(nullptr);
    window.Item(QStringLiteral("VisitorWindow"))->trigger();
    EXPECT_EQ(window.MdiArea()->activeSubWindow(), active);

    // The pop-up's visits item shows the reports window on the visits of the visitor shown.
    visitors->Model().ChooseSelection(0);
    const ReportContainer& rows = visitors->Grid().Model().Container();
    visitors->Model().RecordSelected(*rows.RowByIndex(rows.FindRowWithId(m_smith)));
    ASSERT_TRUE(window.ShownVisitor().has_value());
    // A double-click opens the visitor editor on the row's visitor over the window.
    {
        // Must exist before the double-click whose editor it records, and is confined to this
        // block.
        const VisitorEditorOpenings editors;
        visitors->Model().RecordDoubleClick(*rows.RowByIndex(rows.FindRowWithId(m_smith)));
        EXPECT_EQ(editors.Opened(),
                  (std::vector<VisitorEditorOpenings::Opening>{{m_smith, QStringLiteral("Smith, John"), visitors}}));
    }
    window.Item(QStringLiteral("VisitorReportVisits"))->trigger();
    ASSERT_TRUE(window.MdiArea()->activeSubWindow());
    // qobject_cast gives null if the active window is of another kind, so the check after it also
    // proves that the reports window came to the front.
    auto* reports = qobject_cast<OverviewReports*>(window.MdiArea()->activeSubWindow()->widget());
    ASSERT_TRUE(reports);
    EXPECT_TRUE(reports->Model().TitleLine().contains(QStringLiteral("Visits made by")))
        << reports->Model().TitleLine().toStdString();
}

// Runs every test above once on SQLite and once on PostgreSQL, with EngineName supplying the
// suffix of each test's name.
INSTANTIATE_TEST_SUITE_P(Engines, OverviewVisitorsTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);
