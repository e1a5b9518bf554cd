/*
 * Builds the about title, passes a web address on only after checking it, and moves two settings
 * between the registry and a model's fields. Load must come before Ok, because Ok writes whatever
 * the fields hold and would otherwise store their initial values.
 */
#include "shell/ShellSmallWindowsModel.h"

#include "foundation/Registry.h"
#include "foundation/UTILSettings.h"

#include <QUrl>

#include <syslog.h>

namespace AboutLbxModel {

// The widths are minimums filled with zeros: 3, 7 and 42 give "Lobbrix v3.07.042", and a longer
// number is not cut.
QString TitleText(int major, int minor, int revision)
{
    return QStringLiteral("Lobbrix v%1.%2.%3")
        .arg(major)
        .arg(minor, 2, 10, QChar(u'0'))
        .arg(revision, 3, 10, QChar(u'0'));
}

bool OpenWebsite(const QString& address, const std::function<bool(const QString&)>& opener)
{
    // A text without a scheme parses as a path with an empty host, so it is refused below.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))) {
        syslog(LOG_USER | LOG_WARNING, "The maker's web site is not opened: not an http or https address: %s",
               address.toUtf8().constData());
        return false;
    }
    return opener(url.toString());
}

} // namespace AboutLbxModel

const QString QorInternalModel::DefaultDatabaseName = QStringLiteral("lobrx.mdb");

void QorInternalModel::Load()
{
    // Text that is not a number converts to 0 and so leaves the option off.
    ExternalReports =
        UTIL::GetSettingOrDefault(QStringLiteral("Settings"), QStringLiteral("ExternalReports"), QStringLiteral("0"))
            .toInt() != 0;
    DatabaseName = UTIL::GetSettingOrDefault(QStringLiteral("Database"), QStringLiteral("Name"), DefaultDatabaseName);
}

void QorInternalModel::Ok() const
{
    Registry::SaveString(QStringLiteral("Settings"), QStringLiteral("ExternalReports"),
                         ExternalReports ? QStringLiteral("1") : QStringLiteral("0"));
    Registry::SaveString(QStringLiteral("Database"), QStringLiteral("Name"), DatabaseName);
}
