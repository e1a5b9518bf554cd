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

class BarcodeElement : public Element
{
public:
    BarcodeElement();
    ~BarcodeElement() override;
    // A copy would share the attributes object; Element_Clone makes an independent one.
    BarcodeElement(const BarcodeElement&) = delete;
    BarcodeElement& operator=(const BarcodeElement&) = delete;

    // The data text and the human-readable font, owned by the element; assign to replace them.
    TextAttributes& Text() { return m_text; }
    const TextAttributes& Text() const { return m_text; }
    // The symbology settings, owned by the element; assign to replace them.
    BarcodeAttributes& Barcode() { return m_barcode; }
    const BarcodeAttributes& Barcode() const { return m_barcode; }

    std::shared_ptr<CommonAttrbutes> Element_Attribs() override;
    void Element_SetAttribs(std::shared_ptr<CommonAttrbutes> attribs) override;
    // The symbol unless the designer is editing the element.
    void Element_Draw(Surface& surface) override;
    void Element_DrawMarquee(Surface& surface) override;
    void Element_DrawOutline(Surface& surface, const PointSet& points) override;
    void Element_AddClick(double x, double y, RubberInfo& rubber) override;
    void Element_MouseMove(double x, double y, RubberInfo& rubber) override;
    void Element_ShowOutline(Surface& surface, const PointSet& points) override;
    void Element_OutlineHidden() override;
    bool Element_IsAt(double x, double y) override;
    void Element_FillGrabPoints(Surface& surface, RList& grabPoints, qint16 flags) override;
    void Element_Encode(TagList& tags) override;
    void Element_Decode(TagList& tags, ErrorDetails& errors) override;
    QString Element_ElementName() override;
    qint32 Element_ElementType() override;
    void Element_DeltaMove(double dx, double dy) override;
    bool Element_Edited() override;
    void Element_SetEdited(bool edited) override;
    bool Element_Resize(double dx, double dy, RubberInfo& rubber) override;
    void Element_AlignTo(qint32 operation, double left, double top, double right, double bottom) override;
    Variant Element_Edit() override;
    bool Element_HasEditor() override;
    void Element_SaveAdditionalFilesTo(const QString& folder) override;
    bool Element_ElementSpecific(qint32 code, const Variant& argument) override;
    QString Element_GetAdditionalDescription() override;
    void Element_GetFileList(StringList& files) override;
    // The element's own TextAttributes.
    TextAttributes* Element_GetTextAttributes() override;
    // Copies of the attributes, the text attributes and the barcode attributes.
    std::shared_ptr<Element> Element_Clone() override;
    // A barcode always prints in black.
    bool Element_ResinBlack() override;
    // "barcodefield": the shape block, the text attributes and the barcode attributes.
    void Element_OutputXML(XMLStringList& xml, BureauConverter& converter) override;

private:
    BaseElement m_baseElement;
    TextAttributes m_text;
    BarcodeAttributes m_barcode;
};
