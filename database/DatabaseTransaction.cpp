/*
 * Begins a transaction on construction and rolls it back on destruction unless Commit was called.
 */
#include "database/DatabaseTransaction.h"

#include "database/DatabaseConnection.h"
#include "foundation/LbxError.h"

// The shared pointer keeps the connection alive until the destructor has used it for the rollback.
DatabaseTransaction::DatabaseTransaction(std::shared_ptr<DatabaseConnection> connection)
    : m_connection(std::move(connection))
{
    if (!m_connection)
        throw LbxError(LbxError::ObjectNotSet);
    m_connection->BeginTransaction();
    m_open = true;
}

DatabaseTransaction::~DatabaseTransaction()
{
    if (m_open)
        m_connection->RollbackTransaction();
}

void DatabaseTransaction::Commit()
{
    // A failed commit rolls back by itself.
    m_open = false;
    m_connection->CommitTransaction();
}
