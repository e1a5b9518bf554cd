#include "rendering/BarcodeAttributes.h"

#include "foundation/ErrorDetails.h"
#include "layout/TagList.h"

namespace {

enum Tag : qint16
{
    TagEnd = 10,
    TagCodeType = 49,
    TagRatio = 50,
    TagCheckDigit = 51,
    TagPrintText = 52,
    TagShowCheckDigit = 109,
};

} // namespace

void BarcodeAttributes::Encode(TagList& tags) const
{
    tags.AddEmptyTag(BlockTag);
    tags.AddTag(TagCodeType, Variant(m_codeType));
    tags.AddTag(TagRatio, Variant(m_ratio));
    tags.AddTag(TagCheckDigit, Variant(m_checkDigit));
    tags.AddTag(TagPrintText, Variant(m_printText));
    tags.AddTag(TagShowCheckDigit, Variant(m_showCheckDigit));
    tags.AddEmptyTag(TagEnd);
}

void BarcodeAttributes::Decode(TagList& tags, ErrorDetails& errors)
{
    while (tags.MoreTags()) {
        const qint16 tag = tags.GetNextTag();
        const Variant value = tags.GetValue();
        switch (tag) {
        case TagEnd:
            return;
        case TagCodeType:
            m_codeType = value.ToInteger();
            break;
        case TagRatio:
            m_ratio = value.ToInteger();
            break;
        case TagCheckDigit:
            m_checkDigit = value.ToBoolean();
            break;
        case TagPrintText:
            m_printText = value.ToBoolean();
            break;
        case TagShowCheckDigit:
            m_showCheckDigit = value.ToBoolean();
            break;
        default:
            errors.AddLine(QStringLiteral("Unknown tag"));
            break;
        }
    }
}

void BarcodeAttributes::Draw(Surface&, CommonAttrbutes&, TextAttributes&)
{
    // Drawing arrives with the surface.
}
