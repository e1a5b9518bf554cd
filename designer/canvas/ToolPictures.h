// The pictures of the design window's own tools, drawn here rather than loaded: the ten align
// operations (a red reference line or the card, with two blue elements lined up on it) and the
// dropper pointer of the colour pick.
#pragma once

#include <QImage>
#include <QPoint>

namespace ToolPictures {

// 16 by 16 pixels, transparent round the drawing; a null image for a code outside 0 to 9.
QImage AlignPicture(int operation);
// 20 by 20 pixels; the tip, the pointer's hot spot, is DropperTip.
QImage DropperPicture();
constexpr QPoint DropperTip{1, 18};

} // namespace ToolPictures
