// Brinlay's element editor: each element kind's property dialog over its model. The dialog
// writes back to the element only when the operator confirms it.
#pragma once

#include "rendering/ElementEditor.h"

#include <QString>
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
    // What a dialog that stays loaded between uses keeps: the page last shown and the hint area.
    struct Kept
    {
        int page = 0;
        QString hint;
    };

    // Runs the model's dialog, starting from what was kept when given and keeping what it shows
    // at its end there (nothing after the title bar's close, so the next use starts afresh);
    // store runs only when the operator confirmed.
    bool Run(ElementDialogModel& model, const std::function<void()>& store, Kept* kept = nullptr);

    Kept m_text;
    Kept m_barcode;
};
