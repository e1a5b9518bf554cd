// The connection set-up for a single reception PC: it offers the embedded SQLite database at its
// default place ("lobrx.db" in the per-user data folder), creates it there from
// "createdatabase.sql" and the default-data procedures when it does not exist yet, and stores
// its connection string. A connection string that is stored already is kept as it is.
#pragma once

#include "shell/ConnectionSetup.h"

#include <QString>

class EmbeddedConnectionSetup : public ConnectionSetup
{
public:
    bool DoModal(QWidget* owner) override;

    // "$XDG_DATA_HOME/Qor/lobrx.db" (by default under "~/.local/share").
    static QString DefaultDatabasePath();
    static QString ConnectionStringFor(const QString& databasePath);

    // Makes a new database in the file from the creation script in the program folder; False,
    // with no file left behind, when the script could not be read or a batch failed (the script
    // runner has said which).
    static bool CreateDatabase(const QString& databasePath);
};
