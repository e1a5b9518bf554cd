// The image dialog ("Image Properties"): aspect, fitting and image field, border, drop shadow,
// and where the designer takes the element's own picture from.
#pragma once

#include "designer/dialogs/ElementDialogModel.h"

class ImageElement;

class EditImageModel : public ElementDialogModel
{
public:
    // Filled from the image; its shadow is made when it has none, and a shadow size past the last
    // offset entry is cut to that entry on the element at once, whatever the answer. sourcePage
    // opens the dialog on the "Source" page, as for a new element.
    EditImageModel(ImageElement& image, bool sourcePage);

    // The field box drops , . + = - ( ) * & % $ £ " ' ~ ? / \ < > : as they are typed.
    bool Refuses(const QString& name, QChar character) const override;
    // Writes every value back. The resize rule is square or portrait as the list shows, free in
    // every other case, and the height is applied again under it so the frame follows the rule.
    void Store(ImageElement& image) const;
};
