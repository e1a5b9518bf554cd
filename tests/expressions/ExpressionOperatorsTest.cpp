// The evaluator's operators: precedence, associativity, the type rules that decide between text
// and arithmetic, and the kinds of the results.
#include "ExpressionTestSupport.h"

#include "foundation/DateSerial.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace ExpressionTestSupport;

namespace {

// The kind is listed beside the text because the text alone does not show it: "7" could be a Long,
// a Double or a String.
struct Case
{
    QString expression;
    VariantType type;
    QString text;
};

// A failed evaluation leaves this function at once, so the remaining rows are not run, but the
// calling test goes on. The adapter can be left out where no row names a variable.
void ExpectValues(const std::vector<Case>& cases, ExpressionAdapter* adapter = nullptr)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression.toStdString());
        const Outcome outcome = Evaluate(c.expression, adapter);
        ASSERT_TRUE(outcome.ok) << outcome.Text().toStdString();
        EXPECT_EQ(outcome.value.Type(), c.type);
        EXPECT_EQ(outcome.Text(), c.text);
    }
}

} // namespace

// Operators of equal rank work from left to right: 10-4-3 is 3, not 9, and 8/4/2 is 1, not 4.
// Division gives a Double even when the quotient is whole. Long results that pass 2147483647
// become Double and do not wrap round, so 65536*65536 is 4294967296.
TEST(ExpressionOperatorsTest, PrecedenceAndAssociativity)
{
    const PinnedLocale locale(BritishEnglish());
    ExpectValues({
        {"1+2*3", VariantType::Long, "7"},
        {"(1+2)*3", VariantType::Long, "9"},
        {"10-4-3", VariantType::Long, "3"},
        {"2*-3", VariantType::Long, "-6"},
        {"-2*3", VariantType::Long, "-6"},
        {"8/4/2", VariantType::Double, "1"},
        {"5/2", VariantType::Double, "2.5"},
        {"1+2=3", VariantType::Boolean, "True"},
        {"1<2 && 2<3", VariantType::Boolean, "True"},
        {"1>2 || 2<3 && 0", VariantType::Boolean, "False"},
        {"1>2 || 2<3 && 1", VariantType::Boolean, "True"},
        {"!0", VariantType::Boolean, "True"},
        {"!True", VariantType::Boolean, "False"},
        {"!1=0", VariantType::Boolean, "True"},
        {"-(2+3)", VariantType::Long, "-5"},
        {"1@+2", VariantType::Long, "3"},
        {"((((7))))", VariantType::Long, "7"},
        {"(1+2", VariantType::Long, "3"},
        {"2147483647+1", VariantType::Double, "2147483648"},
        {"65536*65536", VariantType::Double, "4294967296"},
        {"1.5+1", VariantType::Double, "2.5"},
    });
}

// With "+" one text operand is enough to join, so "10"+5 is "105". Minus and times read the text
// as a number. A comparison with a text compares characters: 2 is greater than "10" because "2"
// comes after "1", and "B" comes before "a" by character code. True counts as -1, so True+1 is 0.
TEST(ExpressionOperatorsTest, TextMeetsNumber)
{
    const PinnedLocale locale(BritishEnglish());
    ExpectValues({
        {R"(1+"a")", VariantType::String, "1a"},
        {R"("10"+5)", VariantType::String, "105"},
        {R"("10"-5)", VariantType::Double, "5"},
        {R"("10"*"2")", VariantType::Double, "20"},
        {R"(2>"10")", VariantType::Boolean, "True"},
        {R"(2<10)", VariantType::Boolean, "True"},
        {R"("abc"="ABC")", VariantType::Boolean, "False"},
        {R"("abc"<"abd")", VariantType::Boolean, "True"},
        {R"("B"<"a")", VariantType::Boolean, "True"},
        {R"(1 & 2)", VariantType::String, "12"},
        {R"("a" & True & 1.5)", VariantType::String, "aTrue1.5"},
        {R"(True+1)", VariantType::Long, "0"},
        {R"(True=-1)", VariantType::Boolean, "True"},
        {R"("1" || 0)", VariantType::Boolean, "True"},
        {R"("false" || "TRUE")", VariantType::Boolean, "True"},
    });
}

TEST(ExpressionOperatorsTest, VariablesArriveAsText)
{
    const PinnedLocale locale(BritishEnglish());
    MapAdapter adapter;
    // Stored as a number but treated as text: NAME+1 joins to "121", and NAME>9 is False because
    // "1" comes before "9". Only operators that need numbers, such as "*", turn it back into one,
    // and the result is a Double.
    adapter.Set("NAME", qint32(12));
    adapter.Set("EMPTY", Variant::Null());
    // A name may contain a space. Spaces around the whole name are ignored.
    adapter.Set("Visitor Name", "Smith");
    ExpectValues(
        {
            {"NAME*2", VariantType::Double, "24"},
            {"NAME+1", VariantType::String, "121"},
            {"NAME-1", VariantType::Double, "11"},
            {"NAME>9", VariantType::Boolean, "False"},
            {"NAME", VariantType::String, "12"},
            {"EMPTY", VariantType::String, ""},
            {"Visitor Name & \"!\"", VariantType::String, "Smith!"},
            {"  Visitor Name  ", VariantType::String, "Smith"},
        },
        &adapter);
}

// Adding or subtracting a number moves a date by that many days and keeps the kind Date. Two dates
// cannot be subtracted from each other, and a date cannot be multiplied.
TEST(ExpressionOperatorsTest, DatesMoveByDays)
{
    const Outcome tomorrow = Evaluate("Now()+1");
    ASSERT_TRUE(tomorrow.ok) << tomorrow.Text().toStdString();
    EXPECT_EQ(tomorrow.value.Type(), VariantType::Date);
    const double now = DateSerial::FromDateTime(QDateTime::currentDateTime());
    // The clock is read again after the evaluation, so the difference is not exactly one day. The
    // tolerance of 0.001 days is about 86 seconds.
    EXPECT_NEAR(tomorrow.value.ToDate() - now, 1.0, 0.001);

    const Outcome yesterday = Evaluate("Now()-1");
    ASSERT_TRUE(yesterday.ok);
    EXPECT_EQ(yesterday.value.Type(), VariantType::Date);
    EXPECT_NEAR(now - yesterday.value.ToDate(), 1.0, 0.001);

    EXPECT_EQ(Evaluate("Now()-Now()").Text(), "Expected numeric values for 15[-]");
    EXPECT_EQ(Evaluate("Now()*2").Text(), "Expected numeric values for 23[*]");
}

// The decimal point in a literal belongs to the expression language, so 1.5 means the same under
// German settings. Quoted texts and displayed results follow the locale, which is why "2,5"-1
// shows as "1,5".
TEST(ExpressionOperatorsTest, TextsAreReadByTheRegionalSettingsAndLiteralsAlwaysUsePoints)
{
    {
        // Pinned in a block of its own, so that the German settings end before the British ones
        // are set.
        const PinnedLocale locale(German());
        ExpectValues({
            {"1.5*2", VariantType::Double, "3"},
            {"5/2", VariantType::Double, "2,5"},
            {R"("1,5"*2)", VariantType::Double, "3"},
            {R"("2,5"+1)", VariantType::String, "2,51"},
            {R"("2,5"-1)", VariantType::Double, "1,5"},
        });
    }
    const PinnedLocale locale(BritishEnglish());
    ExpectValues({
        {"5/2", VariantType::Double, "2.5"},
        {R"("1.5"*2)", VariantType::Double, "3"},
    });
    // A text with a semicolon is no number, so the multiplication is refused and does not use just
    // the leading 1.
    EXPECT_EQ(Evaluate(R"("1;5"*2)").Text(), "Expected numeric values for 23[*]");
}
