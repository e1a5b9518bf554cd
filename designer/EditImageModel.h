// The image dialog ("Image Properties"): aspect, fitting and image field, border, drop shadow,
// and where the designer takes the element's own picture from.
#pragma once

#include "designer/ElementDialogModel.h"

class ImageElement;

class EditImageModel : public ElementDialogModel
{
public:
    // Filled from the image; its shadow is made when it has none. sourcePage opens the dialog on
    // the "Source" page, as for a new element.
    EditImageModel(ImageElement& image, bool sourcePage);

    // The field box drops , . + = - ( ) * & % $ £ " ' ~ ? / \ < > : as they are typed.
    bool Refuses(const QString& name, QChar character) const override;
    // Writes every value back; the height is applied again under the resize rule only when the
    // operator changed the rule, so an untouched frame keeps its exact size.
    void Store(ImageElement& image) const;
};
