#include "database/RepeatedCall.h"

#include "database/CompiledProcedure.h"
#include "database/DatabaseConnection.h"
#include "database/DatabaseErrors.h"
#include "database/PostgresPipeline.h"
#include "database/SqlDialect.h"
#include "database/SqlText.h"
#include "foundation/LbxError.h"
#include "foundation/TextHelpers.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <algorithm>
#include <libpq-fe.h>
#include <optional>
#include <sqlite3.h>

namespace {

// The connection's engine handle when the driver's is of the type named (as the driver names it,
// "sqlite3*" or "pg_conn*"); null on another engine.
template <typename Handle> Handle* EngineHandle(DatabaseConnection& connection, const char* typeName)
{
    const QSqlDatabase database = connection.Database();
    if (database.driver() == nullptr)
        return nullptr;
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), typeName) != 0)
        return nullptr;
    return *static_cast<Handle* const*>(handle.constData());
}

// The engine's message and its extended code, as a failure through the Qt driver reads.
LbxError SqliteFailure(sqlite3* sqlite)
{
    const QString text = QString::fromUtf8(sqlite3_errmsg(sqlite)).section(u'\n', 0, 0).trimmed();
    return LbxError(DatabaseErrors::CommandFailed,
                    text + QStringLiteral(" (") + QString::number(sqlite3_extended_errcode(sqlite)) + u')');
}

sqlite3_stmt* Prepare(sqlite3* sqlite, const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(sqlite, text.constData(), int(text.size()), &prepared, nullptr) != SQLITE_OK) {
        const LbxError failure = SqliteFailure(sqlite);
        sqlite3_finalize(prepared);
        throw failure;
    }
    return prepared;
}

// The engine's current local time as a literal of the statement's text, in the form the now
// expression gives: digits and separators only.
QString NowLiteral(sqlite3* sqlite, const QString& nowExpression)
{
    sqlite3_stmt* query = Prepare(sqlite, QStringLiteral("SELECT ") + nowExpression);
    QString now;
    if (sqlite3_step(query) == SQLITE_ROW)
        now = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
    sqlite3_finalize(query);
    if (now.isEmpty() || now.contains(u'\''))
        throw LbxError(DatabaseErrors::CommandFailed, QStringLiteral("The database gave no current time"));
    return u'\'' + now + u'\'';
}

// The statement without its RETURNING clause (the last RETURNING in code on); empty when it
// has none.
QString WithoutReturning(const QString& sql)
{
    static const QRegularExpression returning(QStringLiteral(R"(\bRETURNING\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
    int last = -1;
    for (int at = SqlText::IndexInCode(sql, returning); at >= 0; at = SqlText::IndexInCode(sql, returning, at + 1))
        last = at;
    return last < 0 ? QString() : sql.left(last).trimmed();
}

// The statement prepared for a run whose rows nobody reads: a change that returns rows is
// prepared without its RETURNING clause, which SQLite would otherwise gather into a table of
// its own on every run. Kept whole when the shorter text is not the same change without rows.
sqlite3_stmt* PrepareForNoRows(sqlite3* sqlite, const QString& sql)
{
    sqlite3_stmt* whole = Prepare(sqlite, sql);
    if (sqlite3_column_count(whole) == 0 || sqlite3_stmt_readonly(whole) != 0)
        return whole;
    const QString bare = WithoutReturning(sql);
    if (bare.isEmpty())
        return whole;
    const QByteArray text = bare.toUtf8();
    sqlite3_stmt* lean = nullptr;
    if (sqlite3_prepare_v2(sqlite, text.constData(), int(text.size()), &lean, nullptr) == SQLITE_OK &&
        lean != nullptr && sqlite3_column_count(lean) == 0 && sqlite3_stmt_readonly(lean) == 0 &&
        sqlite3_bind_parameter_count(lean) == sqlite3_bind_parameter_count(whole)) {
        sqlite3_finalize(whole);
        return lean;
    }
    sqlite3_finalize(lean);
    return whole;
}

// An INSERT of one row of values, "INSERT INTO table (columns) VALUES (values)", when the
// statement is exactly that: the values only placeholders ("?"), texts in quotes, numbers and
// NULL, and after the row only blanks and comments (no second row, no upsert, no RETURNING).
// Such an INSERT with its row repeated stores what as many INSERTs of one row store, row by row
// in order, since no value reads anything (a function, a subquery of the table). Anything else,
// or anything that this reading is not sure of, is not split.
struct SingleRowInsert
{
    // The table as written, the statement up to its row, and the row with its parentheses.
    QString table;
    QString head;
    QString row;
    int placeholders = 0;
};

// A value is also one of the placeholder's form (the engine's own, such as "CAST(? AS TEXT)"), or
// one of the constant forms, written exactly so (the engine's current time, which is one time for
// the whole statement).
std::optional<SingleRowInsert> SplitSingleRowInsert(const QString& sql,
                                                    const QString& placeholder = QStringLiteral("?"),
                                                    const QStringList& constants = {})
{
    // A plain table name and column names, with no comment or literal among them.
    static const QRegularExpression head(QStringLiteral(R"(^INSERT\s+INTO\s+([A-Za-z_][A-Za-z0-9_]*|"(?:[^"]|"")*")\s*)"
                                                        R"((?:\((?:[^()'"/-]|"(?:[^"]|"")*")*\)\s*)?VALUES\s*(?=\())"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString text = SqlText::SkipLeadingComments(sql);
    const QRegularExpressionMatch match = head.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto isAsciiLetter = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    const auto isAsciiDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    SingleRowInsert insert;
    const qsizetype start = match.capturedEnd();
    const qsizetype n = text.size();
    qsizetype at = start + 1;
    const auto formAt = [&](const QString& form) { return QStringView(text).sliced(at).startsWith(form); };
    while (at < n && text.at(at) != u')') {
        const QChar c = text.at(at);
        if (formAt(placeholder)) {
            ++insert.placeholders;
            at += placeholder.size();
        } else if (const auto constant = std::find_if(constants.begin(), constants.end(), formAt);
                   constant != constants.end()) {
            at += constant->size();
        } else if (c == u'\'') {
            // To the closing quote; a doubled quote stays inside.
            for (++at; at < n; ++at) {
                if (text.at(at) != u'\'')
                    continue;
                if (at + 1 < n && text.at(at + 1) == u'\'')
                    ++at;
                else
                    break;
            }
            ++at;
        } else if (isAsciiLetter(c)) {
            qsizetype end = at;
            while (end < n && (isAsciiLetter(text.at(end)) || isAsciiDigit(text.at(end)) || text.at(end) == u'_'))
                ++end;
            if (QStringView(text).sliced(at, end - at).compare(u"NULL", Qt::CaseInsensitive) != 0)
                return std::nullopt;
            at = end;
        } else if (c.isSpace() || isAsciiDigit(c) || c == u',' || c == u'.' || c == u'+' ||
                   (c == u'-' && (at + 1 >= n || text.at(at + 1) != u'-'))) {
            ++at;
        } else {
            return std::nullopt;
        }
    }
    if (at >= n || !SqlText::IsBlank(text.sliced(at + 1)))
        return std::nullopt;
    insert.table = match.captured(1);
    insert.head = text.left(start);
    insert.row = text.sliced(start, at + 1 - start);
    return insert;
}

// The INSERT with its row repeated, `runs` rows in all.
QString RepeatedRows(const SingleRowInsert& insert, int runs)
{
    const QString further = QStringLiteral(", ") + insert.row;
    QString sql = insert.head + insert.row;
    sql.reserve(sql.size() + further.size() * (runs - 1));
    for (int run = 1; run < runs; ++run)
        sql += further;
    return sql;
}

// What a COPY of the INSERT's rows writes, when the INSERT names its columns and each value is a
// text placeholder or the current time; no table otherwise.
PostgresPipeline::CopyShape CopyShapeOf(const SingleRowInsert& insert, const SqlDialect& dialect)
{
    static const QRegularExpression columns(QStringLiteral(R"(\(([^()]*)\)\s*VALUES\s*$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch named = columns.match(insert.head);
    const QString placeholder = dialect.Placeholder(StoredProcedure::ParameterType::Text);
    const QString now = dialect.NowExpression();
    // Neither form holds a comma, so the row's values are the pieces between its commas.
    const QString row = insert.row.trimmed();
    const QStringList values = row.mid(1, row.size() - 2).split(u',');
    if (!named.hasMatch() || named.captured(1).split(u',').size() != values.size())
        return {};
    PostgresPipeline::CopyShape copy;
    int placeholders = 0;
    for (const QString& value : values) {
        if (value.trimmed() == placeholder)
            copy.sources.push_back(placeholders++);
        else if (value.trimmed() == now)
            copy.sources.push_back(PostgresPipeline::NowValue);
        else
            return {};
    }
    copy.table = insert.table;
    copy.columns = named.captured(1).trimmed();
    return copy;
}

// The number of "?" placeholders in the statement's code.
int PlaceholdersIn(const QString& sql)
{
    static const QRegularExpression placeholder(QStringLiteral(R"(\?)"));
    int count = 0;
    for (int at = SqlText::IndexInCode(sql, placeholder); at >= 0; at = SqlText::IndexInCode(sql, placeholder, at + 1))
        ++count;
    return count;
}

// True when a table or trigger of the database may answer a refused row by ending the whole
// transaction (ROLLBACK) or by keeping the rows its statement stored before it (FAIL): a group of
// rows refused so could not be stored again one by one as separate statements would have been.
// True as well when the schema cannot be read.
bool MayEndTransactionOrKeepPartOfAStatement(sqlite3* sqlite)
{
    static const QRegularExpression rule(QStringLiteral(R"(\b(?:ROLLBACK|FAIL)\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
    // LIKE is blind to letter case, and cheap: only the few texts it finds are read as SQL.
    const char* const text = "SELECT sql FROM sqlite_master WHERE sql LIKE '%ROLLBACK%' OR sql LIKE '%FAIL%' "
                             "UNION ALL "
                             "SELECT sql FROM sqlite_temp_master WHERE sql LIKE '%ROLLBACK%' OR sql LIKE '%FAIL%'";
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(sqlite, text, -1, &query, nullptr) != SQLITE_OK) {
        sqlite3_finalize(query);
        return true;
    }
    int step = SQLITE_ROW;
    bool found = false;
    while (!found && (step = sqlite3_step(query)) == SQLITE_ROW) {
        const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
        found = SqlText::IndexInCode(sql, rule) >= 0;
    }
    sqlite3_finalize(query);
    return found || step != SQLITE_DONE;
}

} // namespace

RepeatedCall::RepeatedCall(DatabaseConnection& connection, const QString& procedure)
    : m_connection(connection), m_procedure(procedure)
{
    const std::shared_ptr<const CompiledProcedure> kept = connection.Compiled(procedure);
    const CompiledProcedure& compiled = *kept;
    const QList<StoredProcedure::Parameter>& declared = compiled.definition.Parameters();
    bool allText = true;
    for (const StoredProcedure::Parameter& parameter : declared) {
        m_lengths.push_back(parameter.length);
        allText = allText && parameter.type == StoredProcedure::ParameterType::Text;
    }
    m_bound.resize(declared.size());
    sqlite3* sqlite = allText ? EngineHandle<sqlite3>(connection, "sqlite3*") : nullptr;
    if (sqlite == nullptr) {
        PGconn* const postgres =
            allText && compiled.statements.size() == 1 ? EngineHandle<PGconn>(connection, "pg_conn*") : nullptr;
        if (postgres != nullptr) {
            const CompiledStatement& single = compiled.statements.front();
            // Rows that the runs return are passed over: a RETURNING clause that reads no
            // parameter is left out.
            QString sql = single.sql;
            const QString bare = WithoutReturning(sql);
            if (!bare.isEmpty() && PlaceholdersIn(bare) == PlaceholdersIn(sql))
                sql = bare;
            const std::optional<SingleRowInsert> insert =
                SplitSingleRowInsert(sql, connection.Dialect().Placeholder(StoredProcedure::ParameterType::Text),
                                     {connection.Dialect().NowExpression()});
            PostgresPipeline::CopyShape copy;
            if (insert && insert->placeholders == single.parameterIndexes.size())
                copy = CopyShapeOf(*insert, connection.Dialect());
            m_pipeline = std::make_unique<PostgresPipeline>(
                postgres, sql, std::vector<int>(single.parameterIndexes.begin(), single.parameterIndexes.end()),
                int(m_lengths.size()), copy, RunsPerRoundTrip);
            if (!m_pipeline->Usable())
                m_pipeline.reset();
            m_encoded.reserve(m_lengths.size() * RunsPerRoundTrip);
        }
        return;
    }
    // GETDATE() is the time of the first run for every run, as on a server, where it is the time
    // the transaction began: one local-time conversion instead of one a run.
    const QString nowExpression = connection.Dialect().NowExpression();
    QString nowLiteral;
    try {
        for (const CompiledStatement& compiledStatement : compiled.statements) {
            QString sql = compiledStatement.sql;
            if (sql.contains(nowExpression)) {
                if (nowLiteral.isEmpty())
                    nowLiteral = NowLiteral(sqlite, nowExpression);
                sql.replace(nowExpression, nowLiteral);
            }
            Statement statement;
            statement.parameterIndexes.assign(compiledStatement.parameterIndexes.begin(),
                                              compiledStatement.parameterIndexes.end());
            statement.prepared = PrepareForNoRows(sqlite, sql);
            m_statements.push_back(statement);
        }
    } catch (...) {
        for (const Statement& statement : m_statements)
            sqlite3_finalize(statement.prepared);
        throw;
    }
    m_sqlite = sqlite;
    if (m_statements.size() == 1)
        PrepareGroup();
    m_encoded.reserve(m_lengths.size() * size_t(std::max(m_groupRuns, 1)));
}

RepeatedCall::~RepeatedCall()
{
    for (const Statement& statement : m_statements)
        sqlite3_finalize(statement.prepared);
    sqlite3_finalize(m_group.prepared);
}

void RepeatedCall::PrepareGroup()
{
    // Read from the statement as prepared, that is without a RETURNING clause that was dropped.
    const Statement& single = m_statements.front();
    const std::optional<SingleRowInsert> insert = SplitSingleRowInsert(QString::fromUtf8(sqlite3_sql(single.prepared)));
    if (!insert || insert->placeholders != sqlite3_bind_parameter_count(single.prepared) ||
        insert->placeholders != int(single.parameterIndexes.size()))
        return;
    // Only nameless placeholders take the next number in each repeated row.
    for (int k = 1; k <= insert->placeholders; ++k) {
        if (sqlite3_bind_parameter_name(single.prepared, k) != nullptr)
            return;
    }
    const int limit = sqlite3_limit(m_sqlite, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
    const int runs = insert->placeholders == 0 ? RunsPerStep : std::min(RunsPerStep, limit / insert->placeholders);
    if (runs < 2 || MayEndTransactionOrKeepPartOfAStatement(m_sqlite))
        return;
    const QByteArray text = RepeatedRows(*insert, runs).toUtf8();
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(m_sqlite, text.constData(), int(text.size()), &prepared, nullptr) != SQLITE_OK ||
        prepared == nullptr || sqlite3_bind_parameter_count(prepared) != runs * insert->placeholders ||
        sqlite3_column_count(prepared) != 0) {
        sqlite3_finalize(prepared);
        return;
    }
    m_group.prepared = prepared;
    m_group.parameterIndexes = single.parameterIndexes;
    m_groupRuns = runs;
}

void RepeatedCall::Run(std::span<const QString> texts)
{
    if (m_failedRun >= 0) {
        throw LbxError(LbxError::InvalidCall,
                       QStringLiteral("%1 is not run again after its run %2 failed").arg(m_procedure).arg(m_failedRun));
    }
    const qsizetype run = m_runs++;
    const bool inTransaction = m_sqlite != nullptr && sqlite3_get_autocommit(m_sqlite) == 0;
    // Several statements outside a transaction need the one RunProcedure opens around them.
    const bool onHandle =
        m_sqlite != nullptr && texts.size() == m_lengths.size() && (m_statements.size() <= 1 || inTransaction);
    // A zero character cannot travel in libpq's texts; the driver refuses it as the server would.
    const bool pipelined =
        m_pipeline && texts.size() == m_lengths.size() && m_pipeline->Ready() &&
        std::none_of(texts.begin(), texts.end(), [](const QString& text) { return text.contains(QChar(u'\0')); });
    if (pipelined) {
        Keep(run, texts);
        if (m_keptRuns == RunsPerRoundTrip)
            StorePipelined();
        return;
    }
    if (!onHandle) {
        // The kept runs first, so that the runs are stored in the order they were made.
        Flush();
        try {
            RunThroughConnection(texts);
        } catch (...) {
            m_failedRun = run;
            throw;
        }
        return;
    }
    Keep(run, texts);
    // Outside a transaction each run is its own, stored at once.
    if (m_group.prepared == nullptr || !inTransaction)
        StoreOneByOne();
    else if (m_keptRuns == m_groupRuns)
        StoreGroup();
}

void RepeatedCall::Flush()
{
    if (m_keptRuns == 0)
        return;
    if (m_pipeline)
        StorePipelined();
    else
        StoreOneByOne();
}

void RepeatedCall::Keep(qsizetype run, std::span<const QString> texts)
{
    if (m_keptRuns == 0)
        m_firstKept = run;
    // Every value in UTF-8, the database's own form, after the kept ones in one buffer, which
    // the statements read from where it is when they step.
    qsizetype room = 0;
    for (size_t k = 0; k < texts.size(); ++k) {
        m_bound[k] = m_lengths[k] > 0 ? RUtils::LeftWhole(texts[k], m_lengths[k]) : texts[k];
        room += m_encoder.requiredSpace(m_bound[k].size()) + 1;
    }
    const qsizetype needed = m_utf8Used + room;
    if (qsizetype(m_utf8.size()) < needed)
        m_utf8.resize(size_t(std::max(needed, 2 * qsizetype(m_utf8.size()))));
    char* const base = m_utf8.data();
    char* end = base + m_utf8Used;
    for (size_t k = 0; k < texts.size(); ++k) {
        char* start = end;
        end = m_encoder.appendToBuffer(start, m_bound[k]);
        m_encoded.push_back({start - base, int(end - start)});
        *end++ = '\0';
    }
    m_utf8Used = end - base;
    ++m_keptRuns;
}

void RepeatedCall::StoreGroup()
{
    const int placeholders = int(m_group.parameterIndexes.size());
    for (int row = 0; row < m_groupRuns; ++row)
        Bind(m_group, row, row * placeholders);
    try {
        Step(m_group.prepared);
    } catch (const LbxError&) {
        // A failure that ended the whole transaction (a full disk, say) leaves nothing to store the
        // runs in again: the group's first run is then the one that failed.
        if (sqlite3_get_autocommit(m_sqlite) != 0) {
            m_failedRun = m_firstKept;
            Forget();
            throw;
        }
        // SQLite undid this INSERT alone: the runs one by one store those before the failing
        // one, and that one fails as it would alone.
        StoreOneByOne();
        return;
    }
    Forget();
}

void RepeatedCall::StoreOneByOne()
{
    for (qsizetype run = 0; run < m_keptRuns; ++run) {
        try {
            for (const Statement& statement : m_statements) {
                Bind(statement, run, 0);
                Step(statement.prepared);
            }
        } catch (...) {
            m_failedRun = m_firstKept + run;
            Forget();
            throw;
        }
    }
    Forget();
}

void RepeatedCall::StorePipelined()
{
    if (!m_pipeline->Ready()) {
        // The transaction has ended, or another reading holds the connection: the kept runs take
        // the plain road, which lets that reading finish first.
        std::vector<QString> texts(m_lengths.size());
        for (qsizetype run = 0; run < m_keptRuns; ++run) {
            const Encoded* values = m_encoded.data() + run * qsizetype(m_lengths.size());
            for (size_t k = 0; k < texts.size(); ++k)
                texts[k] = QString::fromUtf8(m_utf8.data() + values[k].offset, values[k].length);
            try {
                RunThroughConnection(texts);
            } catch (...) {
                m_failedRun = m_firstKept + run;
                Forget();
                throw;
            }
        }
        Forget();
        return;
    }
    m_pipelineValues.resize(m_encoded.size());
    for (size_t k = 0; k < m_encoded.size(); ++k)
        m_pipelineValues[k] = m_utf8.data() + m_encoded[k].offset;
    QString reason;
    const qsizetype failed = m_pipeline->Run(m_pipelineValues, m_keptRuns, reason);
    if (failed >= 0) {
        m_failedRun = m_firstKept + failed;
        Forget();
        throw LbxError(DatabaseErrors::CommandFailed, reason);
    }
    Forget();
}

void RepeatedCall::Bind(const Statement& statement, qsizetype run, int firstPlaceholder)
{
    const Encoded* values = m_encoded.data() + run * qsizetype(m_lengths.size());
    for (size_t k = 0; k < statement.parameterIndexes.size(); ++k) {
        const Encoded& value = values[statement.parameterIndexes[k]];
        // The pointer is never null, so an empty or null text binds as an empty text, not NULL.
        sqlite3_bind_text(statement.prepared, firstPlaceholder + int(k) + 1, m_utf8.data() + value.offset, value.length,
                          SQLITE_STATIC);
    }
}

void RepeatedCall::Step(sqlite3_stmt* prepared)
{
    int step = SQLITE_ROW;
    while (step == SQLITE_ROW)
        step = sqlite3_step(prepared);
    if (step != SQLITE_DONE) {
        const LbxError failure = SqliteFailure(m_sqlite);
        sqlite3_reset(prepared);
        throw failure;
    }
    sqlite3_reset(prepared);
}

void RepeatedCall::Forget()
{
    m_encoded.clear();
    m_utf8Used = 0;
    m_keptRuns = 0;
}

void RepeatedCall::RunThroughConnection(std::span<const QString> texts)
{
    m_parameters.clear();
    for (size_t k = 0; k < texts.size(); ++k) {
        const qint32 size = k < m_lengths.size() ? m_lengths[k] : 0;
        m_parameters.append(QueryParameter{QString(), QueryParameter::Kind::VarWChar, size, texts[k]});
    }
    m_connection.RunProcedure(m_procedure, m_parameters, false);
}
