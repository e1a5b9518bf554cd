/*
 * Carries a visit through its stored procedures and keeps the caller's EventData in step with what
 * the database holds. Signing in and out follow one pattern: run the procedure, judge its answer,
 * write the outcome into the visit, then reload it. The reload comes last and its failure does not
 * undo a success, since the change is already stored. Around this stand the pass printing, name
 * look-ups and typed-name parsing, the check for a refused sign-in, visitor deletion and the
 * refill of the location list.
 */
#include "visitors/LbxBASADO.h"

#include "database/DBQuery.h"
#include "database/LbxDatabase.h"
#include "database/LocationList.h"
#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/RegionalSettings.h"
#include "rendering/BitmapCache.h"
#include "rendering/QorImage.h"
#include "rendering/Storage.h"
#include "visitors/LbxBAS.h"
#include "visitors/LobbrixState.h"
#include "visitors/LoginExpressionAdapter.h"
#include "visitors/PassPrinting.h"
#include "visitors/VisitorTypeTable.h"

#include <QDateTime>

namespace {

qint32 SiteOf(const EventData& visit)
{
    // A sign-in site already set on the visit wins over this desk's own site.
    return visit.SiteIn ? visit.SiteIn->Id : LobbrixState::Program().SiteCode();
}

// The new visit's id, or nothing when the procedure failed or gave none.
std::optional<qint32> NewVisitId(DBQuery& query)
{
    const std::optional<qint32> id = query.OpenQueryReturnOptionalLong();
    // An id of zero or below counts as a failure, just like no answer, so callers never store it
    // in a visit.
    if (!id || *id <= 0)
        return std::nullopt;
    return id;
}

// Reloads a visit whose change the database has stored. False when the reload failed; that
// failure has been reported by the database layer, and the stored change stands.
bool ReloadStored(EventData& visit)
{
    try {
        // The visit's own id selects the row, so callers that record a new visit must set EventId
        // first.
        return visit.Load(visit.EventId);
    } catch (const LbxError&) {
        return false;
    }
}

// The visit as this desk has just signed it out, until a reload gives the stored times.
void MarkSignedOutHere(EventData& visit)
{
    const qint32 site = LobbrixState::Program().SiteCode();
    visit.SiteOut = LocationList::Program().Find(site);
    // A site that is not in the list still gets a Location with its id and an empty name, so
    // SiteOut is never null after this.
    if (!visit.SiteOut)
        visit.SiteOut = std::make_shared<Location>(Location{site, QString()});
    visit.UserOut = LobbrixState::Program().OperatorId;
    visit.Logout = DateSerial::FromDateTime(QDateTime::currentDateTime());
}

} // namespace

namespace LbxBASADO {

bool LoginVisitor(EventData& visit)
{
    // Both tests are needed: a prepared visit has id -1 and goes on to be recorded, and so does an
    // earlier visit that is signed out. Only a recorded visit that is still open stops here, and
    // it counts as success.
    if (visit.EventId != -1 && visit.IsLoggedIn())
        return true;
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("LoginVisitor"));
    query.AddIntParameter(QStringLiteral("@VisitorId"), visit.Visitor.VisitorId);
    query.AddIntParameter(QStringLiteral("@StaffId"), visit.Staff.StaffId);
    query.AddDateParameter(QStringLiteral("@Expires"), visit.Expires);
    query.AddIntParameter(QStringLiteral("@User"), LobbrixState::Program().OperatorId);
    query.AddIntParameter(QStringLiteral("@SiteCode"), SiteOf(visit));
    query.AddMemoParameter(QStringLiteral("@Comment"), visit.Comments, false);
    const std::optional<qint32> id = NewVisitId(query);
    if (!id)
        return false;
    // The id is kept before the reload, so that even a failed reload cannot lead to a second
    // recording of the same visit.
    visit.EventId = *id;
    ReloadStored(visit);
    return true;
}

bool LoginVisitorFromPastEvent(EventData& visit, bool keepExpiry, const QDateTime& now)
{
    // The new expiry is held in a local value and reaches the visit only once recording has
    // succeeded, so a failure leaves the visit unchanged.
    double expires = visit.Expires;
    // One day is 1 in a date serial, so a sign-in on Monday at 15:30 expires on Tuesday at 00:00.
    if (!keepExpiry)
        expires = DateSerial::FromDate(now.date()) + 1;
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("LoginVisitorFromPastEvent"));
    query.AddIntParameter(QStringLiteral("@VisitorId"), visit.Visitor.VisitorId);
    query.AddIntParameter(QStringLiteral("@StaffId"), visit.Staff.StaffId);
    query.AddDateParameter(QStringLiteral("@Expires"), expires);
    query.AddIntParameter(QStringLiteral("@User"), LobbrixState::Program().OperatorId);
    query.AddIntParameter(QStringLiteral("@SiteCode"), SiteOf(visit));
    query.AddMemoParameter(QStringLiteral("@Comment"), visit.Comments, false);
    query.AddIntParameter(QStringLiteral("@GroupId"), visit.GroupId);
    query.AddIntParameter(QStringLiteral("@VisitorType"),
                          VisitorTypeTable::Program().CopyFor(static_cast<qint16>(visit.Visitor.TypeId)).Id);
    query.AddStringParameter(QStringLiteral("@VisitorName"), visit.Visitor.RawName, 60);
    const std::optional<qint32> id = NewVisitId(query);
    if (!id)
        return false;
    // The expiry and the id are both set before the reload, so the visit describes the new
    // recording even when the reload fails.
    visit.Expires = expires;
    visit.EventId = *id;
    ReloadStored(visit);
    return true;
}

void PrintPassForVisit(qint32 visitId)
{
    // Taken before the loading and printing, so the log holds the time the work began and not the
    // time it ended.
    const QDateTime started = QDateTime::currentDateTime();
    if (!PassPrinting::HavePrinter())
        return;
    EventData visit;
    if (!visit.Load(visitId))
        return;
    QorImage& photo = Storage::Instance().ImageControl();
    // The image control is shared through Storage and may still hold an earlier picture, so it is
    // blanked before this visitor's photo goes in.
    photo.Blank();
    photo.DisplayADOField(visit.Visitor.LoadVisitorImage());
    LoginExpressionAdapter adapter;
    // The adapter is given a pointer to the shared photo, so the photo is loaded first and must
    // stay unchanged until printing is over.
    adapter.Init(visit, &photo);
    const VisitorType type = VisitorTypeTable::Program().CopyFor(static_cast<qint16>(visit.Visitor.TypeId));
    // Only a missing layout skips the log. Other outcomes, a failed job among them, go on to
    // LogPassPrint.
    if (PassPrinting::PrintPass(type.Filename(), adapter, [&adapter] { adapter.PrepareForUse(); }) ==
        PassPrinting::Outcome::NoLayout)
        return;
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("LogPassPrint"));
    query.AddIntParameter(QStringLiteral("@EventId"), visitId);
    query.AddDateParameter(QStringLiteral("@Started"), DateSerial::FromDateTime(started));
    query.AddIntParameter(QStringLiteral("@Site"), LobbrixState::Program().SiteCode());
    query.ExecuteQuery();
    BitmapCache::Instance().Clear(QDateTime::currentDateTime());
}

bool LogoutEvent(EventData& visit)
{
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("LogoutEvent"));
    query.AddIntParameter(QStringLiteral("@EventId"), visit.EventId);
    query.AddIntParameter(QStringLiteral("@User"), LobbrixState::Program().OperatorId);
    query.AddIntParameter(QStringLiteral("@Site"), LobbrixState::Program().SiteCode());
    // Three answers are told apart: none means the procedure failed, a value other than 0 means
    // this call signed the visit out, and 0 means it had been signed out before.
    const std::optional<qint32> signedOut = query.OpenQueryReturnOptionalLong();
    query.Destroy();
    // A failed sign-out has been reported by the database layer; it is no sign-out by another desk.
    if (!signedOut)
        return false;
    // The sign-out is stored once the procedure has answered: a reload that fails after it (the
    // server going away between the two) does not make it a failed one.
    if (*signedOut != 0) {
        // These values are set before the reload so that the visit shows a sign-out even when the
        // reload fails. The reload's answer is therefore not looked at.
        MarkSignedOutHere(visit);
        ReloadStored(visit);
        return true;
    }
    // Without the stored visit there is no one to name; the failed reload has been reported.
    if (!ReloadStored(visit))
        return false;
    // The reload just above is what supplies the operator and time named here. The message is for
    // information only, and the answer stays False because this call signed nobody out.
    RUtils::ShowInfo(visit.Visitor.FormattedName() + QStringLiteral(" was logged-out by ") +
                         GetUserNameById(visit.UserOut) + QStringLiteral(" at ") +
                         RegionalSettings::FormatDate(visit.Logout),
                     QStringLiteral("Note"));
    return false;
}

QString GetUserNameById(qint32 userId)
{
    // Database errors are caught here, so a caller that builds a message, as LogoutEvent does,
    // always gets some text to put in it.
    try {
        const std::shared_ptr<RecordSet> rs =
            LbxDatabase::Instance().CreateQueryLong(QStringLiteral("OpenUser"), userId);
        if (!rs)
            return QStringLiteral("<Unknown>");
        const QString name = rs->AtEnd() ? QStringLiteral("<Not Known>") : rs->Field(QStringLiteral("Name")).ToText();
        rs->Close();
        return name;
    } catch (const LbxError&) {
        return QStringLiteral("<Unknown>");
    }
}

QString GetVisitorNameById(qint32 visitorId)
{
    const std::shared_ptr<RecordSet> rs = LbxDatabase::Instance().OpenVisitorRecordFast(visitorId);
    // A failed look-up that gives no record set and a look-up without a row end in the same text,
    // with the id to tell the records apart.
    if (!HasRecords(rs))
        return QStringLiteral("Unknown Visitor ") + QString::number(visitorId);
    return LbxBAS::FormatPersonName(rs->Field(QStringLiteral("Name")).ToText());
}

QString GetStaffNameById(qint32 staffId)
{
    const std::shared_ptr<RecordSet> rs = LbxDatabase::Instance().OpenStaffRecordFast(staffId);
    if (!HasRecords(rs))
        return QStringLiteral("Unknown Staff ") + QString::number(staffId);
    return LbxBAS::FormatPersonName(rs->Field(QStringLiteral("Name")).ToText());
}

void ParseTypedName(const QString& typed, QString& storedName, QString& forename)
{
    const QString text = ApplyNameCase(typed);
    QString surname;
    QString given;
    // A comma decides first, so "De Vries, Jan" keeps the blank inside its surname. Without a
    // comma the last blank divides the name: "Mary Ann Smith" gives the forename "Mary Ann" and
    // the surname "Smith", stored as "Smith!Mary Ann".
    if (const qsizetype comma = text.indexOf(u','); comma >= 0) {
        surname = text.left(comma);
        given = text.mid(comma + 1);
    } else if (const qsizetype blank = text.lastIndexOf(u' '); blank >= 0) {
        given = text.left(blank);
        surname = text.mid(blank + 1);
    } else {
        surname = text;
    }
    // Capitalised before trimming: "smith, john" keeps the small j of " john".
    surname = CapitaliseFirst(surname).trimmed();
    given = CapitaliseFirst(given).trimmed();
    forename = given;
    storedName = surname + u'!' + given;
}

QString FormatTypedName(const QString& storedName)
{
    // The comma makes the text readable by ParseTypedName again: "De Vries!Jan" is shown as "De
    // Vries, Jan", which divides at the same place.
    return LbxBAS::ExtractSurname(storedName) + QStringLiteral(", ") + LbxBAS::ExtractForename(storedName);
}

bool HasRecords(const std::shared_ptr<RecordSet>& rs)
{
    // The null test must come first, as a failed look-up may give no record set to ask.
    return rs && !rs->AtEnd();
}

double StartOfWeek(const QDate& today)
{
    // Qt counts Monday as 1 and Sunday as 7. Sunday gives 7 % 7 + 1 = 1 and goes back no days,
    // while Wednesday gives 3 % 7 + 1 = 4 and goes back three days to Sunday.
    const int weekday = today.dayOfWeek() % 7 + 1; // Sunday = 1
    return DateSerial::FromDate(today) - (weekday - 1);
}

double StartOfNextWeek(const QDate& today)
{
    return StartOfWeek(today) + 7;
}

Variant NullToDefault(const Variant& value, const Variant& defaultValue)
{
    return value.IsNull() ? defaultValue : value;
}

std::optional<LoginRefusal> RefuseLogin(const EventData& visit)
{
    // The first reason found is the only one given, so an excluded visitor for a host who has left
    // gets the host's message. The visit itself is not changed.
    if (visit.Staff.HasLeft())
        return LoginRefusal{visit.Staff.FormattedName() +
                                QStringLiteral(" has left the company and so you cannot assign a visitor to them."),
                            QStringLiteral("Caution")};
    if (visit.Visitor.Excluded)
        return LoginRefusal{visit.Visitor.FormattedName() + QStringLiteral(" is excluded and so cannot be logged-in"),
                            QStringLiteral("Note")};
    return std::nullopt;
}

bool DeleteVisitor(qint32 visitorId)
{
    // Only a supervisor deletes visitors, whichever window asks.
    if (!LobbrixState::Program().OperatorIsSupervisor)
        return false;
    VisitorData visitor;
    // Nothing to delete, and no question to ask about a nameless record.
    if (!visitor.Load(visitorId))
        return false;
    // The question comes before the look-up of appointments, so the operator may answer Yes and
    // still be told that appointments stand in the way.
    if (!RUtils::AskYesNo(QStringLiteral("Delete ") + visitor.FormattedName(), QStringLiteral("Question")))
        return false;
    const std::shared_ptr<RecordSet> appointments =
        LbxDatabase::Instance().CreateQueryLong(QStringLiteral("OpenAllAppointmentsForVisitor"), visitorId);
    // No record set means the look-up failed. Treating that as "no appointments" could delete a
    // visitor who still has some, so it throws instead.
    if (!appointments)
        throw LbxError(LbxError::ObjectNotSet);
    if (!appointments->AtEnd()) {
        RUtils::ShowInfo(visitor.FormattedName() +
                             QStringLiteral(" has appointments. You must delete the appointments first"),
                         QStringLiteral("Note"));
        return false;
    }
    appointments->Close();
    visitor.MarkDeleted(visitorId);
    // True only when the mark is stored: a failed write has been reported, and is no deletion.
    const std::shared_ptr<RecordSet> row = LbxDatabase::Instance().OpenVisitorRecord(visitorId);
    // The row is read afresh, and a filled Deleted column proves that the mark was stored. A row
    // that cannot be found counts as not deleted.
    return HasRecords(row) && !row->IsNull(QStringLiteral("Deleted"));
}

void DeleteAppointmentComplete(qint32 appointmentId)
{
    LbxDatabase::Instance().RunQueryLong(QStringLiteral("DeleteAppointmentComplete"), appointmentId);
}

void ReadLocations()
{
    LocationList& locations = LocationList::Program();
    // Emptied before the look-up so that nothing from an earlier read remains. After a failed
    // look-up the list is therefore empty.
    locations.Clear();
    const std::shared_ptr<RecordSet> rs = LbxDatabase::Instance().CreateQueryNoArgs(QStringLiteral("GetLocations"));
    if (!rs)
        throw LbxError(LbxError::ObjectNotSet);
    // The record set was opened before the new location was created and does not show it, so the
    // entry is added to the list by hand. The loop below then has no rows to read.
    if (rs->AtEnd()) {
        LbxDatabase::Instance().RunQueryString(QStringLiteral("CreateLocation"), QStringLiteral("Location 1"), 32);
        locations.AddValue(1, QStringLiteral("Location 1"));
    }
    for (; !rs->AtEnd(); rs->MoveNext())
        locations.AddValue(rs->Field(QStringLiteral("Id")).ToLong(), rs->Field(QStringLiteral("Name")).ToText());
    rs->Close();
}

} // namespace LbxBASADO
