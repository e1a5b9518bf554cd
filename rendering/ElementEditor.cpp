/*
 * Keeps one process-wide pointer to the editor in force; while it is null, Current answers a
 * static base object whose edits all return false, so callers need no null test.
 */
#include "rendering/ElementEditor.h"

namespace {

ElementEditor* installed = nullptr;

} // namespace

ElementEditor::~ElementEditor() = default;

bool ElementEditor::EditBox(BoxElement&)
{
    return false;
}

bool ElementEditor::EditImage(ImageElement&, bool)
{
    return false;
}

bool ElementEditor::EditText(TextElement&, bool)
{
    return false;
}

bool ElementEditor::EditBarcode(BarcodeElement&)
{
    return false;
}

bool ElementEditor::EditBitmap(BitmapElement&)
{
    return false;
}

bool ElementEditor::EditMagData(MagData&)
{
    return false;
}

ElementEditor& ElementEditor::Current()
{
    static ElementEditor none;
    return installed != nullptr ? *installed : none;
}

ElementEditor* ElementEditor::Install(ElementEditor* editor)
{
    ElementEditor* previous = installed;
    // The pointer is borrowed, so the editor must live until another replaces it.
    installed = editor;
    return previous;
}
