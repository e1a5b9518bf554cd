// Character widths of one font that do not depend on the resolution of the device that draws
// them: the face is measured once at its design size, where every advance is a whole number of
// design units, and the widths are scaled to the point size in force on the surface. A character
// then takes the same fraction of the card on a screen and on a card printer, so line breaks fall
// at the same places on both.
//
// The table is indexed by the character's Windows-1252 code, 32 to 255; control characters (and
// the tab) measure as a space. Characters outside the code page are measured from the same design
// font the first time they are asked for and remembered, so that they take their real width.
//
// A face's design widths do not depend on the size, so they are read from the font files once
// per face, weight and slant in the process and shared by every metric made afterwards.
#pragma once

#include <QHash>
#include <QRawFont>
#include <QString>
#include <QtGlobal>
#include <array>

class GDIFont;
class Surface;

class FontMetric
{
public:
    // Measures the font at its design size and scales to size points on the surface. A face
    // without outline metrics (no em square) throws LbxError and leaves no table.
    void StudyFont(const GDIFont& font, Surface& surface, qint16 size);
    // The width in device pixels of the text's first character (of its first code point, for a
    // surrogate pair). An empty text throws LbxError (invalid argument).
    double GetCharacterWidth(const QString& ch) const;
    double GetCharacterWidth(char32_t codePoint) const;
    // The font's height as it was handed in (negative for a font sized by its character height).
    qint32 GetFontHeight() const { return m_fontHeight; }
    // The size of the face's design grid.
    qint32 EmSquare() const { return m_emSquare; }

private:
    std::array<double, 256> m_widths{};
    qint32 m_fontHeight = 0;
    qint32 m_emSquare = 0;
    double m_scale = 0;
    // The face at one em, for the characters outside the table.
    QRawFont m_designFont;
    mutable QHash<char32_t, double> m_otherWidths;
};
