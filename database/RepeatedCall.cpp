#include "database/RepeatedCall.h"

#include "database/CompiledProcedure.h"
#include "database/DatabaseConnection.h"
#include "database/DatabaseErrors.h"
#include "database/SqlDialect.h"
#include "database/SqlText.h"
#include "foundation/LbxError.h"
#include "foundation/TextHelpers.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <sqlite3.h>

namespace {

// The connection's SQLite handle; null on another engine.
sqlite3* SqliteHandle(DatabaseConnection& connection)
{
    const QSqlDatabase database = connection.Database();
    if (database.driver() == nullptr)
        return nullptr;
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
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
    m_encoded.resize(declared.size());
    sqlite3* sqlite = allText ? SqliteHandle(connection) : nullptr;
    if (sqlite == nullptr)
        return;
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
}

RepeatedCall::~RepeatedCall()
{
    for (const Statement& statement : m_statements)
        sqlite3_finalize(statement.prepared);
}

void RepeatedCall::Run(std::span<const QString> texts)
{
    // Several statements outside a transaction need the one RunProcedure opens around them.
    const bool onHandle = m_sqlite != nullptr && texts.size() == m_lengths.size() &&
                          (m_statements.size() <= 1 || sqlite3_get_autocommit(m_sqlite) == 0);
    if (onHandle)
        RunOnHandle(texts);
    else
        RunThroughConnection(texts);
}

void RepeatedCall::RunOnHandle(std::span<const QString> texts)
{
    // Every value in UTF-8, the database's own form, one after the other in one buffer that
    // is made large enough before the first is written, so that no bound value moves.
    qsizetype room = 0;
    for (size_t k = 0; k < texts.size(); ++k) {
        m_bound[k] = m_lengths[k] > 0 ? RUtils::LeftWhole(texts[k], m_lengths[k]) : texts[k];
        room += m_encoder.requiredSpace(m_bound[k].size());
    }
    // At least one byte, so that even a run of empty texts has a buffer to point into.
    if (qsizetype(m_utf8.size()) <= room)
        m_utf8.resize(size_t(room) + 1);
    char* end = m_utf8.data();
    for (size_t k = 0; k < texts.size(); ++k) {
        char* start = end;
        end = m_encoder.appendToBuffer(start, m_bound[k]);
        m_encoded[k] = {start, int(end - start)};
    }
    for (const Statement& statement : m_statements) {
        for (size_t k = 0; k < statement.parameterIndexes.size(); ++k) {
            const Encoded& value = m_encoded[size_t(statement.parameterIndexes[k])];
            // The pointer is never null, so an empty or null text binds as an empty text, not NULL.
            sqlite3_bind_text(statement.prepared, int(k) + 1, value.start, value.length, SQLITE_STATIC);
        }
        int step = SQLITE_ROW;
        while (step == SQLITE_ROW)
            step = sqlite3_step(statement.prepared);
        if (step != SQLITE_DONE) {
            const LbxError failure = SqliteFailure(m_sqlite);
            sqlite3_reset(statement.prepared);
            throw failure;
        }
        sqlite3_reset(statement.prepared);
    }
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
