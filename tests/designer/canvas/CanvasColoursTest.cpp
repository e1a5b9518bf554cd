// The colour tools through the canvas model: the quick palette's layout and colours, the current
// colour shown on bFill, applying it, a swatch or the full chooser's choice, and picking a colour
// from the canvas or from the first selected element.
#include "designer/canvas/DesignCanvasModel.h"
#include "designer/documents/DesignerUtilities.h"
#include "foundation/Registry.h"
#include "layout/CommonAttrbutes.h"

#include "CanvasToolsFixture.h"

namespace {

using DesignerTesting::CanvasToolsFixture;

// Colours are packed with red in the lowest byte, then green, then blue, so the hex digits read
// backwards from the #RRGGBB texts. 0x993300 is red 0x00, green 0x33, blue 0x99, which the tool
// tips show as #003399.
constexpr qint32 NavyBlue = 0x993300;
constexpr qint32 Yellow = 0x00FFFF;

// Adds two short readers to the shared fixture, so that a test can state an element's fill and the
// number of undo steps without going through the attributes and the undo list.
class CanvasColoursTest : public CanvasToolsFixture
{
protected:
    qint32 Fill(const std::shared_ptr<BoxElement>& box) { return box->Element_Attribs()->FillColour(); }
    int Steps() const { return m_window.Undos().Count(); }
};

// The layout is a pure calculation here, called without a canvas. It takes the frame width, the
// first swatch's place, the "More..." button's place and the two gaps, and the expected numbers
// can be worked out by hand.
TEST(QuickPaletteTest, TheDesignGeometryGivesFiveColumnsOfSixRows)
{
    // A 17 pixel swatch and a gap of 1 make a pitch of 18. Five columns from x = 8 end at 98, and
    // a sixth would reach 116, past the width of 113. Downwards, 136 - 16 = 120 holds six whole
    // pitches.
    const DesignCanvasModel::QuickPalette palette =
        DesignCanvasModel::LayOutQuickPalette(113, QRect(8, 16, 17, 17), QRect(8, 136, 89, 17), 1, 1);
    EXPECT_EQ(palette.columns, 5);
    EXPECT_EQ(palette.rows, 6);
    // Stops the test if the count is wrong, because the at() calls below need indexes up to 29 to
    // exist.
    ASSERT_EQ(palette.swatches.size(), 30);
    EXPECT_EQ(palette.swatches.at(0).place, QRect(8, 16, 17, 17));
    EXPECT_EQ(palette.swatches.at(4).place, QRect(80, 16, 17, 17)) << "the end of the first row";
    EXPECT_EQ(palette.swatches.at(5).place, QRect(8, 34, 17, 17)) << "the second row";
    // Index 29 is row 5, column 4 counting from 0: x = 8 + 4 * 18 = 80 and y = 16 + 5 * 18 = 106.
    EXPECT_EQ(palette.swatches.at(29).place, QRect(80, 106, 17, 17));
    // The frame shrinks to what it holds, with the left margin of 8 repeated on the right and at
    // the bottom: 8 + 5 * 18 + 8 = 106 wide, and 125 + 17 + 8 = 150 high.
    EXPECT_EQ(palette.frame, QSize(106, 150));
    // The button moves up from 136 to just under the last row: 16 + 6 * 18 = 124, plus the gap of
    // 1.
    EXPECT_EQ(palette.moreColours, QRect(8, 125, 89, 17));

    // A wider frame takes another column; a "More..." button higher up leaves fewer rows.
    const auto wider = DesignCanvasModel::LayOutQuickPalette(131, QRect(8, 16, 17, 17), QRect(8, 70, 89, 17), 1, 1);
    EXPECT_EQ(wider.columns, 6);
    // From 16 to 70 is 54 pixels, exactly three pitches, so a row that just fits still counts.
    EXPECT_EQ(wider.rows, 3);
    EXPECT_EQ(wider.frame, QSize(124, 96));
}

TEST_F(CanvasColoursTest, TheQuickPaletteHoldsTheFirstThirtyNamedColours)
{
    const DesignCanvasModel::QuickPalette& palette = m_canvas.Palette();
    ASSERT_EQ(palette.swatches.size(), 30);
    struct Case
    {
        // Counts from 1, as ColourPalette_Click does, while the swatch list counts from 0; hence
        // the n - 1 in the loop.
        int n;
        const char* name;
        int red, green, blue;
    };
    const Case cases[] = {
        {1, "Black", 0, 0, 0},         {2, "White", 255, 255, 255},
        {4, "Red", 255, 0, 0},         {12, "Orange (reddish)", 255, 99, 26},
        {14, "Navy Blue", 0, 51, 153}, {21, "Aqua", 0, 255, 255},
        {28, "Redwood", 165, 42, 42},  {30, "Cadet Blue", 95, 158, 160},
    };
    for (const Case& c : cases) {
        const DesignCanvasModel::Swatch& swatch = palette.swatches.at(c.n - 1);
        EXPECT_EQ(swatch.name, QString::fromLatin1(c.name)) << c.n;
        // Packs the three parts by hand. Navy Blue gives 0 + 256 * 51 + 65536 * 153 = 10040064,
        // which is 0x993300.
        EXPECT_EQ(swatch.colour, c.red + 256 * c.green + 65536 * c.blue) << c.name;
    }
}

// One call has to update four places together: the caller's name, the button's picture and tool
// tip, the registry, and the program settings. Each case checks all of them, so that they cannot
// drift apart.
TEST_F(CanvasColoursTest, TheCurrentColourIsShownOnBFillAndRemembered)
{
    struct Case
    {
        qint32 colour;
        const char* name;
        const char* nameAfter;
        const char* toolTip;
        bool filled;
    };
    // An empty name is looked up from the colour, or becomes its code when the colour has no name:
    // 0x123456 gives #563412. A name passed in is kept, even "Scarlet" for the value that is
    // otherwise called Red.
    const Case cases[] = {
        // The display text of a named colour names it with its code, which is not repeated.
        {255, "", "Red (#FF0000)", "Red (#FF0000)", true},
        {0x00FFFF, "Yellow (#FFFF00)", "Yellow (#FFFF00)", "Yellow (#FFFF00)", true},
        {NavyBlue, "Navy Blue", "Navy Blue", "Navy Blue (#003399)", true},
        {0x123456, "", "#563412", "#563412", true},
        {0x0000FF, "Scarlet", "Scarlet", "Scarlet (#FF0000)", true},
        {-1, "", "(Transparent)", "(Transparent)", false},
        // The button-face system colour counts as transparent but is no colour to fill with.
        {qint32(0x8000000F), "", "(Transparent)", "(Transparent) (#8000000F)", false},
    };
    for (const Case& c : cases) {
        // Copies are needed because the case is const and the call writes the resolved name back
        // into its argument.
        qint32 colour = c.colour;
        QString name = QString::fromLatin1(c.name);
        m_canvas.SetDefaultColourTool(colour, name);
        EXPECT_EQ(name, QString::fromLatin1(c.nameAfter)) << c.toolTip;
        EXPECT_EQ(m_host.toolTip, QString::fromLatin1(c.toolTip));
        // The fallback of 0 is none of the colours in the table, so a value that was not stored
        // fails here instead of passing by chance.
        EXPECT_EQ(Registry::GetLong(QStringLiteral("General"), QStringLiteral("LastColour"), 0), c.colour);
        EXPECT_EQ(Registry::GetString(QStringLiteral("General"), QStringLiteral("LastColourName"), QString()), name);
        EXPECT_EQ(DesignerSettings::Program().LastColour, c.colour);
        // The picture must have its full size before single pixels are read from it below.
        ASSERT_EQ(m_host.picture.size(), QSize(16, 16));
        EXPECT_EQ(m_host.picture.pixelColor(2, 2), QColor(Qt::black)) << "the outline";
        EXPECT_EQ(m_host.picture.pixelColor(14, 14), QColor(Qt::black));
        EXPECT_EQ(m_host.picture.pixelColor(1, 1).alpha(), 0);
        const QColor inside = m_host.picture.pixelColor(8, 8);
        if (c.filled) {
            // Unpacks red from the low byte, then green, then blue, the reverse of how the colour
            // is stored.
            EXPECT_EQ(inside, QColor(c.colour & 0xFF, (c.colour >> 8) & 0xFF, (c.colour >> 16) & 0xFF)) << c.toolTip;
            EXPECT_EQ(m_host.picture.pixelColor(13, 3), inside) << "the fill reaches the outline";
        } else {
            EXPECT_EQ(inside.alpha(), 0) << "only the outline: " << c.toolTip;
        }
    }
}

TEST_F(CanvasColoursTest, TheNavyBlueSwatchFillsTheSelectionAndBecomesTheCurrentColour)
{
    auto a = Box(10, 10, 20, 10);
    auto b = Box(40, 10, 20, 10);
    auto other = Box(10, 30, 20, 10);
    Select({a, b});
    // The palette is opened first so that the later check can show that choosing a swatch closes
    // it.
    m_canvas.bFillDrop_Click();
    ASSERT_TRUE(m_canvas.ColourSelectorOpen());

    // The swatch number counts from 1, so 14 is the Navy Blue entry of the palette test above.
    m_canvas.ColourPalette_Click(14);
    EXPECT_EQ(Fill(a), NavyBlue);
    EXPECT_EQ(Fill(b), NavyBlue);
    EXPECT_EQ(Fill(other), Yellow) << "only the selection";
    EXPECT_EQ(a->Element_Attribs()->PenColour(), 0) << "never the pen";
    EXPECT_FALSE(m_canvas.ColourSelectorOpen());
    EXPECT_EQ(m_host.toolTip, QStringLiteral("Navy Blue (#003399)"));
    EXPECT_EQ(m_host.picture.pixelColor(8, 8), QColor(0, 51, 153));
    EXPECT_EQ(DesignerSettings::Program().LastColour, NavyBlue);
    EXPECT_EQ(m_window.Undos().UndoCaption(), QStringLiteral("Undo Fill Colour"));
    // Two elements were filled, yet one undo step covers both.
    EXPECT_EQ(Steps(), 1);

    // bFill applies it again, also to a locked element, and closes both palettes.
    other->Element_Attribs()->SetLocked(true);
    Select({other});
    m_canvas.bAlignDrop_Click();
    // No colour is passed: the button uses the one remembered from the swatch click.
    m_canvas.bFill_Click();
    EXPECT_EQ(Fill(other), NavyBlue);
    EXPECT_FALSE(m_canvas.AlignSelectorOpen());
    EXPECT_EQ(Steps(), 2);
}

TEST_F(CanvasColoursTest, TheFullChooserStartsAtTheFirstFillAndACancelChangesNothing)
{
    // This fill differs from the other box's, so the chooser's starting colour tells which element
    // it came from.
    auto a = Box(10, 10, 20, 10, 0x00FF00);
    auto b = Box(40, 10, 20, 10);
    Select({a, b});
    m_canvas.bFillDrop_Click();
    const QString before = Serialised();

    // No choice has been set on the host yet, so this call is answered as a cancel. Layout, undo
    // list and palette must all stay as they were.
    m_canvas.MoreColours_Click();
    EXPECT_EQ(m_host.chooserStart, 0x00FF00);
    EXPECT_EQ(Serialised(), before);
    EXPECT_EQ(Steps(), 0);
    EXPECT_TRUE(m_canvas.ColourSelectorOpen()) << "a cancel leaves the palette open";

    // The low byte is red, so 0x102030 is red 0x30, green 0x20, blue 0x10. It has no name in the
    // palette, and its code #302010 serves as both name and tool tip.
    m_host.chosen = 0x102030;
    m_canvas.MoreColours_Click();
    EXPECT_EQ(Fill(a), 0x102030);
    EXPECT_EQ(Fill(b), 0x102030);
    EXPECT_FALSE(m_canvas.ColourSelectorOpen());
    EXPECT_EQ(m_host.toolTip, QStringLiteral("#302010"));
    EXPECT_EQ(DesignerSettings::Program().LastColourName, QStringLiteral("#302010"));
    EXPECT_EQ(Steps(), 1);

    // "(Transparent)" in the chooser gives -1.
    m_host.chosen = -1;
    m_canvas.MoreColours_Click();
    EXPECT_EQ(Fill(a), -1);
    EXPECT_EQ(m_host.toolTip, QStringLiteral("(Transparent)"));
}

TEST_F(CanvasColoursTest, CtrlWithPickCopiesTheFirstSelectedFill)
{
    // The first element is transparent on purpose: -1 must be copied like a real colour, not
    // skipped in favour of the red box behind it in the selection.
    auto clear = Box(10, 10, 20, 10, -1);
    auto red = Box(40, 10, 20, 10, 0x0000FF);
    const QString before = Serialised();

    // With nothing selected there is no fill to copy, so the command only reports that and leaves
    // the current colour and the mode alone.
    m_canvas.bPickColour_Click(DesignCanvasModel::CtrlKey);
    EXPECT_EQ(m_notifier.Shown(), QStringLiteral("Pick: The are no objects to copy the colour from."));
    EXPECT_EQ(DesignerSettings::Program().LastColour, 255) << "unchanged";
    EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::SelectNothing);

    Select({clear, red});
    m_canvas.bPickColour_Click(DesignCanvasModel::CtrlKey);
    EXPECT_EQ(DesignerSettings::Program().LastColour, -1);
    EXPECT_EQ(DesignerSettings::Program().LastColourName, QStringLiteral("(Transparent)"));
    EXPECT_EQ(m_host.toolTip, QStringLiteral("(Transparent)"));
    EXPECT_EQ(m_host.picture.pixelColor(8, 8).alpha(), 0) << "only the outline";
    EXPECT_EQ(Serialised(), before) << "no element changes";
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::ElementsSelected) << "no pick mode with Ctrl";
}

// The expected colour is read back from the canvas with Point instead of being written out, so the
// test does not depend on the shade of the grid lines.
TEST_F(CanvasColoursTest, APickTakesTheDisplayedPixelGridLinesIncluded)
{
    // At 10 pixels a millimetre the box covers x from 50 to 450 and y from 50 to 350, so both test
    // points lie on it and only the grid can change their colour.
    Box(5, 5, 40, 30, Yellow);
    m_canvas.mGrid_Click();
    ASSERT_TRUE(m_canvas.ShowGrid());
    struct Case
    {
        const char* what;
        float x, y;
        bool onGrid;
    };
    // 10 pixels a millimetre: a grid line every 10 pixels.
    const Case cases[] = {
        {"over a grid line", 100, 155, true},
        {"between the lines", 105, 155, false},
    };
    for (const Case& c : cases) {
        // The mode is entered again for each case, because a completed pick ends it.
        m_canvas.bPickColour_Click(0);
        EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::PickColour) << c.what;
        EXPECT_EQ(m_host.icon, QStringLiteral("bPickColour"));
        EXPECT_EQ(m_host.pointer, DesignCanvasModel::DropperPointer);

        m_canvas.TopRuler_MouseMove(0, 0, c.x, 10);
        EXPECT_EQ(m_canvas.PanelText(3), QStringLiteral("Colour: (Ruler).")) << c.what;
        m_canvas.View_MouseDown(DesignCanvasModel::LeftButton, 0, c.x, c.y);
        // A release at y = -5 is above the canvas, so the press before it picks nothing and the
        // dropper stays ready for the real click.
        m_canvas.View_MouseUp(DesignCanvasModel::LeftButton, 0, c.x, -5);
        EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::PickColour) << "released off the canvas: the mode stays";

        const qint32 shown = m_canvas.Point(c.x, c.y);
        m_canvas.View_MouseMove(0, 0, c.x, c.y);
        EXPECT_EQ(m_canvas.PanelText(3), QStringLiteral("Colour: ") + Colours::ColourToText(shown) + '.');
        m_canvas.View_MouseDown(DesignCanvasModel::LeftButton, 0, c.x, c.y);
        m_canvas.View_MouseUp(DesignCanvasModel::LeftButton, 0, c.x, c.y);
        EXPECT_EQ(DesignerSettings::Program().LastColour, shown) << c.what;
        // The box is yellow, so a different colour at the point means that the grid line drawn
        // over it was picked.
        EXPECT_EQ(shown != Yellow, c.onGrid) << c.what;
        EXPECT_EQ(m_canvas.PanelText(3), QStringLiteral("Picked up colour: ") + Colours::ColourToText(shown) + '.');
        EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::SelectNothing) << "the pick ends";
        EXPECT_EQ(m_host.icon, QStringLiteral("Arrow"));
    }
    EXPECT_EQ(Steps(), 0) << "a pick changes no element";
}

TEST_F(CanvasColoursTest, ThePalettesOpenOneAtATimeAndCloseWithTheSelection)
{
    auto a = Box(10, 10, 20, 10);
    auto b = Box(40, 10, 20, 10);
    Select({a, b});
    m_canvas.bAlignDrop_Click();
    EXPECT_TRUE(m_canvas.AlignSelectorOpen());
    m_canvas.bFillDrop_Click();
    EXPECT_TRUE(m_canvas.ColourSelectorOpen());
    EXPECT_FALSE(m_canvas.AlignSelectorOpen()) << "one palette at a time";
    m_canvas.bFillDrop_Click();
    EXPECT_FALSE(m_canvas.ColourSelectorOpen()) << "a second click closes it";

    struct Case
    {
        int selected;
        bool colourStays;
        bool alignStays;
    };
    // The colour palette needs at least one selected element and the align palette at least two,
    // so going from 2 to 1 closes only the align palette, and 0 closes both.
    const Case cases[] = {{2, true, true}, {1, true, false}, {0, false, false}};
    for (const Case& c : cases) {
        m_canvas.bFillDrop_Click();
        Select({a, b});
        m_canvas.DoToolStatus();
        ASSERT_TRUE(m_canvas.ColourSelectorOpen());
        std::vector<std::shared_ptr<BoxElement>> chosen{a, b};
        // Shrinking the list keeps its first entries: 1 leaves only a, and 0 leaves nothing
        // selected.
        chosen.resize(c.selected);
        Select(chosen);
        // The palettes are checked against the selection in DoToolStatus, so it has to run after
        // the change before their state is read.
        m_canvas.DoToolStatus();
        EXPECT_EQ(m_canvas.ColourSelectorOpen(), c.colourStays) << c.selected;
        m_canvas.bAlignDrop_Click();
        m_canvas.DoToolStatus();
        EXPECT_EQ(m_canvas.AlignSelectorOpen(), c.alignStays) << c.selected;
        // The drop buttons toggle. A palette left open here would be closed, not opened, by the
        // click that begins the next case.
        if (m_canvas.AlignSelectorOpen()) {
            m_canvas.bAlignDrop_Click();
        }
        if (m_canvas.ColourSelectorOpen()) {
            m_canvas.bFillDrop_Click();
        }
    }
}

} // namespace
