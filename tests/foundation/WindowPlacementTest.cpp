/*
 * Pins the geometry of restored windows and newly opened dialogs with plain rectangles, so no real
 * monitor is needed. Check feeds stored rectangles and a list of screens to
 * WindowPlacement::Clamp, which cuts or moves them to fit the desktop, the bounding box of the
 * screens. CentreOnOwner is given one free area instead and places a dialog over its owner inside
 * it.
 */
#include "foundation/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char* what;
    QRect stored;
    QRect expected;
};

void Check(const QList<QRect>& screens, const std::vector<Case>& cases)
{
    // EXPECT_EQ does not stop the loop, so one run reports every failing case, each named by its
    // text.
    for (const Case& c : cases) {
        EXPECT_EQ(WindowPlacement::Clamp(c.stored, screens), c.expected) << c.what;
    }
}

} // namespace

TEST(WindowPlacement, TwoMonitorsWithTheLeftOneAtNegativeCoordinates)
{
    // A 1920 x 1080 monitor left of a 1280 x 1024 primary one: the desktop runs from -1920 to
    // 1280 across and 0 to 1080 down, and no screen shows the strip below the primary one.
    const QList<QRect> screens = {QRect(-1920, 0, 1920, 1080), QRect(0, 0, 1280, 1024)};
    // Sizes are cut to the room left but not below 200 x 120: at x 1000 the width becomes 1280 -
    // 1000 = 280, while at x 1280 nothing is left, so it becomes 200 and x moves back to 1080. A
    // left edge past the desktop on either side restarts at -1920. In the strip, height 120 with
    // its top at 904 ends at 1024, the primary screen's bottom.
    Check(screens, {
                       {"on the left monitor", QRect(-1500, 100, 800, 600), QRect(-1500, 100, 800, 600)},
                       {"left of the desktop", QRect(-3000, 100, 800, 600), QRect(-1920, 100, 800, 600)},
                       {"beyond the right edge", QRect(5000, 100, 800, 600), QRect(-1920, 100, 800, 600)},
                       {"wider than the room left", QRect(1000, 100, 800, 600), QRect(1000, 100, 280, 600)},
                       {"left edge on the right edge", QRect(1280, 100, 800, 600), QRect(1080, 100, 200, 600)},
                       {"taller than the room left", QRect(100, 900, 800, 600), QRect(100, 900, 800, 180)},
                       {"in the strip no screen shows", QRect(100, 1040, 800, 600), QRect(100, 904, 800, 120)},
                       {"where a minimised window was", QRect(-32000, -32000, 160, 24), QRect(-1920, 0, 200, 120)},
                       {"across both monitors", QRect(-400, 200, 800, 600), QRect(-400, 200, 800, 600)},
                   });
}

TEST(WindowPlacement, AWindowInADesktopCornerThatNoScreenShowsMovesToTheNearestScreen)
{
    // The second monitor stands 500 pixels lower than the primary one.
    const QList<QRect> screens = {QRect(0, 0, 1280, 1024), QRect(1280, 500, 1920, 1080)};
    // The desktop is 1280 + 1920 = 3200 wide and 500 + 1080 = 1580 high. At x 2000 the rows 50 to
    // 350 lie inside that box but on no screen, so the window drops to y 500.
    Check(screens, {
                       {"above the second monitor", QRect(2000, 50, 400, 300), QRect(2000, 500, 400, 300)},
                       {"larger than the desktop", QRect(0, 0, 5000, 3000), QRect(0, 0, 3200, 1580)},
                       {"fully on the second monitor", QRect(1500, 600, 640, 480), QRect(1500, 600, 640, 480)},
                   });
}

TEST(WindowPlacement, WithoutScreensTheStoredPlaceStands)
{
    EXPECT_EQ(WindowPlacement::Clamp(QRect(-50, -50, 10, 10), {}), QRect(-50, -50, 10, 10));
}

TEST(WindowPlacement, ADialogOpensCentredOnItsOwnerWhollyOnTheScreen)
{
    // A 1280 x 1024 screen whose free area ends above a 40-pixel panel; the main window fills it.
    const QRect available(0, 0, 1280, 984);
    // On this owner a 400 x 300 dialog lands at (1280 - 400) / 2 = 440 and (984 - 300) / 2 = 342.
    // An invalid QSize() asks for no minimum size, and a null owner rectangle centres on the free
    // area, ignoring the frame's own position. Near the right edge, centring gives 1100 + (300 -
    // 400) / 2 = 1050, which is pulled back to 1280 - 400 = 880.
    const QRect mainWindow(0, 0, 1280, 984);
    const struct
    {
        const char* what;
        QRect frame;
        QSize wanted;
        QRect owner;
        QRect expected;
    } cases[] = {
        {"centred on the main window", QRect(0, 0, 400, 300), QSize(200, 100), mainWindow, QRect(440, 342, 400, 300)},
        {"too small for its controls", QRect(0, 0, 100, 50), QSize(420, 310), mainWindow, QRect(430, 337, 420, 310)},
        {"taller than the free area", QRect(0, 0, 500, 1200), QSize(), mainWindow, QRect(390, 0, 500, 984)},
        {"owner near the right edge", QRect(0, 0, 400, 300), QSize(), QRect(1100, 600, 300, 300), QRect(880, 600, 400, 300)},
        {"owner left of the screen", QRect(0, 0, 400, 300), QSize(), QRect(-900, 100, 400, 200), QRect(0, 50, 400, 300)},
        {"no owner", QRect(700, 700, 400, 300), QSize(), QRect(), QRect(440, 342, 400, 300)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowPlacement::CentreOnOwner(c.frame, c.wanted, c.owner, available), c.expected) << c.what;
    }
}
