// Stored colour values to screen colours: plain channels, transparent, and system colours by
// palette role; the lightened latched face; the transparent swap of the dialogs.
#include "controls/ControlColours.h"
#include "ControlTestSupport.h"

#include <gtest/gtest.h>

using namespace ControlColours;

// An RGB value holds red in its lowest byte, so 0x00FF0000 is blue and 0x120000FF is red once the
// top byte 0x12 is ignored. The way back drops the alpha of 40 as well.
TEST(ControlColours, PlainColoursKeepTheirChannelsAndIgnoreTheTopByte)
{
    EXPECT_EQ(ToQColor(RGB(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_EQ(ToQColor(0x00FF0000), QColor(0, 0, 255));
    EXPECT_EQ(ToQColor(0x120000FF), QColor(255, 0, 0));
    EXPECT_EQ(FromQColor(QColor(10, 20, 30, 40)), RGB(10, 20, 30));
    // -1 has its top bit set like the system colours but means transparent, so a test of the sign
    // alone would take it for one.
    EXPECT_FALSE(IsSystemColour(-1));
    EXPECT_FALSE(IsSystemColour(RGB(255, 255, 255)));
    EXPECT_TRUE(IsSystemColour(ButtonFace));
}

TEST(ControlColours, SystemColoursComeFromThePaletteAndTransparentShowsAsButtonFace)
{
    const QPalette palette = ControlTest::DistinctPalette();
    const struct Case
    {
        // System colours have the top bit set and are therefore negative as qint32, hence the
        // casts in the table.
        qint32 colour;
        QPalette::ColorRole role;
    } cases[] = {
        {qint32(0x8000000F), QPalette::Button},      {-1, QPalette::Button},
        {qint32(0x80000010), QPalette::Dark},        {qint32(0x80000014), QPalette::Light},
        {qint32(0x80000015), QPalette::Shadow},      {qint32(0x80000016), QPalette::Midlight},
        {qint32(0x80000005), QPalette::Base},        {qint32(0x80000008), QPalette::Text},
        {qint32(0x8000000D), QPalette::Highlight},   {qint32(0x8000000E), QPalette::HighlightedText},
        {qint32(0x80000018), QPalette::ToolTipBase}, {qint32(0x80000017), QPalette::ToolTipText},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToQColor(c.colour, palette), palette.color(QPalette::Active, c.role)) << std::hex << c.colour;
    }
    // An index with no palette role, here 0xFF, falls back to black.
    EXPECT_EQ(ToQColor(qint32(0x800000FF), palette), QColor(Qt::black));
}

TEST(ControlColours, LightenGoesHalfwayToWhiteWithHalvesToEven)
{
    // Each channel moves by itself: (173 + 255) / 2 is 214 and (209 + 255) / 2 is 232.
    EXPECT_EQ(Lighten(RGB(173, 173, 209)), RGB(214, 214, 232));
    // 127.5 and 128.5 both round to 128.
    EXPECT_EQ(Lighten(RGB(0, 2, 255)), RGB(128, 128, 255));
    EXPECT_EQ(Lighten(0x7F000000), RGB(128, 128, 128));
}

TEST(ControlColours, DialogsSwapTransparentAndButtonFaceOnly)
{
    EXPECT_EQ(TransparentToButtonFace(-1), ButtonFace);
    EXPECT_EQ(TransparentToButtonFace(RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(ButtonFaceToTransparent(ButtonFace), -1);
    EXPECT_EQ(ButtonFaceToTransparent(ButtonShadow), ButtonShadow);
    // Zero is plain black, not a mark for "no colour", so it passes through.
    EXPECT_EQ(ButtonFaceToTransparent(0), 0);
}
