/*
 * Turns a font description into a QFont with its escapement and selects it into a surface.
 * CreateFromLogFont builds the font through MakeFont and numbers it; Use selects it and keeps a
 * weak link to the surface. ReplaceFont and the destructor rely on that link to release the font
 * where it was last used.
 */
#include "rendering/GDIFont.h"

#include "foundation/LbxError.h"
#include "rendering/FontSubstitutes.h"
#include "rendering/Surface.h"

#include <QFontMetrics>
#include <QtMath>
#include <cstdlib>

namespace {

qint32 NextHandle()
{
    static qint32 last = 0;
    return ++last;
}

// The character height of a font whose height is given for the whole cell (positive heights).
int CharacterHeightForCell(QFont font, int cellHeight)
{
    // Tries the cell height as the pixel size, then corrects it by the height the font really
    // takes: 20 wanted and 23 measured gives 20 x 20 / 23 = 17.4, so 17 pixels.
    font.setPixelSize(cellHeight);
    const int height = QFontMetrics(font).height();
    return height > 0 ? qMax(1, qRound(double(cellHeight) * cellHeight / height)) : cellHeight;
}

} // namespace

GDIFont::~GDIFont()
{
    if (auto surface = m_surface.lock())
        (*surface)->ReleaseFont(*this);
    DeleteHandle();
}

std::optional<DeviceFont> GDIFont::Use(Surface& surface)
{
    m_surface = surface.Link();
    if (m_handle == 0)
        return std::nullopt;
    return surface.SelectFont(m_font);
}

QString GDIFont::GetFontName(Surface& surface) const
{
    if (m_handle == 0)
        return QStringLiteral("Unknown");
    return surface.SelectedFont().m_font.family().left(127);
}

void GDIFont::CreateFromLogFont(const LogFont& logFont)
{
    DeleteHandle();
    m_logFont = logFont;
    m_font.m_font = MakeFont(logFont);
    m_font.m_escapement = logFont.m_escapement;
    m_handle = NextHandle();
}

void GDIFont::ReplaceFont(const LogFont& logFont)
{
    auto surface = m_surface.lock();
    if (!surface)
        throw LbxError(LbxError::ObjectNotSet);
    (*surface)->ReleaseFont(*this);
    // The surface has let go of the old font before this clears it. The link to the surface is
    // left alone, so a later replacement still finds it.
    CreateFromLogFont(logFont);
    (*surface)->SetFont(shared_from_this());
}

QFont GDIFont::MakeFont(const LogFont& logFont)
{
    FontSubstitutes::Install();
    QFont font(logFont.m_faceName.isEmpty() ? QStringLiteral("Arial") : logFont.m_faceName);
    // The system's default height stands in for a height of 0.
    int pixels = 16;
    // A negative height is the character height itself, so -16 gives 16 pixels; a positive one
    // covers the whole cell and has to be converted.
    if (logFont.m_height < 0)
        pixels = std::abs(logFont.m_height);
    else if (logFont.m_height > 0)
        pixels = CharacterHeightForCell(font, logFont.m_height);
    font.setPixelSize(qMax(1, pixels));
    const int weight = logFont.m_weight == 0 ? 400 : logFont.m_weight;
    font.setWeight(QFont::Weight(qBound(100, weight, 900)));
    font.setItalic(logFont.m_italic != 0);
    font.setUnderline(logFont.m_underline != 0);
    font.setStrikeOut(logFont.m_strikeOut != 0);
    // Device text is written glyph after glyph, without kerning pairs.
    font.setKerning(false);
    font.setStyleStrategy(logFont.m_quality == LogFont::NonAntialiasedQuality ? QFont::NoAntialias
                                                                                : QFont::PreferAntialias);
    if (logFont.m_width > 0) {
        // The stretch is a percentage of the face's own average width, so it is measured after
        // size, weight and slant are set: 12 asked against 10 natural gives 120.
        const int natural = QFontMetrics(font).averageCharWidth();
        if (natural > 0)
            font.setStretch(qBound(1, qRound(100.0 * logFont.m_width / natural), 4000));
    }
    return font;
}

void GDIFont::DeleteHandle()
{
    m_handle = 0;
    m_font = DeviceFont();
}
