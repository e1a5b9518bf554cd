// The box element's record: the tags of a new box and of a gradient box worked out by hand, every
// attribute through the file and back, defaults for tags that are absent, unknown tags, values of
// another kind, the end of the record, the independent clone and the resin-black test.
#include "rendering/BoxElement.h"
#include "foundation/LbxError.h"
#include "layout/ElementTestSupport.h"
#include "rendering/Shadow.h"
#include "PictureFixture.h"
#include "layout/RubberInfo.h"

#include <gtest/gtest.h>

namespace {

using namespace ElementTesting;

// These entries are written even while the shadow is off. The size in 66 is a 16-bit value, the
// colour in 63 a 32-bit one.
const std::vector<Entry> DefaultShadowTags{
    {62, Variant(false)}, {63, I32(0)}, {64, Variant(false)}, {65, Variant(true)}, {66, I16(3)}};

// The values differ from the defaults, such as size 5 instead of 3, so anything lost in a file or
// a clone is noticed.
void SetEverything(BoxElement& box)
{
    SetEveryAttribute(*box.Element_Attribs());
    Shadow& shadow = *box.GetShadowObject();
    shadow.SetEnabled(true);
    shadow.SetColour(0x00808080);
    shadow.SetLeft(true);
    shadow.SetTop(false);
    shadow.SetSize(5);
    box.SetGradientFill(true);
    box.SetGradientDestColour(0x0000FF00);
    box.SetGradientLeftRight(true);
}

TEST(BoxElementTest, NewBoxWritesTheCommonBlockAndTheShadow)
{
    BoxElement box;
    EXPECT_EQ(box.Element_ElementName(), "Box");
    EXPECT_EQ(box.Element_ElementType(), 0);
    EXPECT_TRUE(box.Element_HasEditor());
    EXPECT_FALSE(box.GradientFill());
    EXPECT_EQ(box.GradientDestColour(), 0);
    EXPECT_FALSE(box.GradientLeftRight());
    EXPECT_EQ(box.Element_Attribs()->ResizeInfo(), CommonAttrbutes::Free);

    // The gradient leaves no trace in the record of a new box, while the shadow is written in
    // full.
    ExpectRecordIs(box, {{{0, I32(0)}}, DefaultCommonBlock(), DefaultShadowTags, {Empty(1)}});
}

TEST(BoxElementTest, GradientWritesItsThreeTagsOnlyWhenOn)
{
    BoxElement box;
    box.SetGradientDestColour(0x00FF0000);
    box.SetGradientLeftRight(true);
    // The colour and the direction are set but the gradient is off, so the record is that of a new
    // box. A save in this state does not keep these two settings.
    ExpectRecordIs(box, {{{0, I32(0)}}, DefaultCommonBlock(), DefaultShadowTags, {Empty(1)}});

    // Turning the gradient on brings out the values set earlier; the element itself had kept them.
    box.SetGradientFill(true);
    ExpectRecordIs(box, {{{0, I32(0)}},
                         DefaultCommonBlock(),
                         DefaultShadowTags,
                         {{115, Variant(true)}, {116, I32(0x00FF0000)}, {117, Variant(true)}, Empty(1)}});
}

TEST(BoxElementTest, EveryAttributeSurvivesTheFile)
{
    BoxElement box;
    SetEverything(box);
    ErrorDetails errors;
    const std::shared_ptr<BoxElement> read = ThroughFile<BoxElement>(box, errors);
    EXPECT_TRUE(errors.IsEmpty());

    EXPECT_TRUE(read->GradientFill());
    EXPECT_EQ(read->GradientDestColour(), 0x0000FF00);
    EXPECT_TRUE(read->GradientLeftRight());
    const Shadow& shadow = *read->GetShadowObject();
    EXPECT_TRUE(shadow.Enabled());
    EXPECT_EQ(shadow.Colour(), 0x00808080);
    EXPECT_TRUE(shadow.Left());
    EXPECT_FALSE(shadow.Top());
    EXPECT_EQ(shadow.Size(), 5);
    EXPECT_EQ(read->Element_Attribs()->IdString(), "Name");
    EXPECT_FALSE(read->Element_Attribs()->Visible());
    // Comparing whole records also covers common attributes that are not checked one by one above.
    ExpectRecordIs(*read, {RecordOf(box)});
}

TEST(BoxElementTest, AbsentTagsLeaveTheDefaults)
{
    TagList tags;
    // A record with no shadow entries at all. The box read from it has the default shadow and
    // writes those entries when it is encoded again.
    Fill(tags, EntriesOf({{{0, I32(0)}}, DefaultCommonBlock(), {Empty(1)}}));
    ErrorDetails errors;
    const std::shared_ptr<BoxElement> box = DecodeRecord<BoxElement>(tags, errors);
    EXPECT_TRUE(errors.IsEmpty());
    ExpectRecordIs(*box, {{{0, I32(0)}}, DefaultCommonBlock(), DefaultShadowTags, {Empty(1)}});
}

TEST(BoxElementTest, DecodeEndsAtTheRecordsEndTag)
{
    TagList tags;
    // A second record begins right after the end entry. The decoder must stop between the two, or
    // the start of the next element would be swallowed.
    Fill(tags, EntriesOf({{{0, I32(0)}}, DefaultCommonBlock(), {Empty(1)}, {{0, I32(4)}}}));
    ErrorDetails errors;
    DecodeRecord<BoxElement>(tags, errors);
    // The next step of the iterator gives the type entry of the second record, with its value 4
    // still to be read.
    EXPECT_EQ(tags.GetNextTag(), 0) << "the next record is left to the layout";
    EXPECT_EQ(tags.GetValue().ToLong(), 4);
}

TEST(BoxElementTest, RecordWithoutEndTagEndsWithTheList)
{
    TagList tags;
    // Both the end of the common block (10) and the end of the record (1) are absent. Running out
    // of entries ends both loops without an error, and the 8 is still taken as X.
    Fill(tags, {{0, I32(0)}, Empty(7), {8, Variant(4.0)}});
    ErrorDetails errors;
    const std::shared_ptr<BoxElement> box = DecodeRecord<BoxElement>(tags, errors);
    EXPECT_EQ(box->Element_Attribs()->X(), 4);
    EXPECT_FALSE(tags.MoreTags());
    EXPECT_TRUE(errors.IsEmpty());
}

TEST(BoxElementTest, UnknownTagsAreCollectedOneLineEachAndSkipped)
{
    TagList tags;
    // Entry 7 opens the common block and 10 closes it; in between, tags are judged by the common
    // block alone and not passed on to the box.
    Fill(tags, {{0, I32(0)},
                Empty(7),
                {8, Variant(4.0)},
                {116, I32(9)}, // a box tag where it does not belong: the common block's unknown
                Empty(10),
                {200, Variant("x")},
                {62, Variant(true)},
                {18, Variant("file.bmp")},
                Empty(1)});
    ErrorDetails errors;
    const std::shared_ptr<BoxElement> box = DecodeRecord<BoxElement>(tags, errors);
    // The common block reports its unknown tag without a number, the box adds the number. Tag 18
    // is the file name of a bitmap and means nothing to a box.
    EXPECT_EQ(errors.ErrorMsg(), "Unknown tag\r\nUnknown tag: 200\r\nUnknown tag: 18\r\n");
    EXPECT_EQ(box->Element_Attribs()->X(), 4);
    EXPECT_EQ(box->GradientDestColour(), 0);
    // Tag 62 comes after the unknown 200, so its value shows that reading goes on.
    EXPECT_TRUE(box->GetShadowObject()->Enabled());
}

TEST(BoxElementTest, ValuesOfAnotherKindAreConvertedAndOthersFailTheRead)
{
    TagList tags;
    // The values arrive in other types than the writer uses: a 16-bit 1 for true, the text "255"
    // for a colour, a 32-bit 2 for the 16-bit size and the fraction type's 3.0 for a colour.
    Fill(tags, {{0, I32(0)}, {115, I16(1)}, {116, Variant("255")}, {66, I32(2)}, {63, Variant(3.0)}, Empty(1)});
    ErrorDetails errors;
    const std::shared_ptr<BoxElement> box = DecodeRecord<BoxElement>(tags, errors);
    EXPECT_TRUE(box->GradientFill());
    EXPECT_EQ(box->GradientDestColour(), 255);
    EXPECT_EQ(box->GetShadowObject()->Size(), 2);
    EXPECT_EQ(box->GetShadowObject()->Colour(), 3);

    // One example for each way to fail: text that is no number, 70000, which is above the 16-bit
    // limit of 32767, and text that is no truth value.
    for (const Entry& bad : {Entry{116, Variant("red")}, Entry{66, I32(70000)}, Entry{117, Variant("yes")}}) {
        TagList damaged;
        Fill(damaged, {{0, I32(0)}, bad, Empty(1)});
        EXPECT_THROW(DecodeRecord<BoxElement>(damaged, errors), LbxError) << bad.code;
    }
}

TEST(BoxElementTest, CloneIsAnIndependentCopy)
{
    BoxElement box;
    SetEverything(box);
    int owner = 0;
    // The address of a local variable serves as a recognisable pointer value, so no real layout is
    // needed.
    Layout* layout = reinterpret_cast<Layout*>(&owner); // only kept, never used
    box.Element_Attribs()->SetCardDesign(layout);

    const std::shared_ptr<Element> clone = box.Element_Clone();
    auto* copy = dynamic_cast<BoxElement*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(RecordOf(*copy).size(), RecordOf(box).size());
    ExpectRecordIs(*copy, {RecordOf(box)});
    // The owning layout is copied as a pointer, so both boxes name the same one. The attributes
    // and the shadow, in contrast, must be objects of their own.
    EXPECT_EQ(copy->Element_Attribs()->CardDesign(), layout);
    EXPECT_NE(copy->Element_Attribs(), box.Element_Attribs());
    EXPECT_NE(copy->GetShadowObject(), box.GetShadowObject());

    // One change in each part that could have been shared: the shadow, the attributes and the
    // box's own fields.
    copy->GetShadowObject()->SetColour(1);
    copy->Element_Attribs()->SetX(99);
    copy->SetGradientFill(false);
    EXPECT_EQ(box.GetShadowObject()->Colour(), 0x00808080);
    EXPECT_EQ(box.Element_Attribs()->X(), 3.5);
    EXPECT_TRUE(box.GradientFill());
}

TEST(BoxElementTest, ShadowObjectIsSharedNotCopied)
{
    BoxElement box;
    auto shadow = std::make_shared<Shadow>();
    box.SetShadowObject(shadow);
    shadow->SetEnabled(true);
    // The setter keeps the object it is given, so enabling the shadow after handing it over still
    // reaches the box.
    EXPECT_EQ(box.GetShadowObject(), shadow);
    // The position is fixed: one more entry ahead of the shadow in the record would shift it, and
    // this index would have to follow.
    EXPECT_EQ(RecordOf(box)[14].value.ToBoolean(), true);
    // Null drops the enabled shadow; the next request gives a new one, which is off.
    box.SetShadowObject(nullptr);
    EXPECT_FALSE(box.GetShadowObject()->Enabled());
}

TEST(BoxElementTest, ResinBlackOnlyForBlackBoxesWithoutGradient)
{
    struct Case
    {
        qint32 fill, pen;
        bool gradient;
        bool resinBlack;
    };
    // The value -1 is transparent and 0 is black. At least one of fill and pen must be black and
    // the other black or transparent; two transparent ones leave nothing to print in black. A
    // gradient rules it out whatever the colours.
    const Case cases[] = {
        {0, -1, false, true},   {0, 0, false, true},    {-1, 0, false, true}, {-1, -1, false, false},
        {0, 255, false, false}, {255, 0, false, false}, {0, 0, true, false},  {-1, 0, true, false},
    };
    for (const Case& c : cases) {
        BoxElement box;
        box.Element_Attribs()->SetFillColour(c.fill);
        box.Element_Attribs()->SetPenColour(c.pen);
        box.Element_Attribs()->SetBorderThickness(-1); // the border takes no part
        box.SetGradientFill(c.gradient);
        EXPECT_EQ(box.Element_ResinBlack(), c.resinBlack) << c.fill << ", " << c.pen << ", " << c.gradient;
    }
}


// Drawing, at 10 pixels per millimetre on a white picture.
class BoxDrawingTest : public PictureTesting::PictureFixture
{
protected:
    // Positions and sizes are in millimetres. The border is -1 for none, 0 for a hairline, and
    // otherwise a number of quarter points.
    std::shared_ptr<BoxElement> Box(double x, double y, double w, double h, qint32 fill, qint32 pen, qint16 border)
    {
        auto box = std::make_shared<BoxElement>();
        CommonAttrbutes& attribs = *box->Element_Attribs();
        attribs.SetX(x);
        attribs.SetY(y);
        attribs.SetWidthValue(w);
        attribs.SetHeightValue(h);
        attribs.SetFillColour(fill);
        attribs.SetPenColour(pen);
        attribs.SetBorderThickness(border);
        return box;
    }
};

TEST_F(BoxDrawingTest, PlainFillWithAHairlineBorderHasSquareCorners)
{
    // Colours are given with red in the lowest byte, so this is a red fill with a green pen.
    auto box = Box(2, 3, 5, 4, 0x0000FF, 0x00FF00, 0);
    box->Element_Draw(*m_surface);
    // The border is one pixel on the edge of (20, 30)-(70, 70), the red fill inside it.
    EXPECT_EQ(BoundsOf(0xFF00FF00), QRect(20, 30, 50, 40));
    // One pixel less on each side than the border: 50 - 2 = 48 and 40 - 2 = 38.
    EXPECT_EQ(BoundsOf(0xFFFF0000), QRect(21, 31, 48, 38));
    EXPECT_EQ(Pixel(20, 30), 0xFF00FF00) << "square corner";
    EXPECT_EQ(Pixel(21, 31), 0xFFFF0000);
}

TEST_F(BoxDrawingTest, ThickBordersGrowOutwardAndTransparentPartsPaintNothing)
{
    // A ground that is neither white nor black, so that stray paint of either colour can be
    // counted.
    m_picture.fill(0xFF123456);
    // 4 quarter points = 1 pt = 0.353 mm = 4 pixels (rounded from 3.5, halves to even).
    auto box = Box(5, 5, 5, 5, -1, 0, 4);
    box->Element_Draw(*m_surface);
    // The box itself covers 50 to 100. Three of the four border pixels lie outside it, so the
    // border starts at 47 and measures 50 + 2 * 3 = 56. The fourth lies inside, so the untouched
    // area starts at 51 and measures 48.
    EXPECT_EQ(BoundsOf(0xFF000000), QRect(47, 47, 56, 56));
    EXPECT_EQ(CountOf(0xFF123456, QRect(51, 51, 48, 48)), 48 * 48) << "transparent fill";
    EXPECT_EQ(CountOf(0xFFFFFFFF, m_picture.rect()), 0) << "no white frame from the transparent colour";

    m_picture.fill(0xFF123456);
    Box(5, 5, 5, 5, -1, -1, 0)->Element_Draw(*m_surface);
    EXPECT_EQ(CountOf(0xFF123456, m_picture.rect()), 200 * 200) << "transparent pen";
}

TEST_F(BoxDrawingTest, GradientsRunDownOrAcross)
{
    auto box = Box(0, 0, 10, 10, 0x000000, -1, -1);
    box->SetGradientFill(true);
    box->SetGradientDestColour(0xFFFFFF);
    box->Element_Draw(*m_surface);
    // Samples lie slightly inside the ends, so the limits leave room for the steps of the
    // gradient. Over 100 rows from black to white, row 2 should be near 5 and row 97 near 250.
    EXPECT_LT(qRed(Pixel(50, 2)), 20);
    EXPECT_GT(qRed(Pixel(50, 97)), 235);
    EXPECT_EQ(Pixel(2, 50), Pixel(97, 50)) << "top to bottom: rows are even";

    box->SetGradientLeftRight(true);
    // The second drawing covers the same rectangle, so the picture need not be cleared first.
    box->Element_Attribs()->SetFillColour(-1); // a transparent end is painted white
    box->SetGradientDestColour(0x0000FF);
    box->Element_Draw(*m_surface);
    // From white to red the green part falls from 255 to 0 while the red part stays high, so both
    // are needed to tell red from black.
    EXPECT_GT(qGreen(Pixel(0, 50)), 250);
    EXPECT_GT(qRed(Pixel(98, 50)), 240);
    EXPECT_LT(qGreen(Pixel(98, 50)), 15);
    EXPECT_EQ(Pixel(50, 2), Pixel(50, 97)) << "left to right: columns are even";
}

TEST_F(BoxDrawingTest, ShadowGoesBehindAndAnEditedBoxDrawsNothing)
{
    // Without a border the red area is exactly the 50 by 50 pixels of the box.
    auto box = Box(5, 5, 5, 5, 0x0000FF, -1, -1);
    Shadow& shadow = *box->GetShadowObject();
    shadow.SetEnabled(true);
    shadow.SetColour(0x000000);
    box->Element_Draw(*m_surface);
    // 1 mm up and to the right; the box covers the rest of the shadow.
    EXPECT_EQ(BoundsOf(0xFFFF0000), QRect(50, 50, 50, 50));
    // The shadow has the size of the box, moved by 10 pixels. Its visible part is an L along the
    // top and right, which still touches all four sides of the shadow's rectangle, so the bounds
    // come out whole.
    EXPECT_EQ(BoundsOf(0xFF000000), QRect(60, 40, 50, 50));
    EXPECT_EQ(Pixel(55, 55), 0xFFFF0000);

    // Attaches a new white picture, so what was drawn above does not count.
    Attach(200, 200);
    box->Element_SetEdited(true);
    box->Element_Draw(*m_surface);
    EXPECT_EQ(CountOf(0xFFFFFFFF, m_picture.rect()), 200 * 200);
}

TEST_F(BoxDrawingTest, TwoClicksPlaceABoxAndAFlatOneWaitsForAnother)
{
    BoxElement box;
    RubberInfo rubber;
    box.Element_AddClick(10, 10, rubber);
    EXPECT_EQ(rubber.Mode(), RubberInfo::FirstCornerPlaced);
    // The second corner would give a height of 0, so the click is not taken and the first corner
    // stays in force.
    box.Element_AddClick(30, 10, rubber);
    EXPECT_EQ(rubber.Mode(), RubberInfo::FirstCornerPlaced) << "same y: a beep";
    // This corner lies to the left of the first one at (10, 10). The sides are put in order: X is
    // the smaller value 4, the width 10 - 4 = 6 and the height 25 - 10 = 15.
    box.Element_AddClick(4, 25, rubber);
    EXPECT_EQ(rubber.Mode(), RubberInfo::PlacingFinished);
    const CommonAttrbutes& attribs = *box.Element_Attribs();
    EXPECT_EQ(attribs.X(), 4);
    EXPECT_EQ(attribs.Y(), 10);
    EXPECT_EQ(attribs.Width(), 6);
    EXPECT_EQ(attribs.Height(), 15);
    EXPECT_TRUE(box.Element_IsAt(10, 25));
    EXPECT_FALSE(box.Element_IsAt(10.01, 25));
}

TEST_F(BoxDrawingTest, RubberBandShowsAnOutlineThatErasesItself)
{
    BoxElement box;
    box.Element_Attribs()->SetBorderThickness(-1);
    RubberInfo rubber;
    // The outline is drawn during the mouse moves, outside a normal drawing, so the surface has to
    // be handed over beforehand.
    rubber.SetCanvas(m_surface.get());
    box.Element_AddClick(1, 1, rubber);
    box.Element_MouseMove(5, 4, rubber);
    EXPECT_GT(CountOf(0xFF000000, m_picture.rect()), 0);
    box.Element_MouseMove(8, 9, rubber);
    // From (1, 1) to (8, 9) millimetres is pixel 10 to 80 and 10 to 90. Both end pixels are
    // painted, which gives 71 and 81.
    EXPECT_EQ(BoundsOf(0xFF000000), QRect(10, 10, 71, 81)) << "the first outline is gone";
    // The outline's pixels survive this drawing, but the box forgets that it has shown one. The
    // next move therefore draws once instead of twice, and a single repeat over the same pixels
    // removes them. Had it erased first, the outline would be visible again at the end.
    box.Element_Draw(*m_surface);
    // After a full drawing no outline counts as shown: the next one does not erase.
    box.Element_MouseMove(8, 9, rubber);
    EXPECT_EQ(BoundsOf(0xFF000000), QRect()) << "drawn again over itself, which clears it";
}

struct DescriptionCase
{
    // Used only to name the case when a comparison fails.
    const char* name;
    bool shadow;
    bool gradient;
    qint32 fill;
    qint16 border;
    const char* expected;
};

TEST(BoxElementTest, DescriptionListsShadowFillAndBorder)
{
    // Parts that are absent are left out together with their comma. Colours are written in
    // hexadecimal without leading zeros, so black is "0", and the border is divided by four: 2
    // gives 0.5pt and 4 gives 1pt.
    const DescriptionCase cases[] = {
        {"transparent, no border", false, false, -1, -1, ""},
        {"shadow alone", true, false, -1, -1, "0 Shadow"},
        {"fill and hairline", false, false, 0xFF, 0, "FF fill, 0 hairline border"},
        {"gradient and points", true, true, 0xFF, 2, "0 Shadow, FF gradient to FF00, 0 0.5pt border"},
        {"one point", false, false, -1, 4, "0 1pt border"},
    };
    for (const DescriptionCase& c : cases) {
        BoxElement box;
        box.GetShadowObject()->SetEnabled(c.shadow);
        box.SetGradientFill(c.gradient);
        // Set in every case, but it appears in the text only where the gradient is on.
        box.SetGradientDestColour(0xFF00);
        box.Element_Attribs()->SetFillColour(c.fill);
        // The pen is black throughout, so whether a border is mentioned depends on its thickness
        // alone.
        box.Element_Attribs()->SetPenColour(0);
        box.Element_Attribs()->SetBorderThickness(c.border);
        EXPECT_EQ(box.Element_GetAdditionalDescription(), c.expected) << c.name;
    }
}

} // namespace
