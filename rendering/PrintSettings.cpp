/*
 * Writes two print preferences as a tagged block and reads them back by the same tag numbers.
 */
#include "rendering/PrintSettings.h"

#include "foundation/ErrorDetails.h"
#include "layout/TagList.h"

namespace {

// These numbers are part of the stored data: changing one would make Decode misread blocks written
// earlier.
enum Tag : qint16
{
    TagEnd = 10,
    TagBothSides = 56,
    TagSampleData = 57,
};

} // namespace

void PrintSettings::Encode(TagList& tags) const
{
    tags.AddEmptyTag(BlockTag);
    tags.AddTag(TagBothSides, Variant(m_bothSides));
    tags.AddTag(TagSampleData, Variant(m_sampleData));
    tags.AddEmptyTag(TagEnd);
}

void PrintSettings::Decode(TagList& tags, ErrorDetails& errors)
{
    // Tags may come in any order, and a preference whose tag is absent keeps the value it had
    // before the call.
    while (tags.MoreTags()) {
        const qint16 tag = tags.GetNextTag();
        switch (tag) {
        case TagEnd:
            return;
        case TagBothSides:
            m_bothSides = tags.GetValue().ToBoolean();
            break;
        case TagSampleData:
            m_sampleData = tags.GetValue().ToBoolean();
            break;
        default:
            errors.AddLine(QStringLiteral("Unknown tag: %1").arg(tag));
            break;
        }
    }
}
