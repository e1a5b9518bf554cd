/*
 * Builds the surroundings of a launcher test and plays the publisher, the update server and the
 * running application in them. The constructor puts the publisher's public key into the
 * machine-wide settings, and Publish then serves a version file and an installer whose digest and
 * signature agree or disagree as the chosen kind of signing asks. Programs started from here learn
 * through environment variables where to leave their records, and the tests read these files back
 * from the site's folder. Copies started by StartCopy belong to the site and end with it.
 */
#include "UpdateSite.h"

#include "foundation/Registry.h"
#include "launcher/ConnectionInfo.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>
#include <sodium.h>

namespace {

void CopyProgram(const QString& path)
{
    // QFile::copy does not overwrite an existing file, so an earlier copy at the path has to go
    // first.
    QFile::remove(path);
    QFile::copy(QStringLiteral(LAUNCHER_TEST_PROGRAM), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

// libsodium writes the keys into raw memory without being told a length, so both arrays need their
// full size before the call.
PublisherKey::PublisherKey() : publicKey(crypto_sign_PUBLICKEYBYTES, '\0'), secretKey(crypto_sign_SECRETKEYBYTES, '\0')
{
    // sodium_init returns 0 the first time, 1 when the library is already set up and a negative
    // number on failure, so making several keys in one run passes.
    EXPECT_GE(sodium_init(), 0);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                        reinterpret_cast<unsigned char*>(secretKey.data()));
}

QString PublisherKey::Sign(const QByteArray& text) const
{
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(text.constData()), quint64(text.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return QString::fromLatin1(signature.toBase64());
}

// The sandbox is the first member, so it is in place before the body writes settings and is
// destroyed after the other members.
UpdateSite::UpdateSite(const QString& appName) : sandbox(QStringLiteral("Fennick")), m_appName(appName)
{
    Notifier::SetCurrent(&notifier);
    // A name of this test alone, so that tests running side by side never close each other's copies.
    m_appExe = QStringLiteral("deskapp-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    CopyProgram(AppPath());
    // The file needs the program's random name, so it is written after m_appExe is set. Params
    // holds a plain switch and a quoted part with a blank and a backslash in it.
    WriteConfig("[StartUp]\nApp=" + appName.toUtf8() + "\nexe=" + m_appExe.toUtf8() +
                "\nParams=--quiet \"C:\\two words\"\n");
    // These variables belong to the test process and are inherited by programs started from it
    // afterwards.
    qputenv("FENNICK_TEST_RECORD", QFile::encodeName(Folder()));
    qputenv("FENNICK_TEST_APP", appName.toUtf8());
    qputenv("FENNICK_TEST_APP_EXE", m_appExe.toUtf8());

    // The public half of m_publisher is registered and that of m_stranger is not, which is what
    // makes the OtherKey signature a wrong one.
    Registry::SaveStringHKLM(QStringLiteral("Software\\Qor\\") + appName + QStringLiteral("\\General"),
                             QStringLiteral("UpdatePublicKey"), QString::fromLatin1(m_publisher.publicKey.toBase64()));
}

UpdateSite::~UpdateSite()
{
    // A kill also ends copies that were told to ignore a request to close. The wait, at most two
    // seconds for each, comes while the folder still exists, since members are destroyed after
    // this body.
    for (auto& copy : m_copies) {
        copy->kill();
        copy->waitForFinished(2000);
    }
    // The notifier is a member and dies after this body, so the global pointer to it must be taken
    // back first.
    Notifier::SetCurrent(nullptr);
}

QString UpdateSite::AppPath() const
{
    return Folder() + u'/' + m_appExe;
}

void UpdateSite::WriteConfig(const QByteArray& text) const
{
    QFile file(Folder() + QStringLiteral("/Config.ini"));
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

void UpdateSite::SetLocalVersion(const QString& version) const
{
    Registry::SaveStringHKLM(QStringLiteral("Software\\Qor\\") + m_appName + QStringLiteral("\\General"),
                             QStringLiteral("Version"), version);
}

QString UpdateSite::MachineValue(const QString& name) const
{
    // The marker lets a test tell a value that was never written from one that is empty.
    return Registry::GetStringHKLM(QStringLiteral("Software\\Qor\\") + m_appName + QStringLiteral("\\General"), name,
                                   QStringLiteral("<missing>"));
}

void UpdateSite::UseServer()
{
    Fennick::ConnectionInfo connection;
    connection.SetKey(m_appName);
    connection.SetHostName(server.BaseUrl());
    connection.SetUpdatesDisabled(false);
}

QByteArray UpdateSite::InstallerScript()
{
    // The exec replaces the shell by the test program, and "$@" hands on the caller's arguments
    // unsplit. Publish looks for the text "--install" in this script to tamper with it, so the two
    // must change together.
    return "#!/bin/sh\nexec '" + QByteArray(LAUNCHER_TEST_PROGRAM) + "' --install \"$@\"\n";
}

// The MD5 line is made of the update's installer and the signature of signedBytes. Passing
// different bytes gives a file whose digest is right and whose signature is not.
QByteArray UpdateSite::VersionFile(const Update& update, const QByteArray& signedBytes) const
{
    QByteArray text = "Version: " + update.version.toUtf8() + "\r\nHash: " +
                      QCryptographicHash::hash(update.installer.isEmpty() ? InstallerScript() : update.installer,
                                               QCryptographicHash::Md5)
                          .toHex() +
                      "\r\nFileName: " + update.fileName.toUtf8() + "\r\n";
    if (update.signing == Signing::Unsigned)
        return text;
    // The Version line above still names the update's own version, so for OtherVersion a genuine
    // signature of 1.5 accompanies, say, 2.0.
    const QString signedVersion = update.signing == Signing::OtherVersion ? QStringLiteral("1.5") : update.version;
    // This must equal the text of UpdateSignature::SignedText byte for byte, or properly signed
    // updates would fail as well.
    const QByteArray message = (m_appName + u'\n' + signedVersion + u'\n' + update.fileName + u'\n').toUtf8() +
                               QCryptographicHash::hash(signedBytes, QCryptographicHash::Sha256).toHex() + '\n';
    const PublisherKey& signer = update.signing == Signing::OtherKey ? m_stranger : m_publisher;
    return text + "Signature: " + signer.Sign(message).toLatin1() + "\r\n";
}

void UpdateSite::Publish(const Update& update)
{
    UseServer();
    Update served = update;
    // The default script is filled in before tampering, so that there are bytes to change. A
    // caller's own installer without "--install" in it would be served unchanged by Tampered.
    if (served.installer.isEmpty())
        served.installer = InstallerScript();
    // Keeps the bytes as the publisher signed them, before the tampering below.
    QByteArray signedBytes = served.installer;
    if (update.signing == Signing::Tampered)
        served.installer.replace("--install", "--install --evil");
    // The version file is made after the tampering and before the damage: tampered bytes still
    // match their MD5, while the byte chopped off below breaks both digest and signature.
    server.Set(QStringLiteral("getLatestVersion.asp"), {200, VersionFile(served, signedBytes)});
    if (update.signing == Signing::Damaged)
        served.installer.chop(1);
    server.Set(QStringLiteral("getDownload.asp"), {200, served.installer});
    // The second line is exactly SUCCESS, the form in which a report counts as accepted.
    server.Set(QStringLiteral("updateinfo.asp"), {200, "Thank you\r\nSUCCESS\r\n"});
    qputenv("FENNICK_TEST_NEW_VERSION", update.version.toUtf8());
}

QProcess* UpdateSite::StartCopy(const QString& path, bool ignoreClose)
{
    CopyProgram(path);
    auto process = std::make_unique<QProcess>();
    // The extra variables go into this process's own environment, so other programs started by the
    // test do not wait or ignore a close.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FENNICK_TEST_WAIT"), QStringLiteral("1"));
    if (ignoreClose)
        environment.insert(QStringLiteral("FENNICK_TEST_IGNORE_TERM"), QStringLiteral("1"));
    process->setProcessEnvironment(environment);
    process->setProgram(path);
    process->start();
    process->waitForStarted();
    // A started process may not have reached its waiting state yet, so the copy must first enter
    // its process number in ready.log. Whole lines are compared, so 123 is not found in 1234.
    const QByteArray pid = QByteArray::number(process->processId());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return ReadRecord(QStringLiteral("ready.log")).split('\n').contains(pid); }, 5000))
        << "the copy " << path.toStdString() << " did not start";
    // The site keeps ownership and the returned pointer lasts as long as the site. More copies may
    // be added, since the vector moves the owning pointers and not the processes.
    m_copies.push_back(std::move(process));
    return m_copies.back().get();
}

QByteArray UpdateSite::ReadRecord(const QString& name) const
{
    QFile file(Folder() + u'/' + name);
    // A record that was not written reads as empty, which AppStarts turns into 0 and
    // InstallerRecord into an empty list.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList UpdateSite::InstallerRecord() const
{
    // One entry per line. Empty lines are dropped, so an empty argument would leave no entry.
    return QString::fromUtf8(ReadRecord(QStringLiteral("installer.txt"))).split(u'\n', Qt::SkipEmptyParts);
}

int UpdateSite::AppStarts() const
{
    return int(ReadRecord(QStringLiteral("app.log")).count("started "));
}
