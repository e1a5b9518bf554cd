/*
 * Drives the query window's two ways of running SQL. A statement goes to m_run, whose signals fill
 * m_results and finish in Ended, which settles the caption and the failure flag before calling the
 * host back. A script file runs synchronously on the shared connection instead, and its outcome
 * shows in messages. DoModeless has to supply the connection before either is used.
 */
#include "dbadmin/QueryViewModel.h"

#include "database/RecordSet.h"
#include "database/ScriptBatches.h"
#include "database/SqlDialect.h"
#include "database/SqlText.h"
#include "foundation/LbxError.h"
#include "foundation/Notifier.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/StringList.h"

#include <QFileInfo>

namespace {

const QString ProgramName = QStringLiteral("Tabulon");

void Tell(const QString& text)
{
    Notifier::Current().Show(Notifier::Kind::Plain, ProgramName, text);
}

} // namespace

void QueryViewModel::DoModeless(std::shared_ptr<SQLServerConnection> db)
{
    m_db = std::move(db);
}

QString QueryViewModel::Caption() const
{
    return QStringLiteral("Query: ") + (m_db ? m_db->Description() : QString());
}

QueryViewModel::QueryViewModel()
{
    QObject::connect(&m_run, &QueryRun::Begun, &m_run,
                     [this](const QStringList& columns) { m_results.Begin(columns); });
    QObject::connect(&m_run, &QueryRun::Page, &m_run,
                     [this](const std::shared_ptr<std::vector<Variant>>& fields) { m_results.Append(*fields); });
    QObject::connect(&m_run, &QueryRun::Ended, &m_run, [this](const QueryRun::Outcome& outcome) { Ended(outcome); });
}

void QueryViewModel::Start(const QString& statement)
{
    // This caption stands until Ended replaces it; a run displaced by this one no longer reports,
    // so it cannot overwrite it.
    m_resultsCaption = QStringLiteral("Running...");
    m_run.Start(m_db->GetConnectionString(), statement, m_rowLimit);
}

bool QueryViewModel::RunIt(const QString& statement)
{
    Start(statement);
    m_run.Wait();
    // Ended has set the flag by now, because Wait returns only after the signal's handlers ran.
    return !m_lastRunFailed;
}

void QueryViewModel::Ended(const QueryRun::Outcome& outcome)
{
    m_lastRunFailed = !outcome.failure.isEmpty();
    if (m_lastRunFailed) {
        m_resultsCaption.clear();
        RUtils::ShowInfo(outcome.failure, QStringLiteral("Run"));
    } else if (!outcome.returnedRows) {
        // Empties the grid, so that no earlier rows stay beside the count.
        m_results.Begin({});
        m_resultsCaption = QStringLiteral("Rows affected: ") + QString::number(outcome.rowsAffected);
    } else {
        m_resultsCaption =
            outcome.cut ? QStringLiteral("The first %1 rows: the row limit stops the rest").arg(m_results.rowCount())
                        : QString();
    }
    if (m_onEnded)
        m_onEnded();
}

bool QueryViewModel::RunScriptFile(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        Tell(QStringLiteral("File does not exist"));
        return false;
    }
    // The counts of an earlier run say nothing of this one.
    m_resultsCaption.clear();
    StringList lines;
    lines.LoadFromFile(path);
    const QStringList batches = ScriptBatches::Split(lines);
    // The file's line on which each batch begins, and the one on which it ends.
    QList<int> firstLines{1};
    QList<int> lastLines;
    for (int i = 1; i <= lines.Count(); ++i) {
        if (ScriptBatches::IsBatchEnd(lines.Items(i))) {
            lastLines.append(i - 1);
            firstLines.append(i + 1);
        }
    }
    lastLines.append(lines.Count());
    int ran = 0;
    for (int b = 0; b < batches.size(); ++b) {
        // A blank batch still uses up its number: b + 1 in the message counts it, while ran does
        // not.
        if (SqlText::IsBlank(batches.at(b)))
            continue;
        try {
            m_db->ADOConn().ExecuteAsWritten(batches.at(b));
            ++ran;
        } catch (const LbxError& error) {
            // The last two texts go in with one arg call, so a %5 inside the error text is not
            // taken for a placeholder.
            Tell(QStringLiteral("Batch %1 (lines %2 to %3) failed: %4\n%5")
                     .arg(b + 1)
                     .arg(firstLines.value(b))
                     .arg(lastLines.value(b))
                     .arg(error.Description(),
                          ran == 0 ? QStringLiteral("No batch ran before it.")
                                   : QStringLiteral("The %1 batches before it ran and stay done.").arg(ran)));
            return false;
        }
    }
    Tell(QStringLiteral("Complete"));
    return true;
}
