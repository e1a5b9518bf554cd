/*
 * Neutral defaults for a host that overrides neither drawing hook: both ignore their arguments and
 * return nullptr.
 */
#include "layout/LayoutAdapter.h"

LayoutAdapter::~LayoutAdapter() = default;

ShapeRList* LayoutAdapter::LayoutAdapter_ModifyLayout(ShapeRList&, Surface&, qint16)
{
    return nullptr;
}

std::shared_ptr<Element> LayoutAdapter::LayoutAdapter_ShapePreDraw(const std::shared_ptr<Element>&, Surface&)
{
    return nullptr;
}
