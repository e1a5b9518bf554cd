// The bitmap dialog ("Bitmap Properties"): the picture file, how the element may be resized and
// which colour of the picture is drawn transparent.
#pragma once

#include "designer/ElementDialogModel.h"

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

    // Writes the settings back. The file name is kept as typed; the transparency flags are set
    // only when the operator chose another option, so a picture with both flags keeps them.
    void Store(BitmapElement& bitmap) const;

private:
    int m_transparency;
};
