// A disk that takes no more bytes, for the SQLite desk: while the object lives, writes into the
// database's write-ahead log fail as on a full disk. The log is emptied into the database file
// first, so that the next change to reach the disk is the one the test makes; SQLite keeps a
// change in memory until its commit, so the failure shows at the commit, after any rows that the
// statement returned.
#pragma once

#include "database/DatabaseConnection.h"
#include "foundation/ScopedFileSizeLimit.h"

class FullDisk
{
public:
    explicit FullDisk(DatabaseConnection& connection) : m_noRoom((EmptyLog(connection), rlim_t(0))) {}

private:
    static void EmptyLog(DatabaseConnection& connection)
    {
        connection.ExecuteText(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }

    ScopedFileSizeLimit m_noRoom;
};
