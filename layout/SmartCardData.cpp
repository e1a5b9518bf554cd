/*
 * Writes the smart-card settings as a tagged block and reads them back, and recognises a capable
 * printer by its name alone. Encode writes either the whole block or nothing; Decode marks the
 * object as read, which makes a later Encode write it even with default values.
 */
#include "layout/SmartCardData.h"

#include "foundation/ErrorDetails.h"
#include "layout/TagList.h"

namespace {

enum Tag : qint16
{
    TagEnd = 10,
    TagData = 31,
    TagEnabled = 36,
    TagOffset = 83,
    TagPIN = 102,
};

} // namespace

void SmartCardData::Encode(TagList& tags) const
{
    // A new object supplies the defaults for comparison, so they are stated just once, in the
    // class.
    const SmartCardData fresh;
    const bool keep =
        m_enabled || m_decoded || m_pin != fresh.m_pin || m_data != fresh.m_data || m_offset != fresh.m_offset;
    if (!keep)
        return;

    tags.AddEmptyTag(BlockTag);
    tags.AddTag(TagEnabled, Variant(m_enabled));
    // The PIN goes into the stream as it is; the layout file scrambles the whole stream.
    tags.AddTag(TagPIN, Variant(m_pin));
    tags.AddTag(TagData, Variant(m_data));
    tags.AddTag(TagOffset, Variant(m_offset));
    tags.AddEmptyTag(TagEnd);
}

void SmartCardData::Decode(TagList& tags, ErrorDetails& errors)
{
    // Set before the loop, so a block that breaks off midway still counts as read. Fields whose
    // tags are absent keep the values they had.
    m_decoded = true;
    while (tags.MoreTags()) {
        const qint16 tag = tags.GetNextTag();
        switch (tag) {
        case TagEnd:
            return;
        case TagData:
            m_data = tags.GetValue().ToText();
            break;
        case TagOffset:
            m_offset = tags.GetValue().ToText();
            break;
        case TagEnabled:
            m_enabled = tags.GetValue().ToBoolean();
            break;
        case TagPIN:
            m_pin = tags.GetValue().ToText();
            break;
        default:
            errors.AddLine(QStringLiteral("Unknown tag %1").arg(tag));
            break;
        }
    }
}

bool SmartCardData::CanWeEncodeTo(const QString& printerName)
{
    return printerName.contains(QStringLiteral("HDP5000"), Qt::CaseInsensitive);
}
