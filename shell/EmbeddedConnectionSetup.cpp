#include "shell/EmbeddedConnectionSetup.h"

#include "database/ConnectionInfo.h"
#include "database/DatabaseConnection.h"
#include "database/DatabaseHost.h"
#include "database/ScriptRunner.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/Registry.h"
#include "foundation/StringList.h"
#include "shell/LbxBASShell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The default-data procedures that every new database runs once after the script.
const char* const DefaultDataCalls[] = {"exec lbx_CreateDefaults", "exec lbx_CreateBasicReportDefaults",
                                        "exec lbx_CreateConsumablesDefaults", "exec lbx_CreateDiaryThemeDefaults",
                                        "exec lbx_CreateRegionsAndShipping"};

void RemoveDatabaseFiles(const QString& path)
{
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

} // namespace

QString EmbeddedConnectionSetup::DefaultDatabasePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Qor/lobrx.db");
}

QString EmbeddedConnectionSetup::ConnectionStringFor(const QString& databasePath)
{
    return QStringLiteral("Driver=SQLite;Database=") + ConnectionInfo::QuoteValue(databasePath) + u';';
}

bool EmbeddedConnectionSetup::CreateDatabase(const QString& databasePath)
{
    StringList script;
    const QString scriptPath = DatabaseHost::ProgramFolder() + QStringLiteral("createdatabase.sql");
    if (!script.LoadFromFile(scriptPath)) {
        RUtils::ShowError(QStringLiteral("The database cannot be created: the script ") + scriptPath +
                              QStringLiteral(" cannot be read."),
                          QStringLiteral("Error"));
        return false;
    }
    for (const char* call : DefaultDataCalls) {
        script.Add(QStringLiteral("GO"));
        script.Add(QString::fromLatin1(call));
    }
    QDir().mkpath(QFileInfo(databasePath).absolutePath());
    QFile::setPermissions(QFileInfo(databasePath).absolutePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    bool created = false;
    try {
        DatabaseConnection connection(ConnectionStringFor(databasePath));
        created = ScriptRunner().ExecuteScript(connection, script, true);
    } catch (const LbxError& error) {
        RUtils::ShowError(QStringLiteral("The database cannot be created: ") + error.Description(),
                          QStringLiteral("Error"));
    }
    if (!created)
        RemoveDatabaseFiles(databasePath);
    return created;
}

bool EmbeddedConnectionSetup::DoModal(QWidget*)
{
    if (!LbxBAS::ReadConnectionString(QString()).isEmpty())
        return true;
    const QString path = DefaultDatabasePath();
    const bool exists = QFileInfo::exists(path);
    const QString question =
        exists ? QStringLiteral("No database connection is set up on this PC.||Use the Lobbrix database that is "
                                "already on this PC?|") +
                     path
               : QStringLiteral("No database connection is set up on this PC.||Create a new Lobbrix database on "
                                "this PC?|") +
                     path;
    if (!RUtils::AskYesNo(question, QStringLiteral("Database Connection")))
        return false;
    if (!exists && !CreateDatabase(path))
        return false;
    if (!Registry::SaveStringHKLM(QStringLiteral("Software\\Qor\\Lobbrix\\General"), QStringLiteral("ConnStr"),
                                  ConnectionStringFor(path))) {
        RUtils::ShowError(QStringLiteral("The database connection cannot be stored in the machine-wide settings."),
                          QStringLiteral("Database Connection"));
        return false;
    }
    return true;
}
