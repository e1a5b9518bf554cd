// How a host may change what a layout draws, just before drawing: the list of elements of a side
// or a single element. The base class answers "not enabled" and no replacement; the layout itself
// implements the interface and forwards to the host's adapter when one is attached.
#pragma once

#include <QtGlobal>
#include <memory>

class Element;
class ShapeRList;
class Surface;

class LayoutAdapter
{
public:
    virtual ~LayoutAdapter();

    virtual bool LayoutAdapter_AreYouEnabled() { return false; }
    // The elements to draw for that side. A list that the adapter makes stays the adapter's and
    // must live until the side is drawn; nullptr is no list.
    virtual ShapeRList* LayoutAdapter_ModifyLayout(ShapeRList& elements, Surface& surface, qint16 side);
    // The element to draw in place of the given one; nullptr is no element.
    virtual std::shared_ptr<Element> LayoutAdapter_ShapePreDraw(const std::shared_ptr<Element>& element,
                                                                Surface& surface);
};
