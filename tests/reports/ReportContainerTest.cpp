// The container's hit tests, sorting and drawing, on reports made in memory.
#include "ReportSample.h"
#include "controls/ControlColours.h"
#include "reports/ReportSurface.h"

#include <gtest/gtest.h>

namespace {

// Checks a report container without a database or window: which column, column edge or row lies
// under a point, how rows are ordered, and which colours are drawn. The fixture's container has
// three columns, 1500, 800 and 2000 twips wide, and a surface with a fixed font. A test loads
// sample rows, then sorts or draws them and reads back row ids, positions or pixels. The container
// remembers its sort column and direction from one load to the next, so the order of loads and
// sorts within a test matters.
constexpr double Pixel = 15; // twips at 96 dots per inch

class ReportContainerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ReportSample::AddColumns(m_container);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(8.25);
        m_surface.SetFont(font);
    }

    // The ids in display order.
    std::vector<qint32> Ids() const
    {
        // The size before the push is the number of rows already seen, so the first row must have
        // Index 1, the second 2 and so on. Every call thus checks the numbering as well as the
        // order.
        std::vector<qint32> ids;
        for (const std::shared_ptr<ReportRow>& row : m_container.Rows()) {
            EXPECT_EQ(row->Index, qint32(ids.size() + 1)) << "rows are renumbered";
            ids.push_back(row->RowId());
        }
        return ids;
    }
    // Gives the container's own column object, not a copy, because SortColumn() is compared with
    // it by address.
    const ReportFieldInfo& Column(qint16 position) const { return *m_container.FieldInfoList().Items(position); }

    ReportContainer m_container;
    ReportSurface m_surface{QSize(400, 200), Pixel, Pixel};
    // Handed to SortOn as its stop flag; only the test of a stopped sort sets it.
    bool m_stop = false;
};

TEST_F(ReportContainerTest, ColumnsAndEdgesUnderThePointer)
{
    m_container.VisibleFieldInfoList().Items(1)->Width = 0;
    // The edges must be worked out again after a width changes. With the first column at 0, the
    // second runs from 0 to 800 and the third from 800 to 2800.
    m_container.CalculateVisibleHeader(); // edges 0 | 0 | 800 | 2800
    EXPECT_EQ(m_container.FindColumnIndex(0), 1) << "even with width 0";
    EXPECT_EQ(m_container.FindColumnIndex(1), 2);
    EXPECT_EQ(m_container.FindColumnIndex(2799), 3);
    EXPECT_EQ(m_container.FindColumnIndex(2800), -1);

    // An edge can be gripped from two pixels (30 twips) to either side, and the column to its left
    // is the one resized. Around 800, the points 770 and 830 give column 2, while 755 and 845 give
    // 0, meaning no edge.
    const struct
    {
        double x;
        qint16 column;
    } edges[] = {{0, 1},
                 {2 * Pixel, 1},
                 {3 * Pixel, 0},
                 {800 - 2 * Pixel, 2},
                 {800 + 2 * Pixel, 2},
                 {800 - 3 * Pixel, 0},
                 {800 + 3 * Pixel, 0},
                 {2800 - 2 * Pixel, 3},
                 {1500, 0}};
    for (const auto& edge : edges)
        EXPECT_EQ(m_container.FindResizeColumn(edge.x), edge.column) << "x " << edge.x;
}

TEST_F(ReportContainerTest, RowsUnderThePointer)
{
    ReportSample::Load(m_container, ReportSample::Numbered(5));
    // Drawn before the row height is read. The assertion matters because with a height of 0 the y
    // values below would no longer tell the rows apart.
    m_container.DrawReport(m_surface, 0);
    const qint32 h = m_container.SingleRowHeight();
    ASSERT_GT(h, 0);
    m_container.SetTopRowIndex(2);
    // The header fills the first band, 0 to h - 1, and answers 0. Row 2 is at the top, so it takes
    // the next band and row r starts at (r - 1) * h: row 5 covers 4h to 5h - 1, and 5h is past the
    // last row, which gives -1.
    const struct
    {
        qint32 y;
        qint32 row;
    } cases[] = {{0, 0}, {h - 1, 0}, {h, 2}, {2 * h - 1, 2}, {2 * h, 3}, {4 * h + 1, 5}, {5 * h, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(m_container.FindRowAt(c.y), c.row) << "y " << c.y;
    EXPECT_EQ(m_container.GetY(*m_container.RowByIndex(3)), 2 * h);
}

TEST_F(ReportContainerTest, SortingAColumnTwiceReversesItAndAnotherColumnStartsAscending)
{
    ReportSample::Load(m_container, {{1, "b", 2, {}}, {2, "a", 3, {}}, {3, "c", 1, {}}});
    m_container.SortOn(Column(1), m_stop);
    EXPECT_EQ(Ids(), (std::vector<qint32>{2, 1, 3}));
    EXPECT_TRUE(m_container.SortAscending());
    m_container.SortOn(Column(1), m_stop);
    EXPECT_EQ(Ids(), (std::vector<qint32>{3, 1, 2}));
    EXPECT_FALSE(m_container.SortAscending());
    // The numbers 2, 3, 1 put the ids in the order 3, 1, 2, which they already have, so the
    // direction and the sort column are what tell this sort from the one before.
    m_container.SortOn(Column(2), m_stop);
    EXPECT_EQ(Ids(), (std::vector<qint32>{3, 1, 2}));
    EXPECT_TRUE(m_container.SortAscending());
    EXPECT_EQ(m_container.SortColumn(), &Column(2));
}

TEST_F(ReportContainerTest, SortOrders)
{
    const QDateTime early(QDate(2026, 1, 1), QTime(8, 0));
    const QDateTime late(QDate(2026, 1, 1), QTime(17, 0));
    struct Case
    {
        const char* what;
        qint16 column;
        std::vector<ReportSample::Row> rows;
        std::vector<qint32> ascending;
        std::vector<qint32> descending;
    };
    // Ties keep their order in both directions, so descending is not ascending read backwards: x,
    // a, X, x gives 2, 1, 3, 4 and then 1, 3, 4, 2. In the mixed case the text "7" comes after the
    // number 70, because the kind of value is compared before its size.
    const Case cases[] = {
        {"letter case is ignored", 1, {{1, "c", {}, {}}, {2, "B", {}, {}}, {3, "a", {}, {}}}, {3, 2, 1}, {1, 2, 3}},
        {"equal keys keep their order",
         1,
         {{1, "x", {}, {}}, {2, "a", {}, {}}, {3, "X", {}, {}}, {4, "x", {}, {}}},
         {2, 1, 3, 4},
         {1, 3, 4, 2}},
        {"numbers by value, nulls first ascending and last descending",
         2,
         {{1, {}, 10, {}}, {2, {}, QVariant(), {}}, {3, {}, 9, {}}, {4, {}, QVariant(), {}}},
         {2, 4, 3, 1},
         {1, 3, 2, 4}},
        {"dates by value", 3, {{1, {}, {}, late}, {2, {}, {}, early}, {3, {}, {}, QVariant()}}, {3, 2, 1}, {1, 2, 3}},
        {"numbers before texts", 2, {{1, {}, "7", {}}, {2, {}, 70, {}}, {3, {}, 5, {}}}, {3, 2, 1}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        // A container for each case, because a sort kept from the case before could make the first
        // sort here run descending.
        ReportContainer container;
        ReportSample::AddColumns(container);
        ReportSample::Load(container, c.rows);
        const ReportFieldInfo& column = *container.FieldInfoList().Items(c.column);
        container.SortOn(column, m_stop);
        std::vector<qint32> ids;
        for (const auto& row : container.Rows())
            ids.push_back(row->RowId());
        EXPECT_EQ(ids, c.ascending) << c.what;
        // Loading again puts the rows back in query order, while the container still remembers the
        // column, so the next SortOn turns to descending.
        ReportSample::Load(container, c.rows);
        container.SortOn(column, m_stop);
        ids.clear();
        for (const auto& row : container.Rows())
            ids.push_back(row->RowId());
        EXPECT_EQ(ids, c.descending) << c.what << " (descending)";
    }
}

TEST_F(ReportContainerTest, AStoppedSortOrOneRowChangesNoRows)
{
    ReportSample::Load(m_container, {{1, "b", {}, {}}});
    m_container.SortOn(Column(1), m_stop);
    EXPECT_EQ(m_container.SortColumn(), nullptr) << "one row: nothing at all";

    ReportSample::Load(m_container, {{1, "b", {}, {}}, {2, "a", {}, {}}});
    m_stop = true;
    // The stop leaves the rows alone, yet the column is already recorded as the sort column; the
    // next part of the test builds on that.
    m_container.SortOn(Column(1), m_stop);
    EXPECT_EQ(Ids(), (std::vector<qint32>{1, 2}));
    EXPECT_EQ(m_container.SortColumn(), &Column(1));

    m_stop = false;
    ReportSample::Load(m_container, {{1, "b", {}, {}}, {2, "a", {}, {}}, {3, "b", {}, {}}});
    // Unlike a second SortOn, this sorts by the remembered column without turning the direction
    // round.
    m_container.ApplyKeptSort();
    EXPECT_EQ(Ids(), (std::vector<qint32>{2, 1, 3})) << "the kept sort orders new rows, ties in query order";
    EXPECT_TRUE(m_container.SortAscending());
}

TEST_F(ReportContainerTest, BadKeysAndTimesFailTheRow)
{
    ReportContainer timed;
    // The second argument names the time column, and with it each row needs a real date there. The
    // fixture's container names none, which is why other tests can load rows with no time.
    ReportSample::AddColumns(timed, QStringLiteral("SignedIn"));
    EXPECT_THROW(ReportSample::Load(timed, {{1, "a", 1, QVariant()}}), LbxError) << "a null time";
    EXPECT_THROW(ReportSample::Load(timed, {{1, "a", 1, "soon"}}), LbxError) << "a time that is no date";
    ReportContainer missing;
    missing.Init(QStringLiteral("NoSuchKey"), QString());
    EXPECT_THROW(ReportSample::Load(missing, {{1, "a", 1, QVariant()}}), LbxError);
}

// The colour of the pixel at a point in twips.
QColor At(const ReportSurface& surface, double x, double y)
{
    // The cast drops the fraction, so any point within a pixel's 15 twips reads that pixel.
    return surface.Image().pixelColor(int(x / Pixel), int(y / Pixel));
}

TEST_F(ReportContainerTest, DrawingFillsTheSelectionToTheRightEdgeAndShadesTheSortColumn)
{
    ReportSample::Load(m_container, ReportSample::Numbered(3));
    m_container.SortOn(Column(2), m_stop);
    m_container.SetSelectedIndex(2);
    m_container.DrawReport(m_surface, 0);
    // Multiples of h pick the middle of a band: 1.5 is the first row and 2.5 the second, which is
    // the selected one.
    const double h = m_container.SingleRowHeight();
    const double right = m_surface.Width() - 3 * Pixel; // past the last column's own width
    ASSERT_GT(right, 4300);
    EXPECT_EQ(At(m_surface, 5 * Pixel, 3 * Pixel), ControlColours::ToQColor(ControlColours::ButtonFace)) << "header";
    EXPECT_EQ(At(m_surface, right, h * 2.5), ControlColours::ToQColor(ControlColours::Highlight)) << "selected row";
    EXPECT_EQ(At(m_surface, right, h * 1.5), ControlColours::ToQColor(ControlColours::WindowBackground))
        << "unselected row";
    // Three pixels into the second column, which starts at 1500 and is the one sorted on.
    EXPECT_EQ(At(m_surface, 1500 + 3 * Pixel, h * 1.5), QColor(240, 240, 245)) << "sort shading";
    EXPECT_EQ(At(m_surface, 1500 + 3 * Pixel, h * 2.5), ControlColours::ToQColor(ControlColours::Highlight))
        << "not when selected";
}

TEST_F(ReportContainerTest, NoVisibleColumnLeavesTheSurfaceUntouchedAndAnOffsetPastTheReportShowsNoColumns)
{
    ReportContainer hidden;
    hidden.Init(QStringLiteral("Id"), QString());
    hidden.AddColumn(QStringLiteral("Name"), QStringLiteral("Name"), QStringLiteral("Name"), 500, 13, false, 0, false);
    hidden.CalculateVisibleHeader();
    ReportSample::Load(hidden, ReportSample::Numbered(2));
    // Painted first, so that even a draw that only cleared the surface would show up in the
    // comparison.
    m_surface.FillRect(0, 0, m_surface.Width(), m_surface.Height(), 255);
    const QImage before = m_surface.Image();
    hidden.DrawReport(m_surface, 0);
    EXPECT_EQ(m_surface.Image(), before);

    ReportSample::Load(m_container, ReportSample::Numbered(2));
    // The columns end at 4300, so an offset of 10000 moves them all out of view. The surface still
    // has the fill from above, so finding the window background proves that the row was painted.
    m_container.DrawReport(m_surface, 10000);
    const double h = m_container.SingleRowHeight();
    EXPECT_EQ(At(m_surface, 100, h * 1.5), ControlColours::ToQColor(ControlColours::WindowBackground));
}

} // namespace
