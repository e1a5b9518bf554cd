#include "launcher/Program.h"

#include "foundation/LbxError.h"
#include "foundation/Notifier.h"
#include "foundation/RUtilsPaths.h"
#include "foundation/Registry.h"
#include "launcher/CMD5.h"
#include "launcher/UpdateSignature.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QUrlQuery>

namespace {

// A value as the server reads it back whatever it holds: every character that has a meaning in a
// query ("&", "#", "+", "=", a blank) percent-encoded.
// Never a null text: a query item with a null value is written without its "=", and the update
// server reads "&Version=" (an empty version) and "&Version" apart.
QString QueryValue(const QString& value)
{
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(value));
    return encoded.isNull() ? QStringLiteral("") : encoded;
}

} // namespace

Program::Program(const QString& fennickFolder) : m_folder(fennickFolder)
{
    m_config.SetINIFullFilePath(QDir(fennickFolder).filePath(QStringLiteral("Config.ini")));
    m_version.LocalVersion = ReadLocalVersion();
}

QString Program::Setting(const QString& key, const QString& defaultValue) const
{
    QString value;
    m_config.ReadSetting(QStringLiteral("StartUp"), key, value, defaultValue);
    return value;
}

QString Program::AppName() const
{
    return Setting(QStringLiteral("App"), QStringLiteral("Pictavo"));
}

QString Program::GetexeFileName() const
{
    return Setting(QStringLiteral("exe"), QStringLiteral("Pictavo.exe"));
}

QString Program::RunParams() const
{
    return Setting(QStringLiteral("Params"), QString());
}

QString Program::GeneralKey() const
{
    return QStringLiteral("Software\\Qor\\") + AppName() + QStringLiteral("\\General");
}

QString Program::InstalledVersion() const
{
    return Registry::GetStringHKLM(GeneralKey(), QStringLiteral("Version"), QString());
}

void Program::SetInstalledVersion(const QString& version) const
{
    Registry::SaveStringHKLM(GeneralKey(), QStringLiteral("Version"), version);
}

QString Program::ReadLocalVersion() const
{
    // The installer's machine-wide value; a desk run without an installer (built from source)
    // has only the version that the program records for its user at every start.
    const QString installed = InstalledVersion();
    if (!installed.isEmpty())
        return installed;
    return Registry::GetStringFromRoot(Registry::RootKey::HKEY_CURRENT_USER, GeneralKey(), QStringLiteral("Version"),
                                       QString());
}

bool Program::RemoteVersionUpdated() const
{
    return Registry::GetStringHKLM(GeneralKey(), QStringLiteral("RemoteServiceUpdated"), QString())
               .compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

void Program::SetRemoteVersionUpdated(bool updated) const
{
    Registry::SaveStringHKLM(GeneralKey(), QStringLiteral("RemoteServiceUpdated"),
                             updated ? QStringLiteral("True") : QStringLiteral("False"));
}

QString Program::ReadProfileDefault(const QString& keyPath, const QString& valueName, const QString& defaultValue)
{
    return Registry::GetStringHKLM(keyPath, valueName, defaultValue);
}

void Program::WriteProfile(const QString& section, const QString& name, const QString& value)
{
    Registry::SaveString(section, name, value);
}

QString Program::LocalInstallerName(const QString& appFileName)
{
    const QString name = appFileName.mid(std::max(appFileName.lastIndexOf(u'/'), appFileName.lastIndexOf(u'\\')) + 1);
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return QString();
    return name;
}

QUrl Program::RequestAddress(const QString& hostName, const QString& part, const QString& value)
{
    QUrl address(hostName + part);
    QUrlQuery query(address);
    auto items = query.queryItems();
    if (items.isEmpty() || !items.last().second.isEmpty())
        return QUrl();
    items.last().second = QueryValue(value);
    query.setQueryItems(items);
    address.setQuery(query);
    return address;
}

DownloadDetails Program::Request(const QUrl& address, const QString& localName)
{
    DownloadDetails details;
    details.RemoteFile = address;
    // The run's own folder (mode 0700, a random name) inside this user's private temporary folder;
    // it goes, with everything downloaded, when the run ends.
    if (!m_downloads) {
        try {
            m_downloads = std::make_unique<QTemporaryDir>(RUtils::TempFilePath(QStringLiteral("fennick-XXXXXX")));
        } catch (const LbxError&) {
            return details;
        }
    }
    if (address.isValid() && !localName.isEmpty() && m_downloads->isValid())
        details.LocalFile = m_downloads->filePath(localName);
    return details;
}

DownloadDetails Program::GetLatestAppDetails(const Fennick::ConnectionInfo& connection)
{
    return Request(RequestAddress(connection.HostName(), connection.LatestVersionFileName(), AppName()),
                   LocalInstallerName(AppName() + QStringLiteral("Ver.txt")));
}

DownloadDetails Program::GetNewVersionDetails(const Fennick::ConnectionInfo& connection)
{
    DownloadDetails details = Request(RequestAddress(connection.HostName(), connection.DownloadFileName(), AppName()),
                                      LocalInstallerName(m_version.AppFileName));
    details.RunParams = RunParams();
    return details;
}

DownloadDetails Program::GetRemoteUploadDetails(const Fennick::ConnectionInfo& connection)
{
    QUrl address(connection.HostName() + connection.UploadFileName());
    QUrlQuery query(address);
    query.addQueryItem(QStringLiteral("id"), QueryValue(AppName() + u'_' + QSysInfo::machineHostName()));
    query.addQueryItem(QStringLiteral("Version"), QueryValue(ReadLocalVersion()));
    address.setQuery(query);
    return Request(address, QStringLiteral("VerUpload.txt"));
}

bool Program::IsHashOK(const DownloadDetails& installer) const
{
    CMD5 md5;
    const QString digest = md5.DigestFileToHexStr(installer.LocalFile);
    return !digest.isEmpty() && digest.compare(m_version.HashKey, Qt::CaseInsensitive) == 0;
}

bool Program::IsSignedByPublisher(const DownloadDetails& installer) const
{
    const QByteArray signedText =
        UpdateSignature::SignedText(AppName(), m_version.RemoteVersion, m_version.AppFileName, installer.LocalFile);
    return UpdateSignature::Verify(UpdateSignature::PublicKeyFor(AppName()), m_version.Signature, signedText);
}

QString Program::ApplicationPath() const
{
    const QString exe = GetexeFileName();
    if (QFileInfo(exe).isAbsolute())
        return exe;
    return QDir(m_folder).filePath(exe);
}

bool Program::StartApp()
{
    QProcess process;
    process.setProgram(ApplicationPath());
    // The application runs in the folder Fennick was started in, as a program started from a
    // shell does: its program folder may be read-only, and the folder it starts in is the desk's
    // default pass folder.
    if (!QFileInfo::exists(ApplicationPath()) || !process.startDetached(&m_appInstanceId)) {
        const QString reason =
            QFileInfo::exists(ApplicationPath()) ? process.errorString() : QStringLiteral("File not found");
        Notifier::Current().Show(Notifier::Kind::Info, QStringLiteral("Application Error"),
                                 QStringLiteral("Failed to start ") + AppName() + QStringLiteral(". ") + reason +
                                     QStringLiteral("."));
        return false;
    }
    return true;
}

QString Program::AppProgramFileName() const
{
    return RUtils::FileNameOf(GetexeFileName());
}
