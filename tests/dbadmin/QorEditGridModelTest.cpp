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
    return QList<qint32>(count, 2);
}

TEST(QorEditGridModel, TheVerticalBarShowsWhenTheShownRowsDoNotFit)
{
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
    EXPECT_EQ(grid.model.RowFromY(Header + Line + 10), 3);
}

TEST(QorEditGridModel, ScrollingVerticallyMakesTheRowOfThatNumberTheTopRow)
{
    Grid grid(5000, Header + 3 * Line, {1400}, {2, 1, 2, 2, 2});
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
    EXPECT_EQ(bar.Max(), 1200);
    EXPECT_EQ(bar.LargeChange(), 1500);
    bar.InnerMoved(500);
    EXPECT_EQ(grid.model.HOffset(), 500);
    EXPECT_EQ(grid.model.ColumnX(*grid.model.ColList().Items(2)), Gutter + 900);
    EXPECT_EQ(grid.model.VisibleColumns(), (QList<int>{1, 2, 3}));
}

TEST(QorEditGridModel, ColumnsThatFitLeaveTheBarAsItWas)
{
    Grid grid(8000, 2000, {1400, 900}, Shown(2));
    HBigScrollerModel& bar = grid.model.HScr();
    EXPECT_EQ(bar.Min(), 0);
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
        double x;
        int column;
    } hits[] = {{Gutter - 1, 0}, {Gutter + 1, 2}, {Gutter + 1400, 2}, {Gutter + 1401, 3}, {Gutter + 2801, -1}};
    for (const auto& hit : hits)
        EXPECT_EQ(grid.model.ColFromX(hit.x), hit.column) << "x " << hit.x;
    EXPECT_EQ(grid.model.VisibleColumns(), (QList<int>{2, 3})) << "the first lies wholly left of the view";
}

TEST(QorEditGridModel, RowsAreHitByLineWithTheNewRowLineBelowTheLast)
{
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
        model.VerticalScrolled(c.top == 2 ? 3 : 1);
        for (int i = 0; i < 4; ++i)
            rows[i]->SetPersistStatus(c.hideAfterwards[i]);
        model.DataHasChanged();
        EXPECT_EQ(model.TopRow() ? list->IndexOf(model.TopRow().get()) : 0, c.top);
    }
}

} // namespace
