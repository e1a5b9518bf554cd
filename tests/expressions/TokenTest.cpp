// The token: keeping a variable's name through a change of type, its diagnostic text form and its
// number and date tests.
#include "ExpressionTestSupport.h"

#include "expressions/Token.h"

#include <gtest/gtest.h>

using namespace ExpressionTestSupport;

// Builds tokens by hand and checks the three things other code reads from them: the variable name
// that survives a change of type, the diagnostic text, and whether the value counts as a number or
// a date. The outcome depends on the token's type as well as on its value.
TEST(TokenTest, SetTypeValueKeepsTheNameOfAnIdentifierOnly)
{
    Token token(TokenType::Identifier, "NAME");
    token.SetTypeValue(TokenType::Value, "ABC");
    EXPECT_EQ(token.Name(), "NAME");
    EXPECT_EQ(token.Value().ToText(), "ABC");
    // The token is a Value by now and no longer an Identifier, so a second combined change drops
    // the name.
    token.SetTypeValue(TokenType::Value, "DEF");
    EXPECT_EQ(token.Name(), "");

    Token named(TokenType::Identifier, "NAME");
    named.SetTypeValue(TokenType::Value, "ABC");
    // Setting the value or the type separately leaves the name alone.
    named.SetValue("XYZ");
    named.SetType(TokenType::Text);
    EXPECT_EQ(named.Name(), "NAME");
}

TEST(TokenTest, ToStringShowsTypeNameAndValue)
{
    Token named(TokenType::Identifier, "NAME");
    named.SetTypeValue(TokenType::Value, "ABC");
    const struct
    {
        Token token;
        QString text;
    } cases[] = {
        {Token(TokenType::Multiply, "*"), "23[*]"},
        {named, "22[NAME][ABC]"},
        {Token(), "0"},
        {Token(TokenType::EndOfLine, Variant()), "12"},
        {Token(TokenType::Value, Variant::Null()), "22"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.token.ToString(), c.text);
}

TEST(TokenTest, NumberAndDateTests)
{
    const PinnedLocale locale(BritishEnglish());
    // A Value text is examined for both a number and a date, a Text token for a date only, and an
    // Identifier for neither. The Number 2 also counts as a date, but the Value text "12" does
    // not. True and an empty variant pass as numbers, an empty text does not.
    const struct
    {
        Token token;
        bool number;
        bool date;
    } cases[] = {
        {Token(TokenType::Number, qint32(2)), true, true},
        {Token(TokenType::Value, "12"), true, false},
        {Token(TokenType::Text, "12"), false, false},
        {Token(TokenType::Value, "05/03/2025"), false, true},
        {Token(TokenType::Text, "05/03/2025"), false, true},
        {Token(TokenType::Value, Variant::FromDate(45000.5)), false, true},
        {Token(TokenType::Value, true), true, false},
        {Token(TokenType::Value, Variant()), true, false},
        {Token(TokenType::Value, ""), false, false},
        {Token(TokenType::Identifier, "12"), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token.ToString().toStdString());
        EXPECT_EQ(c.token.IsNumber(), c.number);
        EXPECT_EQ(c.token.IsDateTime(), c.date);
    }
}
