// What the window that shows a layout (the layout's Container) offers the layout's dialogs. A
// container that is no LayoutContainer, or none at all, offers nothing.
#pragma once

#include "foundation/Variant.h"

class StringList;

class LayoutContainer : public VariantObject
{
public:
    // Appends the field names that the program connected to the window offers, in the order it
    // sent them; the list is not cleared first, and without such a program nothing is added.
    virtual void GetVariableList(StringList& list) = 0;
};
