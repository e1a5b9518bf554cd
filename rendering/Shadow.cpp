/*
 * Draws an element's drop shadow as a filled rectangle shifted diagonally, and converts its five
 * settings to and from tags. Encode and DecodeTag share the tag codes, so a setting added to one
 * needs its counterpart in the other.
 */
#include "rendering/Shadow.h"

#include "layout/CommonAttrbutes.h"
#include "layout/Element.h"
#include "layout/TagList.h"
#include "rendering/GDIBrush.h"
#include "rendering/GDIPen.h"
#include "rendering/Surface.h"

std::shared_ptr<Shadow> Shadow::CopyOf() const
{
    return std::make_shared<Shadow>(*this);
}

float Shadow::Offset() const
{
    // Size 3 gives (3 + 1) x 0.25 = 1 mm, and size 0 still gives 0.25 mm.
    return float(m_size + 1) * 0.25f;
}

void Shadow::Draw(Surface& surface, Element& element)
{
    if (!m_enabled)
        return;
    const double d = Offset();
    // Both axes shift by the full distance, so 1 mm moves the rectangle 1 mm sideways and 1 mm up
    // or down.
    const double dx = m_left ? -d : d;
    const double dy = m_top ? -d : d;
    auto brush = std::make_shared<GDIBrush>();
    brush->CreateSolidBrush(m_colour);
    surface.SetBrush(brush);
    const CommonAttrbutes& attribs = *element.Element_Attribs();
    surface.DrawBorder(attribs.X() + dx, attribs.Y() + dy, attribs.Width(), attribs.Height(), 0, GDIPen::Solid,
                       m_colour);
    surface.ReleaseBrush(*brush);
}

void Shadow::Encode(TagList& tags) const
{
    tags.AddTag(EnabledTag, Variant(m_enabled));
    tags.AddTag(ColourTag, Variant(m_colour));
    tags.AddTag(LeftTag, Variant(m_left));
    tags.AddTag(TopTag, Variant(m_top));
    tags.AddTag(SizeTag, Variant(m_size));
}

bool Shadow::DecodeTag(qint16 code, const Variant& value)
{
    switch (code) {
    case EnabledTag:
        m_enabled = value.ToBoolean();
        return true;
    case ColourTag:
        m_colour = value.ToLong();
        return true;
    case LeftTag:
        m_left = value.ToBoolean();
        return true;
    case TopTag:
        m_top = value.ToBoolean();
        return true;
    case SizeTag:
        m_size = value.ToInteger();
        return true;
    default:
        // No field has changed here, so the caller can still handle the code itself.
        return false;
    }
}
