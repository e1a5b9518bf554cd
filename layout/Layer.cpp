#include "layout/Layer.h"

#include "foundation/ErrorDetails.h"
#include "layout/TagList.h"

void Layer::Encode(TagList& tags) const
{
    tags.AddTag(LockedTag, Variant(m_locked));
    tags.AddTag(PrintableTag, Variant(m_printable));
    tags.AddTag(VisibleTag, Variant(m_visible));
    if (m_overlay)
        tags.AddTag(OverlayTag, Variant(true));
    if (m_uv)
        tags.AddTag(UVTag, Variant(true));
    tags.AddEmptyTag(EndTag);
}

void Layer::Decode(TagList& tags, ErrorDetails& errors)
{
    while (tags.MoreTags()) {
        switch (tags.GetNextTag()) {
        case LockedTag:
            m_locked = tags.GetValue().ToBoolean();
            break;
        case PrintableTag:
            m_printable = tags.GetValue().ToBoolean();
            break;
        case VisibleTag:
            m_visible = tags.GetValue().ToBoolean();
            break;
        case OverlayTag:
            m_overlay = tags.GetValue().ToBoolean();
            break;
        case UVTag:
            m_uv = tags.GetValue().ToBoolean();
            break;
        case EndTag:
            return;
        default:
            errors.AddLine(QStringLiteral("Unknown tag"));
            break;
        }
    }
}
