// The 3-D edges that the picture button and the raised panel draw: one-pixel outer and inner rings
// whose top-left and bottom-right sides take the system's light and shadow colours.
#pragma once

#include <QPalette>
#include <QRect>

class QPainter;

namespace Edge3D {

// Ring kinds, combinable: one outer and one inner kind.
enum Border
{
    RaisedOuter = 0x1,
    SunkenOuter = 0x2,
    RaisedInner = 0x4,
    SunkenInner = 0x8,
};

// The usual pairs.
inline constexpr int Raised = RaisedOuter | RaisedInner;
inline constexpr int Sunken = SunkenOuter | SunkenInner;
inline constexpr int Etched = SunkenOuter | RaisedInner;
inline constexpr int Bump = RaisedOuter | SunkenInner;

// Sides, combinable; AllSides is 15.
enum Side
{
    Left = 0x1,
    Top = 0x2,
    Right = 0x4,
    Bottom = 0x8,
};
inline constexpr int AllSides = Left | Top | Right | Bottom;

// Draws the rings of the kinds given by borders on the sides given by sides, inside the rectangle;
// the inner ring lies one pixel inside the outer one on each side that has an outer ring.
void Draw(QPainter& painter, const QRect& rectangle, int borders, int sides, const QPalette& palette);

} // namespace Edge3D
