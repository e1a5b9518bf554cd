// The grid's column and row lists: columns laid side by side and found by position, rows
// numbered among the shown ones, removal, copying and the 16-bit counts.
#include "GridTestRow.h"

#include "dbadmin/QorEditGridColumnList.h"
#include "dbadmin/QorEditGridRowList.h"
#include "foundation/LbxError.h"

#include <gtest/gtest.h>

namespace {

// Laid out from 0 the three columns start at 0, 1400 and 2300 and end at 4300; the tests'
// positions rest on these sums.
void AddThreeColumns(QorEditGridColumnList& columns)
{
    columns.AddColumn(QStringLiteral("Id"), 1400, 0);
    columns.AddColumn(QStringLiteral("Name"), 900, 0);
    columns.AddColumn(QStringLiteral("Town"), 2000, 1);
}

TEST(QorEditGridColumnList, ColumnsFollowOneAnotherAndAreFoundByPosition)
{
    QorEditGridColumnList columns;
    AddThreeColumns(columns);
    ASSERT_EQ(columns.Count(), 3);
    const qint32 lefts[] = {0, 1400, 2300};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(columns.Items(i)->Left, lefts[i - 1]);
        EXPECT_EQ(columns.Items(i)->Index, i);
        EXPECT_TRUE(columns.Items(i)->OnlyKeepFilename) << "Init sets it";
    }
    // A column owns the positions after its left edge up to and including its right edge: 1400 is
    // still the first column and 1401 the second. Hence 0 hits nothing, 4300 is the last hit and
    // 4301 misses.
    const struct
    {
        qint32 x;
        int column;
    } hits[] = {{0, -1}, {1, 1}, {1400, 1}, {1401, 2}, {2300, 2}, {4300, 3}, {4301, -1}, {-5, -1}};
    for (const auto& hit : hits)
        EXPECT_EQ(columns.FindFromX(hit.x), hit.column) << "x " << hit.x;
    // Names are matched without regard to case, but only as a whole.
    EXPECT_EQ(columns.Find(QStringLiteral("NAME")), columns.Items(2));
    EXPECT_EQ(columns.Find(QStringLiteral("Nam")), nullptr);
    EXPECT_EQ(columns.IndexOf(columns.Items(3).get()), 3);
    QorEditGridColumn stranger;
    EXPECT_EQ(columns.IndexOf(&stranger), -1);
}

TEST(QorEditGridColumnList, AWidthChangedLaterMovesNoColumnAndCopyLaysOutAgain)
{
    QorEditGridColumnList columns;
    AddThreeColumns(columns);
    // Writing the field does not lay the columns out again, so the second column keeps its old
    // Left.
    columns.Items(1)->Width = 5000;
    EXPECT_EQ(columns.Items(2)->Left, 1400);

    QorEditGridColumnList other;
    other.AddColumn(QStringLiteral("First"), 700, 0);
    // Appends after what is already there and gives each column a fresh place: 700 after "First",
    // then 700 + 5000 = 5700, which uses the changed width.
    other.Copy(columns);
    ASSERT_EQ(other.Count(), 4);
    EXPECT_EQ(other.Items(1)->Name, QStringLiteral("First"));
    EXPECT_EQ(other.Items(2)->Left, 700) << "appended through Add";
    EXPECT_EQ(other.Items(3)->Left, 5700);
    EXPECT_EQ(other.Items(4)->Index, 4);
}

TEST(QorEditGridColumnList, ValuesNeedNoCreatingAndCountsStopAt32767)
{
    QorEditGridColumn column;
    EXPECT_TRUE(column.Name.isEmpty());
    // Off in a bare column; a column made by AddColumn has it on.
    EXPECT_FALSE(column.OnlyKeepFilename);
    column.Values.Add(QStringLiteral("Red"));
    EXPECT_EQ(column.Values.Count(), 1);

    QorEditGridColumnList columns;
    // Fills the list to 32767, the largest 16-bit signed count, so that the next Add is the first
    // to overflow.
    for (int i = 0; i < 32767; ++i)
        columns.Add(std::make_shared<QorEditGridColumn>());
    EXPECT_EQ(columns.Count(), 32767);
    // Caught by hand because the error's number is checked too, not just that something was
    // thrown.
    try {
        columns.Add(std::make_shared<QorEditGridColumn>());
        ADD_FAILURE() << "the 32768th column was taken";
    } catch (const LbxError& error) {
        EXPECT_EQ(error.Number(), LbxError::Overflow);
    }
}

QList<std::shared_ptr<GridTestRow>> RowsInStates(std::initializer_list<qint32> states, QorEditGridRowList& list)
{
    QList<std::shared_ptr<GridTestRow>> rows;
    for (qint32 state : states) {
        rows.append(GridTestRow::Make({}, state));
        // A number that no list of these sizes would give out: a row that still shows 99 was never
        // numbered. It is set before Add, which numbers the shown rows itself.
        rows.last()->SetVisibleIndex(99);
        list.Add(rows.last());
    }
    return rows;
}

TEST(QorEditGridRowList, HiddenRowsAreLeftOutOfTheNumbering)
{
    QorEditGridRowList list;
    // State 1 is the hidden one; 2 and 0 both count as shown, so the four rows get the numbers 1,
    // none, 2 and 3.
    const auto rows = RowsInStates({2, 1, 2, 0}, list);
    EXPECT_EQ(list.RenumberVisibleFields(), 3);
    EXPECT_EQ(rows[0]->VisibleIndex(), 1);
    EXPECT_EQ(rows[1]->VisibleIndex(), 99) << "a hidden row keeps its number";
    EXPECT_EQ(rows[2]->VisibleIndex(), 2);
    EXPECT_EQ(rows[3]->VisibleIndex(), 3);
    EXPECT_EQ(list.FirstVisible(), rows[0]);

    QorEditGridRowList hidden;
    RowsInStates({1, 1}, hidden);
    EXPECT_EQ(hidden.FirstVisible(), nullptr);
    EXPECT_EQ(hidden.RenumberVisibleFields(), 0);
}

TEST(QorEditGridRowList, RemoveKeepsNumbersAndCopyAppends)
{
    QorEditGridRowList list;
    const auto rows = RowsInStates({2, 2, 2, 2}, list);
    // Positions count from 1, so this takes out rows[1].
    list.Remove(2);
    ASSERT_EQ(list.Count(), 3);
    // Indexes into rows of those left, in order. Their numbers stay 1, 3 and 4, with a gap where
    // the removed row was.
    const int expected[] = {0, 2, 3};
    for (int position = 1; position <= 3; ++position) {
        EXPECT_EQ(list.Items(position), rows[expected[position - 1]]);
        EXPECT_EQ(list.Items(position)->VisibleIndex(), expected[position - 1] + 1) << "not renumbered";
    }
    EXPECT_EQ(list.IndexOf(rows[1].get()), -1);

    QorEditGridRowList other;
    const auto first = RowsInStates({2}, other);
    // The same row objects end up in both lists, so the numbers the second list gives are seen
    // through the first as well: first[0] is 1, then rows[0] 2, rows[2] 3 and rows[3] 4.
    other.Copy(list);
    ASSERT_EQ(other.Count(), 4);
    EXPECT_EQ(other.Items(1), first[0]);
    EXPECT_EQ(other.Items(2), rows[0]);
    EXPECT_EQ(rows[3]->VisibleIndex(), 4) << "renumbered by the list it was added to";
}

} // namespace
