#include "rendering/BarcodeElement.h"

#include "foundation/ErrorDetails.h"
#include "foundation/XMLStringList.h"
#include "layout/CommonAttrbutes.h"
#include "layout/TagList.h"

BarcodeElement::BarcodeElement()
{
    m_text.SetText(QStringLiteral("1234567890"));
}

BarcodeElement::~BarcodeElement() = default;

std::shared_ptr<CommonAttrbutes> BarcodeElement::Element_Attribs()
{
    return m_baseElement.Element_Attribs();
}

void BarcodeElement::Element_SetAttribs(std::shared_ptr<CommonAttrbutes> attribs)
{
    m_baseElement.Element_SetAttribs(std::move(attribs));
}

void BarcodeElement::Element_Draw(Surface& surface)
{
    if (!Element_Edited())
        m_barcode.Draw(surface, m_baseElement.Attribs(), m_text);
}

void BarcodeElement::Element_DrawMarquee(Surface& surface)
{
    m_baseElement.Element_DrawMarquee(surface);
}

void BarcodeElement::Element_DrawOutline(Surface&, const PointSet&)
{
    // The XOR outline arrives with the surface.
}

void BarcodeElement::Element_AddClick(double, double, RubberInfo&)
{
    // Placing with the mouse arrives with the designer's canvas and the surface.
}

void BarcodeElement::Element_MouseMove(double, double, RubberInfo&)
{
    // The rubber band arrives with the designer's canvas and the surface.
}

void BarcodeElement::Element_ShowOutline(Surface&, const PointSet&)
{
    // The XOR outline arrives with the surface.
}

void BarcodeElement::Element_OutlineHidden()
{
    // The outline's on-screen flag arrives with the surface.
}

bool BarcodeElement::Element_IsAt(double x, double y)
{
    return m_baseElement.Element_IsAt(x, y);
}

void BarcodeElement::Element_FillGrabPoints(Surface&, RList&, qint16)
{
    // Grab points go through the host's grab-point procedure, which arrives with the drawing.
}

void BarcodeElement::Element_Encode(TagList& tags)
{
    tags.AddTag(RecordStartTag, Variant(static_cast<qint32>(BarcodeKind)));
    m_baseElement.Element_Encode(tags);
    m_text.Encode(tags);
    m_barcode.Encode(tags);
    tags.AddEmptyTag(RecordEndTag);
}

void BarcodeElement::Element_Decode(TagList& tags, ErrorDetails& errors)
{
    while (tags.MoreTags()) {
        const qint16 code = tags.GetNextTag();
        switch (code) {
        case CommonAttrbutes::BlockStartTag:
            Element_Attribs()->Decode(tags, errors);
            break;
        case TextAttributes::BlockTag:
            m_text.Decode(tags, errors);
            break;
        case BarcodeAttributes::BlockTag:
            m_barcode.Decode(tags, errors);
            break;
        case RecordEndTag:
            return;
        default:
            errors.AddLine(QStringLiteral("Unknown tag: ") + QString::number(code));
            break;
        }
    }
}

QString BarcodeElement::Element_ElementName()
{
    return QStringLiteral("Barcode");
}

qint32 BarcodeElement::Element_ElementType()
{
    return BarcodeKind;
}

void BarcodeElement::Element_DeltaMove(double dx, double dy)
{
    m_baseElement.Element_DeltaMove(dx, dy);
}

bool BarcodeElement::Element_Edited()
{
    return m_baseElement.Element_Edited();
}

void BarcodeElement::Element_SetEdited(bool edited)
{
    m_baseElement.Element_SetEdited(edited);
}

bool BarcodeElement::Element_Resize(double dx, double dy, RubberInfo& rubber)
{
    return m_baseElement.Element_Resize(dx, dy, rubber);
}

void BarcodeElement::Element_AlignTo(qint32 operation, double left, double top, double right, double bottom)
{
    m_baseElement.Element_AlignTo(operation, left, top, right, bottom);
}

Variant BarcodeElement::Element_Edit()
{
    // The barcode dialog arrives with the designer; the element answers no value either way.
    return Variant();
}

bool BarcodeElement::Element_HasEditor()
{
    return true;
}

void BarcodeElement::Element_SaveAdditionalFilesTo(const QString&) {}

bool BarcodeElement::Element_ElementSpecific(qint32, const Variant&)
{
    return false;
}

QString BarcodeElement::Element_GetAdditionalDescription()
{
    // The designer's object-list text arrives with the designer.
    return QString();
}

void BarcodeElement::Element_GetFileList(StringList&) {}

TextAttributes* BarcodeElement::Element_GetTextAttributes()
{
    return &m_text;
}

std::shared_ptr<Element> BarcodeElement::Element_Clone()
{
    auto clone = std::make_shared<BarcodeElement>();
    clone->Element_SetAttribs(Element_Attribs()->CopyOf());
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
    m_baseElement.Element_OutputXML(xml, converter);
    m_text.OutputXML(xml, converter);
    m_barcode.OutputXML(xml, converter);
    xml.AddCloseTag(QStringLiteral("barcodefield"));
}
