// The stripe dialog ("Magnetic Encoding Data Properties"): the three track texts, their on flags
// and the flag that switches all stripe encoding on or off. Escape and Enter do nothing here.
#pragma once

#include "designer/dialogs/ElementDialogModel.h"

class MagData;

class EditMagDataModel : public ElementDialogModel
{
public:
    explicit EditMagDataModel(const MagData& data);

    bool EscapeCancels() const override { return false; }
    // The texts are not checked: any text, on or off, is stored as it is.
    void Store(MagData& data) const;
};
