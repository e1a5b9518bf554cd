// The update server's settings, per user, under "Software\Qor\Fennick\<Key>": the server's base
// address and the three request parts, and whether automatic checks are off. Every value is text;
// a missing one reads as its default, and only UpdatesDisabled is ever written by Fennick.
#pragma once

#include <QString>

namespace Fennick {

class ConnectionInfo
{
public:
    // The server address used until a site sets its own.
    static inline const QString DefaultHostName = QStringLiteral("https://updates.qor.invalid/Updates/");

    QString Key() const { return m_key; }
    // The application's name, so that each application served has values of its own.
    void SetKey(const QString& key) { m_key = key; }

    QString HostName() const;
    QString LatestVersionFileName() const;
    QString DownloadFileName() const;
    QString UploadFileName() const;
    void SetHostName(const QString& value) const;
    void SetLatestVersionFileName(const QString& value) const;
    void SetDownloadFileName(const QString& value) const;
    void SetUploadFileName(const QString& value) const;

    // "True" and "False" in any case, or a number (nonzero is True). Anything else, and a missing
    // value, reads as True: checks stay off unless a site has switched them on.
    bool UpdatesDisabled() const;
    bool SetUpdatesDisabled(bool disabled) const;

private:
    QString Read(const QString& name, const QString& defaultValue) const;
    bool Write(const QString& name, const QString& value) const;

    QString m_key = QStringLiteral("Connection");
};

} // namespace Fennick
