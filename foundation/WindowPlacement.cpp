/*
 * Computes window rectangles from screen rectangles, with no state and no access to real screens.
 * Clamp first corrects the stored rectangle against the whole desktop, then checks it against the
 * single screens and, when none shows enough of it, fits it into the best one. CentreOnOwner
 * shares that last fitting step. Right and bottom edges are computed as left plus width and top
 * plus height, because QRect's own right() and bottom() lie one pixel less.
 */
#include "foundation/WindowPlacement.h"

#include <algorithm>
#include <limits>

namespace {

qint64 AreaOf(const QRect& rect)
{
    // The product is formed in 64 bits, and a missing overlap, which is an empty rectangle, counts
    // as 0.
    return rect.isEmpty() ? 0 : qint64{rect.width()} * rect.height();
}

qint64 CentreDistanceSquared(const QRect& a, const QRect& b)
{
    const qint64 dx = a.center().x() - b.center().x();
    const qint64 dy = a.center().y() - b.center().y();
    return dx * dx + dy * dy;
}

bool ShowsUsablePart(const QRect& screen, const QRect& window, const QSize& usable)
{
    const QRect shown = screen.intersected(window);
    // A window smaller than the usable size in one direction needs to be shown whole in that
    // direction.
    return !shown.isEmpty() && shown.width() >= std::min(usable.width(), window.width()) &&
           shown.height() >= std::min(usable.height(), window.height());
}

// The screen that shows most of the window, or, when none shows any, the nearest.
QRect BestScreen(const QRect& window, const QList<QRect>& screens)
{
    QRect best = screens.first();
    // Starting at -1 lets the first screen win even with an area of 0, which sets a real distance
    // for the others to beat.
    qint64 bestArea = -1;
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (const QRect& screen : screens) {
        const qint64 area = AreaOf(screen.intersected(window));
        const qint64 distance = CentreDistanceSquared(screen, window);
        // Distance decides only between screens that show nothing; with equal visible areas the
        // earlier screen stays.
        if (area > bestArea || (area == bestArea && area == 0 && distance < bestDistance)) {
            best = screen;
            bestArea = area;
            bestDistance = distance;
        }
    }
    return best;
}

// Cuts the window to the area's size and moves it inside the area.
QRect FitInto(const QRect& window, const QRect& area)
{
    const int width = std::min(window.width(), area.width());
    const int height = std::min(window.height(), area.height());
    // The size was cut to the area first, so the upper bound is never below the lower one, as
    // std::clamp requires.
    const int left = std::clamp(window.left(), area.left(), area.left() + area.width() - width);
    const int top = std::clamp(window.top(), area.top(), area.top() + area.height() - height);
    return QRect(left, top, width, height);
}

} // namespace

namespace WindowPlacement {

QRect Clamp(const QRect& stored, const QList<QRect>& screens, const QSize& usable)
{
    if (screens.isEmpty()) {
        return stored;
    }
    QRect desktop;
    for (const QRect& screen : screens) {
        desktop = desktop.united(screen);
    }
    const int desktopRight = desktop.left() + desktop.width();
    const int desktopBottom = desktop.top() + desktop.height();

    int left = stored.left();
    int top = stored.top();
    int width = stored.width();
    int height = stored.height();
    if (left < desktop.left() || left > desktopRight) {
        left = desktop.left();
    }
    if (top < desktop.top() || top > desktopBottom) {
        top = desktop.top();
    }
    // With a desktop from 0 to 1920, a stored left of 1850 and width of 400 are first cut to a
    // width of 70. The steps below grow that to 200 and move the left edge to 1720.
    if (left + width > desktopRight) {
        width = desktopRight - left;
    }
    if (top + height > desktopBottom) {
        height = desktopBottom - top;
    }

    width = std::min(std::max(width, usable.width()), desktop.width());
    height = std::min(std::max(height, usable.height()), desktop.height());
    left = std::min(left, desktopRight - width);
    top = std::min(top, desktopBottom - height);
    const QRect window(left, top, width, height);

    for (const QRect& screen : screens) {
        if (ShowsUsablePart(screen, window, usable)) {
            return window;
        }
    }
    return FitInto(window, BestScreen(window, screens));
}

QRect CentreOnOwner(const QRect& frame, const QSize& wanted, const QRect& owner, const QRect& available)
{
    if (available.isEmpty()) {
        return frame;
    }
    const QSize size = frame.size().expandedTo(wanted).boundedTo(available.size());
    const QRect around = owner.isEmpty() ? available : owner;
    QRect placed(QPoint(), size);
    placed.moveCenter(around.center());
    // An owner near a screen edge can push the centred frame outside, so it is moved back in here.
    return FitInto(placed, available);
}

} // namespace WindowPlacement
