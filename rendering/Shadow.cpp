#include "rendering/Shadow.h"

#include "layout/TagList.h"

std::shared_ptr<Shadow> Shadow::CopyOf() const
{
    return std::make_shared<Shadow>(*this);
}

void Shadow::Draw(Surface&, Element&)
{
    // The shadow is drawn through the surface, which arrives with the drawing.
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
        return false;
    }
}
