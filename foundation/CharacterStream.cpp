/*
 * Reading rests on one 1-based position into the loaded text. PeekChar does the bounds check, and
 * NextChar, SkipWhiteSpace and the token readers build on it, so an empty string ends their loops.
 * GetCharsUntil searches the text directly instead. Numbers and comma-separated elements are both
 * read through GetNextString.
 */
#include "foundation/CharacterStream.h"

#include "foundation/LbxError.h"
#include "foundation/RegionalSettings.h"

namespace {

const QString NumberDelimiters = QStringLiteral("(,)[] ");
const QString IdentEnders = QStringLiteral("\"<>,.'=\\/?&%!~");

} // namespace

void CharacterStream::SetTextData(const Variant& value)
{
    SetTextData(value.ToText());
}

void CharacterStream::SetTextData(const QString& text)
{
    m_text = text;
    m_position = 1;
    m_length = qint32(text.size());
}

QString CharacterStream::NextChar()
{
    QString c = PeekChar();
    if (!c.isEmpty())
        ++m_position;
    return c;
}

QString CharacterStream::GetCharsUntil(const QString& delimiter)
{
    if (m_position < 1 || m_position > m_text.size())
        return QString();
    const qsizetype found = m_text.indexOf(delimiter, m_position - 1);
    if (found < 0 || found == m_position - 1)
        return QString();
    QString result = m_text.mid(m_position - 1, found - (m_position - 1));
    // The search result is 0-based, so adding 1 lands on the delimiter itself: in "ab,c" read from
    // 1, it is found at 2 and the position becomes 3.
    m_position = qint32(found) + 1;
    return result;
}

QString CharacterStream::NextNonWhiteChar()
{
    SkipWhiteSpace();
    return NextChar();
}

QString CharacterStream::PeekChar() const
{
    // SetPosition stores any number unchecked, so the range is tested on each read.
    if (m_position < 1 || m_position > m_length || m_position > m_text.size())
        return QString();
    return QString(m_text[m_position - 1]);
}

QString CharacterStream::PeekNonWhiteChar()
{
    SkipWhiteSpace();
    return PeekChar();
}

QString CharacterStream::Char(qint32 index) const
{
    if (index < 1)
        throw LbxError(LbxError::InvalidCall);
    if (index > m_text.size())
        return QString();
    return QString(m_text[index - 1]);
}

void CharacterStream::SetChar(qint32 index, const QString& value)
{
    if (index < 1 || index > m_text.size())
        throw LbxError(LbxError::InvalidCall);
    if (!value.isEmpty())
        m_text[index - 1] = value[0];
}

void CharacterStream::SkipWhiteSpace()
{
    // The empty test must come first, as c[0] needs a character to exist.
    for (QString c = PeekChar(); !c.isEmpty() && IsWhiteSpace(c[0]); c = PeekChar())
        ++m_position;
}

double CharacterStream::GetNextNumber()
{
    // The token and its delimiter are consumed even when parsing then throws. From "12,5" one call
    // gives 12 and the next gives 5.
    const QString token = GetNextString(NumberDelimiters, QString(), false);
    const std::optional<double> number = RegionalSettings::ParseNumber(token);
    if (!number)
        throw LbxError(LbxError::TypeMismatch);
    return *number;
}

QString CharacterStream::GetNextIdent()
{
    SkipWhiteSpace();
    QString ident;
    for (QString c = PeekChar(); !c.isEmpty(); c = PeekChar()) {
        // Stopping before the increment leaves the ender unread: "Width=5" gives "Width" and stays
        // on "=". A caller already on an ender gets "" and must move past it itself.
        if (IsWhiteSpace(c[0]) || IdentEnders.contains(c[0]))
            break;
        ident += c;
        ++m_position;
    }
    return ident;
}

QString CharacterStream::GetNextElementToComma()
{
    return GetNextString(QStringLiteral(","), QString(), false);
}

// With both quote characters as delimiters and no terminators, "it's" in double quotes yields
// it's: the opening quote narrows the end set to itself, so the apostrophe is ordinary text.
QString CharacterStream::GetNextString(const QString& delimiters, const QString& terminators, bool includeDelimiters)
{
    QString endSet = terminators.isEmpty() ? delimiters : terminators;
    SkipWhiteSpace();
    QString result;
    QString c = NextChar();
    if (!c.isEmpty() && delimiters.contains(c[0])) {
        // A quote is closed by the same quote, not by any other terminator.
        if (endSet.contains(c[0]))
            endSet = c;
        if (includeDelimiters)
            result += c;
        c = NextChar();
    }
    while (!c.isEmpty() && !endSet.contains(c[0])) {
        result += c;
        c = NextChar();
    }
    if (!c.isEmpty() && includeDelimiters)
        result += c;
    return result;
}

bool CharacterStream::IsWhiteSpace(QChar c)
{
    return c == u' ' || c == u'\r' || c == u'\n' || c == u'\t';
}
