// The application Fennick stands in front of: its name, program file and installer parameters
// from "Config.ini" in Fennick's folder, its installed version, the update server's requests
// about it, the checks of a downloaded installer, and starting and closing it.
#pragma once

#include "foundation/IniFileAccess.h"
#include "launcher/ConnectionInfo.h"
#include "launcher/DownloadDetails.h"
#include "launcher/VersionInfo.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

class Program
{
public:
    // Reads "Config.ini" of the folder and the installed version.
    explicit Program(const QString& fennickFolder);

    QString AppName() const;
    QString GetexeFileName() const;
    QString RunParams() const;
    QString appPath() const { return m_folder; }

    VersionInfo& AppVersionInfo() { return m_version; }
    // The machine-wide Version that the installer writes, empty when missing.
    QString ReadLocalVersion() const;
    // That value alone, as the installer left it (without the desk's own record of its version).
    QString InstalledVersion() const;
    void SetInstalledVersion(const QString& version) const;
    bool NewVersionAvailable() const { return m_version.IsRemoteVersionNewer(); }

    // The three requests; a record whose LocalFile is empty cannot be made (a bad address, an
    // installer name that is no plain file name, no download folder).
    DownloadDetails GetLatestAppDetails(const Fennick::ConnectionInfo& connection);
    DownloadDetails GetNewVersionDetails(const Fennick::ConnectionInfo& connection);
    DownloadDetails GetRemoteUploadDetails(const Fennick::ConnectionInfo& connection);

    // The installer matches the published MD5 digest: it arrived as the server published it.
    bool IsHashOK(const DownloadDetails& installer) const;
    // The publisher signed this installer as this version of this application.
    bool IsSignedByPublisher(const DownloadDetails& installer) const;
    bool IsVersionUploadOK(const DownloadDetails& report) const
    {
        return VersionInfo::IsVersionUploadOK(report.LocalFile);
    }

    bool RemoteVersionUpdated() const;
    void SetRemoteVersionUpdated(bool updated) const;

    // A machine-wide text value under the key path, or the default when there is none.
    static QString ReadProfileDefault(const QString& keyPath, const QString& valueName, const QString& defaultValue);
    // A text setting of the user's own, in the section of Fennick's settings.
    static void WriteProfile(const QString& section, const QString& name, const QString& value);

    // The program file that StartApp runs: a full path as it stands, a bare name in Fennick's own
    // folder (never looked up on PATH, so nothing placed there can pose as the application).
    QString ApplicationPath() const;
    // Starts the application on its own; tells the operator when it cannot be started.
    bool StartApp();
    qint64 AppInstanceID() const { return m_appInstanceId; }

    // The file name of the application's program, by which its running copies are found.
    QString AppProgramFileName() const;

    // The installer's local name: the text after the last "/" or "\" of the server's name; empty
    // when that is empty, "." or "..".
    static QString LocalInstallerName(const QString& appFileName);
    // The address of the part after the host name with the value filled into the trailing key
    // of its query ("...?software="); an invalid address when the part has no such key.
    static QUrl RequestAddress(const QString& hostName, const QString& part, const QString& value);

private:
    QString Setting(const QString& key, const QString& defaultValue) const;
    QString GeneralKey() const;
    DownloadDetails Request(const QUrl& address, const QString& localName);

    QString m_folder;
    IniFileAccess m_config;
    VersionInfo m_version;
    qint64 m_appInstanceId = 0;
    std::unique_ptr<QTemporaryDir> m_downloads;
};
