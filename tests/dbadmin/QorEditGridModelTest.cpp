// The grid without its window: which lines a redraw draws, the vertical bar, horizontal scrolling
// in twips and hit testing.
#include "GridTestRow.h"

#include "dbadmin/QorEditGridModel.h"

#include <gtest/gtest.h>

namespace {

constexpr qint32 Header = 255;
constexpr qint32 Line = QorEditGridModel::DesignedRowHeight;
constexpr qint32 Gutter = QorEditGridModel::GutterWidth;

// A grid of width by height twips with columns of those widths and rows in those states.
struct Grid
{
    // Columns are named C1, C2 and so on, and each row has a single cell, r1, r2 and so on. The
    // size is set before the lists, so the bars are worked out for the final size.
    Grid(qint32 width, qint32 height, QList<qint32> columnWidths, QList<qint32> rowStates)
    {
        auto columns = std::make_shared<QorEditGridColumnList>();
        for (qint32 columnWidth : columnWidths)
            columns->AddColumn(QStringLiteral("C%1").arg(columns->Count() + 1), columnWidth, 0);
        auto list = std::make_shared<QorEditGridRowList>();
        for (qint32 state : rowStates)
            list->Add(GridTestRow::Make({Variant(QStringLiteral("r%1").arg(list->Count() + 1))}, state));
        model.SetHeaderHeight(Header);
        model.Resize(width, height);
        model.SetColList(columns);
        model.SetRowList(list);
    }

    // Positions in the row list, not line numbers: a hidden row leaves a gap in them.
    QList<int> DrawnPositions() const
    {
        QList<int> positions;
        for (const QorEditGridModel::DrawnLine& line : model.DrawnLines())
            positions.append(line.position);
        return positions;
    }

    QorEditGridModel model;
};

QList<qint32> Shown(int count)
{
    // Parentheses matter here: in braces this would be a list of the two numbers count and 2.
    // State 2 is a shown row.
    return QList<qint32>(count, 2);
}

TEST(QorEditGridModel, TheVerticalBarShowsWhenTheShownRowsDoNotFit)
{
    // The height leaves exactly 20 whole lines. What counts is the shown rows: 21 with one hidden
    // still fit.
    const struct
    {
        const char* name;
        QList<qint32> states;
        bool visible;
    } cases[] = {
        {"30 rows, room for 20", Shown(30), true},
        {"20 rows fit", Shown(20), false},
        {"21 rows, one hidden", Shown(20) + QList<qint32>{1}, false},
        {"no rows", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid(5000, Header + 20 * Line, {1400}, c.states);
        EXPECT_EQ(grid.model.RowCapacity(), 20);
        EXPECT_EQ(grid.model.VScrVisible(), c.visible);
        if (c.visible) {
            // The bar's greatest value is the number of shown rows, checked only where the bar is
            // visible.
            EXPECT_EQ(grid.model.VScrMax(), 30);
        }
    }
}

TEST(QorEditGridModel, AHiddenRowTakesNoLineAndTheRowsAfterItMoveUp)
{
    Grid grid(5000, Header + 10 * Line, {1400}, {2, 1, 2});
    EXPECT_EQ(grid.DrawnPositions(), (QList<int>{1, 3}));
    EXPECT_EQ(grid.model.DrawnLines().at(1).top, Header + Line);
    EXPECT_EQ(grid.model.RowList().Items(3)->VisibleIndex(), 2);
    // The second line holds the third row: hit testing answers with the list position 3, while the
    // row's number among the shown ones is 2.
    EXPECT_EQ(grid.model.RowFromY(Header + Line + 10), 3);
}

TEST(QorEditGridModel, ScrollingVerticallyMakesTheRowOfThatNumberTheTopRow)
{
    Grid grid(5000, Header + 3 * Line, {1400}, {2, 1, 2, 2, 2});
    // The bar speaks in numbers of shown rows. With the second row hidden, number 3 belongs to the
    // fourth in the list, and only rows 4 and 5 are left to draw although three lines fit.
    grid.model.VerticalScrolled(3);
    EXPECT_EQ(grid.model.TopRow(), grid.model.RowList().Items(4));
    EXPECT_EQ(grid.DrawnPositions(), (QList<int>{4, 5}));
    grid.model.VerticalScrolled(0);
    EXPECT_EQ(grid.model.TopRow(), grid.model.RowList().Items(4)) << "0 numbers no row";
}

TEST(QorEditGridModel, WideColumnsScrollInTwips)
{
    Grid grid(3000, 2000, {1400, 1400, 1400}, Shown(2));
    HBigScrollerModel& bar = grid.model.HScr();
    // The gutter leaves 3000 - 300 = 2700 twips for cells, and the columns take 4200, so 1500
    // remain to scroll.
    EXPECT_EQ(bar.Max(), 1500) << "until the last column's right edge meets the grid's";
    EXPECT_EQ(bar.LargeChange(), 2700) << "a page is the cells' width";
    bar.InnerMoved(500);
    EXPECT_EQ(grid.model.HOffset(), 500);
    EXPECT_EQ(grid.model.ColumnX(*grid.model.ColList().Items(2)), Gutter + 900);
    // At 500 the first column still shows its last 900 twips, and the third starts at 2600, inside
    // the 3000.
    EXPECT_EQ(grid.model.VisibleColumns(), (QList<int>{1, 2, 3}));
}

TEST(QorEditGridModel, ArrowClicksStepWholeColumnsAndTheLastColumnShowsWhole)
{
    Grid grid(3000, 2000, {1400, 900, 2000, 1400}, Shown(2));
    HBigScrollerModel& bar = grid.model.HScr();
    ASSERT_EQ(bar.Max(), 5700 - 2700);
    const struct
    {
        int step;
        // The left edges are 0, 1400, 2300 and 4300. The third click would go to 4300 but stops at
        // the greatest offset, 3000, and the fourth has nowhere to go. Going back from there, the
        // nearest edge to the left is 2300.
        qint32 offset;
    } clicks[] = {{+1, 1400}, {+1, 2300}, {+1, 3000}, {+1, 3000}, {-1, 2300}, {-1, 1400}, {-1, 0}};
    for (const auto& click : clicks) {
        // Moves the bar by one small change, as its arrow does; the model turns that into a column
        // step and puts the bar at the resulting offset. The next turn starts from that corrected
        // position.
        bar.InnerMoved(bar.InnerPosition() + click.step * bar.SmallChange());
        EXPECT_EQ(grid.model.HOffset(), click.offset);
        EXPECT_EQ(bar.InnerPosition(), click.offset);
    }
    grid.model.StepColumns(2);
    EXPECT_EQ(grid.model.HOffset(), 2300) << "the wheel steps by columns too";
    bar.InnerMoved(3000);
    const QorEditGridColumn& last = *grid.model.ColList().Items(4);
    EXPECT_EQ(grid.model.ColumnX(last) + last.Width, 3000) << "the last column's right edge is in view";
}

TEST(QorEditGridModel, KeyColumnsStayInViewWhileTheOthersScroll)
{
    Grid grid(3000, 2000, {1000, 1400, 1400, 1400}, Shown(2));
    grid.model.SetFrozenColumns(1);
    // Applies the new number of frozen columns to the layout and the bar before anything scrolls.
    grid.model.SetWidths();
    grid.model.HScr().InnerMoved(1400);
    grid.model.Redraw();
    EXPECT_EQ(grid.model.ColumnX(*grid.model.ColList().Items(1)), Gutter);
    // The third column starts at 300 + 2400 - 1400 = 1300, exactly where the key column ends.
    EXPECT_EQ(grid.model.ColumnX(*grid.model.ColList().Items(3)), Gutter + 2400 - 1400);
    // The second would run from -100 to 1300, wholly behind the gutter and the key column, so it
    // is not listed; the fourth starts at 2700 and still shows.
    EXPECT_EQ(grid.model.VisibleColumns(), (QList<int>{1, 3, 4})) << "the second lies under the key column";
    EXPECT_EQ(grid.model.ColFromX(Gutter + 500), 1);
    // One twip past the key column's right edge; the hidden second column must not be hit here,
    // though its scrolled place ends at the same edge.
    EXPECT_EQ(grid.model.ColFromX(Gutter + 1001), 3);
    // A key wider than half the grid does not stay: it would leave no room for the rest.
    grid.model.SetColumnWidth(1, 1400);
    EXPECT_EQ(grid.model.FrozenColumns(), 0);
}

TEST(QorEditGridModel, ColumnsAreSizedToTheirTextsAndCanBeWidened)
{
    Grid grid(3000, 2000, {1400, 1400}, Shown(2));
    grid.model.SetTextMeasure([](const QString& text) { return qint32(text.size() * 100); });
    grid.model.ColList().Items(1)->Name = QStringLiteral("A much longer heading");
    grid.model.FitColumnWidths(700, 1500);
    const qint32 padding = 8 * grid.model.PixelWidth();
    EXPECT_EQ(grid.model.ColList().Items(1)->Width, 1500) << "no wider than the most";
    EXPECT_EQ(grid.model.ColList().Items(2)->Width, 700) << "no narrower than the least";
    grid.model.SetColumnWidth(1, 2000 + padding);
    // Unlike writing Width directly, SetColumnWidth lays the later columns out again.
    EXPECT_EQ(grid.model.ColList().Items(2)->Left, 2000 + padding) << "the next column moves along";
    // Ten twips beyond the edge still counts as the edge, and the answer is the column to its
    // left, the one that a drag there would widen.
    EXPECT_EQ(grid.model.ColumnEdgeAt(Gutter + 2000 + padding + 10, 45), 1);
}

TEST(QorEditGridModel, ColumnsThatFitLeaveTheBarAsItWas)
{
    Grid grid(8000, 2000, {1400, 900}, Shown(2));
    HBigScrollerModel& bar = grid.model.HScr();
    EXPECT_EQ(bar.Min(), 0);
    // The 2300 twips of columns fit in the 7700 beside the gutter, so no scroll range is worked
    // out and the initial one stays. Moving the bar within it still shifts the columns, by up to
    // 100 twips.
    EXPECT_EQ(bar.Max(), 100) << "a new grid's range";
    bar.InnerMoved(100);
    EXPECT_EQ(grid.model.ColumnX(*grid.model.ColList().Items(1)), Gutter - 100);
}

TEST(QorEditGridModel, ColumnsAreHitAfterTheHorizontalOffset)
{
    Grid grid(1500, 2000, {1400, 1400, 1400}, Shown(2));
    grid.model.HScr().InnerMoved(1400);
    ASSERT_EQ(grid.model.HOffset(), 1400);
    const struct
    {
        // The offset is added before the column is looked up: Gutter + 1 is 1401 in the columns,
        // just inside the second, and Gutter + 2801 is 4201, past the end of the third. The gutter
        // answers 0 whatever the offset.
        double x;
        int column;
    } hits[] = {{Gutter - 1, 0}, {Gutter + 1, 2}, {Gutter + 1400, 2}, {Gutter + 1401, 3}, {Gutter + 2801, -1}};
    for (const auto& hit : hits)
        EXPECT_EQ(grid.model.ColFromX(hit.x), hit.column) << "x " << hit.x;
    EXPECT_EQ(grid.model.VisibleColumns(), (QList<int>{2, 3})) << "the first lies wholly left of the view";
}

TEST(QorEditGridModel, RowsAreHitByLineWithTheNewRowLineBelowTheLast)
{
    // Half a line of room after two whole ones makes the third row hittable though it is cut off.
    // Below the last row, -1 is the line where a click starts a new row and -2 is anything lower,
    // so callers must tell the two apart.
    const struct
    {
        const char* name;
        int rows;
        qint32 height;
        double y;
        int row;
    } cases[] = {
        {"the header", 5, Header + 2 * Line + Line / 2, Header - 1, 0},
        {"the first line", 5, Header + 2 * Line + Line / 2, Header, 1},
        {"a partly shown last line", 5, Header + 2 * Line + Line / 2, Header + 2 * Line + 100, 3},
        {"one line below the last drawn", 2, 5000, Header + 2 * Line + 1, -1},
        {"further down", 2, 5000, Header + 3 * Line + 1, -2},
        {"an empty grid's first line", 0, 5000, Header + 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid(5000, c.height, {1400}, Shown(c.rows));
        EXPECT_EQ(grid.model.RowFromY(c.y), c.row);
    }
}

TEST(QorEditGridModel, ATallGridDrawsEveryLineThatFits)
{
    Grid grid(5000, Header + 160 * Line, {1400}, Shown(200));
    EXPECT_EQ(grid.model.DrawnRows(), 160);
    // 149 whole lines lie above this point, so it falls on the 150th.
    EXPECT_EQ(grid.model.RowFromY(Header + 149 * Line + 1), 150);
}

TEST(QorEditGridModel, AHiddenTopRowGivesWayToTheNearestShownRow)
{
    const struct
    {
        const char* name;
        QList<qint32> hideAfterwards;
        int top;
    } cases[] = {
        {"the next shown row", {1, 1, 2, 2}, 3},
        {"failing that the one before", {2, 2, 1, 1}, 2},
        {"failing that none", {1, 1, 1, 1}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = std::make_shared<QorEditGridRowList>();
        QList<std::shared_ptr<GridTestRow>> rows;
        for (int i = 0; i < 4; ++i) {
            rows.append(GridTestRow::Make());
            list->Add(rows.last());
        }
        QorEditGridModel model;
        model.Resize(5000, 5000);
        model.SetRowList(list);
        // The case that falls back to the row before has to start with row 3 on top, so that rows
        // 3 and 4 can be hidden with nothing shown after them; the others start at row 1.
        model.VerticalScrolled(c.top == 2 ? 3 : 1);
        for (int i = 0; i < 4; ++i)
            rows[i]->SetPersistStatus(c.hideAfterwards[i]);
        // The rows are hidden behind the model's back, so it is told once all of them have
        // changed; only then does it look for a new top row.
        model.DataHasChanged();
        // With no shown row left the top row is null, which is read here as position 0.
        EXPECT_EQ(model.TopRow() ? list->IndexOf(model.TopRow().get()) : 0, c.top);
    }
}

} // namespace
