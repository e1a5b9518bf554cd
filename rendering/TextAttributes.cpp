/*
 * Turns the attributes of a text block into tags and back, into XML and into a one-line summary,
 * and hands drawing and measuring to a TextDrawer. Encode and Decode are a pair built on the same
 * tag codes: what one appends between the opening and closing tags, the other reads back by code.
 * The XML and the summary go one way, with nothing here to read them in again. Drawing works on
 * the stored fields without changing them, though it may change the element's attributes it is
 * given.
 */
#include "rendering/TextAttributes.h"

#include "foundation/ErrorDetails.h"
#include "foundation/TextHelpers.h"
#include "foundation/XMLStringList.h"
#include "layout/BureauConverter.h"
#include "layout/TagList.h"
#include "rendering/TextDrawer.h"

namespace {

// These codes are the stored form of the block, shared by Encode and Decode. Renumbering one makes
// blocks already stored decode into the wrong field or report an unknown tag, so new entries need
// an unused code.
enum Tag : qint16
{
    TagEnd = 10,
    TagText = 31,
    TagFontName = 38,
    TagSize = 39,
    TagJustify = 40,
    TagAutoAdjustSize = 41,
    TagWordWrap = 42,
    TagClipLimits = 43,
    TagBold = 44,
    TagItalic = 45,
    TagUnderline = 46,
    TagAngle = 47,
    TagAutoShrink = 58,
    TagCharWidth = 59,
    TagLineGap = 60,
    TagCharGap = 61,
    TagShadowEnabled = 62,
    TagShadowColour = 63,
    TagShadowLeft = 64,
    TagShadowTop = 65,
    TagShadowSize = 66,
    TagRawText = 114,
};

} // namespace

// Decode picks fields by code, so the order of the entries between the opening and closing tags
// carries no meaning. A new field needs its line here and its case in Decode, or it is lost when a
// layout is stored and read again.
void TextAttributes::Encode(TagList& tags) const
{
    // The opening tag is written here but not expected by Decode: whoever reads the record has to
    // consume it first and then call Decode.
    tags.AddEmptyTag(BlockTag);
    tags.AddTag(TagText, Variant(m_text));
    tags.AddTag(TagFontName, Variant(m_fontName));
    tags.AddTag(TagSize, Variant(m_size));
    tags.AddTag(TagJustify, Variant(m_justify));
    tags.AddTag(TagBold, Variant(m_bold));
    tags.AddTag(TagItalic, Variant(m_italic));
    tags.AddTag(TagUnderline, Variant(m_underline));
    tags.AddTag(TagAutoAdjustSize, Variant(m_autoAdjustSize));
    tags.AddTag(TagWordWrap, Variant(m_wordWrap));
    tags.AddTag(TagClipLimits, Variant(m_clipLimits));
    tags.AddTag(TagAngle, Variant(m_angle));
    tags.AddTag(TagAutoShrink, Variant(m_autoShrink));
    tags.AddTag(TagCharWidth, Variant(m_charWidth));
    tags.AddTag(TagCharGap, Variant(m_charGap));
    tags.AddTag(TagLineGap, Variant(m_lineGap));
    tags.AddTag(TagShadowEnabled, Variant(m_shadowEnabled));
    tags.AddTag(TagShadowColour, Variant(m_shadowColour));
    tags.AddTag(TagShadowLeft, Variant(m_shadowLeft));
    tags.AddTag(TagShadowTop, Variant(m_shadowTop));
    tags.AddTag(TagShadowSize, Variant(m_shadowSize));
    // The raw-text entry is written only when set, so layouts that never use it keep their form.
    if (m_rawText)
        tags.AddTag(TagRawText, Variant(true));
    // The closing tag tells Decode where to stop. Without it the entries that follow in the record
    // would be taken for text attributes.
    tags.AddEmptyTag(TagEnd);
}

// Values go straight into the fields as they are read. When a tag comes twice the later one wins,
// and when a conversion throws, the fields read before it keep their new values.
void TextAttributes::Decode(TagList& tags, ErrorDetails& errors)
{
    while (tags.MoreTags()) {
        const qint16 tag = tags.GetNextTag();
        const Variant value = tags.GetValue();
        switch (tag) {
        case TagEnd:
            // Leaves the cursor to the caller, who goes on with the rest of the record.
            return;
        case TagText:
            m_text = value.ToText();
            break;
        case TagFontName:
            m_fontName = value.ToText();
            break;
        case TagSize:
            m_size = value.ToInteger();
            break;
        case TagJustify:
            m_justify = value.ToInteger();
            break;
        case TagAutoAdjustSize:
            m_autoAdjustSize = value.ToBoolean();
            break;
        case TagWordWrap:
            m_wordWrap = value.ToBoolean();
            break;
        case TagClipLimits:
            m_clipLimits = value.ToBoolean();
            break;
        case TagBold:
            m_bold = value.ToBoolean();
            break;
        case TagItalic:
            m_italic = value.ToBoolean();
            break;
        case TagUnderline:
            m_underline = value.ToBoolean();
            break;
        case TagAngle:
            m_angle = value.ToInteger();
            break;
        case TagAutoShrink:
            m_autoShrink = value.ToBoolean();
            break;
        case TagCharWidth:
            m_charWidth = value.ToInteger();
            break;
        case TagLineGap:
            m_lineGap = value.ToInteger();
            break;
        case TagCharGap:
            m_charGap = value.ToInteger();
            break;
        case TagShadowEnabled:
            m_shadowEnabled = value.ToBoolean();
            break;
        case TagShadowColour:
            // A colour needs more than the 16 bits of the other numbers: white, 0x00FFFFFF, is
            // 16777215.
            m_shadowColour = value.ToLong();
            break;
        case TagShadowLeft:
            m_shadowLeft = value.ToBoolean();
            break;
        case TagShadowTop:
            m_shadowTop = value.ToBoolean();
            break;
        case TagShadowSize:
            m_shadowSize = value.ToInteger();
            break;
        case TagRawText:
            m_rawText = value.ToBoolean();
            break;
        default:
            // An unknown code is reported but does not end the loop, so the known entries behind
            // it are still read.
            errors.AddLine(QStringLiteral("Unknown tag"));
            break;
        }
    }
}

// A text of exactly 40 characters stays whole; one of 45 becomes its first 40 plus three dots.
// With the default font the text "Name" gives "Name, Font: Arial 12pt".
QString TextAttributes::Description() const
{
    constexpr qsizetype ShownCharacters = 40;
    QString description = m_text;
    if (description.size() > ShownCharacters)
        description = description.left(ShownCharacters) + QStringLiteral("...");
    RUtils::AppendWithComma(description, QStringLiteral("Font: ") + m_fontName + QLatin1Char(' ') +
                                             QString::number(m_size) + QStringLiteral("pt"));
    return description;
}

// AutoAdjustSize, CharWidth and RawText get no tag of their own here, unlike in Encode. The
// opening and closing tags must stay paired around everything the converter adds.
void TextAttributes::OutputXML(XMLStringList& xml, BureauConverter& converter) const
{
    xml.AddOpenTag(QStringLiteral("textattr"));
    converter.TextObject(xml, *this);
    xml.AddTagAndValue(QStringLiteral("text"), Variant(m_text));
    xml.AddTagAndValue(QStringLiteral("fontname"), Variant(m_fontName));
    xml.AddTagAndValue(QStringLiteral("fontsize"), Variant(m_size));
    xml.AddTagAndValue(QStringLiteral("justify"), Variant(m_justify));
    xml.AddTagAndValue(QStringLiteral("angle"), Variant(m_angle));
    xml.AddTag(QStringLiteral("bold"), m_bold);
    xml.AddTag(QStringLiteral("italic"), m_italic);
    xml.AddTag(QStringLiteral("underline"), m_underline);
    xml.AddTag(QStringLiteral("autoshrink"), m_autoShrink);
    xml.AddTag(QStringLiteral("wordwrap"), m_wordWrap);
    xml.AddTag(QStringLiteral("clip"), m_clipLimits);
    xml.AddTag(QStringLiteral("shadow"), m_shadowEnabled);
    xml.AddTag(QStringLiteral("shadowleft"), m_shadowLeft);
    xml.AddTag(QStringLiteral("shadowtop"), m_shadowTop);
    xml.AddTagAndColour(QStringLiteral("shadowcolor"), m_shadowColour);
    xml.AddTagAndValue(QStringLiteral("shadowsize"), Variant(m_shadowSize));
    xml.AddTagAndValue(QStringLiteral("LineGap"), Variant(m_lineGap));
    xml.AddTagAndValue(QStringLiteral("CharGap"), Variant(m_charGap));
    xml.AddCloseTag(QStringLiteral("textattr"));
}

// The drawer keeps a reference to these attributes, which is fine for a temporary that ends with
// the call. Shrinking changes the drawer's own size, so the stored font size stays as the user
// chose it.
void TextAttributes::Draw(Surface& surface, CommonAttrbutes& attribs)
{
    TextDrawer(*this).Draw(surface, attribs);
}

// Measures at the stored size even with AutoShrink on, so the result can be wider than the text
// that Draw puts down.
void TextAttributes::GetExtents(Surface& surface, CommonAttrbutes& attribs, double& width, double& height) const
{
    TextDrawer(*this).GetExtents(surface, attribs, width, height);
}
