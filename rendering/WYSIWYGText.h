// The precise drawing path of a block of card text. Instead of handing whole strings to the
// device, the text is laid out character by character with widths from the font's design
// metrics (PreciseFont), so that a picture at screen resolution and a card printed at printer
// resolution break their lines at the same places and keep the same proportions.
//
// Layout reads the expanded text: line feeds start lines, carriage returns are ignored, the
// inline tags <b> </b> <i> </i> <u> </u> (letter case ignored) switch the font, "<<" gives one
// "<". With word wrap, words are separated by one space in the font of the character before it
// (runs of spaces collapse), every "<" ends a word, and a word wider than the box is broken
// before the character that would make it overflow (at least one character a line). Without
// word wrap, every character but line feeds, carriage returns and tags is placed and lines are
// never broken. A missing ">" or an unknown tag replaces the rest of the text by a message that
// is laid out in its place. Positions and widths are device pixels of the surface; the block's
// origin is the element's top-left corner.
#pragma once

#include "rendering/WYSIWYGLine.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

class CommonAttrbutes;
class Surface;
class TextDrawer;

class WYSIWYGText
{
public:
    void Clear() { m_lines.clear(); }
    // Replaces any earlier layout with that of the text. A font that cannot be measured throws
    // LbxError.
    void Layout(const QString& text, const TextDrawer& attrs, const CommonAttrbutes& common, Surface& surface);
    // Draws the laid-out lines with the block's top-left corner at device pixel (x, y), turned
    // by the attributes' angle about the element's middle and, with ClipLimits, clipped to the
    // element's unturned rectangle.
    void Render(qint32 x, qint32 y, Surface& surface, const TextDrawer& attrs, const CommonAttrbutes& common) const;
    // The line at a 1-based index; LbxError outside 1 to LineCount.
    const WYSIWYGLine& GetLine(qint32 index) const;
    qint32 LineCount() const { return qint32(m_lines.size()); }
    // The block's unturned size in pixels: the widest line, and the last line's top plus its
    // height.
    void GetExtents(double& width, double& height) const;

    // A diagnostic dump of the laid-out block as XML; nothing in the programs calls these.
    QString DebugInfo() const;
    // Writes the dump, after an XML declaration, to "debug.xml" in the temporary folder.
    static void ShowDebugInfo(const QString& xml);

private:
    WYSIWYGLine& NewLine(const TextDrawer& attrs, double fontHeight);

    std::vector<std::unique_ptr<WYSIWYGLine>> m_lines;
    QString m_text;
    qint32 m_textColour = 0;
    qint32 m_backgroundColour = -1;
};
