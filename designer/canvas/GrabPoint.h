// One handle of a selected element on the canvas: where it is on the card (mm) and on the
// surface (pixels), the mouse pointer shown over it, and its hit test.
#pragma once

#include "foundation/Variant.h"

#include <QtGlobal>
#include <memory>

class Element;
class Surface;

class GrabPoint : public VariantObject
{
public:
    // Standard pointer numbers.
    enum Cursor : qint16
    {
        Arrow = 1,
        Move = 5,
        NorthEastSouthWest = 6,
        NorthSouth = 7,
        NorthWestSouthEast = 8,
        WestEast = 9,
    };

    std::shared_ptr<Element> Owner;
    qint16 Index = 0;
    qint16 CursorType = Arrow;
    qint16 x = 0;
    qint16 y = 0;
    double XPos = 0;
    double YPos = 0;
    qint16 Flags = 0;

    // Keeps the position in mm and the surface's pixel position of it.
    void Init(std::shared_ptr<Element> owner, qint16 index, qint16 cursorType, double xMm, double yMm,
              const Surface& surface, qint16 flags);
    // Within 3 pixels in both directions: a 7 by 7 pixel square around the handle.
    bool IsOver(qint16 px, qint16 py) const;
};
