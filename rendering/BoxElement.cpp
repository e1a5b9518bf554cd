/*
 * Paints a box in layers from back to front and describes, saves and copies the same settings.
 * Fill and border come from the common attributes, the gradient from the box's own members, and
 * the shadow from a separate object that also writes and reads its own tags. Colour -1 means
 * transparent and 0 is black, and the drawing, the description and the black-only test all rely on
 * this.
 */
#include "rendering/BoxElement.h"

#include "foundation/ErrorDetails.h"
#include "foundation/TextHelpers.h"
#include "layout/BrlDummyDefs.h"
#include "layout/CommonAttrbutes.h"
#include "layout/TagList.h"
#include "rendering/ElementEditor.h"
#include "rendering/GDIBrush.h"
#include "rendering/Shadow.h"
#include "rendering/Surface.h"

BoxElement::BoxElement() : BaseElement(Placing::ByCorners) {}

BoxElement::~BoxElement() = default;

std::shared_ptr<Shadow> BoxElement::GetShadowObject()
{
    // Created on demand, so the methods here go through this getter and need no null check;
    // reading m_ourShadow directly could meet a null pointer.
    if (!m_ourShadow)
        m_ourShadow = std::make_shared<Shadow>();
    return m_ourShadow;
}

void BoxElement::SetShadowObject(std::shared_ptr<Shadow> shadow)
{
    m_ourShadow = std::move(shadow);
}

void BoxElement::Element_Draw(Surface& surface)
{
    if (!Element_Edited()) {
        // The order makes the layers: the shadow lies under the fill, and the border comes last so
        // that the fill cannot cover it.
        GetShadowObject()->Draw(surface, *this);
        const CommonAttrbutes& attribs = *Element_Attribs();
        const qint32 fill = attribs.FillColour();
        auto fillBrush = std::make_shared<GDIBrush>();
        // -1 is no colour a solid brush could paint, so a transparent fill takes a hollow brush
        // and, through PenStyleFor below, no pen either.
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
        // The fill brush is given back before the border is drawn, which works with a hollow brush
        // of its own.
        surface.ReleaseBrush(*fillBrush);
        DrawBorderOf(surface);
    }
    Element_OutlineHidden();
}

void BoxElement::Element_Encode(TagList& tags)
{
    EncodeRecord(tags, [&] {
        GetShadowObject()->Encode(tags);
        // The three tags go together. A box whose gradient is off does not save its second colour
        // and direction, so a new element read from that record has the defaults 0 and false.
        if (m_gradientFill) {
            tags.AddTag(GradientFillTag, Variant(true));
            tags.AddTag(GradientDestColourTag, Variant(m_gradientDestColour));
            tags.AddTag(GradientLeftRightTag, Variant(m_gradientLeftRight));
        }
    });
}

void BoxElement::Element_Decode(TagList& tags, ErrorDetails& errors)
{
    DecodeRecord(tags, errors, [&](qint16 code) {
        const Variant value = tags.GetValue();
        // The shadow is asked first and takes its own tags, 62 to 66; whatever it declines is
        // tried as a gradient tag, and a false answer makes DecodeRecord report the tag as
        // unknown.
        if (GetShadowObject()->DecodeTag(code, value))
            return true;
        switch (code) {
        case GradientFillTag:
            m_gradientFill = value.ToBoolean();
            return true;
        case GradientDestColourTag:
            m_gradientDestColour = value.ToLong();
            return true;
        case GradientLeftRightTag:
            m_gradientLeftRight = value.ToBoolean();
            return true;
        default:
            return false;
        }
    });
}

QString BoxElement::Element_ElementName()
{
    return QStringLiteral("Box");
}

qint32 BoxElement::Element_ElementType()
{
    return BoxKind;
}

Variant BoxElement::Element_Edit()
{
    ElementEditor::Current().EditBox(*this);
    return Variant();
}

bool BoxElement::Element_HasEditor()
{
    return true;
}

QString BoxElement::Element_GetAdditionalDescription()
{
    const CommonAttrbutes& attribs = *Element_Attribs();
    const Shadow& shadow = *GetShadowObject();
    QString text;
    if (shadow.Enabled())
        text = BrlDummyDefs::ColourToText(shadow.Colour()) + QStringLiteral(" Shadow");
    // A gradient is described even when FillColour is -1, while a plain fill is named only when it
    // has a colour.
    if (m_gradientFill)
        RUtils::AppendWithComma(text, BrlDummyDefs::ColourToText(attribs.FillColour()) +
                                          QStringLiteral(" gradient to ") +
                                          BrlDummyDefs::ColourToText(m_gradientDestColour));
    else if (attribs.FillColour() != -1)
        RUtils::AppendWithComma(text, BrlDummyDefs::ColourToText(attribs.FillColour()) + QStringLiteral(" fill"));
    // Thickness counts quarter points: 0 is a hairline, 3 gives "0.75pt border" and 4 gives "1pt
    // border". A negative value adds no text, just as DrawBorderOf draws nothing for it.
    const qint16 thickness = attribs.BorderThickness();
    if (thickness == 0)
        RUtils::AppendWithComma(text,
                                BrlDummyDefs::ColourToText(attribs.PenColour()) + QStringLiteral(" hairline border"));
    else if (thickness > 0)
        RUtils::AppendWithComma(text, BrlDummyDefs::ColourToText(attribs.PenColour()) + QLatin1Char(' ') +
                                          QString::number(thickness * 0.25) + QStringLiteral("pt border"));
    return text;
}

std::shared_ptr<Element> BoxElement::Element_Clone()
{
    auto clone = NewOfKind<BoxElement>();
    // The clone needs a shadow of its own; passing the shared pointer on would make a change to
    // one box's shadow show in the other.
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
    // Fill 0 with pen -1 passes, and so does fill -1 with pen 0. Fill 0 with pen 255 fails because
    // of the coloured pen, and -1 for both fails because nothing black is left.
    const bool black = (fill == 0 && (pen == -1 || pen == 0)) || (fill == -1 && pen == 0);
    return black && !m_gradientFill;
}

void BoxElement::Element_OutputXML(XMLStringList&, BureauConverter&) {}
