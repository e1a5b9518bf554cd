// Reading expression texts into tokens: classes of characters, literals, operators, the keyword
// table and lexical errors.
#include "ExpressionTestSupport.h"

#include "expressions/Tokeniser.h"
#include "foundation/LbxError.h"

#include <gtest/gtest.h>
#include <vector>

using namespace ExpressionTestSupport;

namespace {

// Reads expression texts with a Tokeniser and compares the type and value of each token.
// ExpectTokens is the path for whole texts: ReadAll collects the tokens up to the end, and the
// result is matched against a list of Expected entries. The other tests call Init and GetNextToken
// themselves to follow the position, which counts from 1 at the start of reading. Lexical errors
// come in two forms, as a token of type Error or as a thrown LbxError.
struct Expected
{
    TokenType type;
    Variant value;
};

// Every token up to and including the end of the text.
std::vector<Token> ReadAll(const QString& text)
{
    Tokeniser tokeniser;
    tokeniser.Init(text);
    std::vector<Token> tokens;
    // The end token is collected too. The limit of 50 keeps a tokeniser that never reaches the end
    // from hanging the test.
    do
        tokens.push_back(tokeniser.GetNextToken());
    while (tokens.back().GetType() != TokenType::EndOfText && tokens.size() < 50);
    return tokens;
}

// The expected list leaves out the closing EndOfText, which is checked separately for every text.
void ExpectTokens(const QString& text, const std::vector<Expected>& expected)
{
    SCOPED_TRACE(text.toStdString());
    const std::vector<Token> tokens = ReadAll(text);
    // Has to stop here on a difference, because the loop uses the same index in both lists.
    ASSERT_EQ(tokens.size(), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tokens[i].GetType(), expected[i].type);
        // Comparing the types as well tells a whole number 1 from a floating-point 1.0.
        EXPECT_EQ(tokens[i].Value().Type(), expected[i].value.Type());
        // Line ends and the keywords carry an empty variant, so two empties are accepted whatever
        // VariantEquals makes of them.
        EXPECT_TRUE(VariantEquals(tokens[i].Value(), expected[i].value) ||
                    (tokens[i].Value().IsEmpty() && expected[i].value.IsEmpty()))
            << tokens[i].ToString().toStdString();
    }
    EXPECT_EQ(tokens.back().GetType(), TokenType::EndOfText);
}

} // namespace

TEST(TokeniserTest, ReadsEachKindOfToken)
{
    // A name may contain blanks, so "true TRUE" is one identifier and a keyword counts only when
    // it stands alone. Blanks inside a name are kept, those behind it dropped, and a colon
    // directly after it is swallowed. Whole numbers up to 2147483647 are 32-bit; one more, or a
    // point as in "1.", makes a double. In a string only an escaped quote or backslash is
    // resolved, while "\n" stays two characters. "==" and "=>" are no operators and split in two.
    const struct
    {
        QString text;
        std::vector<Expected> tokens;
    } cases[] = {
        {"", {}},
        {" \t  ", {}},
        {"Visitor  Name  + 1",
         {{TokenType::Identifier, "Visitor  Name"}, {TokenType::Plus, "+"}, {TokenType::Number, qint32(1)}}},
        {"true TRUE:", {{TokenType::Identifier, "true TRUE"}}},
        {"true", {{TokenType::KeywordTrue, Variant()}}},
        {"TRUE", {{TokenType::KeywordTrue, Variant()}}},
        {"fAlSe", {{TokenType::KeywordFalse, Variant()}}},
        {"True False", {{TokenType::Identifier, "True False"}}},
        {"NAME: x", {{TokenType::Identifier, "NAME"}, {TokenType::Identifier, "x"}}},
        {"_a1 b_2", {{TokenType::Identifier, "_a1 b_2"}}},
        {"2147483647", {{TokenType::Number, qint32(2147483647)}}},
        {"2147483648", {{TokenType::Number, 2147483648.0}}},
        {"1.", {{TokenType::Number, 1.0}}},
        {"1.5", {{TokenType::Number, 1.5}}},
        {"007", {{TokenType::Number, qint32(7)}}},
        {"12ab", {{TokenType::Number, qint32(12)}, {TokenType::Identifier, "ab"}}},
        {"-3", {{TokenType::Minus, "-"}, {TokenType::Number, qint32(3)}}},
        {R"("a\"b")", {{TokenType::Text, "a\"b"}}},
        {R"("a\\b")", {{TokenType::Text, "a\\b"}}},
        {R"("a\nb")", {{TokenType::Text, "a\\nb"}}},
        {R"("")", {{TokenType::Text, ""}}},
        {"\"a\rb\"", {{TokenType::Text, "a\rb"}}},
        {R"("abc)", {{TokenType::Error, "String not terminated"}}},
        {"\"ab\n\"",
         {{TokenType::Error, "String not terminated"},
          {TokenType::EndOfLine, Variant()},
          {TokenType::Error, "String not terminated"}}},
        {",.()[]:",
         {{TokenType::Comma, ","},
          {TokenType::Dot, "."},
          {TokenType::OpenParenthesis, "("},
          {TokenType::CloseParenthesis, ")"},
          {TokenType::OpenBracket, "["},
          {TokenType::CloseBracket, "]"},
          {TokenType::Colon, ":"}}},
        {"+-*/=@",
         {{TokenType::Plus, "+"},
          {TokenType::Minus, "-"},
          {TokenType::Multiply, "*"},
          {TokenType::Divide, "/"},
          {TokenType::Equal, "="},
          {TokenType::At, "@"}}},
        {"&& & || !",
         {{TokenType::And, "&&"}, {TokenType::Concatenate, "&"}, {TokenType::Or, "||"}, {TokenType::Not, "!"}}},
        {"<> != <= >= < >",
         {{TokenType::NotEqual, "<>"},
          {TokenType::NotEqual, "!="},
          {TokenType::LessOrEqual, "<="},
          {TokenType::GreaterOrEqual, ">="},
          {TokenType::Less, "<"},
          {TokenType::Greater, ">"}}},
        {"==", {{TokenType::Equal, "="}, {TokenType::Equal, "="}}},
        {"=>", {{TokenType::Equal, "="}, {TokenType::Greater, ">"}}},
        {"|", {{TokenType::Error, "Unexpected character |"}}},
        {"#", {{TokenType::Error, "Unexpected character #"}}},
        {QString::fromUtf8("é"), {{TokenType::Error, QString::fromUtf8("Unexpected character é")}}},
        {"1\n2", {{TokenType::Number, qint32(1)}, {TokenType::EndOfLine, Variant()}, {TokenType::Number, qint32(2)}}},
        {"\r1\n2", {{TokenType::EndOfLine, Variant()}, {TokenType::Number, qint32(2)}}},
    };
    for (const auto& c : cases)
        ExpectTokens(c.text, c.tokens);
}

TEST(TokeniserTest, NumberLiteralsIgnoreTheRegionalDecimalComma)
{
    const PinnedLocale german(German());
    // A comma has to stay free to separate arguments, so "1,5" is three tokens even where the
    // comma is the decimal sign.
    ExpectTokens("1.5", {{TokenType::Number, 1.5}});
    ExpectTokens("1,5", {{TokenType::Number, qint32(1)}, {TokenType::Comma, ","}, {TokenType::Number, qint32(5)}});
}

TEST(TokeniserTest, ANumberWithTwoPointsIsATypeMismatch)
{
    Tokeniser tokeniser;
    tokeniser.Init("1.2.3");
    try {
        // The digits and points are taken together as one literal, which then cannot be converted.
        // This throws, whereas an unterminated string gives an Error token.
        tokeniser.GetNextToken();
        FAIL() << "no error";
    } catch (const LbxError& error) {
        EXPECT_EQ(error.Number(), LbxError::TypeMismatch);
    }
}

TEST(TokeniserTest, PeekLeavesThePositionWhereItWas)
{
    Tokeniser tokeniser;
    tokeniser.Init("  Name + 1");
    EXPECT_EQ(tokeniser.CurrentPos(), 1);
    const Token peeked = tokeniser.PeekNextToken();
    // Even the leading blanks are not passed: the position is still on the first of them, so the
    // read that follows starts from the same place.
    EXPECT_EQ(tokeniser.CurrentPos(), 1);
    const Token read = tokeniser.GetNextToken();
    EXPECT_EQ(peeked.GetType(), read.GetType());
    EXPECT_TRUE(VariantEquals(peeked.Value(), read.Value()));
    EXPECT_EQ(tokeniser.CurrentPos(), 8); // on the "+", behind the blank that ended the name
}

TEST(TokeniserTest, ReadsFromAStartPositionAndCountsFromThere)
{
    Tokeniser tokeniser;
    // The fourth character is the 1 behind the bracket, and it becomes position 1. After it is
    // read, position 2 is the closing bracket. A caller that needs a place in the full text has to
    // add the start.
    tokeniser.Init("ab[1]", 4);
    EXPECT_EQ(tokeniser.GetNextToken().GetType(), TokenType::Number);
    EXPECT_EQ(tokeniser.CurrentPos(), 2);
    EXPECT_EQ(tokeniser.GetNextToken().GetType(), TokenType::CloseBracket);
    EXPECT_EQ(tokeniser.GetNextToken().GetType(), TokenType::EndOfText);
    EXPECT_EQ(tokeniser.CurrentPos(), 3); // the end marker

    // A start beyond the text is allowed and gives the end at once; a start of 0 is refused, since
    // positions begin at 1.
    tokeniser.Init("ab", 9);
    EXPECT_EQ(tokeniser.GetNextToken().GetType(), TokenType::EndOfText);
    EXPECT_THROW(tokeniser.Init("ab", 0), LbxError);
}

TEST(TokeniserTest, ALineBreakAtTheEndStopsOnTheEndMarker)
{
    // A carriage return, a line feed and the pair of both each make one EndOfLine. For "1\r\n" the
    // position afterwards is 4, one more than the three characters.
    for (const QString& text : {QStringLiteral("1\r"), QStringLiteral("1\r\n"), QStringLiteral("1\n")}) {
        SCOPED_TRACE(text.toStdString());
        Tokeniser tokeniser;
        tokeniser.Init(text);
        EXPECT_EQ(tokeniser.GetNextToken().GetType(), TokenType::Number);
        EXPECT_EQ(tokeniser.GetNextToken().GetType(), TokenType::EndOfLine);
        EXPECT_EQ(tokeniser.CurrentPos(), text.size() + 1); // the end marker, not past it
        EXPECT_EQ(tokeniser.GetNextToken().GetType(), TokenType::EndOfText);
    }
}

TEST(TokeniserTest, TextsTooLongForSixteenBitPositionsOverflow)
{
    Tokeniser tokeniser;
    // The end marker takes a position too: 32766 characters put it at 32767, the largest signed
    // 16-bit number, and one more character no longer fits.
    EXPECT_NO_THROW(tokeniser.Init(QString(32766, u'x')));
    try {
        tokeniser.Init(QString(32767, u'x'));
        FAIL() << "no error";
    } catch (const LbxError& error) {
        EXPECT_EQ(error.Number(), LbxError::Overflow);
    }
}
