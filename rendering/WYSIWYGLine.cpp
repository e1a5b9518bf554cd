/*
 * Builds a line from left to right, using the running width of its character list as the place for
 * the next character. The layout asks WillTextFit before it Appends a word, and calls Justify once
 * the line is complete, since Add knows nothing of a shift.
 */
#include "rendering/WYSIWYGLine.h"

#include "foundation/RegionalSettings.h"
#include "foundation/Variant.h"
#include "rendering/Surface.h"
#include "rendering/TextDrawer.h"
#include "rendering/WYSIWYGChar.h"

void WYSIWYGLine::Add(const std::shared_ptr<WYSIWYGChar>& ch)
{
    // Has to precede the Add below, which increases TextWidth: after characters of 10 and 12
    // pixels the next one starts at 22.
    ch->X = TextWidth();
    m_chars.Add(ch);
}

void WYSIWYGLine::Append(const WYSIWYGCharList& word, double kerning)
{
    if (word.Count() == 0)
        return;
    if (m_chars.Count() > 0) {
        auto space = std::make_shared<WYSIWYGChar>();
        space->Setup(QStringLiteral(" "), m_chars.LastItem()->FontToUse, 0, kerning);
        Add(space);
    }
    for (qint32 i = 1; i <= word.Count(); ++i)
        Add(word.Items(i));
}

bool WYSIWYGLine::WillTextFit(double width, const WYSIWYGCharList& word) const
{
    double need = word.GetTotalWidth() + TextWidth();
    // Counts the space that Append would insert, so the two must agree on when there is one.
    if (m_chars.Count() > 0)
        need += m_chars.LastItem()->SpaceWidth();
    return width >= need;
}

void WYSIWYGLine::Justify(const TextDrawer& attrs, double width)
{
    // One whole-pixel offset for the line keeps the distances between its characters unchanged.
    const qint32 offset = attrs.JustifyOffset(Surface::RoundToLong(TextWidth()), Surface::RoundToLong(width));
    for (qint32 i = 1; i <= m_chars.Count(); ++i)
        m_chars.Items(i)->X += offset;
}

void WYSIWYGLine::Render(qint32 x, qint32 y, Surface& surface, const Rotator& rotator) const
{
    const qint32 lineY = y + Surface::RoundToLong(Ypos);
    for (qint32 i = 1; i <= m_chars.Count(); ++i)
        m_chars.Items(i)->Render(x, lineY, surface, rotator);
}

QString WYSIWYGLine::DebugInfo() const
{
    const QLocale locale = RegionalSettings::Current();
    return QStringLiteral("<WYSIWYGLine><YPos>") + locale.toString(Ypos, 'f', 2) + QStringLiteral("</YPos><Width>") +
           locale.toString(TextWidth(), 'f', 2) + QStringLiteral("</Width><Height>") + Variant(TextHeight()).ToText() +
           QStringLiteral("</Height>") + m_chars.DebugInfo() + QStringLiteral("</WYSIWYGLine>");
}
