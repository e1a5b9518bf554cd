// A scope in which several stored-procedure calls on one connection are written together: they
// take effect on Commit, and nothing of them stays when the scope ends without it.
#pragma once

#include <memory>

class DatabaseConnection;

class DatabaseTransaction
{
public:
    // Begins on the connection; throws LbxError when the transaction cannot begin.
    explicit DatabaseTransaction(std::shared_ptr<DatabaseConnection> connection);
    ~DatabaseTransaction();
    DatabaseTransaction(const DatabaseTransaction&) = delete;
    DatabaseTransaction& operator=(const DatabaseTransaction&) = delete;

    // Throws LbxError when the commit fails, and then nothing was written.
    void Commit();

private:
    std::shared_ptr<DatabaseConnection> m_connection;
    bool m_open = false;
};
