// Reading a whole file into memory.
#pragma once

#include <QByteArray>
#include <QString>

namespace RUtils {

// Every byte of the file; an empty file gives no bytes. A missing file, or one that cannot be
// opened or read, throws LbxError (file not found / path not found) naming the path.
QByteArray ReadFileBytes(const QString& path);

} // namespace RUtils
