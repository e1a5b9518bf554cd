#include "dbadmin/QueryViewModel.h"

#include "database/ScriptBatches.h"
#include "database/SqlDialect.h"
#include "database/SqlText.h"
#include "foundation/LbxError.h"
#include "foundation/Notifier.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/StringList.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString ProgramName = QStringLiteral("Tabulon");

void Tell(const QString& text)
{
    Notifier::Current().Show(Notifier::Kind::Plain, ProgramName, text);
}

} // namespace

QueryViewModel::~QueryViewModel()
{
    m_results.clear();
}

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
        auto connection = std::make_unique<DatabaseConnection>(m_db->GetConnectionString());
        // The text runs statement by statement: the SQLite driver takes one per call, and the
        // PostgreSQL driver keeps only the first result of several.
        QStringList statements = SqlText::SplitStatements(statement);
        // A text of nothing but blanks goes as it is, for the server to answer.
        if (statements.isEmpty())
            statements.append(statement);
        QSqlQuery query(connection->Database());
        for (const QString& each : statements) {
            query = QSqlQuery(connection->Database());
            if (!query.exec(each))
                throw LbxError(0, query.lastError().text());
        }
        m_resultsCaption =
            query.isSelect() ? QString() : QStringLiteral("Rows affected: ") + QString::number(query.numRowsAffected());
        // A statement without rows leaves the grid empty. Either way the grid's query is one of
        // the new connection, so that the connection before can go: a query left on it (even an
        // emptied one) would keep pointing at its driver.
        m_results.setQuery(std::move(query));
        m_runConnection = std::move(connection);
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
                m_db->ADOConn().ExecuteBatch(batch);
        }
    } catch (const LbxError& error) {
        Tell(error.Description());
        return false;
    }
    Tell(QStringLiteral("Complete"));
    return true;
}
