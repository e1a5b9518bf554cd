// Calls of built-in functions: argument lists, the catalogue's count, numeric and pattern checks
// with their messages, and ids that no function computes.
#include "ExpressionTestSupport.h"

#include "expressions/Tokens.h"
#include "foundation/Notifier.h"
#include "foundation/RecordingNotifier.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace ExpressionTestSupport;

// The number of arguments is checked against the catalogue, then their kinds, and each message
// uses the catalogue's spelling: "left" is reported as "Left".
TEST(ExpressionFunctionCallTest, ArgumentListsAndChecks)
{
    const PinnedLocale locale(BritishEnglish());
    MapAdapter adapter;
    // Variables reach the evaluator as text, so COUNT is refused where an integer is required,
    // just as the literal "2" is.
    adapter.Set("COUNT", "2");
    // Arguments are evaluated before an unknown name is reported, so "Nope(1/0)" fails with the
    // division. Kinds are strict where a number or date is required: True is no integer, and 45000
    // is no date for Year. Len accepts a number and counts its digits.
    const struct
    {
        QString expression;
        bool ok;
        QString text;
    } cases[] = {
        {R"(left("abc",2))", true, "ab"},
        {R"(LEFT ( "abc" , 1+1 ))", true, "ab"},
        {R"(Left("abc"))", false, "Left expects 2 arguments, and you gave 1"},
        {R"(left("abc",1,2))", false, "Left expects 2 arguments, and you gave 3"},
        {"Now(1)", false, "Now expects 0 arguments, and you gave 1"},
        {"Max(1)", false, "Max expects at least 2 arguments, and you gave 1"},
        {"Max()", false, "Max expects at least 2 arguments, and you gave 0"},
        {R"(Max(1,"a"))", false, "Max expects argument 2 to be numeric"},
        {R"(Char("x"))", false, "Char expects argument 1 to be numeric"},
        {R"(Left("abc",1.5))", false, "Left expects argument 2 to be an integer"},
        {R"(Left("abc","2"))", false, "Left expects argument 2 to be an integer"},
        {R"(Left("abc",COUNT))", false, "Left expects argument 2 to be an integer"},
        {R"(Left("abc",True))", false, "Left expects argument 2 to be an integer"},
        {"IIf(1,2,3)", false, "IIf expects argument 1 to be a boolean"},
        {R"(Year("nonsense"))", false, "Year expects argument 1 to be a date"},
        {"Year(45000)", false, "Year expects argument 1 to be a date"},
        {"Nope(1)", false, "Function 'Nope' not recognised"},
        {"Nope(1/0)", false, "Division by Zero"},
        {"Nope()", false, "Function 'Nope' not recognised"},
        {R"(Left("abc",2)", false, ") expected in function call"},
        {R"(Left("abc",2])", false, "Error in function call"},
        {R"(Left(,2))", false, "Expected Identifier"},
        {R"(Len(12345))", true, "5"},
        {R"(Len(""))", true, "0"},
        {R"(Year(""))", true, "1899"},
        {R"(Len(Left("abcdef",Len("abc"))) * 2)", true, "6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression.toStdString());
        const Outcome outcome = Evaluate(c.expression, &adapter);
        EXPECT_EQ(outcome.ok, c.ok);
        EXPECT_EQ(outcome.Text(), c.text);
    }
}

// The catalogue knows Filename, so the call passes the checks, but nothing computes its id. The
// user gets a notice and the expression fails, so the missing value cannot be mistaken for an
// empty one.
TEST(ExpressionFunctionCallTest, AnIdWithoutAComputationShowsUnknownFnAndGivesNoValue)
{
    RecordingNotifier notifier;
    // Sends notices to the recorder while this object lives, so that the test can read them.
    const ScopedNotifier useNotifier(notifier);
    const Outcome outcome = Evaluate(R"(Filename("a.txt"))");

    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.Text(), "Syntax Error");
    // An assertion that stops the test, because the lines after it read the first message.
    ASSERT_EQ(notifier.Messages().size(), 1u);
    EXPECT_EQ(notifier.Messages()[0].text, "Unknown fn 26");
    EXPECT_EQ(notifier.Messages()[0].title, QCoreApplication::applicationName());
    EXPECT_EQ(notifier.Messages()[0].kind, Notifier::Kind::Info);
}

TEST(ExpressionFunctionCallTest, AnUnknownPatternLetterIsShownAndTheArgumentAccepted)
{
    Tokens::InitTokens();
    // Registers a probe under id 3, whose computation returns the first characters of a text, as
    // the result "ab" shows. The pattern has one letter for each argument, and the unknown "x"
    // stands for the second.
    Tokens::AddFunction(3, QStringLiteral("PatternProbe"), 2, true, false, QStringLiteral("$x"), QString(), true);
    RecordingNotifier notifier;
    const ScopedNotifier useNotifier(notifier);
    const Outcome outcome = Evaluate(R"(PatternProbe("abc", 2))");
    // The catalogue is shared, so the probe is removed before the first check; an assertion that
    // ends the test early then cannot leave it behind for other tests.
    Tokens::InitTokens();

    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.Text(), "ab");
    ASSERT_EQ(notifier.Messages().size(), 1u);
    EXPECT_EQ(notifier.Messages()[0].text, "Unknown pattern x");
}

namespace {

// A host whose failures are not the system's own errors.
class ThrowingAdapter : public MapAdapter
{
public:
    // An int is not derived from std::exception, so only a handler that catches everything can
    // stop it.
    bool ExpressionAdapter_DoesVariableExist(const QString&) override { throw 42; }
};

} // namespace

// Looking up NAME asks the host whether the variable exists, and that call throws. Evaluate has to
// return a failed outcome with the general message and let nothing escape to the caller.
TEST(ExpressionFunctionCallTest, WhateverTheHostThrowsBecomesTheExpressionsError)
{
    ThrowingAdapter adapter;
    const Outcome outcome = Evaluate("NAME", &adapter);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.Text(), "Application-defined or object-defined error");
}
