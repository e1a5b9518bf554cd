// Brinlay's element editor: each element kind's property dialog over its model. The dialog
// writes back to the element only when the operator confirms it.
#pragma once

#include "rendering/ElementEditor.h"

#include <functional>

class ElementDialogModel;

class DesignerElementEditor : public ElementEditor
{
public:
    bool EditBox(BoxElement& box) override;
    bool EditImage(ImageElement& image, bool sourcePage) override;
    // Opens on the tab shown when the text dialog last closed, or on the text for a new element.
    bool EditText(TextElement& text, bool firstShow) override;
    // Opens on the page shown when the barcode dialog last closed.
    bool EditBarcode(BarcodeElement& barcode) override;
    bool EditBitmap(BitmapElement& bitmap) override;
    bool EditMagData(MagData& data) override;

private:
    // Runs the model's dialog, starting on the page when one is given and remembering the page
    // shown at its end there; store runs only when the operator confirmed.
    bool Run(ElementDialogModel& model, const std::function<void()>& store, int* page = nullptr);

    int m_textPage = 0;
    int m_barcodePage = 0;
};
