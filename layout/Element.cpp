/*
 * Anchors the element interface's destructor in one translation unit.
 */
#include "layout/Element.h"

Element::~Element() = default;
