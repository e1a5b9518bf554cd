/*
 * Turns marked-up text into positioned lines and draws them. Layout reads the text one character
 * at a time, collects words when wrapping, starts lines through NewLine and justifies them at the
 * end; Render then only draws what Layout left in m_lines. The text and box colours are those of
 * the last Layout, while angle and clipping come from the arguments of Render, so a colour change
 * needs a new Layout.
 */
#include "rendering/WYSIWYGText.h"

#include "foundation/CharacterStream.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsPaths.h"
#include "foundation/XMLStringList.h"
#include "layout/CommonAttrbutes.h"
#include "rendering/GDIFont.h"
#include "rendering/LogFont.h"
#include "rendering/PreciseFont.h"
#include "rendering/Rotator.h"
#include "rendering/Surface.h"
#include "rendering/TextAttributes.h"
#include "rendering/TextDrawer.h"
#include "rendering/WYSIWYGChar.h"

#include <QFile>
#include <QSaveFile>

namespace {

constexpr qint32 BoldWeight = 700;
constexpr qint32 NormalWeight = 400;

std::shared_ptr<PreciseFont> NewPreciseFont(const std::shared_ptr<GDIFont>& font, Surface& surface, qint16 size)
{
    auto precise = std::make_shared<PreciseFont>();
    precise->Setup(font, surface, size);
    return precise;
}

// Changes the font description for a style tag; false for a tag that is not one.
bool ApplyStyleTag(const QString& tag, LogFont& logFont)
{
    // Closing tags arrive with their slash, as in "/b", so each style has two names here.
    const QString name = tag.toLower();
    if (name == QStringLiteral("b"))
        logFont.m_weight = BoldWeight;
    else if (name == QStringLiteral("/b"))
        logFont.m_weight = NormalWeight;
    else if (name == QStringLiteral("u"))
        logFont.m_underline = 1;
    else if (name == QStringLiteral("/u"))
        logFont.m_underline = 0;
    else if (name == QStringLiteral("i"))
        logFont.m_italic = 1;
    else if (name == QStringLiteral("/i"))
        logFont.m_italic = 0;
    else
        return false;
    return true;
}

} // namespace

void WYSIWYGText::Layout(const QString& text, const TextDrawer& attrs, const CommonAttrbutes& common, Surface& surface)
{
    m_text = text;
    Clear();
    const TextAttributes& attributes = attrs.Attributes();
    const bool wrap = attributes.WordWrap();
    const double width = surface.ToPixelSizeX(common.Width());
    m_textColour = common.FillColour();
    m_backgroundColour = common.PenColour();
    const double kerning = surface.dPointToPixelSizeX(attributes.CharGap());

    std::shared_ptr<PreciseFont> font = NewPreciseFont(attrs.GetBaseFont(surface), surface, attrs.CurrentSize());
    double fontHeight = font->GetFontHeight();
    // A plain pointer is enough: m_lines owns each line through a unique_ptr, so the line stays
    // put when the vector grows.
    WYSIWYGLine* line = &NewLine(attrs, fontHeight);
    WYSIWYGCharList word;
    // Captures by reference, so the word goes to whichever line is current at the time of the
    // call, in the gap of this layout.
    auto appendWord = [&] {
        line->Append(word, kerning);
        word.Clear();
    };

    CharacterStream stream;
    stream.SetTextData(text);
    while (!stream.EndOfStream()) {
        QString c = stream.NextChar();
        bool add = false;
        if (c == u'\n') {
            // The pending word belongs to the line that ends here, so it has to be placed before
            // NewLine. Without wrapping, characters went straight to the line and nothing is
            // pending.
            if (wrap)
                appendWord();
            line = &NewLine(attrs, fontHeight);
        } else if (c == u'\r') {
        } else {
            add = true;
            // The space itself is not stored, because Append puts one between words. A "<" ends
            // the word before it is known whether a tag or a second "<" follows.
            if (wrap && (c == u' ' || c == u'<')) {
                appendWord();
                add = false;
            }
        }
        if (c == u'<' && !stream.EndOfStream()) {
            c = stream.NextChar();
            if (!stream.EndOfStream() && c != u'<') {
                if (c == u'/')
                    c += stream.NextChar();
                // Replacing the stream's data drops the unread text, and the loop goes on to lay
                // out the message instead. "<bold>" ends up here, since "o" follows "b" where ">"
                // is due.
                if (stream.NextChar() != u'>')
                    stream.SetTextData(QStringLiteral(" Expected > in tag '") + c + u'\'');
                LogFont logFont;
                // Starting from the current font lets styles add up: "<b><i>" gives bold italic,
                // and "</b>" then leaves italic.
                font->GetGDIFont()->GetLogFont(logFont);
                if (!ApplyStyleTag(c, logFont))
                    stream.SetTextData(QStringLiteral("Unknown escape <<") + c + u'>');
                auto styled = std::make_shared<GDIFont>();
                styled->CreateFromLogFont(logFont);
                // A new font object, not a change to the old one: characters already collected
                // share the old font and must keep it.
                font = NewPreciseFont(styled, surface, attrs.CurrentSize());
                fontHeight = font->GetFontHeight();
                add = false;
            } else {
                add = true;
            }
        }
        // A character outside the Basic Multilingual Plane is one character on the card.
        if (add && c.size() == 1 && c[0].isHighSurrogate()) {
            // Peeks first, so that a following character that is no low surrogate stays in the
            // stream.
            const QString next = stream.PeekChar();
            if (!next.isEmpty() && next[0].isLowSurrogate())
                c += stream.NextChar();
        }
        if (add) {
            auto ch = std::make_shared<WYSIWYGChar>();
            ch->Setup(c, font, 0, kerning);
            if (wrap)
                word.Add(ch);
            else
                line->Add(ch);
        }
        // Tested after every added character, so an overflow shows up at the character that causes
        // it.
        if (!wrap || word.Count() == 0 || line->WillTextFit(width, word))
            continue;
        // The word overflows: it moves to a line of its own, and when it is wider than the box it
        // is broken there. A line that holds nothing yet is used as it is, so that an overlong
        // first word does not leave an empty line above it.
        if (line->Chars().Count() > 0) {
            line = &NewLine(attrs, fontHeight);
            if (line->WillTextFit(width, word))
                continue;
        }
        // At least one character is taken even when none fits, so a very narrow box still makes
        // progress. With a width of 100 and characters of 30, the fourth makes 120: three stay on
        // this line and the fourth remains in the word for the next.
        const qint32 fitting = qMax(1, word.HowManyWillFit(width));
        for (qint32 i = 0; i < fitting; ++i) {
            // Index 1 each time, because Remove moves the rest of the word down.
            line->Add(word.Items(1));
            word.Remove(1);
        }
        line = &NewLine(attrs, fontHeight);
    }
    // Places the last word, which no space or line feed has ended; without wrapping the word is
    // empty and nothing happens.
    appendWord();
    // Alignment depends on the final width of a line, so it waits until the text is used up.
    for (const auto& each : m_lines)
        each->Justify(attrs, width);
}

void WYSIWYGText::Render(qint32 x, qint32 y, Surface& surface, const TextDrawer& attrs,
                         const CommonAttrbutes& common) const
{
    // A background colour of -1 means no box behind the text.
    surface.SetTextBackground(m_backgroundColour != -1, m_backgroundColour);
    surface.SetTextColour(m_textColour);
    Rotator rotator;
    rotator.Setup(attrs.Attributes().Angle(), surface.ToPixelX(common.MiddleX()), surface.ToPixelY(common.MiddleY()));
    const bool clip = attrs.Attributes().ClipLimits();
    QRect saved;
    if (clip) {
        // Kept so that the surface gets its earlier clipping back after the lines are drawn.
        saved = surface.ClipBox();
        // A QRect made from two points includes both corners, hence the -1: edges at 10 and 110
        // give pixels 10 to 109, a width of 100.
        surface.SelectClipRect(
            QRect(QPoint(surface.ToPixelX(common.X()), surface.ToPixelY(common.Y())),
                  QPoint(surface.ToPixelX(common.Right()) - 1, surface.ToPixelY(common.Bottom()) - 1)));
    }
    for (const auto& line : m_lines)
        line->Render(x, y, surface, rotator);
    if (clip)
        surface.SelectClipRect(saved);
}

const WYSIWYGLine& WYSIWYGText::GetLine(qint32 index) const
{
    if (index < 1 || index > LineCount())
        throw LbxError(LbxError::SubscriptOutOfRange);
    // The reference is valid only until the next Clear or Layout, which destroy the lines.
    return *m_lines[size_t(index - 1)];
}

void WYSIWYGText::GetExtents(double& width, double& height) const
{
    width = 0;
    height = 0;
    if (m_lines.empty())
        return;
    // An empty last line adds its top but no height.
    height = m_lines.back()->Ypos + m_lines.back()->TextHeight();
    for (const auto& line : m_lines)
        width = std::max(width, line->TextWidth());
}

QString WYSIWYGText::DebugInfo() const
{
    QString info =
        QStringLiteral("<WYSIWYGText><text>") + XMLStringList::EscapedText(m_text) + QStringLiteral("</text>");
    for (const auto& line : m_lines)
        info += line->DebugInfo();
    return info + QStringLiteral("</WYSIWYGText>");
}

void WYSIWYGText::ShowDebugInfo(const QString& xml)
{
    const QString path = RUtils::TempFilePath(QStringLiteral("debug.xml"));
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only in commit, which also
    // reports earlier write errors.
    if (!file.open(QIODevice::WriteOnly))
        throw LbxError(LbxError::PathNotFound, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    file.write(QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n"));
    file.write(xml.toUtf8() + QByteArrayLiteral("\r\n"));
    if (!file.commit())
        throw LbxError(LbxError::PathNotFound, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

WYSIWYGLine& WYSIWYGText::NewLine(const TextDrawer& attrs, double fontHeight)
{
    auto line = std::make_unique<WYSIWYGLine>();
    if (!m_lines.empty()) {
        const WYSIWYGLine& last = *m_lines.back();
        double height = last.TextHeight();
        // An empty line has no character to take a height from, so the current font stands in. The
        // sign is turned as in GetLargestFontHeight: a font height of -20 gives 22.
        if (height == 0)
            height = -fontHeight * 1.1;
        // LineGap is a percentage of the previous line's height: with 22 pixels, 100 moves down by
        // 22 and 150 by 33.
        line->Ypos = last.Ypos + attrs.Attributes().LineGap() / 100.0 * height;
    }
    m_lines.push_back(std::move(line));
    return *m_lines.back();
}
