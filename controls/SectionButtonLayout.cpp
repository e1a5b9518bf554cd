/*
 * Works out new rectangles for a section button's parts from its size and their previous
 * rectangles, and which background layer to show; nothing is kept between calls.
 */
#include "controls/SectionButtonLayout.h"

#include "foundation/Variant.h"

namespace {

int Whole(double twips)
{
    return static_cast<int>(RoundHalfEven(twips));
}

// Left and top always; width and height only above 30 twips.
void Move(QRect& part, double left, double top, double width, double height)
{
    const QSize size = part.size();
    part.moveTo(Whole(left), Whole(top));
    // A tiny control yields zero or negative sizes, such as height - 10 at height 5; the limit
    // keeps them out of the rectangle.
    part.setSize(
        QSize(Whole(width) > 30 ? Whole(width) : size.width(), Whole(height) > 30 ? Whole(height) : size.height()));
}

} // namespace

namespace SectionButtonLayout {

Parts LayOut(const Parts& before, QSize control, QSize pixel)
{
    Parts parts = before;
    const double width = control.width();
    const double height = control.height();
    Move(parts.background, pixel.width(), pixel.height(), width - 2.0 * pixel.width(), height - 2.0 * pixel.height());
    Move(parts.icon, 4.0 * pixel.width(), (height - before.icon.height()) / 2.0, height - 10, height - 10);
    // Taken after the icon has its new size, so the caption follows it: an icon at 60 with width
    // 590 ends at 650 and the caption starts at 660.
    const double iconRight = parts.icon.x() + parts.icon.width();
    Move(parts.caption, iconRight + 10, height / 2.0 - parts.caption.height() / 2.0, width - iconRight,
         parts.caption.height());
    return parts;
}

Layer WantedLayer(bool hover, bool down)
{
    if (hover) {
        return HilightLayer;
    }
    return down ? SelectedLayer : NormalLayer;
}

} // namespace SectionButtonLayout
