#include "rendering/FontMetric.h"

#include "foundation/LbxError.h"
#include "foundation/Windows1252.h"
#include "rendering/GDIFont.h"
#include "rendering/LogFont.h"
#include "rendering/Surface.h"

#include <QFont>
#include <QMutex>
#include <QMutexLocker>
#include <cmath>
#include <map>
#include <tuple>

namespace {

constexpr int FirstMeasuredCode = 32;
constexpr int SpaceCode = 32;

// The advance of each character of the text at the raw font's size, whole design units when the
// font is at its design size.
QList<QPointF> DesignAdvances(const QRawFont& font, const QString& text)
{
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    return font.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
}

// The advances of the codes 32 to 255 of one face in design units, and the face at one em.
struct DesignWidths
{
    qint32 m_emSquare = 0;
    std::array<double, 256> m_units{};
    QRawFont m_font;
};

// Reads the face's design widths from its font file; throws LbxError for a face that has none.
DesignWidths ReadDesignWidths(const LogFont& logFont)
{
    const QRawFont studied = QRawFont::fromFont(GDIFont::MakeFont(logFont));
    const qint32 emSquare = studied.isValid() ? qint32(std::lround(studied.unitsPerEm())) : 0;
    if (emSquare <= 0)
        throw LbxError(LbxError::InvalidCall,
                       QStringLiteral("The font '%1' has no outline metrics to measure").arg(logFont.m_faceName));

    // The same face, weight and slant at one em, so that one pixel is one design unit; the
    // width of a condensed or widened face is not applied.
    LogFont design = logFont;
    design.m_width = 0;
    design.m_height = -emSquare;
    DesignWidths widths;
    widths.m_emSquare = emSquare;
    widths.m_font = QRawFont::fromFont(GDIFont::MakeFont(design));
    widths.m_font.setPixelSize(emSquare);

    QString codes;
    for (int code = FirstMeasuredCode; code <= 255; ++code)
        codes += Windows1252::CharOf(code);
    const QList<QPointF> advances = DesignAdvances(widths.m_font, codes);
    if (advances.size() != codes.size())
        throw LbxError(LbxError::InvalidCall,
                       QStringLiteral("The widths of the font '%1' cannot be read").arg(logFont.m_faceName));
    for (int code = FirstMeasuredCode; code <= 255; ++code)
        widths.m_units[code] = std::round(advances[code - FirstMeasuredCode].x());
    return widths;
}

// The design widths of the font's face, read once per face, weight and slant.
const DesignWidths& DesignWidthsOf(const LogFont& logFont)
{
    using Key = std::tuple<QString, qint32, quint8, quint8>;
    static QMutex mutex;
    static std::map<Key, DesignWidths> known;
    const Key key{logFont.m_faceName.toLower(), logFont.m_weight, logFont.m_italic, logFont.m_charSet};
    QMutexLocker lock(&mutex);
    auto found = known.find(key);
    if (found == known.end())
        found = known.emplace(key, ReadDesignWidths(logFont)).first;
    return found->second;
}

} // namespace

void FontMetric::StudyFont(const GDIFont& font, Surface& surface, qint16 size)
{
    LogFont logFont;
    font.GetLogFont(logFont);
    const DesignWidths& design = DesignWidthsOf(logFont);
    m_fontHeight = logFont.m_height;
    m_emSquare = design.m_emSquare;
    m_scale = surface.dPointToPixelSizeY(size) / design.m_emSquare;
    m_widths.fill(0);
    for (int code = FirstMeasuredCode; code <= 255; ++code)
        m_widths[code] = design.m_units[code] * m_scale;
    m_designFont = design.m_font;
    m_otherWidths.clear();
}

double FontMetric::GetCharacterWidth(const QString& ch) const
{
    if (ch.isEmpty())
        throw LbxError(LbxError::InvalidCall);
    if (ch.size() > 1 && ch[0].isHighSurrogate() && ch[1].isLowSurrogate())
        return GetCharacterWidth(QChar::surrogateToUcs4(ch[0], ch[1]));
    return GetCharacterWidth(char32_t(ch[0].unicode()));
}

double FontMetric::GetCharacterWidth(char32_t codePoint) const
{
    if (codePoint < 0x80 || (codePoint <= 0xFFFF && Windows1252::CanRepresent(QChar(char16_t(codePoint))))) {
        const int code = codePoint < 0x80 ? int(codePoint) : Windows1252::CodeOf(QChar(char16_t(codePoint)));
        return m_widths[code < FirstMeasuredCode ? SpaceCode : code];
    }
    const auto known = m_otherWidths.constFind(codePoint);
    if (known != m_otherWidths.constEnd())
        return *known;
    const char32_t point[] = {codePoint};
    const QList<QPointF> advances = DesignAdvances(m_designFont, QString::fromUcs4(point, 1));
    const double width = advances.isEmpty() ? 0.0 : std::round(advances[0].x()) * m_scale;
    m_otherWidths.insert(codePoint, width);
    return width;
}
