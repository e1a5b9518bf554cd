// The key-to-text lookup: first-match writes, missing keys, the reverse search by text, copying,
// removal and the 32-bit count.
#include "foundation/ValueLookup.h"
#include "ErrorNumber.h"
#include "foundation/LbxError.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Three entries in which key 1 occurs twice, at positions 1 and 3. Add does not merge duplicates,
// and positions count from 1.
ValueLookup OneTwoOne()
{
    ValueLookup lookup;
    lookup.Add(Variant(qint32(1)), QStringLiteral("a"));
    lookup.Add(Variant(qint32(2)), QStringLiteral("b"));
    lookup.Add(Variant(qint32(1)), QStringLiteral("c"));
    return lookup;
}

TEST(ValueLookupTest, WriteByKeyChangesOnlyTheFirstMatch)
{
    ValueLookup lookup = OneTwoOne();
    lookup.SetValueByKey(Variant(qint32(1)), QStringLiteral("x"));
    EXPECT_EQ(lookup.Value(1), QStringLiteral("x"));
    EXPECT_EQ(lookup.Value(2), QStringLiteral("b"));
    EXPECT_EQ(lookup.Value(3), QStringLiteral("c"));
    // Writing to an absent key does nothing: it neither adds an entry nor fails.
    lookup.SetValueByKey(Variant(qint32(7)), QStringLiteral("y"));
    EXPECT_EQ(lookup.Count(), 3);
}

// The text "5" is stored under key 10, so a search that confused keys with texts would show up.
// Number keys match across numeric types, 10 with 10.0, but never the text "10".
TEST(ValueLookupTest, SearchesByKeyAndByText)
{
    ValueLookup lookup;
    lookup.Add(Variant(qint32(10)), QStringLiteral("5"));
    lookup.Add(Variant("k"), QStringLiteral("abc"));
    struct Case
    {
        const char* name;
        Variant probe;
        // Positions of the expected match, or -1 for none.
        int byKey;
        int byValue;
    };
    const Case cases[] = {
        {"number 10", Variant(qint32(10)), 1, -1},
        {"double 10", Variant(10.0), 1, -1},
        {"text 10", Variant("10"), -1, -1},
        {"text k", Variant("k"), 2, -1},
        {"number 5 never finds the text 5", Variant(qint32(5)), -1, -1},
        {"text 5", Variant("5"), -1, 1},
        {"text abc", Variant("abc"), -1, 2},
        {"text ABC", Variant("ABC"), -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lookup.Find(c.probe), c.byKey);
        EXPECT_EQ(lookup.IsPresent(c.probe), c.byKey != -1);
        EXPECT_EQ(lookup.FindValue(c.probe), c.byValue);
        // A missing key gives an empty text, not an error.
        EXPECT_EQ(lookup.ValueByKey(c.probe), c.byKey == -1 ? QString() : lookup.Value(c.byKey));
    }
}

TEST(ValueLookupTest, RemoveCopyAndClear)
{
    ValueLookup lookup = OneTwoOne();
    // Removal closes the gap, so the later entries each move down by one position.
    lookup.Remove(1);
    ASSERT_EQ(lookup.Count(), 2);
    EXPECT_EQ(lookup.Key(1).ToLong(), 2);
    EXPECT_EQ(lookup.Value(1), QStringLiteral("b"));
    EXPECT_EQ(lookup.Key(2).ToLong(), 1);
    EXPECT_EQ(lookup.Value(2), QStringLiteral("c"));

    // Copy appends and does not replace: the two entries left plus three copied make five, and the
    // source's first lands at position 3.
    lookup.Copy(OneTwoOne());
    ASSERT_EQ(lookup.Count(), 5);
    EXPECT_EQ(lookup.Value(3), QStringLiteral("a"));
    EXPECT_EQ(lookup.Value(5), QStringLiteral("c"));

    lookup.Clear();
    EXPECT_EQ(lookup.Count(), 0);
    EXPECT_EQ(lookup.Find(Variant(qint32(1))), -1);
    lookup.Add(Variant("z"), QStringLiteral("zed"));
    EXPECT_EQ(lookup.Value(1), QStringLiteral("zed"));
}

// 40000 lies above 32767, so a count or position held in 16 bits would fail here.
TEST(ValueLookupTest, CountIsThirtyTwoBit)
{
    ValueLookup lookup;
    for (qint32 i = 1; i <= 40000; ++i)
        lookup.Add(Variant(i), QString());
    EXPECT_EQ(lookup.Count(), 40000);
    EXPECT_EQ(lookup.Find(Variant(qint32(40000))), 40000);
    // Only a lower limit is checked, since the bound may exceed the count.
    EXPECT_GE(lookup.UpperBound(), 40000);
}

// Valid positions run from 1 to the count, here 3, so both 0 and 4 are refused. An object is
// refused as a key even when its reference is empty.
TEST(ValueLookupTest, RefusesBadIndexesAndObjectKeys)
{
    ValueLookup lookup = OneTwoOne();
    EXPECT_EQ(ErrorNumberOf([&] { lookup.Key(0); }), LbxError::SubscriptOutOfRange);
    EXPECT_EQ(ErrorNumberOf([&] { lookup.Value(4); }), LbxError::SubscriptOutOfRange);
    EXPECT_EQ(ErrorNumberOf([&] { lookup.SetValue(4, QString()); }), LbxError::SubscriptOutOfRange);
    EXPECT_EQ(ErrorNumberOf([&] { lookup.Remove(4); }), LbxError::SubscriptOutOfRange);
    EXPECT_EQ(ErrorNumberOf([&] { lookup.Add(Variant(std::shared_ptr<VariantObject>()), QString()); }),
              LbxError::TypeMismatch);
    // The refused calls have left the entries' number unchanged.
    EXPECT_EQ(lookup.Count(), 3);
}

} // namespace
