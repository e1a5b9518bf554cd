// Where a restored window goes: the stored rectangle kept within the desktop, at least a usable
// size, and on a screen. A pure function over rectangles (desktop pixels), so that any monitor
// layout can be tried without one.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

namespace WindowPlacement {

// The smallest size a restored window is given (no larger than the screen it ends on).
inline constexpr QSize UsableSize{200, 120};

// The stored rectangle placed on the screens:
// 1. Within the desktop (the rectangle around all screens): a left edge before the desktop's,
//    or beyond its right edge, becomes the desktop's left edge; the top likewise; then the width
//    and height are cut so that the window ends at the desktop's right and bottom edges.
// 2. Grown to the usable size where it is smaller, moved back left and up where that makes it
//    pass the desktop's edges.
// 3. When no screen shows a usable part of it (a desktop whose screens differ in size has areas
//    that no screen shows), moved onto the screen that shows most of it, or the nearest one, and
//    cut to that screen's size.
// With no screens the rectangle comes back as it was.
QRect Clamp(const QRect& stored, const QList<QRect>& screens, const QSize& usable = UsableSize);

// Where a dialog opens: its frame grown to the size that shows all its controls (never beyond
// the screen's free area), centred on its owner's frame, then moved and cut so that it lies
// wholly inside that area. An empty owner centres it on the area.
QRect CentreOnOwner(const QRect& frame, const QSize& wanted, const QRect& owner, const QRect& available);

} // namespace WindowPlacement
