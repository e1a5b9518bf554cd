/*
 * Builds the text that an update's signature covers and checks the signature against it with
 * libsodium. Failures travel as empty byte arrays: SignedText and Decoded return one when they
 * cannot deliver, and Verify refuses it.
 */
#include "launcher/UpdateSignature.h"

#include "foundation/Registry.h"

#include <QCryptographicHash>
#include <QFile>
#include <sodium.h>

namespace UpdateSignature {

QByteArray PublicKeyFor(const QString& appName)
{
    const QString key =
        Registry::GetStringHKLM(QStringLiteral("Software\\Qor\\") + appName + QStringLiteral("\\General"),
                                QStringLiteral("UpdatePublicKey"), QString());
    return QByteArray::fromBase64(key.isEmpty() ? QByteArray(BuiltInPublicKey) : key.toLatin1());
}

QByteArray SignedText(const QString& appName, const QString& version, const QString& fileName,
                      const QString& installerPath)
{
    QFile file(installerPath);
    QCryptographicHash sha256(QCryptographicHash::Sha256);
    // Hashes the file as a stream, so a large installer is not held in memory whole.
    if (!file.open(QIODevice::ReadOnly) || !sha256.addData(&file))
        return QByteArray();
    return (appName + u'\n' + version + u'\n' + fileName + u'\n').toUtf8() + sha256.result().toHex() + '\n';
}

namespace {

// The signature's bytes, or nothing when the text is not base64 of exactly a signature's length.
QByteArray Decoded(const QString& signature)
{
    // Without this flag Qt skips characters outside the base64 alphabet, and a garbled text could
    // still decode.
    const auto decoded = QByteArray::fromBase64Encoding(signature.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded && decoded.decoded.size() == crypto_sign_BYTES ? decoded.decoded : QByteArray();
}

} // namespace

bool IsWellFormed(const QString& signature)
{
    return !Decoded(signature).isEmpty();
}

bool Verify(const QByteArray& publicKey, const QString& signature, const QByteArray& signedText)
{
    const QByteArray decoded = Decoded(signature);
    // The sizes are checked first because libsodium gets bare pointers and reads a fixed 64
    // signature bytes and 32 key bytes. sodium_init returns 1 when already initialised, so only a
    // negative result is a failure.
    if (decoded.isEmpty() || publicKey.size() != crypto_sign_PUBLICKEYBYTES || signedText.isEmpty() ||
        sodium_init() < 0) {
        return false;
    }
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(decoded.constData()),
                                       reinterpret_cast<const unsigned char*>(signedText.constData()),
                                       quint64(signedText.size()),
                                       reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

} // namespace UpdateSignature
