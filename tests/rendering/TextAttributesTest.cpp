// The text attribute block: the exact entries of a new block, every field through the file's
// text form and back, partial blocks, unknown tags collected, and values that do not convert.
#include "rendering/TextAttributes.h"
#include "foundation/ErrorDetails.h"
#include "foundation/LbxError.h"
#include "layout/TagList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Entry
{
    qint16 code;
    Variant value;
};

std::vector<Entry> EntriesOf(const TagList& tags)
{
    std::vector<Entry> entries;
    for (qint16 i = 1; i <= tags.Count(); ++i)
        entries.push_back({tags.tag(i), tags.Value(i)});
    return entries;
}

void ExpectEntries(const TagList& tags, const std::vector<Entry>& expected)
{
    const std::vector<Entry> actual = EntriesOf(tags);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "entry " << i + 1 << ", tag " << expected[i].code);
        EXPECT_EQ(actual[i].code, expected[i].code);
        EXPECT_EQ(actual[i].value.Type(), expected[i].value.Type());
        EXPECT_TRUE(VariantEquals(actual[i].value, expected[i].value));
    }
}

Variant I16(int value)
{
    return Variant(static_cast<qint16>(value));
}

const Variant Empty = Variant(qint32{0});

// Writes the attributes, passes the list through its text form and reads them into a new object.
TextAttributes RoundTrip(const TextAttributes& original, ErrorDetails& errors)
{
    TagList written;
    original.Encode(written);
    TagList read;
    read.DeSerialise(written.Serialise());
    read.StartIterator();
    EXPECT_EQ(read.GetNextTag(), TextAttributes::BlockTag);
    TextAttributes decoded;
    decoded.Decode(read, errors);
    EXPECT_FALSE(read.MoreTags());
    return decoded;
}

} // namespace

TEST(TextAttributesTest, NewBlockHasEveryDefaultInOrderAndNoRawTextEntry)
{
    TagList tags;
    TextAttributes().Encode(tags);
    ExpectEntries(tags, {{37, Empty},
                         {31, Variant(QString())},
                         {38, Variant("Arial")},
                         {39, I16(12)},
                         {40, I16(0)},
                         {44, Variant(false)},
                         {45, Variant(false)},
                         {46, Variant(false)},
                         {41, Variant(true)},
                         {42, Variant(false)},
                         {43, Variant(false)},
                         {47, I16(0)},
                         {58, Variant(false)},
                         {59, I16(0)},
                         {61, I16(0)},
                         {60, I16(100)},
                         {62, Variant(false)},
                         {63, Variant(qint32{0})},
                         {64, Variant(false)},
                         {65, Variant(false)},
                         {66, I16(0)},
                         {10, Empty}});
}

TEST(TextAttributesTest, RawTextIsWrittenJustBeforeTheEndWhenSet)
{
    TextAttributes attributes;
    attributes.SetRawText(true);
    TagList tags;
    attributes.Encode(tags);
    ASSERT_EQ(tags.Count(), 23);
    EXPECT_EQ(tags.tag(22), 114);
    EXPECT_TRUE(tags.Value(22).ToBoolean());
    EXPECT_EQ(tags.tag(23), 10);
}

TEST(TextAttributesTest, EveryFieldSurvivesTheFileForm)
{
    TextAttributes original;
    original.SetText(QStringLiteral("[Forename] <b>[Surname]</b>\\n\x01[x]"));
    original.SetFontName(QStringLiteral("DejaVu Sans Condensed"));
    original.SetSize(-7);
    original.SetJustify(2);
    original.SetBold(true);
    original.SetItalic(true);
    original.SetUnderline(true);
    original.SetAutoAdjustSize(false);
    original.SetWordWrap(true);
    original.SetClipLimits(true);
    original.SetAngle(270);
    original.SetAutoShrink(true);
    original.SetCharWidth(9);
    original.SetCharGap(-2);
    original.SetLineGap(150);
    original.SetRawText(true);
    original.SetShadowEnabled(true);
    original.SetShadowColour(0x00C08040);
    original.SetShadowLeft(true);
    original.SetShadowTop(true);
    original.SetShadowSize(32767);

    ErrorDetails errors;
    const TextAttributes decoded = RoundTrip(original, errors);
    EXPECT_TRUE(errors.IsEmpty());
    EXPECT_EQ(decoded.Text(), original.Text());
    EXPECT_EQ(decoded.FontName(), original.FontName());
    EXPECT_EQ(decoded.Size(), -7);
    EXPECT_EQ(decoded.Justify(), 2);
    EXPECT_TRUE(decoded.Bold());
    EXPECT_TRUE(decoded.Italic());
    EXPECT_TRUE(decoded.Underline());
    EXPECT_FALSE(decoded.AutoAdjustSize());
    EXPECT_TRUE(decoded.WordWrap());
    EXPECT_TRUE(decoded.ClipLimits());
    EXPECT_EQ(decoded.Angle(), 270);
    EXPECT_TRUE(decoded.AutoShrink());
    EXPECT_EQ(decoded.CharWidth(), 9);
    EXPECT_EQ(decoded.CharGap(), -2);
    EXPECT_EQ(decoded.LineGap(), 150);
    EXPECT_TRUE(decoded.RawText());
    EXPECT_TRUE(decoded.ShadowEnabled());
    EXPECT_EQ(decoded.ShadowColour(), 0x00C08040);
    EXPECT_TRUE(decoded.ShadowLeft());
    EXPECT_TRUE(decoded.ShadowTop());
    EXPECT_EQ(decoded.ShadowSize(), 32767);

    // Written again, the block is the same list.
    TagList first;
    original.Encode(first);
    TagList second;
    decoded.Encode(second);
    EXPECT_EQ(second.Serialise(), first.Serialise());
}

TEST(TextAttributesTest, PartialBlockChangesOnlyWhatItHoldsAndStopsAtItsEnd)
{
    TextAttributes attributes;
    attributes.SetFontName(QStringLiteral("Courier"));
    attributes.SetSize(20);
    TagList tags;
    tags.AddTag(31, Variant("Visitor"));
    tags.AddEmptyTag(10);
    tags.AddTag(38, Variant("belongs to the caller"));

    ErrorDetails errors;
    tags.StartIterator();
    attributes.Decode(tags, errors);
    EXPECT_EQ(attributes.Text(), QStringLiteral("Visitor"));
    EXPECT_EQ(attributes.FontName(), QStringLiteral("Courier"));
    EXPECT_EQ(attributes.Size(), 20);
    EXPECT_EQ(tags.GetTag(), 10);
    EXPECT_TRUE(errors.IsEmpty());
}

TEST(TextAttributesTest, UnknownTagsAreCollectedAndReadingGoesOnToTheEndOfTheList)
{
    TagList tags;
    tags.AddTag(200, Variant("?"));
    tags.AddTag(39, I16(18));
    tags.AddTag(7, Variant(true));
    tags.AddTag(47, I16(90));

    TextAttributes attributes;
    ErrorDetails errors;
    tags.StartIterator();
    attributes.Decode(tags, errors);
    EXPECT_EQ(attributes.Size(), 18);
    EXPECT_EQ(attributes.Angle(), 90);
    EXPECT_EQ(errors.ErrorMsg(), QStringLiteral("Unknown tag\r\nUnknown tag\r\n"));
    EXPECT_FALSE(tags.MoreTags());
}

TEST(TextAttributesTest, ValueThatDoesNotConvertFailsTheDecode)
{
    TagList tags;
    tags.AddTag(39, Variant("twelve"));
    tags.AddEmptyTag(10);
    TextAttributes attributes;
    ErrorDetails errors;
    tags.StartIterator();
    EXPECT_THROW(attributes.Decode(tags, errors), LbxError);

    TagList tooBig;
    tooBig.AddTag(40, Variant(qint32{70000}));
    tooBig.StartIterator();
    EXPECT_THROW(attributes.Decode(tooBig, errors), LbxError);
}

TEST(TextAttributesTest, CopyOfIsIndependent)
{
    TextAttributes original;
    original.SetText(QStringLiteral("one"));
    original.SetShadowColour(255);
    TextAttributes copy = original.CopyOf();
    copy.SetText(QStringLiteral("two"));
    copy.SetBold(true);
    EXPECT_EQ(original.Text(), QStringLiteral("one"));
    EXPECT_FALSE(original.Bold());
    EXPECT_EQ(copy.ShadowColour(), 255);
}
