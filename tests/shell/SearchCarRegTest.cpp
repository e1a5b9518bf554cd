// The car-registration search on both engines: it searches from the second character, with at
// most eight, keeps its rows while the text is shorter, lists a visitor and a member of staff of
// the same id as two rows, and its window keeps the grid and Done at their smallest places.
#include "FrontDeskTest.h"

#include "database/DBQuery.h"
#include "database/DatabaseHost.h"
#include "database/DatabaseVersioning.h"
#include "foundation/Twips.h"
#include "reports/LobbrixReport.h"
#include "reports/LobbrixReportModel.h"
#include "reports/ReportRow.h"
#include "shell/SearchCarReg.h"
#include "shell/SearchCarRegModel.h"
#include "visitors/LbxBASADO.h"
#include "visitors/LobbrixState.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Drives the search through a SearchCarRegModel that fills the grid kept here, and reads the
// result back from that grid rather than from the database. Load sets up the report and its
// captions without searching; each TextChanged then decides whether to search or to leave the rows
// alone. The window's test uses SearchCarReg with its own grid instead, and the last test goes
// beneath both and runs the stored procedures directly, after an update of the database.
class SearchCarRegTest : public FrontDeskTest
{
protected:
    // Joins cells 1, 2 and 4 of each row: registration, visitor's name and host's name. A missing
    // name leaves its place empty, so a visitor who has no visit ends in a slash and a member of
    // staff has two slashes in a row.
    QStringList Rows() const
    {
        QStringList rows;
        // Rows of the container are numbered from 1, so the last index is RowCount itself.
        for (qint32 i = 1; i <= m_grid.RowCount(); ++i) {
            const ReportRow& row = *m_grid.Container().RowByIndex(i);
            rows << row.CellText(1) + u'/' + row.CellText(2) + u'/' + row.CellText(4);
        }
        return rows;
    }

    LobbrixReportModel m_grid;
};

TEST_P(SearchCarRegTest, TypingSearchesFromTheSecondCharacterWithAtMostEight)
{
    AddVisitor(QStringLiteral("Khan!Imran"), QStringLiteral("Acme"), QStringLiteral("AB12CDEF"));
    AddVisitor(QStringLiteral("Other!Olga"), QString(), QStringLiteral("XY99"));
    SearchCarRegModel model(m_grid);
    model.Load(QStringLiteral("Member of Staff"), QStringLiteral("Department"));
    EXPECT_EQ(model.Report().Title, QStringLiteral("CarRegistration"));
    EXPECT_EQ(m_grid.RowCount(), 0);

    struct Case
    {
        const char* text;
        QStringList rows;
    };
    const QString khan = QStringLiteral("AB12CDEF/Khan, Imran/");
    // The cases share one model and run in order, because a short text shows what the case before
    // it left. The X at the end decides nothing as the ninth character, but as the eighth in
    // "ab12cdeX" it is part of the search and finds nothing. So "x" keeps an empty result, and the
    // empty text at the end keeps the row that "xy" found. Small letters find registrations stored
    // in capitals.
    const Case cases[] = {
        {"a", {}},
        {"ab", {khan}},
        // Nine characters search with the first eight.
        {"ab12cdefX", {khan}},
        {"ab12cdeX", {}},
        // One character leaves the last result on screen.
        {"x", {}},
        {"xy", {QStringLiteral("XY99/Other, Olga/")}},
        {"", {QStringLiteral("XY99/Other, Olga/")}},
    };
    for (const Case& c : cases) {
        model.TextChanged(QString::fromLatin1(c.text));
        EXPECT_EQ(Rows(), c.rows) << c.text;
    }
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

TEST_P(SearchCarRegTest, AVisitorAndAMemberOfStaffOfOneIdAreTwoRows)
{
    const qint32 host = AddStaff(QStringLiteral("Hope!Ann"), QStringLiteral("Sales"), QStringLiteral("AB99ZZZ"));
    const qint32 visitor = AddVisitor(QStringLiteral("Khan!Imran"), QStringLiteral("Acme"), QStringLiteral("ab12cde"));
    // The point of the test depends on this: visitors and staff are numbered separately, so the
    // first of each gets the same id.
    ASSERT_EQ(visitor, host);
    LobbrixState::Program().SetSiteCode(1);
    LbxBASADO::ReadLocations();
    EventData visit;
    visit.Init(visitor, host);
    // The login ties the visitor to the host, which is where the host's name in the visitor's row
    // comes from.
    ASSERT_TRUE(LbxBASADO::LoginVisitor(visit));

    SearchCarRegModel model(m_grid);
    model.Load(QStringLiteral("Host"), QStringLiteral("Dept"));
    model.TextChanged(QStringLiteral("AB"));
    // The member of staff has no visitor's name and stands in the host's column under their own
    // name.
    EXPECT_EQ(Rows(),
              (QStringList{QStringLiteral("ab12cde/Khan, Imran/Hope, Ann"), QStringLiteral("AB99ZZZ//Hope, Ann")}));
    ASSERT_EQ(m_grid.RowCount(), 2);
    EXPECT_EQ(m_grid.Container().RowByIndex(1)->RowId(), visitor);
    // Staff rows are offset by 2000000 so that the two kinds do not collide in the grid: if both
    // ids are 1, the rows are 1 and 2000001.
    EXPECT_EQ(m_grid.Container().RowByIndex(2)->RowId(), host + 2000000);
    // Columns 4 and 5 carry the two captions given to Load.
    EXPECT_EQ(m_grid.Container().FieldInfoList().Items(4)->Displayname, QStringLiteral("Host"));
    EXPECT_EQ(m_grid.Container().FieldInfoList().Items(5)->Displayname, QStringLiteral("Dept"));
}

TEST_P(SearchCarRegTest, TheWindowKeepsTheGridAndDoneAtTheirSmallestPlaces)
{
    struct Case
    {
        qint32 width, height;
        SearchCarRegModel::Placement placement;
    };
    // All sizes are in twips. Above the minimum the grid is 345 narrower and 1185 lower than the
    // window, and Done stands 960 from the right: 9000 by 6000 gives 8655, 4815 and 8040. At 3305
    // by 2040 the grid has just reached its smallest size, while Done, at 2345, can still move
    // left to 2225.
    for (const Case& c : {Case{1000, 500, {2960, 855, 2225}}, Case{9000, 6000, {8655, 4815, 8040}},
                          Case{3305, 2040, {2960, 855, 2345}}}) {
        const SearchCarRegModel::Placement placement = SearchCarRegModel::PlacementFor(c.width, c.height);
        EXPECT_EQ(placement.gridWidth, c.placement.gridWidth) << c.width;
        EXPECT_EQ(placement.gridHeight, c.placement.gridHeight) << c.height;
        EXPECT_EQ(placement.doneLeft, c.placement.doneLeft) << c.width;
    }

    AddVisitor(QStringLiteral("Khan!Imran"), QStringLiteral("Acme"), QStringLiteral("AB12CDE"));
    SearchCarReg window;
    window.show();
    window.resize(Twips::ToPixelsX(1000), Twips::ToPixelsY(500));
    // Lets the pending resize reach the window before its controls are measured.
    QCoreApplication::processEvents();
    auto* grid = window.findChild<LobbrixReport*>(QStringLiteral("CarRegReport"));
    auto* done = window.findChild<QPushButton*>(QStringLiteral("Done"));
    EXPECT_EQ(grid->width(), Twips::ToPixelsX(2960));
    EXPECT_EQ(grid->height(), Twips::ToPixelsY(855));
    EXPECT_EQ(done->x(), Twips::ToPixelsX(2225));

    // The first key is too short to search, so the row comes from the second.
    QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("txtReg")), QStringLiteral("ab"));
    EXPECT_EQ(window.Grid().RowCount(), 1);
    QTest::mouseClick(done, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
}

TEST_P(SearchCarRegTest, AnOlderDatabaseGetsTheVisitorListsAndTheStaffRowsOwnIds)
{
    // Removed so that the update has to create them; the query on VisitorWindowRecentAdds below
    // would otherwise prove nothing.
    for (const char* name :
         {"VisitorWindow", "VisitorWindowLast100", "VisitorWindowExcluded", "VisitorWindowRecentAdds"})
        Connection().DropProcedure(QString::fromLatin1(name));
    // A version 1 database whose search gave a staff row its staff id.
    RunScript(
        QStringLiteral("CREATE PROCEDURE lbx_SchemaVersion AS\nSELECT 1 AS Version\nGO\n"
                       "CREATE PROCEDURE ReportCarReg (@pvc_CarReg varchar(250)) AS\n"
                       "SELECT Id AS ID, 0 AS VisitorID, Id AS StaffID FROM Staff WHERE CarReg = @pvc_CarReg\nGO\n"));
    AddVisitor(QStringLiteral("Khan!Imran"), QStringLiteral("Acme"), QStringLiteral("AB12CDE"));
    const qint32 staff = AddStaff(QStringLiteral("Hope!Ann"), QStringLiteral("Sales"), QStringLiteral("AB99ZZZ"));

    // The folder with the scripts is set before the versioning runs.
    DatabaseHost::SetProgramFolder(ScriptFolder());
    DatabaseVersioning(Connection());
    const std::shared_ptr<RecordSet> rows =
        Db().CreateQueryString(QStringLiteral("ReportCarReg"), QStringLiteral("ab"), 8);
    ASSERT_TRUE(rows && rows->RowCount() == 2) << Messages().toStdString();
    // Steps past the visitor's row to the staff row, which comes second.
    rows->MoveNext();
    EXPECT_EQ(rows->Field(QStringLiteral("StaffID")).ToLong(), staff);
    EXPECT_EQ(rows->Field(QStringLiteral("ID")).ToLong(), staff + 2000000);
    DBQuery list = Db().CreateQuery(QStringLiteral("VisitorWindowRecentAdds"));
    list.AddStringParameter(QStringLiteral("@Filter"), QStringLiteral("kh"), 50);
    const std::shared_ptr<RecordSet> visitors = list.OpenQuery();
    ASSERT_TRUE(visitors && !visitors->AtEnd());
    // The record holds the name as stored, with its exclamation mark; the grid shows the same name
    // as "Khan, Imran".
    EXPECT_EQ(visitors->Field(QStringLiteral("Name")).ToText(), QStringLiteral("Khan!Imran"));
}

INSTANTIATE_TEST_SUITE_P(Engines, SearchCarRegTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);
