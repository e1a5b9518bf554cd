// The pictures that the controls draw for themselves: the section button's three backgrounds, the
// large check box's box and tick, and the property grid's browse button.
#pragma once

#include <QPixmap>

namespace BuiltInPictures {

// 4 x 27: a teal top row RGB(1,152,147), then RGB(0,201,196) falling evenly to RGB(0,152,147).
QPixmap SectionNormal();
// 7 x 32, from RGB(243,223,138) at the top to RGB(230,151,53) at the bottom.
QPixmap SectionSelected();
// 7 x 32, from RGB(252,250,219) at the top to RGB(239,188,94) at the bottom.
QPixmap SectionHilight();

// 32 x 32 on a transparent ground: an empty white box, and a green tick.
QPixmap PlainBox();
QPixmap GreenTick();

// Three dots, for the browse button.
QPixmap Ellipsis();

} // namespace BuiltInPictures
