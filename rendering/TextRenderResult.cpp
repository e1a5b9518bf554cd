/*
 * Keeps the lengths of laid-out lines in a vector indexed by line number. AddLine moves on to a
 * new line and UpdateLine overwrites the current one; these and GetLineLength go through
 * EnsureIndex first, so an index past the end makes the vector grow instead of failing.
 */
#include "rendering/TextRenderResult.h"

#include "foundation/LbxError.h"
#include "foundation/Notifier.h"
#include "foundation/RegionalSettings.h"

#include <QGuiApplication>

TextRenderResult::TextRenderResult() : m_lineLengths(11, 0) {}

void TextRenderResult::AddLine(qint32 length)
{
    // The count is a qint16, so 32767 is the highest line number; the check has to come before the
    // increment.
    if (m_numLines == 32767)
        throw LbxError(LbxError::Overflow);
    ++m_numLines;
    EnsureIndex(m_numLines);
    m_lineLengths[m_numLines] = length;
}

void TextRenderResult::UpdateLine(qint32 length)
{
    EnsureIndex(m_numLines);
    m_lineLengths[m_numLines] = length;
}

qint32 TextRenderResult::GetLineLength(int index)
{
    if (index < 1)
        throw LbxError(LbxError::SubscriptOutOfRange);
    EnsureIndex(index);
    return m_lineLengths[index];
}

void TextRenderResult::Show() const
{
    QString text = QStringLiteral("Lines: %1\r\nW=%2 H=%3\r\n")
                       .arg(m_numLines)
                       .arg(RegionalSettings::FormatNumber(m_width), RegionalSettings::FormatNumber(m_height));
    for (int line = 1; line <= m_numLines; ++line)
        text += QStringLiteral(" %1").arg(m_lineLengths[line]);
    Notifier::Current().Show(Notifier::Kind::Info, QGuiApplication::applicationDisplayName(), text);
}

void TextRenderResult::Clear()
{
    m_width = 0;
    m_height = 0;
    m_numLines = 0;
}

void TextRenderResult::EnsureIndex(int index)
{
    // Line 0 exists only as the slot before the first line; UpdateLine before any AddLine writes
    // there harmlessly.
    if (index < 0)
        throw LbxError(LbxError::SubscriptOutOfRange);
    if (index >= int(m_lineLengths.size()))
        m_lineLengths.resize(index + 11, 0);
}
