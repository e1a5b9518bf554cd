// Card text laid out character by character with design metrics: word wrap, broken words, style
// tags and the texts that only look like tags, line feeds and line spacing, justification,
// character spacing, the same line breaks at screen and printer resolution, drawing with clipping
// and rotation, the choice of this path by the text drawer, and the diagnostic dump.
#include "layout/CommonAttrbutes.h"
#include "rendering/GDIFont.h"
#include "rendering/LogFont.h"
#include "rendering/PreciseFont.h"
#include "rendering/Surface.h"
#include "rendering/TextAttributes.h"
#include "rendering/TextDrawer.h"
#include "rendering/WYSIWYGChar.h"
#include "rendering/WYSIWYGText.h"

#include "rendering/InkBox.h"

#include <QImage>
#include <QXmlStreamReader>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using InkBox::Ink;

// Each test lays a text out on a small card picture and checks the lines, positions, fonts or ink
// that come of it. PreciseCard holds the picture, its surface, the text attributes and the
// element's rectangle; a test changes the attributes or the rectangle first and then calls Laid,
// which builds a drawer from them and returns the laid-out block. LinesOf and TextOf turn that
// block into plain strings, and WidthOf gives the expected widths independently of the layout.
// Tests that draw render the block, or let the attributes draw themselves, and then measure the
// ink left in the picture.
constexpr qint16 ScreenPer10mm = 38;   // about 96 dots per inch
constexpr qint16 PrinterPer10mm = 118; // about 300 dots per inch

// A white picture of 90 by 60 mm at either resolution (1062 by 708 pixels at 118 pixels per 10 mm)
// with a 40 by 30 mm element placed 5 mm from the left and the top. Positions in the tests are in
// millimetres and go through the surface to become pixels.
struct PreciseCard
{
    // Declared before the surface that draws on it, so that the surface is destroyed first.
    QImage m_picture;
    Surface m_surface;
    TextAttributes m_attributes;
    CommonAttrbutes m_common;

    explicit PreciseCard(qint16 pixelsPer10mm = PrinterPer10mm)
        : m_picture(pixelsPer10mm * 9, pixelsPer10mm * 6, QImage::Format_RGB32)
    {
        m_picture.fill(Qt::white);
        m_surface.Init(pixelsPer10mm, pixelsPer10mm, 10.0, 10.0);
        m_surface.SetPictureBox(m_picture);
        m_attributes.SetFontName(QStringLiteral("Arial"));
        m_attributes.SetSize(10);
        // The element keeps the rectangle given below whatever the text measures, so tests can
        // compare against its edges. The last test turns this on.
        m_attributes.SetAutoAdjustSize(false);
        m_common.SetX(5);
        m_common.SetY(5);
        m_common.SetWidthValue(40);
        m_common.SetHeightValue(30);
        m_common.SetFillColour(0);
        m_common.SetPenColour(-1);
    }

    // Lays the text out without drawing it. The drawer is made anew on each call, so attributes
    // and rectangle must be set before the call; a block laid out earlier does not follow later
    // changes.
    WYSIWYGText Laid(const QString& text)
    {
        TextDrawer drawer(m_attributes);
        WYSIWYGText block;
        block.Layout(text, drawer, m_common, m_surface);
        return block;
    }

    // The sum of the unrounded character widths in the drawer's base font. Tags are counted as
    // ordinary characters and the character gap is left out, so it is meant for plain texts, with
    // any gap added by the test.
    double WidthOf(const QString& text)
    {
        TextDrawer drawer(m_attributes);
        PreciseFont font;
        font.Setup(drawer.GetBaseFont(m_surface), m_surface, drawer.CurrentSize());
        double width = 0;
        for (const QChar ch : text)
            width += font.GetCharacterWidth(QString(ch));
        return width;
    }
};

// Items is counted from 1, so the loop runs up to and including Count; an empty line gives an
// empty string.
QString TextOf(const WYSIWYGLine& line)
{
    QString text;
    for (qint32 i = 1; i <= line.Chars().Count(); ++i)
        text += line.Chars().Items(i)->Char;
    return text;
}

// Lines are counted from 1 as well. An empty line stays in the list as an empty string, so blank
// lines take part in the comparisons.
QStringList LinesOf(const WYSIWYGText& block)
{
    QStringList lines;
    for (qint32 i = 1; i <= block.LineCount(); ++i)
        lines.append(TextOf(block.GetLine(i)));
    return lines;
}

} // namespace

TEST(PreciseTextTest, EmptyTextIsOneEmptyLine)
{
    PreciseCard card;
    const WYSIWYGText block = card.Laid(QString());
    EXPECT_EQ(block.LineCount(), 1);
    // Starting from -1 shows that GetExtents writes both values even when there is nothing to
    // measure.
    double width = -1;
    double height = -1;
    block.GetExtents(width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

TEST(PreciseTextTest, LineContents)
{
    struct Case
    {
        const char* name;
        bool wrap;
        double boxWidth;
        QString text;
        QStringList lines;
    };
    // With wrap, runs of spaces shrink to one and a tag ends the word, so "ab<b>cd" gains a space;
    // without wrap the spaces stay and the tag leaves no trace. An unknown or unclosed tag puts
    // its message in the text and the rest is dropped: the "B" after "<x>" does not appear. At 10
    // points a "W" is about 3.3 mm wide, so two fit in 9 mm and a third does not. In a box of 1 mm
    // the "W" is placed all the same and an empty line follows it.
    const Case cases[] = {
        {"spaces collapse", true, 40, QStringLiteral("  a  b "), {QStringLiteral("a b")}},
        {"spaces kept without wrap", false, 40, QStringLiteral(" a  b"), {QStringLiteral(" a  b")}},
        {"never broken without wrap", false, 5, QStringLiteral("Visitor pass"), {QStringLiteral("Visitor pass")}},
        {"line feeds",
         true,
         40,
         QStringLiteral("one\r\ntwo\n\nfour"),
         {QStringLiteral("one"), QStringLiteral("two"), QString(), QStringLiteral("four")}},
        {"a tag ends a word", true, 40, QStringLiteral("ab<b>cd"), {QStringLiteral("ab cd")}},
        {"tags inside a word without wrap", false, 40, QStringLiteral("ab<b>cd</B>e"), {QStringLiteral("abcde")}},
        {"doubled bracket", false, 40, QStringLiteral("<<b>"), {QStringLiteral("<b>")}},
        {"bracket then one character", false, 40, QStringLiteral("x<y"), {QStringLiteral("xy")}},
        {"trailing bracket without wrap", false, 40, QStringLiteral("x<"), {QStringLiteral("x<")}},
        {"unknown tag", false, 40, QStringLiteral("A<x>B"), {QStringLiteral("AUnknown escape <x>")}},
        {"missing closing bracket",
         false,
         40,
         QStringLiteral("A<bc rest"),
         {QStringLiteral("A Expected > in tag 'b'")}},
        {"overlong word is broken",
         true,
         9,
         QStringLiteral("WWWWWWWWWW"),
         {QStringLiteral("WW"), QStringLiteral("WW"), QStringLiteral("WW"), QStringLiteral("WW"),
          QStringLiteral("WW")}},
        {"one character wider than the box", true, 1, QStringLiteral("W"), {QStringLiteral("W"), QString()}},
        {"last word moves down",
         true,
         14,
         QStringLiteral("Visitor badge"),
         {QStringLiteral("Visitor"), QStringLiteral("badge")}},
    };
    // A fresh card for each case, so that neither the wrap flag nor the box width carries over.
    for (const Case& c : cases) {
        PreciseCard card;
        card.m_attributes.SetWordWrap(c.wrap);
        card.m_common.SetWidthValue(c.boxWidth);
        EXPECT_EQ(LinesOf(card.Laid(c.text)), c.lines) << c.name;
    }
}

TEST(PreciseTextTest, StyleTagsChangeTheFont)
{
    PreciseCard card;
    card.m_attributes.SetWordWrap(true);
    // The characters come out as a, b, space, c, d, space, e, numbered 1 to 7. The first space
    // comes from the tag that ends "ab"; the second is the one written between the tags.
    const WYSIWYGText block = card.Laid(QStringLiteral("ab<b>cd</b> <i><u>e"));
    const WYSIWYGCharList& chars = block.GetLine(1).Chars();
    ASSERT_EQ(TextOf(block.GetLine(1)), QStringLiteral("ab cd e"));
    auto logFontOf = [&](qint32 index) {
        LogFont logFont;
        chars.Items(index)->FontToUse->GetGDIFont()->GetLogFont(logFont);
        return logFont;
    };
    EXPECT_EQ(logFontOf(1).m_weight, 400);
    EXPECT_EQ(logFontOf(4).m_weight, 700);
    // Characters of one style run share one font object, so the pointers themselves are compared.
    EXPECT_EQ(chars.Items(4)->FontToUse, chars.Items(5)->FontToUse);
    // The space before a word is in the font of the character before it.
    EXPECT_EQ(chars.Items(3)->FontToUse, chars.Items(2)->FontToUse);
    // The closing tag has ended the bold, while italic and underline, opened one after the other,
    // hold together.
    EXPECT_EQ(logFontOf(7).m_weight, 400);
    EXPECT_EQ(logFontOf(7).m_italic, 1);
    EXPECT_EQ(logFontOf(7).m_underline, 1);
    EXPECT_GT(chars.Items(4)->Width, 0);
}

TEST(PreciseTextTest, LineSpacingFollowsTheLineAbove)
{
    PreciseCard card;
    TextDrawer drawer(card.m_attributes);
    const double fontHeight = -drawer.GetBaseFont(card.m_surface)->Font().m_font.pixelSize();
    // The line pitch is 1.1 times the font's whole-pixel height: a font of 42 pixels gives 46.2.
    const double pitch = -fontHeight * 1.1;
    struct Case
    {
        qint16 lineGap;
        double thirdTop;
    };
    // The line gap is a percentage of the pitch. With a pitch of 46.2 the third line starts at
    // 92.4 for 100 and at 184.8 for 200; at 0 all three lines lie on top of each other.
    for (const Case& c : {Case{100, 2 * pitch}, Case{200, 4 * pitch}, Case{0, 0}}) {
        card.m_attributes.SetLineGap(c.lineGap);
        const WYSIWYGText block = card.Laid(QStringLiteral("a\n\nb"));
        ASSERT_EQ(block.LineCount(), 3);
        // The empty middle line is spaced by the current font's height.
        EXPECT_NEAR(block.GetLine(3).Ypos, c.thirdTop, 1e-9) << c.lineGap;
        double width = 0;
        double height = 0;
        block.GetExtents(width, height);
        // The last line adds one full pitch whatever the gap, so even the lines piled up at gap 0
        // have a height.
        EXPECT_NEAR(height, c.thirdTop + pitch, 1e-9);
        // The width is that of the widest line; "a" and "b" have the same advance in Arial, so
        // either would do.
        EXPECT_NEAR(width, card.WidthOf(QStringLiteral("a")), 1e-9);
    }
}

TEST(PreciseTextTest, JustificationMovesWholeLines)
{
    PreciseCard card;
    const double box = card.m_surface.ToPixelSizeX(card.m_common.Width());
    const double line = card.WidthOf(QStringLiteral("Reception"));
    // The text width is rounded to a whole pixel before it is taken from the box, so the test has
    // to round it the same way.
    const double gap = box - std::nearbyint(line);
    struct Case
    {
        qint16 justify;
        double offset;
    };
    // 0 leaves the line at the left edge, 1 moves it by the whole gap to the right edge and 2 by
    // half the gap to the middle.
    for (const Case& c : {Case{0, 0}, Case{1, gap}, Case{2, std::nearbyint(gap / 2)}}) {
        card.m_attributes.SetJustify(c.justify);
        const WYSIWYGText block = card.Laid(QStringLiteral("Reception"));
        EXPECT_DOUBLE_EQ(block.GetLine(1).Chars().Items(1)->X, c.offset) << c.justify;
    }
    // Halves go to the even neighbour: a gap of 5 gives 2.5 and so 2, a gap of 7 gives 3.5 and so
    // 4.
    EXPECT_EQ(TextDrawer::JustifyOffset(2, 0, 5), 2);
    EXPECT_EQ(TextDrawer::JustifyOffset(2, 0, 7), 4);
    EXPECT_EQ(TextDrawer::JustifyOffset(1, 50, 50), 0);
}

TEST(PreciseTextTest, CharacterGapFollowsEveryCharacter)
{
    PreciseCard card;
    card.m_attributes.SetCharGap(2);
    const double gap = card.m_surface.dPointToPixelSizeX(2);
    const WYSIWYGText block = card.Laid(QStringLiteral("ab"));
    const WYSIWYGCharList& chars = block.GetLine(1).Chars();
    EXPECT_NEAR(chars.Items(2)->X, card.WidthOf(QStringLiteral("a")) + gap, 1e-9);
    // The gap follows the last character too, so two characters carry two gaps and not one.
    EXPECT_NEAR(block.GetLine(1).TextWidth(), card.WidthOf(QStringLiteral("ab")) + 2 * gap, 1e-9);
}

TEST(PreciseTextTest, SameLineBreaksOnScreenAndPrinter)
{
    // The third text starts with a word wider than 30 mm even at 8 points, so breaks inside a word
    // are compared as well as breaks between words.
    const QString texts[] = {
        QStringLiteral("Welcome to the reception desk of the north building, please wear this pass at all times"),
        QStringLiteral("<b>Contractor</b> escorted by Facilities: Margaret Huntington-Whitcombe, second floor"),
        QStringLiteral("Supercalifragilisticexpialidocious badge number 000123456789"),
    };
    for (const qint16 size : {8, 10, 14}) {
        for (const QString& text : texts) {
            PreciseCard screen(ScreenPer10mm);
            PreciseCard printer(PrinterPer10mm);
            for (PreciseCard* card : {&screen, &printer}) {
                card->m_attributes.SetWordWrap(true);
                card->m_attributes.SetSize(size);
                card->m_common.SetWidthValue(30);
            }
            const QStringList onScreen = LinesOf(screen.Laid(text));
            // A text that stayed on one line would make the comparison below prove nothing.
            EXPECT_GT(onScreen.size(), 1);
            EXPECT_EQ(onScreen, LinesOf(printer.Laid(text))) << size << " " << text.toStdString();
        }
    }
}

TEST(PreciseTextTest, DrawsInsideTheElementAndClips)
{
    PreciseCard card;
    card.m_attributes.SetText(QStringLiteral("Visitor Visitor Visitor Visitor Visitor"));
    // Without wrap the five words stay on one line, which runs well past an element only 20 mm
    // wide.
    card.m_common.SetWidthValue(20);
    TextDrawer drawer(card.m_attributes);
    const WYSIWYGText block = card.Laid(card.m_attributes.Text());
    const qint32 left = card.m_surface.ToPixelX(card.m_common.X());
    const qint32 top = card.m_surface.ToPixelY(card.m_common.Y());
    block.Render(left, top, card.m_surface, drawer, card.m_common);
    const QRect unclipped = Ink(card.m_picture);
    EXPECT_GT(unclipped.right(), card.m_surface.ToPixelX(card.m_common.Right()));
    EXPECT_GE(unclipped.left(), left);
    EXPECT_GE(unclipped.top(), top);

    // The first drawing must be wiped, or its ink beyond the right edge would still be found.
    card.m_picture.fill(Qt::white);
    card.m_attributes.SetClipLimits(true);
    TextDrawer clipping(card.m_attributes);
    // The same block is drawn again with a new drawer: clipping is settled when drawing and needs
    // no new layout.
    block.Render(left, top, card.m_surface, clipping, card.m_common);
    const QRect clipped = Ink(card.m_picture);
    EXPECT_LT(clipped.right(), card.m_surface.ToPixelX(card.m_common.Right()));
    // Ink clipped away entirely could pass the check on the right edge.
    EXPECT_FALSE(clipped.isEmpty());
    // The clip is taken away again afterwards.
    EXPECT_EQ(card.m_surface.ClipBox(), card.m_picture.rect());
}

TEST(PreciseTextTest, AngledTextTurnsAboutTheMiddle)
{
    PreciseCard card;
    card.m_common.SetX(20);
    card.m_common.SetY(10);
    // The element becomes a 40 mm square, so turning it by 90 degrees about its middle keeps it in
    // its own rectangle and inside the picture.
    card.m_common.SetHeightValue(40);
    card.m_attributes.SetAngle(90);
    TextDrawer drawer(card.m_attributes);
    const WYSIWYGText block = card.Laid(QStringLiteral("Reception desk"));
    block.Render(card.m_surface.ToPixelX(20), card.m_surface.ToPixelY(10), card.m_surface, drawer, card.m_common);
    const QRect ink = Ink(card.m_picture);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.height(), 3 * ink.width());
    // Turned counter-clockwise about the element's middle: the text runs upwards from there.
    const qint32 middleX = card.m_surface.ToPixelX(card.m_common.MiddleX());
    // The text starts at the top of the element, and a counter-clockwise quarter turn brings the
    // top edge to the left. Turned the other way, the ink would lie right of the middle.
    EXPECT_LT(ink.left(), middleX);
}

TEST(PreciseTextTest, TheDrawerTakesThisPathWhenTheSurfaceAsksForIt)
{
    // The measured width in millimetres is the same at both resolutions, up to a whole pixel of
    // the screen; the line pitch follows the font's whole-pixel height, so heights differ by that
    // rounding only.
    double widths[2] = {};
    double heights[2] = {};
    int i = 0;
    for (const qint16 resolution : {ScreenPer10mm, PrinterPer10mm}) {
        PreciseCard card(resolution);
        card.m_surface.SetUsePrecisionFonts(true);
        card.m_attributes.SetText(QStringLiteral("Margaret Huntington\nNorth building"));
        card.m_attributes.GetExtents(card.m_surface, card.m_common, widths[i], heights[i]);
        card.m_attributes.Draw(card.m_surface, card.m_common);
        EXPECT_FALSE(Ink(card.m_picture).isEmpty());
        ++i;
    }
    // A lower bound in millimetres, so that two widths of zero cannot count as equal.
    EXPECT_GT(widths[0], 10);
    EXPECT_NEAR(widths[0], widths[1], 10.0 / ScreenPer10mm);
    // The tolerance is 2.2 screen pixels for each of the two lines, about 1.16 mm together.
    EXPECT_NEAR(heights[0], heights[1], 2 * 2.2 / (ScreenPer10mm / 10.0));
}

TEST(PreciseTextTest, DebugInfoIsWellFormed)
{
    PreciseCard card;
    const WYSIWYGText block = card.Laid(QStringLiteral("a&<<b\nc"));
    const QString xml = block.DebugInfo();
    // The dump holds the text as it was given, with the bracket still doubled and the special
    // characters escaped.
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<WYSIWYGText><text>a&amp;&lt;&lt;b\nc</text><WYSIWYGLine><YPos>")));
    QXmlStreamReader reader(xml);
    int chars = 0;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QStringLiteral("WYSIWYGChar"))
            ++chars;
    // The reader also reports its end on an error, so a malformed dump leaves the loop early and
    // is caught only here.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    // a, &, <, b and c: the doubled bracket is one character and the line feed none.
    EXPECT_EQ(chars, 5);
}

TEST(PreciseTextTest, ATextKeepsItsLinesWhenTheElementTakesItsSize)
{
    // On screen the element takes the measured size before the text is drawn into it; the line
    // must still fit the rectangle that the whole pixels of that size give back.
    for (const QString& text : {QStringLiteral("Visitor badge"), QStringLiteral("North building"),
                                QStringLiteral("Reception desk two"), QStringLiteral("Contractor pass")}) {
        for (const qint16 resolution : {ScreenPer10mm, PrinterPer10mm}) {
            PreciseCard card(resolution);
            card.m_surface.SetUsePrecisionFonts(true);
            card.m_attributes.SetText(text);
            card.m_attributes.SetWordWrap(true);
            card.m_attributes.SetAutoAdjustSize(true);
            card.m_attributes.Draw(card.m_surface, card.m_common);
            // Draw has by now replaced the 40 mm width with the measured one, and Laid wraps the
            // text against that. A width that lost a fraction of a pixel on the way would push the
            // last word onto a second line.
            EXPECT_EQ(LinesOf(card.Laid(text)), QStringList{text}) << text.toStdString() << " " << resolution;
        }
    }
}
