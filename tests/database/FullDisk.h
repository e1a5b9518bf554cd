// A disk that takes no more bytes, for the SQLite desk: while the object lives, writes into the
// database's write-ahead log fail as on a full disk. The log is emptied into the database file
// first, so that the next change to reach the disk is the one the test makes; SQLite keeps a
// change in memory until its commit, so the failure shows at the commit, after any rows that the
// statement returned.
#pragma once

#include "database/DatabaseConnection.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

class FullDisk
{
public:
    explicit FullDisk(DatabaseConnection& connection)
    {
        connection.ExecuteText(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &m_previous), 0);
        rlimit none = m_previous;
        none.rlim_cur = 0;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = SIG_DFL;
};
