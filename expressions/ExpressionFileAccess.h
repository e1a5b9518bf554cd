// Which files the expression language may look at. Layouts, and the expressions in them, can come
// from anywhere, so FileExists, FileSize and FileDate see only files inside the folders that the
// program allows (the pass and program folders); any other name behaves as a missing file.
#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <optional>

namespace ExpressionFileAccess {

// Replaces the program-wide list of folders whose files (and the files of their subfolders) the
// file functions may see. Until a host sets it, the list is empty and no file is visible.
void SetAllowedFolders(const QStringList& folders);
QStringList AllowedFolders();

// True when the file name holds the wildcards "*" or "?".
bool HasWildcards(const QString& name);

// True when an ordinary file (not a folder, not hidden) inside an allowed folder matches the
// name. Names may use "\" or "/"; relative names are taken from the current folder; "..", and
// links are resolved before the folder is checked. The file name may hold the wildcards "*" and
// "?", which match the files of the name's folder. False for an empty name without touching the
// file system, and on any failure.
bool FileExists(const QString& name);

// The file that a name without wildcards stands for, when FileExists holds for it: the resolved
// target of any link. None for a name with wildcards and for every file FileExists refuses.
std::optional<QFileInfo> AllowedFile(const QString& name);

} // namespace ExpressionFileAccess
