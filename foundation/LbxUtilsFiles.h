// Creating folder paths and writing whole text files, both quietly: callers learn only what the
// result says.
#pragma once

#include <QString>

namespace LbxUtils {

// Gives the caller's folder its trailing separator (UTIL::EnsureTrailingBackslash), then creates
// every missing folder of the path. True when the whole path exists as a folder afterwards; False
// on any failure, and for a drive or network path, which cannot exist here.
bool EnsureFolderExists(QString& folder);

// Writes the text unchanged in Windows-1252 (no line break added), creating the file's folder
// when needed and replacing an existing file. The new contents replace the old in one step, so a
// failed write leaves the old file as it was. Every failure is ignored.
void WriteTextFile(const QString& path, const QString& text);

} // namespace LbxUtils
