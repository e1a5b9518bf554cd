// The drawing side of a block of card text: draws or measures the text of a TextAttributes into
// an element's rectangle on a Surface, with shrinking to fit, a drop shadow and the element's
// size following the text on screen. The text is laid out with inline style tags, line feeds,
// word wrap, justification and rotation, on the device-text path (GdiTextLayout) or, when the
// surface asks for precision fonts, character by character (WYSIWYGText).
//
// The element's colours come from its CommonAttrbutes: FillColour is the text colour, PenColour
// the colour of the box behind the text, -1 none.
#pragma once

#include <QtGlobal>
#include <memory>

class CommonAttrbutes;
class GDIFont;
class Surface;
class TextAttributes;
class TextRenderResult;
struct LogFont;

class TextDrawer
{
public:
    // Font kinds that DetermineFontType answers.
    enum FontType : qint32
    {
        TrueTypeFont = 1,
        VectorFont = 2,
        OtherFont = 3,
    };

    // The attributes must outlive the drawer.
    explicit TextDrawer(const TextAttributes& attributes);

    const TextAttributes& Attributes() const { return m_attributes; }

    // Measures, shrinks when asked, draws the shadow and then the text; on a surface that is not
    // a printer, with AutoAdjustSize, the element takes the text's size first (never below 1 mm).
    void Draw(Surface& surface, CommonAttrbutes& attribs);
    // The size of the text at its own size, in millimetres.
    void GetExtents(Surface& surface, CommonAttrbutes& attribs, double& width, double& height);

    // The offset of a line in its box: 0 for justify 0, the whole gap for 1, half the gap
    // (halves to the even neighbour) for any other value; negative when the line is wider.
    static qint32 JustifyOffset(qint16 justify, qint32 lineLength, qint32 boxWidth);
    qint32 JustifyOffset(qint32 lineLength, qint32 boxWidth) const;

    // New fonts for the attributes at the size in use, turned by the angle or not.
    std::shared_ptr<GDIFont> GetBaseFont(Surface& surface) const;
    std::shared_ptr<GDIFont> GetBaseFontNoAngle(Surface& surface) const;
    // The font size of the drawing or measuring in progress.
    qint16 CurrentSize() const { return m_sizeInUse; }
    void SetSizeInUse(qint16 size) { m_sizeInUse = size; }
    // Whether the face is a TrueType, a vector or another (bitmap) font.
    qint32 DetermineFontType(Surface& surface) const;
    // The font description for the element at the size in use.
    void FillLogFont(Surface& surface, LogFont& logFont, const CommonAttrbutes& attribs) const;

    // One pass of layout: measures (nothing drawn) or draws, filling the result. A surface that
    // asks for precision fonts lays TrueType and vector faces out character by character
    // (WYSIWYGText); every other text takes the device-text path (GdiTextLayout).
    void RenderText(Surface& surface, CommonAttrbutes& attribs, bool measureOnly, TextRenderResult& result);
    // The precise path: measuring fills only the result's width and height.
    void RenderPrecise(Surface& surface, CommonAttrbutes& attribs, bool measureOnly, TextRenderResult& result);

private:
    std::shared_ptr<GDIFont> MakeBaseFont(Surface& surface, bool turned) const;

    const TextAttributes& m_attributes;
    qint16 m_sizeInUse;
};
