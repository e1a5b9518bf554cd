// The list of XML tags: search by name, FindAll, Pop and Peek, removal, growth and the dump.
#include "foundation/XMLTagList.h"
#include "ErrorNumber.h"
#include "foundation/LbxError.h"
#include "foundation/StringList.h"
#include "foundation/XMLTag.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The lists hold shared pointers, so the tests can compare identity and not just names.
std::shared_ptr<XMLTag> TagNamed(const QString& name)
{
    auto tag = std::make_shared<XMLTag>();
    tag->SetName(name);
    return tag;
}

TEST(XMLTagListTest, FindsByNameIgnoringCase)
{
    XMLTagList list;
    auto a = TagNamed(QStringLiteral("Item"));
    auto b = TagNamed(QStringLiteral("other"));
    // Differs from the first tag only in case: Find must return the earlier one, FindAll both in
    // list order.
    auto c = TagNamed(QStringLiteral("ITEM"));
    list.Add(a);
    list.Add(b);
    list.Add(c);
    EXPECT_EQ(list.Find(QStringLiteral("item")), a);
    EXPECT_TRUE(list.IsPresent(QStringLiteral("OTHER")));
    // The whole name has to match, so "items" does not find "Item".
    EXPECT_EQ(list.Find(QStringLiteral("items")), nullptr);

    const XMLTagList all = list.FindAll(QStringLiteral("item"));
    ASSERT_EQ(all.Count(), 2);
    EXPECT_EQ(all.Items(1), a);
    EXPECT_EQ(all.Items(2), c);
    EXPECT_EQ(list.FindAll(QStringLiteral("none")).Count(), 0);
}

TEST(XMLTagListTest, PopPeekAndRemove)
{
    XMLTagList list;
    EXPECT_EQ(list.Peek(), nullptr);
    // Peek on an empty list returns null, but Pop throws, and the count stays 0 instead of going
    // negative.
    EXPECT_EQ(ErrorNumberOf([&] { list.Pop(); }), LbxError::SubscriptOutOfRange);
    EXPECT_EQ(list.Count(), 0);

    auto a = TagNamed(QStringLiteral("a"));
    auto b = TagNamed(QStringLiteral("b"));
    auto c = TagNamed(QStringLiteral("c"));
    list.Add(a);
    list.Add(b);
    list.Add(c);
    EXPECT_EQ(list.Peek(), c);
    EXPECT_EQ(list.Pop(), c);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Peek(), b);
    // Positions count from 1, so this removes a, the first tag, and b moves up into its place.
    // Position 2 is then out of range, as 0 is at any time.
    list.Remove(1);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(1), b);
    EXPECT_EQ(ErrorNumberOf([&] { list.Remove(2); }), LbxError::SubscriptOutOfRange);
    EXPECT_EQ(ErrorNumberOf([&] { list.Items(0); }), LbxError::SubscriptOutOfRange);
}

TEST(XMLTagListTest, GrowthCopyAndClear)
{
    XMLTagList list;
    for (int i = 0; i < 22; ++i)
        list.Add(TagNamed(QString::number(i)));
    EXPECT_EQ(list.UpperBound(), 32);
    XMLTagList copy;
    copy.Add(TagNamed(QStringLiteral("first")));
    // Copy appends to what is there, 1 + 22 = 23, and shares the tag objects: item 2 here is the
    // same pointer as item 1 of the source.
    copy.Copy(list);
    ASSERT_EQ(copy.Count(), 23);
    EXPECT_EQ(copy.Items(2), list.Items(1));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // Clear drops the tags but keeps the capacity of 32 reached after 22 additions.
    EXPECT_EQ(list.UpperBound(), 32);
    // Refused even though 32758 itself still fits in a signed 16-bit number.
    EXPECT_EQ(ErrorNumberOf([&] { list.EnsureCanHold(32758); }), LbxError::Overflow);
}

TEST(XMLTagListTest, NullTagsFailLoudlyWhenTheirNameIsNeeded)
{
    XMLTagList list;
    // A null tag is stored and counted without complaint; the error comes once Find or Dump needs
    // the tag itself.
    list.Add(nullptr);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(ErrorNumberOf([&] { list.Find(QStringLiteral("a")); }), LbxError::ObjectNotSet);
    StringList lines;
    EXPECT_EQ(ErrorNumberOf([&] { list.Dump(lines, 0); }), LbxError::ObjectNotSet);
}

TEST(XMLTagListTest, DumpWritesEveryTagOneLevelDeeper)
{
    XMLTagList list;
    list.Add(TagNamed(QStringLiteral("a")));
    list.Add(TagNamed(QStringLiteral("b")));
    StringList lines;
    list.Dump(lines, 0);
    // Each tag without value or children gives an open and a close line, and the list adds one
    // level to the 0 it was given, hence the single space.
    ASSERT_EQ(lines.Count(), 4);
    EXPECT_EQ(lines.Items(1), QStringLiteral(" <a>"));
    EXPECT_EQ(lines.Items(4), QStringLiteral(" </b>"));
    StringList none;
    XMLTagList().Dump(none, 0);
    EXPECT_EQ(none.Count(), 0);
}

} // namespace
