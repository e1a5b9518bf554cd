// Where the side-bar section button puts its parts for its size, and which background it shows.
// Lengths are in twips; a pixel is the screen's twips per pixel, rounded.
#pragma once

#include <QRect>
#include <QSize>

namespace SectionButtonLayout {

struct Parts
{
    QRect background;
    QRect icon;
    QRect caption;
};

// The backgrounds by layer number.
enum Layer
{
    NormalLayer = 0,
    SelectedLayer = 1,
    HilightLayer = 2,
};

// The parts after a layout of a control of the given size. Each part keeps its position and
// takes a new width or height only when that is above 30 twips; the icon's top centres the
// icon's size before the layout, the caption keeps its height.
Parts LayOut(const Parts& before, QSize control, QSize pixel);

// Hover wins over Down.
Layer WantedLayer(bool hover, bool down);

} // namespace SectionButtonLayout
