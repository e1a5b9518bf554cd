/*
 * Keeps the update settings as named values in the user's settings store. The getters go through
 * Read, which supplies the default, and the setters through Write. The class holds no setting
 * itself, only the key, so a new key applies from the next call.
 */
#include "launcher/ConnectionInfo.h"

#include "platform/SettingsStore.h"

namespace Fennick {

namespace {

SettingsStore UserStore()
{
    return SettingsStore(SettingsStore::UserHiveFile(), SettingsStore::Access::Private);
}

} // namespace

QString ConnectionInfo::Read(const QString& name, const QString& defaultValue) const
{
    const auto value = UserStore().Read(QStringLiteral("Software\\Qor\\Fennick\\") + m_key, name);
    if (!value)
        return defaultValue;
    // Stored text is returned as it is, even when empty; the default stands in only for a missing
    // value.
    if (const auto* text = std::get_if<QString>(&*value))
        return *text;
    // A value stored as a number becomes decimal text, so a stored 0 reaches UpdatesDisabled as
    // "0" and switches the checks on.
    return QString::number(std::get<qint32>(*value));
}

bool ConnectionInfo::Write(const QString& name, const QString& value) const
{
    return UserStore().Write(QStringLiteral("Software\\Qor\\Fennick\\") + m_key, name, value);
}

QString ConnectionInfo::HostName() const
{
    return Read(QStringLiteral("HostName"), DefaultHostName);
}

QString ConnectionInfo::LatestVersionFileName() const
{
    return Read(QStringLiteral("LatestVersionFileName"), QStringLiteral("getLatestVersion.asp?software="));
}

QString ConnectionInfo::DownloadFileName() const
{
    return Read(QStringLiteral("DownloadFileName"), QStringLiteral("getDownload.asp?software="));
}

QString ConnectionInfo::UploadFileName() const
{
    return Read(QStringLiteral("UploadFileName"), QStringLiteral("updateinfo.asp"));
}

void ConnectionInfo::SetHostName(const QString& value) const
{
    Write(QStringLiteral("HostName"), value);
}

void ConnectionInfo::SetLatestVersionFileName(const QString& value) const
{
    Write(QStringLiteral("LatestVersionFileName"), value);
}

void ConnectionInfo::SetDownloadFileName(const QString& value) const
{
    Write(QStringLiteral("DownloadFileName"), value);
}

void ConnectionInfo::SetUploadFileName(const QString& value) const
{
    Write(QStringLiteral("UploadFileName"), value);
}

bool ConnectionInfo::UpdatesDisabled() const
{
    const QString text = Read(QStringLiteral("UpdatesDisabled"), QStringLiteral("True")).trimmed();
    if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    // A failed conversion also yields 0, so isNumber has to be tested first: "0.0" answers false,
    // "2" and "off" answer true.
    return !isNumber || number != 0;
}

bool ConnectionInfo::SetUpdatesDisabled(bool disabled) const
{
    return Write(QStringLiteral("UpdatesDisabled"), disabled ? QStringLiteral("True") : QStringLiteral("False"));
}

} // namespace Fennick
