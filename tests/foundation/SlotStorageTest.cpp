// The storage shared by the growable lists: growth points and the bound (a small one here, so that
// filling it is cheap), release of items on Clear and RemoveAt, insertion, search and appending an
// item of the storage itself while it grows.
#include "foundation/SlotStorage.h"
#include "ErrorNumber.h"
#include "foundation/LbxError.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

using Storage = SlotStorage<QString, qint16>;
using SmallStorage = SlotStorage<std::shared_ptr<int>, qint16, 32>;

Storage StorageOf(std::initializer_list<const char*> items)
{
    Storage storage;
    for (const char* item : items)
        storage.Append(QString::fromLatin1(item));
    return storage;
}

QString Joined(const Storage& storage)
{
    QString text;
    for (const QString& item : storage)
        text += item + u'|';
    return text;
}

TEST(SlotStorageTest, GrowsToTheCountPlusTenUpToTheBound)
{
    SmallStorage storage;
    EXPECT_EQ(storage.UpperBound(), 10);
    struct Case
    {
        int count;
        int upperBound;
    };
    const Case cases[] = {{10, 10}, {11, 21}, {21, 21}, {22, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        while (storage.Count() < c.count)
            storage.Append(std::make_shared<int>(storage.Count() + 1));
        EXPECT_EQ(storage.UpperBound(), c.upperBound);
        EXPECT_EQ(*storage.At(c.count), c.count);
    }
    // Slots 23 to 32 are there; beyond them growth would pass the bound.
    while (storage.Count() < 32)
        storage.Append(nullptr);
    EXPECT_EQ(storage.UpperBound(), 32);
    EXPECT_EQ(ErrorNumberOf([&] { storage.Append(nullptr); }), LbxError::Overflow);
    EXPECT_EQ(storage.Count(), 32);
}

TEST(SlotStorageTest, EnsureCanHoldRefusesWhatWouldPassTheBound)
{
    SmallStorage storage;
    EXPECT_EQ(ErrorNumberOf([&] { storage.CheckCanHold(22); }), 0);
    EXPECT_EQ(storage.UpperBound(), 10); // a check alone never grows
    EXPECT_EQ(ErrorNumberOf([&] { storage.EnsureCanHold(23); }), LbxError::Overflow);
    EXPECT_EQ(storage.UpperBound(), 10);
    storage.EnsureCanHold(22);
    EXPECT_EQ(storage.UpperBound(), 32);
    // Within the slots already there nothing grows, so nothing can overflow.
    EXPECT_EQ(ErrorNumberOf([&] { storage.EnsureCanHold(32); }), 0);
    EXPECT_EQ(ErrorNumberOf([&] { storage.EnsureCanHold(33); }), LbxError::Overflow);

    // The 32-bit form refuses before allocating anything.
    SlotStorage<int, qint32, std::numeric_limits<qint32>::max() - 1> wide;
    const qint32 tooMany = std::numeric_limits<qint32>::max() - 10;
    EXPECT_EQ(ErrorNumberOf([&] { wide.EnsureCanHold(tooMany); }), LbxError::Overflow);
    EXPECT_EQ(wide.UpperBound(), 10);
}

TEST(SlotStorageTest, ClearAndRemoveAtReleaseItems)
{
    auto first = std::make_shared<int>(1);
    auto last = std::make_shared<int>(2);
    const std::weak_ptr<int> watchFirst = first;
    const std::weak_ptr<int> watchLast = last;
    SmallStorage storage;
    for (int i = 0; i < 12; ++i)
        storage.Append(std::make_shared<int>(0));
    storage.Append(std::move(first));
    storage.Append(std::move(last));

    // Removing the next-to-last item moves the last one down and leaves no copy in its old slot.
    storage.RemoveAt(13);
    EXPECT_TRUE(watchFirst.expired());
    EXPECT_EQ(storage.Count(), 13);
    EXPECT_EQ(storage.Last(), watchLast.lock());
    storage.RemoveAt(13);
    EXPECT_TRUE(watchLast.expired());

    storage.Append(std::make_shared<int>(3));
    const std::weak_ptr<int> watchAdded = storage.Last();
    storage.Clear();
    EXPECT_TRUE(watchAdded.expired());
    EXPECT_EQ(storage.Count(), 0);
    EXPECT_EQ(storage.UpperBound(), 21);
    EXPECT_EQ(storage.Last(), nullptr);
}

TEST(SlotStorageTest, IndexesOutsideOneToCountThrow)
{
    Storage storage = StorageOf({"a", "b"});
    const Storage& view = storage;
    const std::function<void()> actions[] = {
        [&] { storage.At(0); },           [&] { storage.At(3); },           [&] { view.At(-1); },
        [&] { storage.RemoveAt(0); },     [&] { storage.RemoveAt(3); },     [&] { storage.CheckIndex(3); },
        [&] { storage.InsertAt(0, {}); }, [&] { storage.InsertAt(4, {}); },
    };
    for (const auto& action : actions)
        EXPECT_EQ(ErrorNumberOf(action), LbxError::SubscriptOutOfRange);
    EXPECT_EQ(Joined(storage), QStringLiteral("a|b|"));
    EXPECT_EQ(ErrorNumberOf([] { Storage().RemoveAt(1); }), LbxError::SubscriptOutOfRange);
}

TEST(SlotStorageTest, InsertAtMovesLaterItemsUpAndGrowsWhenFull)
{
    Storage storage = StorageOf({"b", "d"});
    storage.InsertAt(1, QStringLiteral("a"));
    storage.InsertAt(3, QStringLiteral("c"));
    storage.InsertAt(5, QStringLiteral("e"));
    EXPECT_EQ(Joined(storage), QStringLiteral("a|b|c|d|e|"));

    Storage full = StorageOf({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    full.InsertAt(1, full.At(10));
    EXPECT_EQ(full.UpperBound(), 21);
    EXPECT_EQ(full.Count(), 11);
    EXPECT_EQ(full.At(1), QStringLiteral("10"));
    EXPECT_EQ(full.At(11), QStringLiteral("10"));
}

TEST(SlotStorageTest, AppendingAnOwnItemSurvivesGrowth)
{
    SmallStorage storage;
    for (int i = 1; i <= 10; ++i)
        storage.Append(std::make_shared<int>(i));
    storage.Append(storage.At(1)); // the 11th item makes the storage grow
    EXPECT_EQ(storage.UpperBound(), 21);
    EXPECT_EQ(storage.At(11), storage.At(1));
}

TEST(SlotStorageTest, FindIfGivesTheFirstMatchWithinCount)
{
    Storage storage = StorageOf({"x", "y", "x"});
    EXPECT_EQ(storage.FindIf([](const QString& item) { return item == u"x"; }), 1);
    EXPECT_EQ(storage.FindIf([](const QString& item) { return item == u"y"; }), 2);
    // Vacated slots past Count hold the default value and are not searched.
    storage.RemoveAt(3);
    EXPECT_EQ(storage.FindIf([](const QString& item) { return item.isEmpty(); }), -1);
    storage.Clear();
    EXPECT_EQ(storage.FindIf([](const QString&) { return true; }), -1);
}

} // namespace
