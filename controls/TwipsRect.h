// Rectangles measured in twips placed in pixels: each edge is converted on its own, so that
// rectangles that meet in twips meet in pixels too.
#pragma once

#include <QRect>

namespace TwipsRect {

QRect ToPixels(double left, double top, double width, double height);
QRect ToPixels(const QRect& twips);

} // namespace TwipsRect
