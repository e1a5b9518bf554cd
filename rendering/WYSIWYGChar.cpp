/*
 * Measures one character in its own font and draws it at its turned position. Setup has to come
 * before measuring or drawing, because both go through FontToUse; X is filled in when a
 * WYSIWYGLine takes the character.
 */
#include "rendering/WYSIWYGChar.h"

#include "foundation/RegionalSettings.h"
#include "foundation/Windows1252.h"
#include "foundation/XMLStringList.h"
#include "rendering/PreciseFont.h"
#include "rendering/Rotator.h"
#include "rendering/Surface.h"

void WYSIWYGChar::Setup(const QString& ch, const std::shared_ptr<PreciseFont>& font, double y, double kerning)
{
    Char = ch;
    FontToUse = font;
    Y = y;
    Kerning = kerning;
    Width = font->GetCharacterWidth(ch) + kerning;
}

double WYSIWYGChar::PrintedWidth() const
{
    // Measured again instead of reading Width, so a later change of FontToUse or Kerning counts.
    return FontToUse->GetCharacterWidth(Char) + Kerning;
}

double WYSIWYGChar::SpaceWidth() const
{
    return FontToUse->GetCharacterWidth(QStringLiteral(" ")) + Kerning;
}

void WYSIWYGChar::Render(qint32 x, qint32 y, Surface& surface, const Rotator& rotator) const
{
    FontToUse->Use(surface);
    double outX = 0;
    double outY = 0;
    // The sums stay doubles until after the turn, so each character is rounded once.
    rotator.Transform(x + X, y + Y, outX, outY);
    surface.DrawText(Surface::RoundToLong(outX), Surface::RoundToLong(outY), Char);
}

QString WYSIWYGChar::DebugInfo() const
{
    const QLocale locale = RegionalSettings::Current();
    // Char[0] needs at least one character, so an empty Char reports code 0.
    const int code = Char.isEmpty() ? 0 : Windows1252::CodeOf(Char[0]);
    return QStringLiteral("<WYSIWYGChar><Char>") + XMLStringList::EscapedText(Char) + u'(' + QString::number(code) +
           QStringLiteral(")</Char><Pos>") + locale.toString(X, 'f', 2) + QStringLiteral(", ") +
           locale.toString(Y, 'f', 2) + QStringLiteral("</Pos><Width>") + locale.toString(Width, 'f', 2) +
           QStringLiteral("</Width><RawWidth>") + QString::number(m_rawWidth) +
           QStringLiteral(" </RawWidth></WYSIWYGChar>");
}
