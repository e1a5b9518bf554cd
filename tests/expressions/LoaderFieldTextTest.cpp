// Field-text expansion: expression segments, escape codes, raw texts and how failures show.
#include "ExpressionTestSupport.h"

#include "expressions/LoaderFieldText.h"
#include "expressions/Tokens.h"

#include <gtest/gtest.h>

using namespace ExpressionTestSupport;

namespace {

// Checks field-text expansion by comparing the whole returned string, because a failure also comes
// back as text inside the result and not as an exception. The table tests pass their rows through
// ExpectExpansions, with Fields() supplying the named values and one pair of evaluate and raw
// flags for a whole table. The later tests expand one text several times while the field values,
// the keyword table, the raw flag or the regional settings change between calls. The keyword table
// is shared by the whole process, so a test that adds to it has to rebuild it before it ends.
struct Case
{
    QString text;
    QString expanded;
};

void ExpectExpansions(const std::vector<Case>& cases, ExpressionAdapter* adapter, bool evaluate, bool raw)
{
    for (const Case& c : cases) {
        // Every row fails on the same source line, so the trace is what tells which text went
        // wrong.
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Loader::ExpandFieldText(c.text, adapter, evaluate, raw), c.expanded);
    }
}

// One adapter serves all callers, and its values are set again on each call. The values cover what
// a field can bring in: an escape code, brackets behind other text, a text that is itself a
// bracketed expression, and Null.
MapAdapter& Fields()
{
    static MapAdapter adapter;
    adapter.Set("NAME", "ABC");
    adapter.Set("CODE", "a\\nb");
    adapter.Set("BRACKETS", "x[1+1]");
    adapter.Set("SUM", "[1+2]");
    adapter.Set("NOTHING", Variant::Null());
    return adapter;
}

// Answers a function call with Null. Unlike a Null field, which expands to nothing, this makes the
// expansion fail.
class NullFunctionHost : public MapAdapter
{
public:
    Variant ExpressionAdapter_ProcessFunction(int, const Variant&) override { return Variant::Null(); }
};

} // namespace

TEST(LoaderFieldTextTest, ExpressionSegments)
{
    const PinnedLocale locale(BritishEnglish());
    // The token that ends an expression is swallowed and the rest is plain text: "[NAME, x]" stops
    // at the comma and gives "ABC" followed by " x]". A missing bracket at the end is tolerated.
    // An unknown field puts its message in place of everything after it, so " B [NAME]" is lost.
    // The value "[1+2]" is evaluated to 3, while "x[1+1]" stays as it is. Both spellings of the
    // 065 literal reach the escape step as one backslash and three digits, hence "A" twice.
    ExpectExpansions(
        {
            {"", ""},
            {"plain text", "plain text"},
            {"Name: [NAME]", "Name: ABC"},
            {"[NAME]/[NAME]!", "ABC/ABC!"},
            {"[1+2*3]", "7"},
            {"[5/2]", "2.5"},
            {"A [Missing] B [NAME]", "A Unknown field: 'Missing'"},
            {"x [1+2", "x 3"},
            {"[NAME, x]", "ABC x]"},
            {"[(1,2)]", "12)]"},
            {"[1+2) and more", "3 and more"},
            {"[SUM]", "3"},
            {"[NOTHING]|", "|"},
            {"[]", "Expected Identifier"},
            {"[CODE]", "a\nb"},
            {"[BRACKETS]", "x[1+1]"},
            {"[\"\\\\065\"]", "A"},
            {"[\"\\065\"]", "A"},
            {"[Left(\"abc\",2]", "Error in function call"},
        },
        &Fields(), true, false);
}

TEST(LoaderFieldTextTest, RawTextsKeepBackslashes)
{
    // In raw mode the backslash in the value of CODE survives as well as the one in the text, and
    // a lone backslash at the end is no error.
    ExpectExpansions(
        {
            {"a\\nb [CODE]", "a\\nb a\\nb"},
            {"\\", "\\"},
        },
        &Fields(), true, true);
    // The two flags are independent: without evaluation the brackets are copied, and the escape
    // code is still expanded unless raw is set.
    ExpectExpansions({{"a[NAME]\\n", "a[NAME]\\n"}}, &Fields(), false, true);
    ExpectExpansions({{"a[NAME]\\n", "a[NAME]\n"}}, &Fields(), false, false);
}

TEST(LoaderFieldTextTest, EscapeCodes)
{
    // A numeric code takes exactly three digits, so "\0650" is "A" followed by a plain 0. Codes
    // above 127 follow the Windows Latin code page: 128 is the euro sign. An escaped opening
    // bracket starts no expression. A bad code does not end the expansion: after "\1a2z" the
    // message is followed by the z, and after "ab\12" by the unread 2.
    ExpectExpansions(
        {
            {"1\\n2", "1\n2"},
            {"\\\\", "\\"},
            {"\\c\\r\\h\\q\\t\\d\\m", QString::fromUtf8("©®½¼¾°™")},
            {"\\[NAME]", "[NAME]"},
            {"\\]", "\\] is an unrecognised escape code"},
            {"\\N", "\\N is an unrecognised escape code"},
            {"x\\", "x\\: Expects another character"},
            {"\\065", "A"},
            {"\\0650", "A0"},
            {"\\128", QString::fromUtf8("€")},
            {"\\255", QString::fromUtf8("ÿ")},
            {"\\000", "\\nnn: Codes must be in the range 1 to 255"},
            {"\\256", "\\nnn: Codes must be in the range 1 to 255"},
            {"\\1a2", "\\nnn: Expects 3 digits"},
            {"\\1a2z", "\\nnn: Expects 3 digits"
                       "z"},
            {"ab\\12", "ab\\nnn: Three digits expected2"},
            {"\\9", "\\nnn: Three digits expected"},
        },
        &Fields(), true, false);
}

TEST(LoaderFieldTextTest, AValueWithoutATextFormEndsTheExpansion)
{
    NullFunctionHost host;
    // The text before the failing segment is kept, and the message replaces the segment and "
    // after".
    EXPECT_EQ(Loader::ExpandFieldText("Id [Identity(\"members\",1,2)] after", &host, true, false),
              "Id Invalid use of Null");
}

TEST(LoaderFieldTextTest, AVeryLongTextEndsInAnErrorNotAnException)
{
    // With 40003 characters the text is beyond the 32766 that the tokeniser accepts. The result is
    // the message alone, without the 1 of the leading segment.
    const QString text = "[1]" + QString(40000, u'x');
    EXPECT_EQ(Loader::ExpandFieldText(text, &Fields(), true, false), "Overflow");
}

TEST(LoaderFieldTextTest, StringToVariantHoldsTheText)
{
    const Variant value = Loader::StringToVariant("abc");
    EXPECT_TRUE(value.IsString());
    EXPECT_EQ(value.Text(), "abc");
}

// A text's tokens are read once and replayed on later expansions: each expansion must still give
// what reading the text afresh gives, with the values of the moment, its failures included.
TEST(LoaderFieldTextTest, ExpandingATextAgainGivesWhatAFirstExpansionGives)
{
    const PinnedLocale locale(BritishEnglish());
    MapAdapter adapter;
    // Besides plain successes, the texts hold a number that makes the tokeniser throw, a string
    // that yields an error token, and an unknown field, so that replayed failures are compared
    // too.
    const QString texts[] = {
        "[Left(NAME, 2)] and [Mid(NAME & \"-\" & NAME, 2, 3)]",
        "A [1.2.3] B",
        "[\"unterminated",
        "[NAME = \"ABC\"] [(1 + 2) * 3]\\n[NAME]",
        "[Missing] [NAME]",
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // The second name meets tokens already read with the first, so a value kept along with
        // them would show up as "ABC".
        for (const char* name : {"ABC", "Xyz"}) {
            adapter.Set("NAME", QString::fromLatin1(name));
            const QString first = Loader::ExpandFieldText(text, &adapter, true, false);
            // The same expansion made by a text that was never read before.
            const QString fresh = Loader::ExpandFieldText(u'#' + text, &adapter, true, false);
            // The added character stands outside the brackets and is copied unchanged, which makes
            // it a different text with otherwise the same result.
            EXPECT_EQ(u'#' + first, fresh);
            EXPECT_EQ(Loader::ExpandFieldText(text, &adapter, true, false), first);
        }
    }
    // The loop only compares expansions with each other; this checks a known result. Mid takes
    // three characters from the second of "ABC-ABC", which is "BC-".
    adapter.Set("NAME", "ABC");
    EXPECT_EQ(Loader::ExpandFieldText(texts[0], &adapter, true, false), "AB and BC-");
}

// A word read as a field before a keyword of that name was added is read as the keyword after.
TEST(LoaderFieldTextTest, AChangedKeywordTableChangesTheWordsOfAKeptText)
{
    MapAdapter adapter;
    adapter.Set("Yes", "field");
    const QString text = QStringLiteral("[Yes]");
    EXPECT_EQ(Loader::ExpandFieldText(text, &adapter, true, false), "field");
    // 10 is the number under which "true" is found, so the new word evaluates to True.
    Tokens::AddKeyword(10, QStringLiteral("Yes"));
    EXPECT_EQ(Loader::ExpandFieldText(text, &adapter, true, false), "True");
    // Rebuilding the table removes "Yes" for the tests that follow, and is itself a change that
    // the kept text has to notice.
    Tokens::InitTokens();
    EXPECT_EQ(Loader::ExpandFieldText(text, &adapter, true, false), "field");
}

// A kept text keeps what it writes between its expressions apart for raw and expanded use.
TEST(LoaderFieldTextTest, AKeptTextExpandsRawAndNotRawAlternately)
{
    const QString text = QStringLiteral("a\\nb [NAME] \\d");
    // The second round runs the expanded form after the raw one, so both orders are covered.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Loader::ExpandFieldText(text, &Fields(), true, false), QString::fromUtf8("a\nb ABC °"));
        EXPECT_EQ(Loader::ExpandFieldText(text, &Fields(), true, true), "a\\nb ABC \\d");
    }
}

// A date text is read by the regional settings in force at each expansion, not those of the
// expansion that read it first.
TEST(LoaderFieldTextTest, ADateTextFollowsAChangeOfRegionalSettings)
{
    MapAdapter adapter;
    adapter.Set("VisitDate", "05/03/2025 09:30");
    const QString text = QStringLiteral("[Format(VisitDate, \"dd mmm yyyy\")]");
    // "05/03/2025" is 5 March when the day comes first and 3 May when the month does. The second
    // round returns to the first locale after the other has been used.
    for (int round = 0; round < 2; ++round) {
        {
            const PinnedLocale locale(BritishEnglish());
            EXPECT_EQ(Loader::ExpandFieldText(text, &adapter, true, false), "05 Mar 2025");
        }
        {
            const PinnedLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
            EXPECT_EQ(Loader::ExpandFieldText(text, &adapter, true, false), "03 May 2025");
        }
    }
}
