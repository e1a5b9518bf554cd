// The design canvas driven through its mouse members, as the canvas widget drives it: drags and
// clicks, snapping, selection every way, grab points, the box and barcode tools, undo and redo,
// the status texts, and the rulers and grid in the back buffers.
#include "designer/canvas/DesignCanvasModel.h"
#include "designer/canvas/DesignerEngineHost.h"
#include "designer/canvas/DrawingHelpers.h"
#include "designer/canvas/GrabPoint.h"
#include "designer/documents/BrlHelpers.h"
#include "designer/documents/BrlMainModel.h"
#include "designer/documents/DesignerSettings.h"
#include "layout/Layer.h"
#include "rendering/BarcodeElement.h"
#include "rendering/BoxElement.h"
#include "rendering/Surface.h"

#include "DesignerTestSupport.h"

#include <QImage>

using DesignerTesting::AddBox;
using DesignerTesting::UnitsGuard;

namespace {

// Short names for the button and key codes that the tests hand to the canvas's mouse members. Most
// tests here press, move and release at pixel positions and then read the element geometry in
// millimetres, the selection, the mode, the undo captions or the status panels. At the fixture's
// size 10 pixels are 1 mm, so pixel 150 is 15 mm; the ruler tests set zooms of their own.
constexpr int Left = DesignCanvasModel::LeftButton;
constexpr int Right = DesignCanvasModel::RightButton;
constexpr int Shift = DesignCanvasModel::ShiftKey;
constexpr int Ctrl = DesignCanvasModel::CtrlKey;

// The window as the canvas sees it: what it was told, recorded.
class RecordingCanvasWindow : public CanvasWindow
{
public:
    void SetPointerShape(int shape) override { pointer = shape; }
    void Beep() override { ++beeps; }
    void Form_Resize() override { ++resizes; }
    // Gathers the repainted areas into one bounding rectangle; a test that wants the area of a
    // single step must reset it first.
    void RefreshView(const QRect& area) override { refreshed = refreshed.united(area); }
    void SelectModeIcon(const QString& button) override { icon = button; }
    void DoContext(const std::shared_ptr<Element>& element) override { contexts.append(element.get()); }
    // A null entry stands for the card's menu, so a single list keeps both kinds of menu in the
    // order they were asked for.
    void DoCardContext() override { contexts.append(nullptr); }

    int pointer = 0;
    int beeps = 0;
    int resizes = 0;
    QRect refreshed;
    QString icon;
    QList<const Element*> contexts;
};

// A canvas model and a document model with no widgets around them. The host records what the
// canvas tells its window, and beeps raised through the engine are counted separately from the
// host's own.
class DesignCanvasModelTest : public DesignerTesting::DesignerFixture
{
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        m_engine.m_beep = [this] { ++m_elementBeeps; };
        EngineHost::Install(&m_engine);
        BrlMainModel::Choosers choosers;
        // Questions are answered at once with No, so no test waits for a dialog.
        choosers.ask = [](const QString&, const QString&) { return BrlMainModel::Answer::No; };
        choosers.newDesign = [] { return QStringLiteral("."); };
        m_window.SetChoosers(choosers);
        m_canvas.Form_Load();
        // 856 by 540 pixels show the 85.6 mm card at exactly 10 pixels per millimetre.
        Size(856, 540);
        m_canvas.SelectMode();
    }
    void TearDown() override { EngineHost::Install(nullptr); }

    // A new blank design in the window, the canvas back in plain selection.
    void Fresh()
    {
        // On failure this leaves only Fresh, not the test that called it.
        ASSERT_TRUE(m_window.New());
        m_canvas.SelectMode();
    }
    // 33 is the thickness of the rulers in pixels; the marker test subtracts the same number to
    // turn a height on the top ruler into one on the canvas.
    void Size(int width, int height) { m_canvas.SetSizes(QSize(width, height), 33, 33, true); }
    Layout& Design() { return m_window.Design(); }
    std::shared_ptr<BoxElement> Box(double x, double y, double w, double h)
    {
        return AddBox(Design(), x, y, w, h, 0x00FFFF);
    }

    // There is no move between press and release. A tool that follows the pointer between two
    // clicks therefore needs a View_MouseMove of its own before the second click.
    void Click(float x, float y, int button = Left, int shift = 0)
    {
        m_canvas.View_MouseDown(button, shift, x, y);
        m_canvas.View_MouseUp(button, shift, x, y);
    }
    // A press, moves in steps of at most 5 pixels with the button held, and the release.
    void Drag(QPointF from, QPointF to, int shift = 0)
    {
        m_canvas.View_MouseDown(Left, shift, from.x(), from.y());
        // A drag of 50 pixels becomes 10 moves of 5, the first already beyond the click tolerance.
        // The last move lands on the end point itself, and at least one move is made even for a
        // drag of no length.
        const int steps = qMax(1, int(QLineF(from, to).length() / 5));
        for (int step = 1; step <= steps; ++step) {
            const QPointF at = from + (to - from) * step / steps;
            m_canvas.View_MouseMove(Left, shift, at.x(), at.y());
        }
        m_canvas.View_MouseUp(Left, shift, to.x(), to.y());
    }
    // A copy in millimetres, unaffected by later changes to the element. QRectF compares with a
    // small tolerance, so rounding in the pixel conversion does not matter.
    QRectF Place(const std::shared_ptr<Element>& element)
    {
        const CommonAttrbutes& a = *element->Element_Attribs();
        return QRectF(a.X(), a.Y(), a.Width(), a.Height());
    }
    QList<int> Selected() const { return m_canvas.Selection(); }

    DesignerEngineHost m_engine;
    int m_elementBeeps = 0;
    RecordingCanvasWindow m_host;
    BrlMainModel m_window;
    DesignCanvasModel m_canvas{m_window, m_host};
};

TEST(BrlHelpersTest, LengthsInBothUnitsAndTheGeometryRoutines)
{
    struct Case
    {
        bool metric;
        double mm;
        const char* shown;
        const char* length;
    };
    // Plain figures have one decimal in millimetres and three in inches, while lengths with a unit
    // have two and three: 85.6 / 25.4 = 3.3701, shown as 3.370.
    const Case cases[] = {
        {true, 85.6, "85.6", "85.60mm"},
        {false, 85.6, "3.370", "3.370in."},
        {true, 0, "0.0", "0.00mm"},
        {false, 0, "0.000", "0.000in."},
    };
    for (const Case& c : cases) {
        UnitsGuard units(c.metric);
        EXPECT_EQ(BrlHelpers::FormatInUnits(c.mm), QString::fromLatin1(c.shown));
        EXPECT_EQ(DrawingHelpers::FormatLength(c.mm), QString::fromLatin1(c.length));
        EXPECT_EQ(BrlHelpers::UnitName(), c.metric ? QStringLiteral("mm") : QStringLiteral("in."));
    }
    {
        UnitsGuard inches(false);
        EXPECT_DOUBLE_EQ(BrlHelpers::UnitsToMm(1), 25.4);
        EXPECT_DOUBLE_EQ(BrlHelpers::MmToUnits(25.4), 1);
    }
    EXPECT_DOUBLE_EQ(BrlHelpers::PointDistance(0, 0, 3, 4), 5);
    EXPECT_DOUBLE_EQ(BrlHelpers::PointDistance(3, 4, 0, 0), 5);
    double x1 = 10, y1 = 2, x2 = 4, y2 = 8;
    // Each axis is put in order by itself: 10 and 4 change places, 2 and 8 stay, which gives (4,
    // 2) to (10, 8).
    BrlHelpers::NormaliseCorners(x1, y1, x2, y2);
    EXPECT_EQ(QRectF(QPointF(x1, y1), QPointF(x2, y2)), QRectF(QPointF(4, 2), QPointF(10, 8)));
}

// The same tolerance holds for selecting and for the box tool: a press that moves 4 pixels is
// still a click, one that moves 5 is a drag. One round goes down and the other across, so both
// axes are tried.
TEST_F(DesignCanvasModelTest, APressBecomesADragBeyondFourPixels)
{
    struct Case
    {
        const char* what;
        int distance;
        qint32 modeAfter;
    };
    const Case cases[] = {
        {"exactly 4 pixels is still a click", 4, DesignCanvasModel::SelectNothing},
        {"5 pixels starts a selection rectangle", 5, DesignCanvasModel::MarqueeDrag},
    };
    for (const Case& c : cases) {
        m_canvas.SelectMode();
        m_canvas.View_MouseDown(Left, 0, 300, 300);
        m_canvas.View_MouseMove(Left, 0, 300, 300 + c.distance);
        EXPECT_EQ(m_canvas.CanvasMode(), c.modeAfter) << c.what;
        m_canvas.View_MouseUp(Left, 0, 300, 300 + c.distance);
        EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::SelectNothing) << c.what;
    }

    // With the box tool a drag of 5 pixels places the first corner at the press point.
    for (const Case& c : cases) {
        // Starts the tool afresh in each round, so a press left without a release in the round
        // before has no effect on this one.
        m_canvas.Box_Click();
        m_canvas.View_MouseDown(Left, 0, 300, 300);
        m_canvas.View_MouseMove(Left, 0, 300 + c.distance, 300);
        const bool placed = m_canvas.CanvasMode() == DesignCanvasModel::AddSecondCorner;
        EXPECT_EQ(placed, c.distance == 5) << c.what;
        if (placed) {
            // The corner is where the button went down, 300 pixels or 30 mm, not the 30.5 mm the
            // pointer had reached when the drag was recognised.
            EXPECT_DOUBLE_EQ(m_canvas.Rubber().Points()->X(0), 30);
        }
    }
}

TEST_F(DesignCanvasModelTest, SnappingRoundsPressPointerAndReleaseHalvesToEven)
{
    m_canvas.mSnapGrid_Click();
    ASSERT_TRUE(m_canvas.SnapGrid());
    struct Case
    {
        bool metric;
        float pixel;
        double snapped;
    };
    const Case cases[] = {
        {true, 205, 20}, {true, 215, 22},     {true, 125, 12},     {true, 135, 14},
        {true, 203, 20}, {false, 8, 0.79375}, {false, 16, 1.5875}, {false, 3, 0},
    };
    for (const Case& c : cases) {
        UnitsGuard units(c.metric);
        m_canvas.View_MouseDown(Left, 0, c.pixel, c.pixel);
        // Moved with no button held, so the pointer value is updated without starting a drag.
        m_canvas.View_MouseMove(0, 0, c.pixel, c.pixel);
        EXPECT_DOUBLE_EQ(m_canvas.PressX(), c.snapped) << c.pixel;
        EXPECT_DOUBLE_EQ(m_canvas.PointerY(), c.snapped) << c.pixel;
        m_canvas.View_MouseUp(Left, 0, c.pixel, c.pixel);
    }

    // The release snaps too: a box drawn between unround points has whole millimetres.
    m_canvas.Box_Click();
    // 10.2 and 9.7 mm both snap to 10; the second corner at 30.4 and 25.5 mm snaps to 30 and 26,
    // the half going to the even number. That leaves a box 20 wide and 16 high.
    Click(102, 97);
    m_canvas.View_MouseMove(0, 0, 304, 255);
    Click(304, 255);
    ASSERT_EQ(Design().ElementCount(), 1);
    EXPECT_EQ(Place(Design().GetElement(1)), QRectF(10, 10, 20, 16));

    // Without snap the millimetres are the pixels' own.
    m_canvas.mSnapGrid_Click();
    m_canvas.View_MouseMove(0, 0, 205, 215);
    EXPECT_DOUBLE_EQ(m_canvas.PointerX(), 20.5);
    EXPECT_EQ(m_canvas.PanelText(1), QStringLiteral("x: 20.50mm"));
    EXPECT_EQ(m_canvas.PanelText(2), QStringLiteral("y: 21.50mm"));
}

// Follows one handle drag from press to release: the mode, the live distance in the status text,
// the area repainted on the way, and the final place with its undo step. The first click lies
// inside the box but off its handles, so it only selects.
TEST_F(DesignCanvasModelTest, DraggingTheMoveHandleMovesTheBoxUnderThePointer)
{
    const auto box = Box(10, 10, 20, 10);
    Click(150, 150);
    ASSERT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::ElementsSelected);
    // The centre handle at (20 mm, 15 mm), dragged 20 pixels to the right.
    m_canvas.View_MouseDown(Left, 0, 200, 150);
    for (int x = 205; x <= 220; x += 5) {
        m_canvas.View_MouseMove(Left, 0, x, 150);
    }
    EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::MoveSelection);
    EXPECT_EQ(m_canvas.PanelText(3), QStringLiteral("DeltaX=2.00mm  DeltaY=0.00mm."));
    EXPECT_FALSE(m_host.refreshed.isEmpty());
    // Cleared so that the next check sees the repaint of one single move and not the sum of those
    // before it.
    m_host.refreshed = QRect();
    m_canvas.View_MouseMove(Left, 0, 221, 150);
    // The old and new outlines together span pixels 100 to 321 across and 100 to 200 down; the
    // allowed rectangle leaves a few pixels around that.
    EXPECT_TRUE(QRect(95, 95, 230, 115).contains(m_host.refreshed)) << "only the outlines' area is repainted";
    // Released one pixel back from the last move: the release point decides the result, 20 pixels
    // or exactly 2 mm.
    m_canvas.View_MouseUp(Left, 0, 220, 150);

    EXPECT_EQ(Place(box), QRectF(12, 10, 20, 10));
    EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::ElementsSelected);
    EXPECT_EQ(m_window.Undos().UndoCaption(), QStringLiteral("Undo Move"));
    EXPECT_EQ(Selected(), QList<int>{1});
}

// The same corner and the same 5 mm in both directions, with and without Shift. Plain, the
// opposite corner stays and the size grows from 20 by 10 to 25 by 15; with Shift the size stays
// and the place goes from (10, 10) to (15, 15).
TEST_F(DesignCanvasModelTest, ACornerClickMoveClickResizesAndWithShiftMoves)
{
    struct Case
    {
        int shift;
        QRectF expected;
        const char* caption;
    };
    const Case cases[] = {
        {0, QRectF(10, 10, 25, 15), "Undo Resize"},
        {Shift, QRectF(15, 15, 20, 10), "Undo Move"},
    };
    for (const Case& c : cases) {
        Fresh();
        const auto box = Box(10, 10, 20, 10);
        Click(150, 150);
        // The bottom-right corner at (30 mm, 20 mm): a click, a move without a button, a click.
        Click(300, 200, Left, c.shift);
        EXPECT_EQ(m_canvas.CanvasMode(), c.shift ? DesignCanvasModel::MoveSelection : DesignCanvasModel::ResizeOne);
        // The button is up here: after the first click the corner stays attached to the pointer
        // until the second click puts it down.
        m_canvas.View_MouseMove(0, c.shift, 350, 250);
        Click(350, 250, Left, c.shift);
        EXPECT_EQ(Place(box), c.expected) << c.caption;
        EXPECT_EQ(m_window.Undos().UndoCaption(), QString::fromLatin1(c.caption));
    }
}

// With a single element selected this corner would resize it. With several, a drag on it shifts
// all of them by the same distance and keeps their sizes.
TEST_F(DesignCanvasModelTest, WithTwoSelectedAnyHandleMovesBoth)
{
    const auto first = Box(10, 10, 20, 10);
    const auto second = Box(40, 30, 10, 10);
    m_canvas.mSelectAll_Click();
    // The top-left corner of the second box, dragged 5 mm down and right.
    Drag(QPointF(400, 300), QPointF(450, 350));
    EXPECT_EQ(Place(first), QRectF(15, 15, 20, 10));
    EXPECT_EQ(Place(second), QRectF(45, 35, 10, 10));
}

// A lock refuses the handles of the element itself and, in a group selection, those of the
// unlocked elements too. The mode stays at ElementsSelected, so the refused click does not start a
// move.
TEST_F(DesignCanvasModelTest, LockedElementsRefuseTheirHandles)
{
    const auto free = Box(10, 10, 20, 10);
    const auto locked = Box(40, 30, 10, 10);
    locked->Element_Attribs()->SetLocked(true);
    struct Case
    {
        const char* what;
        bool both;
        QPointF handle;
    };
    const Case cases[] = {
        {"the grey handle of a locked element", false, QPointF(450, 350)},
        {"any handle while one of several is locked", true, QPointF(200, 150)},
    };
    for (const Case& c : cases) {
        // Otherwise the message from the first round would satisfy the check in the second.
        m_notifier.Clear();
        if (c.both) {
            m_canvas.mSelectAll_Click();
        } else {
            // The first click finds nothing selected and so no handles, and selects the box. The
            // second click, at the same point, meets the centre handle that has appeared there.
            Click(450, 350);
        }
        // In the second round this is the centre of the unlocked box, whose handle is refused only
        // because the other selected one is locked.
        Click(c.handle.x(), c.handle.y());
        EXPECT_EQ(m_notifier.Shown(), QStringLiteral("Lock: You cannot move or resize items that are locked.\r\n"
                                                     "Locked items are shown with grey grab points."))
            << c.what;
        EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::ElementsSelected) << c.what;
    }
    EXPECT_EQ(Place(free), QRectF(10, 10, 20, 10));
}

// Three boxes overlap, each 5 mm further down and right. Shift at one point goes to the next
// element below the pointer and starts over after the last; Ctrl adds or removes the element that
// is hit and leaves the others alone.
TEST_F(DesignCanvasModelTest, ShiftClicksStepThroughAStackAndCtrlClicksToggle)
{
    Box(10, 10, 30, 30);
    Box(15, 15, 30, 30);
    Box(20, 20, 30, 30);
    // The first in the list is hit first, though the others are drawn over it.
    // A point inside all three and away from their handles.
    Click(260, 270);
    EXPECT_EQ(Selected(), QList<int>{1});
    for (int expected : {2, 3, 1}) {
        Click(260, 270, Left, Shift);
        EXPECT_EQ(Selected(), QList<int>{expected});
    }

    Click(260, 270, Left, Ctrl);
    EXPECT_TRUE(Selected().isEmpty());
    EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::SelectNothing) << "the mode follows the selection";
    // At 12 mm only the first box is under the pointer; 47 mm below is likewise inside the third
    // alone, since the second ends at 45.
    Click(120, 120, Left, Ctrl);
    EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::ElementsSelected);
    EXPECT_EQ(m_canvas.GrabPoints().Count(), 9) << "a Ctrl-click selection shows its handles";
    Click(470, 470, Left, Ctrl);
    EXPECT_EQ(Selected(), (QList<int>{1, 3}));
    // Adding another element with Ctrl leaves the favoured one as it was.
    EXPECT_EQ(m_canvas.FavouredIndex(), 1);
}

// Each step starts from the selection the one before it left, so the order matters. Contexts are
// compared by element address, which tells the two boxes apart even though they are of the same
// kind.
TEST_F(DesignCanvasModelTest, RightClicksOpenTheMenusTheRulesSay)
{
    const auto first = Box(10, 10, 20, 10);
    const auto second = Box(40, 30, 10, 10);
    // 60 mm across and 45 mm down is clear of both boxes.
    Click(600, 450, Right);
    EXPECT_EQ(m_host.contexts, QList<const Element*>{nullptr}) << "empty canvas, nothing selected: the card's menu";

    m_host.contexts.clear();
    Click(150, 150);
    Click(600, 450, Right);
    EXPECT_EQ(m_host.contexts, QList<const Element*>{first.get()}) << "one selected: its menu from anywhere";

    m_host.contexts.clear();
    Click(450, 350, Right);
    EXPECT_EQ(Selected(), QList<int>{2});
    EXPECT_EQ(m_host.contexts, QList<const Element*>{second.get()}) << "another element: selected, its menu";

    m_host.contexts.clear();
    m_canvas.SelectNone();
    Click(150, 150, Right);
    EXPECT_EQ(Selected(), QList<int>{1});
    EXPECT_TRUE(m_host.contexts.isEmpty()) << "nothing selected: a right-click on an element only selects it";
}

// Uses the box tool click by click and the barcode tool as one drag, since both ways must end with
// the new element selected and one undo step named after its kind.
TEST_F(DesignCanvasModelTest, TheBoxToolRefusesASecondCornerInLineAndAddsABox)
{
    m_canvas.Box_Click();
    EXPECT_EQ(m_canvas.PanelText(3), QStringLiteral("Mark first corner."));
    EXPECT_EQ(m_host.pointer, DesignCanvasModel::CrosshairPointer);
    EXPECT_EQ(m_host.icon, QStringLiteral("Box"));
    Click(100, 100);
    EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::AddSecondCorner);
    m_canvas.View_MouseMove(0, 0, 100, 300);
    EXPECT_EQ(m_canvas.PanelText(3), QStringLiteral("Width=0.00mm  Height=20.00mm  Aspect=none."));
    // The second corner shares its x with the first, so the box would have no width. The tool
    // beeps through the engine, adds nothing and keeps waiting for a usable corner.
    Click(100, 300);
    EXPECT_EQ(m_elementBeeps, 1);
    EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::AddSecondCorner);
    EXPECT_EQ(Design().ElementCount(), 0);

    m_canvas.View_MouseMove(0, 0, 400, 300);
    Click(400, 300);
    ASSERT_EQ(Design().ElementCount(), 1);
    EXPECT_EQ(Design().GetElement(1)->Element_ElementName(), QStringLiteral("Box"));
    // From (10, 10) to the accepted corner at (40, 30) mm; the refused corner has left no trace.
    EXPECT_EQ(Place(Design().GetElement(1)), QRectF(10, 10, 30, 20));
    EXPECT_EQ(Selected(), QList<int>{1});
    EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::ElementsSelected);
    EXPECT_EQ(m_host.icon, QStringLiteral("Arrow"));
    EXPECT_EQ(m_window.Undos().UndoCaption(), QStringLiteral("Undo Add Box"));
    // After a completed box the tool holds no element of its own: the new one belongs to the
    // layout.
    EXPECT_EQ(m_canvas.AddingElement(), nullptr);

    // The barcode tool: press, drag, release.
    m_canvas.Barcode_Click();
    Drag(QPointF(500, 100), QPointF(700, 200));
    ASSERT_EQ(Design().ElementCount(), 2);
    EXPECT_EQ(Design().GetElement(2)->Element_ElementName(), QStringLiteral("Barcode"));
    EXPECT_EQ(Place(Design().GetElement(2)), QRectF(50, 10, 20, 10));
    EXPECT_EQ(m_window.Undos().UndoCaption(), QStringLiteral("Undo Add Barcode"));
}

// Clicks and selection rectangles must agree on what can be reached. A lock on the element itself
// still lets it be selected, whereas a lock on its layer keeps it out of reach.
TEST_F(DesignCanvasModelTest, HiddenLockedAndOtherSideLayersAreNeverHit)
{
    struct Case
    {
        const char* what;
        std::function<void(CommonAttrbutes&, ::Layout&)> set;
        bool hit;
    };
    const Case cases[] = {
        {"a plain element", [](CommonAttrbutes&, ::Layout&) {}, true},
        {"a locked element is still hit", [](CommonAttrbutes& a, ::Layout&) { a.SetLocked(true); }, true},
        {"a hidden layer", [](CommonAttrbutes& a, ::Layout& l) { l.GetLayer(a.LayerId()).SetVisible(false); }, false},
        {"a locked layer", [](CommonAttrbutes& a, ::Layout& l) { l.GetLayer(a.LayerId()).SetLocked(true); }, false},
        {"the other side", [](CommonAttrbutes& a, ::Layout&) { a.SetSide(2); }, false},
    };
    for (const Case& c : cases) {
        // The cases change layers as well as elements, so each one gets a new design.
        Fresh();
        const auto box = Box(10, 10, 20, 10);
        c.set(*box->Element_Attribs(), Design());
        Click(150, 150);
        EXPECT_EQ(Selected().size(), c.hit ? 1 : 0) << c.what;
        // Starts on empty canvas at 5 mm and ends at (40, 30), so the rectangle wholly encloses
        // the box and only the layer or side can keep it out.
        Drag(QPointF(50, 50), QPointF(400, 300));
        EXPECT_EQ(Selected().size(), c.hit ? 1 : 0) << c.what << " (rectangle)";
    }

    // A higher layer beats a lower one at the same point, whatever the list order.
    Fresh();
    Box(10, 10, 20, 10);
    // On one layer the first element in the list would be hit; the higher layer number makes the
    // second win here.
    Box(10, 10, 20, 10)->Element_Attribs()->SetLayerId(7);
    Click(150, 150);
    EXPECT_EQ(Selected(), QList<int>{2});
}

// An element counts only if it lies completely within the rectangle, and touching the edge is
// still inside. The direction of the drag makes no difference.
TEST_F(DesignCanvasModelTest, RectanglesSelectWhatLiesWhollyInsideEitherWay)
{
    Box(10, 10, 20, 10);
    Box(40, 10, 20, 10);
    Box(10, 30, 20, 10);
    struct Case
    {
        const char* what;
        QPointF from;
        QPointF to;
        int shift;
        QList<int> expected;
    };
    // The rounds build on each other. The third leaves only box 2, Ctrl then adds 1 and 3 behind
    // it to give 2, 1, 3, and the next Ctrl rectangle covers box 2 alone and removes it, leaving
    // 1, 3. Reordering the cases changes the expected lists.
    const Case cases[] = {
        {"top-left to bottom-right, edges on the rectangle", {100, 90}, {600, 200}, 0, {1, 2}},
        {"bottom-right to top-left", {600, 215}, {100, 90}, 0, {1, 2}},
        {"a part covered is not selected", {150, 50}, {700, 450}, 0, {2}},
        {"with Ctrl the rectangle adds to the selection", {50, 50}, {350, 450}, Ctrl, {2, 1, 3}},
        {"and takes away what is selected", {350, 50}, {650, 250}, Ctrl, {1, 3}},
        {"nothing inside", {700, 400}, {800, 500}, 0, {}},
    };
    for (const Case& c : cases) {
        Drag(c.from, c.to, c.shift);
        EXPECT_EQ(Selected(), c.expected) << c.what;
        EXPECT_EQ(m_canvas.CanvasMode(),
                  c.expected.isEmpty() ? DesignCanvasModel::SelectNothing : DesignCanvasModel::ElementsSelected)
            << c.what;
    }
}

// Reads the handles from the pixels of the drawn view. For one selected element the centre handle
// is green and the eight around it blue; locked, all nine are grey; with two selected, the handles
// that would have been blue are green.
TEST_F(DesignCanvasModelTest, GrabPointsAreNineSquaresInTheirColours)
{
    const auto box = Box(10, 10, 30, 20);
    Click(250, 200);
    ASSERT_EQ(m_canvas.GrabPoints().Count(), 9);
    // Has to be a reference: the checks after each Redraw look at the same picture again, and a
    // copy would keep the old colours.
    const QImage& view = m_canvas.View();
    struct Handle
    {
        int x;
        int y;
        QColor colour;
    };
    const QColor green(0, 255, 0), blue(0, 0, 255), grey(192, 192, 192);
    const Handle handles[] = {{250, 200, green}, {250, 100, blue}, {400, 200, blue}, {250, 300, blue}, {100, 200, blue},
                              {100, 100, blue},  {400, 100, blue}, {400, 300, blue}, {100, 300, blue}};
    for (const Handle& h : handles) {
        // Inside the 8-pixel square: its fill; its edge black; outside it the card.
        EXPECT_EQ(view.pixelColor(h.x, h.y), h.colour) << h.x << "," << h.y;
        // The square runs from 3 pixels before the handle's point to 4 after it, 8 in all, so it
        // is not centred on the point. The first pixel beyond it is at + 5.
        EXPECT_EQ(view.pixelColor(h.x - 3, h.y - 3), QColor(Qt::black)) << h.x << "," << h.y;
        EXPECT_EQ(view.pixelColor(h.x + 4, h.y + 4), QColor(Qt::black)) << h.x << "," << h.y;
        EXPECT_NE(view.pixelColor(h.x + 5, h.y + 5), QColor(Qt::black)) << h.x << "," << h.y;
    }

    box->Element_Attribs()->SetLocked(true);
    m_canvas.Redraw();
    for (const Handle& h : handles) {
        EXPECT_EQ(view.pixelColor(h.x, h.y), grey) << h.x << "," << h.y;
    }

    // Two selected: every usable handle green, the favoured element's squares 10 pixels wide.
    box->Element_Attribs()->SetLocked(false);
    Box(50, 30, 10, 10);
    m_canvas.mSelectAll_Click();
    EXPECT_EQ(view.pixelColor(250, 100), green);
    // The favoured square begins one pixel earlier, at 250 - 4. The same offset from the other
    // box's top middle handle at (550, 300) must still miss its square.
    EXPECT_EQ(view.pixelColor(246, 96), QColor(Qt::black)) << "the favoured handle's larger square";
    EXPECT_NE(view.pixelColor(546, 296), QColor(Qt::black)) << "the other element's squares stay 8 pixels";

    // An element far off the card keeps its reachable handles and leaves the others out.
    struct Case
    {
        double x;
        int handles;
    };
    // At 10 pixels per millimetre these lie at pixels 30000, 32700 and 40000. The first keeps
    // every handle, the last none, and at 32700 three are still within reach.
    for (const Case& c : {Case{3000, 9}, Case{3270, 3}, Case{4000, 0}}) {
        BoxElement far;
        far.Element_Attribs()->SetX(c.x);
        RList points;
        far.Element_FillGrabPoints(m_canvas.CanvasSurface(), points, 0);
        EXPECT_EQ(points.Count(), c.handles) << c.x;
    }
    // Such an element on the card's side leaves the canvas working.
    Box(3270, 10, 20, 10);
    EXPECT_NO_THROW(m_canvas.mSelectAll_Click());
    // The third box has its left handles at pixel 32700, its middle ones at 32800 and its right
    // ones at 32900. Only the three on the left count, which makes 21.
    EXPECT_EQ(m_canvas.GrabPoints().Count(), 9 + 9 + 3);
}

// Undo has to bring back more than the elements: the selection with its handles, the unchanged
// state of the document and the side on which the change was made. The elements are read from the
// design again after each step instead of through earlier pointers.
TEST_F(DesignCanvasModelTest, UndoRestoresLayoutSelectionAndSide)
{
    const auto box = Box(10, 10, 20, 10);
    Click(150, 150);
    Drag(QPointF(200, 150), QPointF(250, 150));
    ASSERT_EQ(Place(Design().GetElement(1)), QRectF(15, 10, 20, 10));
    int one = 1;
    m_canvas.Undo(one);
    EXPECT_EQ(Place(Design().GetElement(1)), QRectF(10, 10, 20, 10));
    EXPECT_EQ(Selected(), QList<int>{1});
    EXPECT_EQ(m_canvas.PanelText(3), QStringLiteral("Undone Move."));
    EXPECT_FALSE(m_window.IsDirty());
    EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::ElementsSelected);
    EXPECT_EQ(m_canvas.GrabPoints().Count(), 9);

    // Three changes, two undone, a new change: the undone ones are gone.
    for (int x : {250, 300, 350}) {
        // Each drag starts where the one before left the centre handle: 200 to 250, 250 to 300,
        // 300 to 350 pixels.
        Drag(QPointF(x - 50, 150), QPointF(x, 150));
    }
    int two = 2;
    m_canvas.Undo(two);
    EXPECT_TRUE(m_window.Undos().CanRedo());
    // Two undone moves have put the centre back at 250 pixels, so this drag catches it there. One
    // move is left in the history and this adds the second; the undone ones can no longer be
    // redone.
    Drag(QPointF(250, 150), QPointF(250, 200));
    EXPECT_FALSE(m_window.Undos().CanRedo());
    EXPECT_EQ(m_window.Undos().Count(), 2);
    EXPECT_EQ(m_window.Undos().RedoCaption(), QStringLiteral("Can't Redo"));

    // A change on the back, the front shown, undo: the back comes back.
    Fresh();
    // The new design needs a back before side 2 can be shown.
    Design().SetSides(2);
    m_canvas.PageSelector_Click(2);
    m_canvas.Box_Click();
    Click(100, 100);
    m_canvas.View_MouseMove(0, 0, 300, 300);
    Click(300, 300);
    m_canvas.PageSelector_Click(1);
    EXPECT_TRUE(Selected().isEmpty());
    // Kept to show that undo, by turning the card over, also makes the window lay itself out
    // again.
    const int resizes = m_host.resizes;
    m_canvas.Undo(one);
    EXPECT_EQ(m_window.CurrentSide(), 2);
    EXPECT_GT(m_host.resizes, resizes);
    m_canvas.Redo(one);
    EXPECT_EQ(m_canvas.PanelText(3), QStringLiteral("Redone Add Box."));
    EXPECT_EQ(Selected(), QList<int>{1});
    EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::ElementsSelected);
}

// The text gives the bounds of the whole selection, under the element's kind for one and a count
// for several. Two boxes from 0 to 10 and 20 to 50 mm read as one area 50 wide. Aspect is height
// over width, 20 / 30 = 0.67, and reads none when the width is 0.
TEST_F(DesignCanvasModelTest, SelectionInfoInBothUnits)
{
    struct Case
    {
        bool metric;
        QList<QRectF> boxes;
        const char* text;
    };
    const Case cases[] = {
        {true,
         {QRectF(10, 5, 30, 20)},
         "Box: Left=10.00mm  Top=5.00mm  Right=40.00mm  Bottom=25.00mm  Width=30.00mm  Height=20.00mm  "
         "Aspect=0.67:1."},
        {false,
         {QRectF(10, 5, 30, 20)},
         "Box: Left=0.394in.  Top=0.197in.  Right=1.575in.  Bottom=0.984in.  Width=1.181in.  Height=0.787in.  "
         "Aspect=0.67:1."},
        {true,
         {QRectF(0, 0, 10, 10), QRectF(20, 0, 30, 10)},
         "2 objects: Left=0.00mm  Top=0.00mm  Right=50.00mm  Bottom=10.00mm  Width=50.00mm  Height=10.00mm  "
         "Aspect=0.20:1."},
        {true,
         {QRectF(10, 5, 0, 20)},
         "Box: Left=10.00mm  Top=5.00mm  Right=10.00mm  Bottom=25.00mm  Width=0.00mm  Height=20.00mm  Aspect=none."},
        {true, {}, "."},
    };
    for (const Case& c : cases) {
        UnitsGuard units(c.metric);
        Fresh();
        for (const QRectF& r : c.boxes) {
            Box(r.x(), r.y(), r.width(), r.height());
        }
        // Every round starts from nothing selected; in the round without boxes it stays so, and
        // the text is only the full stop that ends each message.
        m_canvas.SelectNone();
        if (!c.boxes.isEmpty()) {
            m_canvas.mSelectAll_Click();
        }
        m_canvas.ShowSelectedObjInfo();
        EXPECT_EQ(m_canvas.PanelText(3), QString::fromLatin1(c.text));
    }
}

// A barcode whose text its symbology cannot hold is drawn crossed out; selected, it says why.
TEST_F(DesignCanvasModelTest, ASelectedBarcodeThatCannotBeMadeSaysWhy)
{
    Fresh();
    auto barcode = std::make_shared<BarcodeElement>();
    barcode->Element_Attribs()->SetX(5);
    barcode->Element_Attribs()->SetY(5);
    barcode->Element_Attribs()->SetWidthValue(40);
    barcode->Element_Attribs()->SetHeightValue(15);
    // This symbology cannot hold the letters set next but accepts the digits further down; the
    // pair of texts depends on it.
    barcode->Barcode().SetCodeType(0);
    barcode->Text().SetText(QStringLiteral("HELLO"));
    Design().AddElement(barcode);
    m_canvas.SelectOne(barcode);
    m_canvas.ShowSelectedObjInfo();
    EXPECT_TRUE(
        m_canvas.PanelText(3).startsWith(QStringLiteral("Barcode: this text cannot be made into this barcode: ")))
        << m_canvas.PanelText(3).toStdString();
    // Changed on the element while it is selected: the next call must judge the new text and not
    // repeat the earlier failure.
    barcode->Text().SetText(QStringLiteral("123456789012"));
    m_canvas.ShowSelectedObjInfo();
    EXPECT_TRUE(m_canvas.PanelText(3).startsWith(QStringLiteral("Barcode: Left=5.00mm")))
        << m_canvas.PanelText(3).toStdString();
}

// Runs the dialog step twice on one selection. The first answer is no change, so neither the
// history nor the message already in the panel may be touched; the second moves the element by 1
// mm and must record a step.
TEST_F(DesignCanvasModelTest, PrecisionPlacementRecordsAStepOnlyWhenItChanged)
{
    struct Host : RecordingCanvasWindow
    {
        bool PrecisionControlDoModal(ShapeRList& elements, ::Layout&) override
        {
            // The return value tells the canvas whether anything was changed, so it is true
            // exactly when the element was moved.
            if (move) {
                elements.ItemsReference(1)->Element_DeltaMove(1, 0);
            }
            return move;
        }
        bool move = false;
    } host;
    // A second canvas on the same document, needed because the fixture's own is tied to a host
    // without this dialog. It has to be loaded and sized in the same way before use.
    DesignCanvasModel canvas(m_window, host);
    canvas.Form_Load();
    canvas.SetSizes(QSize(856, 540), 33, 33, true);
    Box(10, 10, 20, 10);
    canvas.mSelectAll_Click();
    canvas.Message(QStringLiteral("Kept"));
    canvas.DoPrecisionPlacement();
    EXPECT_EQ(m_window.Undos().Count(), 0);
    EXPECT_EQ(canvas.PanelText(3), QStringLiteral("Kept."));
    host.move = true;
    canvas.DoPrecisionPlacement();
    EXPECT_EQ(m_window.Undos().UndoCaption(), QStringLiteral("Undo Precision Control"));
}

// The rulers at one zoom: where ticks of each length are, by the pixel at the ruler's inner edge.
class RulerTest : public DesignCanvasModelTest
{
protected:
    // A 100 by 50 mm card in a canvas of 100 by 60 mm, so that the zoom is exact.
    void AtZoom(int zoom)
    {
        Design().SetPlasticWidth(100);
        Design().SetPlasticHeight(50);
        // The width decides the zoom: 100 * zoom pixels over 100 mm is exactly zoom, while the
        // height would allow 60 / 50 of that.
        Size(100 * zoom, 60 * zoom);
        ASSERT_DOUBLE_EQ(m_canvas.Zoom(), zoom);
    }
    // The length of the tick at the canvas column x on the top ruler.
    int TickAt(int x) const
    {
        const QImage& ruler = m_canvas.TopRuler();
        int length = 0;
        // Counts dark pixels upwards from the bottom row, the edge next to the canvas, and stops
        // at the first light one or at the top of the picture.
        while (length < ruler.height() && ruler.pixelColor(x, ruler.height() - 1 - length).blue() < 100) {
            ++length;
        }
        return length;
    }
};

// The three columns stand for three ranks of tick: 20 mm is a multiple of ten, 15 only of five, 12
// of neither. Finer ranks appear as the zoom grows, the 5 mm ticks being there at 3 and the 1 mm
// ticks at 4; at 32 none of the three columns has one.
TEST_F(RulerTest, TicksFollowTheZoom)
{
    struct Case
    {
        int zoom;
        int tick10;
        int tick5;
        int tick1;
    };
    // A tick of length L runs from the ruler's inner edge, which lies just outside its picture,
    // and leaves out its end pixel: L - 1 pixels show.
    const Case cases[] = {{1, 7, 0, 0}, {3, 7, 5, 0}, {4, 7, 5, 3}, {32, 0, 0, 0}};
    for (const Case& c : cases) {
        AtZoom(c.zoom);
        EXPECT_EQ(TickAt(20 * c.zoom), c.tick10) << c.zoom;
        EXPECT_EQ(TickAt(15 * c.zoom), c.tick5) << c.zoom;
        EXPECT_EQ(TickAt(12 * c.zoom), c.tick1) << c.zoom;
    }
}

TEST_F(RulerTest, InchTicksMarkWholeHalfQuarterAndSixteenthInches)
{
    UnitsGuard inches(false);
    AtZoom(4);
    // At 4 pixels per mm a sixteenth of an inch is 6.35 pixels: every tick shows.
    struct Case
    {
        double inches;
        int tick;
    };
    for (const Case& c : {Case{1, 7}, Case{0.5, 5}, Case{0.25, 4}, Case{1.0 / 16, 3}}) {
        // The column comes from the canvas's own conversion, so it is rounded as the surface
        // rounds it: one inch is 101.6 pixels here.
        EXPECT_EQ(TickAt(m_canvas.CanvasSurface().ToPixelX(c.inches * 25.4)), c.tick) << c.inches;
    }
}

// Row 55 is 27.5 mm down, between the horizontal lines at 25 and 30 mm, so whatever colour shows
// there belongs to a vertical line. Columns 10 and 40 are 5 and 20 mm, column 12 is 6 mm.
TEST_F(RulerTest, TheGridAtZoomTwoIsEveryFiveMillimetresInTheMajorColour)
{
    AtZoom(2);
    m_canvas.mGrid_Click();
    const QImage& view = m_canvas.View();
    const QColor major = Surface::ToColour(DesignerSettings::Program().GridMajorColour);
    EXPECT_EQ(view.pixelColor(10, 55), major) << "x = 5 mm";
    EXPECT_EQ(view.pixelColor(40, 55), major) << "x = 20 mm";
    EXPECT_EQ(view.pixelColor(12, 55), QColor(Qt::white)) << "x = 6 mm has no line";
    m_canvas.mGrid_Click();
    // The second click switches the grid off, and the same reference to the view must already show
    // plain card.
    EXPECT_EQ(view.pixelColor(10, 55), QColor(Qt::white));
}

TEST_F(RulerTest, MarkersFollowThePointerAndAMoveOverTheTopRulerGivesANegativeY)
{
    AtZoom(4);
    // A copy, not a reference, so that it stays as the ruler looked before any marker was drawn.
    const QImage before = m_canvas.LeftRuler();
    m_canvas.TopRuler_MouseMove(0, 0, 101, 10);
    EXPECT_EQ(m_canvas.LastRulerX(), 101);
    // 10 pixels down the 33-pixel ruler is 23 above the canvas, and -23 / 4 gives the -5.75 mm in
    // the panel.
    EXPECT_EQ(m_canvas.LastRulerY(), 10 - 33);
    EXPECT_EQ(m_canvas.LeftRuler(), before) << "the left marker lies above its visible area";
    EXPECT_EQ(m_canvas.PanelText(2), QStringLiteral("y: -5.75mm"));
    const QImage top = m_canvas.TopRuler();
    // This is the colour of the bare ruler, as the last check shows, so a difference means that
    // the marker is there.
    EXPECT_NE(top.pixelColor(101, 2), Surface::ToColour(0xE1FFFF));

    // Two moves to the same point change nothing; a move on elsewhere erases the old marker.
    m_canvas.View_MouseMove(0, 0, 101, 50);
    // Taken with the marker already in place, so the repeated move may neither remove it nor add
    // to it.
    const QImage again = m_canvas.TopRuler();
    m_canvas.View_MouseMove(0, 0, 101, 50);
    EXPECT_EQ(m_canvas.TopRuler(), again);
    EXPECT_NE(m_canvas.LeftRuler().pixelColor(2, 50), before.pixelColor(2, 50));
    m_canvas.View_MouseMove(0, 0, 131, 50);
    EXPECT_EQ(m_canvas.TopRuler().pixelColor(101, 2), Surface::ToColour(0xE1FFFF));
}

} // namespace
