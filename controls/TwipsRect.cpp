/*
 * Converts rectangles by their edges; sizes are the differences between converted edges.
 */
#include "controls/TwipsRect.h"

#include "foundation/Twips.h"

namespace TwipsRect {

QRect ToPixels(double left, double top, double width, double height)
{
    const int x = Twips::ToPixelsX(left);
    const int y = Twips::ToPixelsY(top);
    // The same width in twips can thus differ by a pixel with its position.
    return QRect(x, y, Twips::ToPixelsX(left + width) - x, Twips::ToPixelsY(top + height) - y);
}

QRect ToPixels(const QRect& twips)
{
    return ToPixels(twips.x(), twips.y(), twips.width(), twips.height());
}

} // namespace TwipsRect
