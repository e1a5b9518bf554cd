// The layout file: a 10-byte header (magic 18082001, format version, body length, little-endian)
// followed by the serialised layout block, one byte per Windows-1252 character, scrambled by the
// layout scrambler from version 2 on. Versions below 2 are read unscrambled; 3 and above belong to
// a newer program and are refused.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

class TagList;

namespace LayoutFile {

inline constexpr qint32 Magic = 18082001;
inline constexpr qint16 Version = 2;
inline constexpr int HeaderSize = 10;

// Writes the body under a header to a temporary file in the path's folder, flushes it to disk and
// renames it over the file at the path, so that a failure leaves the old file as it was. Throws
// LbxError with the path and the reason when the layout cannot be saved there: no path, a
// read-only file, a folder that cannot be written or a failed write.
void Save(const QString& path, const QString& body);

// Reads the file's body into tags, appending. False, with nothing appended, when there is no
// readable file at the path (silently), when it ends before its header or body does ("The layout
// file is cut short and cannot be read.", title "Load"), when the magic is wrong ("Unknown card
// format", title "Load"), when the version is 3 or above ("You need the latest version of Brinlay
// to read this layout.", title "Open"), and when the body is not a tag list (the "DeSerialise
// error" box).
bool Load(const QString& path, TagList& tags);

// The next serial number the file at the path holds, read without telling the operator anything;
// none when there is no layout file there.
std::optional<qint32> ReadNextSerial(const QString& path);

} // namespace LayoutFile
