// Shape lists: numbering from 1, look-up by identity and by identifier and side, removal, the
// combined bounds, growth, and the refusal of numbers outside the list.
#include "layout/ShapeRList.h"
#include "ErrorNumber.h"
#include "foundation/LbxError.h"
#include "layout/ElementTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using ElementTesting::StubAt;
using ElementTesting::StubElement;

// Exercises a list of shared elements that is numbered from 1 and compares elements by address.
// Adding appends, removing closes the gap, and the look-ups return the lowest matching entry or
// report that there is none. As with the point set, reading by number is limited by the storage,
// while removal is limited by Count. The list shares ownership of what it holds, which the
// reference counts make visible.
TEST(ShapeRListTest, NewListIsEmpty)
{
    ShapeRList list;
    EXPECT_EQ(list.Count(), 0);
    double minX = -1, minY = -1, maxX = -1, maxY = -1;
    list.GetBounds(minX, minY, maxX, maxY);
    EXPECT_EQ(minX, 0);
    EXPECT_EQ(minY, 0);
    EXPECT_EQ(maxX, 0);
    EXPECT_EQ(maxY, 0);
    EXPECT_EQ(list.Find(std::make_shared<StubElement>()), -1);
    EXPECT_EQ(list.ItemsReference(1), nullptr);
    // An empty list already has ten slots, so numbers 1 and 10 read as null while 11 is refused. A
    // null result therefore means an unused slot, not a bad number.
    EXPECT_EQ(list.ItemsReference(10), nullptr);
    EXPECT_EQ(ErrorNumberOf([&] { list.ItemsReference(11); }), LbxError::SubscriptOutOfRange);
    EXPECT_EQ(ErrorNumberOf([&] { list.ItemsReference(-1); }), LbxError::SubscriptOutOfRange);
}

TEST(ShapeRListTest, FindsByIdentityAndRemovesByNumber)
{
    ShapeRList list;
    const auto a = StubAt(0, 0, 10, 10);
    const auto b = StubAt(0, 0, 10, 10); // same contents, another object
    list.AddReference(a);
    list.AddReference(b);
    // The same element may be entered twice; Find then reports the lower number, 1, and not 3.
    list.AddReference(a);
    EXPECT_EQ(list.Find(a), 1);
    EXPECT_EQ(list.Find(b), 2);
    EXPECT_TRUE(list.IsPresent(b));
    EXPECT_FALSE(list.IsPresent(StubAt(0, 0, 10, 10)));

    // Removing entry 1 turns a, b, a into b, a. The remaining entry for a moves from number 3 to
    // 2, so numbers kept from before a removal no longer fit.
    list.RemoveReference(1);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.ItemsReference(1), b);
    EXPECT_EQ(list.ItemsReference(2), a);
    EXPECT_EQ(list.ItemsReference(3), nullptr); // the vacated slot holds nothing
    EXPECT_EQ(list.Find(a), 2);
}

TEST(ShapeRListTest, RefusesNumbersOutsideTheListAndMissingElements)
{
    ShapeRList list;
    list.AddReference(StubAt(0, 0, 1, 1));
    // Number 2 lies inside the storage and could be read as null, but removal accepts only 1 to
    // Count, which is 1 here.
    for (const int index : {0, 2, -1}) {
        EXPECT_EQ(ErrorNumberOf([&] { list.RemoveReference(index); }), LbxError::SubscriptOutOfRange) << index;
        EXPECT_EQ(list.Count(), 1);
    }
    EXPECT_EQ(ErrorNumberOf([&] { list.AddReference(nullptr); }), LbxError::ObjectRequired);
    EXPECT_EQ(list.Count(), 1);
}

TEST(ShapeRListTest, BoundsCoverEveryElement)
{
    ShapeRList list;
    list.AddReference(StubAt(10, 10, 20, 20));
    // The arguments are left, top, width and height, so this element reaches 25 + 10 = 35 and 5 +
    // 40 = 45. The smallest x, 10, comes from the other element, so neither one supplies all four
    // edges.
    list.AddReference(StubAt(25, 5, 10, 40));
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    list.GetBounds(minX, minY, maxX, maxY);
    EXPECT_DOUBLE_EQ(minX, 10);
    EXPECT_DOUBLE_EQ(minY, 5);
    EXPECT_DOUBLE_EQ(maxX, 35);
    EXPECT_DOUBLE_EQ(maxY, 45);
}

TEST(ShapeRListTest, FindIdMatchesIdentifierExactlyOnTheSide)
{
    ShapeRList list;
    const auto front = StubAt(0, 0, 1, 1, 1, "Photo");
    const auto back = StubAt(0, 0, 1, 1, 2, "Photo");
    const auto second = StubAt(0, 0, 1, 1, 1, "Photo");
    list.AddReference(front);
    list.AddReference(back);
    list.AddReference(second);
    // Both front and second match this identifier and side; the one added first is returned.
    EXPECT_EQ(list.FindId("Photo", 1), front);
    EXPECT_EQ(list.FindId("Photo", 2), back);
    EXPECT_EQ(list.FindId("photo", 1), nullptr);
    EXPECT_EQ(list.FindId("Photo", 3), nullptr);
    EXPECT_EQ(list.FindId("", 1), nullptr);
}

TEST(ShapeRListTest, ClearReleasesTheElements)
{
    ShapeRList list;
    const auto a = StubAt(0, 0, 1, 1);
    list.AddReference(a);
    list.AddReference(a);
    // One reference is the local variable and two belong to the list's entries. Clear has to empty
    // the slots as well as reset the count, or the number below would stay at 3.
    EXPECT_EQ(a.use_count(), 3);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(a.use_count(), 1);
    EXPECT_EQ(list.ItemsReference(1), nullptr);
}

TEST(ShapeRListTest, CopyAppendsAndListsShowEachElementInOrder)
{
    ShapeRList first;
    ShapeRList second;
    const auto a = StubAt(0, 0, 1, 1);
    const auto b = StubAt(0, 0, 1, 1);
    first.AddReference(a);
    second.AddReference(b);
    first.Copy(second);
    // After the first copy the list holds a, b. Copying it onto itself has to append just those
    // two, so the count must be taken before the appending starts.
    first.Copy(first);

    std::vector<std::shared_ptr<Element>> shown;
    first.AddToListControl([&](const std::shared_ptr<Element>& element) { shown.push_back(element); });
    const std::vector<std::shared_ptr<Element>> expected{a, b, a, b};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(second.Count(), 1);
}

TEST(ShapeRListTest, GrowsByTenAndHoldsAtMost32757Elements)
{
    ShapeRList list;
    const auto a = StubAt(0, 0, 1, 1);
    for (int i = 0; i < 11; ++i)
        list.AddReference(a);
    // The eleventh element asked for room for 11, which made 11 + 10 = 21 slots. Number 21 is thus
    // the last that can be read.
    EXPECT_EQ(list.ItemsReference(21), nullptr);
    EXPECT_EQ(ErrorNumberOf([&] { list.ItemsReference(22); }), LbxError::SubscriptOutOfRange);

    for (int i = 11; i < 32757; ++i)
        list.AddReference(a);
    EXPECT_EQ(list.Count(), 32757);
    // Another element would need 32758 + 10 = 32768 slots, one above the largest 16-bit number.
    // The refused call must leave the count and the last entry as they were.
    EXPECT_EQ(ErrorNumberOf([&] { list.AddReference(a); }), LbxError::Overflow);
    EXPECT_EQ(list.Count(), 32757);
    EXPECT_EQ(list.ItemsReference(32757), a);
}

} // namespace
