// Every way an evaluation can fail, each with its message, and where an expression ends.
#include "ExpressionTestSupport.h"

#include <gtest/gtest.h>

using namespace ExpressionTestSupport;

// Text() gives the message of a failed evaluation and the value of a successful one, so a row that
// wrongly succeeds shows its value in the failure output. The number in an "Expected numeric
// values" message belongs to the operator: minus between two values is 15, and minus as a sign is
// 25.
TEST(ExpressionErrorsTest, MessagesOfFailedEvaluations)
{
    const PinnedLocale locale(BritishEnglish());
    // A sign or "!" directly after another one is refused, as in "- -1", although "2*-3" is valid.
    // False counts as 0, so dividing by it is a division by zero.
    const struct
    {
        QString expression;
        QString message;
    } cases[] = {
        {"", "Expected Identifier"},
        {"   ", "Expected Identifier"},
        {"1+", "Expected Identifier"},
        {"*2", "Expected Identifier"},
        {"1 2", "Expected Operator"},
        {"1 (2)", "Expected Operator"},
        {"1 x", "Expected Operator"},
        {"1 !", "Expected Identifier"},
        {"(1+)", "Expected Identifier"},
        {"1 . 2", "Did not expect: '.'"},
        {"1 [", "Did not expect: '['"},
        {":", "Did not expect: ':'"},
        {"1\n+2", "Did not expect: ''"},
        {"- -1", "Expected value"},
        {"!!1", "Expected value"},
        {R"(!"a")", "Expected numeric values for 32[!]"},
        {R"(-"a")", "Expected numeric values for 25[-]"},
        {R"("a"*2)", "Expected numeric values for 23[*]"},
        {R"("a"/2)", "Expected numeric values for 24[/]"},
        {R"("a"-2)", "Expected numeric values for 15[-]"},
        {"5/0", "Division by Zero"},
        {"5/False", "Division by Zero"},
        {"1+(2", "Syntax Error"},
        {R"("a" && 1)", "Type mismatch"},
        {"1.2.3", "Type mismatch"},
        {R"("abc)", "String not terminated"},
        {"1 | 2", "Unexpected character |"},
        {"1 # 2", "Unexpected character #"},
        {"Missing", "Unknown field: 'Missing'"},
        {"Obj.Name", "Unknown Object: Obj"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression.toStdString());
        const Outcome outcome = Evaluate(c.expression);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.Text(), c.message);
    }
}

TEST(ExpressionErrorsTest, ParenthesesNestUpTo200Deep)
{
    const QString deepest = QString(200, u'(') + u'1' + QString(200, u')');
    const Outcome accepted = Evaluate(deepest);
    EXPECT_TRUE(accepted.ok) << accepted.Text().toStdString();
    EXPECT_EQ(accepted.Text(), "1");

    // The closing parentheses are left out on purpose: the 201st opening one must already stop the
    // evaluation, with the message about depth and not one about syntax.
    const Outcome refused = Evaluate(QString(201, u'(') + u'1');
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.Text(), "Stack too large");
}

// Positions count from 1 and name the character that ended the expression, not the one after it.
// In "NAME, x" that is the comma at 5. In "(1,2)" the comma at 3 ends the evaluation with value 1,
// although the parenthesis is still open.
TEST(ExpressionErrorsTest, WhereAnExpressionEnds)
{
    MapAdapter adapter;
    adapter.Set("NAME", "ABC");
    const struct
    {
        QString text;
        QString value;
        int position;
    } cases[] = {
        {"1+2", "3", 3},       // the text ran out: its last character
        {"1+2]rest", "3", 4},  // the closing bracket
        {"1+2) more", "3", 4}, // a ")" that closes nothing
        {"(1,2)", "1", 3},     // a comma ends it at any depth
        {"(1]", "1", 3},       {"NAME, x", "ABC", 5}, {"NAME  ", "ABC", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const Outcome outcome = Evaluate(c.text, &adapter);
        EXPECT_TRUE(outcome.ok) << outcome.Text().toStdString();
        EXPECT_EQ(outcome.Text(), c.value);
        EXPECT_EQ(outcome.position, c.position);
    }
}

TEST(ExpressionErrorsTest, ALineBreakAtTheEndLeavesThePositionOnTheLastCharacter)
{
    // The tokeniser used to step past the end of the text after a line break that ended it.
    const Outcome outcome = Evaluate("1\r");
    // The text has two characters, so 2 is the line break itself.
    EXPECT_EQ(outcome.position, 2);
}

TEST(ExpressionErrorsTest, CalculateStartsAtTheGivenPosition)
{
    Expression expression;
    // Passed in as the start and changed to the place where the expression ended. The "2" after
    // the bracket is character 8, and the closing bracket that ends the expression is character
    // 12.
    int position = 8;
    bool ok = false;
    const Variant value = expression.Calculate("Total [2*21] pence", position, ok, nullptr);
    EXPECT_TRUE(ok);
    EXPECT_EQ(value.ToText(), "42");
    EXPECT_EQ(position, 12);

    // Positions start at 1, so 0 lies before the text. The flag is still true from the first call,
    // which shows that Calculate sets it on failure too.
    position = 0;
    expression.Calculate("1", position, ok, nullptr);
    EXPECT_FALSE(ok);
}

// The result keeps the name of the variable through parentheses and through "+" with a text, but
// "&" gives a result without a name.
TEST(ExpressionErrorsTest, CalcStreamNamesTheVariableOfAOneVariableExpression)
{
    MapAdapter adapter;
    adapter.Set("NAME", "ABC");
    const struct
    {
        QString text;
        QString name;
    } cases[] = {{"NAME", "NAME"}, {"NAME+\"x\"", "NAME"}, {"NAME&\"x\"", ""}, {"\"x\"", ""}, {"(NAME)", "NAME"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        Tokeniser tokeniser;
        tokeniser.Init(c.text);
        Expression expression;
        Token result;
        // Returns the token that ended the expression, while the value goes into result. Without a
        // returned token the evaluation failed, and result then holds an error token.
        const std::optional<Token> end = expression.CalcStream(tokeniser, result, &adapter);
        // Must stop the test here, because the next line reads the token.
        ASSERT_TRUE(end.has_value());
        EXPECT_EQ(end->GetType(), TokenType::EndOfText);
        EXPECT_EQ(result.GetType(), TokenType::Value);
        EXPECT_EQ(result.Name(), c.name);
    }

    Tokeniser tokeniser;
    tokeniser.Init("1/0");
    Expression expression;
    Token result;
    EXPECT_FALSE(expression.CalcStream(tokeniser, result, &adapter).has_value());
    EXPECT_EQ(result.GetType(), TokenType::Error);
}

// Two halves make 1024 * 1024 = 1048576 characters, which is still accepted; one more fails,
// whether joined by "&" or "+". The first Replace gives 1000 * 1000 characters and fits, while a
// second one would need a thousand million. The last row shows that a long text inside an
// expression does no harm when the steps after it make it shorter.
TEST(ExpressionErrorsTest, ATextThatWouldPassTheLimitFailsInsteadOfGrowing)
{
    MapAdapter adapter;
    adapter.Set(QStringLiteral("Half"), Variant(QString(512 * 1024, u'h')));
    adapter.Set(QStringLiteral("Thousand"), Variant(QString(1000, u'a')));
    const struct
    {
        QString expression;
        bool ok;
    } cases[] = {
        {"Replace(Thousand, \"a\", Thousand)", true},
        {"Replace(Replace(Thousand, \"a\", Thousand), \"a\", Thousand)", false},
        {"Half & Half", true},
        {"Half & Half & \"x\"", false},
        {"Half + Half + \"x\"", false},
        {"Len(Replace(Replace(Thousand, \"a\", Thousand), \"aa\", \"\"))", true},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Evaluate(c.expression, &adapter);
        EXPECT_EQ(outcome.ok, c.ok) << c.expression.toStdString();
        if (!c.ok) {
            EXPECT_EQ(outcome.Text(), QStringLiteral("Out of string space")) << c.expression.toStdString();
        }
    }
}
