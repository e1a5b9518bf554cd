// The precise control window's model: the boxes in either mode and unit, the quick entries, what
// OK refuses, how the selection is scaled and moved, and the canvas command that opens it.
#include "designer/dialogs/PrecisionControlModel.h"

#include "designer/canvas/DrawingHelpers.h"
#include "layout/ShapeRList.h"

#include "../expressions/ExpressionTestSupport.h"
#include "DesignerTestSupport.h"

using DesignerTesting::AddBox;
using DesignerTesting::UnitsGuard;
using ExpressionTestSupport::BritishEnglish;
using ExpressionTestSupport::PinnedLocale;

namespace {

class PrecisionControlModelTest : public DesignerTesting::DesignerFixture
{
protected:
    PrecisionControlModelTest()
    {
        // A selection 30 by 10 mm at left 10, top 5 on an 85.6 by 53.98 mm card.
        m_selection.AddReference(AddBox(m_layout, 10, 5, 10, 4, 0));
        // The second box sets the far corner of the selection: 30 + 10 = 40 and 10 + 5 = 15, which
        // from (10, 5) gives 30 by 10.
        m_selection.AddReference(AddBox(m_layout, 30, 10, 10, 5, 0));
    }
    // The memory outlives a single model. Without the reset, a test that picked "Absolute" would
    // change the starting mode of the next one.
    ~PrecisionControlModelTest() override { PrecisionControlModel::Memory() = {}; }

    static QRectF Place(const std::shared_ptr<BoxElement>& box)
    {
        const CommonAttrbutes& a = *box->Element_Attribs();
        return {a.X(), a.Y(), a.Width(), a.Height()};
    }
    // The index counts from 1, as in ShapeRList. The result is null if the element there is not a
    // box.
    std::shared_ptr<BoxElement> Box(int index) const
    {
        return std::dynamic_pointer_cast<BoxElement>(m_selection.ItemsReference(index));
    }

    PinnedLocale m_locale{BritishEnglish()};
    UnitsGuard m_metric{true};
    Layout m_layout;
    ShapeRList m_selection;
};

TEST_F(PrecisionControlModelTest, SwitchingModesShowsTheSameChangeTheOtherWay)
{
    PrecisionControlModel model(m_selection, m_layout);
    EXPECT_EQ(model.Value("MoveX").toString(), QStringLiteral("0.000"));
    // -1 means that no quick entry has been chosen yet.
    EXPECT_EQ(model.Position("ShortCutList"), -1);
    struct Case
    {
        QString mode;
        int position;
        QString first, second, firstValue, secondValue;
    };
    // Mode 0 shows the change and mode 1 the resulting place or size: a move of 0 reads 10.000 in
    // mode 1, as the selection's left edge is at 10. The first case is repeated because picking
    // the mode already in force must not add the 10 again.
    for (const Case& c : {Case{"MoveMode", 1, "MoveX", "MoveY", "10.000", "5.000"},
                          Case{"MoveMode", 1, "MoveX", "MoveY", "10.000", "5.000"},
                          Case{"MoveMode", 0, "MoveX", "MoveY", "0.000", "0.000"},
                          Case{"SizeMode", 1, "SizeW", "SizeH", "30.000", "10.000"},
                          Case{"SizeMode", 0, "SizeW", "SizeH", "0.000", "0.000"}}) {
        SCOPED_TRACE((c.mode + QString::number(c.position)).toStdString());
        model.Pick(c.mode, c.position);
        EXPECT_EQ(model.Value(c.first).toString(), c.firstValue);
        EXPECT_EQ(model.Value(c.second).toString(), c.secondValue);
    }
    // The choice lasts into the next opening.
    model.Pick("SizeMode", 1);
    // A second model on the same selection starts in the mode that was picked last, and its boxes
    // are already filled to suit it.
    PrecisionControlModel next(m_selection, m_layout);
    EXPECT_EQ(next.Position("SizeMode"), 1);
    EXPECT_EQ(next.Value("SizeW").toString(), QStringLiteral("30.000"));
}

TEST_F(PrecisionControlModelTest, QuickEntriesSetTheDeltas)
{
    const double w = 85.6;
    const double h = 53.98;
    struct Case
    {
        QString list;
        int entry;
        QString text;
        double a, b;
    };
    // The last two numbers are the expected changes in millimetres. The right edge needs 85.6 - 30
    // - 10 = 45.6; centring across needs 55.6 / 2 - 10 = 17.8. A percentage is turned into a
    // change too, so 50% of 30 by 10 is -15 and -5, not the new size.
    const Case cases[] = {
        {"ShortCutList", 0, "Left edge of design", -10, 0},
        {"ShortCutList", 1, "Right edge of design", w - 30 - 10, 0},
        {"ShortCutList", 2, "Top edge of design", 0, -5},
        {"ShortCutList", 3, "Bottom edge of design", 0, h - 10 - 5},
        {"ShortCutList", 4, "Centre Horizontally ", (w - 30) / 2 - 10, 0},
        {"ShortCutList", 5, "Centre Vertically", 0, (h - 10) / 2 - 5},
        {"ShortCutList", 6, "Centre", (w - 30) / 2 - 10, (h - 10) / 2 - 5},
        {"ShortCutSizeList", 0, "50%", -15, -5},
        {"ShortCutSizeList", 1, "150%", 15, 5},
        {"ShortCutSizeList", 2, "200%", 30, 10},
        {"ShortCutSizeList", 3, "Design Width", w - 30, 0},
        {"ShortCutSizeList", 4, "Design Height", 0, h - 10},
        {"ShortCutSizeList", 5, "Design Full Area", w - 30, h - 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Each entry gets a new model, so that the change left by one case does not carry into the
        // next.
        PrecisionControlModel model(m_selection, m_layout);
        EXPECT_EQ(model.ControlNamed(c.list).entries.at(c.entry), c.text);
        model.Pick(c.list, c.entry);
        // Each list is read through its own pair: the first changes the position, the second the
        // size.
        const auto [a, b] = c.list == "ShortCutList" ? model.GetDeltas() : model.GetDeltaSizes();
        // The boxes hold three decimals.
        EXPECT_NEAR(a, c.a, 0.0005);
        EXPECT_NEAR(b, c.b, 0.0005);
    }
    // Centring a 20 mm selection at left 10 moves it by 22.8; in "Absolute" the box shows where.
    ShapeRList one;
    one.AddReference(AddBox(m_layout, 10, 5, 20, 10, 0));
    PrecisionControlModel model(one, m_layout);
    model.Pick("ShortCutList", 4);
    EXPECT_EQ(model.Value("MoveX").toString(), QStringLiteral("22.800"));
    model.Pick("MoveMode", 1);
    // Picking the entry again does not add to the earlier move, because centring is worked out
    // from where the selection stands now.
    model.Pick("ShortCutList", 4);
    EXPECT_EQ(model.Value("MoveX").toString(), QStringLiteral("32.800"));
    // The box shows 32.8, and GetDeltas takes the left edge of 10 off again, so the change is the
    // same in both modes.
    EXPECT_NEAR(model.GetDeltas().first, 22.8, 1e-9);
}

TEST_F(PrecisionControlModelTest, OkRefusesWhatIsNoNumberOrOutOfRange)
{
    struct Case
    {
        QString box;
        QString text;
        QString shown;
    };
    const QString accepted;
    // For a move, 128.3 passes and -128.5 does not, on either side of one and a half card widths
    // (128.4); 81 lies above one and a half heights (80.97). For a size, -29 leaves 1 mm of the 30
    // and passes, while -29.001 leaves 0.999 and is refused, as is -9.5 on a height of 10.
    const Case cases[] = {
        {"MoveX", "abc", "Move: The position values you gave are not numeric."},
        {"MoveY", "", "Move: The position values you gave are not numeric."},
        {"SizeH", "1.2.3", "Size: The size values you gave are not numeric."},
        {"MoveX", "128.3", accepted},
        {"MoveX", "-128.5", "Move: The value for X is invalid."},
        {"MoveY", "81", "Move: The value for Y is invalid."},
        {"SizeW", "-29", accepted},
        {"SizeW", "-29.001", "Size: The value for width is invalid."},
        {"SizeW", "1e1", accepted},
        {"SizeH", "-9.5", "Size: The value for height is invalid."},
        {"SizeH", "81", "Size: The value for height is invalid."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.box + " = " + c.text).toStdString());
        // The notifier is shared by all rounds, so an earlier refusal would otherwise still be in
        // the text compared below.
        m_notifier.Clear();
        PrecisionControlModel model(m_selection, m_layout);
        model.SetValue(c.box, c.text);
        // An empty expected message stands for acceptance: TryOkay must then return true and show
        // nothing.
        EXPECT_EQ(model.TryOkay(), c.shown.isEmpty());
        EXPECT_EQ(m_notifier.Shown().toStdString(), c.shown.toStdString());
    }
    // The ranges hold for the values as typed, in "Absolute" too.
    m_notifier.Clear();
    PrecisionControlModel model(m_selection, m_layout);
    model.Pick("SizeMode", 1);
    model.SetValue("SizeW", QStringLiteral("-29"));
    EXPECT_TRUE(model.TryOkay());
}

TEST_F(PrecisionControlModelTest, LettersCannotBeTypedIntoThePositionBoxes)
{
    PrecisionControlModel model(m_selection, m_layout);
    // Letters of either case are refused in the position boxes alone. The size boxes take them,
    // which lets an entry such as "1e1" be typed there.
    for (const QChar c : QStringLiteral("eEzA")) {
        EXPECT_TRUE(model.Refuses("MoveX", c));
        EXPECT_TRUE(model.Refuses("MoveY", c));
        EXPECT_FALSE(model.Refuses("SizeW", c));
    }
    for (const QChar c : QStringLiteral("09.-,+"))
        EXPECT_FALSE(model.Refuses("MoveX", c));
}

TEST_F(PrecisionControlModelTest, ApplyScalesAboutTheTopLeftCornerThenMoves)
{
    PrecisionControlModel model(m_selection, m_layout);
    // The third entry is 200%, a change of +30 and +10, so both directions are scaled by 60 / 30 =
    // 20 / 10 = 2.
    model.Pick("ShortCutSizeList", 2);
    // From here the move boxes hold a place instead of a change: 0 and 1 stand for moves of 0 - 10
    // = -10 and 1 - 5 = -4.
    model.Pick("MoveMode", 1);
    model.SetValue("MoveX", QStringLiteral("0"));
    model.SetValue("MoveY", QStringLiteral("1"));
    ASSERT_TRUE(model.TryOkay());
    EXPECT_EQ(Place(Box(1)), QRectF(10, 5, 10, 4)) << "nothing changes before Apply";
    model.Apply();
    // Doubled about (10, 5), then moved so that the old bounds' corner lands on (0, 1).
    EXPECT_EQ(Place(Box(1)), QRectF(0, 1, 20, 8));
    // The gap between the boxes is scaled as well. (30, 10) lies 20 and 5 from the corner, which
    // doubles to (50, 15), and the move by (-10, -4) gives (40, 11).
    EXPECT_EQ(Place(Box(2)), QRectF(40, 11, 20, 10));
}

TEST_F(PrecisionControlModelTest, ALineWithoutWidthGrowsByTheChange)
{
    ShapeRList line;
    // With a width of 0 there is no factor that could produce the new width, so the change is
    // added instead: 0 + 5 = 5. The left edge and the height must stay as they were.
    line.AddReference(AddBox(m_layout, 20, 5, 0, 10, 0));
    PrecisionControlModel model(line, m_layout);
    model.SetValue("SizeW", QStringLiteral("5"));
    ASSERT_TRUE(model.TryOkay());
    model.Apply();
    const CommonAttrbutes& a = *line.ItemsReference(1)->Element_Attribs();
    EXPECT_DOUBLE_EQ(a.X(), 20);
    EXPECT_DOUBLE_EQ(a.Width(), 5);
    EXPECT_DOUBLE_EQ(a.Height(), 10);
}

TEST_F(PrecisionControlModelTest, InchesShowThreeDecimalsAndTheirUnit)
{
    // Switches to inches on top of the fixture's metric guard, before the model fills its boxes
    // and suffixes.
    UnitsGuard inches(false);
    PrecisionControlModel model(m_selection, m_layout);
    EXPECT_EQ(model.ControlNamed("SizeH").suffix, QStringLiteral("in."));
    EXPECT_EQ(model.ControlNamed("MoveY").suffixName, QStringLiteral("Measure1"));
    // Takes millimetres whatever unit is shown: 25.4 appears as 1.000 and -12.7 as -0.500, and
    // GetDeltas returns millimetres again.
    model.SetDeltas(25.4, -12.7);
    EXPECT_EQ(model.Value("MoveX").toString(), QStringLiteral("1.000"));
    EXPECT_EQ(model.Value("MoveY").toString(), QStringLiteral("-0.500"));
    EXPECT_NEAR(model.GetDeltas().second, -12.7, 1e-9);
    // Takes a place and not a change. With the selection at (10, 5), 35.4 - 10 = 25.4 mm shows as
    // 1.000 in. and 5 - 5 shows as 0.000.
    model.SetPos(35.4, 5);
    EXPECT_EQ(model.Value("MoveX").toString(), QStringLiteral("1.000"));
    EXPECT_EQ(model.Value("MoveY").toString(), QStringLiteral("0.000"));

    struct Case
    {
        bool metric;
        QString text;
    };
    for (const Case& c : {Case{true, "25.40mm"}, Case{false, "1.000in."}}) {
        UnitsGuard units(c.metric);
        EXPECT_EQ(DrawingHelpers::FormatLength(25.4), c.text);
    }
    // The conversion works at 300 pixels to the inch, so 300 pixels are 25.4 mm and 150 are 12.7
    // mm.
    EXPECT_DOUBLE_EQ(DrawingHelpers::PixelsToMmX(300), 25.4);
    EXPECT_DOUBLE_EQ(DrawingHelpers::PixelsToMmY(150), 12.7);
}

// The canvas as the window: how often the window was opened, and what it does.
class PlacementWindow : public CanvasWindow
{
public:
    // Plays a user who accepts at once: it counts the opening, shifts the first element by 1 and
    // returns true, so the command has a real change to record.
    bool PrecisionControlDoModal(ShapeRList& elements, Layout&) override
    {
        ++opened;
        elements.ItemsReference(1)->Element_DeltaMove(1, 0);
        return true;
    }
    int opened = 0;
};

TEST_F(PrecisionControlModelTest, TheCommandRefusesLockedElementsAndRecordsOneStep)
{
    BrlMainModel window;
    PlacementWindow host;
    DesignCanvasModel canvas(window, host);
    DesignerTesting::OpenEmptyCanvas(window, canvas);
    const auto free = AddBox(window.Design(), 10, 10, 5, 5, 0);
    const auto locked = AddBox(window.Design(), 20, 10, 5, 5, 0);
    // One locked element is enough to refuse the whole selection, even with a free one beside it.
    locked->Attribs().SetLocked(true);

    canvas.SelectAdd(free);
    canvas.SelectAdd(locked);
    canvas.DoPrecisionPlacement();
    // The refusal comes before the window opens, so the free box stays where it was and no undo
    // step is left behind.
    EXPECT_EQ(host.opened, 0);
    EXPECT_EQ(m_notifier.Shown(), QStringLiteral("Lock: You cannot move or resize items that are locked.\r\n"
                                                 "Locked items are shown with grey grab points."));
    EXPECT_EQ(window.Undos().Count(), 0);
    EXPECT_DOUBLE_EQ(free->Attribs().X(), 10);

    // The locked box has to leave the selection first, or the second attempt would be refused too.
    canvas.SelectNone();
    canvas.SelectAdd(free);
    canvas.DoPrecisionPlacement();
    EXPECT_EQ(host.opened, 1);
    // An accepted window leaves exactly one undo step, named after the command.
    EXPECT_EQ(window.Undos().Count(), 1);
    EXPECT_EQ(window.Undos().UndoCaption(), QStringLiteral("Undo Precision Control"));
}

} // namespace
