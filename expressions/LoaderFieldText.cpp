#include "expressions/LoaderFieldText.h"

#include "expressions/Expression.h"
#include "expressions/Tokens.h"
#include "foundation/LbxError.h"
#include "foundation/Windows1252.h"

#include <QHash>
#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace Loader {

namespace {

// The letter escapes and, at the same positions, the characters they stand for.
const QString& EscapeLetters()
{
    static const QString letters = QStringLiteral("n\\crhqtdm[");
    return letters;
}

const QString& EscapeCharacters()
{
    static const QString characters = QStringLiteral("\n\\\u00A9\u00AE\u00BD\u00BC\u00BE\u00B0\u2122[");
    return characters;
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Appends what the escape code at index (a backslash) stands for and returns the index of its
// last character.
qsizetype ExpandEscape(const QString& text, qsizetype index, QString& result)
{
    if (index + 1 >= text.size()) {
        result += QStringLiteral("\\: Expects another character");
        return index;
    }
    const QChar d = text[index + 1];
    const qsizetype letter = EscapeLetters().indexOf(d);
    if (letter >= 0) {
        result += EscapeCharacters()[letter];
        return index + 1;
    }
    if (!IsDigit(d)) {
        result += u'\\';
        result += d;
        result += QStringLiteral(" is an unrecognised escape code");
        return index + 1;
    }
    if (text.size() - (index + 1) < 3) {
        // Only the first digit goes with the message; the rest is ordinary text.
        result += QStringLiteral("\\nnn: Three digits expected");
        return index + 1;
    }
    const QChar second = text[index + 2];
    const QChar third = text[index + 3];
    if (!IsDigit(second) || !IsDigit(third)) {
        result += QStringLiteral("\\nnn: Expects 3 digits");
        return index + 3;
    }
    const int code = (d.unicode() - u'0') * 100 + (second.unicode() - u'0') * 10 + (third.unicode() - u'0');
    if (code >= 1 && code <= 255)
        result += Windows1252::CharOf(code);
    else
        result += QStringLiteral("\\nnn: Codes must be in the range 1 to 255");
    return index + 3;
}

// Appends the text from index up to the next expression (a "[" when expressions are evaluated)
// or the end, with its escape codes expanded unless raw, and returns the index of that "[" or the
// size of the text.
qsizetype AppendLiteralRun(const QString& text, qsizetype index, bool evaluateExpressions, bool raw, QString& result)
{
    const qsizetype size = text.size();
    while (index < size) {
        // Copy the run of ordinary characters up to the next "[" or backslash in one piece.
        qsizetype end = index;
        while (end < size && !(text[end] == u'[' && evaluateExpressions) && !(text[end] == u'\\' && !raw))
            ++end;
        result += QStringView(text).mid(index, end - index);
        if (end >= size || text[end] == u'[')
            return qMin(end, size);
        index = ExpandEscape(text, end, result) + 1;
    }
    return size;
}

// A run of a kept field text as AppendLiteralRun writes it, from its start.
struct LiteralRun
{
    qsizetype start = 0;
    qsizetype end = 0;
    QString text;
};

// The entry of that start, looked for first where the last one found was followed: expansions of
// a text visit its pieces in the same order every time. hint moves past the entry found.
template <typename Entries, typename Start> auto* FindStart(Entries& entries, size_t& hint, Start start)
{
    const size_t count = entries.size();
    for (size_t k = 0; k < count; ++k) {
        size_t at = hint + k;
        if (at >= count)
            at -= count;
        if (entries[at].start == start) {
            hint = at + 1;
            return &entries[at];
        }
    }
    return static_cast<decltype(&entries[0])>(nullptr);
}

// What evaluating one expression of a field text leaves for the next expansions: its tokens and,
// once an evaluation has succeeded, its program.
struct KeptExpression
{
    int start = 0;
    TokenTape tape;
    std::optional<ExpressionProgram> program;
};

// What reading a field text once leaves for its later expansions: each of its expressions, by
// the 1-based position at which the expression starts. A deque, so that an entry stays where it
// is while an expansion of the same text inside a host's answer adds another.
struct FieldTextParse
{
    std::deque<KeptExpression> expressions;
    std::vector<LiteralRun> runs[2]; // escape codes expanded, then raw

    // The run that starts at index, made once. The reference holds until the next call.
    const LiteralRun& RunAt(const QString& text, qsizetype index, bool raw, size_t& hint)
    {
        std::vector<LiteralRun>& made = runs[raw ? 1 : 0];
        if (const LiteralRun* found = FindStart(made, hint, index))
            return *found;
        hint = made.size() + 1;
        LiteralRun& run = made.emplace_back();
        run.start = index;
        run.end = AppendLiteralRun(text, index, true, raw, run.text);
        return run;
    }

    KeptExpression& ExpressionAt(int position, size_t& hint)
    {
        if (KeptExpression* found = FindStart(expressions, hint, position))
            return *found;
        hint = expressions.size() + 1;
        KeptExpression& added = expressions.emplace_back();
        added.start = position;
        return added;
    }
};

// The parses of the field texts expanded lately, by text. Layouts hold a few dozen field texts;
// past the bound the parses are dropped and made again as texts come. A change of the keyword
// table drops them too, since it changes what the texts' words are.
constexpr qsizetype MaxKeptParses = 512;

std::shared_ptr<FieldTextParse> ParseOf(const QString& text)
{
    thread_local QHash<QString, std::shared_ptr<FieldTextParse>> kept;
    thread_local quint64 generation = 0;
    // A preview expands the same text over and over: the last one is found without hashing it.
    thread_local QString lastText;
    thread_local std::shared_ptr<FieldTextParse> lastParse;
    if (generation != Tokens::KeywordGeneration()) {
        kept.clear();
        lastParse.reset();
        generation = Tokens::KeywordGeneration();
    }
    if (lastParse && text == lastText)
        return lastParse;
    std::shared_ptr<FieldTextParse>& parse = kept[text];
    if (!parse) {
        if (kept.size() > MaxKeptParses) {
            kept.clear();
            lastParse.reset();
            return ParseOf(text);
        }
        parse = std::make_shared<FieldTextParse>();
    }
    lastText = text;
    lastParse = parse;
    return parse;
}

// The expansion being written: a buffer sized for the usual case, so that each piece is one copy.
class ExpansionText
{
public:
    explicit ExpansionText(qsizetype expected) { m_text.resize(expected); }

    void Append(QStringView piece)
    {
        if (m_used + piece.size() > m_text.size())
            m_text.resize(qMax(m_text.size() * 2, m_used + piece.size()));
        std::copy_n(piece.data(), piece.size(), m_text.data() + m_used);
        m_used += piece.size();
    }

    QString Take()
    {
        m_text.truncate(m_used);
        return std::move(m_text);
    }

private:
    QString m_text;
    qsizetype m_used = 0;
};

} // namespace

QString ExpandFieldText(const QString& text, ExpressionAdapter* adapter, bool evaluateExpressions, bool raw)
{
    if (text.isEmpty())
        return QString();
    // Most field texts are mostly literal: copy them whole when there is nothing to expand.
    if ((!evaluateExpressions || !text.contains(u'[')) && (raw || !text.contains(u'\\')))
        return text;

    const qsizetype size = text.size();
    if (!evaluateExpressions) {
        QString result;
        result.reserve(size + 16);
        AppendLiteralRun(text, 0, false, raw, result);
        return result;
    }

    ExpansionText result(size + 16);
    // One evaluator serves every segment; each evaluation starts from a clean state.
    Expression expression;
    // Held for the whole expansion: an expansion inside a host's answer may drop the kept parses.
    const std::shared_ptr<FieldTextParse> parse = ParseOf(text);
    qsizetype index = 0;
    size_t runHint = 0;
    size_t expressionHint = 0;
    for (;;) {
        const LiteralRun& run = parse->RunAt(text, index, raw, runHint);
        result.Append(run.text);
        index = run.end;
        if (index >= size)
            break;
        // An expression: the run ended at its "[".
        int position = static_cast<int>(index) + 2; // 1-based, the character after "["
        bool ok = false;
        KeptExpression& kept = parse->ExpressionAt(position, expressionHint);
        const Variant value = expression.Calculate(text, position, ok, adapter, &kept.tape, kept.program);
        // A text value is written as it is held, without a copy.
        QString converted;
        const QString* valueText = &converted;
        try {
            if (value.IsString())
                valueText = &value.Text();
            else
                converted = value.ToText();
        } catch (const LbxError& error) {
            // A value without a text form (a null or an object from the host) fails the
            // expression like any other failure.
            ok = false;
            converted = error.Description();
            valueText = &converted;
        }
        if (!ok) {
            result.Append(*valueText);
            return result.Take();
        }
        if (raw || !valueText->contains(u'\\'))
            result.Append(*valueText);
        else
            result.Append(ExpandFieldText(*valueText, adapter, false, false));
        index = qMax<qsizetype>(index, position - 1) + 1; // after the character that ended the expression
        if (index >= size)
            break;
    }
    return result.Take();
}

Variant StringToVariant(const QString& text)
{
    return Variant(text);
}

} // namespace Loader
