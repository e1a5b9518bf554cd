/*
 * Checks the list of monitors against the screens Qt reports, then against a made-up desktop whose
 * numbers are known. A default Monitors fills itself from the system, and SetItems replaces that
 * content, which is how SideBySide gets results that do not depend on the machine. The lookups
 * return the handle given to Fill, or 0 for no monitor. Centring works from the same list and
 * falls back to the primary screen when the list is empty.
 */
#include "foundation/Monitors.h"
#include "foundation/OSVersion.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Two 1024 x 768 monitors side by side; the right one has a 60-pixel panel on its left edge.
Monitors SideBySide()
{
    Monitors monitors;
    Monitor left;
    left.Fill(11, QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768));
    Monitor right;
    // The work area begins 60 pixels in, at 1084, and is 1024 - 60 = 964 wide. The handles 11 and
    // 22 are arbitrary, but must differ from each other and from 0.
    right.Fill(22, QRect(1024, 0, 1024, 768), QRect(1084, 0, 964, 768));
    monitors.SetItems({left, right});
    return monitors;
}

} // namespace

TEST(Monitors, TheListHoldsOneMonitorPerScreen)
{
    const Monitors monitors;
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(monitors.Items().size(), screens.size());
    ASSERT_FALSE(screens.isEmpty());
    // Items are looked up by a text key that counts from 1.
    const Monitor* first = monitors.Item(QStringLiteral("1"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Area(), screens.first()->geometry());
    // Right is Left plus the width here, unlike QRect::right(), which is one less.
    EXPECT_EQ(first->Width(), first->Right() - first->Left());
    EXPECT_EQ(first->WorkArea(), screens.first()->availableGeometry());
    const QRect desktop = screens.first()->virtualGeometry();
    EXPECT_EQ(QRect(monitors.DesktopLeft(), monitors.DesktopTop(), monitors.DesktopWidth(), monitors.DesktopHeight()),
              desktop);
}

TEST(Monitors, PointsAndWindowsFindTheirMonitorOrTheOneTheFlagsAskFor)
{
    const Monitors monitors = SideBySide();
    EXPECT_EQ(monitors.DesktopWidth(), 2048);
    EXPECT_EQ(monitors.GetMonitorFromXYPoint(10, 10, Monitors::DefaultToNull), 11);
    // x = 1024 is the first column of the right monitor and y = 767 its last row, so this point
    // tests both edges.
    EXPECT_EQ(monitors.GetMonitorFromXYPoint(1024, 767, Monitors::DefaultToNull), 22);
    EXPECT_EQ(monitors.GetMonitorFromXYPoint(3000, 100, Monitors::DefaultToNull), 0);
    EXPECT_EQ(monitors.GetMonitorFromXYPoint(3000, 100, Monitors::DefaultToPrimary), 11);
    EXPECT_EQ(monitors.GetMonitorFromXYPoint(3000, 100, Monitors::DefaultToNearest), 22);

    QWidget window;
    // The window covers x from 900 to 1300: 124 columns on the left monitor and 276 on the right.
    window.setGeometry(900, 100, 400, 300); // mostly on the right monitor
    EXPECT_EQ(monitors.GetMonitorFromWindow(&window, Monitors::DefaultToNull), 22);
    // Now it ends at x = -500, off both monitors, with the left one nearer.
    window.setGeometry(-900, 100, 400, 300);
    EXPECT_EQ(monitors.GetMonitorFromWindow(&window, Monitors::DefaultToNull), 0);
    EXPECT_EQ(monitors.GetMonitorFromWindow(&window, Monitors::DefaultToNearest), 11);
    // Without a window the result is 0, even when the flags ask for the primary monitor.
    EXPECT_EQ(monitors.GetMonitorFromWindow(nullptr, Monitors::DefaultToPrimary), 0);
}

TEST(Monitors, CentringUsesTheWorkAreasSizeFromTheMonitorsOwnEdges)
{
    const Monitors monitors = SideBySide();
    QWidget reference;
    reference.setGeometry(1500, 100, 300, 200);
    QWidget form;
    form.resize(400, 300);
    monitors.CenterFormOnMonitor(&form, &reference);
    // The offset is (964 - 400) / 2 = 282, counted from the monitor's edge at 1024 and not from
    // the work area's at 1084, which gives x = 1306.
    EXPECT_EQ(form.pos(), QPoint(1024 + (964 - 400) / 2, (768 - 300) / 2));
    monitors.CenterFormOnMonitor(&form);
    // With no reference window the form goes to the left monitor, at (312, 234).
    EXPECT_EQ(form.pos(), QPoint((1024 - 400) / 2, (768 - 300) / 2));

    Monitors none;
    none.SetItems({});
    none.CenterFormOnMonitor(&form);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(form.pos(), QPoint((screen.width() - 400) / 2, (screen.height() - 300) / 2));
}

TEST(Monitors, ThisSystemIsNoWindows2000)
{
    const OSVersion version;
    EXPECT_FALSE(version.IsOSWinNT());
    EXPECT_FALSE(version.IsOSWin2000());
}
