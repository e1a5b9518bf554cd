// A salted, slow, one-way form of a password, kept as self-describing text
// "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>": PBKDF2 with HMAC-SHA-256, 16
// random salt bytes and a 32-byte hash. Nobody who reads the text learns the password; each guess
// costs the full count of iterations.
#pragma once

#include <QByteArray>
#include <QString>

namespace PasswordHash {

// The cost of a new hash.
constexpr int DefaultIterations = 600000;

// The hash text of the password with a fresh random salt. Throws LbxError when the system gives
// no random bytes.
QString Make(const QString& password, int iterations = DefaultIterations);
// The hash text of the password with the given salt (for tests with known salts).
QString MakeWithSalt(const QString& password, const QByteArray& salt, int iterations);
// True when the password gives the text's hash; compared in constant time. A text that is not a
// hash of this form matches nothing.
bool Matches(const QString& hashText, const QString& password);
// The raw derived key: PBKDF2-HMAC-SHA-256 of the bytes (the password as UTF-8).
QByteArray Derive(const QByteArray& password, const QByteArray& salt, int iterations, int length);

} // namespace PasswordHash
