// The text and person-name functions, called through expressions as a field calls them.
#include "ExpressionTestSupport.h"

#include <gtest/gtest.h>

using namespace ExpressionTestSupport;

namespace {

// Runs the text and person-name functions through the expression evaluator and compares the text
// and type of what they return. Rows that must succeed go through ExpectResults, and the arguments
// that are refused have a loop of their own in the last but one test. A locale is pinned where a
// number with decimals is turned into text, because the decimal sign comes from the regional
// settings.
struct Case
{
    QString expression;
    QString text;
    // A row that names no type expects a String.
    VariantType type = VariantType::String;
};

void ExpectResults(const std::vector<Case>& cases, ExpressionAdapter* adapter = nullptr)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression.toStdString());
        const Outcome outcome = Evaluate(c.expression, adapter);
        // Ends the table at the first row that cannot be evaluated, since its value would mean
        // nothing to the checks below.
        ASSERT_TRUE(outcome.ok) << outcome.Text().toStdString();
        EXPECT_EQ(outcome.Text(), c.text);
        EXPECT_EQ(outcome.value.Type(), c.type);
    }
}

} // namespace

TEST(TextFunctionsTest, CuttingAndChangingCase)
{
    const PinnedLocale locale(BritishEnglish());
    // Positions count from 1: in "hello there" five characters from the fourth are "lo th". Asking
    // for more than there is gives what remains, and starting past the end gives an empty text.
    // Trim takes blanks only, so the tab near the end stays and protects nothing but itself.
    // Replace respects case, works from the left without overlaps ("aaa" becomes "ba") and leaves
    // the text alone when the searched text is empty.
    ExpectResults({
        {R"(Left("123456",4))", "1234"},
        {R"(LeftString("123456",4))", "1234"},
        {R"(Left("123456",0))", ""},
        {R"(Left("123456",99))", "123456"},
        {R"(Right("123456",3))", "456"},
        {R"(RightString("123456",3))", "456"},
        {R"(Right("123456",7))", "123456"},
        {R"(Mid("hello there",4,5))", "lo th"},
        {R"(MidString("hello there",4,5))", "lo th"},
        {R"(Mid("hello",2))", "ello"},
        {R"(Mid("hello",9))", ""},
        {R"(Mid("hello",5,0))", ""},
        {R"(Mid("hello",4,99))", "lo"},
        {R"(UCase("Hello é"))", QString::fromUtf8("HELLO É")},
        {R"(UpperCase("Hello"))", "HELLO"},
        {R"(LCase("Hello"))", "hello"},
        {R"(LowerCase("HeLLo"))", "hello"},
        {R"(Len("hello"))", "5", VariantType::Long},
        {R"(Len(12345))", "5", VariantType::Long},
        {"Len(True)", "4", VariantType::Long},
        {"Trim(\"  a b \t \")", "a b \t"},
        {R"(Replace("a-b-c","-",""))", "abc"},
        {R"(Replace("Abc","a","x"))", "Abc"},
        {R"(Replace("aaa","aa","b"))", "ba"},
        {R"(Replace("abc","","x"))", "abc"},
        {R"(Replace(1.5,".",","))", "1,5"},
    });
}

TEST(TextFunctionsTest, PaddingAndGrouping)
{
    // The width is a minimum: longer texts are never cut, and a negative width adds nothing. Only
    // the first character of the filler counts, and an empty filler means a blank. In SpaceOut
    // each digit is the length of a group: "23" turns "1234567" into "12 345" and drops the rest,
    // and a 0 makes an empty group, hence the two blanks in "12  34". A pattern with other
    // characters returns its message as an ordinary String, which is why that row stands among the
    // successes.
    ExpectResults({
        {R"(ZeroSpace("12",5))", "00012"},
        {R"(ZeroSpace(12,5))", "00012"},
        {R"(ZeroSpace("123456",5))", "123456"},
        {R"(LeftFill("12",6,"9"))", "999912"},
        {R"(RightFill("12",6,"9"))", "129999"},
        {R"(LeftFill("12",6,""))", "    12"},
        {R"(LeftFill("12",6,"ab"))", "aaaa12"},
        {R"(LeftFill("12",6,0))", "000012"},
        {R"(LeftFill("1234567",6,"9"))", "1234567"},
        {R"(RightFill("12",-3,"9"))", "12"},
        {R"(SpaceOut("1234567","23"))", "12 345"},
        {R"(SpaceOut("1234567",23))", "12 345"},
        {R"(SpaceOut("12","23"))", "12"},
        {R"(SpaceOut("12",""))", ""},
        {R"(SpaceOut("1234","202"))", "12  34"},
        {R"(SpaceOut("1234","2x"))", "Second arguemnt to SpaceOut must evaluate to digits only"},
        {R"(SpaceOut("1234567","1111"))", "1 2 3 4"},
    });
}

TEST(TextFunctionsTest, CharacterCodes)
{
    // Codes are those of the Windows Latin code page, so the euro sign is 128 both ways. A
    // character outside it becomes a question mark, 63. Asc of an empty text is 0, whereas Char(0)
    // is a text of one character, not an empty one. Asc(7) takes the digit as text and gives 55.
    ExpectResults({
        {"Char(65)", "A"},
        {"Char(128)", QString::fromUtf8("€")},
        {"Char(0)", QString(QChar(0))},
        {R"(Asc("AB"))", "65", VariantType::Integer},
        {R"(Asc(""))", "0", VariantType::Integer},
        {R"(Asc("€"))", "128", VariantType::Integer},
        {R"(Asc("Ω"))", "63", VariantType::Integer},
        {"Asc(7)", "55", VariantType::Integer},
    });
}

TEST(TextFunctionsTest, PersonNames)
{
    MapAdapter adapter;
    // A stored name has the surname first, then an exclamation mark, then the forename.
    adapter.Set("VisitorName", "Smith!John");
    // Only the first exclamation mark divides, so "Smith!John!Paul" has the forename "John!Paul";
    // without one the whole text is the surname. NameCase raises the letter after a blank, dot,
    // comma, apostrophe or "Mc", but not after a hyphen, and leaves other capitals as they are.
    // ReverseName divides at the blank and then turns underscores into blanks: "Mary_Ann Smith"
    // becomes "Smith Mary Ann". A text without a blank keeps its underscore.
    ExpectResults(
        {
            {"NameCase(\"mcDONALD o'brien\")", "McDONALD O'Brien"},
            {"NameCase(\"anne-marie o'neil\")", "Anne-marie O'Neil"},
            {"NameCase(\"j.r. smith,jr\")", "J.R. Smith,Jr"},
            {"ForeName(VisitorName)", "John"},
            {R"(ForeName("Smith!"))", ""},
            {R"(ForeName("Smith"))", ""},
            {R"(ForeName("!John"))", "John"},
            {"SurName(VisitorName)", "Smith"},
            {R"(SurName("!John"))", ""},
            {R"(SurName("Smith"))", "Smith"},
            {"FullName(VisitorName)", "John Smith"},
            {R"(FullName("!John"))", "John"},
            {R"(FullName("Smith"))", "Smith"},
            {R"(FullName("Smith!"))", " Smith"},
            {R"(FullName("Smith!John!Paul"))", "John!Paul Smith"},
            {R"(ReverseName("John Smith"))", "Smith John"},
            {R"(ReverseName("Mary_Ann Smith"))", "Smith Mary Ann"},
            {R"(ReverseName(" Smith"))", "Smith"},
            {R"(ReverseName("Mary_Ann"))", "Mary_Ann"},
        },
        &adapter);
}

TEST(TextFunctionsTest, InvalidArguments)
{
    // The rows mark the edges of the ranges: positions start at 1, lengths at 0, and character
    // codes run from 0 to 255. Widths beyond 16 bits overflow before any padding is returned, and
    // a fraction is refused where a whole number is expected, not rounded.
    const struct
    {
        QString expression;
        QString message;
    } cases[] = {
        {R"(Left("abc",-1))", "Invalid procedure call or argument"},
        {R"(Right("abc",-1))", "Invalid procedure call or argument"},
        {R"(Mid("abc",0))", "Invalid procedure call or argument"},
        {R"(Mid("abc",1,-1))", "Invalid procedure call or argument"},
        {"Char(256)", "Invalid procedure call or argument"},
        {"Char(-1)", "Invalid procedure call or argument"},
        {R"(ZeroSpace("1",40000))", "Overflow"},
        {R"(LeftFill("1",40000,"0"))", "Overflow"},
        {R"(Mid("abc",1,1.5))", "Mid expects argument 3 to be an integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression.toStdString());
        const Outcome outcome = Evaluate(c.expression);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.Text(), c.message);
    }
}

TEST(TextFunctionsTest, NumbersBecomeTextsByTheRegionalSettings)
{
    const PinnedLocale locale(German());
    // The number becomes text before the function counts or cuts: 2.25 is "2,25", whose first
    // three characters are "2,2", and "0,5" needs two zeros to reach five characters.
    ExpectResults({
        {"Len(1.5)", "3", VariantType::Long},
        {"Left(2.25,3)", "2,2"},
        {"ZeroSpace(0.5,5)", "000,5"},
    });
}
