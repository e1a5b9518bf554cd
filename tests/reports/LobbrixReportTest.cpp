// The grid control on both engines, offscreen: loading with its panel, cancelling, the sorting
// panel, column resizing and its stored widths, clicks and keys, reloading, scrolling and the
// load asked for while one runs.
#include "reports/LobbrixReport.h"
#include "../database/DatabaseFixture.h"
#include "../foundation/SettingsSandbox.h"
#include "controls/ControlColours.h"
#include "foundation/Registry.h"
#include "rendering/PdfFilePrinter.h"

#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

// How often the grid raised its click events.
struct Events
{
    // The lambdas hold this object's address, so it must stay in place while the grid can raise
    // events. The tests create it after the first load and before the clicks or keys they count.
    explicit Events(LobbrixReport& grid)
    {
        QObject::connect(&grid.Model(), &LobbrixReportModel::ColumnClicked,
                         [this](ReportFieldInfo&) { ++columnClicks; });
        QObject::connect(&grid.Model(), &LobbrixReportModel::RecordSelected, [this](ReportRow&) { ++selections; });
        QObject::connect(&grid.Model(), &LobbrixReportModel::RecordRightClick, [this](ReportRow&) { ++rightClicks; });
    }
    int columnClicks = 0;
    int selections = 0;
    int rightClicks = 0;
};

class LobbrixReportTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A fatal failure in the base SetUp leaves only that function, so it has to be asked for
        // here before the script uses the connection.
        if (HasFatalFailure())
            return;
        // The procedure orders by Id, so before any sorting the row with Id n stands at index n.
        // The tests use the two numbers interchangeably on that ground.
        RunScript(QStringLiteral("CREATE TABLE ReportGridRow (Id INT PRIMARY KEY, Name VARCHAR(40), "
                                 "SignedIn TIMESTAMP NULL)\nGO\n"
                                 "CREATE PROCEDURE ReportGridRows AS\n"
                                 "SELECT Id, Name, SignedIn FROM ReportGridRow ORDER BY Id\nGO\n"));
    }

    // Rows 1 to n named "Row 1" to "Row n".
    void AddRows(int n)
    {
        // Counts from 1 until the condition fails: for n = 3 it starts with 1, adds 2 and 3, and
        // stops because 3 < 3 is false. Ids start at 1 on each call, so the table has to be empty
        // first.
        Connection().ExecuteText(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO ReportGridRow (Id, Name) SELECT i, 'Row ' || i FROM n"),
            {n});
        // Set apart, so that the value takes the column's type on both engines; in the stored form
        // of a date and time that both read back as a date.
        Connection().ExecuteText(QStringLiteral("UPDATE ReportGridRow SET SignedIn = ? WHERE SignedIn IS NULL"),
                                 {QStringLiteral("2026-12-17 09:30:00.000")});
    }

    // A grid of three columns over the rows, shown at 600 x 300 pixels.
    std::unique_ptr<LobbrixReport> Grid(const QString& sectionName = QString())
    {
        // The column widths are in twips, 4400 together, which is 293 pixels at 15 twips each and
        // leaves free space to the right in a 600 pixel grid. Columns count from 1 in the order
        // added: Name, Number, Last Login. Without a section name no widths are stored or read
        // back.
        auto grid = std::make_unique<LobbrixReport>();
        grid->SetSectionName(sectionName);
        grid->Init(QStringLiteral("ReportGridRows"), QStringLiteral("Id"), QStringLiteral("SignedIn"));
        grid->AddColumn(QStringLiteral("Name"), QStringLiteral("Name"), QStringLiteral("Name"), 1500, 13, false, 0);
        grid->AddColumn(QStringLiteral("Id"), QStringLiteral("Id"), QStringLiteral("Number"), 900, 13, true, 1);
        grid->AddColumn(QStringLiteral("SignedIn"), QStringLiteral("SignedIn"), QStringLiteral("Last Login"), 2000, 11,
                        true, 0);
        grid->resize(600, 300);
        grid->show();
        return grid;
    }

    static QWidget* Img(LobbrixReport& grid) { return grid.findChild<QWidget*>(QStringLiteral("Img")); }
    static QString Label(LobbrixReport& grid, const char* name)
    {
        return grid.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    static bool Visible(LobbrixReport& grid, const char* name)
    {
        // Qt reports a widget as visible only when its parents are too, so this needs a grid that
        // has been shown, as Grid() does.
        return grid.findChild<QGroupBox*>(QString::fromLatin1(name))->isVisible();
    }
    // The middle of a row (position from the top row), or of the header for 0, in pixels.
    static QPoint RowPoint(LobbrixReport& grid, int onView, int x = 40)
    {
        // The header is as high as a row and takes position 0, so the same sum serves both. With
        // rows of 20 pixels, position 2 gives 50, the middle of the second row. Positions count
        // from the top of the view, not from the first row of the report.
        const double rowPixels = grid.Model().Container().SingleRowHeight() / grid.Model().TwipsPerPixelY();
        return QPoint(x, int(rowPixels * (onView + 0.5)));
    }

    SettingsSandbox m_settings;
};

TEST_P(LobbrixReportTest, LoadingShowsTheCountEvery32RowsAndEndsWithThePanelGone)
{
    AddRows(100);
    auto grid = Grid();
    std::map<qint32, QString> countsSeen;
    bool panelShown = true;
    bool surfaceDisabled = true;
    // The signal is handled while RefreshReport is still running, which is the only time the
    // loading panel can be seen. Each row notes what the label said at that moment.
    QObject::connect(&grid->Model(), &LobbrixReportModel::RecordLoaded, [&](ReportRow& row, RecordSet& rs) {
        EXPECT_EQ(rs.Field(QStringLiteral("Id")).ToLong(), row.RowId()) << "the result set is on the row";
        countsSeen[row.Index] = Label(*grid, "LoadingAmountDataLabel");
        // Once false, each flag stays false, so a single row loaded with the panel hidden or the
        // surface enabled is enough to fail the checks after the load.
        panelShown = panelShown && Visible(*grid, "LoadStatusFrame");
        surfaceDisabled = surfaceDisabled && !Img(*grid)->isEnabled();
    });
    grid->RefreshReport();
    EXPECT_EQ(grid->RowCount(), 100);
    EXPECT_EQ(countsSeen[1], QString());
    // The label moves in steps of 32 rows, so row 33 sees 32 and row 97 sees 96. The test does not
    // settle whether row 32 itself already sees the new count.
    EXPECT_EQ(countsSeen[33], QStringLiteral("Data in report: 32 rows"));
    EXPECT_EQ(countsSeen[65], QStringLiteral("Data in report: 64 rows"));
    EXPECT_EQ(countsSeen[97], QStringLiteral("Data in report: 96 rows"));
    EXPECT_EQ(countsSeen[100], QStringLiteral("Data in report: 96 rows")) << "the last 4 rows change nothing";
    EXPECT_TRUE(panelShown);
    EXPECT_TRUE(surfaceDisabled);
    EXPECT_FALSE(Visible(*grid, "LoadStatusFrame"));
    EXPECT_TRUE(Img(*grid)->isEnabled());
    EXPECT_EQ(grid->SelectedIndex(), 0);
}

TEST_P(LobbrixReportTest, CancelKeepsTheRowsLoadedSoFar)
{
    AddRows(100);
    auto grid = Grid();
    QObject::connect(&grid->Model(), &LobbrixReportModel::RecordLoaded, [&](ReportRow& row, RecordSet&) {
        // The click is handled inside the load, during the event for row 40. That row is already
        // counted and the 41st is never added.
        if (row.Index == 40)
            QTest::mouseClick(grid->findChild<QPushButton*>(QStringLiteral("CancelLoad")), Qt::LeftButton);
    });
    grid->RefreshReport();
    EXPECT_EQ(grid->RowCount(), 40);
    EXPECT_FALSE(Visible(*grid, "LoadStatusFrame"));
}

TEST_P(LobbrixReportTest, TheSortingPanelShowsAboveOneHundredRows)
{
    // The two sides of the limit: sorting 100 rows must show no panel, 101 rows must show it.
    for (const int rows : {100, 101}) {
        // The second round adds Ids from 1 again, which would clash with the primary key of the
        // rows left from the first.
        Connection().ExecuteText(QStringLiteral("DELETE FROM ReportGridRow"));
        AddRows(rows);
        auto grid = Grid();
        grid->RefreshReport();
        QStringList panelTexts;
        // The panel is gone again when SortOn returns, so its text has to be caught from the
        // signal. Connecting after the load keeps the loading panel's changes out of the list.
        QObject::connect(&grid->Model(), &LobbrixReportModel::PanelsChanged, [&] {
            if (Visible(*grid, "SortStatusFrame")) {
                panelTexts.append(Label(*grid, "AmountDataLabel"));
                EXPECT_FALSE(Img(*grid)->isEnabled());
                EXPECT_FALSE(grid->findChild<QScrollBar*>(QStringLiteral("VScr"))->isEnabled());
            }
        });
        grid->SortOn(*grid->Model().Container().FieldInfoList().Items(1));
        if (rows == 100)
            EXPECT_TRUE(panelTexts.isEmpty());
        else
            EXPECT_EQ(panelTexts, QStringList{QStringLiteral("Data in report: 101 rows")});
        EXPECT_FALSE(Visible(*grid, "SortStatusFrame"));
        EXPECT_TRUE(Img(*grid)->isEnabled());
    }
}

TEST_P(LobbrixReportTest, AResizedWidthIsStoredAndItsClickNeitherSortsNorSelects)
{
    AddRows(5);
    auto grid = Grid(QStringLiteral("Visitors"));
    grid->UpdateAll();
    const Events events(*grid);
    // The right edge of "Last Login": 1500 + 900 + 2000 twips = 293 pixels.
    const int edge = (1500 + 900 + 2000) / 15;
    QWidget* img = Img(*grid);
    // One pixel beside the edge is still close enough to take hold of it. The new width follows
    // from the pointer's position: pixel 333 is 4995 twips, less the 2400 of the columns before
    // it, giving 2595.
    QTest::mousePress(img, Qt::LeftButton, {}, QPoint(edge + 1, 4));
    QTest::mouseMove(img, QPoint(edge + 40, 4));
    QTest::mouseRelease(img, Qt::LeftButton, {}, QPoint(edge + 40, 4));
    const qint32 widened = (edge + 40) * 15 - (1500 + 900);
    EXPECT_EQ(grid->Model().Container().FieldInfoList().Items(3)->Width, widened);
    // The store's key joins the section name and the column's heading without its space.
    EXPECT_EQ(Registry::GetLong(QStringLiteral("ReportGrid"), QStringLiteral("Visitors-LastLogin"), -1), widened);
    // The release happens over the header, where it would otherwise count as a click and sort the
    // column.
    EXPECT_EQ(events.columnClicks, 0);
    EXPECT_EQ(events.selections, 0);
    EXPECT_EQ(grid->Model().Container().SortColumn(), nullptr);

    EXPECT_EQ(Grid(QStringLiteral("Visitors"))->Model().Container().FieldInfoList().Items(3)->Width, widened);
    EXPECT_EQ(Grid()->Model().Container().FieldInfoList().Items(3)->Width, 2000) << "no section, no store";
    // A stored width below zero must not reach the layout, so a newly made grid takes it as 0. The
    // grid already open keeps its own width.
    Registry::SaveLong(QStringLiteral("ReportGrid"), QStringLiteral("Visitors-LastLogin"), Variant(qint32(-50)));
    EXPECT_EQ(Grid(QStringLiteral("Visitors"))->Model().Container().FieldInfoList().Items(3)->Width, 0);

    // Dragged left of the column's start: width 0, and its edge still found.
    QTest::mousePress(img, Qt::LeftButton, {}, QPoint(edge + 40, 4));
    // Pixel 10 is 150 twips, left of the column's start at 2400, so the plain sum would be
    // negative and the width is held at 0.
    QTest::mouseMove(img, QPoint(10, 4));
    QTest::mouseRelease(img, Qt::LeftButton, {}, QPoint(10, 4));
    EXPECT_EQ(grid->Model().Container().FieldInfoList().Items(3)->Width, 0);
    // A column of no width has its edge where the column before it ends. It must still be found
    // one pixel to the right of 2400 twips, or the user could not pull the column open again.
    EXPECT_NE(grid->Model().Container().FindResizeColumn((1500 + 900) + 15), 0);
}

TEST_P(LobbrixReportTest, ClicksOnHeadersAndRows)
{
    AddRows(5);
    auto grid = Grid();
    grid->UpdateAll();
    const Events events(*grid);
    QWidget* img = Img(*grid);

    // Pixel 120 is 1800 twips, inside the second column, which runs from 1500 to 2400.
    QTest::mouseClick(img, Qt::LeftButton, {}, RowPoint(*grid, 0, 120));
    ASSERT_EQ(events.columnClicks, 1);
    const ReportFieldInfo* number = grid->Model().Container().FieldInfoList().Items(2).get();
    EXPECT_EQ(grid->Model().Container().SortColumn(), number);
    EXPECT_TRUE(grid->Model().Container().SortAscending());
    EXPECT_EQ(events.selections, 0) << "a header click selects no row";
    // A second click on the sorted header turns the order round, so the highest Id comes to the
    // top.
    QTest::mouseClick(img, Qt::LeftButton, {}, RowPoint(*grid, 0, 120));
    EXPECT_FALSE(grid->Model().Container().SortAscending());
    EXPECT_EQ(grid->Model().Container().RowByIndex(1)->RowId(), 5);

    // A right click selects the row too, but raises only its own event.
    QTest::mouseClick(img, Qt::RightButton, {}, RowPoint(*grid, 2));
    EXPECT_EQ(events.rightClicks, 1);
    EXPECT_EQ(events.selections, 0);
    EXPECT_EQ(grid->SelectedIndex(), 2);
    QTest::mouseClick(img, Qt::LeftButton, {}, RowPoint(*grid, 3));
    EXPECT_EQ(events.selections, 1);
    EXPECT_EQ(grid->SelectedIndex(), 3);
    QTest::mouseClick(img, Qt::LeftButton, {}, RowPoint(*grid, 9));
    EXPECT_EQ(events.selections, 1) << "below the last row";
}

// A row counts as shown while its top is inside the control, even under the horizontal bar.
TEST_P(LobbrixReportTest, ARowPositionIsFoundDownToTheControlsInnerHeight)
{
    AddRows(40);
    auto grid = Grid();
    grid->UpdateAll();
    const double perY = grid->Model().TwipsPerPixelY();
    const ReportContainer& rows = grid->Model().Container();
    // A height at which some row's top lies between the picture's bottom and the control's.
    const ReportRow* underTheBar = nullptr;
    // Row and scroll bar heights depend on the style and fonts, so no single height is sure to put
    // a row's top in the strip. The loop tries one after another and stops at the first that does.
    for (int height = 150; height < 250 && !underTheBar; ++height) {
        grid->resize(600, height);
        const double picture = Img(*grid)->height() * perY;
        for (qint32 index = rows.TopRowIndex(); index <= rows.RowCount() && !underTheBar; ++index) {
            const double top = rows.GetY(*rows.RowByIndex(index));
            // Row positions are in twips and widget heights in pixels, so both bounds are
            // converted before the comparison.
            if (top >= picture && top < height * perY)
                underTheBar = rows.RowByIndex(index).get();
        }
    }
    ASSERT_NE(underTheBar, nullptr);
    const std::optional<LobbrixReportModel::RowPosition> where = grid->FindRowPosition(*underTheBar);
    ASSERT_TRUE(where);
    EXPECT_EQ(where->Y, rows.GetY(*underTheBar));
    EXPECT_FALSE(grid->FindRowPosition(*rows.RowByIndex(40))) << "the last row is below the control";
}

TEST_P(LobbrixReportTest, ArrowKeysMoveTheSelectionWithoutEvents)
{
    AddRows(5);
    auto grid = Grid();
    grid->UpdateAll();
    const Events events(*grid);
    grid->setFocus();
    // With nothing selected the index is 0, so the first Down lands on row 1.
    QTest::keyClick(grid.get(), Qt::Key_Down);
    EXPECT_EQ(grid->SelectedIndex(), 1);
    QTest::keyClick(grid.get(), Qt::Key_Up);
    EXPECT_EQ(grid->SelectedIndex(), 1) << "up on the first row";
    // Six steps from row 1 would reach 7; the selection has to stop at the last row, 5.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(grid.get(), Qt::Key_Down);
    EXPECT_EQ(grid->SelectedIndex(), 5);
    QTest::keyClick(grid.get(), Qt::Key_Up);
    EXPECT_EQ(grid->SelectedIndex(), 4);
    EXPECT_EQ(events.selections, 0);
}

TEST_P(LobbrixReportTest, HideCurrentRecordTakesTheHighlightOffAndKeepsTheRows)
{
    AddRows(5);
    auto grid = Grid();
    grid->UpdateAll();
    const Events events(*grid);
    // Set on the container itself, so that no click takes part and the count of selections has to
    // stay 0.
    grid->Model().Container().SetSelectedIndex(3);
    grid->HideCurrentRecord();
    EXPECT_EQ(grid->SelectedIndex(), 0);
    EXPECT_EQ(grid->RowCount(), 5);
    // Asked to keep the selected record, the reload has none to look for and must not fall back on
    // the row highlighted earlier.
    grid->UpdateAll(true);
    EXPECT_EQ(grid->SelectedIndex(), 0) << "no row to keep";
    grid->HideCurrentRecord();
    EXPECT_EQ(grid->SelectedIndex(), 0) << "nothing highlighted";
    grid->setFocus();
    QTest::keyClick(grid.get(), Qt::Key_Down);
    EXPECT_EQ(grid->SelectedIndex(), 1) << "the arrow keys start again from the top";
    EXPECT_EQ(events.selections, 0);
}

TEST_P(LobbrixReportTest, UpdateAllKeepsTheRecordThatMovedWhenAskedAndAKeptSortOrdersTheNewRows)
{
    AddRows(8);
    auto grid = Grid();
    grid->UpdateAll();
    grid->Model().Container().SetSelectedIndex(5);
    // Removing Ids 1 and 2 moves the record with Id 5 from index 5 to 3. The selection has to
    // follow the record's Id and not its old position.
    Connection().ExecuteText(QStringLiteral("DELETE FROM ReportGridRow WHERE Id < 3"));
    grid->UpdateAll(true);
    ASSERT_EQ(grid->SelectedIndex(), 3);
    EXPECT_EQ(grid->Model().Container().RowByIndex(3)->RowId(), 5);
    grid->UpdateAll();
    EXPECT_EQ(grid->SelectedIndex(), 0);

    // Sorting twice on the same column gives descending order. The load has to apply it to the new
    // rows, although the procedure delivers them ascending.
    grid->SortOn(*grid->Model().Container().FieldInfoList().Items(2));
    grid->SortOn(*grid->Model().Container().FieldInfoList().Items(2));
    grid->UpdateAll();
    EXPECT_EQ(grid->Model().Container().RowByIndex(1)->RowId(), 8) << "still descending after the load";
    EXPECT_FALSE(grid->Model().Container().SortAscending());
}

TEST_P(LobbrixReportTest, HorizontalScrollingInTwips)
{
    AddRows(3);
    auto grid = Grid();
    // Four more columns of 3000 twips make 16400 in all, against about 9000 in a grid of 600
    // pixels, so the bar has something to scroll.
    for (int i = 0; i < 4; ++i)
        grid->AddColumn(QStringLiteral("Name"), QStringLiteral("Name"), QStringLiteral("Wide %1").arg(i), 3000, 13,
                        false, 0);
    grid->UpdateAll();
    auto* bar = grid->findChild<QScrollBar*>(QStringLiteral("HScr"));
    EXPECT_TRUE(bar->isEnabled());
    // The bar counts in steps of ten twips. It shows 123 for 1234, yet the offset keeps the exact
    // figure: the bar's own change signal must not round it back to 1230. Moved by the user, 50 on
    // the bar gives 500.
    grid->HScroll(1234);
    EXPECT_EQ(bar->value(), 123);
    EXPECT_EQ(grid->Model().HorizontalOffset(), 1234);
    bar->setValue(50);
    EXPECT_EQ(grid->Model().HorizontalOffset(), 500);

    auto narrow = Grid();
    narrow->UpdateAll();
    EXPECT_FALSE(narrow->findChild<QScrollBar*>(QStringLiteral("HScr"))->isEnabled()) << "every column fits";
}

TEST_P(LobbrixReportTest, ALoadAskedForDuringALoadRunsOnceAfterIt)
{
    AddRows(100);
    auto grid = Grid();
    int loaded = 0;
    bool asked = false;
    QObject::connect(&grid->Model(), &LobbrixReportModel::RecordLoaded, [&](ReportRow&, RecordSet&) {
        ++loaded;
        if (loaded == 10 && !asked) {
            asked = true;
            // Both requests arrive while a load is running, so they may only be noted, and two of
            // them count as one. The total is then 100 rows for the first load and 100 for the one
            // after it, not 300.
            grid->RefreshReport();
            grid->RefreshReport();
            EXPECT_EQ(loaded, 10) << "not started inside the running load";
        }
    });
    grid->RefreshReport();
    EXPECT_EQ(loaded, 200);
    EXPECT_EQ(grid->RowCount(), 100);
}

TEST_P(LobbrixReportTest, AFailedLoadLeavesThePanelHiddenAndTheReportUsable)
{
    AddRows(40);
    auto grid = Grid();
    // The procedure runs, but its result has no such column. The error has to reach the caller,
    // and the panel and the drawing surface must be put back on that path as well.
    grid->AddColumn(QStringLiteral("NoSuchColumn"), QStringLiteral("NoSuchColumn"), QStringLiteral("Missing"), 500, 13,
                    false, 0);
    EXPECT_THROW(grid->RefreshReport(), LbxError);
    EXPECT_FALSE(Visible(*grid, "LoadStatusFrame"));
    EXPECT_TRUE(Img(*grid)->isEnabled());

    auto unknown = Grid();
    unknown->Init(QStringLiteral("NoSuchProcedure"), QStringLiteral("Id"));
    EXPECT_THROW(unknown->RefreshReport(), LbxError);
    EXPECT_TRUE(Img(*unknown)->isEnabled());
}

// The engine fails on the 50th row (the absolute value of the smallest 64-bit number does not
// fit): the rows read before it are not shown as if they were the whole report.
TEST_P(LobbrixReportTest, ALoadThatFailsPartWayShowsNoneOfItsRows)
{
    AddRows(100);
    // The smallest 64-bit number is written as a subtraction because its digits without the sign
    // do not fit the type. Its absolute value, 9223372036854775808, is one above the largest, so
    // Id 50 fails while the 49 rows before it are good.
    RunScript(QStringLiteral("CREATE PROCEDURE ReportGridRowsFailing AS\n"
                             "SELECT Id, CASE WHEN Id = 50 THEN CAST(abs(-9223372036854775807 - 1) AS VARCHAR(40)) "
                             "ELSE Name END AS Name, SignedIn FROM ReportGridRow ORDER BY Id\nGO\n"));
    auto grid = Grid();
    grid->Init(QStringLiteral("ReportGridRowsFailing"), QStringLiteral("Id"), QStringLiteral("SignedIn"));
    EXPECT_THROW(grid->RefreshReport(), LbxError);
    // Unlike a cancelled load, which keeps its rows because the user chose to stop, a failed one
    // must not leave a part that looks complete.
    EXPECT_EQ(grid->Model().RowCount(), 0);
    EXPECT_FALSE(Visible(*grid, "LoadStatusFrame"));
    EXPECT_TRUE(Img(*grid)->isEnabled());
}

TEST_P(LobbrixReportTest, FortyThousandRowsLoadAndScrollToTheLast)
{
    // More rows than a 16-bit index can count, 32767, so an index cut to that size anywhere on the
    // way would show here.
    AddRows(40000);
    auto grid = Grid();
    grid->UpdateAll();
    ASSERT_EQ(grid->RowCount(), 40000);
    auto* bar = grid->findChild<QScrollBar*>(QStringLiteral("VScr"));
    // The vertical bar moves by whole rows, and its highest value puts the last row directly under
    // the header.
    EXPECT_EQ(bar->maximum(), 40000);
    bar->setValue(40000);
    EXPECT_EQ(grid->Model().Container().TopRowIndex(), 40000);
    const qint32 rowHeight = grid->Model().Container().SingleRowHeight();
    // The position is in twips from the top of the header, so one row height down is where the
    // first visible row begins.
    EXPECT_EQ(grid->Model().Container().FindRowAt(rowHeight), 40000);
    QTest::mouseClick(Img(*grid), Qt::LeftButton, {}, RowPoint(*grid, 1));
    EXPECT_EQ(grid->SelectedIndex(), 40000);
    EXPECT_EQ(grid->Model().Container().RowByIndex(40000)->CellText(1), QStringLiteral("Row 40000"));
}

// A window as a user sees it: a few hundred rows coloured by a time band, sorted, a column
// widened and a row selected. With LBX_TEST_SHOTS naming a folder, the window's picture and the
// printed report go there.
TEST_P(LobbrixReportTest, AWindowOfRowsSortedWidenedAndSelected)
{
    AddRows(300);
    const QColor band(255, 255, 204);
    auto grid = Grid();
    // The colour is passed as one number with red in the lowest byte, then green, then blue. The
    // range takes in 17 December 2026, the date AddRows gives its rows, so the band colours all of
    // them.
    grid->AddTimeRange(QStringLiteral("FI01/12/2026"), QStringLiteral("FI01/01/2027"), 0x000080,
                       band.red() + 256 * band.green() + 65536 * band.blue());
    grid->resize(640, 400);
    grid->UpdateAll();
    QWidget* img = Img(*grid);
    // The first click sorts the names ascending, the second descending. They are compared as text,
    // so "Row 99" comes before "Row 300" because 9 is greater than 3.
    QTest::mouseClick(img, Qt::LeftButton, {}, RowPoint(*grid, 0, 40));
    QTest::mouseClick(img, Qt::LeftButton, {}, RowPoint(*grid, 0, 40));
    // The first column's edge lies at 1500 / 15 = 100 pixels; the drag widens it to 160.
    QTest::mousePress(img, Qt::LeftButton, {}, QPoint(100, 4));
    QTest::mouseMove(img, QPoint(160, 4));
    QTest::mouseRelease(img, Qt::LeftButton, {}, QPoint(160, 4));
    QTest::mouseClick(img, Qt::LeftButton, {}, RowPoint(*grid, 3));
    ASSERT_EQ(grid->SelectedIndex(), 3);
    EXPECT_EQ(grid->Model().Container().RowByIndex(1)->CellText(1), QStringLiteral("Row 99")) << "text descending";

    const QImage shot = img->grab().toImage();
    // The columns now end at about pixel 353, so 400 lies beside their texts and shows nothing but
    // the row's background, which has to run on past the last column.
    EXPECT_EQ(shot.pixelColor(400, RowPoint(*grid, 3).y()), ControlColours::ToQColor(ControlColours::Highlight));
    EXPECT_EQ(shot.pixelColor(400, RowPoint(*grid, 5).y()), band) << "the band's background";
    // The arrow at the right end of the widened, sorted header.
    int dark = 0;
    // Searches the last 15 pixels of the 160 pixel header, in its upper half, for pixels darker
    // than mid grey. Their exact number depends on how the arrow is drawn, so only a handful is
    // asked for.
    for (int x = 145; x < 160; ++x) {
        for (int y = 0; y < RowPoint(*grid, 1).y() / 2; ++y)
            dark += qGray(shot.pixel(x, y)) < 128 ? 1 : 0;
    }
    EXPECT_GT(dark, 4);

    const QString shots = qEnvironmentVariable("LBX_TEST_SHOTS");
    if (!shots.isEmpty()) {
        grid->grab().save(shots + QStringLiteral("/report-grid.png"));
        // Has to exist before PrintReport and outlive it, so that the report is printed into this
        // file.
        PdfFilePrinters printers(shots + QStringLiteral("/report-grid.pdf"));
        grid->PrintReport({QStringLiteral("Visitors signed in"), true});
    }
}

// Runs each test of the suite once per engine; without it the TEST_P bodies would not run at all.
INSTANTIATE_TEST_SUITE_P(Engines, LobbrixReportTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
