// Card text on the device-text path, drawn into pictures: justification offsets, line feeds and
// pitch, word wrap with a first word too wide for its line, inline style tags and the texts that
// only look like tags, clipping, rotation, shrinking, the element following its text on screen,
// character spacing and the font description.
#include "layout/CommonAttrbutes.h"
#include "rendering/GDIFont.h"
#include "rendering/LogFont.h"
#include "rendering/Surface.h"
#include "rendering/TextAttributes.h"
#include "rendering/TextDrawer.h"
#include "rendering/TextRenderResult.h"

#include "rendering/InkBox.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using InkBox::Ink;

// 11.8 pixels per mm, as on a 300 dots per inch card printer.
constexpr qint16 PixelsPer10mm = 118;

// A blank card and a surface drawing on it. At 11.8 pixels per mm the picture covers about 84 by
// 33 mm. The picture is declared first, so it exists before the surface and is destroyed after it.
struct TextPicture
{
    QImage m_picture{1000, 400, QImage::Format_RGB32};
    Surface m_surface;

    TextPicture()
    {
        // The picture's pixels are undefined until filled, and the search for ink relies on a
        // white ground.
        m_picture.fill(Qt::white);
        m_surface.Init(PixelsPer10mm, PixelsPer10mm, 10.0, 10.0);
        m_surface.SetPictureBox(m_picture);
    }
};

// An element with its place and size in millimetres. The fill colour is the colour of the text, so
// 0 draws black letters; the pen colour -1 stands for no colour.
CommonAttrbutes Element(double x, double y, double width, double height)
{
    CommonAttrbutes attribs;
    attribs.SetX(x);
    attribs.SetY(y);
    attribs.SetWidthValue(width);
    attribs.SetHeightValue(height);
    attribs.SetFillColour(0);
    attribs.SetPenColour(-1);
    return attribs;
}

TextAttributes Text(const QString& text)
{
    TextAttributes attributes;
    attributes.SetText(text);
    attributes.SetFontName(QStringLiteral("Arial"));
    // With automatic sizing on, drawing would change the element's width and height to those of
    // the text, and the tests that depend on a given box would lose it.
    attributes.SetAutoAdjustSize(false);
    return attributes;
}

// Selects the text's own font, so that the surface measures as the layout does.
void UseFontOf(Surface& surface, const TextAttributes& attributes)
{
    TextDrawer drawer(attributes);
    // The drawer ends with this function, so the surface has to hold the font itself for the width
    // and height calls made afterwards.
    surface.SetFont(drawer.GetBaseFont(surface));
}

// Fills a result with the line count, the line lengths and the size in pixels. The element is
// passed by reference, so the caller's own object is handed to RenderText.
TextRenderResult Measure(TextPicture& target, const TextAttributes& attributes, CommonAttrbutes& attribs)
{
    TextDrawer drawer(attributes);
    TextRenderResult result;
    drawer.RenderText(target.m_surface, attribs, true, result);
    return result;
}

// Draws on a fresh picture each time, so that results can be compared as whole images. The element
// is taken by value, because drawing may change its size and the caller goes on using it.
QImage Drawn(const TextAttributes& attributes, CommonAttrbutes attribs)
{
    TextPicture target;
    TextDrawer(attributes).Draw(target.m_surface, attribs);
    return target.m_picture;
}

TEST(TextDrawingTest, JustifyOffsetsRoundHalvesToEven)
{
    struct Case
    {
        qint16 justify;
        qint32 line;
        qint32 box;
        qint32 offset;
    };
    // Justify 1 moves the line by all the free space, 100 - 95 = 5. 2 moves it by half, 2.5 to 2
    // and 3.5 to 4, and the unknown 7 acts like 2. A line longer than its box gets a negative
    // offset and sticks out to the left: -20 for 1, and -10.5 rounded to -10 for 2.
    for (const Case& c : {Case{0, 95, 100, 0}, Case{1, 95, 100, 5}, Case{2, 95, 100, 2}, Case{2, 93, 100, 4},
                          Case{7, 93, 100, 4}, Case{1, 120, 100, -20}, Case{2, 121, 100, -10}}) {
        EXPECT_EQ(TextDrawer::JustifyOffset(c.justify, c.line, c.box), c.offset)
            << c.justify << " " << c.line << " " << c.box;
    }
}

TEST(TextDrawingTest, EmptyTextHasNoBoxOrOnePitchWithWordWrap)
{
    TextPicture target;
    CommonAttrbutes attribs = Element(2, 2, 30, 10);
    TextAttributes attributes = Text(QString());
    TextRenderResult plain = Measure(target, attributes, attribs);
    EXPECT_EQ(plain.PixelW(), 0);
    EXPECT_EQ(plain.PixelH(), 0);
    attributes.SetWordWrap(true);
    TextRenderResult wrapped = Measure(target, attributes, attribs);
    EXPECT_EQ(wrapped.PixelW(), 0);
    UseFontOf(target.m_surface, attributes);
    // The height of a bar in the text's font is the pitch, the distance between two lines. Word
    // wrap counts one empty line for an empty text, while without it the height is zero.
    EXPECT_EQ(wrapped.PixelH(), target.m_surface.TextHeight(QStringLiteral("|")));
    // A picture without ink gives a null rectangle.
    EXPECT_EQ(Ink(Drawn(attributes, attribs)), QRect());
}

TEST(TextDrawingTest, LineFeedsMakeLinesOnePitchApart)
{
    TextPicture target;
    CommonAttrbutes attribs = Element(2, 2, 60, 20);
    TextAttributes attributes = Text(QStringLiteral("Alpha\nBeta"));
    const TextRenderResult lf = Measure(target, attributes, attribs);
    attributes.SetText(QStringLiteral("Alpha\r\nBeta"));
    const TextRenderResult crlf = Measure(target, attributes, attribs);
    UseFontOf(target.m_surface, attributes);
    const int pitch = target.m_surface.TextHeight(QStringLiteral("|"));
    EXPECT_EQ(lf.NumLines(), 2);
    EXPECT_EQ(lf.PixelH(), 2 * pitch);
    // A carriage return before the line feed adds neither a line nor any width.
    EXPECT_EQ(crlf.PixelH(), lf.PixelH());
    EXPECT_EQ(crlf.PixelW(), lf.PixelW());

    attributes.SetLineGap(200);
    // The line gap is a percentage of the pitch, so 200 doubles it. The pitch is rounded to whole
    // pixels before it is multiplied by the number of lines.
    EXPECT_EQ(Measure(target, attributes, attribs).PixelH(), 2 * qRound(2.0 * pitch));
    // A bar is an ordinary character.
    attributes.SetText(QStringLiteral("Alpha|Beta"));
    EXPECT_EQ(Measure(target, attributes, attribs).NumLines(), 1);
}

TEST(TextDrawingTest, JustifiedLinesSitOnTheirOwnMeasuredLength)
{
    CommonAttrbutes attribs = Element(2, 2, 60, 30);
    TextAttributes attributes = Text(QStringLiteral("W\nWWWWW\nWWW"));
    TextPicture target;
    TextRenderResult measured = Measure(target, attributes, attribs);
    ASSERT_EQ(measured.NumLines(), 3);
    // The free space is measured against the element's width, 708 pixels for 60 mm, and not
    // against the longest line.
    const int widthPx = target.m_surface.ToPixelSizeX(60);
    UseFontOf(target.m_surface, attributes);
    const int pitch = target.m_surface.TextHeight(QStringLiteral("|"));
    const int y0 = target.m_surface.ToPixelY(2);

    const QImage left = Drawn(attributes, attribs);
    for (qint16 justify : {qint16(1), qint16(2)}) {
        attributes.SetJustify(justify);
        const QImage justified = Drawn(attributes, attribs);
        for (int line = 1; line <= 3; ++line) {
            const int top = y0 + (line - 1) * pitch;
            // Both pictures are searched in the strip of one line. Taking the difference of the
            // two left edges removes the blank space a letter has on its left side, so what
            // remains is the offset alone.
            const int shift = Ink(justified, top, top + pitch - 1).left() - Ink(left, top, top + pitch - 1).left();
            EXPECT_EQ(shift, TextDrawer::JustifyOffset(justify, measured.GetLineLength(line), widthPx))
                << "justify " << justify << " line " << line;
        }
    }
}

TEST(TextDrawingTest, FirstWordTooWideLeavesTheFirstLineEmpty)
{
    TextPicture target;
    CommonAttrbutes attribs = Element(2, 2, 8, 20);
    TextAttributes attributes = Text(QStringLiteral("Extraordinarily long"));
    attributes.SetWordWrap(true);
    TextRenderResult result = Measure(target, attributes, attribs);
    // The box is 94 pixels wide. The first word does not fit on the empty line either, so the line
    // is closed empty, the word goes alone on the second line although it is too wide there as
    // well, and the next word takes the third.
    ASSERT_EQ(result.NumLines(), 3);
    UseFontOf(target.m_surface, attributes);
    EXPECT_EQ(result.GetLineLength(1), 0);
    EXPECT_EQ(result.GetLineLength(2), target.m_surface.TextWidth(QStringLiteral("Extraordinarily")));
    const int pitch = target.m_surface.TextHeight(QStringLiteral("|"));
    EXPECT_EQ(result.PixelH(), 3 * pitch);

    const QImage drawn = Drawn(attributes, attribs);
    const int y0 = target.m_surface.ToPixelY(2);
    // The empty line takes up its full pitch when drawn: the first strip has no ink and the long
    // word starts one strip further down.
    EXPECT_EQ(Ink(drawn, y0, y0 + pitch - 1), QRect());
    EXPECT_FALSE(Ink(drawn, y0 + pitch, y0 + 2 * pitch - 1).isNull());
}

TEST(TextDrawingTest, TextThatFitsWrapsToOneLineWithItsSpaces)
{
    TextPicture target;
    CommonAttrbutes attribs = Element(2, 2, 70, 20);
    TextAttributes attributes = Text(QStringLiteral("one two three"));
    attributes.SetWordWrap(true);
    TextRenderResult result = Measure(target, attributes, attribs);
    ASSERT_EQ(result.NumLines(), 1);
    UseFontOf(target.m_surface, attributes);
    // The length includes the two spaces; a line put together without them would fall short by
    // more than the tolerance.
    EXPECT_NEAR(result.GetLineLength(1), target.m_surface.TextWidth(QStringLiteral("one two three")), 2);

    // Narrower, the words wrap at spaces; a line feed still breaks the line.
    attribs.SetWidthValue(12);
    // 12 mm are 142 pixels, too few for two of the words together, so each gets its own line.
    EXPECT_EQ(Measure(target, attributes, attribs).NumLines(), 3);
    attribs.SetWidthValue(70);
    attributes.SetText(QStringLiteral("one\ntwo"));
    TextRenderResult broken = Measure(target, attributes, attribs);
    EXPECT_EQ(broken.NumLines(), 2);
    UseFontOf(target.m_surface, attributes);
    EXPECT_EQ(broken.GetLineLength(2), target.m_surface.TextWidth(QStringLiteral("two")));
}

TEST(TextDrawingTest, StyleTagsSwitchTheFontAndOtherTagsStayText)
{
    CommonAttrbutes attribs = Element(2, 2, 80, 15);
    TextAttributes bold = Text(QStringLiteral("Heavy"));
    bold.SetBold(true);
    // A tagged text and the plain text that must give the same picture, each with the bold
    // attribute it is drawn with.
    struct Case
    {
        const char* tagged;
        bool boldAttribute;
        const char* plain;
        bool plainBold;
    };
    // The tag works in capitals, written out as bold, and without a closing tag. A closing tag
    // alone switches off the bold that came from the attribute. In the fifth case the doubled
    // bracket turns the whole sequence into text, including the b tag within it.
    const Case cases[] = {
        {"<b>Heavy</b>", false, "Heavy", true},
        {"<B>Heavy", false, "Heavy", true},
        {"<bold>Heavy", false, "Heavy", true},
        {"</b>Heavy", true, "Heavy", false},
        // Texts that are no style tags are drawn as typed.
        {"<<b>x", false, "<<b>x", false},
        {"<q>x", false, "<q>x", false},
        {"<b", false, "<b", false},
        {"<>x", false, "<>x", false},
    };
    for (const Case& c : cases) {
        TextAttributes tagged = Text(QString::fromLatin1(c.tagged));
        tagged.SetBold(c.boldAttribute);
        TextAttributes plain = Text(QString::fromLatin1(c.plain));
        plain.SetBold(c.plainBold);
        // Raw text keeps the comparison text from being searched for tags, so that its brackets
        // are drawn as they stand.
        plain.SetRawText(true);
        EXPECT_EQ(Drawn(tagged, attribs), Drawn(plain, attribs)) << c.tagged;
    }
    // Bold must look different from normal. If it did not, the comparisons above would hold even
    // with the tags ignored.
    EXPECT_NE(Drawn(Text(QStringLiteral("<b>Heavy")), attribs), Drawn(Text(QStringLiteral("Heavy")), attribs));
}

TEST(TextDrawingTest, EveryTagMakesTheMeasuredLineOnePixelLonger)
{
    TextPicture target;
    CommonAttrbutes attribs = Element(2, 2, 80, 15);
    TextRenderResult plain = Measure(target, Text(QStringLiteral("AB")), attribs);
    TextRenderResult tagged = Measure(target, Text(QStringLiteral("A<u>B</u>C")), attribs);
    UseFontOf(target.m_surface, Text(QStringLiteral("AB")));
    Surface& surface = target.m_surface;
    EXPECT_EQ(plain.GetLineLength(1), surface.TextWidth(QStringLiteral("AB")));
    // The two tags add the 2 pixels. Underlining leaves the letter widths alone, so the base font
    // can measure all three pieces.
    EXPECT_EQ(tagged.GetLineLength(1), surface.TextWidth(QStringLiteral("A")) + surface.TextWidth(QStringLiteral("B")) +
                                           surface.TextWidth(QStringLiteral("C")) + 2);
}

TEST(TextDrawingTest, RawTextIsOneLineAsExpanded)
{
    TextPicture target;
    CommonAttrbutes attribs = Element(2, 2, 80, 15);
    // The text holds a backslash with the letter n, a style tag and a real line feed. As raw text
    // all of it is measured as one string.
    TextAttributes attributes = Text(QStringLiteral("a\\nb<b>c\nd"));
    attributes.SetRawText(true);
    TextRenderResult result = Measure(target, attributes, attribs);
    EXPECT_EQ(result.NumLines(), 1);
    UseFontOf(target.m_surface, attributes);
    EXPECT_EQ(result.GetLineLength(1), target.m_surface.TextWidth(QStringLiteral("a\\nb<b>c\nd")));
    attributes.SetRawText(false);
    // Without raw text both the backslash sequence and the real line feed break the line, which
    // makes three.
    EXPECT_EQ(Measure(target, attributes, attribs).NumLines(), 3);
}

TEST(TextDrawingTest, ClippingCutsTextAtTheElementsEdges)
{
    CommonAttrbutes attribs = Element(2, 2, 10, 3);
    TextAttributes attributes = Text(QStringLiteral("A long line of text"));
    attributes.SetSize(20);
    TextPicture target;
    const int right = target.m_surface.ToPixelX(12);
    const int bottom = target.m_surface.ToPixelY(5);
    const QRect unclipped = Ink(Drawn(attributes, attribs));
    // First the text must be shown to reach over both edges, otherwise the clipped picture would
    // prove nothing. At 20 points the letters need about 83 pixels, and the element is 35 high.
    EXPECT_GT(unclipped.right(), right);
    EXPECT_GT(unclipped.bottom(), bottom);
    attributes.SetClipLimits(true);
    const QRect clipped = Ink(Drawn(attributes, attribs));
    // The edge pixel itself is already outside: ink must end before it.
    EXPECT_LT(clipped.right(), right);
    EXPECT_LT(clipped.bottom(), bottom);
}

TEST(TextDrawingTest, TurnedTextReadsUpwardsFromBelowTheTopEdgesMiddle)
{
    CommonAttrbutes attribs = Element(10, 2, 20, 5);
    TextAttributes attributes = Text(QStringLiteral("Upwards text"));
    attributes.SetAngle(90);
    const QRect ink = Ink(Drawn(attributes, attribs));
    TextPicture target;
    // The start point: the middle of the top edge, half the width further down.
    const int x0 = target.m_surface.ToPixelX(20);
    const int y0 = target.m_surface.ToPixelY(12);
    EXPECT_GT(ink.height(), 2 * ink.width());
    // The lowest ink lies at the start point or a few pixels above it, so the text begins there
    // and runs upwards. The margins allow for blank space around the letters.
    EXPECT_LE(ink.bottom(), y0 + 2);
    EXPECT_GT(ink.bottom(), y0 - 10);
    EXPECT_GE(ink.left(), x0 - 2);
    EXPECT_LT(ink.left(), x0 + 20);
}

TEST(TextDrawingTest, ShrinkingStopsAtTwoPoints)
{
    TextPicture target;
    CommonAttrbutes attribs = Element(2, 2, 0.5, 5);
    TextAttributes attributes = Text(QStringLiteral("Far too wide for the box"));
    attributes.SetAutoShrink(true);
    TextDrawer drawer(attributes);
    drawer.Draw(target.m_surface, attribs);
    // No size would fit a box 6 pixels wide, so the lower limit is what ends the shrinking.
    EXPECT_EQ(drawer.CurrentSize(), 2);

    attribs.SetWidthValue(150);
    drawer.Draw(target.m_surface, attribs);
    // The same drawer begins again at the size of the attributes, 12, and not at the 2 points
    // reached in the previous drawing.
    EXPECT_EQ(drawer.CurrentSize(), 12);
}

TEST(TextDrawingTest, OnScreenTheElementTakesTheTextsSizeButNotBelowOneMillimetre)
{
    TextPicture target;
    CommonAttrbutes attribs = Element(2, 2, 50, 20);
    TextAttributes attributes = Text(QStringLiteral("Sized"));
    attributes.SetAutoAdjustSize(true);
    double width = 0;
    double height = 0;
    TextDrawer drawer(attributes);
    // The extents are taken before drawing, because drawing replaces the element's size with them.
    drawer.GetExtents(target.m_surface, attribs, width, height);
    drawer.Draw(target.m_surface, attribs);
    EXPECT_DOUBLE_EQ(attribs.Width(), width);
    EXPECT_DOUBLE_EQ(attribs.Height(), height);
    EXPECT_LT(width, 50);

    CommonAttrbutes empty = Element(2, 2, 50, 20);
    TextAttributes nothing = Text(QString());
    nothing.SetAutoAdjustSize(true);
    TextDrawer(nothing).Draw(target.m_surface, empty);
    // An empty text measures less than a millimetre, so the element keeps its size; otherwise it
    // would shrink to nothing.
    EXPECT_DOUBLE_EQ(empty.Width(), 50);
    EXPECT_DOUBLE_EQ(empty.Height(), 20);
}

TEST(TextDrawingTest, ShadowLiesAQuarterPointOffAndTheTextHasNoBoxOverIt)
{
    CommonAttrbutes attribs = Element(2, 2, 50, 10);
    attribs.SetPenColour(0x00FF00);
    TextAttributes attributes = Text(QStringLiteral("I"));
    attributes.SetSize(30);
    attributes.SetShadowEnabled(true);
    attributes.SetShadowColour(0x0000FF);
    attributes.SetShadowSize(11);
    // (11 + 1) quarter points = 3 points = 1.06 mm = 12.5 pixels.
    const QImage drawn = Drawn(attributes, attribs);
    // Both stay at -1 until the first matching pixel is found, so they hold the left edge of each
    // colour. The assertions after the loop catch a colour that never turned up.
    int redLeft = -1;
    int blackLeft = -1;
    const int row = TextPicture().m_surface.ToPixelY(6);
    for (int x = 0; x < drawn.width(); ++x) {
        const QRgb pixel = drawn.pixel(x, row);
        // The thresholds pass over the blended pixels at the edges of the letters and accept
        // nearly pure red or nearly pure black.
        if (redLeft < 0 && qRed(pixel) > 200 && qGreen(pixel) < 60)
            redLeft = x;
        if (blackLeft < 0 && qGray(pixel) < 40)
            blackLeft = x;
    }
    ASSERT_GE(redLeft, 0);
    ASSERT_GE(blackLeft, 0);
    // The difference is positive, so the shadow lies to the right when the left flag is off. The
    // tolerance takes in rounding to whole pixels and the softened edges.
    EXPECT_NEAR(redLeft - blackLeft, 12.5, 1.5);
    EXPECT_EQ(attribs.PenColour(), 0x00FF00);
}

TEST(TextDrawingTest, CharacterGapWidensEveryCharacter)
{
    TextPicture target;
    CommonAttrbutes attribs = Element(2, 2, 80, 10);
    TextAttributes attributes = Text(QStringLiteral("ABCD"));
    const qint32 plain = Measure(target, attributes, attribs).PixelW();
    ASSERT_GT(plain, 0);
    attributes.SetCharGap(5);
    // Four characters with 5 pixels each: the last one is widened too, not just the gaps between
    // them.
    EXPECT_EQ(Measure(target, attributes, attribs).PixelW(), plain + 20);
    // The extra spacing must be taken back after measuring, or the next text measured on this
    // surface would be widened as well.
    EXPECT_EQ(target.m_surface.TextCharacterExtra(), 0);
}

TEST(TextDrawingTest, FontDescriptionFollowsTheAttributes)
{
    Surface surface;
    surface.Init(PixelsPer10mm, PixelsPer10mm, 10.0, 10.0);
    TextAttributes attributes = Text(QStringLiteral("x"));
    attributes.SetFontName(QStringLiteral("A face name that is longer than thirty-one"));
    attributes.SetAngle(30);
    attributes.SetBold(true);
    attributes.SetSize(10);
    TextDrawer drawer(attributes);
    CommonAttrbutes black = Element(0, 0, 10, 10);
    CommonAttrbutes red = black;
    red.SetFillColour(0x0000FF);
    LogFont logFont;
    drawer.FillLogFont(surface, logFont, black);
    // The name is cut to 31 characters, the most a Windows font description holds beside its
    // terminating zero.
    EXPECT_EQ(logFont.m_faceName, QStringLiteral("A face name that is longer than"));
    // 10 points are 3.53 mm, or 41.6 pixels, giving -42. In such a description a negative height
    // means the height of the characters and not of the whole line cell.
    EXPECT_EQ(logFont.m_height, -qRound(10 / 72.0 * 25.4 * 11.8));
    // The escapement counts tenths of a degree.
    EXPECT_EQ(logFont.m_escapement, 300);
    EXPECT_EQ(logFont.m_weight, 700);
    EXPECT_EQ(logFont.m_quality, LogFont::NaturalQuality);
    // This setting affects black text alone: the same call with a red fill goes back to the
    // natural quality. The description is reused for all three calls, so each call has to write
    // the quality anew.
    surface.SetOptimiseForKPanel(true);
    drawer.FillLogFont(surface, logFont, black);
    EXPECT_EQ(logFont.m_quality, LogFont::NonAntialiasedQuality);
    drawer.FillLogFont(surface, logFont, red);
    EXPECT_EQ(logFont.m_quality, LogFont::NaturalQuality);
    EXPECT_EQ(drawer.GetBaseFont(surface)->Font().m_escapement, 300);
    // The angle is left out of this font even though the attributes still hold 30 degrees.
    EXPECT_EQ(drawer.GetBaseFontNoAngle(surface)->Font().m_escapement, 0);
    EXPECT_EQ(TextDrawer(Text(QString())).DetermineFontType(surface), TextDrawer::TrueTypeFont);
}

} // namespace
