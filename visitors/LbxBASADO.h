// The visit operations: recording and ending visits, and the small questions that many windows
// ask about visitors and operators (names by id, the stored form of a typed name, whether a
// visitor may be deleted). Each runs its stored procedures through the program-wide database
// object and reads the operator and site from the program-wide state; none keeps state.
//
// A failing stored procedure is reported by the database layer itself. The recording operations
// then answer False and leave the visit as it was, so that a failure is never taken for a
// recorded visit; a visit that is recorded and still open is never recorded a second time.
#pragma once

#include "database/EventData.h"
#include "database/RecordSet.h"
#include "foundation/Variant.h"

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

namespace LbxBASADO {

// Records the visit with LoginVisitor and reloads it by its new id: a prepared one (id -1), or an
// earlier, signed-out one that is signed in anew with its visitor, host and sign-in site. True
// when the visit is recorded (also when it is recorded and still open already, which records
// nothing, and when only the reload failed); False when recording failed, the visit keeping its
// id. The sign-in window keeps a second Log-in of one use from recording again.
bool LoginVisitor(EventData& visit);
// Records a new visit from an earlier, recorded one (LoginVisitorFromPastEvent) and reloads it as
// the new visit. Unless keepExpiry is True, the expiry becomes the start of tomorrow. True when
// the new visit is recorded; False when recording failed, the visit staying the earlier one.
bool LoginVisitorFromPastEvent(EventData& visit, bool keepExpiry, const QDateTime& now = QDateTime::currentDateTime());
// Prints the pass of the recorded visit on the pass printer (PassPrinting), with the layout of
// the visitor's own type and the visitor's stored photo, and logs the print with LogPassPrint,
// whether or not the job succeeded. Nothing is printed or logged when the computer has no
// printer, the visit cannot be loaded or its layout file is missing or unreadable.
void PrintPassForVisit(qint32 visitId);
// Signs the visit out and reloads it. True when this call signed it out, also when only the
// reload failed (the visit then shows this desk's sign-out, timed by this PC's clock). When
// someone had signed it out already, the operator is told who and when, and nothing else
// happens; when the sign-out failed (reported by the database layer), nothing more is said.
bool LogoutEvent(EventData& visit);

// The operator's stored name; "<Not Known>" when there is no such operator, "<Unknown>" on any
// failure.
QString GetUserNameById(qint32 userId);
// The display name; "Unknown Visitor " (or "Unknown Staff ") and the id when there is no record.
QString GetVisitorNameById(qint32 visitorId);
QString GetStaffNameById(qint32 staffId);

// A typed name in its stored form: "Surname, Forename", "Forename(s) Surname" or a surname alone;
// each part gets a capital first letter and is trimmed. The stored name is surname, "!" and
// forename.
void ParseTypedName(const QString& typed, QString& storedName, QString& forename);
// The stored name as the operator edits it: "Surname, Forename" (", " even without a forename).
QString FormatTypedName(const QString& storedName);
// In capitals when the site shows names in capitals; unchanged otherwise.
QString ApplyNameCase(const QString& text);
QString CapitaliseFirst(const QString& text);

// True when the result set is set and has a current row.
bool HasRecords(const std::shared_ptr<RecordSet>& rs);
// The Sunday that begins the week of the day, at 00:00, as a date serial; and a week later.
double StartOfWeek(const QDate& today = QDate::currentDate());
double StartOfNextWeek(const QDate& today = QDate::currentDate());
Variant NullToDefault(const Variant& value, const Variant& defaultValue);

// Asks whether to delete the visitor and marks the visitor deleted; refused, with a note, while
// the visitor has appointments, and refused without a question unless the operator is a
// supervisor. True only when the record is marked deleted. A look-up that
// failed (and was logged) throws LbxError (object not set).
bool DeleteVisitor(qint32 visitorId);
void DeleteAppointmentComplete(qint32 appointmentId);
// Why the prepared visit may not be recorded, in the order asked: a host who has left, then an
// excluded visitor; nothing when it may. Every road that signs a visitor in asks it.
struct LoginRefusal
{
    QString text;
    QString title;
};
std::optional<LoginRefusal> RefuseLogin(const EventData& visit);

// Refills the program-wide location list from GetLocations, in row order. A database without any
// location gets "Location 1" (with the id 1 in the list). A look-up that failed (and was logged)
// throws LbxError (object not set).
void ReadLocations();

} // namespace LbxBASADO
