// What the connection window decides, without its widgets: the operator's entries (the embedded
// SQLite database on this PC, or a PostgreSQL server with this PC's user account or a user name
// and password), the connection string built from them, the entry checks, the connection test,
// storing the string machine-wide (ConnStr under the program's key, Lobbrix's by default) and creating a
// new database from "createdatabase.sql" and the default-data procedures.
//
// The password is only ever typed: a stored string never fills the password entry, the stored
// string never holds it (it goes to the password file, see ConnectionInfo), and messages never
// quote it. A password that an earlier installation stored in clear is still used to connect
// while the entry is left empty, and moves to the password file when the string is stored again.
//
// Creating a database and importing staff need the right to administer the installation, which
// the window grants (SetMayAdminister); without it both are refused.
#pragma once

#include "database/ConnectionInfo.h"
#include "database/ScriptRunner.h"

#include <QString>
#include <QStringList>
#include <memory>

class DatabaseConnection;

class ConnectionDialogModel
{
public:
    // The program's own key of the machine-wide settings, under which OK stores ConnStr.
    static const QString LobbrixSettingsKey;
    explicit ConnectionDialogModel(QString settingsKey = LobbrixSettingsKey);

    enum class Engine
    {
        Embedded,
        Server,
    };

    struct Entries
    {
        Engine engine = Engine::Embedded;
        QString databaseFile;
        QString server;
        QString port;
        // The database on the server (the window's DatabaseList).
        QString database;
        // UseSQLAccount; otherwise the server is logged onto with this PC's user account.
        bool useAccount = false;
        QString username;
        QString password;
    };
    Entries entries;

    // "$XDG_DATA_HOME/Qor/lobrx.db" (by default under "~/.local/share").
    static QString DefaultDatabasePath();
    static QString ConnectionStringFor(const QString& databasePath);
    // The database that a new installation uses: the embedded one at its default place.
    static QString DefaultConnectionString();
    // The machine-wide value that the window writes and the shell reads.
    static QString StoredConnectionString();
    // The value stored under this model's key; empty when none is.
    QString Stored() const;

    // Fills the entries from a connection string; the password entry stays empty.
    void Load(const QString& connectionString);
    // The connection the entries describe; without the database, the server's own "postgres".
    ConnectionInfo Details(bool withDatabase) const;

    // The checks of OK and Test; False after telling the operator what is missing.
    bool CheckEntries() const;
    // OK: the checks, then the string is stored. An embedded database file that does not exist
    // yet is created first (the operator is asked), so that no start-up opens an empty file.
    bool Accept();
    // Whether a password is kept for the server and user of the entries (in the password file,
    // or in clear in a string an earlier installation stored), so that the password entry may be
    // left empty; the password itself is never shown.
    bool PasswordKept() const;
    // Writes the password file and ConnStr; False after telling the operator.
    bool Store();

    // Opens a connection for the entries and lists the server's databases into Databases(); the
    // operator is told the outcome. Stores nothing.
    bool Test();
    const QStringList& Databases() const { return m_databases; }

    bool MayAdminister() const { return m_mayAdminister; }
    void SetMayAdminister(bool may) { m_mayAdminister = may; }

    // Creates the database: on the server the database of that name, for the embedded engine
    // the file of that name; the entries name it afterwards. Interactively the operator is asked
    // and told; automatically only the creation script's own failures are shown. An existing
    // database is used when it is empty and refused when it holds visitors or staff.
    bool CreateDatabase(const QString& name, bool automatic);

    // For a database that has none of the desk's tables: says so in one question and, on Yes,
    // creates them there as Create does (refused without the right to administer). True when the
    // tables are there afterwards.
    bool OfferDeskTables(DatabaseConnection& connection, const QString& name);

    // Runs the creation script with the default-data calls on a new database.
    bool RunCreationScript(DatabaseConnection& connection, bool showProgress);
    ScriptRunner& Runner() { return m_runner; }

    // A connection for the entries, or none (nothing is reported). An embedded database file
    // that does not exist is never opened, since opening would make an empty one.
    std::unique_ptr<DatabaseConnection> GetDBConnection(bool withDatabase) const;
    // Lists the server's databases into Databases(); an embedded database lists its file.
    void ListDatabases(DatabaseConnection& connection);

private:
    bool CreateOnServer(const QString& name, bool automatic);
    bool CreateEmbedded(const QString& path, bool automatic);
    // False, after telling the operator when asked to, when the database holds visitors or staff.
    bool IsEmptyDatabase(DatabaseConnection& connection, bool automatic);

    QString m_settingsKey;
    QStringList m_databases;
    QString m_storedPassword;
    bool m_mayAdminister = false;
    ScriptRunner m_runner;
};
