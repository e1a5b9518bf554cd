// The administration tool's connection dialog, without its widgets: the shared connection
// dialog's model under the tool's own settings key, with the tool's default (PostgreSQL on this
// PC, this PC's user account, database "lobrx"), its OK, which stores the connection untested,
// and its creation of a new, empty database.
#pragma once

#include "database/ConnectionDialogModel.h"

#include <QString>

class TabulonConnectionModel
{
public:
    static const QString SettingsKey;
    static QString DefaultConnectionString();

    TabulonConnectionModel();

    ConnectionDialogModel& Dialog() { return m_dialog; }

    // Fills the entries from the stored connection, or the default when none is stored.
    void Load();
    // OK: False after telling what is missing. Otherwise the connection is stored (a failure
    // to store it is told, and the connection is used all the same) and True.
    bool Accept();
    // The connection that OK opens, password included.
    QString ConnectionString() const;

    // Creates an empty database of the name: on the server with the name quoted as it was
    // typed, for the embedded engine a new file. The entries name it afterwards. The name is
    // taken as a copy, since the entries that it may come from are emptied on the way.
    bool CreateNewDatabase(QString name);

private:
    bool CreateOnServer(const QString& name);
    bool CreateEmbedded(const QString& path);

    ConnectionDialogModel m_dialog;
};
