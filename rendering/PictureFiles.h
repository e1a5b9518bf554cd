// Finding and copying the picture files that layouts name. Layouts made on another computer keep
// that computer's paths ("C:\Logos\a.bmp"), so pictures are looked for by file name in the folders
// that may hold them, and a folder copied from a system that ignores letter case may spell the
// name differently.
#pragma once

#include <QString>

namespace PictureFiles {

// The folder followed by the file name when that file exists; else the folder's one file whose
// name matches without regard to letter case; else empty.
QString FindInFolder(const QString& folder, const QString& fileName);

// Copies the source file into the folder (which ends with a separator) under its own file name,
// unless the source already lies in that folder (letter case ignored) or the folder already has a
// file of that name. True with target set to the copy's path when it copied. Throws LbxError when
// the copy fails.
bool CopyIntoFolder(const QString& source, const QString& folder, QString& target);

} // namespace PictureFiles
