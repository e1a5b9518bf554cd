/*
 * Joins a text block and a barcode block to the common element behaviour, so that they are drawn,
 * stored, cloned and exported as one element. Position, visibility and the edited flag come from
 * the attributes kept by BaseElement, whose EncodeRecord and DecodeRecord frame the record while
 * the lambdas here handle the two blocks in between. Drawing passes the attributes and the text to
 * the barcode block on each call.
 */
#include "rendering/BarcodeElement.h"

#include "rendering/ElementEditor.h"

#include "foundation/ErrorDetails.h"
#include "foundation/XMLStringList.h"
#include "layout/CommonAttrbutes.h"
#include "layout/TagList.h"

BarcodeElement::BarcodeElement() : BaseElement(Placing::ByCorners)
{
    m_text.SetText(QStringLiteral("1234567890"));
}

BarcodeElement::~BarcodeElement() = default;

void BarcodeElement::Element_Draw(Surface& surface)
{
    // Forgetting the outline here keeps the next Element_ShowOutline from drawing the old one once
    // more.
    if (Element_Edited())
        Element_OutlineHidden();
    else
        m_barcode.Draw(surface, Attribs(), m_text);
}

void BarcodeElement::Element_Encode(TagList& tags)
{
    EncodeRecord(tags, [&] {
        m_text.Encode(tags);
        m_barcode.Encode(tags);
    });
}

void BarcodeElement::Element_Decode(TagList& tags, ErrorDetails& errors)
{
    // The lambda has to return false for a foreign code, since that is what makes DecodeRecord add
    // its message. For a known code the block's Decode goes on reading from the same tag list.
    DecodeRecord(tags, errors, [&](qint16 code) {
        if (code == TextAttributes::BlockTag)
            m_text.Decode(tags, errors);
        else if (code == BarcodeAttributes::BlockTag)
            m_barcode.Decode(tags, errors);
        else
            return false;
        return true;
    });
}

QString BarcodeElement::Element_ElementName()
{
    return QStringLiteral("Barcode");
}

qint32 BarcodeElement::Element_ElementType()
{
    return BarcodeKind;
}

Variant BarcodeElement::Element_Edit()
{
    return Variant(ElementEditor::Current().EditBarcode(*this));
}

bool BarcodeElement::Element_HasEditor()
{
    return true;
}

QString BarcodeElement::Element_GetAdditionalDescription()
{
    return m_text.Description();
}

TextAttributes* BarcodeElement::Element_GetTextAttributes()
{
    return &m_text;
}

std::shared_ptr<Element> BarcodeElement::Element_Clone()
{
    auto clone = NewOfKind<BarcodeElement>();
    clone->m_text = m_text.CopyOf();
    clone->m_barcode = m_barcode.CopyOf();
    return clone;
}

bool BarcodeElement::Element_ResinBlack()
{
    return true;
}

void BarcodeElement::Element_OutputXML(XMLStringList& xml, BureauConverter& converter)
{
    xml.AddOpenTag(QStringLiteral("barcodefield"));
    // The base call writes the shape block, so it has to stay between the open and the close tag.
    BaseElement::Element_OutputXML(xml, converter);
    m_text.OutputXML(xml, converter);
    m_barcode.OutputXML(xml, converter);
    xml.AddCloseTag(QStringLiteral("barcodefield"));
}
