// The barcode element: a symbol of the data text drawn into the rectangle. Its TextAttributes
// hold the data text and the font of the human-readable line, its BarcodeAttributes the
// symbology settings; a new barcode element encodes "1234567890" as Code 39.
//
// Record: tag 0 = 3, the common block (7 ... 10), the text attribute block (37 ... 10), the
// barcode attribute block (48 ... 10), the empty tag 1. Decoding collects "Unknown tag: <code>"
// for a tag of the record that it does not know; the blocks collect their own.
#pragma once

#include "rendering/BarcodeAttributes.h"
#include "rendering/BaseElement.h"
#include "rendering/TextAttributes.h"

class BarcodeElement : public BaseElement
{
public:
    // Placed by two corner clicks.
    BarcodeElement();
    ~BarcodeElement() override;

    // The data text and the human-readable font, owned by the element; assign to replace them.
    TextAttributes& Text() { return m_text; }
    const TextAttributes& Text() const { return m_text; }
    // The symbology settings, owned by the element; assign to replace them.
    BarcodeAttributes& Barcode() { return m_barcode; }
    const BarcodeAttributes& Barcode() const { return m_barcode; }

    // The symbol; while the designer is editing the element, nothing, and no outline counts as
    // shown any more.
    void Element_Draw(Surface& surface) override;
    void Element_Encode(TagList& tags) override;
    void Element_Decode(TagList& tags, ErrorDetails& errors) override;
    QString Element_ElementName() override;
    qint32 Element_ElementType() override;
    // The installed editor's barcode dialog; True when confirmed.
    Variant Element_Edit() override;
    bool Element_HasEditor() override;
    // The data text, cut to its first 40 characters and "..." when longer, then
    // "Font: <name> <size>pt".
    QString Element_GetAdditionalDescription() override;
    // The element's own TextAttributes.
    TextAttributes* Element_GetTextAttributes() override;
    // Copies of the attributes, the text attributes and the barcode attributes.
    std::shared_ptr<Element> Element_Clone() override;
    // A barcode always prints in black.
    bool Element_ResinBlack() override;
    // "barcodefield": the shape block, the text attributes and the barcode attributes.
    void Element_OutputXML(XMLStringList& xml, BureauConverter& converter) override;

private:
    TextAttributes m_text;
    BarcodeAttributes m_barcode;
};
