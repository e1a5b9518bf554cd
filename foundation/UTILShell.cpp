/*
 * Opens a target with the desktop's handler or starts it as a detached program. The target's form
 * decides the path: one with a scheme is handled as a URL, anything else must exist on disk.
 * ShellOpenWithArgs starts executable files itself and passes the rest to ShellOpen.
 */
#include "foundation/UTILShell.h"

#include "foundation/RUtilsPaths.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>
#include <optional>

namespace {

// A web address names its scheme: letters, digits, "+", "-" or "." and a colon, with at least two
// characters before the colon so that a drive ("C:") never counts as one.
bool IsWebAddress(const QString& target)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(target).hasMatch();
}

std::optional<QFileInfo> ExistingPath(const QString& target)
{
    const std::optional<QString> local = RUtils::LocalFilePath(target);
    if (!local || local->isEmpty()) {
        return std::nullopt;
    }
    QFileInfo info(*local);
    return info.exists() ? std::optional<QFileInfo>(info) : std::nullopt;
}

} // namespace

namespace UTIL {

bool ShellOpen(QWidget* owner, const QString& target)
{
    Q_UNUSED(owner);
    if (IsWebAddress(target)) {
        const QUrl url(target, QUrl::StrictMode);
        // A file URL is checked for existence here, so that a missing file gives False without
        // involving the desktop.
        if (!url.isValid() || (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))) {
            return false;
        }
        return QDesktopServices::openUrl(url);
    }
    const std::optional<QFileInfo> path = ExistingPath(target);
    // fromLocalFile encodes characters such as "#" and "%" that would have a meaning in a URL.
    return path && QDesktopServices::openUrl(QUrl::fromLocalFile(path->absoluteFilePath()));
}

bool ShellOpenWithArgs(QWidget* owner, const QString& target, const QStringList& arguments, qint64* processId)
{
    const std::optional<QFileInfo> path = IsWebAddress(target) ? std::nullopt : ExistingPath(target);
    // isFile is needed because folders can carry the executable permission too.
    if (path && path->isFile() && path->isExecutable()) {
        return QProcess::startDetached(path->absoluteFilePath(), arguments, QString(), processId);
    }
    // On this route the arguments are not used and processId is not written.
    return ShellOpen(owner, target);
}

} // namespace UTIL
