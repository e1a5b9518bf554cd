// Variables from the host: unknown names, values that are themselves expressions, the bound on
// nesting, and objects read with the dot notation.
#include "ExpressionTestSupport.h"

#include <gtest/gtest.h>

using namespace ExpressionTestSupport;

// Evaluates short expressions against a host that answers from tables and compares the success
// flag, the text, or both. Each test builds its own adapter and hands it to Evaluate, which makes
// a new Expression and starts at the first character, so no values carry over between tests. A
// failed evaluation returns its message as the value, which is why Text() is compared for failing
// cases too.
TEST(ExpressionVariablesTest, ValuesThatAreExpressions)
{
    MapAdapter adapter;
    adapter.Set("SUM", "[1+2]");
    // The value ends with its closing bracket: " and more" is dropped and the result is 3, the
    // same as for SUM.
    adapter.Set("SUMMORE", "[1+2] and more");
    // Two levels deep: SUM gives 3 first, then 3*2 gives 6.
    adapter.Set("TWICE", "[SUM*2]");
    adapter.Set("BAD", "[1/0]");
    adapter.Set("SELF", "[SELF]");
    adapter.Set("PING", "[PONG]");
    // Asked for PING, the odd nested evaluations read PONG, so the ninth ends with PONG's own
    // value, "[PING]". An even bound would end with "[PONG]".
    adapter.Set("PONG", "[PING]");
    // Without brackets the value is plain text and is not worked out.
    adapter.Set("PLAIN", "1+2");
    const struct
    {
        QString expression;
        bool ok;
        QString text;
    } cases[] = {
        {"SUM", true, "3"},
        {"SUMMORE", true, "3"},
        {"TWICE", true, "6"},
        {"PLAIN", true, "1+2"},
        {"SUM+1", true, "4"},
        {"BAD", false, "Error Evaluating BAD: Division by Zero"},
        // Nine nested evaluations, then the value is taken as it stands.
        {"SELF", true, "[SELF]"},
        {"PING", true, "[PING]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression.toStdString());
        const Outcome outcome = Evaluate(c.expression, &adapter);
        EXPECT_EQ(outcome.ok, c.ok);
        EXPECT_EQ(outcome.Text(), c.text);
    }
}

TEST(ExpressionVariablesTest, SelfReferenceThroughAFunctionArgumentFailsInsteadOfRecursingForever)
{
    MapAdapter adapter;
    adapter.Set("LOOP", "[Len(LOOP)]");
    adapter.Set("A", "[Trim(B)]");
    adapter.Set("B", "[Trim(A)]");
    for (const QString& name : {QStringLiteral("LOOP"), QStringLiteral("A")}) {
        const Outcome outcome = Evaluate(name, &adapter);
        EXPECT_FALSE(outcome.ok);
        // Only the two ends of the message are compared; the text between them is left open.
        EXPECT_TRUE(outcome.Text().startsWith("Error Evaluating " + name + ": "));
        EXPECT_TRUE(outcome.Text().endsWith("Out of stack space")) << outcome.Text().toStdString();
    }
    // The bound is per evaluation under way: the next evaluation starts afresh.
    EXPECT_EQ(Evaluate("Len(\"abc\")", &adapter).Text(), "3");
}

TEST(ExpressionVariablesTest, AnUnknownVariableFailsEvenWhereItsValueIsNotNeeded)
{
    MapAdapter adapter;
    adapter.Set("KNOWN", "");
    // The condition already selects 1, yet the name in the branch not taken must exist.
    EXPECT_EQ(Evaluate("IIf(True, 1, Missing)", &adapter).Text(), "Unknown field: 'Missing'");
    // A false left side does not spare the right side its lookup.
    EXPECT_EQ(Evaluate("0 && Missing", &adapter).Text(), "Unknown field: 'Missing'");
    // An empty value is not an unknown name: existence is a separate question to the adapter.
    const Outcome empty = Evaluate("KNOWN", &adapter);
    EXPECT_TRUE(empty.ok);
    EXPECT_EQ(empty.Text(), "");
}

TEST(ExpressionVariablesTest, TheBaseAdapterKnowsNothing)
{
    ExpressionAdapter adapter;
    EXPECT_EQ(Evaluate("NAME", &adapter).Text(), "Unknown field: 'NAME'");
    // The dot makes the first name an object, so the message differs from that for a field.
    EXPECT_EQ(Evaluate("Obj.P", &adapter).Text(), "Unknown Object: Obj");
    EXPECT_EQ(Evaluate("NAME", nullptr).Text(), "Unknown field: 'NAME'");
}

TEST(ExpressionVariablesTest, ObjectPaths)
{
    // The adapter keeps a bare pointer to this object, so it is declared first and destroyed last.
    Visit visit;
    MapAdapter adapter;
    adapter.SetObject("Visit", &visit);
    // Each failure names the step that broke: Host has a value but is no object, so a further dot
    // after it fails, while Badge is reached and then lacks Colour.
    const struct
    {
        QString expression;
        bool ok;
        QString text;
    } cases[] = {
        {"Visit.Host", true, "Jones"},
        {"Visit.Badge.Number + 1", true, "43"},
        {"Visit.Guest", false, "Property Guest is not a property of Visit"},
        {"Visit.Host.Name", false, "Property Host is not an object of Visit"},
        {"Visit.Badge.Colour", false, "Property Colour is not a property of Badge"},
        {"Visit.1", false, "Expected Property name"},
        {"Tour.Host", false, "Unknown Object: Tour"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression.toStdString());
        const Outcome outcome = Evaluate(c.expression, &adapter);
        EXPECT_EQ(outcome.ok, c.ok);
        EXPECT_EQ(outcome.Text(), c.text);
    }
}
