// A font of the precise text layout: the width table of its face (FontMetric) paired with the
// GDIFont that draws its characters. Every character laid out between two style tags shares one.
#pragma once

#include "rendering/FontMetric.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class GDIFont;
class Surface;

class PreciseFont
{
public:
    // Keeps the font and measures it for size points on the surface; a face that cannot be
    // measured throws LbxError.
    void Setup(const std::shared_ptr<GDIFont>& font, Surface& surface, qint16 size);
    double GetCharacterWidth(const QString& ch) const { return m_metric.GetCharacterWidth(ch); }
    // The surface's own measurement of the character in whatever font it has selected.
    qint32 GetRawCharacterWidth(Surface& surface, const QString& ch) const;
    // The font's height as the metric holds it, negative for a font sized by its character height.
    double GetFontHeight() const { return m_metric.GetFontHeight(); }
    // Selects the font into the surface.
    void Use(Surface& surface) const;
    const std::shared_ptr<GDIFont>& GetGDIFont() const { return m_font; }

private:
    FontMetric m_metric;
    std::shared_ptr<GDIFont> m_font;
};
