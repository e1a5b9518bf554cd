/*
 * Turns a password into a four-part text and checks a typed password against such a text. Making
 * one draws a salt, derives the key and joins the method, count, salt and hash with '$'. Matches
 * splits the text again and repeats the derivation with the salt and count found there, so texts
 * made with another count still match.
 */
#include "layout/PasswordHash.h"

#include "foundation/LbxError.h"

#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

const QString Method = QStringLiteral("pbkdf2-sha256");
constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;
// Without padding, the 16 salt bytes become 22 characters and the 32 hash bytes 43. The alphabet
// has no '$', so splitting at that sign is unambiguous.
constexpr auto Base64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

} // namespace

namespace PasswordHash {

QByteArray Derive(const QByteArray& password, const QByteArray& salt, int iterations, int length)
{
    QByteArray key(length, '\0');
    // A count or length below 1 throws before OpenSSL is called; only a return of 1 means the key
    // was filled.
    if (iterations < 1 || length < 1 ||
        PKCS5_PBKDF2_HMAC(password.constData(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), length, reinterpret_cast<unsigned char*>(key.data())) != 1) {
        throw LbxError(LbxError::InvalidCall, QStringLiteral("The password hash could not be made"));
    }
    return key;
}

QString MakeWithSalt(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray hash = Derive(password.toUtf8(), salt, iterations, HashBytes);
    return QStringList{Method, QString::number(iterations), QString::fromLatin1(salt.toBase64(Base64)),
                       QString::fromLatin1(hash.toBase64(Base64))}
        .join(QLatin1Char('$'));
}

QString Make(const QString& password, int iterations)
{
    QByteArray salt(SaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), SaltBytes) != 1)
        throw LbxError(LbxError::InvalidCall, QStringLiteral("No random bytes for the password hash"));
    return MakeWithSalt(password, salt, iterations);
}

bool Matches(const QString& hashText, const QString& password)
{
    const QStringList parts = hashText.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != Method)
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    if (!ok || iterations < 1)
        return false;
    // Without the abort option Qt skips characters outside the alphabet, and a damaged text could
    // still decode.
    constexpr auto Strict = Base64 | QByteArray::AbortOnBase64DecodingErrors;
    const auto salt = QByteArray::fromBase64Encoding(parts.at(2).toLatin1(), Strict);
    const auto hash = QByteArray::fromBase64Encoding(parts.at(3).toLatin1(), Strict);
    // The comparison below reads exactly 32 bytes of the decoded hash, so any other size has to be
    // turned away first.
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() != HashBytes)
        return false;
    const QByteArray typed = Derive(password.toUtf8(), salt.decoded, iterations, HashBytes);
    return CRYPTO_memcmp(typed.constData(), hash.decoded.constData(), HashBytes) == 0;
}

} // namespace PasswordHash
