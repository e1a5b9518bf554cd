// Brinlay's element editor: each element kind's property dialog over its model. The dialog
// writes back to the element only when the operator confirms it.
#pragma once

#include "rendering/ElementEditor.h"

class DesignerElementEditor : public ElementEditor
{
public:
    bool EditBox(BoxElement& box) override;
    bool EditImage(ImageElement& image, bool sourcePage) override;

private:
    // Runs the dialog of the model and stores its values into the element when confirmed.
    template <typename Model, typename Kind, typename... Arguments> bool Run(Kind& element, Arguments... arguments);
};
