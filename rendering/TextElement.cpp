#include "rendering/TextElement.h"

#include "foundation/ErrorDetails.h"
#include "foundation/Notifier.h"
#include "foundation/TextHelpers.h"
#include "foundation/XMLStringList.h"
#include "layout/BrlDummyDefs.h"
#include "layout/CommonAttrbutes.h"
#include "layout/RubberInfo.h"
#include "layout/TagList.h"
#include "rendering/Surface.h"
#include "rendering/TextDrawer.h"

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
    m_baseElement.Element_OutlineHidden();
}

void TextElement::Element_DrawMarquee(Surface& surface)
{
    m_baseElement.Element_DrawMarquee(surface);
}

void TextElement::Element_DrawOutline(Surface& surface, const PointSet& points)
{
    m_baseElement.Element_DrawOutline(surface, points);
    // The canvas goes on drawing outlines of this text: the surface stays in XOR mode.
    surface.SetXorMode();
}

void TextElement::Element_AddClick(double x, double y, RubberInfo& rubber)
{
    m_baseElement.PlaceCentred(x, y, rubber);
}

void TextElement::Element_MouseMove(double x, double y, RubberInfo& rubber)
{
    m_baseElement.RubberBand(x, y, rubber, BaseElement::Placing::Centred, QStringLiteral("Place Text"));
    if (Surface* canvas = rubber.Canvas(); canvas != nullptr && m_baseElement.OutlineShown())
        canvas->SetXorMode();
}

void TextElement::Element_ShowOutline(Surface& surface, const PointSet& points)
{
    m_baseElement.Element_ShowOutline(surface, points);
    surface.SetXorMode();
}

void TextElement::Element_OutlineHidden()
{
    m_baseElement.Element_OutlineHidden();
}

void TextElement::SizeToText(Surface& surface, bool useMinimum)
{
    CommonAttrbutes& attribs = m_baseElement.Attribs();
    double width = 0;
    double height = 0;
    TextDrawer(m_text).GetExtents(surface, attribs, width, height);
    if (useMinimum) {
        if (width == 0)
            width = MinimumSize;
        if (height == 0)
            height = MinimumSize;
    }
    attribs.SetWidthValue(width);
    attribs.SetHeightValue(height);
}

bool TextElement::Element_IsAt(double x, double y)
{
    return m_baseElement.Element_IsAt(x, y);
}

void TextElement::Element_FillGrabPoints(Surface& surface, RList& grabPoints, qint16 flags)
{
    BrlDummyDefs::FillElementGrabPoints(*this, surface, grabPoints, flags);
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
    if (m_text.AutoAdjustSize()) {
        const QString question = QStringLiteral(
            "This text has 'Automatically alter grab points' turned on.\r\n"
            "Any resizing will be ignored. Would you like the\r\n"
            "'Automatically alter grab points' option turned off?");
        if (Notifier::Current().Show(Notifier::Kind::YesNo, QStringLiteral("Resize"), question))
            m_text.SetAutoAdjustSize(false);
    }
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
    QString text = m_text.Text();
    if (text.size() > 40)
        text = text.left(40) + QStringLiteral("...");
    RUtils::AppendWithComma(text, QStringLiteral("Font: ") + m_text.FontName() + QLatin1Char(' ') +
                                      QString::number(m_text.Size()) + QStringLiteral("pt"));
    const qint32 background = Element_Attribs()->PenColour();
    if (background != -1)
        RUtils::AppendWithComma(text, BrlDummyDefs::ColourToText(background));
    return text;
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

void TextElement::Element_OutputXML(XMLStringList& xml, BureauConverter& converter)
{
    xml.AddOpenTag(QStringLiteral("textfield"));
    m_baseElement.Element_OutputXML(xml, converter);
    m_text.OutputXML(xml, converter);
    xml.AddCloseTag(QStringLiteral("textfield"));
}
