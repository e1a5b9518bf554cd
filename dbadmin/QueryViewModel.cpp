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

bool QueryViewModel::RunIt(const QString& statement)
{
    try {
        // A connection of its own for the run; the rows are copied, so it closes at the end.
        DatabaseConnection connection(m_db->GetConnectionString());
        const SqlDialect& dialect = connection.Dialect();
        SqlDialect::WrittenRun run = dialect.RunAsWritten(connection.Database(), statement);
        m_resultsCaption =
            run.returnedRows ? QString() : QStringLiteral("Rows affected: ") + QString::number(run.rowsAffected);
        RecordSet rows(std::make_shared<const RecordSet::Columns>(run.columns), std::move(run.rows), dialect);
        m_results.Fill(&rows);
        return true;
    } catch (const LbxError& error) {
        RUtils::ShowInfo(error.Description(), QStringLiteral("Run"));
        return false;
    }
}

bool QueryViewModel::RunScriptFile(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        Tell(QStringLiteral("File does not exist"));
        return false;
    }
    StringList lines;
    lines.LoadFromFile(path);
    try {
        for (const QString& batch : ScriptBatches::Split(lines)) {
            if (!SqlText::IsBlank(batch))
                m_db->ADOConn().ExecuteAsWritten(batch);
        }
    } catch (const LbxError& error) {
        Tell(error.Description());
        return false;
    }
    Tell(QStringLiteral("Complete"));
    return true;
}
