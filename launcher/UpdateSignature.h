// The publisher's signature of an update: an Ed25519 signature over the application's name, the
// version, the installer's file name and the installer's SHA-256 digest (lower-case hexadecimal),
// each followed by a line feed, in UTF-8. Binding the version and name means an old signed
// installer cannot be offered as a newer one. docs/updates.md says how a release is signed.
#pragma once

#include <QByteArray>
#include <QString>

namespace UpdateSignature {

// The release key built into Fennick, base64; a machine may name another one.
inline constexpr char BuiltInPublicKey[] = "8s1+2pf9hDusfAt5HLVF8tyNoSIsruUOcTj7HeBPK0A=";

// The key that checks updates of the application: the machine-wide UpdatePublicKey of
// "Software\Qor\<app>\General", else the built-in one. A user's own settings never count, since
// a user must not be able to make the desk accept another publisher.
QByteArray PublicKeyFor(const QString& appName);

// The text that is signed.
QByteArray SignedText(const QString& appName, const QString& version, const QString& fileName,
                      const QString& installerPath);

// True when the text is base64 of a signature's length: a signature cut short or garbled is not.
bool IsWellFormed(const QString& signature);

// True when the base64 signature is the key's valid signature of the text; False for every
// malformed key or signature and for an unreadable installer.
bool Verify(const QByteArray& publicKey, const QString& signature, const QByteArray& signedText);

} // namespace UpdateSignature
