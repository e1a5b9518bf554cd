// The property dialogs of the element kinds, as the engine reaches them. The engine's elements
// know no windows: their Element_Edit and EditNew ask the program's editor, which Brinlay
// installs with its dialogs. Lobbrix installs none, so there an edit changes nothing.
#pragma once

class BarcodeElement;
class BitmapElement;
class BoxElement;
class ImageElement;
class MagData;
class TextElement;

class ElementEditor
{
public:
    virtual ~ElementEditor();

    // Each runs the kind's dialog on the element and answers True when the operator confirmed
    // it; the element is changed only then. The defaults change nothing and answer False.
    virtual bool EditBox(BoxElement& box);
    // sourcePage: open on the picture source (a new element being placed).
    virtual bool EditImage(ImageElement& image, bool sourcePage);
    // firstShow: a new element being placed; the dialog opens on its text, all of it selected.
    virtual bool EditText(TextElement& text, bool firstShow);
    virtual bool EditBarcode(BarcodeElement& barcode);
    virtual bool EditBitmap(BitmapElement& bitmap);
    // The layout's magnetic-stripe data.
    virtual bool EditMagData(MagData& data);

    // The installed editor, or one that changes nothing.
    static ElementEditor& Current();
    // Installs the editor (nullptr: none) and answers the one installed before.
    static ElementEditor* Install(ElementEditor* editor);
};

// Installs an editor for a scope and puts the previous one back at its end.
class ScopedElementEditor
{
public:
    explicit ScopedElementEditor(ElementEditor& editor) : m_previous(ElementEditor::Install(&editor)) {}
    ~ScopedElementEditor() { ElementEditor::Install(m_previous); }
    ScopedElementEditor(const ScopedElementEditor&) = delete;
    ScopedElementEditor& operator=(const ScopedElementEditor&) = delete;

private:
    ElementEditor* m_previous;
};
