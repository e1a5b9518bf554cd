/*
 * Tests for files, deletes them and completes folder paths. FileExists and DeleteFileQuietly first
 * pass the path through RUtils::LocalFilePath and treat a missing result as no file. FileExists
 * then either checks the one file or, for a name with wildcards, lists the folder and tries each
 * entry against a regular expression built from the name.
 */
#include "foundation/UTILFiles.h"

#include "foundation/RUtilsPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

bool IsNormalFile(const QFileInfo& info)
{
    return info.isFile() && !info.fileName().startsWith(u'.');
}

// A pattern of "*" (any run of characters) and "?" (one character); every other character stands
// for itself. "*.*" matches every name, with or without a dot.
QRegularExpression WildcardPattern(const QString& pattern)
{
    // The general translation would demand a dot in the name, so "README" would not match.
    if (pattern == QStringLiteral("*.*")) {
        return QRegularExpression(QStringLiteral("^.*$"));
    }
    QString expression = QStringLiteral("^");
    for (const QChar character : pattern) {
        if (character == u'*') {
            expression += QStringLiteral(".*");
        } else if (character == u'?') {
            expression += u'.';
        } else {
            // Escaping keeps characters such as "." literal: "a?.txt" becomes "^a.\.txt$", which
            // matches "ab.txt" but not "abxtxt".
            expression += QRegularExpression::escape(QString(character));
        }
    }
    expression += u'$';
    return QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

namespace UTIL {

void EnsureTrailingBackslash(QString& folder)
{
    if (folder.isEmpty()) {
        folder = QStringLiteral("./");
        return;
    }
    if (folder.endsWith(u'\\') || folder.endsWith(u'/')) {
        return;
    }
    const qsizetype lastBackslash = folder.lastIndexOf(u'\\');
    const qsizetype lastSlash = folder.lastIndexOf(u'/');
    const bool bareDrive = folder.size() == 2 && folder.at(1) == u':';
    // Whichever separator stands further right is repeated: "C:\data/logs" gets "/". With neither
    // present both indexes are -1, and only a bare drive gets the backslash.
    folder += (lastBackslash > lastSlash || (lastSlash < 0 && bareDrive)) ? u'\\' : u'/';
}

bool FileExists(const QString& path)
{
    const std::optional<QString> local = RUtils::LocalFilePath(path);
    if (path.isEmpty() || !local) {
        return false;
    }
    const QFileInfo info(*local);
    const QString name = info.fileName();
    // Wildcards are looked for in the file name alone; in the folder part they are taken
    // literally.
    if (!name.contains(u'*') && !name.contains(u'?')) {
        return IsNormalFile(info);
    }
    const QDir dir(info.path());
    const QRegularExpression pattern = WildcardPattern(name);
    const QFileInfoList entries = dir.entryInfoList(QDir::Files);
    for (const QFileInfo& entry : entries) {
        // The pattern is matched with letter case counting, so "*.TXT" does not find "a.txt".
        if (IsNormalFile(entry) && pattern.match(entry.fileName()).hasMatch()) {
            return true;
        }
    }
    return false;
}

void DeleteFileQuietly(const QString& path)
{
    if (const std::optional<QString> local = RUtils::LocalFilePath(path); local && !local->isEmpty()) {
        QFile::remove(*local);
    }
}

} // namespace UTIL
