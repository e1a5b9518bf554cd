/*
 * Gathers the script's lines into one growing batch and hands it to the connection at each batch
 * end, and once more after the last line. The maker of the progress window is held once for the
 * whole program, while the items-done status belongs to a runner; both are optional and tested
 * before use. A failing batch ends the run at once, so the lines after it are not read.
 */
#include "database/ScriptRunner.h"

#include "database/DatabaseConnection.h"
#include "database/ScriptBatches.h"
#include "database/SqlText.h"
#include "foundation/LbxError.h"
#include "foundation/Notifier.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/StatusSink.h"

#include <QCoreApplication>
#include <memory>

namespace {

ScriptRunner::ProgressWindowMaker& InstalledProgressWindow()
{
    static ScriptRunner::ProgressWindowMaker maker;
    return maker;
}

} // namespace

void ScriptRunner::SetProgressWindow(ProgressWindowMaker maker)
{
    InstalledProgressWindow() = std::move(maker);
}

bool ScriptRunner::ExecuteScript(DatabaseConnection& connection, const StringList& script, bool showProgress)
{
    std::unique_ptr<StatusSink> progress;
    if (showProgress && InstalledProgressWindow()) {
        progress = InstalledProgressWindow()();
        progress->SetVisible(true);
    }
    if (m_itemsDone)
        m_itemsDone->SetVisible(true);
    // Called before either closing message, so that no progress display stays up behind the box.
    auto hide = [&] {
        if (m_itemsDone)
            m_itemsDone->SetVisible(false);
        progress.reset();
    };

    int done = 0;
    int linesRead = 0;
    // At least 1, because the percentage divides by it.
    const int lineCount = qMax(1, static_cast<int>(script.Count()));
    QString batch;
    // Runs the collected batch; blank batches (two GO lines in a row) are skipped.
    auto runBatch = [&]() -> bool {
        // Blank here includes a batch of nothing but comments: it is neither sent nor counted, so
        // it does not shift the query number in an error.
        if (SqlText::IsBlank(batch)) {
            batch.clear();
            return true;
        }
        try {
            connection.ExecuteBatch(batch);
        } catch (const LbxError& error) {
            hide();
            // The batch is shown as written: the box's own line-break marker must not touch it.
            Notifier::Current().Show(Notifier::Kind::Error, QStringLiteral("Error"),
                                     QStringLiteral("Error (") + QString::number(error.Number()) +
                                         QStringLiteral("): ") + error.Description() +
                                         QStringLiteral("\r\n\r\nThis error happened doing query ") +
                                         QString::number(done + 1) + QStringLiteral(":\r\n") + batch);
            return false;
        }
        ++done;
        if (m_itemsDone)
            m_itemsDone->SetStatus(QStringLiteral("Queries: ") + QString::number(done));
        if (progress)
            progress->SetStatusPercent(qMin(100, linesRead * 100 / lineCount));
        // Lets the displays repaint while the loop holds this thread; other waiting events are
        // handled here too, in the middle of the run.
        QCoreApplication::processEvents();
        batch.clear();
        return true;
    };

    for (int i = 1; i <= script.Count(); ++i) {
        const QString line = script.Items(i);
        ++linesRead;
        if (ScriptBatches::IsBatchEnd(line)) {
            if (!runBatch())
                return false;
        } else {
            batch += line + QStringLiteral("\r\n");
        }
    }
    // A script need not end with a batch end; what follows the last one runs here.
    if (!runBatch())
        return false;

    hide();
    RUtils::ShowInfo(QStringLiteral("Database Created"), QStringLiteral("Note"));
    return true;
}
