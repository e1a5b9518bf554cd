// One line of the precise text layout: characters side by side from x = 0, at a vertical
// offset from the top of the text block.
#pragma once

#include "rendering/WYSIWYGCharList.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class Rotator;
class Surface;
class TextDrawer;
class WYSIWYGChar;

class WYSIWYGLine
{
public:
    // The line's top relative to the block's top, in pixels.
    double Ypos = 0;

    double TextWidth() const { return m_chars.GetTotalWidth(); }
    double TextHeight() const { return m_chars.GetLargestFontHeight(); }
    // Places the character at the end of the line.
    void Add(const std::shared_ptr<WYSIWYGChar>& ch);
    // Places the word's characters, after one space in the font of the line's last character
    // when the line is not empty. An empty word changes nothing.
    void Append(const WYSIWYGCharList& word, double kerning);
    // Whether the word, with the space before it, fits into the width (exactly equal fits).
    bool WillTextFit(double width, const WYSIWYGCharList& word) const;
    // Moves every character by the alignment's offset for the box width; spaces are not widened.
    void Justify(const TextDrawer& attrs, double width);
    void Render(qint32 x, qint32 y, Surface& surface, const Rotator& rotator) const;
    const WYSIWYGCharList& Chars() const { return m_chars; }
    QString DebugInfo() const;

private:
    WYSIWYGCharList m_chars;
};
