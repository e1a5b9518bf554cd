// The generic variant list: growth points and the 16-bit bound, references against copies,
// search by variant equality and identity, index checks, removal and copying.
#include "foundation/RList.h"
#include "ErrorNumber.h"
#include "foundation/LbxError.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// An object item for the list. The field lets a test change the object from outside and see
// whether the list holds that same object or a copy.
struct Probe : VariantObject
{
    int value = 0;
};

RList ListOf(std::initializer_list<Variant> items)
{
    RList list;
    // Add takes plain values and objects alike, so one helper builds mixed lists. Items land at 1,
    // 2, 3 and so on in the order given.
    for (const Variant& item : items)
        list.Add(item);
    return list;
}

TEST(RListTest, NewListIsEmptyWithTenSlots)
{
    const RList list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.UpperBound(), 10);
    // The probe is an empty variant on purpose: a search running over the ten unused slots instead
    // of the count could match one of them.
    EXPECT_EQ(list.Find(Variant()), -1);
    EXPECT_FALSE(list.IsPresent(Variant(qint32(0))));
}

TEST(RListTest, GrowsElevenSlotsAtATimeWhenFull)
{
    struct Case
    {
        int adds;
        int upperBound;
    };
    // The bound moves only when an add finds no free slot: the 11th add takes it from 10 to 21,
    // the 22nd to 32 and the 33rd to 43.
    const Case cases[] = {{10, 10}, {11, 21}, {21, 21}, {22, 32}, {33, 43}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adds);
        RList list;
        for (int i = 1; i <= c.adds; ++i)
            list.Add(Variant(qint32(i)));
        EXPECT_EQ(list.Count(), c.adds);
        EXPECT_EQ(list.UpperBound(), c.upperBound);
        EXPECT_EQ(list.Items(c.adds).ToLong(), c.adds);
    }
}

TEST(RListTest, GrowthPastTheSixteenBitBoundOverflows)
{
    RList list;
    // Growth steps of 11 from 10 reach 32757 after 2977 steps, so this many items fill the list
    // exactly. One more step would need a bound of 32768, which is above the 16-bit limit of
    // 32767.
    for (int i = 1; i <= 32757; ++i)
        list.Add(Variant(qint32(i)));
    EXPECT_EQ(ErrorNumberOf([&] { list.Add(Variant(qint32(0))); }), LbxError::Overflow);
    // The refused add must leave the count and the last item as they were.
    EXPECT_EQ(list.Count(), 32757);
    EXPECT_EQ(list.Items(32757).ToLong(), 32757);

    RList direct;
    // Growing gives the requested size plus 10, so 32757 lands exactly on 32767 and is the largest
    // request that fits. Asking for 32758 would need 32768 and overflows, even on a new list.
    direct.EnsureCanHold(32757);
    EXPECT_EQ(direct.UpperBound(), 32767);
    EXPECT_EQ(ErrorNumberOf([&] { RList().EnsureCanHold(32758); }), LbxError::Overflow);
}

TEST(RListTest, ClearReleasesItemsAndKeepsTheStorage)
{
    auto probe = std::make_shared<Probe>();
    const std::weak_ptr<Probe> watch = probe;
    RList list;
    list.Add(Variant(std::shared_ptr<VariantObject>(probe)));
    // Fifteen items push the bound from 10 to 21, so the later check can tell kept storage from a
    // list reset to its first size.
    for (int i = 2; i <= 15; ++i)
        list.Add(Variant(qint32(i)));
    // The test's own reference must go before Clear. Otherwise the weak pointer could not expire,
    // whatever the list released.
    probe.reset();
    ASSERT_EQ(list.UpperBound(), 21);
    list.Clear();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(list.Count(), 0);
    for (int i = 1; i <= 15; ++i)
        list.Add(Variant(qint32(i)));
    // Fifteen new items fit in the 21 slots that were kept, so no growth happens, and numbering
    // starts at 1 again.
    EXPECT_EQ(list.UpperBound(), 21);
    EXPECT_EQ(list.Items(1).ToLong(), 1);
}

TEST(RListTest, ObjectsAreSharedAndTextsCopied)
{
    auto probe = std::make_shared<Probe>();
    QString text = QStringLiteral("abc");
    RList list;
    list.Add(Variant(std::shared_ptr<VariantObject>(probe)));
    list.Add(Variant(text));
    // Both originals change after being added. The change to the object shows through the list,
    // while the stored text stays "abc".
    probe->value = 7;
    text[0] = u'x';
    EXPECT_EQ(std::static_pointer_cast<Probe>(list.Items(1).Object())->value, 7);
    EXPECT_EQ(list.ItemsReference(1).Object(), probe);
    EXPECT_EQ(list.Items(2).Text(), QStringLiteral("abc"));
}

TEST(RListTest, FindUsesVariantEquality)
{
    const RList list = ListOf({Variant(qint32(1)), Variant("1"), Variant()});
    struct Case
    {
        const char* name;
        Variant probe;
        int index;
    };
    // Find gives the first index that is equal as a variant. Numbers match across types (1.0 finds
    // the 1), but number 1 and text "1" stay apart. The empty item at 3 equals both 0 and an empty
    // text, whereas Null matches nothing.
    const Case cases[] = {
        {"text 1", Variant("1"), 2},
        {"number 1", Variant(qint32(1)), 1},
        {"double 1", Variant(1.0), 1},
        {"number 0 equals empty", Variant(qint32(0)), 3},
        {"empty text equals empty", Variant(""), 3},
        {"null equals nothing", Variant::Null(), -1},
        {"number 2", Variant(qint32(2)), -1},
        {"text with other case", Variant("A"), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list.Find(c.probe), c.index);
        EXPECT_EQ(list.IsPresent(c.probe), c.index != -1);
    }
}

TEST(RListTest, FindOfAnObjectComparesIdentity)
{
    auto first = std::make_shared<Probe>();
    auto twin = std::make_shared<Probe>();
    // The first object is stored at 2 and 4, and the lower index must win. The twin has the same
    // contents but is found only at its own place, and the plain number in front must be passed
    // over without an error.
    const RList list =
        ListOf({Variant(qint32(0)), Variant(std::shared_ptr<VariantObject>(first)),
                Variant(std::shared_ptr<VariantObject>(twin)), Variant(std::shared_ptr<VariantObject>(first))});
    EXPECT_EQ(list.Find(Variant(std::shared_ptr<VariantObject>(first))), 2);
    EXPECT_EQ(list.Find(Variant(std::shared_ptr<VariantObject>(twin))), 3);
    EXPECT_EQ(list.Find(Variant(std::shared_ptr<VariantObject>(std::make_shared<Probe>()))), -1);
}

TEST(RListTest, RefusesBadIndexesAndWrongKinds)
{
    RList list = ListOf({Variant("a"), Variant("b")});
    // Add accepts an object, but SetItems does not: writing one over an item has to go through
    // SetItemsReference.
    const Variant object(std::shared_ptr<VariantObject>(std::make_shared<Probe>()));
    struct Case
    {
        const char* name;
        std::function<void()> action;
        int error;
    };
    // Valid indexes run from 1 to the count, here 2, not to the upper bound, so 3 is refused
    // although a slot exists there. The reference calls demand an object, and the plain write
    // refuses one.
    const Case cases[] = {
        {"read 0", [&] { list.Items(0); }, LbxError::SubscriptOutOfRange},
        {"read past count", [&] { list.Items(3); }, LbxError::SubscriptOutOfRange},
        {"write past count", [&] { list.SetItems(3, Variant("c")); }, LbxError::SubscriptOutOfRange},
        {"remove 0", [&] { list.Remove(0); }, LbxError::SubscriptOutOfRange},
        {"remove past count", [&] { list.RemoveReference(3); }, LbxError::SubscriptOutOfRange},
        {"reference of a plain item", [&] { list.ItemsReference(1); }, LbxError::ObjectRequired},
        {"add plain as reference", [&] { list.AddReference(Variant("c")); }, LbxError::ObjectRequired},
        {"write plain as reference", [&] { list.SetItemsReference(1, Variant("c")); }, LbxError::ObjectRequired},
        {"write object as value", [&] { list.SetItems(1, object); }, LbxError::TypeMismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorNumberOf(c.action), c.error);
    }
    // None of the refused calls may have changed the list, the failed writes to item 1 included.
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(1).Text(), QStringLiteral("a"));
}

TEST(RListTest, WritesReplaceInPlace)
{
    RList list = ListOf({Variant("a"), Variant("b")});
    auto probe = std::make_shared<Probe>();
    // A plain value goes in through SetItems and an object through SetItemsReference. Neither
    // changes the count.
    list.SetItems(1, Variant(qint32(5)));
    list.SetItemsReference(2, Variant(std::shared_ptr<VariantObject>(probe)));
    EXPECT_EQ(list.Items(1).ToLong(), 5);
    EXPECT_EQ(list.Items(2).Object(), probe);
    EXPECT_EQ(list.Count(), 2);
}

TEST(RListTest, RemoveMovesLaterItemsDown)
{
    RList values = ListOf({Variant("a"), Variant("b"), Variant("c")});
    values.Remove(1);
    ASSERT_EQ(values.Count(), 2);
    EXPECT_EQ(values.Items(1).Text(), QStringLiteral("b"));
    EXPECT_EQ(values.Items(2).Text(), QStringLiteral("c"));

    auto first = std::make_shared<Probe>();
    auto last = std::make_shared<Probe>();
    const std::weak_ptr<Probe> watchFirst = first;
    RList references =
        ListOf({Variant(std::shared_ptr<VariantObject>(first)), Variant(std::shared_ptr<VariantObject>(last))});
    // The temporaries that filled the list are gone by now, so after this reset the list holds the
    // only remaining reference to the first object.
    first.reset();
    // Removal must also let go of the object, and not only move the later reference down over it.
    references.RemoveReference(1);
    EXPECT_TRUE(watchFirst.expired());
    ASSERT_EQ(references.Count(), 1);
    EXPECT_EQ(references.Items(1).Object(), last);
}

TEST(RListTest, CopyAppendsAndKeepsReferences)
{
    auto probe = std::make_shared<Probe>();
    RList target = ListOf({Variant("x"), Variant("y")});
    const RList source = ListOf({Variant(qint32(1)), Variant(std::shared_ptr<VariantObject>(probe)), Variant("z")});
    // Copy appends to what is there: the two old items stay at 1 and 2, and the three source items
    // land at 3 to 5. The object is shared with the source, not duplicated.
    target.Copy(source);
    ASSERT_EQ(target.Count(), 5);
    EXPECT_EQ(target.Items(1).Text(), QStringLiteral("x"));
    EXPECT_EQ(target.Items(3).ToLong(), 1);
    EXPECT_EQ(target.Items(4).Object(), probe);
    EXPECT_EQ(target.Items(5).Text(), QStringLiteral("z"));

    // Copying a list into itself past a growth point doubles it once.
    RList self;
    for (int i = 1; i <= 10; ++i)
        self.Add(Variant(qint32(i)));
    // Ten items fill the first allocation, so the storage being read has to grow during this call.
    // The number of items to copy must be settled beforehand, since a loop following the rising
    // count would not end. Item 20 is the copy of item 10.
    self.Copy(self);
    ASSERT_EQ(self.Count(), 20);
    EXPECT_EQ(self.Items(20).ToLong(), 10);
}

} // namespace
