/*
 * Each edit method fills a model from its element and passes it to Run with a function that copies
 * the values back. Run shows the dialog and calls that function only after confirmation, so a
 * cancelled edit stores nothing. The text and barcode dialogs each have a Kept record that lives
 * as long as this object and carries page and hint to the next use; the other kinds start afresh.
 */
#include "designer/dialogs/DesignerElementEditor.h"

#include "designer/dialogs/EditBarcodeModel.h"
#include "designer/dialogs/EditBitmapModel.h"
#include "designer/dialogs/EditBoxModel.h"
#include "designer/dialogs/EditImageModel.h"
#include "designer/dialogs/EditMagDataModel.h"
#include "designer/dialogs/EditTextModel.h"
#include "designer/dialogs/ElementDialog.h"
#include "designer/dialogs/FieldCompletionModel.h"
#include "foundation/DialogOwner.h"
#include "layout/CommonAttrbutes.h"
#include "rendering/BarcodeElement.h"
#include "rendering/TextElement.h"

#include <QFontDatabase>

bool DesignerElementEditor::Run(ElementDialogModel& model, const std::function<void()>& store, Kept* kept)
{
    FieldCompletionModel* completion = model.Completion();
    // An empty hint is skipped, which leaves the completion's own starting hint in place.
    if (kept != nullptr && completion != nullptr && !kept->hint.isEmpty())
        completion->SetHint(kept->hint);
    ElementDialog dialog(model, DialogOwner::ActiveWindow());
    if (kept != nullptr)
        dialog.ShowPage(kept->page);
    const bool confirmed = dialog.DoDialog();
    // Saved after a cancel as well as after OK, and before store runs. Closing from the title bar
    // puts back page 0 and an empty hint.
    if (kept != nullptr)
        *kept = dialog.ClosedFromTitleBar() ? Kept{}
                                            : Kept{dialog.CurrentPage(), completion ? completion->Hint() : QString()};
    if (confirmed)
        store();
    return confirmed;
}

bool DesignerElementEditor::EditBox(BoxElement& box)
{
    EditBoxModel model(box);
    // The captured references need to last only as long as Run, which calls store before it
    // returns.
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
    // Only the page is reset for a new element; the hint of the last use carries over.
    if (firstShow)
        m_text.page = 0;
    return Run(
        model,
        [&] {
            model.Store(text.Text(), common);
            model.SaveInstantRefresh();
        },
        &m_text);
}

bool DesignerElementEditor::EditBarcode(BarcodeElement& barcode)
{
    EditBarcodeModel model(barcode.Text(), barcode.Barcode(), QFontDatabase::families(),
                           barcode.Attribs().CardDesign());
    return Run(
        model, [&] { model.Store(barcode.Text(), barcode.Barcode()); }, &m_barcode);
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
