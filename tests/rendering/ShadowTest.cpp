// The drop shadow: its defaults, its five tags and their conversions, and the independent copy.
#include "rendering/Shadow.h"
#include "foundation/LbxError.h"
#include "layout/ElementTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace ElementTesting;

TEST(ShadowTest, NewShadowIsOffAndFallsAboveToTheRight)
{
    const Shadow shadow;
    EXPECT_FALSE(shadow.Enabled());
    EXPECT_EQ(shadow.Colour(), 0);
    EXPECT_FALSE(shadow.Left());
    EXPECT_TRUE(shadow.Top());
    EXPECT_EQ(shadow.Size(), 3);

    TagList tags;
    shadow.Encode(tags);
    // The types count too: the colour is written as a 32-bit number, the size as a 16-bit one and
    // the rest as booleans.
    ExpectEntries(tags, {{62, Variant(false)}, {63, I32(0)}, {64, Variant(false)}, {65, Variant(true)}, {66, I16(3)}});
}

TEST(ShadowTest, DecodeTagTakesItsFiveTagsConvertingTheValues)
{
    Shadow shadow;
    // Values arrive in other types than Encode writes: a number for a boolean, text for the colour
    // and a 32-bit number for the size.
    EXPECT_TRUE(shadow.DecodeTag(62, I32(1)));
    EXPECT_TRUE(shadow.DecodeTag(63, Variant("255")));
    EXPECT_TRUE(shadow.DecodeTag(64, Variant(true)));
    EXPECT_TRUE(shadow.DecodeTag(65, Variant(false)));
    EXPECT_TRUE(shadow.DecodeTag(66, I32(7)));
    EXPECT_TRUE(shadow.Enabled());
    EXPECT_EQ(shadow.Colour(), 255);
    EXPECT_TRUE(shadow.Left());
    EXPECT_FALSE(shadow.Top());
    EXPECT_EQ(shadow.Size(), 7);

    // 61 and 67 lie on either side of the shadow's tags. A tag that is not its own is refused with
    // False and changes nothing, even though the value 0 would switch the shadow off.
    for (const qint16 code : {61, 67, 7, 1})
        EXPECT_FALSE(shadow.DecodeTag(code, I32(0))) << code;
    EXPECT_TRUE(shadow.Enabled());

    // 40000 is above 32767, the largest 16-bit number, and "red" is not a number. Both throw,
    // while an unknown tag only gives False.
    EXPECT_THROW(shadow.DecodeTag(66, I32(40000)), LbxError);
    EXPECT_THROW(shadow.DecodeTag(63, Variant("red")), LbxError);
}

TEST(ShadowTest, CopyOfIsIndependent)
{
    // Each value set here differs from its default, so a copy that missed one would show it.
    Shadow shadow;
    shadow.SetEnabled(true);
    shadow.SetColour(0x0000FF);
    shadow.SetLeft(true);
    shadow.SetTop(false);
    shadow.SetSize(0);
    const std::shared_ptr<Shadow> copy = shadow.CopyOf();
    EXPECT_TRUE(copy->Enabled());
    EXPECT_EQ(copy->Colour(), 0x0000FF);
    EXPECT_TRUE(copy->Left());
    EXPECT_FALSE(copy->Top());
    EXPECT_EQ(copy->Size(), 0);

    copy->SetColour(1);
    copy->SetEnabled(false);
    EXPECT_EQ(shadow.Colour(), 0x0000FF);
    EXPECT_TRUE(shadow.Enabled());
}

} // namespace

#include "PictureFixture.h"
#include "rendering/BoxElement.h"

namespace {

struct OffsetCase
{
    // The sizes tried here fit an offset of (size + 1) / 4 mm: 0 gives 0.25, 3 gives 1 and 7 gives
    // 2.
    qint16 size;
    bool left;
    bool top;
    QPoint topLeft; // of the shadow of a 5 x 5 mm element at (5, 5), in pixels
};

class ShadowDrawingTest : public PictureTesting::PictureFixture
{
};

// The picture has 10 pixels in a millimetre, so the element covers 50 pixels each way from (50,
// 50). Size 3 moves its shadow by 10 pixels: to the right and up gives (60, 40).
TEST_F(ShadowDrawingTest, OffsetsFollowSizeAndDirection)
{
    const OffsetCase cases[] = {
        {0, false, true, QPoint(52, 48)},  // 0.25 mm is 2.5 pixels: 52.5 and 47.5 to the even
        {3, false, true, QPoint(60, 40)},  // 1 mm up and to the right
        {3, true, false, QPoint(40, 60)},  // lower left
        {7, true, true, QPoint(30, 30)},   // 2 mm
    };
    for (const OffsetCase& c : cases) {
        // Attached again for each case, so that one shadow's pixels are not measured together with
        // the next one's.
        Attach(200, 200);
        BoxElement element;
        element.Element_Attribs()->SetX(5);
        element.Element_Attribs()->SetY(5);
        element.Element_Attribs()->SetWidthValue(5);
        element.Element_Attribs()->SetHeightValue(5);
        Shadow shadow;
        shadow.SetEnabled(true);
        shadow.SetColour(0x0000FF);
        shadow.SetSize(c.size);
        shadow.SetLeft(c.left);
        shadow.SetTop(c.top);
        shadow.Draw(*m_surface, element);
        // The colour 0x0000FF has red in its lowest byte, so it appears in the picture as the
        // opaque red 0xFFFF0000. The shadow keeps the element's 50 x 50 size.
        EXPECT_EQ(BoundsOf(0xFFFF0000), QRect(c.topLeft, QSize(50, 50))) << c.size << c.left << c.top;
    }
    EXPECT_FLOAT_EQ(Shadow().Offset(), 1.0f);
}

// The colour is set but the shadow is left off, as a new one is, so all 40000 pixels must stay
// white.
TEST_F(ShadowDrawingTest, ADisabledShadowDrawsNothing)
{
    BoxElement element;
    Shadow shadow;
    shadow.SetColour(0x0000FF);
    shadow.Draw(*m_surface, element);
    EXPECT_EQ(CountOf(0xFFFFFFFF, m_picture.rect()), 200 * 200);
}

} // namespace
