// The object-reference list: identity search, tolerated removal past the end, null handling,
// growth and copying.
#include "foundation/RObjectList.h"
#include "ErrorNumber.h"
#include "foundation/LbxError.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A small object to store. Its field makes it possible to change an object after adding it.
struct Probe : VariantObject
{
    int value = 0;
};

TEST(RObjectListTest, NewListIsEmpty)
{
    const RObjectList list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.UpperBound(), 10);
    // An empty list answers null for the last item instead of raising the subscript error that
    // Items gives.
    EXPECT_EQ(list.LastItem(), nullptr);
    EXPECT_EQ(list.Find(std::make_shared<Probe>()), -1);
}

TEST(RObjectListTest, AddGivesBackTheObjectItStored)
{
    RObjectList list;
    // Add returns the pointer in the type it was given, so the caller can create, store and go on
    // using a Probe in one step without a cast.
    std::shared_ptr<Probe> kept = list.Add(std::make_shared<Probe>());
    kept->value = 3;
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(1), kept);
    EXPECT_EQ(list.LastItem(), kept);
}

TEST(RObjectListTest, AddIfAssignedSkipsNull)
{
    RObjectList list;
    // A null pointer is handed back as null and takes no slot, so callers need no check of their
    // own.
    EXPECT_EQ(list.AddIfAssigned(std::shared_ptr<Probe>()), nullptr);
    EXPECT_EQ(list.Count(), 0);
    auto probe = std::make_shared<Probe>();
    EXPECT_EQ(list.AddIfAssigned(probe), probe);
    EXPECT_EQ(list.Count(), 1);
}

TEST(RObjectListTest, FindComparesIdentity)
{
    RObjectList list;
    auto first = list.Add(std::make_shared<Probe>());
    auto twin = list.Add(std::make_shared<Probe>());
    // The same object may be stored twice. Find then gives the lower index, 1 and not 3.
    list.Add(first);
    EXPECT_EQ(list.Find(first), 1);
    EXPECT_EQ(list.Find(twin), 2);
    EXPECT_TRUE(list.IsPresent(twin));
    EXPECT_FALSE(list.IsPresent(std::make_shared<Probe>()));
}

TEST(RObjectListTest, RemoveShiftsReleasesAndToleratesIndexesAboveCount)
{
    RObjectList list;
    auto a = list.Add(std::make_shared<Probe>());
    auto b = list.Add(std::make_shared<Probe>());
    auto c = list.Add(std::make_shared<Probe>());

    // Indexes above the count are ignored without an error, however far above, but index 0 is
    // still refused.
    list.Remove(4);
    list.Remove(100);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(ErrorNumberOf([&] { list.Remove(0); }), LbxError::SubscriptOutOfRange);

    const std::weak_ptr<Probe> watch = a;
    // After this reset only the list holds the first object, so the weak pointer shows whether
    // Remove lets go of it.
    a.reset();
    list.Remove(1);
    EXPECT_TRUE(watch.expired());
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(1), b);
    EXPECT_EQ(list.Items(2), c);
    // LastItem must follow the lowered count and not the slot the object had before.
    EXPECT_EQ(list.LastItem(), c);
}

TEST(RObjectListTest, IndexesOutsideTheItemsAreRefused)
{
    RObjectList list;
    list.Add(std::make_shared<Probe>());
    EXPECT_EQ(ErrorNumberOf([&] { list.Items(0); }), LbxError::SubscriptOutOfRange);
    // Unlike Remove, reading or writing one past the count is an error.
    EXPECT_EQ(ErrorNumberOf([&] { list.Items(2); }), LbxError::SubscriptOutOfRange);
    EXPECT_EQ(ErrorNumberOf([&] { list.SetItems(2, nullptr); }), LbxError::SubscriptOutOfRange);
}

TEST(RObjectListTest, GrowthAndClear)
{
    RObjectList list;
    // The eleventh add finds the ten slots full and raises the bound to 21.
    for (int i = 0; i < 11; ++i)
        list.Add(std::make_shared<Probe>());
    EXPECT_EQ(list.UpperBound(), 21);
    auto last = list.Add(std::make_shared<Probe>());
    const std::weak_ptr<Probe> watch = last;
    // The list must be the only owner before Clear, or the weak pointer could not expire.
    last.reset();
    list.Clear();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.LastItem(), nullptr);
    // Clear drops the references but keeps the slots for reuse.
    EXPECT_EQ(list.UpperBound(), 21);
    EXPECT_EQ(ErrorNumberOf([&] { list.EnsureCanHold(32758); }), LbxError::Overflow);
}

TEST(RObjectListTest, CopyAppendsInOrder)
{
    RObjectList target;
    auto x = target.Add(std::make_shared<Probe>());
    RObjectList source;
    auto a = source.Add(std::make_shared<Probe>());
    auto b = source.Add(std::make_shared<Probe>());
    // Copy appends behind the target's own item, so the source items 1 and 2 land at 2 and 3.
    target.Copy(source);
    ASSERT_EQ(target.Count(), 3);
    EXPECT_EQ(target.Items(1), x);
    EXPECT_EQ(target.Items(2), a);
    EXPECT_EQ(target.Items(3), b);
    // This puts the second source object at 2 as well as 3, so Find must now answer with the lower
    // index.
    target.SetItems(2, b);
    EXPECT_EQ(target.Find(b), 2);
}

} // namespace
