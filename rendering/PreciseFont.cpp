/*
 * Pairs a shared font with the width table measured for it, and leaves raw measuring and font
 * selection to the surface.
 */
#include "rendering/PreciseFont.h"

#include "rendering/GDIFont.h"
#include "rendering/Surface.h"

void PreciseFont::Setup(const std::shared_ptr<GDIFont>& font, Surface& surface, qint16 size)
{
    m_font = font;
    // Starting from a blank metric keeps values of an earlier font out when Setup is called again.
    m_metric = FontMetric();
    m_metric.StudyFont(*font, surface, size);
}

qint32 PreciseFont::GetRawCharacterWidth(Surface& surface, const QString& ch) const
{
    return surface.TextWidth(ch);
}

void PreciseFont::Use(Surface& surface) const
{
    surface.SetFont(m_font);
}
