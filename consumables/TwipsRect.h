// A control's place in its parent, in twips, as the shop's windows lay their controls out.
#pragma once

#include "foundation/Twips.h"

#include <QRect>

namespace Consumables {

struct TwipsRect
{
    qint32 left = 0;
    qint32 top = 0;
    qint32 width = 0;
    qint32 height = 0;

    qint32 Right() const { return left + width; }
    qint32 Bottom() const { return top + height; }
    bool operator==(const TwipsRect&) const = default;

    // Moves to the left and top; takes the width and the height only when each is above 30, so
    // that a size too small to show keeps the earlier one.
    void Move(qint32 newLeft, qint32 newTop, qint32 newWidth, qint32 newHeight)
    {
        left = newLeft;
        top = newTop;
        if (newWidth > 30)
            width = newWidth;
        if (newHeight > 30)
            height = newHeight;
    }
};

// The rectangle in screen pixels.
inline QRect PixelRect(const TwipsRect& rect)
{
    return {Twips::ToPixelsX(rect.left), Twips::ToPixelsY(rect.top), Twips::ToPixelsX(rect.width),
            Twips::ToPixelsY(rect.height)};
}

} // namespace Consumables
