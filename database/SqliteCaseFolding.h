// SQLite's own lower() folds only the ASCII letters, so "ødegård" never met "Ødegård" in the
// embedded database while PostgreSQL found it. Each SQLite connection gets a lower() that folds
// every letter as Qt's Unicode tables do; the expression indexes on lower(...) are built with
// it, so an index made with the built-in one is rebuilt (REINDEX) by the start-up upgrade.
#pragma once

struct sqlite3;

namespace SqliteCaseFolding {

// Replaces lower() on the connection; false when SQLite refused it.
bool Register(sqlite3* connection);

} // namespace SqliteCaseFolding
