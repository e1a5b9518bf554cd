/*
 * Walks a text block once, cutting it at spaces, line breaks and style tags, and either measures
 * or draws each segment. Run selects the font, SetUp fixes the origin, LayOut gathers characters
 * in a buffer that PlaceWord, EndLine or WriteBeforeTag empties, and Finish places the rest and
 * stores the block's size. A measuring pass records line lengths in the result and a drawing pass
 * reads them to justify its lines, so measuring comes first. Text before a tag is placed before
 * the tag changes the font.
 */
#include "rendering/GdiTextLayout.h"

#include "expressions/LoaderFieldText.h"
#include "foundation/LbxError.h"
#include "foundation/NumberHelpers.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Layout.h"
#include "rendering/GDIFont.h"
#include "rendering/Surface.h"
#include "rendering/TextAttributes.h"
#include "rendering/TextDrawer.h"
#include "rendering/TextRenderResult.h"

#include <cmath>

namespace {

constexpr qint32 NormalWeight = 400;
constexpr qint32 BoldWeight = 700;
// Character positions are 16-bit.
constexpr int LongestText = 32767;

// Puts the surface's text spacing and font back however the pass ends.
class PassCleanup
{
public:
    PassCleanup(Surface& surface, const std::shared_ptr<GDIFont>& font) : m_surface(surface), m_font(font) {}
    ~PassCleanup()
    {
        m_surface.SetTextCharacterExtra(0);
        if (m_font)
            m_surface.ReleaseFont(*m_font);
    }
    PassCleanup(const PassCleanup&) = delete;
    PassCleanup& operator=(const PassCleanup&) = delete;

private:
    Surface& m_surface;
    const std::shared_ptr<GDIFont>& m_font;
};

} // namespace

GdiTextLayout::GdiTextLayout(const TextDrawer& drawer, Surface& surface, CommonAttrbutes& attribs, bool measureOnly,
                             TextRenderResult& result)
    : m_drawer(drawer), m_attributes(drawer.Attributes()), m_surface(surface), m_attribs(attribs),
      m_measureOnly(measureOnly), m_result(result)
{
}

void GdiTextLayout::Run()
{
    m_drawer.FillLogFont(m_surface, m_logFont, m_attribs);
    // A shared pointer is required here, because ReplaceFont selects the font again through
    // shared_from_this.
    m_font = std::make_shared<GDIFont>();
    m_font->CreateFromLogFont(m_logFont);
    m_surface.SetFont(m_font);
    const PassCleanup cleanup(m_surface, m_font);

    QString text = Loader::ExpandFieldText(m_attributes.Text(), m_attribs.CardDesign(), true, m_attributes.RawText());
    if (text.size() > LongestText)
        throw LbxError(LbxError::Overflow);
    m_surface.SetTextCharacterExtra(m_attributes.CharGap());
    // The line pitch is a percentage of the height of the starting font: a gap of 120 and a height
    // of 20 give 24 pixels. It is taken once, so tags do not change it.
    m_pitch = Surface::RoundToLong(m_attributes.LineGap() / 100.0 * m_surface.TextHeight(QStringLiteral("|")));
    // The added space makes LayOut place the last word like the others.
    if (m_attributes.WordWrap())
        text += u' ';
    SetUp();
    // Raw text skips LayOut, so tags and line breaks stay in it as characters and Finish places it
    // as one segment.
    if (m_attributes.RawText())
        m_buffer = text;
    else
        LayOut(text);
    Finish();
}

void GdiTextLayout::SetUp()
{
    const double angle = RUtils::DegreesToRadians(m_attributes.Angle());
    m_cos = std::cos(angle);
    m_sin = std::sin(angle);
    if (m_attributes.Angle() == 0) {
        m_cos = 1;
        m_sin = 0;
        m_x0 = m_surface.ToPixelX(m_attribs.X());
        m_y0 = m_surface.ToPixelY(m_attribs.Y());
    } else {
        // The block turns about the middle of the element's top edge.
        m_x0 = m_surface.ToPixelX(m_attribs.X() + (1 - m_cos) * m_attribs.Width() / 2);
        // With X 10, width 40 and 90 degrees, the origin lies at 30 across and 20 below the top
        // edge. The first line runs upwards from there and passes the middle of that edge.
        m_y0 = m_surface.ToPixelY(m_attribs.Y() + m_sin * m_attribs.Width() / 2);
    }
    m_rightPx = m_surface.ToPixelX(m_attribs.Right());
    m_widthPx = m_surface.ToPixelSizeX(m_attribs.Width());
    // This QRect constructor takes the last pixel inside as its corner, hence the two
    // subtractions.
    if (m_attributes.ClipLimits())
        m_clip = QRect(QPoint(m_x0, m_y0), QPoint(m_rightPx - 1, m_surface.ToPixelY(m_attribs.Bottom()) - 1));
    else
        m_clip = m_surface.ClipBox();
    m_maxRight = m_x0;
    m_maxBottom = m_y0;
    m_lineNo = 1;
    m_yOff = 0;
    m_xOff = StartOfLine(1);
    const QPoint pen = PointAt(m_xOff, 0);
    m_penX = pen.x();
    m_penY = pen.y();
    // The pen colour serves as the text background, and -1 stands for none.
    if (m_attribs.PenColour() == -1)
        m_surface.SetTextBackground(false, 0);
    else
        m_surface.SetTextBackground(true, m_attribs.PenColour());
    m_surface.SetTextColour(m_attribs.FillColour());
    m_buffer.clear();
    m_pendingSpace = false;
}

void GdiTextLayout::LayOut(const QString& text)
{
    const bool wrap = m_attributes.WordWrap();
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // Carriage returns are dropped, so CR LF makes a single line break.
        if (ch == u'\r')
            continue;
        if (ch == u'\n') {
            if (wrap) {
                // A space that also breaks the line.
                PlaceWord(false, false);
                PlaceWord(true, false);
            } else
                EndLine();
            continue;
        }
        if (ch != u' ' && ch != u'<') {
            m_buffer += ch;
            continue;
        }
        if (!wrap) {
            if (ch == u' ') {
                m_buffer += ch;
                continue;
            }
            WriteBeforeTag();
        } else
            PlaceWord(false, ch == u' ');
        if (ch == u'<')
            i = ReadTag(text, i);
    }
}

void GdiTextLayout::Finish()
{
    if (!m_buffer.isEmpty()) {
        if (m_pendingSpace)
            m_buffer.prepend(u' ');
        // PlaceWord counts the height only down to the top of the current line, so a wrapped block
        // that ends with an empty buffer gets its last line's pitch in the other branch.
        PlaceBuffer();
    } else if (m_attributes.WordWrap())
        m_maxBottom = qMax(m_maxBottom, m_y0 + m_yOff + m_pitch);
    // A last line without text is still recorded, so the result has one length for each line.
    if (m_measureOnly && m_recordedLines < m_lineNo)
        Record(0);

    m_result.SetPixelX(m_x0);
    m_result.SetPixelY(m_y0);
    m_result.SetPixelW(m_maxRight - m_x0);
    m_result.SetPixelH(m_maxBottom - m_y0);
    double width = 0;
    double height = 0;
    m_surface.PixelSizeTomm(float(m_result.PixelW()), float(m_result.PixelH()), width, height);
    m_result.SetWidth(width);
    m_result.SetHeight(height);
}

QPoint GdiTextLayout::PointAt(qint32 along, qint32 down) const
{
    // Screen y grows downwards, so a positive angle turns the text counter-clockwise: at 90
    // degrees, 50 along is 50 up and 20 down the block is 20 to the right.
    return QPoint(Surface::RoundToLong(m_x0 + along * m_cos + down * m_sin),
                  Surface::RoundToLong(m_y0 - along * m_sin + down * m_cos));
}

void GdiTextLayout::MoveAlong(qint32 distance)
{
    // Each move rounds to whole pixels. New lines start from PointAt instead, so the rounding does
    // not carry over to them.
    m_penX = Surface::RoundToLong(m_penX + distance * m_cos);
    m_penY = Surface::RoundToLong(m_penY - distance * m_sin);
}

void GdiTextLayout::Write(const QString& segment)
{
    if (!segment.isEmpty())
        m_surface.DrawTextClipped(m_penX, m_penY, segment, m_clip, m_attributes.ClipLimits());
}

void GdiTextLayout::Record(qint32 length)
{
    // A line that ended without any text gets a length of 0.
    while (m_recordedLines < m_lineNo - 1) {
        m_result.AddLine(0);
        ++m_recordedLines;
    }
    // The first segment of a line adds its length; later ones on the same line replace it with the
    // longer total.
    if (m_recordedLines < m_lineNo) {
        m_result.AddLine(length);
        m_recordedLines = m_lineNo;
    } else
        m_result.UpdateLine(length);
}

qint32 GdiTextLayout::StartOfLine(qint16 line)
{
    // The line's length is not known yet while measuring, so lengths are counted from a start of
    // 0.
    if (m_measureOnly)
        return 0;
    return m_drawer.JustifyOffset(m_result.GetLineLength(line), m_widthPx);
}

qint32 GdiTextLayout::Width(const QString& segment)
{
    return segment.isEmpty() ? 0 : m_surface.TextWidth(segment);
}

void GdiTextLayout::EndLine()
{
    // Advancing first turns the offset into the bottom of the line that ends here. Its text still
    // goes to the old pen position, which moves only further down.
    m_yOff += m_pitch;
    const qint32 w = Width(m_buffer);
    m_maxRight = qMax(m_maxRight, m_x0 + m_xOff + w);
    m_maxBottom = qMax(m_maxBottom, m_y0 + m_yOff);
    if (m_measureOnly)
        Record(m_xOff + w);
    else
        Write(m_buffer);
    // Line numbers are passed as qint16, so the limit is tested before the increment.
    if (m_lineNo == 32767)
        throw LbxError(LbxError::Overflow);
    ++m_lineNo;
    m_xOff = StartOfLine(m_lineNo);
    const QPoint pen = PointAt(m_xOff, m_yOff);
    m_penX = pen.x();
    m_penY = pen.y();
    m_buffer.clear();
    m_pendingSpace = false;
}

qint32 GdiTextLayout::PlaceBuffer()
{
    const qint32 w = Width(m_buffer);
    m_maxRight = qMax(m_maxRight, m_x0 + m_xOff + w);
    m_maxBottom = qMax(m_maxBottom, m_y0 + m_yOff + m_pitch);
    if (m_measureOnly)
        Record(m_xOff + w);
    else
        Write(m_buffer);
    return w;
}

void GdiTextLayout::WriteBeforeTag()
{
    // The buffer is measured and written now because the tag may change the font.
    const qint32 w = PlaceBuffer();
    MoveAlong(w);
    // Each tag makes the line one pixel longer than the pen moved.
    m_xOff += w + 1;
    m_buffer.clear();
}

void GdiTextLayout::PlaceWord(bool forcedBreak, bool owesSpace)
{
    // A space is held back until the next word is known to fit, so a wrapped line neither ends nor
    // starts with it.
    const QString word = m_pendingSpace ? QStringLiteral(" ") + m_buffer : m_buffer;
    qint32 w = Width(word);
    // A word may touch the right edge: with the pen at 100 and the edge at 180, a width of 80
    // stays and 81 wraps.
    if (!forcedBreak && m_penX + w <= m_rightPx) {
        m_xOff += w;
        m_maxRight = qMax(m_maxRight, m_penX + w);
        if (m_measureOnly)
            Record(m_xOff);
        else
            Write(word);
    } else {
        // The word starts the next line, without the owed space; a word too wide for an empty
        // first line leaves that line empty.
        w = Width(m_buffer);
        if (m_lineNo == 32767)
            throw LbxError(LbxError::Overflow);
        ++m_lineNo;
        m_yOff += m_pitch;
        m_xOff = StartOfLine(m_lineNo);
        const QPoint pen = PointAt(m_xOff, m_yOff);
        m_penX = pen.x();
        m_penY = pen.y();
        // The offset now marks the end of the word, which is the line length to record.
        m_xOff += w;
        m_maxBottom = qMax(m_maxBottom, m_y0 + m_yOff);
        if (m_measureOnly)
            Record(m_xOff);
        else
            Write(m_buffer);
    }
    m_maxRight = qMax(m_maxRight, m_x0 + m_xOff);
    m_pendingSpace = owesSpace;
    MoveAlong(w);
    m_buffer.clear();
}

// Returns the index of the last character it consumed, as the loop in LayOut steps on from there.
// An unknown tag goes into the buffer whole, so spaces inside it do not break the line.
int GdiTextLayout::ReadTag(const QString& text, int index)
{
    const int close = text.indexOf(u'>', index + 1);
    if (close > index + 1) {
        const QString tag = text.mid(index + 1, close - index - 1);
        if (!ApplyTag(tag))
            m_buffer += u'<' + tag + u'>';
        return close;
    }
    // "<" without a ">" after it, or "<>": an ordinary character.
    m_buffer += u'<';
    return index;
}

bool GdiTextLayout::ApplyTag(const QString& tag)
{
    // Only the first letter counts, after a slash if there is one, and case is ignored: "Bold"
    // gives "b" and "/Bold" gives "/b".
    const QString key = tag.left(tag.startsWith(u'/') ? 2 : 1).toLower();
    if (key == u"b")
        m_logFont.m_weight = BoldWeight;
    else if (key == u"/b")
        m_logFont.m_weight = NormalWeight;
    else if (key == u"i")
        m_logFont.m_italic = 1;
    else if (key == u"/i")
        m_logFont.m_italic = 0;
    else if (key == u"u")
        m_logFont.m_underline = 1;
    else if (key == u"/u")
        m_logFont.m_underline = 0;
    else
        return false;
    // The description keeps the styles set by earlier tags, so italic after bold gives both.
    m_font->ReplaceFont(m_logFont);
    return true;
}
