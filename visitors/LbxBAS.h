// The main program's shared routines that need no window: the text forms of stored person names,
// short date and time texts, location look-ups, SQL text quoting, records by id, finding a pass
// layout file and the program-wide visitor-type table. They keep no state of their own and read
// the program-wide state (LobbrixState). The routines that work with windows, printers and the
// designer are in shell/LbxBASShell.h.
//
// Stored person names are the surname, "!" and the forename; a name typed without "!" is a
// surname alone. A stored name that begins with "~" is shown between round brackets.
#pragma once

#include "database/Location.h"
#include "database/StaffData.h"
#include "database/VisitorData.h"
#include "foundation/Variant.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class VisitorType;

namespace LbxBAS {

// The text before the first "!" (all of it when there is none), in capitals when names are.
QString ExtractSurname(const QString& name);
// The text after the first "!", in capitals when names are; empty when there is no "!".
QString ExtractForename(const QString& name);
// "Surname, Forename"; a leading "~" is dropped and the result put between round brackets.
QString FormatPersonName(const QString& name);
// The same, written into `formatted`, reusing its room when it holds its characters alone (a list
// that formats a name for every row it loads then allocates nothing a name).
void FormatPersonName(const QString& name, QString& formatted);

// The user's short date and short time forms of a date serial.
QString FormatShortDate(double date);
QString FormatShortTime(double dateTime);

// The location's name from the program-wide list, "Unknown Location" when it is not listed.
QString GetLocationName(qint16 id);
std::shared_ptr<Location> GetLocation(qint16 id);

// The text with each "'" doubled, between "'".
Variant QuoteSQLText(const QString& text);

// A new record loaded by id; returned whether or not the record was found.
VisitorData LoadVisitorData(qint32 id);
StaffData LoadStaffData(qint32 id);

// The layout file a pass prints from: the file of that name in the pass folder when it exists
// there, for a bare name and for a path beside the programs alike (printing keeps the serial of a
// layout from the program folder in such a copy); else a bare name in the program folder, whether
// or not that file exists, and any other path unchanged.
QString ResolveLayoutPath(const QString& name);

// Whether the file's folder is the program folder.
bool IsBesideThePrograms(const QString& path);

// Refills the program-wide visitor-type table (VisitorTypeTable::Read).
void ReadVisitorTypes();
// The table's own entry in use with the id; nullptr when there is none.
VisitorType* FindVisitorType(qint16 id);

} // namespace LbxBAS
