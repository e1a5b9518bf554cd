// One character of the precise text layout, placed within its line, with the font it is
// measured and drawn in. Every character carries the character gap after it, also the last one
// of a line, so the gap counts in line widths and in justification.
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

class PreciseFont;
class Rotator;
class Surface;

class WYSIWYGChar
{
public:
    // Horizontal position within the line and vertical offset (always 0), in device pixels.
    double X = 0;
    double Y = 0;
    // The character's width plus Kerning, set by Setup.
    double Width = 0;
    // Extra space after the character, in pixels.
    double Kerning = 1.0;
    double Height = 0;
    std::shared_ptr<PreciseFont> FontToUse;
    QString Char;

    // Stores the character, its font, offset and gap; X is left alone.
    void Setup(const QString& ch, const std::shared_ptr<PreciseFont>& font, double y, double kerning);
    double PrintedWidth() const;
    // The width of a space in this character's font, gap included.
    double SpaceWidth() const;
    // Draws the character with its line's origin at (x, y), turned by the rotator.
    void Render(qint32 x, qint32 y, Surface& surface, const Rotator& rotator) const;
    QString DebugInfo() const;

private:
    qint32 m_rawWidth = 0;
};
