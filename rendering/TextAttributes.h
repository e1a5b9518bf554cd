// The look of a block of card text: the field text, font, justification, styles, rotation,
// fitting rules, spacing and drop shadow, stored as the attribute block 37 of text and barcode
// element records. A plain value: copying it (CopyOf) gives an independent set of attributes.
//
// Public API for the layout and the element kinds:
//   - the fields, each read by a member of its own name and written by Set<Name>;
//   - CopyOf: a copy of all fields;
//   - Encode(tags): appends the block, empty tag 37 ... empty tag 10;
//   - Decode(tags, errors): reads from the list's cursor, just behind the opening 37, up to and
//     including the closing 10 (or to the end of the list); each unknown tag adds the line
//     "Unknown tag" to errors and is skipped; a value that does not convert to its field's type
//     throws LbxError. Fields without an entry keep their values.
#pragma once

#include <QString>
#include <QtGlobal>

class BureauConverter;
class CommonAttrbutes;
class ErrorDetails;
class Surface;
class TagList;
class XMLStringList;

class TextAttributes
{
public:
    // The block's own code; its entries follow, the empty tag 10 closes it.
    static constexpr qint16 BlockTag = 37;

    const QString& Text() const { return m_text; }
    void SetText(const QString& text) { m_text = text; }
    const QString& FontName() const { return m_fontName; }
    void SetFontName(const QString& fontName) { m_fontName = fontName; }
    // Points.
    qint16 Size() const { return m_size; }
    void SetSize(qint16 size) { m_size = size; }
    // 0 left, 1 right, any other value centres each line.
    qint16 Justify() const { return m_justify; }
    void SetJustify(qint16 justify) { m_justify = justify; }
    bool Bold() const { return m_bold; }
    void SetBold(bool bold) { m_bold = bold; }
    bool Italic() const { return m_italic; }
    void SetItalic(bool italic) { m_italic = italic; }
    bool Underline() const { return m_underline; }
    void SetUnderline(bool underline) { m_underline = underline; }
    bool AutoAdjustSize() const { return m_autoAdjustSize; }
    void SetAutoAdjustSize(bool autoAdjustSize) { m_autoAdjustSize = autoAdjustSize; }
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool wordWrap) { m_wordWrap = wordWrap; }
    bool ClipLimits() const { return m_clipLimits; }
    void SetClipLimits(bool clipLimits) { m_clipLimits = clipLimits; }
    // Degrees, counter-clockwise.
    qint16 Angle() const { return m_angle; }
    void SetAngle(qint16 angle) { m_angle = angle; }
    bool AutoShrink() const { return m_autoShrink; }
    void SetAutoShrink(bool autoShrink) { m_autoShrink = autoShrink; }
    // Average character width in device pixels; 0 keeps the font's own proportions.
    qint16 CharWidth() const { return m_charWidth; }
    void SetCharWidth(qint16 charWidth) { m_charWidth = charWidth; }
    qint16 CharGap() const { return m_charGap; }
    void SetCharGap(qint16 charGap) { m_charGap = charGap; }
    // Line pitch in percent of the height of "|" in the font.
    qint16 LineGap() const { return m_lineGap; }
    void SetLineGap(qint16 lineGap) { m_lineGap = lineGap; }
    bool RawText() const { return m_rawText; }
    void SetRawText(bool rawText) { m_rawText = rawText; }
    bool ShadowEnabled() const { return m_shadowEnabled; }
    void SetShadowEnabled(bool shadowEnabled) { m_shadowEnabled = shadowEnabled; }
    // 0x00BBGGRR.
    qint32 ShadowColour() const { return m_shadowColour; }
    void SetShadowColour(qint32 shadowColour) { m_shadowColour = shadowColour; }
    bool ShadowLeft() const { return m_shadowLeft; }
    void SetShadowLeft(bool shadowLeft) { m_shadowLeft = shadowLeft; }
    bool ShadowTop() const { return m_shadowTop; }
    void SetShadowTop(bool shadowTop) { m_shadowTop = shadowTop; }
    // The shadow lies ShadowSize + 1 quarter points off the text.
    qint16 ShadowSize() const { return m_shadowSize; }
    void SetShadowSize(qint16 shadowSize) { m_shadowSize = shadowSize; }

    TextAttributes CopyOf() const { return *this; }
    void Encode(TagList& tags) const;
    void Decode(TagList& tags, ErrorDetails& errors);
    // Appends the "textattr" block of the card definition: the converter's own entries first,
    // then the stored text (not expanded), the font, the placement, a tag for each style and
    // fitting rule that is on, and the shadow and spacing.
    void OutputXML(XMLStringList& xml, BureauConverter& converter) const;
    // The designer's object-list summary of the text: the text, cut to its first 40 characters
    // and "..." when longer, then ", " (only after a text) and "Font: <name> <size>pt".
    QString Description() const;

    // Draws the text into the element's rectangle (TextDrawer): shrinking to fit, the shadow, and
    // on screen with AutoAdjustSize the rectangle following the text.
    void Draw(Surface& surface, CommonAttrbutes& attribs);
    // The size of the text at its own size, in millimetres.
    void GetExtents(Surface& surface, CommonAttrbutes& attribs, double& width, double& height) const;

private:
    QString m_text;
    QString m_fontName = QStringLiteral("Arial");
    qint16 m_size = 12;
    qint16 m_justify = 0;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_autoAdjustSize = true;
    bool m_wordWrap = false;
    bool m_clipLimits = false;
    qint16 m_angle = 0;
    bool m_autoShrink = false;
    qint16 m_charWidth = 0;
    qint16 m_charGap = 0;
    qint16 m_lineGap = 100;
    bool m_rawText = false;
    bool m_shadowEnabled = false;
    qint32 m_shadowColour = 0;
    bool m_shadowLeft = false;
    bool m_shadowTop = false;
    qint16 m_shadowSize = 0;
};
