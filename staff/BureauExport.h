// The export database of a bureau batch: an SQLite file with one table "Staff" of the members'
// details and photos, as the card bureau reads it. The file is written whole or not at all: the
// rows go into a temporary file beside the target in one transaction, which then replaces the
// target, so a failure half-way leaves an existing file as it was.
#pragma once

#include "database/StaffData.h"

#include <QList>
#include <QString>
#include <functional>

namespace BureauExport {

// The name of the file that a burn puts on the disc.
inline constexpr const char* BurnFileName = "lbxcd.db";
// The save dialog's filter for an export to a chosen file.
inline constexpr const char* FileFilter = "SQLite database (*.db)";

// Writes the members, in list order, to the file. The progress hears the count of rows written
// after each row. Throws LbxError naming the file when it cannot be written.
void Save(const QList<StaffData>& members, const QString& path,
          const std::function<void(qint32 written)>& progress = {});

} // namespace BureauExport
