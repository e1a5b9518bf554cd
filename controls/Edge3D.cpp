/*
 * Paints up to two nested one-pixel rings on the chosen sides of a rectangle. Draw turns the
 * border flags into a colour pair for each ring, and DrawRing paints one ring and returns the
 * rectangle that is left inside it. That result of the outer ring is where the inner ring goes.
 */
#include "controls/Edge3D.h"

#include "controls/ControlColours.h"

#include <QPainter>

namespace {

struct RingColours
{
    qint32 topLeft;
    qint32 bottomRight;
};

// One ring: the top and left sides first, then the bottom and right sides over their ends, so the
// bottom-right colour owns the two far corners.
QRect DrawRing(QPainter& painter, QRect r, RingColours colours, int sides, const QPalette& palette)
{
    // A rectangle with no area is returned unpainted, as when the outer ring has used up a very
    // small one.
    if (r.width() <= 0 || r.height() <= 0) {
        return r;
    }
    const QColor topLeft = ControlColours::ToQColor(colours.topLeft, palette);
    const QColor bottomRight = ControlColours::ToQColor(colours.bottomRight, palette);
    const int left = r.left();
    const int top = r.top();
    const int right = r.right();
    const int bottom = r.bottom();
    if ((sides & Edge3D::Top) != 0) {
        painter.fillRect(QRect(QPoint(left, top), QPoint(right - 1, top)), topLeft);
    }
    if ((sides & Edge3D::Left) != 0) {
        painter.fillRect(QRect(QPoint(left, top), QPoint(left, bottom - 1)), topLeft);
    }
    if ((sides & Edge3D::Bottom) != 0) {
        painter.fillRect(QRect(QPoint(left, bottom), QPoint(right, bottom)), bottomRight);
    }
    if ((sides & Edge3D::Right) != 0) {
        painter.fillRect(QRect(QPoint(right, top), QPoint(right, bottom)), bottomRight);
    }
    // Only painted sides shrink the rectangle: 10 by 10 pixels become 8 by 8 with all sides, but
    // 10 by 9 with Top alone.
    return r.adjusted((sides & Edge3D::Left) != 0 ? 1 : 0, (sides & Edge3D::Top) != 0 ? 1 : 0,
                      (sides & Edge3D::Right) != 0 ? -1 : 0, (sides & Edge3D::Bottom) != 0 ? -1 : 0);
}

} // namespace

namespace Edge3D {

void Draw(QPainter& painter, const QRect& rectangle, int borders, int sides, const QPalette& palette)
{
    using namespace ControlColours;
    QRect r = rectangle;
    // Raised wins if both outer bits are set. With neither, r stays the full rectangle and the
    // inner ring lies on its edge.
    if ((borders & RaisedOuter) != 0) {
        r = DrawRing(painter, r, {Light3D, DarkShadow3D}, sides, palette);
    } else if ((borders & SunkenOuter) != 0) {
        r = DrawRing(painter, r, {ButtonShadow, ButtonHighlight}, sides, palette);
    }
    if ((borders & RaisedInner) != 0) {
        DrawRing(painter, r, {ButtonHighlight, ButtonShadow}, sides, palette);
    } else if ((borders & SunkenInner) != 0) {
        DrawRing(painter, r, {DarkShadow3D, Light3D}, sides, palette);
    }
}

} // namespace Edge3D
