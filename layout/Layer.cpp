/*
 * Gives a layer its starting flags by number and carries those flags to and from the tag list.
 * Encode and Decode rely on AsNew: loading starts from the new layer's flags, so only differences
 * from them need extra tags.
 */
#include "layout/Layer.h"

#include "foundation/ErrorDetails.h"
#include "layout/TagList.h"

Layer Layer::AsNew(int number)
{
    Layer layer;
    layer.m_printable = number >= 1 && number <= 10;
    layer.m_visible = true;
    layer.m_locked = number == 0;
    layer.m_overlay = number == 11;
    layer.m_uv = number == 12;
    return layer;
}

void Layer::Encode(TagList& tags, const Layer& asNew) const
{
    tags.AddTag(LockedTag, Variant(m_locked));
    tags.AddTag(PrintableTag, Variant(m_printable));
    tags.AddTag(VisibleTag, Variant(m_visible));
    // Layer 3 with no overlay flag writes no tag 112. Layer 11 with the flag cleared writes 112 as
    // False, because a reader would otherwise keep the True from AsNew.
    if (m_overlay || asNew.m_overlay)
        tags.AddTag(OverlayTag, Variant(m_overlay));
    if (m_uv || asNew.m_uv)
        tags.AddTag(UVTag, Variant(m_uv));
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
