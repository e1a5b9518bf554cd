/*
 * Draws a text in passes: measure, shrink until the width fits, draw the shadow, let the element
 * follow the text, then draw the text itself. Each pass goes through RenderText, which picks the
 * precise or the device-text path from the surface and the font, so measuring and drawing agree.
 * The passes share the size in use, which the font methods read; it has to be set before a font is
 * made. Draw changes the element's pen colour for a while and puts it back at the end.
 */
#include "rendering/TextDrawer.h"

#include "expressions/LoaderFieldText.h"
#include "foundation/Variant.h"
#include "layout/BrlDummyDefs.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Layout.h"
#include "rendering/GDIFont.h"
#include "rendering/GdiTextLayout.h"
#include "rendering/LogFont.h"
#include "rendering/Surface.h"
#include "rendering/TextAttributes.h"
#include "rendering/TextRenderResult.h"
#include "rendering/WYSIWYGText.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <cmath>

namespace {

// The smallest size that shrinking reaches, in points.
constexpr qint16 SmallestShrinkSize = 2;
constexpr quint8 DefaultCharSet = 1;
constexpr qint32 NormalWeight = 400;
constexpr qint32 BoldWeight = 700;

} // namespace

// Starting from the attributes' size lets fonts be asked for before any drawing or measuring.
TextDrawer::TextDrawer(const TextAttributes& attributes) : m_attributes(attributes), m_sizeInUse(attributes.Size()) {}

void TextDrawer::Draw(Surface& surface, CommonAttrbutes& attribs)
{
    // An earlier Draw may have left a shrunken size behind, so each one starts again from the full
    // size.
    m_sizeInUse = m_attributes.Size();
    TextRenderResult result;
    RenderText(surface, attribs, true, result);
    if (m_attributes.AutoShrink()) {
        // Only the width counts; a text that is too high is not shrunk. With a box of 40 mm and a
        // text 50 mm wide at 12 points, the width is roughly 46 at 11, 42 at 10 and 37.5 at 9,
        // where the loop stops. At the smallest size it ends even if the text is still too wide.
        while (result.Width() > attribs.Width() && m_sizeInUse > SmallestShrinkSize) {
            --m_sizeInUse;
            result.Clear();
            RenderText(surface, attribs, true, result);
        }
    }
    // Kept because the background is switched off below once the shadow has been drawn.
    const qint32 penColour = attribs.PenColour();
    if (m_attributes.ShadowEnabled()) {
        // The shadow is the same text drawn from a copy of the element, moved and recoloured. The
        // copy keeps the pen colour, so the background box is painted in this pass. The text pass
        // then has to go without a box, or it would cover the shadow.
        std::shared_ptr<CommonAttrbutes> shadow = attribs.CopyOf();
        shadow->SetFillColour(m_attributes.ShadowColour());
        // A ShadowSize of 3 gives (3 + 1) / 4 = 1 point, about 0.35 mm; 0 still gives a quarter
        // point.
        const float offset = float(BrlDummyDefs::PointsToMm(Variant((m_attributes.ShadowSize() + 1) / 4.0)).ToDouble());
        shadow->SetX(attribs.X() + (m_attributes.ShadowLeft() ? -offset : offset));
        shadow->SetY(attribs.Y() + (m_attributes.ShadowTop() ? -offset : offset));
        RenderText(surface, *shadow, false, result);
        attribs.SetPenColour(-1);
    }
    // Printing leaves the element's box alone. Width and height are tested separately, so an empty
    // or tiny text keeps the old measure instead of collapsing the box.
    if (!surface.IsTargetPrinter() && m_attributes.AutoAdjustSize()) {
        if (result.Width() >= 1.0)
            attribs.SetWidthValue(result.Width());
        if (result.Height() >= 1.0)
            attribs.SetHeightValue(result.Height());
    }
    // The attributes belong to the caller, so the pen colour is put back on failure too; otherwise
    // the element would lose its background for good.
    try {
        RenderText(surface, attribs, false, result);
    } catch (...) {
        attribs.SetPenColour(penColour);
        throw;
    }
    attribs.SetPenColour(penColour);
}

// Sets the size in use back to the full size, so a size set through SetSizeInUse does not affect
// the measurement.
void TextDrawer::GetExtents(Surface& surface, CommonAttrbutes& attribs, double& width, double& height)
{
    m_sizeInUse = m_attributes.Size();
    TextRenderResult result;
    RenderText(surface, attribs, true, result);
    width = result.Width();
    height = result.Height();
}

// In a box of 100, a line of 60 starts at 0, 40 or 20 for left, right and centred; a line of 120
// starts at 0, -20 or -10. Dividing as a double keeps the half for the rounding.
qint32 TextDrawer::JustifyOffset(qint16 justify, qint32 lineLength, qint32 boxWidth)
{
    switch (justify) {
    case 0:
        return 0;
    case 1:
        return boxWidth - lineLength;
    default:
        return Surface::RoundToLong((double(boxWidth) - lineLength) / 2.0);
    }
}

qint32 TextDrawer::JustifyOffset(qint32 lineLength, qint32 boxWidth) const
{
    return JustifyOffset(m_attributes.Justify(), lineLength, boxWidth);
}

std::shared_ptr<GDIFont> TextDrawer::GetBaseFont(Surface& surface) const
{
    return MakeBaseFont(surface, true);
}

std::shared_ptr<GDIFont> TextDrawer::GetBaseFontNoAngle(Surface& surface) const
{
    return MakeBaseFont(surface, false);
}

std::shared_ptr<GDIFont> TextDrawer::MakeBaseFont(Surface& surface, bool turned) const
{
    // A default element stands in, black on the resin panel so that the font is not smoothed
    // there.
    CommonAttrbutes standIn;
    if (surface.OptimiseForKPanel())
        standIn.SetFillColour(0);
    LogFont logFont;
    FillLogFont(surface, logFont, standIn);
    if (!turned) {
        logFont.m_escapement = 0;
        logFont.m_orientation = 0;
    }
    auto font = std::make_shared<GDIFont>();
    font->CreateFromLogFont(logFont);
    return font;
}

// QFontInfo tells which font was really matched, so a face that is not installed is judged by its
// substitute.
qint32 TextDrawer::DetermineFontType(Surface&) const
{
    LogFont logFont;
    logFont.SetFaceName(m_attributes.FontName());
    const QString family = QFontInfo(GDIFont::MakeFont(logFont)).family();
    // Outline fonts here are TrueType or OpenType; no vector faces of the old kind exist.
    if (QFontDatabase::isSmoothlyScalable(family))
        return TrueTypeFont;
    return OtherFont;
}

void TextDrawer::FillLogFont(Surface& surface, LogFont& logFont, const CommonAttrbutes& attribs) const
{
    logFont = LogFont();
    // Negative as in a Windows LOGFONT, where it means the height of the characters without the
    // internal leading. 12 points at 300 dots per inch are 50 pixels, giving -50.
    logFont.m_height = -Surface::RoundToLong(surface.dPointToPixelSizeY(m_sizeInUse));
    logFont.m_width = m_attributes.CharWidth();
    // Tenths of a degree: an angle of 45 becomes 450.
    logFont.m_escapement = qint32(m_attributes.Angle()) * 10;
    logFont.m_orientation = logFont.m_escapement;
    logFont.m_weight = m_attributes.Bold() ? BoldWeight : NormalWeight;
    logFont.m_italic = m_attributes.Italic() ? 1 : 0;
    logFont.m_underline = m_attributes.Underline() ? 1 : 0;
    logFont.m_charSet = DefaultCharSet;
    // Both conditions are needed: text in another colour keeps its natural quality even on a
    // surface optimised for the resin panel.
    logFont.m_quality = surface.OptimiseForKPanel() && attribs.FillColour() == 0 ? LogFont::NonAntialiasedQuality
                                                                                 : LogFont::NaturalQuality;
    logFont.SetFaceName(m_attributes.FontName());
}

void TextDrawer::RenderText(Surface& surface, CommonAttrbutes& attribs, bool measureOnly, TextRenderResult& result)
{
    if (surface.UsePrecisionFonts()) {
        const qint32 type = DetermineFontType(surface);
        if (type == TrueTypeFont || type == VectorFont) {
            RenderPrecise(surface, attribs, measureOnly, result);
            return;
        }
    }
    GdiTextLayout(*this, surface, attribs, measureOnly, result).Run();
}

// The text is expanded and laid out anew in each pass, also for each shrinking step. Measuring and
// drawing share that layout code, so their line breaks match when size and box are the same.
void TextDrawer::RenderPrecise(Surface& surface, CommonAttrbutes& attribs, bool measureOnly, TextRenderResult& result)
{
    // Expressions are evaluated and escape codes always processed; raw text is a device-text
    // setting.
    const QString text = Loader::ExpandFieldText(m_attributes.Text(), attribs.CardDesign(), true, false);
    WYSIWYGText block;
    block.Layout(text, *this, attribs, surface);
    // A width of 100.2 pixels is reported as 101, converted to millimetres. Drawing leaves the
    // result as it was, so Draw still has the measured size afterwards.
    if (measureOnly) {
        double width = 0;
        double height = 0;
        block.GetExtents(width, height);
        // Up to whole pixels: an element that takes this size gets back a box at least as wide as
        // its lines, so that none of them breaks when the text is drawn into it.
        width = std::ceil(width);
        double widthMm = 0;
        double heightMm = 0;
        surface.PixelSizeTomm(float(width), float(height), widthMm, heightMm);
        result.SetWidth(widthMm);
        result.SetHeight(heightMm);
        return;
    }
    block.Render(surface.ToPixelX(attribs.X()), surface.ToPixelY(attribs.Y()), surface, *this, attribs);
}
