// The canvas widgets' wiring in a design window: presses, moves with the buttons held and
// releases on View reach the canvas model, the pointer shape follows it, the rulers pass their
// moves on, and the status panels show its texts.
#include "designer/canvas/DesignerEngineHost.h"
#include "designer/dialogs/DesignerElementEditor.h"
#include "designer/documents/DesignerSettings.h"
#include "designer/program/BrlMain.h"
#include "rendering/Surface.h"

#include "DesignWindowFixture.h"
#include "DesignerWidgetsSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace {

// Drives a real design window through synthetic mouse events and named actions, then reads the
// outcome back from the canvas model, the cursor and the panel labels. Positions are given in
// millimetres and turned into View pixels by the canvas's own surface, so the tests hold only
// while View shows the canvas image at its own size. Drag builds on Move, which supplies the held
// button that a drag needs. Widgets and actions are looked up by object name, so renaming one
// breaks the tests.
class DesignCanvasWidgetTest : public DesignerTesting::DesignWindowFixture
{
protected:
    // A move as the window system sends it, carrying the buttons held.
    static void Move(QWidget* widget, QPoint at, Qt::MouseButtons held, Qt::KeyboardModifiers keys = {})
    {
        // A move event names no changed button; the buttons still down go in the separate held
        // argument. The event can live on the stack because sendEvent delivers it before
        // returning.
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, held, keys);
        QApplication::sendEvent(widget, &move);
    }
    // Press, moves of 5 pixels with the left button held, release.
    void Drag(QPoint from, QPoint to)
    {
        QTest::mousePress(m_view, Qt::LeftButton, {}, from);
        // A 40 pixel drag gives 8 moves. Anything shorter than 5 pixels would round down to none,
        // so at least one move is sent.
        const int steps = qMax(1, int(QLineF(from, to).length() / 5));
        for (int step = 1; step <= steps; ++step) {
            // Multiplying before dividing spreads the rounding along the path, and the last step
            // lands exactly on the end point.
            Move(m_view, from + (to - from) * step / steps, Qt::LeftButton);
        }
        QTest::mouseRelease(m_view, Qt::LeftButton, {}, to);
    }
    QString Panel(int panel) const { return m_window.findChild<QLabel*>(QStringLiteral("Panel%1").arg(panel))->text(); }
    // Asks the surface on each call, so the result follows the canvas's current scale. The pixel
    // is whole, so converting it back can give slightly less than the millimetres passed in.
    QPoint Pixel(double mmX, double mmY)
    {
        Surface& surface = m_window.Canvas().CanvasSurface();
        return QPoint(surface.ToPixelX(mmX), surface.ToPixelY(mmY));
    }
    void Trigger(const char* name) { m_window.findChild<QAction*>(QString::fromLatin1(name))->trigger(); }
};

TEST_F(DesignCanvasWidgetTest, ABoxDrawnWithTheMouseIsSelectedMovedAndUndone)
{
    // Everything below uses Pixel() results as widget positions, which is valid only if the two
    // sizes agree.
    ASSERT_EQ(m_view->size(), m_window.Canvas().View().size()) << "canvas pixels are image pixels";
    Trigger("Box");
    EXPECT_EQ(m_view->cursor().shape(), Qt::BitmapCursor) << "the crosshair picture";
    EXPECT_TRUE(m_window.findChild<QAction*>(QStringLiteral("Box"))->isChecked());
    // The box spans 10 to 40 mm across and 10 to 30 mm down, which puts its centre at (25, 20),
    // the middle of its right edge at (40, 20) and its bottom right corner at (40, 30). The
    // pointer checks below use these points.
    Drag(Pixel(10, 10), Pixel(40, 30));
    BrlMainModel& model = m_window.Model();
    ASSERT_EQ(model.Design().ElementCount(), 1);
    EXPECT_EQ(model.Undos().UndoCaption(), QStringLiteral("Undo Add Box"));
    // Finishing the box hands the tool back to Arrow, so the next drag moves the box instead of
    // drawing another.
    EXPECT_TRUE(m_window.findChild<QAction*>(QStringLiteral("Arrow"))->isChecked());
    EXPECT_TRUE(Panel(3).startsWith(QStringLiteral("Box: Left=")));
    const QImage shown = m_view->grab().toImage();
    EXPECT_EQ(shown.pixelColor(Pixel(25, 20)), QColor(0, 255, 0)) << "the move handle on screen";

    // The pointer over the handles.
    Move(m_view, Pixel(25, 20), Qt::NoButton);
    EXPECT_EQ(m_view->cursor().shape(), Qt::SizeAllCursor);
    Move(m_view, Pixel(40, 30), Qt::NoButton);
    EXPECT_EQ(m_view->cursor().shape(), Qt::SizeFDiagCursor);
    Move(m_view, Pixel(40, 20), Qt::NoButton);
    EXPECT_EQ(m_view->cursor().shape(), Qt::SizeHorCursor);
    // This point lies outside the box and clear of its handles, so the plain arrow returns.
    Move(m_view, Pixel(60, 40), Qt::NoButton);
    EXPECT_EQ(m_view->cursor().shape(), Qt::ArrowCursor);
    // The pointer stands on a whole pixel, so 60 mm may read back as 59 and a fraction.
    EXPECT_TRUE(Panel(1).startsWith(QStringLiteral("x: 59.")) || Panel(1).startsWith(QStringLiteral("x: 60.")));

    const double left = model.Design().GetElement(1)->Element_Attribs()->X();
    // Starts on the centre handle and goes 40 pixels right, which takes 8 moves.
    Drag(Pixel(25, 20), Pixel(25, 20) + QPoint(40, 0));
    EXPECT_GT(model.Design().GetElement(1)->Element_Attribs()->X(), left);
    EXPECT_EQ(model.Undos().UndoCaption(), QStringLiteral("Undo Move"));
    Trigger("mUndo");
    // A single undo restores the starting place, so the whole drag counts as one step and not one
    // per move.
    EXPECT_DOUBLE_EQ(model.Design().GetElement(1)->Element_Attribs()->X(), left);
    EXPECT_EQ(Panel(3), QStringLiteral("Undone Move."));
    EXPECT_EQ(m_window.findChild<QAction*>(QStringLiteral("mRedo"))->text(), QStringLiteral("Redo Move"));
}

TEST_F(DesignCanvasWidgetTest, RulersPassTheirMovesOnAndSnapAndGridAreChecked)
{
    QWidget* top = m_window.findChild<QWidget*>(QStringLiteral("TopRuler"));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->geometry().left(), m_view->geometry().left());
    // QRect's bottom is the last row inside the rectangle, so one more is the row where the view
    // must begin.
    EXPECT_EQ(top->geometry().bottom() + 1, m_view->geometry().top());
    // The ruler shares the view's left edge, so a view x can be used on it unchanged. Its last row
    // is still above the view, which is why the y panel must show a negative value.
    Move(top, QPoint(Pixel(20, 0).x(), top->height() - 1), Qt::NoButton);
    EXPECT_TRUE(Panel(1).startsWith(QStringLiteral("x: 19.")) || Panel(1).startsWith(QStringLiteral("x: 20.")));
    EXPECT_TRUE(Panel(2).startsWith(QStringLiteral("y: -"))) << Panel(2).toStdString();

    Trigger("mSnapGrid");
    // The action triggered is mSnapGrid but the one checked here is bSnapGrid, so the two must
    // stay in step.
    EXPECT_TRUE(m_window.findChild<QAction*>(QStringLiteral("bSnapGrid"))->isChecked());
    Trigger("mGrid");
    EXPECT_TRUE(m_window.findChild<QAction*>(QStringLiteral("mGrid"))->isChecked());
    EXPECT_TRUE(m_window.findChild<QAction*>(QStringLiteral("mZoomToFit"))->isVisible());
}

TEST_F(DesignCanvasWidgetTest, TheElementMenusPropertiesRunsTheDialogAsOneEditStep)
{
    DesignerElementEditor editor;
    // Declared after the editor, so it is destroyed before the editor it refers to.
    ScopedElementEditor useEditor(editor);
    auto box = DesignerTesting::AddBox(m_window.Model().Design(), 10, 10, 20, 10, 0x00FFFF);
    m_window.Canvas().SelectOne(box);
    QMenu& menu = m_window.PrepareContext(box);
    QAction* properties = menu.findChild<QAction*>(QStringLiteral("mContextEdit"));
    ASSERT_NE(properties, nullptr);
    EXPECT_TRUE(properties->isEnabled());
    EXPECT_TRUE(properties->text().startsWith("Properties..."));

    // The handler has to be in place before the action is triggered, because the results are
    // checked as soon as trigger() returns.
    DesignerTesting::OnNextModal([](QWidget& dialog) {
        auto* border = dialog.findChild<QComboBox*>(QStringLiteral("Border"));
        border->setCurrentIndex(5);
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the test
        // emits it to stand in for the operator.
        emit border->activated(5);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Okay")), Qt::LeftButton);
    });
    properties->trigger();
    // Entry 5 of the Border list stands for a thickness of 4.
    EXPECT_EQ(box->Attribs().BorderThickness(), 4);
    EXPECT_EQ(m_window.Model().Undos().UndoCaption(), "Undo Edit");
}

} // namespace
