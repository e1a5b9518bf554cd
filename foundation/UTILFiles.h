// File tests, quiet deletion and the trailing separator of folder paths. Paths may use "\" or "/".
#pragma once

#include <QString>

namespace UTIL {

// An empty path becomes "./"; a path that ends with neither "\" nor "/" gets a separator: the one
// the path already uses last, "\" for a bare drive ("C:"), "/" otherwise.
void EnsureTrailingBackslash(QString& folder);

// True when the path names a normal file: not a folder, not a hidden file (a name beginning with a
// dot), not a device or socket. The file name may hold the wildcards "*" and "?", and is then True
// when some normal file of the folder matches. False for an empty path and on any failure.
bool FileExists(const QString& path);

// Deletes the file; every failure (missing file, no right, a folder) is ignored.
void DeleteFileQuietly(const QString& path);

} // namespace UTIL
