/*
 * Gives tokens their diagnostic text and their number and date tests, and lets an identifier that
 * becomes a value keep its variable name. A value that cannot be turned into text counts as empty
 * here, so building a message does not fail on it.
 */
#include "expressions/Token.h"

#include "foundation/LbxError.h"

namespace {

// The plain text form of a value for messages; values without one (null, objects) show nothing.
QString GeneralText(const Variant& value)
{
    try {
        return value.ToText();
    } catch (const LbxError&) {
        return QString();
    }
}

} // namespace

void Token::SetTypeValue(TokenType type, Variant value)
{
    // The old type and value must be read before both are overwritten: Identifier Expiry set to
    // Value 5 keeps the name Expiry, while a second change clears it, as the type is then Value.
    if (m_type == TokenType::Identifier)
        m_name = m_value.IsString() ? m_value.Text() : GeneralText(m_value);
    else
        m_name.clear();
    m_type = type;
    m_value = std::move(value);
}

QString Token::ToString() const
{
    QString text = QString::number(static_cast<qint32>(m_type));
    if (!m_name.isEmpty())
        text += u'[' + m_name + u']';
    const QString value = GeneralText(m_value);
    if (!value.isEmpty())
        text += u'[' + value + u']';
    return text;
}

bool Token::IsNumber() const
{
    switch (m_type) {
    case TokenType::Number:
        return true;
    case TokenType::Value:
        return m_value.PassesNumberTest();
    default:
        return false;
    }
}

bool Token::IsDateTime() const
{
    switch (m_type) {
    case TokenType::Number:
        return true;
    case TokenType::Value:
    case TokenType::Text:
        return m_value.PassesDateTest();
    default:
        return false;
    }
}
