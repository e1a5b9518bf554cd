// The colour, align and object-list wiring of a real design window, offscreen: tool-bar clicks
// with and without Ctrl, the palettes' frames and buttons, the dropper over the canvas, and the
// object list window with its ticks, double clicks and remembered position.
#include "designer/canvas/DesignerEngineHost.h"
#include "designer/canvas/ObjectLister.h"
#include "designer/documents/DesignerSettings.h"
#include "designer/program/BrlMain.h"
#include "layout/CommonAttrbutes.h"
#include "rendering/Surface.h"

#include "DesignerTestSupport.h"
#include "DesignerWidgetsSupport.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

using DesignerTesting::AddBox;

// Drives a complete BrlMain window with simulated mouse clicks and reads the outcome from its
// actions, child widgets, document model and settings. Widgets are found by object name, so
// renaming one in the window breaks the lookups here. SetUp loads and shows the window before
// looking up its view; the tests then add two boxes, select them and work the palettes or the
// object list. Program settings and the installed engine are shared state and are put back after
// each test.
class CanvasToolsWidgetTest : public DesignerTesting::DesignerFixture
{
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        m_saved = DesignerSettings::Program();
        EngineHost::Install(&m_engine);
        m_window = std::make_unique<BrlMain>();
        m_window->resize(1100, 800);
        m_window->Load();
        m_window->show();
        // Clicks and geometry mean little until the window is really on screen, so the set-up
        // stops here if it never is.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        m_view = m_window->findChild<QWidget*>(QStringLiteral("View"));
    }
    void TearDown() override
    {
        // The window goes while the engine is still installed, and the settings are restored last,
        // so that whatever the window writes to them on its way out is overwritten as well.
        m_window.reset();
        EngineHost::Install(nullptr);
        DesignerSettings::Program() = m_saved;
    }

    BrlMainModel& Model() { return m_window->Model(); }
    QAction* Action(const char* name) { return m_window->findChild<QAction*>(QString::fromLatin1(name)); }
    // The tool-bar button of the action, clicked as the user would.
    void ClickButton(const char* action, Qt::KeyboardModifiers keys = {})
    {
        auto* bar = m_window->findChild<QToolBar*>(QStringLiteral("TopBar"));
        QWidget* button = bar->widgetForAction(Action(action));
        // A failed ASSERT leaves only this helper: the click is skipped, the failure is recorded
        // and the calling test goes on.
        ASSERT_NE(button, nullptr) << action;
        QTest::mouseClick(button, Qt::LeftButton, keys);
    }
    template <typename Widget = QWidget> Widget* Child(const char* name)
    {
        return m_window->findChild<Widget*>(QString::fromLatin1(name));
    }
    // m_a comes first and is therefore the one that stays put in the align test, while m_b moves
    // to it.
    void SelectBoth()
    {
        m_window->Canvas().SelectOne(m_a);
        m_window->Canvas().SelectAdd(m_b);
        m_window->Redraw();
    }
    // Puts in a yellow box as element 1 and one with fill -1, which the tool tips show as
    // transparent, as element 2. Both go straight into the design and leave no undo step, so the
    // tests can count from zero.
    void AddBoxes()
    {
        m_a = AddBox(Model().Design(), 10, 10, 20, 10, 0x00FFFF);
        m_b = AddBox(Model().Design(), 40, 20, 10, 6, -1);
        m_window->Redraw();
    }
    // A press, the window system's double click and the release.
    static void DoubleClick(QWidget* widget, QPoint at)
    {
        QTest::mousePress(widget, Qt::LeftButton, {}, at);
        // Built by hand and delivered with sendEvent, which handles it before returning; the event
        // can therefore live on the stack.
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &twice);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    }
    // Goes through the canvas's own surface, so the tests hold whatever zoom the window size leads
    // to.
    QPoint Pixel(double mmX, double mmY)
    {
        Surface& surface = m_window->Canvas().CanvasSurface();
        return QPoint(surface.ToPixelX(mmX), surface.ToPixelY(mmY));
    }

    DesignerSettings m_saved;
    DesignerEngineHost m_engine;
    std::unique_ptr<BrlMain> m_window;
    QWidget* m_view = nullptr;
    std::shared_ptr<BoxElement> m_a;
    std::shared_ptr<BoxElement> m_b;
};

// Colours are numbers with blue in the high byte and red in the low one: 0x993300 is blue 0x99,
// green 0x33, red 0x00, which the tool tip writes in web order as #003399.
TEST_F(CanvasToolsWidgetTest, TheColourPaletteFillsTheSelectionFromItsSwatches)
{
    AddBoxes();
    EXPECT_EQ(Action("bFill")->toolTip(), QStringLiteral("Red (#FF0000)")) << "the start-up colour";
    EXPECT_FALSE(Action("bFillDrop")->isEnabled()) << "nothing selected";
    SelectBoth();
    ASSERT_TRUE(Action("bFillDrop")->isEnabled());

    ClickButton("bFillDrop");
    auto* selector = Child<QFrame>("ColourSelector");
    ASSERT_NE(selector, nullptr);
    EXPECT_TRUE(selector->isVisible());
    EXPECT_TRUE(Action("bFillDrop")->isChecked());
    EXPECT_EQ(selector->size(), QSize(106, 150));
    auto* navy = Child<QToolButton>("ColourPalette14");
    ASSERT_NE(navy, nullptr);
    EXPECT_EQ(navy->toolTip(), QStringLiteral("Navy Blue"));
    QTest::mouseClick(navy, Qt::LeftButton);
    EXPECT_EQ(m_a->Element_Attribs()->FillColour(), 0x993300);
    EXPECT_EQ(m_b->Element_Attribs()->FillColour(), 0x993300);
    EXPECT_FALSE(selector->isVisible());
    EXPECT_FALSE(Action("bFillDrop")->isChecked());
    EXPECT_EQ(Action("bFill")->toolTip(), QStringLiteral("Navy Blue (#003399)"));
    // The middle of the 16-pixel icon carries the current colour: 0x33 is 51 and 0x99 is 153.
    EXPECT_EQ(Action("bFill")->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(0, 51, 153));

    // The palette closes when the selection goes; Undo gives the colours back.
    ClickButton("bFillDrop");
    m_window->Canvas().SelectNone();
    m_window->Redraw();
    EXPECT_FALSE(selector->isVisible());
    Action("mUndo")->trigger();
    // Fetched from the design by index, so the check does not depend on m_a still being the object
    // in the layout after the undo.
    EXPECT_EQ(Model().Design().GetElement(1)->Element_Attribs()->FillColour(), 0x00FFFF);
}

TEST_F(CanvasToolsWidgetTest, MoreColoursOpensTheFullChooserAndAppliesItsChoice)
{
    AddBoxes();
    SelectBoth();
    ClickButton("bFillDrop");
    // Has to be set up before the click that opens the chooser, because that click does not return
    // until the modal window has closed.
    DesignerTesting::OnNextModal([](QWidget& chooser) {
        EXPECT_EQ(chooser.objectName(), QStringLiteral("ColourPicker"));
        QTest::mouseClick(chooser.findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
    });
    QTest::mouseClick(Child<QPushButton>("MoreColours"), Qt::LeftButton);
    // Cancel leaves no undo step, and the palette stays open for another choice.
    EXPECT_EQ(Model().Undos().Count(), 0);
    EXPECT_TRUE(Child<QFrame>("ColourSelector")->isVisible());

    // The chooser starts at the first selected fill: OK at once gives that colour to both.
    DesignerTesting::OnNextModal([](QWidget& chooser) {
        QTest::mouseClick(chooser.findChild<QPushButton*>(QStringLiteral("Okay")), Qt::LeftButton);
    });
    QTest::mouseClick(Child<QPushButton>("MoreColours"), Qt::LeftButton);
    // m_b began with fill -1, so yellow here can only have come from m_a through the chooser's
    // start colour.
    EXPECT_EQ(m_b->Element_Attribs()->FillColour(), 0x00FFFF);
    EXPECT_FALSE(Child<QFrame>("ColourSelector")->isVisible());
    EXPECT_EQ(Action("bFill")->toolTip(), QStringLiteral("Yellow (#FFFF00)"));
}

// Covers both uses of the same button. With Ctrl it takes the fill of the selected element at once
// and stays in the selection mode; without Ctrl it switches the canvas to a pointer tool that
// reads the colour under the next click and then ends itself.
TEST_F(CanvasToolsWidgetTest, PickWithCtrlCopiesAFillAndWithoutItPicksFromTheCanvas)
{
    AddBoxes();
    ClickButton("bPickColour", Qt::ControlModifier);
    EXPECT_EQ(m_notifier.Shown(), QStringLiteral("Pick: The are no objects to copy the colour from."));
    EXPECT_FALSE(Action("bPickColour")->isChecked());

    m_window->Canvas().SelectOne(m_b);
    m_window->Redraw();
    ClickButton("bPickColour", Qt::ControlModifier);
    // m_b's fill of -1 is copied as it is: no fill counts as a colour that can be picked up.
    EXPECT_EQ(Action("bFill")->toolTip(), QStringLiteral("(Transparent)"));
    EXPECT_EQ(m_window->Canvas().CanvasMode(), DesignCanvasModel::ElementsSelected);

    ClickButton("bPickColour");
    EXPECT_TRUE(Action("bPickColour")->isChecked());
    EXPECT_FALSE(Action("Arrow")->isChecked());
    // Qt reports this shape for cursors made from a picture, so the check tells a custom cursor
    // from the standard ones but not which picture it is.
    EXPECT_EQ(m_view->cursor().shape(), Qt::BitmapCursor) << "the dropper";
    // Inside the yellow m_a, which covers 10 to 30 mm across and 10 to 20 mm down, while m_b is
    // the selected one: the pick depends on the point, not on the selection.
    const QPoint inside = Pixel(20, 12);
    QTest::mouseMove(m_view, inside);
    QTest::mouseClick(m_view, Qt::LeftButton, {}, inside);
    // The picked colour is kept in the shared settings, one of the values TearDown has to put
    // back.
    EXPECT_EQ(DesignerSettings::Program().LastColour, 0x00FFFF);
    EXPECT_EQ(Action("bFill")->toolTip(), QStringLiteral("Yellow (#FFFF00)"));
    EXPECT_FALSE(Action("bPickColour")->isChecked());
    EXPECT_EQ(m_view->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(m_window->findChild<QLabel*>(QStringLiteral("Panel3"))->text(),
              QStringLiteral("Picked up colour: Yellow (#FFFF00)."));
}

// Some operations need two elements and some only one, so with m_a alone the palette opens with
// Left Align greyed and centring on the card usable. Choosing an operation applies it, closes the
// palette and makes it the one that bAlign repeats.
TEST_F(CanvasToolsWidgetTest, TheAlignPaletteButtonsAlignAndBAlignRepeatsTheLastOne)
{
    AddBoxes();
    EXPECT_EQ(Action("bAlign")->toolTip(), QStringLiteral("Left Align"));
    m_window->Canvas().SelectOne(m_a);
    m_window->Redraw();
    EXPECT_FALSE(Action("bAlign")->isEnabled()) << "Left Align needs two";
    ClickButton("bAlignDrop");
    auto* selector = Child<QFrame>("AlignSelector");
    ASSERT_NE(selector, nullptr);
    ASSERT_TRUE(selector->isVisible());
    EXPECT_FALSE(Child<QToolButton>("bLeftAlign")->isEnabled());
    EXPECT_TRUE(Child<QToolButton>("bCentreCardHV")->isEnabled());
    m_window->DoStatus();
    EXPECT_FALSE(selector->isVisible()) << "a status refresh with one element closes it";
    EXPECT_FALSE(Action("bAlignDrop")->isChecked());

    SelectBoth();
    ClickButton("bAlignDrop");
    ASSERT_TRUE(selector->isVisible());
    EXPECT_TRUE(Action("bAlignDrop")->isChecked());
    auto* centreV = Child<QToolButton>("bCentreV");
    ASSERT_NE(centreV, nullptr);
    EXPECT_TRUE(centreV->isEnabled());
    QTest::mouseClick(centreV, Qt::LeftButton);
    // m_a's middle lies at 10 + 10 / 2 = 15 mm; m_b is 6 mm high, so its top goes to 15 - 3 = 12.
    EXPECT_DOUBLE_EQ(m_b->Element_Attribs()->Y(), 12);
    EXPECT_FALSE(selector->isVisible());
    EXPECT_EQ(Action("bAlign")->toolTip(), QStringLiteral("Centre Vertically"));
    EXPECT_EQ(Action("bAlign")->icon().pixmap(16, 16).toImage(), centreV->icon().pixmap(16, 16).toImage());

    // Set directly on the attributes, which records no undo step; the count of 2 below is the
    // palette click plus the repeat through bAlign.
    m_b->Element_Attribs()->SetY(30);
    ClickButton("bAlign");
    EXPECT_DOUBLE_EQ(m_b->Element_Attribs()->Y(), 12);
    EXPECT_EQ(Model().Undos().Count(), 2);
}

// Follows the list in both directions: ticks and double clicks change the canvas's selection and
// favoured element, and changes on the canvas show in the ticks. The second half closes and
// reopens the list to see that its position is kept.
TEST_F(CanvasToolsWidgetTest, TheObjectListTicksSelectsFavoursAndComesBackWhereItWas)
{
    AddBoxes();
    Action("mObjectList")->trigger();
    ObjectLister* list = m_window->ObjectListWindow();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Object List [") + m_window->windowTitle() + ']');
    auto* table = list->findChild<QTableView*>(QStringLiteral("ObjectList"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->model()->rowCount(), 2);

    // A click on each row's check box.
    for (int row = 0; row < 2; ++row) {
        // Ten pixels in from the cell's left edge lands on the check box; the middle of the cell
        // could miss it.
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 10, cell.center().y()));
    }
    EXPECT_EQ(Model().Selection(), QList<int>({1, 2}));
    EXPECT_EQ(table->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // The element ticked first becomes the favoured one, and ticking another does not change that.
    EXPECT_EQ(m_window->Canvas().FavouredIndex(), 1);
    // Column 2 is away from the check boxes, so the double click favours the element without
    // changing its tick.
    const QRect second = table->visualRect(table->model()->index(1, 2));
    DoubleClick(table->viewport(), second.center());
    EXPECT_EQ(m_window->Canvas().FavouredIndex(), 2);

    // Canvas changes show at once.
    Action("mSelectAll")->trigger();
    EXPECT_EQ(table->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    m_window->Canvas().SelectNone();
    m_window->Redraw();
    EXPECT_EQ(table->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

    list->move(list->pos() + QPoint(37, 23));
    // Gives the move event time to arrive before the position is read.
    QTest::qWait(20);
    const QPoint placed = list->pos();
    // Turns null by itself when the window is destroyed, which is how the test tells a deleted
    // list from a merely hidden one.
    const QPointer<ObjectLister> first = list;
    list->close();
    // Deferred deletes wait for an event loop to return, which does not happen inside a test body,
    // so they are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(m_window->ObjectListWindow(), nullptr);
    Action("mObjectList")->trigger();
    ASSERT_NE(m_window->ObjectListWindow(), nullptr);
    EXPECT_EQ(m_window->ObjectListWindow()->pos(), placed);

    // Closing the design window closes its list first.
    const QPointer<ObjectLister> reopened = m_window->ObjectListWindow();
    m_window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(reopened.isNull());
}

} // namespace
