#include "rendering/TextElement.h"

#include "foundation/ErrorDetails.h"
#include "layout/CommonAttrbutes.h"
#include "layout/TagList.h"

TextElement::TextElement()
{
    m_text.SetText(QStringLiteral("12345678"));
    CommonAttrbutes& attribs = m_baseElement.Attribs();
    attribs.SetFillColour(0);
    attribs.SetPenColour(-1);
}

TextElement::~TextElement() = default;

std::shared_ptr<CommonAttrbutes> TextElement::Element_Attribs()
{
    return m_baseElement.Element_Attribs();
}

void TextElement::Element_SetAttribs(std::shared_ptr<CommonAttrbutes> attribs)
{
    m_baseElement.Element_SetAttribs(std::move(attribs));
}

void TextElement::Element_Draw(Surface& surface)
{
    if (!Element_Edited())
        m_text.Draw(surface, m_baseElement.Attribs());
}

void TextElement::Element_DrawMarquee(Surface& surface)
{
    m_baseElement.Element_DrawMarquee(surface);
}

void TextElement::Element_DrawOutline(Surface&, const PointSet&)
{
    // The XOR outline arrives with the surface.
}

void TextElement::Element_AddClick(double, double, RubberInfo&)
{
    // Placing with the mouse arrives with the designer's canvas and the surface.
}

void TextElement::Element_MouseMove(double, double, RubberInfo&)
{
    // The rubber band arrives with the designer's canvas and the surface.
}

void TextElement::Element_ShowOutline(Surface&, const PointSet&)
{
    // The XOR outline arrives with the surface.
}

void TextElement::Element_OutlineHidden()
{
    // The outline's on-screen flag arrives with the surface.
}

bool TextElement::Element_IsAt(double x, double y)
{
    return m_baseElement.Element_IsAt(x, y);
}

void TextElement::Element_FillGrabPoints(Surface&, RList&, qint16)
{
    // Grab points go through the host's grab-point procedure, which arrives with the drawing.
}

void TextElement::Element_Encode(TagList& tags)
{
    tags.AddTag(RecordStartTag, Variant(static_cast<qint32>(TextKind)));
    m_baseElement.Element_Encode(tags);
    m_text.Encode(tags);
    tags.AddEmptyTag(RecordEndTag);
}

void TextElement::Element_Decode(TagList& tags, ErrorDetails& errors)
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
        case RecordEndTag:
            return;
        default:
            errors.AddLine(QStringLiteral("Unknown tag: ") + QString::number(code));
            break;
        }
    }
}

QString TextElement::Element_ElementName()
{
    return QStringLiteral("Text");
}

qint32 TextElement::Element_ElementType()
{
    return TextKind;
}

void TextElement::Element_DeltaMove(double dx, double dy)
{
    m_baseElement.Element_DeltaMove(dx, dy);
}

bool TextElement::Element_Edited()
{
    return m_baseElement.Element_Edited();
}

void TextElement::Element_SetEdited(bool edited)
{
    m_baseElement.Element_SetEdited(edited);
}

bool TextElement::Element_Resize(double dx, double dy, RubberInfo& rubber)
{
    // The offer to switch automatic sizing off arrives with the designer.
    return m_baseElement.Element_Resize(dx, dy, rubber);
}

void TextElement::Element_AlignTo(qint32 operation, double left, double top, double right, double bottom)
{
    m_baseElement.Element_AlignTo(operation, left, top, right, bottom);
}

Variant TextElement::Element_Edit()
{
    // The text property dialog arrives with the designer; the element answers no value either way.
    return Variant();
}

bool TextElement::Element_HasEditor()
{
    return true;
}

void TextElement::Element_SaveAdditionalFilesTo(const QString&) {}

bool TextElement::Element_ElementSpecific(qint32, const Variant&)
{
    return false;
}

QString TextElement::Element_GetAdditionalDescription()
{
    // The designer's object-list text arrives with the designer.
    return QString();
}

void TextElement::Element_GetFileList(StringList&) {}

TextAttributes* TextElement::Element_GetTextAttributes()
{
    return &m_text;
}

std::shared_ptr<Element> TextElement::Element_Clone()
{
    auto clone = std::make_shared<TextElement>();
    clone->Element_SetAttribs(Element_Attribs()->CopyOf());
    clone->m_text = m_text.CopyOf();
    return clone;
}

bool TextElement::Element_ResinBlack()
{
    return Element_Attribs()->FillColour() == 0;
}
