// Splitting and joining paths, and the program's temporary folder. Paths from stored data may use
// "\" as well as "/" and may begin with a drive ("C:"); both separators are accepted everywhere.
#pragma once

#include <QString>
#include <optional>

namespace RUtils {

// Splits at the last "\" or "/", or, when there is none, at the last colon: the folder is
// everything up to and including that character, the file name everything after it. Without any
// of them the folder is empty and the file name is the whole path.
void SplitPath(const QString& path, QString& folder, QString& fileName);

QString FolderOf(const QString& path);
QString FileNameOf(const QString& path);

// The file name's text after its last dot, case kept; empty when the file name has no dot.
QString ExtensionOf(const QString& path);

// The folder with a trailing separator (UTIL::EnsureTrailingBackslash), then the file name.
QString JoinPath(const QString& folder, const QString& fileName);

// Sets up the program's temporary folder: a folder of this user's alone (mode 0700) under the
// system's temporary folder, kept program-wide with its trailing "/". Throws LbxError (path not
// found) when no such folder can be made.
void InitTempFolder();

// The temporary folder followed by the file name; sets the folder up on first use.
QString TempFilePath(const QString& fileName);

// The path as this system's file functions take it: "\" turned into "/". Empty for a path that
// names a drive ("C:...") or a network share ("\\server\..."), which cannot exist here.
std::optional<QString> LocalFilePath(const QString& path);

} // namespace RUtils
