// The unit of the field-expression language: what the tokeniser reads, what the evaluator keeps on
// its stacks and what the built-in functions receive. One type code is shared by all three.
#pragma once

#include "foundation/Variant.h"

#include <QString>
#include <QtGlobal>
#include <optional>

// Token type codes. A keyword token's type is the keyword's id in the keyword table, so the two
// keyword codes must match the ids the catalogue gives True and False. Codes 17 and 20 are unused.
enum class TokenType : qint32
{
    None = 0, // a fresh token; the evaluator's bottom marker
    Identifier = 1,
    Number = 2,
    Comma = 3,
    Dot = 4,
    OpenParenthesis = 5,
    CloseParenthesis = 6,
    OpenBracket = 7,
    CloseBracket = 8,
    Colon = 9,
    KeywordTrue = 10,
    KeywordFalse = 11,
    EndOfLine = 12,
    EndOfText = 13,
    Plus = 14,
    Minus = 15,
    Concatenate = 16,
    Text = 18,
    At = 19,
    Error = 21,
    Value = 22, // an operand whose value is known; made by the evaluator only
    Multiply = 23,
    Divide = 24,
    Negate = 25, // a minus used as a prefix
    Equal = 26,
    NotEqual = 27,
    Less = 28,
    LessOrEqual = 29,
    Greater = 30,
    GreaterOrEqual = 31,
    Not = 32,
    And = 33,
    Or = 34,
};

class Token
{
public:
    Token() = default;
    Token(TokenType type, Variant value) : m_type(type), m_value(std::move(value)) {}

    // Changes the type alone.
    void SetType(TokenType type) { m_type = type; }
    // Changes type and value. An identifier keeps its name as the token's name, so that a value
    // read from a variable still knows which variable it came from; any other token loses its name.
    void SetTypeValue(TokenType type, Variant value);

    const Variant& Value() const { return m_value; }
    // Moves the value out, for a token that is done with.
    Variant TakeValue() { return std::move(m_value); }
    void SetValue(Variant value) { m_value = std::move(value); }
    // The variable behind a value token; empty otherwise.
    const QString& Name() const { return m_name; }
    TokenType GetType() const { return m_type; }

    // Set only while the token waits on the evaluator's operator stack.
    std::optional<qint16> Precedence() const { return m_precedence; }
    void SetPrecedence(qint16 precedence) { m_precedence = precedence; }

    // The diagnostic form used in messages: the type code, then [name] and [value] when not empty,
    // so a multiply token reads 23[*].
    QString ToString() const;

    // A number literal, or a value that passes the number test; a text literal never counts.
    bool IsNumber() const;
    // A number literal, or a value or text literal that passes the date test.
    bool IsDateTime() const;

private:
    TokenType m_type = TokenType::None;
    Variant m_value;
    std::optional<qint16> m_precedence;
    QString m_name;
};
