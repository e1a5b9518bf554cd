/*
 * Holds what a connection dialog shows and carries out its actions: testing, creating and storing
 * a database connection. Load splits a connection string into the entries and sets its password
 * aside; Details puts them together again, and the connecting and storing methods build on it.
 * Creating a database writes its name into the entries first, because the connections that follow
 * are made from them. Accept ties the steps together: check, create what is lacking, then store.
 */
#include "database/ConnectionDialogModel.h"

#include "database/DatabaseConnection.h"
#include "database/DatabaseHost.h"
#include "database/DatabaseVersioning.h"
#include "database/SqlDialect.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/Registry.h"
#include "foundation/SettingsSaveReport.h"
#include "foundation/StringList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString ConnStr = QStringLiteral("ConnStr");
const QString DatabaseKey = QStringLiteral("Database");
const QString PortKey = QStringLiteral("Port");
const QString DefaultDatabaseName = QStringLiteral("lobrx");
// The database that every PostgreSQL server has, for talking to the server itself.
const QString ServerDatabase = QStringLiteral("postgres");

// RunCreationScript appends these to the creation script in this order.
const char* const DefaultDataCalls[] = {"exec lbx_CreateDefaults", "exec lbx_CreateBasicReportDefaults",
                                        "exec lbx_CreateConsumablesDefaults", "exec lbx_CreateDiaryThemeDefaults",
                                        "exec lbx_CreateRegionsAndShipping"};

// SQLite keeps the "-wal" and "-shm" files beside a database in write-ahead mode, so they have to
// go with it. Removing one that is not there does no harm.
void RemoveDatabaseFiles(const QString& path)
{
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

// The wording of the message decides, not the error number. An error worded otherwise is shown by
// Test as an ordinary connection error.
bool IsMissingDatabase(const LbxError& error)
{
    return error.Description().contains(QStringLiteral("does not exist"), Qt::CaseInsensitive);
}

void ConnectionError(const LbxError& error)
{
    RUtils::ShowError(QStringLiteral("Error connecting to server: ") + error.Description(),
                      QStringLiteral("Error ") + QString::number(error.Number()));
}

} // namespace

const QString ConnectionDialogModel::LobbrixSettingsKey = QStringLiteral("Software\\Qor\\Lobbrix\\General");

ConnectionDialogModel::ConnectionDialogModel(QString settingsKey) : m_settingsKey(std::move(settingsKey)) {}

QString ConnectionDialogModel::DefaultDatabasePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Qor/lobrx.db");
}

QString ConnectionDialogModel::ConnectionStringFor(const QString& databasePath)
{
    // The path is quoted because it may itself hold a semicolon, which separates the parts of the
    // string.
    return QStringLiteral("Driver=SQLite;Database=") + ConnectionInfo::QuoteValue(databasePath) + u';';
}

QString ConnectionDialogModel::DefaultConnectionString()
{
    return ConnectionStringFor(DefaultDatabasePath());
}

QString ConnectionDialogModel::StoredConnectionString()
{
    return ConnectionDialogModel().Stored();
}

QString ConnectionDialogModel::Stored() const
{
    return Registry::GetStringHKLM(m_settingsKey, ConnStr, QString());
}

void ConnectionDialogModel::Load(const QString& connectionString)
{
    ConnectionInfo info;
    info.SetConnectionString(connectionString);
    // Starts from fresh entries, so a password typed for the previous connection is not carried
    // over to this one.
    entries = Entries();
    // Every connection type other than PostgreSQL is treated as an embedded database.
    const bool server = info.ConnectionType() == ConnectionInfo::PostgreSql;
    entries.engine = server ? Engine::Server : Engine::Embedded;
    // The fields of the engine not in use get defaults, so the user finds usable values after
    // switching engines.
    entries.databaseFile = server ? DefaultDatabasePath() : info.GetExtraParam(DatabaseKey, DefaultDatabasePath());
    entries.server = server ? info.SourceName : QStringLiteral("localhost");
    entries.port = info.GetExtraParam(PortKey, QString());
    entries.database = server ? info.GetExtraParam(DatabaseKey, DefaultDatabaseName) : DefaultDatabaseName;
    entries.useAccount = !info.Username.isEmpty();
    entries.username = info.Username;
    // Kept apart from entries.password, which stays as Entries sets it; Details falls back on this
    // one when nothing is typed.
    m_storedPassword = info.Password;
    // The names listed so far belong to the connection shown before.
    m_databases.clear();
}

ConnectionInfo ConnectionDialogModel::Details(bool withDatabase) const
{
    ConnectionInfo info;
    if (entries.engine == Engine::Embedded) {
        info.SetConnectionType(ConnectionInfo::Sqlite);
        info.ExtraParams.Add(DatabaseKey, Variant(entries.databaseFile));
        // An embedded database is described by its file alone; server, port and account entries
        // are left out even when filled in.
        return info;
    }
    info.SetConnectionType(ConnectionInfo::PostgreSql);
    info.SourceName = entries.server.trimmed();
    if (!entries.port.trimmed().isEmpty())
        info.ExtraParams.Add(PortKey, Variant(entries.port.trimmed()));
    const bool named = withDatabase && !entries.database.isEmpty();
    // A connection has to name some database. Without a chosen one, or when the caller wants only
    // the server, it is "postgres", which lets CreateOnServer work before the new database exists.
    info.ExtraParams.Add(DatabaseKey, Variant(named ? entries.database : ServerDatabase));
    if (entries.useAccount) {
        info.Username = entries.username;
        // An empty password entry means the loaded password is still to be used, not that the
        // account has none.
        info.Password = entries.password.isEmpty() ? m_storedPassword : entries.password;
    }
    return info;
}

// Stops at the first entry that is lacking, so the user sees one message at a time. Only presence
// is checked here; whether the values work shows when connecting.
bool ConnectionDialogModel::CheckEntries() const
{
    if (entries.engine == Engine::Embedded) {
        if (entries.databaseFile.trimmed().isEmpty()) {
            RUtils::ShowInfo(QStringLiteral("You must provide the name of a database file."),
                             QStringLiteral("Database name"));
            return false;
        }
        return true;
    }
    if (entries.server.trimmed().isEmpty()) {
        RUtils::ShowInfo(QStringLiteral("You must provide the name of the database server."),
                         QStringLiteral("Server name"));
        return false;
    }
    if (entries.useAccount && entries.username.isEmpty()) {
        RUtils::ShowInfo(QStringLiteral("You must provide the name and password of an account on the database server."),
                         QStringLiteral("Username"));
        return false;
    }
    if (entries.database.isEmpty()) {
        RUtils::ShowInfo(
            QStringLiteral("You must provide the name of a database within the database server you have chosen."),
            QStringLiteral("Database name"));
        return false;
    }
    return true;
}

bool ConnectionDialogModel::Accept()
{
    if (!CheckEntries())
        return false;
    // A missing file is created after asking the user, as automatic is false. When that is refused
    // or fails, nothing is stored.
    if (entries.engine == Engine::Embedded && !QFileInfo::exists(entries.databaseFile) &&
        !CreateDatabase(entries.databaseFile, false))
        return false;
    // A server database that the desk has not been set up in gets its tables before it is kept.
    if (entries.engine == Engine::Server) {
        std::unique_ptr<DatabaseConnection> connection = GetDBConnection(true);
        // Only a server that answers can be checked for tables. When no connection can be made,
        // the entries are stored all the same, so a server that is down does not stop them from
        // being kept.
        if (connection && !HasDeskTables(*connection) && !OfferDeskTables(*connection, entries.database))
            return false;
    }
    return Store();
}

bool ConnectionDialogModel::PasswordKept() const
{
    if (entries.engine != Engine::Server || !entries.useAccount)
        return false;
    // The password may have come with the loaded connection string or be one that the connection
    // details find already kept.
    return !m_storedPassword.isEmpty() || Details(true).HasKeptPassword();
}

bool ConnectionDialogModel::OfferDeskTables(DatabaseConnection& connection, const QString& name)
{
    const QString lacks = QStringLiteral("The database \"%1\" has none of Lobbrix's tables.").arg(name);
    // The right to create is checked before the question, so a user without it is never offered
    // something that would then be refused.
    if (!m_mayAdminister) {
        RUtils::ShowInfo(lacks + QStringLiteral("\r\n\r\nOnly a supervisor can create them."),
                         QStringLiteral("Database Connection"));
        return false;
    }
    if (!RUtils::AskYesNo(lacks + QStringLiteral("\r\n\r\nDo you want to create them there now?"),
                          QStringLiteral("Database Connection")))
        return false;
    // A finished script is not enough: the tables are looked for again before Accept may go on to
    // store the connection.
    return RunCreationScript(connection, true) && HasDeskTables(connection);
}

bool ConnectionDialogModel::Store()
{
    const ConnectionInfo details = Details(true);
    // The password goes first. If it cannot be written, the stored connection string stays as it
    // was and does not point to an account whose password is lacking.
    if (!details.SavePasswordFile()) {
        RUtils::ShowError(QStringLiteral("The database password cannot be stored in ") + details.PasswordFile() + u'.',
                          QStringLiteral("Database Connection"));
        return false;
    }
    // Lives until the method returns and so spans the save below, whose failure this method
    // reports itself.
    const SettingsSaveReport::CallerReports reportedHere;
    if (!Registry::SaveStringHKLM(m_settingsKey, ConnStr, details.ConnectionStringForStorage())) {
        RUtils::ShowError(QStringLiteral("The database connection cannot be stored in the machine-wide settings."),
                          QStringLiteral("Database Connection"));
        return false;
    }
    return true;
}

std::unique_ptr<DatabaseConnection> ConnectionDialogModel::GetDBConnection(bool withDatabase) const
{
    // Opening an SQLite file that does not exist would normally create it, and merely trying a
    // connection must not leave an empty database behind.
    if (entries.engine == Engine::Embedded && !QFileInfo::exists(entries.databaseFile))
        return nullptr;
    try {
        return std::make_unique<DatabaseConnection>(Details(withDatabase).ConnectionString());
    } catch (const LbxError&) {
        // The reason for the failure is dropped here, so callers must check for null. Test opens
        // its own connection because it needs the error text.
        return nullptr;
    }
}

void ConnectionDialogModel::ListDatabases(DatabaseConnection& connection)
{
    m_databases.clear();
    // An embedded connection has just one database, its file, so there is nothing to ask for.
    if (entries.engine == Engine::Embedded) {
        m_databases.append(entries.databaseFile);
        return;
    }
    try {
        // Template databases are left out, as they serve for making new databases and not for
        // holding data.
        std::shared_ptr<RecordSet> rows = connection.ExecuteText(
            QStringLiteral("SELECT datname FROM pg_database WHERE NOT datistemplate ORDER BY datname"));
        for (; rows && !rows->AtEnd(); rows->MoveNext())
            m_databases.append(rows->Field(0).ToText());
    } catch (const LbxError&) {
        // A server that does not list its databases still answered the test.
    }
}

bool ConnectionDialogModel::Test()
{
    if (!CheckEntries())
        return false;
    // Tested before connecting, because opening the file would create it and the test would then
    // succeed on an empty database.
    if (entries.engine == Engine::Embedded && !QFileInfo::exists(entries.databaseFile)) {
        ConnectionError(LbxError(0, QStringLiteral("The database file ") + entries.databaseFile +
                                        QStringLiteral(" does not exist.")));
        return false;
    }
    try {
        DatabaseConnection connection(Details(true).ConnectionString());
        ListDatabases(connection);
        RUtils::ShowInfo(QStringLiteral("Test successful."), QStringLiteral("Test"));
        return true;
    } catch (const LbxError& error) {
        // A missing database still leaves the server worth asking: a second connection, without
        // the entered name, fetches the names for the user to choose from. The result remains
        // false, as the entered database did not open.
        if (entries.engine == Engine::Server && IsMissingDatabase(error)) {
            if (std::unique_ptr<DatabaseConnection> server = GetDBConnection(false)) {
                ListDatabases(*server);
                RUtils::ShowInfo(QStringLiteral("Could not open the database ") + entries.database +
                                     QStringLiteral(" but the server responded with a list of valid databases. You "
                                                    "can see this list in the 'Database Name' combo-box"),
                                 QStringLiteral("Note"));
                return false;
            }
        }
        // Also reached when the second connection fails; the user then sees the first error, the
        // one about the entered database.
        ConnectionError(error);
        return false;
    }
}

bool ConnectionDialogModel::CreateDatabase(const QString& name, bool automatic)
{
    if (!m_mayAdminister) {
        // An automatic creation is refused without a message, as the user did not ask for it.
        if (!automatic)
            RUtils::ShowInfo(QStringLiteral("Only a supervisor can create a database: sign on as a supervisor first."),
                             QStringLiteral("Note"));
        return false;
    }
    return entries.engine == Engine::Server ? CreateOnServer(name, automatic) : CreateEmbedded(name, automatic);
}

bool ConnectionDialogModel::IsEmptyDatabase(DatabaseConnection& connection, bool automatic)
{
    // Either table is enough to count as data, even with no rows in it. Other tables do not
    // matter, so a database used for something else passes as empty.
    if (!connection.TableExists(QStringLiteral("Visitor")) && !connection.TableExists(QStringLiteral("Staff")))
        return true;
    if (!automatic)
        RUtils::ShowInfo(QStringLiteral("This database already contains data"), QStringLiteral("Note"));
    return false;
}

bool ConnectionDialogModel::CreateOnServer(const QString& name, bool automatic)
{
    // The name comes by reference and must not be entries.database itself, which is emptied here
    // before the name is used. After a failure to connect or create, the entry stays empty.
    entries.database.clear();
    std::unique_ptr<DatabaseConnection> server = GetDBConnection(false);
    if (!server)
        return false;
    ListDatabases(*server);
    // Letter case is ignored, so asking for "Lobrx" where "lobrx" exists finds that database and
    // does not make a second one beside it.
    const auto found = std::find_if(m_databases.cbegin(), m_databases.cend(), [&](const QString& database) {
        return database.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (found == m_databases.cend()) {
        if (!automatic &&
            !RUtils::AskYesNo(QStringLiteral("The database does not exist already, would you like to create it?"),
                              QStringLiteral("Question")))
            return false;
        try {
            // A database name cannot be passed as a statement parameter, so it is quoted into the
            // text; quoting also keeps its capital letters, which PostgreSQL would otherwise fold
            // to lower case.
            server->ExecuteText(QStringLiteral("CREATE DATABASE ") + SqlDialect::QuoteIdentifier(name));
        } catch (const LbxError& error) {
            if (!automatic)
                RUtils::ShowError(QStringLiteral("The database cannot be created: ") + error.Description(),
                                  QStringLiteral("Error"));
            return false;
        }
        entries.database = name;
    } else {
        // The server's own spelling: its names tell letter case apart.
        entries.database = *found;
        std::unique_ptr<DatabaseConnection> existing = GetDBConnection(true);
        // An existing database is used only when it can be opened and checked; one that cannot be
        // looked into is left alone.
        if (!existing || !IsEmptyDatabase(*existing, automatic))
            return false;
    }
    // The connection to the server's own database has done its work and is closed before the
    // script's connection opens. That one uses entries.database, set in both branches above.
    server.reset();
    std::unique_ptr<DatabaseConnection> connection = GetDBConnection(true);
    return connection && RunCreationScript(*connection, automatic);
}

bool ConnectionDialogModel::CreateEmbedded(const QString& path, bool automatic)
{
    // Must be read before connecting, which creates the file. The clean-up at the end relies on it
    // to delete only a database that this call made.
    const bool exists = QFileInfo::exists(path);
    // Set before the first connection, since GetDBConnection and Details take the path from the
    // entries. It stays set when the creation fails.
    entries.databaseFile = path;
    if (exists) {
        std::unique_ptr<DatabaseConnection> existing = GetDBConnection(true);
        if (!existing || !IsEmptyDatabase(*existing, automatic))
            return false;
    } else if (!automatic &&
               !RUtils::AskYesNo(QStringLiteral("The database does not exist already, would you like to create it?"),
                                 QStringLiteral("Question"))) {
        return false;
    }
    // The folder of a new database is the user's own: the database holds visitors' personal data.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(folder);
        // Only a folder made here is restricted, and of several new levels only the last; a folder
        // that was already there keeps its permissions.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool created = false;
    try {
        // Lives inside the try block, so the database is closed before its files are removed;
        // Windows would normally refuse to delete them while they are open.
        DatabaseConnection connection(Details(true).ConnectionString());
        created = RunCreationScript(connection, automatic);
    } catch (const LbxError& error) {
        RUtils::ShowError(QStringLiteral("The database cannot be created: ") + error.Description(),
                          QStringLiteral("Error"));
    }
    if (!created && !exists)
        RemoveDatabaseFiles(path);
    // An existing empty database stays in place after a failed script, with whatever the script
    // had done by then.
    return created;
}

bool ConnectionDialogModel::RunCreationScript(DatabaseConnection& connection, bool showProgress)
{
    // The path is joined without a separator, so ProgramFolder has to end with one.
    const QString scriptPath = DatabaseHost::ProgramFolder() + QStringLiteral("createdatabase.sql");
    StringList script;
    if (!QFileInfo::exists(scriptPath) || !script.LoadFromFile(scriptPath)) {
        RUtils::ShowInfo(QStringLiteral("Could not find creation script to create the database.  Creation FAILED!"),
                         QStringLiteral("Note"));
        return false;
    }
    // The calls run as the last batch, together with any lines after the script's last "GO".
    for (const char* call : DefaultDataCalls)
        script.Add(QString::fromLatin1(call));
    script.Add(QStringLiteral("GO"));
    // The runner's result goes straight to the caller: CreateEmbedded removes a new file on false,
    // and OfferDeskTables lets Accept stop.
    return m_runner.ExecuteScript(connection, script, showProgress);
}
