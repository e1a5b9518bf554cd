/*
 * Splits an expression text into tokens, where the first character after any blanks decides which
 * reader runs and each reader leaves the position just past what it used. With a tape,
 * GetNextToken replays the entry recorded at the current position, or reads the characters and
 * records the result once the cursor has reached the tape's end. Peeking takes the same path and
 * then puts position and cursor back. An unterminated text or an unknown character gives an error
 * token, while a malformed or oversized number throws.
 */
#include "expressions/Tokeniser.h"

#include "expressions/Tokens.h"
#include "foundation/LbxError.h"

#include <charconv>
#include <limits>
#include <string>

namespace {

// With the end marker this makes m_length 32767 at most, the largest value of the qint16 that
// CurrentPos returns.
constexpr int MaxTextLength = 32766;

bool IsLetter(QChar c)
{
    // Only the unaccented letters count: an accented letter ends a name and then reaches
    // ReadOperator as an unexpected character.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsIdentifierChar(QChar c)
{
    return c == u'_' || IsLetter(c) || IsDigit(c);
}

Token ErrorToken(const QString& message)
{
    return Token(TokenType::Error, Variant(message));
}

} // namespace

void Tokeniser::Init(const QString& text)
{
    Init(text, 1);
}

void Tokeniser::Init(const QString& text, int start)
{
    Init(text, start, nullptr);
}

void Tokeniser::Init(const QString& text, int start, TokenTape* tape)
{
    if (start < 1)
        throw LbxError(LbxError::InvalidCall);
    // A start past the end is cut back to the end: for "abc" and start 10 the offset is 3,
    // m_length is 1 and the first token is EndOfText.
    const qsizetype offset = qMin<qsizetype>(start - 1, text.size());
    if (text.size() - offset > MaxTextLength)
        throw LbxError(LbxError::Overflow);
    m_text = text;
    m_offset = offset;
    // One more than the real characters, for the end marker: "ab" read from 1 gives 3, and
    // position 3 is the marker.
    m_length = static_cast<int>(text.size() - offset) + 1;
    m_position = 1;
    m_tape = tape;
    m_cursor = 0;
}

void Tokeniser::SkipWhitespace()
{
    while ((CharAt(m_position) == u' ' || CharAt(m_position) == u'\t') && m_position < m_length)
        ++m_position;
}

void Tokeniser::SkipToLineEnd()
{
    // Drops the rest of the line. In a carriage return and line feed pair the first starts the
    // skip and the second ends it, so the pair gives one EndOfLine.
    while (CharAt(m_position) != u'\n' && m_position < m_length)
        ++m_position;
    // Step over a line feed of the text, never over the end marker.
    if (CharAt(m_position) == u'\n' && m_position < m_length)
        ++m_position;
}

Token Tokeniser::PeekNextToken()
{
    // Only position and cursor are put back. A token recorded during the peek stays on the tape,
    // so the GetNextToken that follows replays it.
    const int remembered = m_position;
    const size_t rememberedCursor = m_cursor;
    Token token = GetNextToken();
    m_position = remembered;
    m_cursor = rememberedCursor;
    return token;
}

TokenType Tokeniser::PeekPunctuation() const
{
    // A recorded next token answers without looking at the characters.
    if (m_tape != nullptr && m_cursor < m_tape->entries.size() && m_tape->entries[m_cursor].position == m_position) {
        const TokenType type = m_tape->entries[m_cursor].token.GetType();
        const bool punctuation = type == TokenType::OpenParenthesis || type == TokenType::CloseParenthesis ||
                                 type == TokenType::Dot || type == TokenType::Comma;
        return punctuation ? type : TokenType::None;
    }
    int position = m_position;
    while ((CharAt(position) == u' ' || CharAt(position) == u'\t') && position < m_length)
        ++position;
    // True only at the end marker, where ReadToken would give EndOfText.
    if (position + 1 > m_length)
        return TokenType::None;
    switch (CharAt(position).unicode()) {
    case u'(':
        return TokenType::OpenParenthesis;
    case u')':
        return TokenType::CloseParenthesis;
    case u'.':
        return TokenType::Dot;
    case u',':
        return TokenType::Comma;
    default:
        return TokenType::None;
    }
}

Token Tokeniser::GetNextToken()
{
    if (m_tape == nullptr)
        return ReadToken();
    std::vector<TokenTape::Entry>& entries = m_tape->entries;
    // The position has to match as well as the cursor, since an entry is only right for the place
    // where it was read.
    if (m_cursor < entries.size() && entries[m_cursor].position == m_position) {
        const TokenTape::Entry& entry = entries[m_cursor++];
        m_position = entry.next;
        return entry.token;
    }
    if (m_cursor != entries.size())
        return ReadToken(); // off the recorded chain: read without recording
    // A token that cannot be read throws before it is recorded, and so again on every reading.
    const int position = m_position;
    // The position was taken before ReadToken skips blanks, so the entry matches where a later
    // reading stands when it asks for this token.
    Token token = ReadToken();
    entries.push_back({position, m_position, token});
    ++m_cursor;
    return token;
}

Token Tokeniser::ReadToken()
{
    SkipWhitespace();
    // The position does not move here, so further calls give EndOfText again. A line feed within
    // the text gives EndOfLine instead.
    if (m_position + 1 > m_length)
        return Token(TokenType::EndOfText, Variant());
    const QChar c = CharAt(m_position);
    // At the last character this is the end marker, which matches no second half of an operator.
    const QChar next = CharAt(m_position + 1);
    if (c == u'\n' || c == u'\r') {
        SkipToLineEnd();
        return Token(TokenType::EndOfLine, Variant());
    }
    // A number has to begin with a digit, so .5 is read as a Dot and then the number 5.
    if (IsDigit(c))
        return ReadNumber();
    if (IsLetter(c) || c == u'_')
        return ReadIdentifier();
    if (c == u'"')
        return ReadText();
    return ReadOperator(c, next);
}

// Digits and points, always with "." as the decimal point whatever the regional settings say.
Token Tokeniser::ReadNumber()
{
    const int start = m_position;
    int points = 0;
    quint64 whole = 0;
    // Once whole passes 2147483647 it stops growing, so any number of digits fits in 64 bits and
    // the excess is still seen below.
    for (QChar c = CharAt(m_position); IsDigit(c) || c == u'.'; c = CharAt(++m_position)) {
        if (c == u'.')
            ++points;
        else if (whole <= std::numeric_limits<qint32>::max())
            whole = whole * 10 + (c.unicode() - u'0');
    }
    if (points > 1)
        throw LbxError(LbxError::TypeMismatch);
    // 2147483647 stays a 32-bit integer, while 2147483648 and anything with a point become a
    // double.
    if (points == 0 && whole <= std::numeric_limits<qint32>::max())
        return Token(TokenType::Number, Variant(static_cast<qint32>(whole)));

    std::string digits;
    digits.reserve(m_position - start);
    for (int i = start; i < m_position; ++i)
        digits += static_cast<char>(CharAt(i).unicode());
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Every character has to be used by the conversion, and a value beyond the range of a double
    // is an overflow.
    if (error != std::errc() || end != digits.data() + digits.size())
        throw LbxError(error == std::errc::result_out_of_range ? LbxError::Overflow : LbxError::TypeMismatch);
    return Token(TokenType::Number, Variant(value));
}

// Identifiers may hold spaces ("Visitor Name"); the spaces around them are not part of the name.
Token Tokeniser::ReadIdentifier()
{
    // The end marker is no identifier character, so the real characters suffice.
    const QChar* characters = m_text.constData() + m_offset;
    const int available = m_length - 1;
    const int start = m_position;
    int index = start - 1;
    // Blanks do not end a name, so a keyword followed by a blank and another word is read as one
    // longer identifier.
    while (index < available && (characters[index] == u' ' || IsIdentifierChar(characters[index])))
        ++index;
    m_position = index + 1;
    int end = m_position;
    // A colon right after the name is used up with it and gives no Colon token. In "Visitor Name :
    // x" the scan stops at position 14, the colon moves the position to 15, and trimming brings
    // end back to 13, leaving the 12 characters of the name.
    if (CharAt(m_position) == u':')
        ++m_position;
    while (end > start && CharAt(end - 1) == u' ')
        --end;
    const QStringView name(characters + start - 1, end - start);
    // The id found becomes the token type unchanged, so keyword ids have to be TokenType codes; 0
    // means no keyword.
    const qint32 keyword = Tokens::FindKeyword(name);
    if (keyword != 0)
        return Token(static_cast<TokenType>(keyword), Variant());
    return Token(TokenType::Identifier, Variant(name.toString()));
}

// A text in double quotes; \" stands for a quote and \\ for a backslash inside it.
Token Tokeniser::ReadText()
{
    ++m_position;
    const int start = m_position;
    QString text;
    bool escaped = false;
    while (CharAt(m_position) != u'"' && CharAt(m_position) != u'\n' && m_position <= m_length) {
        // A backslash before any other character is ordinary text, so "a\b" keeps it.
        if (CharAt(m_position) == u'\\' && (CharAt(m_position + 1) == u'"' || CharAt(m_position + 1) == u'\\')) {
            if (!escaped) {
                // Copy what came before the first escape, then go on character by character.
                text = QStringView(m_text).mid(m_offset + start - 1, m_position - start).toString();
                escaped = true;
            }
            // Steps over the backslash; the character after it is copied and passed below, so an
            // escaped quote does not end the text.
            ++m_position;
        }
        if (escaped)
            text += CharAt(m_position);
        ++m_position;
    }
    // The position stays on the line feed, so the token after the error is EndOfLine or EndOfText.
    if (CharAt(m_position) != u'"')
        return ErrorToken(QStringLiteral("String not terminated"));
    if (!escaped)
        text = QStringView(m_text).mid(m_offset + start - 1, m_position - start).toString();
    ++m_position;
    return Token(TokenType::Text, Variant(text));
}

Token Tokeniser::ReadOperator(QChar c, QChar next)
{
    // The operator's own characters become the token's value, which is what ToString shows in
    // brackets.
    const auto single = [this](TokenType type, const QString& text) {
        m_position += 1;
        return Token(type, Variant(text));
    };
    const auto pair = [this](TokenType type, const QString& text) {
        m_position += 2;
        return Token(type, Variant(text));
    };
    switch (c.unicode()) {
    case u',':
        return single(TokenType::Comma, QStringLiteral(","));
    case u'.':
        return single(TokenType::Dot, QStringLiteral("."));
    case u'(':
        return single(TokenType::OpenParenthesis, QStringLiteral("("));
    case u')':
        return single(TokenType::CloseParenthesis, QStringLiteral(")"));
    case u'[':
        return single(TokenType::OpenBracket, QStringLiteral("["));
    case u']':
        return single(TokenType::CloseBracket, QStringLiteral("]"));
    case u':':
        return single(TokenType::Colon, QStringLiteral(":"));
    case u'+':
        return single(TokenType::Plus, QStringLiteral("+"));
    // A prefix minus is read as Minus too; nothing here produces Negate.
    case u'-':
        return single(TokenType::Minus, QStringLiteral("-"));
    case u'*':
        return single(TokenType::Multiply, QStringLiteral("*"));
    case u'/':
        return single(TokenType::Divide, QStringLiteral("/"));
    case u'=':
        return single(TokenType::Equal, QStringLiteral("="));
    case u'@':
        return single(TokenType::At, QStringLiteral("@"));
    case u'&':
        if (next == u'&')
            return pair(TokenType::And, QStringLiteral("&&"));
        return single(TokenType::Concatenate, QStringLiteral("&"));
    case u'|':
        if (next == u'|')
            return pair(TokenType::Or, QStringLiteral("||"));
        break;
    case u'!':
        if (next == u'=')
            return pair(TokenType::NotEqual, QStringLiteral("!="));
        return single(TokenType::Not, QStringLiteral("!"));
    case u'<':
        if (next == u'=')
            return pair(TokenType::LessOrEqual, QStringLiteral("<="));
        if (next == u'>')
            return pair(TokenType::NotEqual, QStringLiteral("<>"));
        return single(TokenType::Less, QStringLiteral("<"));
    case u'>':
        if (next == u'=')
            return pair(TokenType::GreaterOrEqual, QStringLiteral(">="));
        return single(TokenType::Greater, QStringLiteral(">"));
    default:
        break;
    }
    // Stepping over the character lets reading go on after the error; a single | also ends up
    // here.
    m_position += 1;
    return ErrorToken(QStringLiteral("Unexpected character ") + c);
}
