// A desk with Fennick for the launcher tests: sandboxed settings, Fennick's folder with its
// "Config.ini" and a copy of the test program as the application, a publisher's key pair made
// for the run (its public half the machine-wide UpdatePublicKey), and the tests' update server
// publishing signed, damaged, tampered, wrongly signed or unsigned updates.
#pragma once

#include "UpdateServer.h"
#include "foundation/RecordingNotifier.h"
#include "foundation/SettingsSandbox.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

// An Ed25519 key pair made for the run.
struct PublisherKey
{
    PublisherKey();
    // The base64 signature of the text.
    QString Sign(const QByteArray& text) const;

    QByteArray publicKey;
    QByteArray secretKey;
};

class UpdateSite
{
public:
    enum class Signing
    {
        Signed,
        Damaged,      // bytes lost on the way: neither digest nor signature matches them
        Tampered,     // bytes changed after signing, the digest in the version file matching them
        OtherKey,     // signed, but with a key that is not the publisher's
        OtherVersion, // the publisher's signature of another version, replayed
        Unsigned
    };

    struct Update
    {
        QString version = QStringLiteral("2.0");
        QString fileName = QStringLiteral("deskapp-setup.run");
        QByteArray installer; // the test installer script when empty
        Signing signing = Signing::Signed;
    };

    explicit UpdateSite(const QString& appName = QStringLiteral("Deskapp"));
    ~UpdateSite();

    QString Folder() const { return m_folder.path(); }
    QString AppName() const { return m_appName; }
    // The application's program file: a copy of the test program in Fennick's folder.
    QString AppExe() const { return m_appExe; }
    QString AppPath() const;
    void WriteConfig(const QByteArray& text) const;
    void SetLocalVersion(const QString& version) const;
    QString MachineValue(const QString& name) const;

    // Switches automatic checks on and points the settings at the server.
    void UseServer();
    void Publish(const Update& update);
    // The installer script, which runs the test program as the installer.
    static QByteArray InstallerScript();
    // The version file for the installer bytes with a signature made of the signed bytes.
    QByteArray VersionFile(const Update& update, const QByteArray& signedBytes) const;

    // Copies the test program to the path and starts it as a running copy of the application.
    QProcess* StartCopy(const QString& path, bool ignoreClose = false);

    QStringList InstallerRecord() const;
    int AppStarts() const;

    SettingsSandbox sandbox;
    RecordingNotifier notifier;
    UpdateServer server;

private:
    QByteArray ReadRecord(const QString& name) const;

    QString m_appName;
    QTemporaryDir m_folder;
    QString m_appExe;
    PublisherKey m_publisher;
    PublisherKey m_stranger;
    std::vector<std::unique_ptr<QProcess>> m_copies;
};
