// The embedded SQLite database at its default place ("lobrx.db" in the per-user data folder), as
// the shell's start-up names it. The connection window (SQLServerConnectionDetails) sets up the
// connection; this is kept for the callers that only need the default database's names.
#pragma once

#include <QString>

class EmbeddedConnectionSetup
{
public:
    // "$XDG_DATA_HOME/Qor/lobrx.db" (by default under "~/.local/share").
    static QString DefaultDatabasePath();
    static QString ConnectionStringFor(const QString& databasePath);
};
