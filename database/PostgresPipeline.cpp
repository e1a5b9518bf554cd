#include "database/PostgresPipeline.h"

#include "database/SqlText.h"

#include <QRegularExpression>
#include <libpq-fe.h>

namespace {

// The reason as the Qt driver's failure reads through the plain call: the first line of the
// server's message, then its SQLSTATE in brackets.
QString ReasonOf(const PGresult* result, PGconn* connection)
{
    QString text = QString::fromUtf8(result != nullptr ? PQresultErrorMessage(result) : PQerrorMessage(connection));
    text = text.trimmed().section(u'\n', 0, 0).trimmed();
    const char* const state = result != nullptr ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    if (state != nullptr && *state != '\0')
        text += QStringLiteral(" (") + QString::fromLatin1(state) + u')';
    return text;
}

// Reads the results of one sent item (the preparation or one run) up to its end; False when it
// did not succeed, with the reason for a failure of its own (an item skipped after another's
// failure leaves the reason alone).
bool ItemSucceeded(PGconn* connection, QString& reason)
{
    bool ok = true;
    bool any = false;
    while (PGresult* result = PQgetResult(connection)) {
        any = true;
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_FATAL_ERROR) {
            if (reason.isEmpty())
                reason = ReasonOf(result, connection);
            ok = false;
        } else if (status == PGRES_PIPELINE_ABORTED) {
            ok = false;
        } else if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            if (reason.isEmpty())
                reason = ReasonOf(result, connection);
            ok = false;
        }
        PQclear(result);
    }
    if (!any && reason.isEmpty())
        reason = ReasonOf(nullptr, connection);
    return ok && any;
}

// Reads the results up to the sync, after which the connection takes plain statements again.
void DrainToSync(PGconn* connection)
{
    while (PGresult* result = PQgetResult(connection)) {
        const bool synced = PQresultStatus(result) == PGRES_PIPELINE_SYNC;
        PQclear(result);
        if (synced)
            break;
    }
}

// The statement with its "?" placeholders in code numbered $1, $2, ... for libpq; empty when it
// does not hold exactly the number expected.
QByteArray Numbered(const QString& sql, qsizetype expected)
{
    static const QRegularExpression placeholder(QStringLiteral(R"(\?)"));
    int number = 0;
    const QString numbered = SqlText::ReplaceInCode(
        sql, placeholder, [&](const QRegularExpressionMatch&) { return QStringLiteral("$%1").arg(++number); });
    return number == expected ? numbered.toUtf8() : QByteArray();
}

// True when the table (as an SQL text names it) has a statement trigger or a rule, or is not found.
bool HasStatementRules(PGconn* connection, const QString& table)
{
    const QByteArray name = table.toUtf8();
    const char* const values[] = {name.constData()};
    PGresult* const result = PQexecParams(
        connection,
        "SELECT to_regclass($1) IS NULL OR EXISTS (SELECT 1 FROM pg_trigger WHERE tgrelid = to_regclass($1) "
        "AND NOT tgisinternal AND (tgtype & 1) = 0) OR EXISTS (SELECT 1 FROM pg_rewrite WHERE ev_class = "
        "to_regclass($1))",
        1, nullptr, values, nullptr, nullptr, 0);
    const bool none = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1 &&
                      qstrcmp(PQgetvalue(result, 0, 0), "f") == 0;
    PQclear(result);
    return !none;
}

} // namespace

PostgresPipeline::PostgresPipeline(pg_conn* connection, const QString& sql, std::vector<int> parameterIndexes,
                                   int parameterCount, const CopyShape& copy, int groupRuns)
    : m_connection(connection), m_parameterIndexes(std::move(parameterIndexes)), m_parameterCount(parameterCount)
{
    m_sql = Numbered(sql, qsizetype(m_parameterIndexes.size()));
    if (!m_sql.isEmpty() && !copy.table.isEmpty() && groupRuns > 1 && !HasStatementRules(connection, copy.table)) {
        // The savepoint, the time that GETDATE() gives in this transaction, and the COPY, in one
        // round trip.
        m_copyStart = (QStringLiteral("SAVEPOINT lbx_group_runs; SELECT LOCALTIMESTAMP(3); COPY ") + copy.table +
                       QStringLiteral(" (") + copy.columns + QStringLiteral(") FROM STDIN"))
                          .toUtf8();
        m_copySources = copy.sources;
        m_groupRuns = groupRuns;
    }
}

bool PostgresPipeline::Ready() const
{
    return PQtransactionStatus(m_connection) == PQTRANS_INTRANS && PQpipelineStatus(m_connection) == PQ_PIPELINE_OFF;
}

void PostgresPipeline::MapValues(const std::vector<const char*>& values, qsizetype runs)
{
    const size_t placeholders = m_parameterIndexes.size();
    m_runValues.resize(placeholders * size_t(runs));
    for (qsizetype run = 0; run < runs; ++run) {
        const char* const* own = values.data() + run * m_parameterCount;
        for (size_t k = 0; k < placeholders; ++k)
            m_runValues[size_t(run) * placeholders + k] = own[m_parameterIndexes[k]];
    }
}

bool PostgresPipeline::CopyGroup(const std::vector<const char*>& values)
{
    if (PQsendQuery(m_connection, m_copyStart.constData()) != 1)
        return false;
    // The savepoint's result, the time's and the COPY's start, or a failure among them.
    bool savepoint = false;
    QByteArray now;
    bool copying = false;
    for (int item = 0; item < 3 && !copying; ++item) {
        PGresult* const result = PQgetResult(m_connection);
        if (result == nullptr)
            break;
        const ExecStatusType status = PQresultStatus(result);
        if (item == 0)
            savepoint = status == PGRES_COMMAND_OK;
        else if (item == 1 && status == PGRES_TUPLES_OK && PQntuples(result) == 1)
            now = PQgetvalue(result, 0, 0);
        else if (item == 2)
            copying = status == PGRES_COPY_IN;
        PQclear(result);
        if (status == PGRES_FATAL_ERROR)
            break;
    }
    bool stored = false;
    if (copying) {
        // COPY's text form: fields apart by tabs, a row a line, a backslash before each character
        // that would end a field or a row.
        m_copyData.clear();
        for (qsizetype run = 0; !now.isEmpty() && run < m_groupRuns; ++run) {
            const char* const* own = values.data() + run * m_parameterCount;
            for (size_t column = 0; column < m_copySources.size(); ++column) {
                if (column > 0)
                    m_copyData += '\t';
                const int source = m_copySources[column];
                const char* text = source == NowValue ? now.constData() : own[m_parameterIndexes[size_t(source)]];
                for (; *text != '\0'; ++text) {
                    switch (*text) {
                    case '\\':
                        m_copyData += "\\\\";
                        break;
                    case '\n':
                        m_copyData += "\\n";
                        break;
                    case '\r':
                        m_copyData += "\\r";
                        break;
                    case '\t':
                        m_copyData += "\\t";
                        break;
                    default:
                        m_copyData += *text;
                    }
                }
            }
            m_copyData += '\n';
        }
        const bool sent =
            !now.isEmpty() && PQputCopyData(m_connection, m_copyData.constData(), int(m_copyData.size())) == 1;
        PQputCopyEnd(m_connection, sent ? nullptr : "the rows could not be sent");
        QString reason;
        stored = ItemSucceeded(m_connection, reason) && sent;
    }
    // Whatever else the query answered, to its end.
    while (PGresult* result = PQgetResult(m_connection))
        PQclear(result);
    if (savepoint)
        PQclear(PQexec(m_connection, stored
                                         ? "RELEASE SAVEPOINT lbx_group_runs"
                                         : "ROLLBACK TO SAVEPOINT lbx_group_runs; RELEASE SAVEPOINT lbx_group_runs"));
    return stored;
}

qsizetype PostgresPipeline::Run(const std::vector<const char*>& values, qsizetype runs, QString& reason)
{
    reason.clear();
    if (runs == m_groupRuns && CopyGroup(values))
        return -1;
    if (!PQenterPipelineMode(m_connection)) {
        reason = ReasonOf(nullptr, m_connection);
        return 0;
    }
    // The unnamed statement, prepared again for every series: a plain statement run through the
    // driver between two series may have replaced it.
    const int placeholders = int(m_parameterIndexes.size());
    MapValues(values, runs);
    bool sent = PQsendPrepare(m_connection, "", m_sql.constData(), placeholders, nullptr) == 1;
    for (qsizetype run = 0; sent && run < runs; ++run)
        sent = PQsendQueryPrepared(m_connection, "", placeholders, m_runValues.data() + run * placeholders, nullptr,
                                   nullptr, 0) == 1;
    sent = sent && PQpipelineSync(m_connection) == 1;
    if (!sent) {
        // libpq refuses to send only on a broken link: nothing of the series is known to be stored.
        reason = ReasonOf(nullptr, m_connection);
        PQexitPipelineMode(m_connection);
        return 0;
    }

    qsizetype failed = -1;
    if (!ItemSucceeded(m_connection, reason))
        failed = 0;
    for (qsizetype run = 0; run < runs; ++run) {
        if (!ItemSucceeded(m_connection, reason) && failed < 0)
            failed = run;
    }
    DrainToSync(m_connection);
    PQexitPipelineMode(m_connection);
    return failed;
}
