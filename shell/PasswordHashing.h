// Operator passwords are bcrypt hashes that only the database makes and compares: PostgreSQL
// through pgcrypto's crypt() and gen_salt(); an SQLite connection gets functions of the same
// names and meaning here (crypt(password, setting) and gen_salt('bf', rounds), through
// libxcrypt), so the same stored procedures run on both engines.
//
// bcrypt reads at most 72 bytes of a password, so no password longer than that is stored or
// compared: the callers refuse it rather than let a part of it count.
#pragma once

#include <QString>

class DatabaseConnection;

namespace PasswordHashing {

// The most bytes (UTF-8) of a password that the hash takes.
inline constexpr int MaxPasswordBytes = 72;

bool FitsHash(const QString& password);

// Gives the connection the hashing functions when it is an SQLite one (PostgreSQL has them
// already); must run on every new SQLite connection before an account procedure is called.
// False when the connection's handle cannot be reached.
bool Attach(DatabaseConnection& connection);

} // namespace PasswordHashing
