// The text attribute block: the exact entries of a new block, every field through the file's
// text form and back, partial blocks, unknown tags collected, values that do not convert, and
// the text block of the card definition.
#include "rendering/TextAttributes.h"
#include "foundation/ErrorDetails.h"
#include "foundation/LbxError.h"
#include "foundation/XMLStringList.h"
#include "layout/CardDefinitionTestSupport.h"
#include "layout/TagList.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// One tag with its value. The value keeps its type, so that a number written in the wrong width
// can be told apart.
struct Entry
{
    qint16 code;
    Variant value;
};

std::vector<Entry> EntriesOf(const TagList& tags)
{
    std::vector<Entry> entries;
    // Tag lists count from 1, so the loop runs up to and including Count.
    for (qint16 i = 1; i <= tags.Count(); ++i)
        entries.push_back({tags.tag(i), tags.Value(i)});
    return entries;
}

void ExpectEntries(const TagList& tags, const std::vector<Entry>& expected)
{
    const std::vector<Entry> actual = EntriesOf(tags);
    // The assertion leaves the function on a mismatch, which keeps the loop from reading past the
    // shorter list. Such an assertion needs a function returning void.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "entry " << i + 1 << ", tag " << expected[i].code);
        EXPECT_EQ(actual[i].code, expected[i].code);
        // The type is compared on its own, so a 32-bit 0 where the file has a 16-bit 0 is an error
        // even if the two count as equal values.
        EXPECT_EQ(actual[i].value.Type(), expected[i].value.Type());
        EXPECT_TRUE(VariantEquals(actual[i].value, expected[i].value));
    }
}

// A plain number in the expected list would be an int and give a variant of another type than the
// 16-bit fields have. The cast drops higher bits, so pass values that fit a qint16.
Variant I16(int value)
{
    return Variant(static_cast<qint16>(value));
}

// What an entry without a value of its own reads back as: a 32-bit zero. The tags that open and
// close the block carry it.
const Variant Empty = Variant(qint32{0});

// Writes the attributes, passes the list through its text form and reads them into a new object.
TextAttributes RoundTrip(const TextAttributes& original, ErrorDetails& errors)
{
    TagList written;
    // Encode writes the opening tag, but Decode expects it to be read already. That is why the tag
    // is taken from the list and checked before Decode is called.
    original.Encode(written);
    TagList read;
    read.DeSerialise(written.Serialise());
    read.StartIterator();
    EXPECT_EQ(read.GetNextTag(), TextAttributes::BlockTag);
    TextAttributes decoded;
    decoded.Decode(read, errors);
    // Decode must have consumed the closing tag as well; a tag left over would be taken by the
    // caller as its own. The checks here are of the non-fatal kind, as the function returns a
    // value.
    EXPECT_FALSE(read.MoreTags());
    return decoded;
}

} // namespace

TEST(TextAttributesTest, NewBlockHasEveryDefaultInOrderAndNoRawTextEntry)
{
    TagList tags;
    TextAttributes().Encode(tags);
    // The order is part of the check and is not numerical: 44 to 46 come before 41, and 61 before
    // 60. Twenty-two entries are expected, with 16-bit numbers throughout except for the 32-bit 63
    // and the two markers.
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
    // The 22 entries of a new block and the one for raw text. The assertion stops the test before
    // the fixed positions below are read from a shorter list.
    ASSERT_EQ(tags.Count(), 23);
    // Raw text takes the place the closing tag has in a new block and pushes that tag to 23.
    EXPECT_EQ(tags.tag(22), 114);
    EXPECT_TRUE(tags.Value(22).ToBoolean());
    EXPECT_EQ(tags.tag(23), 10);
}

TEST(TextAttributesTest, EveryFieldSurvivesTheFileForm)
{
    TextAttributes original;
    // The text mixes brackets, a style tag, a backslash followed by the letter n, and a control
    // character, so the text form must not take any of them for its own separators. The
    // hexadecimal escape ends at the bracket, which is no hexadecimal digit.
    original.SetText(QStringLiteral("[Forename] <b>[Surname]</b>\\n\x01[x]"));
    original.SetFontName(QStringLiteral("DejaVu Sans Condensed"));
    // Negative numbers must keep their sign through the text form; the character gap below tests
    // the same.
    original.SetSize(-7);
    original.SetJustify(2);
    original.SetBold(true);
    original.SetItalic(true);
    original.SetUnderline(true);
    // False is the telling value here: a new block has automatic sizing on, so a lost entry would
    // leave it true.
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
    // The three colour bytes differ, so an exchange of two of them would show.
    original.SetShadowColour(0x00C08040);
    original.SetShadowLeft(true);
    original.SetShadowTop(true);
    // The largest value a qint16 holds.
    original.SetShadowSize(32767);

    ErrorDetails errors;
    const TextAttributes decoded = RoundTrip(original, errors);
    // Nothing that Encode writes may be reported by Decode as an unknown tag.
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
    // Comparing the whole lists also covers the order and the value types, which the getters above
    // cannot show.
    EXPECT_EQ(second.Serialise(), first.Serialise());
}

TEST(TextAttributesTest, PartialBlockChangesOnlyWhatItHoldsAndStopsAtItsEnd)
{
    TextAttributes attributes;
    attributes.SetFontName(QStringLiteral("Courier"));
    attributes.SetSize(20);
    TagList tags;
    // The list starts with a field and not with the opening tag, just as Decode finds it once the
    // caller has read that tag.
    tags.AddTag(31, Variant("Visitor"));
    tags.AddEmptyTag(10);
    tags.AddTag(38, Variant("belongs to the caller"));

    ErrorDetails errors;
    tags.StartIterator();
    attributes.Decode(tags, errors);
    EXPECT_EQ(attributes.Text(), QStringLiteral("Visitor"));
    // The name set before stays, although a later entry with tag 38 holds another one: that entry
    // lies behind the closing tag.
    EXPECT_EQ(attributes.FontName(), QStringLiteral("Courier"));
    EXPECT_EQ(attributes.Size(), 20);
    // The iterator rests on the closing tag, so the caller's next step yields the entry that
    // belongs to it.
    EXPECT_EQ(tags.GetTag(), 10);
    EXPECT_TRUE(errors.IsEmpty());
}

TEST(TextAttributesTest, UnknownTagsAreCollectedAndReadingGoesOnToTheEndOfTheList)
{
    TagList tags;
    // Tags 200 and 7 are unknown to the block, and each stands before a known one. The size and
    // the angle arrive only if reading carries on after the unknown tag.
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
    // One line for each unknown tag, both with the same text and without the tag's number.
    EXPECT_EQ(errors.ErrorMsg(), QStringLiteral("Unknown tag\r\nUnknown tag\r\n"));
    // Without a closing tag the end of the list ends the block, and that is not reported as an
    // error.
    EXPECT_FALSE(tags.MoreTags());
}

TEST(TextAttributesTest, ValueThatDoesNotConvertFailsTheDecode)
{
    TagList tags;
    // Tag 39 is the font size and needs a number. A bad value is thrown, whereas an unknown tag is
    // only added to the collected errors.
    tags.AddTag(39, Variant("twelve"));
    tags.AddEmptyTag(10);
    TextAttributes attributes;
    ErrorDetails errors;
    tags.StartIterator();
    EXPECT_THROW(attributes.Decode(tags, errors), LbxError);

    TagList tooBig;
    // The variant itself is valid, but 70000 is above the 32767 that a 16-bit field can take. It
    // must throw and not be cut to its lower bits.
    tooBig.AddTag(40, Variant(qint32{70000}));
    tooBig.StartIterator();
    EXPECT_THROW(attributes.Decode(tooBig, errors), LbxError);
}

TEST(TextAttributesTest, CopyOfIsIndependent)
{
    TextAttributes original;
    original.SetText(QStringLiteral("one"));
    // Set before the copy is made, so it must be found in the copy; the changes after it must not
    // reach the original.
    original.SetShadowColour(255);
    TextAttributes copy = original.CopyOf();
    copy.SetText(QStringLiteral("two"));
    copy.SetBold(true);
    EXPECT_EQ(original.Text(), QStringLiteral("one"));
    EXPECT_FALSE(original.Bold());
    EXPECT_EQ(copy.ShadowColour(), 255);
}

TEST(TextAttributesTest, CardDefinitionBlockOfNewAttributesHasNoStyleTags)
{
    XMLStringList xml;
    DpiBureauConverter converter(300);
    TextAttributes().OutputXML(xml, converter);
    // A flag that is off has no line at all, rather than one saying false. The other fields are
    // written even at their default, the empty text included.
    const QStringList expected{
        "<textattr>",
        "   <text></text>",
        "   <fontname>Arial</fontname>",
        "   <fontsize>12</fontsize>",
        "   <justify>0</justify>",
        "   <angle>0</angle>",
        "   <shadowcolor>#000000</shadowcolor>",
        "   <shadowsize>0</shadowsize>",
        "   <LineGap>100</LineGap>",
        "   <CharGap>0</CharGap>",
        "</textattr>",
    };
    EXPECT_EQ(CardDefinitionTesting::LinesOf(xml), expected);
}

// The converter's entries come first; the stored text is written as it is, escaped but not
// expanded; character width, automatic sizing and raw text are never written.
TEST(TextAttributesTest, CardDefinitionBlockWritesEveryFieldInOrder)
{
    TextAttributes attributes;
    // The ampersand shows the escaping: it appears as an entity in the converter's line as well as
    // in the stored text.
    attributes.SetText(QStringLiteral("[Visitor.Name] & Co"));
    attributes.SetFontName(QStringLiteral("DejaVu Sans"));
    attributes.SetSize(9);
    attributes.SetJustify(2);
    attributes.SetAngle(90);
    attributes.SetBold(true);
    attributes.SetItalic(true);
    attributes.SetUnderline(true);
    attributes.SetAutoShrink(true);
    attributes.SetWordWrap(true);
    attributes.SetClipLimits(true);
    attributes.SetShadowEnabled(true);
    attributes.SetShadowLeft(true);
    attributes.SetShadowTop(true);
    // The low byte is red, and the card definition writes red first, so 0x0000FF becomes #FF0000.
    attributes.SetShadowColour(0x0000FF);
    attributes.SetShadowSize(3);
    attributes.SetLineGap(120);
    attributes.SetCharGap(2);
    attributes.SetCharWidth(5);
    attributes.SetAutoAdjustSize(true);
    attributes.SetRawText(true);

    XMLStringList xml;
    // This converter adds a line of its own, the bureautext entry; the 300 dots per inch converter
    // of the other tests adds none.
    CardDefinitionTesting::MarkingConverter converter(300);
    attributes.OutputXML(xml, converter);
    const QStringList expected{
        "<textattr>",
        "   <bureautext>[Visitor.Name] &amp; Co</bureautext>",
        "   <text>[Visitor.Name] &amp; Co</text>",
        "   <fontname>DejaVu Sans</fontname>",
        "   <fontsize>9</fontsize>",
        "   <justify>2</justify>",
        "   <angle>90</angle>",
        "   <bold />",
        "   <italic />",
        "   <underline />",
        "   <autoshrink />",
        "   <wordwrap />",
        "   <clip />",
        "   <shadow />",
        "   <shadowleft />",
        "   <shadowtop />",
        "   <shadowcolor>#FF0000</shadowcolor>",
        "   <shadowsize>3</shadowsize>",
        "   <LineGap>120</LineGap>",
        "   <CharGap>2</CharGap>",
        "</textattr>",
    };
    EXPECT_EQ(CardDefinitionTesting::LinesOf(xml), expected);
}

TEST(TextAttributesTest, CardDefinitionBlockWritesEachFlagUnderItsOwnTag)
{
    // A tag and the setter that should produce it. Setting one flag at a time reveals two flags
    // written under each other's tag, which goes unnoticed when all are set together.
    struct Case
    {
        const char* tag;
        std::function<void(TextAttributes&)> set;
    };
    const Case cases[] = {
        {"bold", [](TextAttributes& a) { a.SetBold(true); }},
        {"italic", [](TextAttributes& a) { a.SetItalic(true); }},
        {"underline", [](TextAttributes& a) { a.SetUnderline(true); }},
        {"autoshrink", [](TextAttributes& a) { a.SetAutoShrink(true); }},
        {"wordwrap", [](TextAttributes& a) { a.SetWordWrap(true); }},
        {"clip", [](TextAttributes& a) { a.SetClipLimits(true); }},
        {"shadow", [](TextAttributes& a) { a.SetShadowEnabled(true); }},
        {"shadowleft", [](TextAttributes& a) { a.SetShadowLeft(true); }},
        {"shadowtop", [](TextAttributes& a) { a.SetShadowTop(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        TextAttributes attributes;
        c.set(attributes);
        XMLStringList xml;
        DpiBureauConverter converter(300);
        attributes.OutputXML(xml, converter);
        const QStringList lines = CardDefinitionTesting::LinesOf(xml);
        // The flags lie between the angle and the shadow colour.
        ASSERT_EQ(lines.size(), 12);
        EXPECT_EQ(lines[5], QStringLiteral("   <angle>0</angle>"));
        EXPECT_EQ(lines[6], QStringLiteral("   <%1 />").arg(QLatin1String(c.tag)));
        EXPECT_EQ(lines[7], QStringLiteral("   <shadowcolor>#000000</shadowcolor>"));
    }
}
