/*
 * Judges names by comparing fully resolved paths with a process-wide folder list. FileExists and
 * AllowedFile turn a name into a local path, resolve the folder list afresh and leave the verdict
 * to Permitted, so both apply the same rules. A name with wildcards makes FileExists go through
 * one folder's entries instead.
 */
#include "expressions/ExpressionFileAccess.h"

#include "foundation/RUtilsPaths.h"

#include <QDir>
#include <QRegularExpression>

namespace {

QStringList& Folders()
{
    static QStringList folders;
    return folders;
}

// The allowed folders that exist now, with links and ".." resolved.
QStringList CanonicalFolders()
{
    QStringList canonical;
    for (const QString& folder : Folders()) {
        const std::optional<QString> local = RUtils::LocalFilePath(folder);
        if (!local || local->isEmpty())
            continue;
        const QFileInfo info(*local);
        // canonicalFilePath is empty for a path that doesn't exist, so a folder missing now is
        // skipped but counts again once it appears.
        if (info.isDir() && !info.canonicalFilePath().isEmpty())
            canonical.append(info.canonicalFilePath());
    }
    return canonical;
}

bool IsInside(const QString& canonicalPath, const QStringList& folders)
{
    for (const QString& folder : folders) {
        // The closing slash keeps "/cards" from admitting "/cards-old/a.txt"; a root folder
        // already ends in one, and "//" would match nothing.
        const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
        if (canonicalPath.startsWith(prefix))
            return true;
    }
    return false;
}

// An entry that names an ordinary file, resolved to its target, when that target lies inside an
// allowed folder.
std::optional<QFileInfo> Permitted(const QFileInfo& entry, const QStringList& folders)
{
    if (!entry.isFile() || entry.fileName().startsWith(u'.'))
        return std::nullopt;
    // The link's target is compared, not its own place: a link inside an allowed folder that leads
    // outside is refused.
    const QString canonical = entry.canonicalFilePath();
    if (canonical.isEmpty() || !IsInside(canonical, folders))
        return std::nullopt;
    const QFileInfo target(canonical);
    if (!target.isFile())
        return std::nullopt;
    return target;
}

// "*" stands for any run of characters and "?" for one; "*.*" matches every name, with or
// without a dot; every other character stands for itself.
QRegularExpression WildcardPattern(const QString& pattern)
{
    if (pattern == QStringLiteral("*.*"))
        return QRegularExpression(QStringLiteral("^.*$"), QRegularExpression::DotMatchesEverythingOption);
    // The anchors make the whole name match, not just a part of it: "a?.txt" becomes "^a.\.txt$",
    // which takes "ab.txt" but not "ab.txt.bak".
    QString expression = QStringLiteral("^");
    for (const QChar character : pattern) {
        if (character == u'*')
            expression += QStringLiteral(".*");
        else if (character == u'?')
            expression += u'.';
        else
            expression += QRegularExpression::escape(QString(character));
    }
    expression += u'$';
    return QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

namespace ExpressionFileAccess {

void SetAllowedFolders(const QStringList& folders)
{
    Folders() = folders;
}

QStringList AllowedFolders()
{
    return Folders();
}

bool HasWildcards(const QString& name)
{
    // Only the last part of the path counts, so a "*" in a folder name is no wildcard.
    return RUtils::FileNameOf(name).contains(u'*') || RUtils::FileNameOf(name).contains(u'?');
}

bool FileExists(const QString& name)
{
    if (name.isEmpty())
        return false;
    if (!HasWildcards(name))
        return AllowedFile(name).has_value();
    const std::optional<QString> local = RUtils::LocalFilePath(name);
    const QStringList folders = CanonicalFolders();
    if (!local || folders.isEmpty())
        return false;
    const QFileInfo info(*local);
    const QRegularExpression pattern = WildcardPattern(info.fileName());
    // Subfolders aren't searched, and a folder that is missing or can't be read gives an empty
    // list, hence false.
    const QFileInfoList entries = QDir(info.path()).entryInfoList(QDir::Files);
    for (const QFileInfo& entry : entries) {
        if (pattern.match(entry.fileName()).hasMatch() && Permitted(entry, folders))
            return true;
    }
    return false;
}

std::optional<QFileInfo> AllowedFile(const QString& name)
{
    if (name.isEmpty() || HasWildcards(name))
        return std::nullopt;
    const std::optional<QString> local = RUtils::LocalFilePath(name);
    const QStringList folders = CanonicalFolders();
    if (!local || local->isEmpty() || folders.isEmpty())
        return std::nullopt;
    return Permitted(QFileInfo(*local), folders);
}

} // namespace ExpressionFileAccess
