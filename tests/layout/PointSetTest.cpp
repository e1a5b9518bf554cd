// Point sets: bounds and the containment test, deleting and clearing, growth by ten beyond the
// size asked for, the 16-bit limit, and the refusal of indexes outside the storage.
#include "layout/PointSet.h"
#include "ErrorNumber.h"
#include "foundation/LbxError.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Exercises a growable list of x/y points through its public calls alone. BoundsOf reads the
// extent into a Bounds whose fields start at -99, and ExpectBounds compares the result with the
// expected edges. The tests build a fresh set each, so none depends on another. Two limits recur:
// Count, which governs deletion and bounds, and the larger storage, which governs reading and
// writing single coordinates.
struct Bounds
{
    double minX = -99;
    double minY = -99;
    double maxX = -99;
    double maxY = -99;
};

Bounds BoundsOf(const PointSet& points)
{
    Bounds b;
    points.Bounds(b.minX, b.minY, b.maxX, b.maxY);
    return b;
}

void ExpectBounds(const PointSet& points, double minX, double minY, double maxX, double maxY)
{
    const Bounds b = BoundsOf(points);
    EXPECT_DOUBLE_EQ(b.minX, minX);
    EXPECT_DOUBLE_EQ(b.minY, minY);
    EXPECT_DOUBLE_EQ(b.maxX, maxX);
    EXPECT_DOUBLE_EQ(b.maxY, maxY);
}

TEST(PointSetTest, EmptySetHasNoBoundsAndLeavesTheOutValuesAlone)
{
    PointSet points;
    EXPECT_EQ(points.Count(), 0);
    Bounds b;
    // The lambda captures b by reference, so a failing Bounds call that had already written
    // something would show up as a value other than -99 below.
    EXPECT_EQ(ErrorNumberOf([&] { points.Bounds(b.minX, b.minY, b.maxX, b.maxY); }), PointSet::NoPointsError);
    EXPECT_EQ(b.minX, -99);
    EXPECT_EQ(b.maxY, -99);
    EXPECT_EQ(ErrorNumberOf([&] { points.IsPointInBounds(0, 0); }), PointSet::NoPointsError);
}

TEST(PointSetTest, BoundsAndContainmentIncludeTheEdges)
{
    PointSet points;
    points.Add(3, 4);
    points.Add(-1, 10);
    ExpectBounds(points, -1, 4, 3, 10);

    struct Case
    {
        double x, y;
        bool inside;
    };
    // The two points span x from -1 to 3 and y from 4 to 10. The corners (3, 10) and (-1, 4) count
    // as inside, and each false row leaves the range on one axis only.
    const Case cases[] = {{3, 10, true},     {-1, 4, true},     {0, 5, true},    {3.01, 10, false},
                          {3, 10.01, false}, {-1.01, 5, false}, {0, 3.99, false}};
    for (const Case& c : cases)
        EXPECT_EQ(points.IsPointInBounds(c.x, c.y), c.inside) << c.x << ", " << c.y;
}

TEST(PointSetTest, DeleteMovesLaterPointsDownAndRefusesMissingPoints)
{
    PointSet points;
    points.Add(3, 4);
    points.Add(-1, 10);
    points.Add(7, 8);
    points.Delete(0);
    ASSERT_EQ(points.Count(), 2);
    EXPECT_EQ(points.X(0), -1);
    EXPECT_EQ(points.Y(0), 10);
    EXPECT_EQ(points.X(1), 7);

    points.Delete(1);
    ASSERT_EQ(points.Count(), 1);
    // Index 1 is still inside the storage but no longer below Count, so Delete refuses it, unlike
    // X and Y, which go by the storage.
    for (const int index : {1, -1, 5}) {
        EXPECT_EQ(ErrorNumberOf([&] { points.Delete(index); }), LbxError::SubscriptOutOfRange) << index;
        EXPECT_EQ(points.Count(), 1);
    }
    ExpectBounds(points, -1, 10, -1, 10);
}

TEST(PointSetTest, ClearKeepsStorageAndStartsAgain)
{
    PointSet points;
    for (int i = 0; i < 15; ++i)
        points.Add(i, -i);
    const qint16 capacity = points.Capacity();
    points.Clear();
    EXPECT_EQ(points.Count(), 0);
    EXPECT_EQ(points.Capacity(), capacity);
    // Slots beyond Count still hold what was stored there.
    EXPECT_EQ(points.X(14), 14);

    // Stale coordinates such as (14, -14) are still stored at this point; bounds of exactly (5, 5)
    // show that only the slots below Count are measured.
    points.Add(5, 5);
    EXPECT_EQ(points.Count(), 1);
    ExpectBounds(points, 5, 5, 5, 5);
}

TEST(PointSetTest, GrowsToTenBeyondTheSizeAskedForKeepingThePoints)
{
    PointSet points;
    EXPECT_EQ(points.Capacity(), 10);
    for (int i = 0; i < 10; ++i)
        points.Add(i, i * 2);
    EXPECT_EQ(points.Capacity(), 10);
    // The eleventh point asks for room for 11, and 11 + 10 gives the capacity of 21. Ten points
    // fit the starting capacity without any growth.
    points.Add(10, 20);
    EXPECT_EQ(points.Capacity(), 21);
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(points.X(i), i);
        EXPECT_EQ(points.Y(i), i * 2);
    }
    points.EnsureCanHold(5);
    EXPECT_EQ(points.Capacity(), 21);
    // Growth counts from the size asked for and not from the old capacity: 40 + 10 = 50. The
    // earlier request for 5 already fitted, so it changed nothing.
    points.EnsureCanHold(40);
    EXPECT_EQ(points.Capacity(), 50);
}

TEST(PointSetTest, SlotsOutsideTheStorageAreRefused)
{
    PointSet points;
    EXPECT_EQ(points.X(10), 0); // inside the storage, though no point is there
    points.SetY(3, 7.5);
    EXPECT_EQ(points.Y(3), 7.5);
    EXPECT_EQ(points.Count(), 0);
    // A new set has capacity 10 yet accepts indexes 0 to 10, one slot more than the capacity, so
    // 11 is the first refused at the top.
    for (const int index : {-1, 11}) {
        EXPECT_EQ(ErrorNumberOf([&] { points.X(index); }), LbxError::SubscriptOutOfRange);
        EXPECT_EQ(ErrorNumberOf([&] { points.Y(index); }), LbxError::SubscriptOutOfRange);
        EXPECT_EQ(ErrorNumberOf([&] { points.SetX(index, 1); }), LbxError::SubscriptOutOfRange);
        EXPECT_EQ(ErrorNumberOf([&] { points.SetY(index, 1); }), LbxError::SubscriptOutOfRange);
    }
}

TEST(PointSetTest, HoldsAtMost32757PointsAndStaysWholeWhenFull)
{
    PointSet points;
    // The limit follows from the spare ten: 32757 + 10 = 32767, the largest qint16. One more point
    // would need a capacity of 32768.
    for (int i = 0; i < 32757; ++i)
        points.Add(i, 1);
    EXPECT_EQ(points.Count(), 32757);
    EXPECT_EQ(ErrorNumberOf([&] { points.Add(1, 1); }), LbxError::Overflow);
    EXPECT_EQ(points.Count(), 32757);
    ExpectBounds(points, 0, 1, 32756, 1);
}

TEST(PointSetTest, AddFromAppendsInOrderAndCanDoubleItself)
{
    PointSet first;
    first.Add(1, 2);
    PointSet second;
    second.Add(3, 4);
    second.Add(5, 6);
    first.AddFrom(second);
    ASSERT_EQ(first.Count(), 3);
    EXPECT_EQ(first.X(1), 3);
    EXPECT_EQ(first.Y(2), 6);
    EXPECT_EQ(second.Count(), 2);

    // Source and target are the same object here, so the number of points to copy has to be fixed
    // before appending; a loop that followed the growing Count would not stop at 6.
    first.AddFrom(first);
    ASSERT_EQ(first.Count(), 6);
    EXPECT_EQ(first.X(3), 1);
    EXPECT_EQ(first.Y(5), 6);
}

} // namespace
