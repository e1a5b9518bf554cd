/*
 * Stores a handle's place in millimetres and pixels, and hit-tests a pointer against the pixel
 * place.
 */
#include "designer/canvas/GrabPoint.h"

#include "rendering/Surface.h"

#include <cstdlib>

void GrabPoint::Init(std::shared_ptr<Element> owner, qint16 index, qint16 cursorType, double xMm, double yMm,
                     const Surface& surface, qint16 flags)
{
    XPos = xMm;
    YPos = yMm;
    surface.mmToPixel(xMm, yMm, x, y);
    CursorType = cursorType;
    Index = index;
    Flags = flags;
    Owner = std::move(owner);
}

bool GrabPoint::IsOver(qint16 px, qint16 py) const
{
    // The operands widen to int before subtracting, so distant positions cannot overflow.
    return std::abs(py - y) < 4 && std::abs(px - x) < 4;
}
