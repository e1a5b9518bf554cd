// Replaying the recorded program of an expression: whatever the values of the moment, a replay
// must give what evaluating the text afresh gives (value, type, failure and, when it succeeds,
// the end position) and ask the host the same questions in the same order.
#include "ExpressionTestSupport.h"

#include "expressions/LoaderFieldText.h"
#include "expressions/Tokens.h"
#include "foundation/LbxError.h"

#include <gtest/gtest.h>

using namespace ExpressionTestSupport;

namespace {

// Writes down every question the evaluator asks, so that two evaluations can be compared.
class LoggingAdapter : public MapAdapter
{
public:
    QStringList log;

    bool ExpressionAdapter_DoesVariableExist(const QString& name) override
    {
        log << QStringLiteral("exists ") + name;
        return MapAdapter::ExpressionAdapter_DoesVariableExist(name);
    }
    Variant ExpressionAdapter_GetVariableValue(const QString& name) override
    {
        log << QStringLiteral("value ") + name;
        return MapAdapter::ExpressionAdapter_GetVariableValue(name);
    }
    ExpressionObject* ExpressionAdapter_GetExpressionObject(const QString& name) override
    {
        log << QStringLiteral("object ") + name;
        return MapAdapter::ExpressionAdapter_GetExpressionObject(name);
    }
};

struct Result
{
    bool ok = false;
    QString text;
    VariantType type = VariantType::Empty;
    int position = 0;
    QStringList questions;
};

QString TextOf(const Variant& value)
{
    try {
        return value.ToText();
    } catch (const LbxError& error) {
        return QStringLiteral("no text: ") + error.Description();
    }
}

Result Evaluated(const QString& text, LoggingAdapter& adapter, std::optional<ExpressionProgram>* program)
{
    adapter.log.clear();
    Result result;
    Expression expression;
    TokenTape tape;
    result.position = 2;
    const Variant value = program != nullptr
                              ? expression.Calculate(text, result.position, result.ok, &adapter, &tape, *program)
                              : expression.Calculate(text, result.position, result.ok, &adapter);
    result.text = TextOf(value);
    result.type = value.Type();
    result.questions = adapter.log;
    return result;
}

// The host's values in turn: the first set is the one the program is recorded with; the others
// change types, leave names out and give values that are expressions themselves.
void SetValues(LoggingAdapter& adapter, Visit* visit, int set)
{
    adapter = LoggingAdapter();
    switch (set) {
    case 0:
        adapter.Set("A", qint32(2));
        adapter.Set("B", qint32(3));
        adapter.Set("C", qint32(4));
        adapter.Set("NAME", "Smith!John");
        adapter.Set("D", "05/03/2025");
        adapter.Set("T", true);
        adapter.SetObject("Visit", visit);
        break;
    case 1:
        adapter.Set("A", "x");
        adapter.Set("B", "10");
        adapter.Set("C", qint32(0));
        adapter.Set("NAME", "  Jones!Mary ");
        adapter.Set("D", Variant::FromDate(45000.25));
        adapter.Set("T", "no");
        adapter.SetObject("Visit", visit);
        break;
    case 2:
        adapter.Set("B", qint32(-1));
        adapter.Set("C", 2.5);
        adapter.Set("D", "");
        adapter.Set("T", false);
        break;
    default:
        adapter.Set("A", "[B*2]");
        adapter.Set("B", qint32(7));
        adapter.Set("C", "[1/0]");
        adapter.Set("NAME", Variant::Null());
        adapter.Set("D", "[Now()]");
        adapter.Set("T", qint32(1));
        adapter.SetObject("Visit", visit);
        break;
    }
}

} // namespace

TEST(ExpressionProgramTest, AReplayGivesWhatAFreshEvaluationGivesWhateverTheValues)
{
    const PinnedLocale locale(BritishEnglish());
    Tokens::InitTokens();
    Visit visit;
    LoggingAdapter adapter;
    // Each text starts at its second character, as a field text's expressions do after "[".
    const QString texts[] = {
        "[A]",
        "[1+2*3]",
        "[-A + B * C]",
        "[!(A > B)]",
        "[A & \"-\" & B]",
        "[A + B]",
        "[\"5\" + A]",
        "[A = B || A < B && B <= C]",
        "[A <> B] rest",
        "[(A + B) * (C - 1)]",
        "[((A))]",
        "[B / C]",
        "[A, B]",
        "[(1, 2)]",
        "[A + B) after",
        "[ForeName(NAME)] [SurName(NAME)]",
        "[Format(D, \"dd mmm yyyy\")]",
        "[Len(Trim(NAME)) + 1]",
        "[IIf(A > B, A, B)]",
        "[Max(A, B, C)]",
        "[Left(NAME, Len(A) + 1)]",
        "[Year(D)]",
        "[NotEmpty(NAME)]",
        "[Now() > D]",
        "[Visit.Badge.Number + A]",
        "[Visit.Host & \" \" & NAME]",
        "[Mid(NAME & \"-\" & NAME, Len(B) + 1, 3)]",
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        std::optional<ExpressionProgram> program;
        SetValues(adapter, &visit, 0);
        const Result recorded = Evaluated(text, adapter, &program);
        ASSERT_TRUE(recorded.ok) << recorded.text.toStdString();
        ASSERT_TRUE(program.has_value());
        for (const int set : {1, 2, 3, 0}) {
            SCOPED_TRACE(set);
            SetValues(adapter, &visit, set);
            const Result fresh = Evaluated(text, adapter, nullptr);
            const Result replayed = Evaluated(text, adapter, &program);
            EXPECT_EQ(replayed.ok, fresh.ok);
            EXPECT_EQ(replayed.text, fresh.text);
            EXPECT_EQ(replayed.type, fresh.type);
            if (fresh.ok) {
                EXPECT_EQ(replayed.position, fresh.position);
            }
            EXPECT_EQ(replayed.questions, fresh.questions);
        }
    }
}

// Only an evaluation that succeeds leaves a program; until then every evaluation reads the text.
TEST(ExpressionProgramTest, AFailedEvaluationLeavesNoProgramAndALaterSuccessDoes)
{
    LoggingAdapter adapter;
    std::optional<ExpressionProgram> program;
    const QString text = QStringLiteral("[Len(NAME) * 2]");
    EXPECT_EQ(Evaluated(text, adapter, &program).text, "Unknown field: 'NAME'");
    EXPECT_FALSE(program.has_value());
    adapter.Set("NAME", "abc");
    EXPECT_EQ(Evaluated(text, adapter, &program).text, "6");
    ASSERT_TRUE(program.has_value());
    adapter.Set("NAME", "abcd");
    EXPECT_EQ(Evaluated(text, adapter, &program).text, "8");

    for (const QString& wrong : {QStringLiteral("[1 +]"), QStringLiteral("[Nothing(1)]"), QStringLiteral("[1 2]")}) {
        std::optional<ExpressionProgram> none;
        EXPECT_FALSE(Evaluated(wrong, adapter, &none).ok);
        EXPECT_FALSE(none.has_value()) << wrong.toStdString();
    }
}

// A field whose value refers to itself through a function argument still meets the bound on
// nested evaluations when its expression is replayed.
TEST(ExpressionProgramTest, AReplayKeepsTheBoundOnNestedEvaluations)
{
    LoggingAdapter adapter;
    adapter.Set("LOOP", "plain");
    std::optional<ExpressionProgram> program;
    const QString text = QStringLiteral("[Len(LOOP)]");
    ASSERT_EQ(Evaluated(text, adapter, &program).text, "5");
    adapter.Set("LOOP", "[Len(LOOP)]");
    const Result replayed = Evaluated(text, adapter, &program);
    EXPECT_FALSE(replayed.ok);
    EXPECT_TRUE(replayed.text.endsWith("Out of stack space")) << replayed.text.toStdString();
    EXPECT_EQ(replayed.text, Evaluated(text, adapter, nullptr).text);
}

namespace {

// A host whose field DEEP is, once deep, its own field text expanded again: every expansion
// starts another inside its arguments until the bound on nested evaluations stops it. It counts
// the descriptions it is asked for.
class ReenteringAdapter : public ExpressionAdapter
{
public:
    QString text;
    bool deep = false;
    int descriptions = 0;

    bool ExpressionAdapter_DoesVariableExist(const QString& name) override { return name == QStringLiteral("DEEP"); }
    Variant ExpressionAdapter_GetVariableValue(const QString&) override
    {
        return deep ? Variant(Loader::ExpandFieldText(text, this, true, false)) : Variant("x");
    }
    Variant ExpressionAdapter_ProcessFunction(int, const Variant&) override
    {
        ++descriptions;
        return Variant("d");
    }
};

} // namespace

// Replayed programs, literal arguments included, meet the bound where fresh evaluations do: the
// same result, and the host asked as often.
TEST(ExpressionProgramTest, ExpansionsInsideAHostsAnswerMeetTheBoundOnNestingAsFreshOnesDo)
{
    // Two spellings of one expansion: the first is kept from a shallow expansion and replayed,
    // the second is read afresh each time, since it fails.
    const QString kept = QStringLiteral("[FieldDescription(\"Id\") & Trim(Trim(DEEP))]");
    const QString fresh = QStringLiteral("[FieldDescription(\"Id\")& Trim(Trim(DEEP))]");
    ReenteringAdapter adapter;
    adapter.text = kept;
    ASSERT_EQ(Loader::ExpandFieldText(kept, &adapter, true, false), "dx");
    adapter.deep = true;
    adapter.descriptions = 0;
    const QString replayed = Loader::ExpandFieldText(kept, &adapter, true, false);
    const int replayedDescriptions = adapter.descriptions;
    adapter.text = fresh;
    adapter.descriptions = 0;
    const QString read = Loader::ExpandFieldText(fresh, &adapter, true, false);
    EXPECT_TRUE(read.endsWith("Out of stack space")) << read.toStdString();
    EXPECT_EQ(replayed, read);
    EXPECT_EQ(replayedDescriptions, adapter.descriptions);
}
