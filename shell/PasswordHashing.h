// Operator passwords are bcrypt hashes that the program makes and compares itself (libxcrypt),
// so that no password ever reaches the database server, its logs or its activity view in the
// clear: the server stores and returns only the hash. Hashes made by other bcrypt forms ("$2a$",
// "$2y$", as earlier databases hold them) are compared the same way.
//
// bcrypt reads at most 72 bytes of a password, so no password longer than that is stored or
// compared: the callers refuse it rather than let a part of it count.
#pragma once

#include <QByteArray>
#include <QString>

namespace PasswordHashing {

// The most bytes (UTF-8) of a password that the hash takes.
inline constexpr int MaxPasswordBytes = 72;
// The bcrypt cost of a new hash.
inline constexpr int HashRounds = 12;

bool FitsHash(const QString& password);

// A new "$2b$" hash of the password with a fresh random salt; empty when none could be made or
// the password is too long for the hash.
QByteArray Hash(const QString& password);

// True when the hash is a bcrypt hash of the password. False for an empty or malformed hash.
bool Matches(const QString& password, const QByteArray& hash);

} // namespace PasswordHashing
