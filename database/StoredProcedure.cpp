/*
 * Turns the text of a CREATE PROCEDURE batch, or the parts kept in the catalog, into a
 * StoredProcedure with a parsed parameter list. Regular expressions anchored at the start
 * recognise the batch, so leading comments are skipped before each match. Parse cuts the text into
 * head, parameter text and body, while FromCatalog receives these ready made; both then run
 * ParseParameters, so the same declaration rules hold for either source. What cannot be read ends
 * in Fail, which throws a syntax error.
 */
#include "database/StoredProcedure.h"

#include "database/DatabaseErrors.h"
#include "database/SqlText.h"
#include "foundation/LbxError.h"

#include <QRegularExpression>

namespace {

// Captures the name and, when present, the engine: "CREATE PROCEDURE [dbo].[Foo] FOR sqlite" gives
// "Foo" and "sqlite". The match stops there, so its end is where the parameter text begins.
const QRegularExpression CreateHead(QStringLiteral(R"(^CREATE\s+PROCEDURE\s+(?:\[?dbo\]?\.)?\[?([A-Za-z_]\w*)\]?)"
                                                   R"((?:\s+FOR\s+(SQLITE|POSTGRESQL)\b)?)"),
                                    QRegularExpression::CaseInsensitiveOption);
// Anchored at both ends: a batch with a further statement after the name is not taken for a drop.
const QRegularExpression DropBatch(QStringLiteral(R"(^DROP\s+PROCEDURE\s+(?:IF\s+EXISTS\s+)?(?:\[?dbo\]?\.)?)"
                                                  R"(\[?([A-Za-z_]\w*)\]?\s*;?\s*$)"),
                                   QRegularExpression::CaseInsensitiveOption);
const QRegularExpression AsKeyword(QStringLiteral(R"(\bAS\b)"), QRegularExpression::CaseInsensitiveOption);
// Groups are name, type word, length and default: "@Name nvarchar(60) = NULL" gives "@Name",
// "nvarchar", "60" and "= NULL". The two last are empty when not written.
const QRegularExpression ParameterDeclaration(
    QStringLiteral(R"(^(@[A-Za-z_]\w*)\s+([A-Za-z]\w*)\s*(?:\(\s*(\d+|max)\s*\))?\s*(=\s*NULL)?$)"),
    QRegularExpression::CaseInsensitiveOption);

[[noreturn]] void Fail(const QString& text)
{
    throw LbxError(DatabaseErrors::SyntaxError, text);
}

// A declared type word (T-SQL spelling, or the engines' own), as one of ours.
bool TypeOf(const QString& word, StoredProcedure::ParameterType& type)
{
    using Type = StoredProcedure::ParameterType;
    // The words must stay in lower case here, because the declared word is lowered before it is
    // looked up.
    static const QList<std::pair<QStringList, Type>> words = {
        {{"int", "integer", "smallint", "tinyint", "bigint"}, Type::Integer},
        {{"bit", "boolean", "bool"}, Type::Boolean},
        {{"float", "real", "money", "decimal", "numeric"}, Type::Number},
        {{"varchar", "nvarchar", "char", "nchar", "text", "ntext"}, Type::Text},
        {{"datetime", "smalldatetime", "date", "timestamp"}, Type::Date},
        {{"image", "varbinary", "binary", "bytea", "blob"}, Type::Binary},
    };
    for (const auto& [names, kind] : words) {
        if (names.contains(word.toLower())) {
            type = kind;
            return true;
        }
    }
    return false;
}

// The items of a parameter list, split at commas outside parentheses.
QStringList SplitTopLevel(const QString& text)
{
    QStringList items;
    // Commas count as separators at depth 0 alone, so a comma inside a type's parentheses does not
    // cut the declaration in two.
    int depth = 0;
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u',' && depth == 0) {
            items.append(text.mid(start, i - start).trimmed());
            start = i + 1;
        }
    }
    const QString last = text.mid(start).trimmed();
    // An empty text gives no items, which means a procedure without parameters. After a trailing
    // comma, as in "@A int,", the empty last item is kept, so that ParseParameters rejects it
    // instead of overlooking it.
    if (!last.isEmpty() || !items.isEmpty())
        items.append(last);
    return items;
}

} // namespace

bool StoredProcedure::IsCreateBatch(const QString& batch)
{
    return CreateHead.match(SqlText::SkipLeadingComments(batch)).hasMatch();
}

bool StoredProcedure::IsDropBatch(const QString& batch, QString* name)
{
    const QRegularExpressionMatch match = DropBatch.match(SqlText::SkipLeadingComments(batch).trimmed());
    if (!match.hasMatch())
        return false;
    // The name is written on a match alone; otherwise the caller's string stays as it was. Null is
    // allowed when the name is not wanted.
    if (name != nullptr)
        *name = match.captured(1);
    return true;
}

StoredProcedure StoredProcedure::Parse(const QString& batch)
{
    const QString text = SqlText::SkipLeadingComments(batch);
    const QRegularExpressionMatch head = CreateHead.match(text);
    if (!head.hasMatch())
        Fail(QStringLiteral("A procedure batch must begin with CREATE PROCEDURE and a name"));

    StoredProcedure procedure;
    procedure.m_name = head.captured(1);
    // Upper case makes "for sqlite" and "FOR SQLITE" the same engine; without a FOR clause this is
    // empty, the mark of the plain procedure.
    procedure.m_engine = head.captured(2).toUpper();
    // The search starts behind the head, so a procedure that is itself named As does not end its
    // own declaration.
    const int as = SqlText::IndexInCode(text, AsKeyword, head.capturedEnd());
    if (as < 0)
        Fail(QStringLiteral("Procedure %1 has no AS before its body").arg(procedure.m_name));
    QString parameters = text.mid(head.capturedEnd(), as - head.capturedEnd()).trimmed();
    // Both ends are tested: "(@A int)" loses its outer pair, while "@A nvarchar(60)" ends with a
    // parenthesis that belongs to the type and must stay.
    if (parameters.startsWith(u'(') && parameters.endsWith(u')'))
        parameters = parameters.mid(1, parameters.size() - 2).trimmed();
    procedure.m_parameterText = parameters;
    // The 2 steps over the letters of AS.
    procedure.m_body = text.mid(as + 2).trimmed();
    // Comes after the name and parameter text are set, since it reads both.
    procedure.ParseParameters();
    return procedure;
}

StoredProcedure StoredProcedure::FromCatalog(const QString& name, const QString& engine, const QString& parameterText,
                                             const QString& body)
{
    StoredProcedure procedure;
    procedure.m_name = name;
    // Taken as given, without the upper-casing that Parse does.
    procedure.m_engine = engine;
    procedure.m_parameterText = parameterText;
    procedure.m_body = body;
    procedure.ParseParameters();
    return procedure;
}

void StoredProcedure::ParseParameters()
{
    m_parameters.clear();
    for (const QString& item : SplitTopLevel(m_parameterText)) {
        const QRegularExpressionMatch match = ParameterDeclaration.match(item);
        Parameter parameter;
        // TypeOf runs after a successful match and fills the type as a side effect; an unknown
        // type word fails just like a malformed declaration.
        if (!match.hasMatch() || !TypeOf(match.captured(2), parameter.type)) {
            Fail(QStringLiteral("Procedure %1 declares a parameter that is not \"@name type\": %2").arg(m_name, item));
        }
        parameter.name = match.captured(1);
        // "nvarchar(60)" gives 60; "nvarchar(max)" and a plain "ntext" keep 0, no limit. A size on
        // another kind, as in "varbinary(16)", is accepted but not kept.
        if (parameter.type == ParameterType::Text && !match.captured(3).isEmpty() &&
            match.captured(3).compare(QStringLiteral("max"), Qt::CaseInsensitive) != 0) {
            parameter.length = match.captured(3).toInt();
        }
        parameter.defaultsToNull = !match.captured(4).isEmpty();
        // Checked before the append, so the parameter is compared with the earlier ones and not
        // with itself; "@Id" and "@ID" count as the same name.
        if (IndexOf(parameter.name) >= 0)
            Fail(QStringLiteral("Procedure %1 declares %2 twice").arg(m_name, parameter.name));
        m_parameters.append(parameter);
    }
}

int StoredProcedure::IndexOf(const QString& parameterName) const
{
    for (int i = 0; i < m_parameters.size(); ++i) {
        if (m_parameters.at(i).name.compare(parameterName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
