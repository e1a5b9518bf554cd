/*
 * Puts one tool's rules around the shared connection dialog model: it loads the stored connection
 * or a default, stores the entries on acceptance, and creates new databases. CreateNewDatabase
 * picks one of two paths by the engine entry. Both make sure that the target is absent before they
 * ask the user, then create it and write its name or path into the entries. Refusals and LbxError
 * failures during creation are told to the user and come back as false.
 */
#include "dbadmin/TabulonConnectionModel.h"

#include "database/DatabaseConnection.h"
#include "database/SqlDialect.h"
#include "foundation/LbxError.h"
#include "foundation/Notifier.h"
#include "foundation/RUtilsMessages.h"

#include <QFileInfo>

namespace {

const QString ProgramName = QStringLiteral("Tabulon");

void Tell(const QString& text)
{
    Notifier::Current().Show(Notifier::Kind::Plain, ProgramName, text);
}

bool SureToCreate(const QString& name)
{
    return RUtils::AskYesNo(QStringLiteral("Are you sure you wish to create a database called [") + name +
                                QStringLiteral("]?"),
                            QStringLiteral("Question"));
}

void CreateFailed(const LbxError& error)
{
    RUtils::ShowInfo(QStringLiteral("Error: ") + error.Description(), QStringLiteral("Note"));
}

} // namespace

const QString TabulonConnectionModel::SettingsKey = QStringLiteral("Software\\Qor\\Tabulon\\General");

QString TabulonConnectionModel::DefaultConnectionString()
{
    return QStringLiteral("Driver=PostgreSQL;Server=localhost;Database=lobrx;");
}

TabulonConnectionModel::TabulonConnectionModel() : m_dialog(SettingsKey)
{
    // Creating databases is what the tool is for.
    m_dialog.SetMayAdminister(true);
}

void TabulonConnectionModel::Load()
{
    const QString stored = m_dialog.Stored();
    m_dialog.Load(stored.isEmpty() ? DefaultConnectionString() : stored);
}

bool TabulonConnectionModel::Accept()
{
    if (!m_dialog.CheckEntries())
        return false;
    m_dialog.Store();
    return true;
}

QString TabulonConnectionModel::ConnectionString() const
{
    return m_dialog.Details(true).ConnectionString();
}

bool TabulonConnectionModel::CreateNewDatabase(QString name)
{
    // The length rule holds for both engines: "a" is refused here, "ab" goes on.
    if (name.size() < 2) {
        RUtils::ShowInfo(QStringLiteral("You need a valid database name!"), QStringLiteral("Note"));
        return false;
    }
    return m_dialog.entries.engine == ConnectionDialogModel::Engine::Server ? CreateOnServer(name)
                                                                            : CreateEmbedded(name);
}

bool TabulonConnectionModel::CreateOnServer(const QString& name)
{
    ConnectionDialogModel::Entries& entries = m_dialog.entries;
    // Must come before the connection is made: with the new name still entered, the dialog would
    // ask for a database that does not exist yet.
    entries.database.clear();
    // The server's maintenance database; CREATE DATABASE runs outside any transaction.
    std::unique_ptr<DatabaseConnection> server = m_dialog.GetDBConnection(false);
    if (!server) {
        Tell(QStringLiteral("Please test the connection before attempting to Create a new database!!!"));
        return false;
    }
    m_dialog.ListDatabases(*server);
    // Case is ignored, so "Sales" is refused when "sales" is listed, although PostgreSQL would
    // keep the two quoted names apart.
    if (m_dialog.Databases().contains(name, Qt::CaseInsensitive)) {
        Tell(QStringLiteral("This database already exists!!! Create Failed"));
        entries.database = name;
        return false;
    }
    if (!SureToCreate(name))
        return false;
    try {
        // A database name cannot be a bound parameter in this statement, so it goes into the text
        // as a quoted identifier.
        server->ExecuteText(QStringLiteral("CREATE DATABASE ") + SqlDialect::QuoteIdentifier(name));
    } catch (const LbxError& error) {
        CreateFailed(error);
        return false;
    }
    entries.database = name;
    return true;
}

bool TabulonConnectionModel::CreateEmbedded(const QString& path)
{
    // Has to come before the opening below, which would otherwise open an existing file and count
    // it as created.
    if (QFileInfo::exists(path)) {
        Tell(QStringLiteral("This database already exists!!! Create Failed"));
        return false;
    }
    // For "/data/new.db" the folder part is "/data", which must already be a directory.
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) {
        Tell(QStringLiteral("Please test the connection before attempting to Create a new database!!!"));
        return false;
    }
    if (!SureToCreate(path))
        return false;
    try {
        // Opening a database file that does not exist makes it, empty.
        const DatabaseConnection created(ConnectionDialogModel::ConnectionStringFor(path));
    } catch (const LbxError& error) {
        CreateFailed(error);
        return false;
    }
    m_dialog.entries.databaseFile = path;
    return true;
}
