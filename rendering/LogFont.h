// The description of a font as the text classes fill it: the system's logical font record, its
// height in device pixels (negative: the character height; positive: the cell height), average
// character width, escapement in tenths of a degree, weight, styles, output quality and a face
// name of at most 31 single-byte characters.
#pragma once

#include <QString>
#include <QtGlobal>

struct LogFont
{
    // Output quality: no antialiasing (for the black resin panel), and the normal smooth text.
    static constexpr quint8 NonAntialiasedQuality = 3;
    static constexpr quint8 NaturalQuality = 6;
    static constexpr int FaceNameLength = 32;

    qint32 m_height = 0;
    qint32 m_width = 0;
    qint32 m_escapement = 0;
    qint32 m_orientation = 0;
    qint32 m_weight = 0;
    quint8 m_italic = 0;
    quint8 m_underline = 0;
    quint8 m_strikeOut = 0;
    quint8 m_charSet = 0;
    quint8 m_outPrecision = 0;
    quint8 m_clipPrecision = 0;
    quint8 m_quality = 0;
    quint8 m_pitchAndFamily = 0;
    QString m_faceName;

    // Copies the name as the record takes it: single-byte characters (Windows-1252), at most 31.
    void SetFaceName(const QString& name);
};
