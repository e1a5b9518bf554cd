#include "rendering/BoxElement.h"

#include "foundation/ErrorDetails.h"
#include "layout/BrlDummyDefs.h"
#include "layout/CommonAttrbutes.h"
#include "layout/TagList.h"
#include "foundation/TextHelpers.h"
#include "rendering/GDIBrush.h"
#include "rendering/Shadow.h"
#include "rendering/Surface.h"

BoxElement::BoxElement() = default;

BoxElement::~BoxElement() = default;

std::shared_ptr<Shadow> BoxElement::GetShadowObject()
{
    if (!m_ourShadow)
        m_ourShadow = std::make_shared<Shadow>();
    return m_ourShadow;
}

void BoxElement::SetShadowObject(std::shared_ptr<Shadow> shadow)
{
    m_ourShadow = std::move(shadow);
}

std::shared_ptr<CommonAttrbutes> BoxElement::Element_Attribs()
{
    return m_baseElement.Element_Attribs();
}

void BoxElement::Element_SetAttribs(std::shared_ptr<CommonAttrbutes> attribs)
{
    m_baseElement.Element_SetAttribs(std::move(attribs));
}

void BoxElement::Element_Draw(Surface& surface)
{
    if (!Element_Edited()) {
        GetShadowObject()->Draw(surface, *this);
        const CommonAttrbutes& attribs = *Element_Attribs();
        const qint32 fill = attribs.FillColour();
        auto fillBrush = std::make_shared<GDIBrush>();
        if (fill != -1)
            fillBrush->CreateSolidBrush(fill);
        else
            fillBrush->CreateHollowBrush();
        surface.SetBrush(fillBrush);
        if (m_gradientFill)
            surface.DrawGradientRect(attribs.X(), attribs.Y(), attribs.Width(), attribs.Height(), fill,
                                     m_gradientDestColour, m_gradientLeftRight);
        else
            surface.DrawBorder(attribs.X(), attribs.Y(), attribs.Width(), attribs.Height(), 0,
                               BaseElement::PenStyleFor(fill), fill);
        surface.ReleaseBrush(*fillBrush);
        m_baseElement.DrawBorderOf(surface);
    }
    m_baseElement.Element_OutlineHidden();
}

void BoxElement::Element_DrawMarquee(Surface& surface)
{
    m_baseElement.Element_DrawMarquee(surface);
}

void BoxElement::Element_DrawOutline(Surface& surface, const PointSet& points)
{
    m_baseElement.Element_DrawOutline(surface, points);
}

void BoxElement::Element_AddClick(double x, double y, RubberInfo& rubber)
{
    m_baseElement.PlaceByCorners(x, y, rubber);
}

void BoxElement::Element_MouseMove(double x, double y, RubberInfo& rubber)
{
    m_baseElement.RubberBand(x, y, rubber, BaseElement::Placing::ByCorners, QString());
}

void BoxElement::Element_ShowOutline(Surface& surface, const PointSet& points)
{
    m_baseElement.Element_ShowOutline(surface, points);
}

void BoxElement::Element_OutlineHidden()
{
    m_baseElement.Element_OutlineHidden();
}

bool BoxElement::Element_IsAt(double x, double y)
{
    return m_baseElement.Element_IsAt(x, y);
}

void BoxElement::Element_FillGrabPoints(Surface& surface, RList& grabPoints, qint16 flags)
{
    BrlDummyDefs::FillElementGrabPoints(*this, surface, grabPoints, flags);
}

void BoxElement::Element_Encode(TagList& tags)
{
    tags.AddTag(RecordStartTag, Variant(static_cast<qint32>(BoxKind)));
    m_baseElement.Element_Encode(tags);
    GetShadowObject()->Encode(tags);
    if (m_gradientFill) {
        tags.AddTag(GradientFillTag, Variant(true));
        tags.AddTag(GradientDestColourTag, Variant(m_gradientDestColour));
        tags.AddTag(GradientLeftRightTag, Variant(m_gradientLeftRight));
    }
    tags.AddEmptyTag(RecordEndTag);
}

void BoxElement::Element_Decode(TagList& tags, ErrorDetails& errors)
{
    while (tags.MoreTags()) {
        const qint16 code = tags.GetNextTag();
        const Variant value = tags.GetValue();
        if (GetShadowObject()->DecodeTag(code, value))
            continue;
        switch (code) {
        case CommonAttrbutes::BlockStartTag:
            Element_Attribs()->Decode(tags, errors);
            break;
        case GradientFillTag:
            m_gradientFill = value.ToBoolean();
            break;
        case GradientDestColourTag:
            m_gradientDestColour = value.ToLong();
            break;
        case GradientLeftRightTag:
            m_gradientLeftRight = value.ToBoolean();
            break;
        case RecordEndTag:
            return;
        default:
            errors.AddLine(QStringLiteral("Unknown tag: ") + QString::number(code));
            break;
        }
    }
}

QString BoxElement::Element_ElementName()
{
    return QStringLiteral("Box");
}

qint32 BoxElement::Element_ElementType()
{
    return BoxKind;
}

void BoxElement::Element_DeltaMove(double dx, double dy)
{
    m_baseElement.Element_DeltaMove(dx, dy);
}

bool BoxElement::Element_Edited()
{
    return m_baseElement.Element_Edited();
}

void BoxElement::Element_SetEdited(bool edited)
{
    m_baseElement.Element_SetEdited(edited);
}

bool BoxElement::Element_Resize(double dx, double dy, RubberInfo& rubber)
{
    return m_baseElement.Element_Resize(dx, dy, rubber);
}

void BoxElement::Element_AlignTo(qint32 operation, double left, double top, double right, double bottom)
{
    m_baseElement.Element_AlignTo(operation, left, top, right, bottom);
}

Variant BoxElement::Element_Edit()
{
    // The box property dialog arrives with the designer; the box answers no value either way.
    return Variant();
}

bool BoxElement::Element_HasEditor()
{
    return true;
}

void BoxElement::Element_SaveAdditionalFilesTo(const QString&) {}

bool BoxElement::Element_ElementSpecific(qint32, const Variant&)
{
    return false;
}

QString BoxElement::Element_GetAdditionalDescription()
{
    const CommonAttrbutes& attribs = *Element_Attribs();
    const Shadow& shadow = *GetShadowObject();
    QString text;
    if (shadow.Enabled())
        text = BrlDummyDefs::ColourToText(shadow.Colour()) + QStringLiteral(" Shadow");
    if (m_gradientFill)
        RUtils::AppendWithComma(text, BrlDummyDefs::ColourToText(attribs.FillColour()) +
                                          QStringLiteral(" gradient to ") +
                                          BrlDummyDefs::ColourToText(m_gradientDestColour));
    else if (attribs.FillColour() != -1)
        RUtils::AppendWithComma(text, BrlDummyDefs::ColourToText(attribs.FillColour()) + QStringLiteral(" fill"));
    const qint16 thickness = attribs.BorderThickness();
    if (thickness == 0)
        RUtils::AppendWithComma(text, BrlDummyDefs::ColourToText(attribs.PenColour()) +
                                          QStringLiteral(" hairline border"));
    else if (thickness > 0)
        RUtils::AppendWithComma(text, BrlDummyDefs::ColourToText(attribs.PenColour()) + QLatin1Char(' ') +
                                          QString::number(thickness * 0.25) + QStringLiteral("pt border"));
    return text;
}

void BoxElement::Element_GetFileList(StringList&) {}

TextAttributes* BoxElement::Element_GetTextAttributes()
{
    return nullptr;
}

std::shared_ptr<Element> BoxElement::Element_Clone()
{
    auto clone = std::make_shared<BoxElement>();
    clone->Element_SetAttribs(Element_Attribs()->CopyOf());
    clone->SetShadowObject(GetShadowObject()->CopyOf());
    clone->m_gradientDestColour = m_gradientDestColour;
    clone->m_gradientFill = m_gradientFill;
    clone->m_gradientLeftRight = m_gradientLeftRight;
    return clone;
}

bool BoxElement::Element_ResinBlack()
{
    const CommonAttrbutes& attribs = *Element_Attribs();
    const qint32 fill = attribs.FillColour();
    const qint32 pen = attribs.PenColour();
    const bool black = (fill == 0 && (pen == -1 || pen == 0)) || (fill == -1 && pen == 0);
    return black && !m_gradientFill;
}

void BoxElement::Element_OutputXML(XMLStringList&, BureauConverter&) {}
