// The text element: a new element's looks, its record through the file's text form and back,
// unknown tags in the record and in its blocks, clones that are independent, and which text goes
// on the black resin panel.
#include "rendering/TextElement.h"
#include "foundation/ErrorDetails.h"
#include "layout/CommonAttrbutes.h"
#include "layout/TagList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps the codes in list order and leaves the values out, so a comparison of two results checks
// only which tags were written and where. TagList counts its tags from 1, hence the loop from 1 up
// to and including Count().
std::vector<int> CodesOf(const TagList& tags)
{
    std::vector<int> codes;
    for (qint16 i = 1; i <= tags.Count(); ++i)
        codes.push_back(tags.tag(i));
    return codes;
}

// Reads one element record as the layout does: tag 0 first, then the element's Decode.
void DecodeRecord(TagList& tags, Element& element, ErrorDetails& errors)
{
    // The iterator has to stand before the record's tag 0, so callers run StartIterator first. A
    // failed ASSERT leaves this function only: the calling test goes on with an element that was
    // not decoded and fails at its own checks.
    ASSERT_EQ(tags.GetNextTag(), 0);
    ASSERT_EQ(tags.GetValue().ToLong(), element.Element_ElementType());
    element.Element_Decode(tags, errors);
}

// The values differ from those of a new element, for example size 18 against 12, fill 0xFF against
// 0 and a 40 by 9.5 box against 20 by 20. A field lost on the way then comes back as its default
// and is noticed. A field added to either block needs a line here before the round trip and clone
// tests cover it.
void FillEveryField(TextElement& element)
{
    CommonAttrbutes& attribs = *element.Element_Attribs();
    attribs.SetX(12.5);
    attribs.SetY(7.25);
    attribs.SetWidthValue(40);
    attribs.SetHeightValue(9.5);
    attribs.SetFillColour(0x000000FF);
    attribs.SetPenColour(0x00FFFFFF);
    attribs.SetLayerId(7);
    attribs.SetSide(2);
    attribs.SetLocked(true);
    attribs.SetIdString(QStringLiteral("VisitorName"));
    attribs.SetVisible(false);
    TextAttributes& text = element.Text();
    text.SetText(QStringLiteral("[Forename] [Surname]"));
    text.SetFontName(QStringLiteral("Liberation Serif"));
    text.SetSize(18);
    text.SetJustify(1);
    text.SetBold(true);
    // A new element has this on, so false is the value that shows whether the setting was carried
    // over.
    text.SetAutoAdjustSize(false);
    text.SetWordWrap(true);
    text.SetAngle(90);
    text.SetRawText(true);
    text.SetShadowEnabled(true);
    text.SetShadowColour(0x00808080);
}

} // namespace

TEST(TextElementTest, NewElementIsBlackTextWithNoBoxBehindIt)
{
    TextElement element;
    EXPECT_EQ(element.Text().Text(), QStringLiteral("12345678"));
    EXPECT_EQ(element.Text().FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(element.Text().Size(), 12);
    EXPECT_EQ(element.Text().Justify(), 0);
    const CommonAttrbutes& attribs = *element.Element_Attribs();
    // The fill is the colour of the letters and the pen that of the box behind them. Black is 0
    // and no colour is -1, so the two must not be confused.
    EXPECT_EQ(attribs.FillColour(), 0);
    EXPECT_EQ(attribs.PenColour(), -1);
    EXPECT_EQ(attribs.Width(), 20);
    EXPECT_EQ(attribs.Height(), 20);
    EXPECT_EQ(attribs.ResizeInfo(), CommonAttrbutes::Free);
    EXPECT_EQ(element.Element_ElementName(), QStringLiteral("Text"));
    EXPECT_EQ(element.Element_ElementType(), 2);
    EXPECT_TRUE(element.Element_HasEditor());
    // The addresses are compared, not the contents: a change made through the base class has to
    // reach this element's own text, which the clone test relies on.
    EXPECT_EQ(element.Element_GetTextAttributes(), &element.Text());
    EXPECT_FALSE(element.Element_ElementSpecific(0, Variant()));

    element.SetText(QStringLiteral("Visitor"));
    EXPECT_EQ(element.Text().Text(), QStringLiteral("Visitor"));
}

TEST(TextElementTest, RecordIsTypeCommonBlockTextBlockAndEnd)
{
    TextElement element;
    TagList tags;
    element.Element_Encode(tags);
    // Stops the test before Value(1) is read from an empty list. The type tag, the tags 7 and 37
    // that open the blocks and the end tag 1 already make four.
    ASSERT_GE(tags.Count(), 4);
    EXPECT_EQ(tags.Value(1).Type(), VariantType::Long);
    EXPECT_EQ(tags.Value(1).ToLong(), 2);

    // The expected codes come from the two blocks encoded on their own. The test therefore fixes
    // the order of the record's parts, and a tag added inside a block does not break it.
    TagList common;
    element.Element_Attribs()->Encode(common);
    TagList text;
    element.Text().Encode(text);
    std::vector<int> expected{0};
    for (const int code : CodesOf(common))
        expected.push_back(code);
    for (const int code : CodesOf(text))
        expected.push_back(code);
    expected.push_back(1);
    EXPECT_EQ(CodesOf(tags), expected);
    // The type tag sits at index 0, so the common block starts at 1 and the text block at
    // common.Count() + 1. With 12 common tags these would take 1 to 12 and tag 37 would stand at
    // 13.
    EXPECT_EQ(expected[1], 7);
    EXPECT_EQ(expected[common.Count() + 1], 37);
}

TEST(TextElementTest, EveryFieldSurvivesTheFileFormAndTheNextRecordIsLeftAlone)
{
    TextElement original;
    FillEveryField(original);
    TagList written;
    original.Element_Encode(written);
    // Stands for the start of a following record. Decoding has to stop at its own end tag 1 and
    // leave this one to be read next.
    written.AddTag(0, Variant(qint32{0}));
    TagList read;
    read.DeSerialise(written.Serialise());
    read.StartIterator();

    TextElement decoded;
    ErrorDetails errors;
    DecodeRecord(read, decoded, errors);
    EXPECT_TRUE(errors.IsEmpty());
    EXPECT_EQ(read.GetNextTag(), 0);

    const CommonAttrbutes& attribs = *decoded.Element_Attribs();
    EXPECT_EQ(attribs.X(), 12.5);
    EXPECT_EQ(attribs.FillColour(), 0x000000FF);
    EXPECT_EQ(attribs.PenColour(), 0x00FFFFFF);
    EXPECT_EQ(attribs.IdString(), QStringLiteral("VisitorName"));
    EXPECT_FALSE(attribs.Visible());
    EXPECT_EQ(decoded.Text().Text(), QStringLiteral("[Forename] [Surname]"));
    EXPECT_EQ(decoded.Text().Angle(), 90);
    EXPECT_TRUE(decoded.Text().RawText());
    EXPECT_EQ(decoded.Text().ShadowColour(), 0x00808080);

    // Comparing the whole serialised form covers the fields not checked singly above, such as the
    // layer, the side and the lock.
    TagList again;
    decoded.Element_Encode(again);
    TagList first;
    original.Element_Encode(first);
    EXPECT_EQ(again.Serialise(), first.Serialise());
}

TEST(TextElementTest, UnknownTagsAreCollectedOnceEachAndTheRestIsRead)
{
    TextElement source;
    FillEveryField(source);
    TagList tags;
    // The record is put together by hand so that unknown tags can be placed at both levels: 200
    // between the blocks and 201 inside the text block, which 37 opens and 10 closes. The size
    // follows 201, so it is read only if the block carries on after an unknown tag.
    tags.AddTag(0, Variant(qint32{2}));
    source.Element_Attribs()->Encode(tags);
    tags.AddTag(200, Variant("from a newer designer"));
    tags.AddEmptyTag(37);
    tags.AddTag(31, Variant("read"));
    tags.AddTag(201, Variant(true));
    tags.AddTag(39, Variant(qint16{30}));
    tags.AddEmptyTag(10);
    tags.AddEmptyTag(1);

    TextElement element;
    ErrorDetails errors;
    tags.StartIterator();
    DecodeRecord(tags, element, errors);
    // The messages come in reading order. The one for 200 gives its number, the one for 201 from
    // inside the text block does not.
    EXPECT_EQ(errors.ErrorMsg(), QStringLiteral("Unknown tag: 200\r\nUnknown tag\r\n"));
    EXPECT_EQ(element.Text().Text(), QStringLiteral("read"));
    EXPECT_EQ(element.Text().Size(), 30);
    EXPECT_EQ(element.Element_Attribs()->IdString(), QStringLiteral("VisitorName"));
    EXPECT_FALSE(tags.MoreTags());
}

TEST(TextElementTest, RecordCutShortEndsAtTheEndOfTheList)
{
    TagList tags;
    // Neither the text block's 10 nor the record's 1 follows, so both levels of reading have to
    // end when the list runs out, without reporting an error.
    tags.AddTag(0, Variant(qint32{2}));
    tags.AddEmptyTag(37);
    tags.AddTag(31, Variant("cut"));
    TextElement element;
    ErrorDetails errors;
    tags.StartIterator();
    DecodeRecord(tags, element, errors);
    EXPECT_EQ(element.Text().Text(), QStringLiteral("cut"));
    EXPECT_TRUE(errors.IsEmpty());
}

TEST(TextElementTest, CloneIsACopyThatChangesAlone)
{
    TextElement original;
    FillEveryField(original);
    const std::shared_ptr<Element> clone = original.Element_Clone();
    ASSERT_NE(dynamic_cast<TextElement*>(clone.get()), nullptr);
    TagList a;
    original.Element_Encode(a);
    TagList b;
    clone->Element_Encode(b);
    EXPECT_EQ(b.Serialise(), a.Serialise());

    // The changes go through the pointers the clone hands out. If the copy shared its attribute
    // objects with the original, the two checks below would see "changed" and 50.
    clone->Element_GetTextAttributes()->SetText(QStringLiteral("changed"));
    clone->Element_Attribs()->SetX(50);
    EXPECT_EQ(original.Text().Text(), QStringLiteral("[Forename] [Surname]"));
    EXPECT_EQ(original.Element_Attribs()->X(), 12.5);
}

TEST(TextElementTest, OnlyBlackTextGoesOnTheResinPanel)
{
    struct Case
    {
        qint32 fill;
        qint32 pen;
        bool resinBlack;
    };
    // Only the fill decides: black text stays resin black on a white box, while a black box behind
    // text of no colour does not count.
    const Case cases[] = {{0, -1, true}, {0, 0x00FFFFFF, true}, {0x00FF0000, -1, false}, {-1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fill << " on " << c.pen);
        TextElement element;
        element.Element_Attribs()->SetFillColour(c.fill);
        element.Element_Attribs()->SetPenColour(c.pen);
        EXPECT_EQ(element.Element_ResinBlack(), c.resinBlack);
    }
}

// Drawing and the designer's handling, on a white picture at 10 pixels per millimetre.
#include "PictureFixture.h"
#include "layout/RubberInfo.h"

namespace {

class TextElementDrawingTest : public PictureTesting::PictureFixture
{
};

TEST_F(TextElementDrawingTest, ANewElementDrawsBlackTextAndTakesTheTextsSizeOnScreen)
{
    TextElement element;
    element.Element_Draw(*m_surface);
    const QRect ink = BoundsOf(0xFF000000);
    ASSERT_FALSE(ink.isNull());
    const CommonAttrbutes& attribs = *element.Element_Attribs();
    // Drawing also writes to the element: with automatic sizing on, the measured size of the text
    // replaces the 20 mm in its attributes.
    EXPECT_NE(attribs.Width(), 20.0) << "the 20 mm rectangle follows the text";
    EXPECT_LE(ink.right(), m_surface->ToPixelSizeX(attribs.Width()) + 1);
    EXPECT_LE(ink.bottom(), m_surface->ToPixelSizeY(attribs.Height()) + 1);
    EXPECT_GT(ink.width(), ink.height()) << "eight digits on one line";
}

TEST_F(TextElementDrawingTest, JustificationPlacesTheLineInAFixedBox)
{
    // Each call attaches a new 400 by 200 picture, so the ink of the line before is not measured
    // again. Automatic sizing has to be off, or drawing would shrink the box to the text and leave
    // no room to justify in.
    auto inkOf = [&](qint16 justify) {
        Attach(400, 200);
        TextElement element;
        element.SetText("Ab");
        element.Text().SetAutoAdjustSize(false);
        element.Text().SetJustify(justify);
        element.Element_Attribs()->SetWidthValue(30);
        element.Element_Attribs()->SetHeightValue(10);
        element.Element_Draw(*m_surface);
        return BoundsOf(0xFF000000);
    };
    const QRect left = inkOf(0);
    const QRect right = inkOf(1);
    const QRect centre = inkOf(2);
    // The 30 mm box covers pixels 0 to 300, so the left line starts near 0, the right one ends
    // near 300 and the middle of the centred one lies near 150.
    EXPECT_LT(left.left(), 20);
    EXPECT_GT(right.right(), 280);
    EXPECT_LE(right.right(), 300);
    EXPECT_NEAR((centre.left() + centre.right()) / 2.0, 150, 10);
    EXPECT_EQ(left.width(), right.width());
}

TEST_F(TextElementDrawingTest, SizeToTextGivesAnEmptyTextFiveMillimetres)
{
    TextElement element;
    element.SetText("");
    element.SizeToText(*m_surface, true);
    EXPECT_EQ(element.Element_Attribs()->Width(), 5.0);
    element.SetText("12345678");
    element.SizeToText(*m_surface, false);
    EXPECT_GT(element.Element_Attribs()->Width(), 5.0);
    EXPECT_EQ(element.Element_Attribs()->X(), 0.0);
}

TEST_F(TextElementDrawingTest, OneClickCentresTheTextAndResizingOffersToStopAutoSizing)
{
    TextElement element;
    RubberInfo rubber;
    // The click becomes the middle of the 20 by 20 element: 30 - 10 gives X 20 and 20 - 10 gives Y
    // 10.
    element.Element_AddClick(30, 20, rubber);
    EXPECT_EQ(rubber.Mode(), RubberInfo::PlacingFinished);
    EXPECT_EQ(element.Element_Attribs()->X(), 20.0);
    EXPECT_EQ(element.Element_Attribs()->Y(), 10.0);

    rubber.SetMode(RubberInfo::WaitingForPlacingClick);
    element.Element_MouseMove(10, 10, rubber);
    EXPECT_EQ(rubber.Message(), "Place Text");

    rubber.SetIndex(8);
    // Answering No leaves automatic sizing on, so the second resize asks again. Yes turns it off,
    // and the fourth resize asks nothing: three questions for four calls.
    m_notifier.SetAnswer(false);
    element.Element_Resize(1, 1, rubber);
    element.Element_Resize(1, 1, rubber);
    m_notifier.SetAnswer(true);
    element.Element_Resize(1, 1, rubber);
    element.Element_Resize(1, 1, rubber);
    ASSERT_EQ(m_notifier.Messages().size(), 3u) << "asked until the answer is Yes";
    EXPECT_EQ(m_notifier.Messages()[0].title, "Resize");
    EXPECT_TRUE(m_notifier.Messages()[0].text.startsWith(
        "This text has 'Automatically alter grab points' turned on.\r\nAny resizing will be ignored."));
    EXPECT_FALSE(element.Text().AutoAdjustSize());
}

TEST(TextElementTest, DescriptionIsTextFontAndBackground)
{
    TextElement element;
    EXPECT_EQ(element.Element_GetAdditionalDescription(), "12345678, Font: Arial 12pt");
    // One character more than the 40 that are shown, so the text is cut and gets its dots. The pen
    // colour is added in hexadecimal only when there is one, which is why the first description
    // ends after the font.
    element.SetText(QString(41, 'x'));
    element.Element_Attribs()->SetPenColour(0xFF);
    EXPECT_EQ(element.Element_GetAdditionalDescription(), QString(40, 'x') + "..., Font: Arial 12pt, FF");
}

} // namespace
