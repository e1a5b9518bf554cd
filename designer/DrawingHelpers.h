// The handles of a selected element: a move handle in the middle, edge handles for an element
// that resizes freely, and corner handles.
#pragma once

#include <QtGlobal>

class Element;
class RList;
class Surface;

namespace DrawingHelpers {

// Appends the element's handles to the list (which may hold other elements' already): index 0
// in the middle; 1 to 4 in the middles of the top, right, bottom and left edges when the resize
// rule is free; 5 to 8 at the top-left, top-right, bottom-right and bottom-left corners. A locked
// element's handles all show the arrow pointer.
void FillElementGrabPoints(Element& element, Surface& surface, RList& list, qint16 flags);

} // namespace DrawingHelpers
