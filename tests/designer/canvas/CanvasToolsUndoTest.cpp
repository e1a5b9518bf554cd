// Every layout-changing colour and align command is one undo step: undone, the serialised layout
// comes back byte for byte with the selection; redone, the state after the command.
#include "designer/canvas/DesignCanvasModel.h"

#include "CanvasToolsFixture.h"

#include <functional>

namespace {

using DesignerTesting::CanvasToolsFixture;

// Runs each command of a table on a fresh design with two selected boxes and compares three
// snapshots: the serialised layout before the command, after it, and after Undo and Redo. The
// selection is compared alongside, and the undo caption must name the command.
class CanvasToolsUndoTest : public CanvasToolsFixture
{
};

TEST_F(CanvasToolsUndoTest, EachCommandUndoesToTheExactLayoutAndSelection)
{
    struct Case
    {
        const char* caption;
        std::function<void(DesignCanvasModel&, DesignerTesting::ToolsWindow&)> command;
    };
    const Case cases[] = {
        {"Fill Colour", [](DesignCanvasModel& canvas, auto&) { canvas.bFill_Click(); }},
        {"Fill Colour", [](DesignCanvasModel& canvas, auto&) { canvas.ColourPalette_Click(14); }},
        {"Fill Colour",
         [](DesignCanvasModel& canvas, DesignerTesting::ToolsWindow& host) {
             // Without an answer here the host reports a cancelled chooser, and there would be no
             // step to undo.
             host.chosen = 0x445566;
             canvas.MoreColours_Click();
         }},
        {"Align", [](DesignCanvasModel& canvas, auto&) { canvas.DoAlign(1); }},
        {"Align", [](DesignCanvasModel& canvas, auto&) { canvas.DoAlign(6); }},
        {"Align", [](DesignCanvasModel& canvas, auto&) { canvas.DoAlign(9); }},
        {"Align", [](DesignCanvasModel& canvas, auto&) { canvas.bAlign_Click(); }},
    };
    for (const Case& c : cases) {
        // A new design each round keeps the undo count at exactly one step per command.
        ASSERT_TRUE(m_window.New());
        m_canvas.SelectMode();
        auto a = Box(10, 10, 20, 10, 0x0000FF);
        auto b = Box(40, 20, 10, 6);
        auto unselected = Box(5, 40, 30, 10);
        // Selected against list order, with a favoured, so a selection that came back sorted would
        // fail the comparison.
        Select({b, a}, 2);
        const QString before = Serialised();
        const QList<int> selection = m_canvas.Selection();

        c.command(m_canvas, m_host);
        const QString after = Serialised();
        // A command that changed nothing would make the undo comparison below pass without proving
        // anything.
        ASSERT_NE(after, before) << c.caption;
        ASSERT_EQ(m_window.Undos().Count(), 1) << c.caption;
        EXPECT_EQ(m_window.Undos().UndoCaption(), QStringLiteral("Undo ") + QString::fromLatin1(c.caption));

        int count = 1;
        m_canvas.Undo(count);
        EXPECT_EQ(Serialised(), before) << c.caption;
        EXPECT_EQ(m_canvas.Selection(), selection) << c.caption;
        EXPECT_FALSE(m_window.IsDirty());
        // Set again because Undo was given the variable itself; Redo must not depend on what is
        // left in it.
        count = 1;
        m_canvas.Redo(count);
        EXPECT_EQ(Serialised(), after) << c.caption;
        EXPECT_EQ(m_canvas.Selection(), selection) << c.caption;
    }
}

} // namespace
