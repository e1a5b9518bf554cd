// The big-range scroll bar: direct and scaled modes, thumb placement, reading the thumb back,
// and the QScrollBar that the window keeps in step with it.
#include "dbadmin/windows/HBigScroller.h"
#include "dbadmin/HBigScrollerModel.h"

#include <QScrollBar>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Drives HBigScrollerModel through a table of ranges, values and thumb moves, then checks that the
// QScrollBar of HBigScroller stays in step with it. In a small range the inner position is the
// value itself. A range that reaches 32700 or -32700 is scaled onto inner positions 0 to 30000, so
// a value is turned into a position and a thumb move back into a value. A move by exactly the step
// size is added to the value instead. Change is counted because a move must raise it and a plain
// SetValue must not.
struct ScrollCase
{
    const char* name;
    qint32 min;
    qint32 max;
    std::optional<qint16> largeChange;
    // Set from outside, then the positions the user moved the inner bar to.
    std::optional<qint32> value;
    QList<qint32> moves;
    bool direct;
    qint32 innerMax;
    qint32 position;
    qint32 expectedValue;
    int changes;
};

TEST(HBigScroller, RangesValuesAndMoves)
{
    // In scaled mode the position is the value's share of the range times 30000: 50000 in 0 to
    // 100000 gives 15000. Back again, 10000 gives 10000 * 100000 / 30000, cut to 33333. A value
    // beyond an end is limited and raises one Change, while one inside the range raises none.
    // Equal ends have no width to take a share of, so the thumb stays at 0.
    const ScrollCase cases[] = {
        {"a small range is direct", 0, 1200, {}, {}, {}, true, 1200, 0, 0, 0},
        {"just inside the direct limit", 0, 32699, {}, {}, {}, true, 32699, 0, 0, 0},
        {"the upper limit is scaled", 0, 32700, {}, {}, {}, false, 30000, 0, 0, 0},
        {"the lower limit is scaled", -32700, 0, {}, {}, {}, false, 30000, 0, -32700, 0},
        {"a wide range starts at its minimum", -100000, 100000, {}, {}, {}, false, 30000, 0, -100000, 0},
        {"a value set in scaled mode raises nothing", 0, 100000, {}, 50000, {}, false, 30000, 15000, 50000, 0},
        {"a drag reads the value from the thumb", 0, 100000, {}, {}, {5000, 10000}, false, 30000, 10000, 33333, 2},
        {"a page step moves the value by the step", 0, 100000, 1500, {}, {1500}, false, 30000, 1500, 1500, 1},
        {"a direct value beyond the range is limited", 0, 1200, {}, 5000, {}, true, 1200, 1200, 1200, 1},
        {"a scaled value beyond the range is limited", 0, 100000, {}, 250000, {}, false, 30000, 30000, 100000, 1},
        {"the same value again does nothing", 0, 1200, {}, 0, {}, true, 1200, 0, 0, 0},
        {"a position seen last raises nothing", 0, 1200, {}, 300, {300}, true, 1200, 300, 300, 0},
        {"equal ends put the thumb at 0", 40000, 40000, {}, {}, {}, false, 30000, 0, 40000, 0},
        {"equal ends limit another value to them", 40000, 40000, {}, 50000, {}, false, 30000, 0, 40000, 1},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(c.name);
        HBigScrollerModel bar;
        int changes = 0;
        // Connected before SetRange, so a Change raised by setting up the range would be counted
        // too.
        QObject::connect(&bar, &HBigScrollerModel::Change, [&] { ++changes; });
        bar.SetRange(c.min, c.max);
        if (c.largeChange)
            bar.SetLargeChange(*c.largeChange);
        if (c.value)
            bar.SetValue(*c.value);
        for (qint32 position : c.moves)
            bar.InnerMoved(position);
        EXPECT_EQ(bar.DirectMode(), c.direct);
        EXPECT_EQ(bar.InnerMin(), c.direct ? c.min : 0);
        EXPECT_EQ(bar.InnerMax(), c.innerMax);
        EXPECT_EQ(bar.InnerPosition(), c.position);
        EXPECT_EQ(bar.Value(), c.expectedValue);
        EXPECT_EQ(changes, c.changes);
    }
}

TEST(HBigScroller, StepsAreNotLimitedToTheRange)
{
    HBigScrollerModel bar;
    bar.SetRange(0, 100000);
    bar.SetValue(99000);
    bar.SetSmallChange(300);
    // The value 99000 stands at position 29700, and a move of 300 equals the small step, so the
    // value grows by 300. Read from the thumb at 30000 it would be 100000.
    bar.InnerMoved(bar.InnerPosition() + 300);
    EXPECT_EQ(bar.Value(), 99300);
    bar.InnerMoved(15000);
    EXPECT_EQ(bar.Value(), 50000) << "a move that is no step reads the thumb again";
}

TEST(HBigScroller, AChangedEndStartsTheRangeAgain)
{
    HBigScrollerModel bar;
    EXPECT_EQ(bar.Max(), 100) << "a new bar runs from 0 to 100";
    bar.SetValue(40);
    bar.SetMax(100);
    EXPECT_EQ(bar.Value(), 40) << "the same maximum does nothing";
    // A new end throws the value 40 away and starts at the minimum, 0; SetMin below does the same
    // with -10.
    bar.SetMax(50000);
    EXPECT_FALSE(bar.DirectMode());
    EXPECT_EQ(bar.Value(), 0);
    bar.SetMin(-10);
    EXPECT_EQ(bar.Value(), -10);
}

TEST(HBigScroller, TheScrollBarFollowsTheModelAndReportsMoves)
{
    HBigScrollerModel model;
    HBigScroller scroller(model);
    int changes = 0;
    int scrolls = 0;
    QObject::connect(&model, &HBigScrollerModel::Change, [&] { ++changes; });
    QObject::connect(&model, &HBigScrollerModel::Scroll, [&] { ++scrolls; });
    model.SetRange(0, 100000);
    model.SetLargeChange(1500);
    model.SetValue(50000);
    QScrollBar* bar = scroller.Scroller();
    EXPECT_EQ(bar->maximum(), 30000);
    EXPECT_EQ(bar->pageStep(), 1500);
    EXPECT_EQ(bar->value(), 15000);
    EXPECT_EQ(changes, 0);
    // A page of 1500 moves the bar from 15000 to 16500. Taken as a step it adds 1500 to the value,
    // giving 51500; read from the thumb it would be 55000.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(model.Value(), 51500);
    bar->setValue(10000);
    EXPECT_EQ(model.Value(), 33333);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(scrolls, 0) << "a drag is reported as Change only";
    EXPECT_EQ(bar->focusPolicy(), Qt::NoFocus);

    // Disabled, the bar shows it and keeps its place; enabled again, it works as before.
    model.SetEnabled(false);
    EXPECT_FALSE(model.Enabled());
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_EQ(bar->value(), 10000);
    model.SetEnabled(true);
    EXPECT_TRUE(bar->isEnabled());
}

} // namespace
