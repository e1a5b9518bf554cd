/*
 * Opens the property dialog of each element kind. Each edit method builds a model from the element
 * and passes it to Run with a function that stores the model back; Run shows the dialog, calls
 * that function only after a confirmation and returns whether there was one. The text and barcode
 * dialogs also share a remembered page with Run.
 */
#include "designer/DesignerElementEditor.h"

#include "designer/EditBarcodeModel.h"
#include "designer/EditBitmapModel.h"
#include "designer/EditBoxModel.h"
#include "designer/EditImageModel.h"
#include "designer/EditMagDataModel.h"
#include "designer/EditTextModel.h"
#include "designer/ElementDialog.h"
#include "rendering/BarcodeElement.h"
#include "rendering/TextElement.h"

#include <QApplication>
#include <QFontDatabase>

bool DesignerElementEditor::Run(ElementDialogModel& model, const std::function<void()>& store, int* page)
{
    ElementDialog dialog(model, QApplication::activeWindow());
    if (page != nullptr)
        dialog.ShowPage(*page);
    const bool confirmed = dialog.DoDialog();
    // The page is remembered after a cancel too: leaving on page 2 opens the next dialog there.
    if (page != nullptr)
        *page = dialog.CurrentPage();
    if (confirmed)
        store();
    return confirmed;
}

bool DesignerElementEditor::EditBox(BoxElement& box)
{
    EditBoxModel model(box);
    return Run(model, [&] { model.Store(box); });
}

bool DesignerElementEditor::EditImage(ImageElement& image, bool sourcePage)
{
    EditImageModel model(image, sourcePage);
    return Run(model, [&] { model.Store(image); });
}

bool DesignerElementEditor::EditText(TextElement& text, bool firstShow)
{
    CommonAttrbutes& common = text.Attribs();
    EditTextModel model(text.Text(), common, QFontDatabase::families(), firstShow);
    // A new element starts on page 0, whatever page was remembered; Run then overwrites it with
    // the page shown at the end.
    if (firstShow)
        m_textPage = 0;
    return Run(
        model,
        [&] {
            model.Store(text.Text(), common);
            // Saved only with a confirmed dialog, like the text itself.
            model.SaveInstantRefresh();
        },
        &m_textPage);
}

bool DesignerElementEditor::EditBarcode(BarcodeElement& barcode)
{
    EditBarcodeModel model(barcode.Text(), barcode.Barcode(), QFontDatabase::families());
    return Run(
        model, [&] { model.Store(barcode.Text(), barcode.Barcode()); }, &m_barcodePage);
}

bool DesignerElementEditor::EditBitmap(BitmapElement& bitmap)
{
    EditBitmapModel model(bitmap);
    return Run(model, [&] { model.Store(bitmap); });
}

bool DesignerElementEditor::EditMagData(MagData& data)
{
    EditMagDataModel model(data);
    return Run(model, [&] { model.Store(data); });
}
