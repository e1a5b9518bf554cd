// The publisher's signature of an update: what it binds, and which key checks it.
#include "launcher/UpdateSignature.h"
#include "UpdateSite.h"
#include "foundation/Registry.h"
#include "foundation/SettingsSandbox.h"
#include "platform/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sodium.h>

// The signed text is four lines: name, version, file name and the lower-case hexadecimal SHA-256
// of the installer's bytes. The last line ends with a line feed too, and since a signature covers
// exact bytes, a change of order or line ending would invalidate signatures already given.
TEST(UpdateSignatureTest, TheSignedTextBindsNameVersionFileNameAndTheInstallersDigest)
{
    QTemporaryDir folder;
    const QString installer = folder.filePath(QStringLiteral("setup.run"));
    QFile file(installer);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("abc");
    file.close();
    // The long digest is the standard SHA-256 test value for the three bytes "abc", so the
    // expectation does not depend on the code under test.
    EXPECT_EQ(UpdateSignature::SignedText(QStringLiteral("Lobbrix"), QStringLiteral("2.0"), QStringLiteral("setup.run"),
                                          installer),
              QByteArray("Lobbrix\n2.0\nsetup.run\n"
                         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n"));
    // An installer that cannot be read gives an empty text rather than one without a digest, and
    // the next test shows that Verify refuses an empty text.
    EXPECT_TRUE(UpdateSignature::SignedText(QStringLiteral("Lobbrix"), QStringLiteral("2.0"), QStringLiteral("x"),
                                            folder.filePath(QStringLiteral("missing")))
                    .isEmpty());
}

TEST(UpdateSignatureTest, OnlyTheKeysUntouchedSignatureOfTheVeryTextVerifies)
{
    const PublisherKey publisher;
    const PublisherKey stranger;
    const QByteArray text("Lobbrix\n2.0\nsetup.run\n00ff\n");
    const QString good = publisher.Sign(text);
    // The signature is decoded, the lowest bit of byte 10 is turned over and the result is encoded
    // again. It stays well-formed base64 of the right length, so only the signature check itself
    // can refuse it.
    QByteArray flipped = QByteArray::fromBase64(good.toLatin1());
    flipped[10] = char(flipped[10] ^ 1);
    const struct
    {
        const char* name;
        QByteArray key;
        QString signature;
        QByteArray text;
        bool valid;
    } cases[] = {
        {"the publisher's signature", publisher.publicKey, good, text, true},
        {"another text", publisher.publicKey, good, "Lobbrix\n1.0\nsetup.run\n00ff\n", false},
        {"a stranger's signature", publisher.publicKey, stranger.Sign(text), text, false},
        {"a changed bit", publisher.publicKey, QString::fromLatin1(flipped.toBase64()), text, false},
        {"no signature", publisher.publicKey, QString(), text, false},
        {"not base64", publisher.publicKey, QStringLiteral("*not base64*"), text, false},
        {"a short key", publisher.publicKey.left(31), good, text, false},
        {"no text", publisher.publicKey, good, QByteArray(), false},
    };
    // The rows differ from the valid first one in a single respect each, so a wrong result points
    // at one rule. The short key has 31 bytes instead of 32 and has to be refused by its length.
    for (const auto& c : cases)
        EXPECT_EQ(UpdateSignature::Verify(c.key, c.signature, c.text), c.valid) << c.name;
}

TEST(UpdateSignatureTest, TheMachineWideKeyReplacesTheBuiltInOneAndAUsersKeyNeverCounts)
{
    SettingsSandbox sandbox(QStringLiteral("Fennick"));
    const QByteArray builtIn = QByteArray::fromBase64(UpdateSignature::BuiltInPublicKey);
    // A built-in constant that lost or gained characters would decode to another length and show
    // here, before the comparisons below.
    EXPECT_EQ(builtIn.size(), crypto_sign_PUBLICKEYBYTES);
    const PublisherKey own;
    // The user's value has the same path and name as the machine-wide one written later, so the
    // hive is the only difference between the two lookups.
    SettingsStore user(SettingsStore::UserHiveFile(), SettingsStore::Access::Private);
    user.Write(QStringLiteral("Software\\Qor\\Lobbrix\\General"), QStringLiteral("UpdatePublicKey"),
               QString::fromLatin1(own.publicKey.toBase64()));
    EXPECT_EQ(UpdateSignature::PublicKeyFor(QStringLiteral("Lobbrix")), builtIn);
    Registry::SaveStringHKLM(QStringLiteral("Software\\Qor\\Lobbrix\\General"), QStringLiteral("UpdatePublicKey"),
                             QString::fromLatin1(own.publicKey.toBase64()));
    EXPECT_EQ(UpdateSignature::PublicKeyFor(QStringLiteral("Lobbrix")), own.publicKey);
    // The replacement holds for one application, because the application's name is part of the
    // settings path: Pictavo keeps the built-in key.
    EXPECT_EQ(UpdateSignature::PublicKeyFor(QStringLiteral("Pictavo")), builtIn);
}
