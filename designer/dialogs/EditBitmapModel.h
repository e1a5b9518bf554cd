// The bitmap dialog ("Bitmap Properties"): the picture file, how the element may be resized and
// which colour of the picture is drawn transparent.
#pragma once

#include "designer/dialogs/ElementDialogModel.h"

class BitmapElement;

class EditBitmapModel : public ElementDialogModel
{
public:
    // The transparency choices (the option buttons' indexes).
    enum Transparency
    {
        NoTransparent = 0,
        TransparentUseFill = 1,
        TransparentTopLeft = 2,
    };

    explicit EditBitmapModel(BitmapElement& bitmap);

    // Writes the settings back: the restriction the list shows (a square or fixed-ratio one,
    // shown as "Free", becomes free), the file name as typed and the flags of the chosen option.
    void Store(BitmapElement& bitmap) const;
};
