// The parts of a database connection string ("Driver=SQLite;Database=<file>;" or
// "Driver=PostgreSQL;Server=<host>;Port=<n>;Database=<name>;User Id=<user>;Password=<secret>;"):
// parsing a string into them, building one from them, a readable description, and the stored
// form, which never holds the password in clear.
//
// Values may be written bare, between double quotes or between apostrophes; inside quotes the
// quote character is written twice. The password is always written quoted, so a ";" or a quote in
// it can never end the value and start a keyword of its own.
//
// The password of a stored connection lives in a PostgreSQL password file (one line
// "host:port:database:user:password", the file readable by its owner alone), not in the stored
// string: SavePasswordFile writes it there and ConnectionStringForStorage leaves it out. A string
// with no password opens with that file (the keyword "PasswordFile" names another one). A string
// that still holds a password, stored in clear by an earlier installation, opens as it is.
#pragma once

#include "foundation/RNamedList.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class ConnectionInfo
{
public:
    enum Kind
    {
        NotSet = 0, // treated as SQLite
        Sqlite = 1,
        PostgreSql = 2,
    };

    // Data source: the PostgreSQL server's host name; SQLite names its file with "Database".
    QString SourceName;
    QString Username;
    QString Password;
    QString Driver;
    // Every other keyword and its value, in the order met ("Database", "Port", ...).
    RNamedList ExtraParams;

    void Setup(const QString& Source, const QString& User, const QString& Pwd, qint32 ConType);

    // The full string, password included: only for opening the connection, never for showing,
    // logging or storing.
    QString ConnectionString() const;
    // Parses into the fields; nothing is cleared first, so parsing into a used object adds to it.
    void SetConnectionString(const QString& NewValue);

    qint32 ConnectionType() const { return m_kind; }
    // Sets the kind and its driver name ("SQLite", "PostgreSQL").
    void SetConnectionType(qint32 NewValue);

    QString Description() const;
    QString GetExtraParam(const QString& Name, const QString& Default) const;
    std::unique_ptr<ConnectionInfo> Clone() const;
    bool IsSameDb(const ConnectionInfo* Src) const;

    // The string to keep in the settings store: the full string without the password.
    QString ConnectionStringForStorage() const;
    // Puts the password into the password file (by default DefaultPasswordFile()), replacing an
    // earlier line for the same server, port and user: the line is for any database ("*"), so the
    // kept password serves every database of the server and user. The file is created readable
    // by its owner alone and replaced in one step. False when it could not be written. Nothing
    // is written for an SQLite connection, nor for an empty password unless a line for the
    // server and user kept for one database is moved to any database.
    bool SavePasswordFile(const QString& path = QString()) const;
    // The file that holds the password of a stored connection: the keyword "PasswordFile", or
    // DefaultPasswordFile().
    QString PasswordFile() const;
    // Whether the password file keeps a password for this server and user.
    bool HasKeptPassword() const;
    // "$XDG_CONFIG_HOME/Qor/lobrx.pgpass", beside the per-user settings.
    static QString DefaultPasswordFile();

    // The value as the builder writes it: bare when that reads back unchanged, otherwise between
    // double quotes with each double quote doubled.
    static QString QuoteValue(const QString& value, bool alwaysQuote = false);

private:
    QString Build(bool withPassword) const;
    // The password file's host, port, database ("*": any) and user fields of this connection.
    QStringList AccountKey() const;
    // Whether a line's fields are those of this server and user, for any database.
    bool IsKeptAccount(const QStringList& fields) const;

    qint32 m_kind = NotSet;
};
