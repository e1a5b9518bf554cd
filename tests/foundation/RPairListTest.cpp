// The variant-keyed pair list: key equality (numbers never equal texts), missing keys as a null
// object reference, writes by key to every match, removal keeping pairs together, growth.
#include "foundation/RPairList.h"
#include "ErrorNumber.h"
#include "foundation/LbxError.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// An object with no content: two of them differ in identity only, which is all that object keys
// are compared by.
struct Probe : VariantObject
{
};

// The answer for a missing key is an object variant without an object. Stored values cannot look
// like this, since object values are refused with a type mismatch.
bool IsNullReference(const Variant& value)
{
    return value.IsObject() && value.Object() == nullptr;
}

TEST(RPairListTest, KeysCompareAsVariants)
{
    RPairList list;
    list.Add(Variant(qint32(5)), Variant("five"));
    list.Add(Variant("Key"), Variant(qint32(1)));
    struct Case
    {
        const char* name;
        Variant key;
        bool found;
    };
    // Numeric keys match by value whatever their width, so a 16-bit 5 and 5.0 both find the 32-bit
    // 5. Text "5" does not. Text keys count letter case, and a Null key is not found.
    const Case cases[] = {
        {"number 5", Variant(qint32(5)), true}, {"16-bit 5", Variant(qint16(5)), true},
        {"double 5", Variant(5.0), true},       {"text 5", Variant("5"), false},
        {"text Key", Variant("Key"), true},     {"text key in other case", Variant("key"), false},
        {"null", Variant::Null(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list.IsPresent(c.key), c.found);
        // The three lookups must agree on each key: IsPresent says no exactly where both getters
        // give the null reference.
        EXPECT_EQ(IsNullReference(list.FindKey(c.key)), !c.found);
        EXPECT_EQ(IsNullReference(list.ValueByKey(c.key)), !c.found);
    }
    EXPECT_EQ(list.FindKey(Variant(qint32(5))).Text(), QStringLiteral("five"));
}

TEST(RPairListTest, ObjectKeysAreFoundByIdentity)
{
    auto probe = std::make_shared<Probe>();
    RPairList list;
    // Another object of the same type comes first, so a comparison by type or content would
    // wrongly give "other".
    list.Add(Variant(std::shared_ptr<VariantObject>(std::make_shared<Probe>())), Variant("other"));
    list.Add(Variant(std::shared_ptr<VariantObject>(probe)), Variant("mine"));
    // Objects are allowed as keys, though not as values.
    EXPECT_EQ(list.Keys(2).Object(), probe);
    EXPECT_EQ(list.FindKey(Variant(std::shared_ptr<VariantObject>(probe))).Text(), QStringLiteral("mine"));
}

TEST(RPairListTest, WriteByKeyChangesEveryMatchAndNeverAdds)
{
    RPairList list;
    list.Add(Variant(qint32(1)), Variant("a"));
    list.Add(Variant(qint32(2)), Variant("b"));
    list.Add(Variant(qint32(1)), Variant("c"));
    // Add accepts a key that is already present, and a lookup answers with the first such pair.
    EXPECT_EQ(list.FindKey(Variant(qint32(1))).Text(), QStringLiteral("a"));

    // The write reaches pairs 1 and 3, which share the key, and leaves pair 2 alone.
    list.SetValueByKey(Variant(qint32(1)), Variant("x"));
    EXPECT_EQ(list.Values(1).Text(), QStringLiteral("x"));
    EXPECT_EQ(list.Values(2).Text(), QStringLiteral("b"));
    EXPECT_EQ(list.Values(3).Text(), QStringLiteral("x"));

    // An unknown key is ignored without an error, so the count stays at 3. Pairs are created by
    // Add only.
    list.SetValueByKey(Variant(qint32(9)), Variant("y"));
    EXPECT_EQ(list.Count(), 3);
}

TEST(RPairListTest, RemoveKeepsKeysAndValuesPaired)
{
    RPairList list;
    list.Add(Variant(qint32(1)), Variant("a"));
    list.Add(Variant(qint32(2)), Variant("b"));
    list.Add(Variant(qint32(3)), Variant("c"));
    // Keys and values have to shift by the same step: key 2 must still lead to "b" and key 3 to
    // "c" after the first pair is gone.
    list.Remove(1);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Keys(1).ToLong(), 2);
    EXPECT_EQ(list.Values(1).Text(), QStringLiteral("b"));
    EXPECT_EQ(list.Keys(2).ToLong(), 3);
    EXPECT_EQ(list.Values(2).Text(), QStringLiteral("c"));
    EXPECT_FALSE(list.IsPresent(Variant(qint32(1))));
}

TEST(RPairListTest, ClearThenAddStartsAtPairOne)
{
    RPairList list;
    // Eleven pairs go one past the first ten slots, so the bound rises to 21. The same bound at
    // the end shows that Clear kept the storage.
    for (int i = 1; i <= 11; ++i)
        list.Add(Variant(qint32(i)), Variant(qint32(i * 10)));
    EXPECT_EQ(list.UpperBound(), 21);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // The old keys must not be found any more, although their slots are still allocated.
    EXPECT_FALSE(list.IsPresent(Variant(qint32(1))));
    list.Add(Variant("k"), Variant("v"));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Keys(1).Text(), QStringLiteral("k"));
    EXPECT_EQ(list.UpperBound(), 21);
}

TEST(RPairListTest, RefusesBadIndexesObjectValuesAndOverflow)
{
    RPairList list;
    list.Add(Variant(qint32(1)), Variant("a"));
    const Variant object(std::shared_ptr<VariantObject>(std::make_shared<Probe>()));
    struct Case
    {
        const char* name;
        std::function<void()> action;
        int error;
    };
    // One pair is stored, so index 2 is already out of range, whatever the free slots. Object
    // values are refused both when adding and when writing to key 1, which exists.
    // EnsureCanHold(32758) fails because the bound cannot go past 32767.
    const Case cases[] = {
        {"key 0", [&] { list.Keys(0); }, LbxError::SubscriptOutOfRange},
        {"value past count", [&] { list.Values(2); }, LbxError::SubscriptOutOfRange},
        {"write past count", [&] { list.SetValues(2, Variant("b")); }, LbxError::SubscriptOutOfRange},
        {"remove past count", [&] { list.Remove(2); }, LbxError::SubscriptOutOfRange},
        {"object value", [&] { list.Add(Variant("k"), object); }, LbxError::TypeMismatch},
        {"object value by key", [&] { list.SetValueByKey(Variant(qint32(1)), object); }, LbxError::TypeMismatch},
        {"growth past 32,767", [&] { list.EnsureCanHold(32758); }, LbxError::Overflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorNumberOf(c.action), c.error);
    }
    EXPECT_EQ(list.Count(), 1);
    // The refused write by key must not have touched the value it was aimed at.
    EXPECT_EQ(list.Values(1).Text(), QStringLiteral("a"));
}

} // namespace
