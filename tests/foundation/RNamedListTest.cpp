// The named list: names found with letter case ignored but every other difference counting,
// missing names as a null object reference, writes by name to every match, removal, growth.
#include "foundation/RNamedList.h"
#include "ErrorNumber.h"
#include "foundation/LbxError.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// This is how the list reports a missing name: an object variant holding no object. It cannot be
// mistaken for a stored value, because Add refuses object variants, even null ones.
bool IsNullReference(const Variant& value)
{
    return value.IsObject() && value.Object() == nullptr;
}

TEST(RNamedListTest, NamesMatchIgnoringCaseOnly)
{
    RNamedList list;
    list.Add(QStringLiteral("Data Source"), Variant("server1"));
    struct Case
    {
        QString name;
        bool found;
    };
    // Only letter case is folded. A trailing space, a missing inner space or an accent makes a
    // different name, and the empty name is not found.
    const Case cases[] = {
        {QStringLiteral("Data Source"), true},
        {QStringLiteral("DATA SOURCE"), true},
        {QStringLiteral("data source"), true},
        {QStringLiteral("Data Source "), false},
        {QStringLiteral("DataSource"), false},
        {QStringLiteral("Dáta Source"), false},
        {QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(list.IsPresent(c.name), c.found);
        const Variant value = list.FindKey(c.name);
        if (c.found)
            EXPECT_EQ(value.Text(), QStringLiteral("server1"));
        else
            EXPECT_TRUE(IsNullReference(value));
        // ValueByKey must agree with FindKey on what is missing.
        EXPECT_EQ(IsNullReference(list.ValueByKey(c.name)), !c.found);
    }
}

TEST(RNamedListTest, WriteByNameChangesEveryMatchAndNeverAdds)
{
    RNamedList list;
    list.Add(QStringLiteral("a"), Variant(qint32(1)));
    list.Add(QStringLiteral("b"), Variant(qint32(2)));
    list.Add(QStringLiteral("A"), Variant(qint32(3)));
    // "a" and "A" are the same name, and Add does not refuse the duplicate. A lookup gives the
    // first match, so it reads 1 and not 3.
    EXPECT_EQ(list.FindKey(QStringLiteral("A")).ToLong(), 1);

    // Unlike the lookup, a write does not stop at the first match: entries 1 and 3 both become 9,
    // and "b" between them stays.
    list.SetValueByKey(QStringLiteral("a"), Variant(qint32(9)));
    EXPECT_EQ(list.Values(1).ToLong(), 9);
    EXPECT_EQ(list.Values(2).ToLong(), 2);
    EXPECT_EQ(list.Values(3).ToLong(), 9);

    // Writing to an unknown name does nothing and raises no error. New names come in through Add
    // only.
    list.SetValueByKey(QStringLiteral("c"), Variant(qint32(5)));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_FALSE(list.IsPresent(QStringLiteral("c")));
}

TEST(RNamedListTest, RemoveKeepsNamesAndValuesPaired)
{
    RNamedList list;
    list.Add(QStringLiteral("one"), Variant("1"));
    list.Add(QStringLiteral("two"), Variant("2"));
    list.Add(QStringLiteral("three"), Variant("3"));
    // Names and values must move down together. If only one side shifted, "two" would be paired
    // with the wrong value.
    list.Remove(1);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Keys(1), QStringLiteral("two"));
    EXPECT_EQ(list.Values(1).Text(), QStringLiteral("2"));
    EXPECT_EQ(list.Keys(2), QStringLiteral("three"));
    EXPECT_EQ(list.Values(2).Text(), QStringLiteral("3"));
    // A write by index must show up in a later lookup by name, again with letter case ignored.
    list.SetValues(2, Variant("drei"));
    EXPECT_EQ(list.FindKey(QStringLiteral("THREE")).Text(), QStringLiteral("drei"));
}

TEST(RNamedListTest, ClearGrowthAndErrors)
{
    RNamedList list;
    // Twenty-two entries pass two growth points: the 11th add raises the bound from 10 to 21 and
    // the 22nd raises it to 32.
    for (int i = 1; i <= 22; ++i)
        list.Add(QString::number(i), Variant(qint32(i)));
    EXPECT_EQ(list.UpperBound(), 32);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // Names left over in the kept storage must no longer be found after Clear.
    EXPECT_FALSE(list.IsPresent(QStringLiteral("1")));
    list.Add(QStringLiteral("x"), Variant());
    EXPECT_EQ(list.Keys(1), QStringLiteral("x"));

    EXPECT_EQ(ErrorNumberOf([&] { list.Keys(2); }), LbxError::SubscriptOutOfRange);
    EXPECT_EQ(ErrorNumberOf([&] { list.Values(0); }), LbxError::SubscriptOutOfRange);
    EXPECT_EQ(ErrorNumberOf([&] { list.Remove(2); }), LbxError::SubscriptOutOfRange);
    EXPECT_EQ(ErrorNumberOf([&] { list.EnsureCanHold(32758); }), LbxError::Overflow);
    // The kind of the variant decides here, so an object variant is refused even though it holds
    // no object.
    EXPECT_EQ(ErrorNumberOf([&] { list.Add(QStringLiteral("o"), Variant(std::shared_ptr<VariantObject>())); }),
              LbxError::TypeMismatch);
    // None of the refused calls may add or remove an entry, so the single "x" is still there.
    EXPECT_EQ(list.Count(), 1);
}

} // namespace
