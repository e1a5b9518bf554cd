/*
 * Holds one group appointment as two lists, members not here and members present, and turns the
 * window's actions into stored procedure calls. Open stores the group id, and LoadAppointmentGroup
 * then rebuilds both lists and finds the host whom the sign-ins are made for. Deleting and signing
 * in end by reading the group again, so the lists follow the database, while adding appends the
 * new member by hand. Errors in Open pass to the caller; the add, delete and log-in actions run
 * inside ReportedRoutine instead.
 */
#include "visitors/DoLoginGroupModel.h"

#include "database/DBQuery.h"
#include "database/EventData.h"
#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "database/VisitorData.h"
#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"
#include "visitors/LbxBASADO.h"
#include "visitors/LobbrixState.h"
#include "visitors/PEOPLEIN_MODULE.h"
#include "visitors/ReportedRoutine.h"
#include "visitors/VisitorTypeTable.h"

namespace {

// The Status values that sort a row into a list; a row with a value other than these three lands
// in neither.
constexpr qint32 Expected = 1;
constexpr qint32 Present = 2;
// Came and left on the day of the appointment.
constexpr qint32 Left = 3;

// Adding and removing a member take the same two parameters, so both build their query here; the
// caller executes it.
DBQuery GroupQuery(const QString& procedure, qint32 groupId, qint32 visitorId)
{
    DBQuery query = LbxDatabase::Instance().CreateQuery(procedure);
    query.AddIntParameter(QStringLiteral("@GroupId"), groupId);
    query.AddIntParameter(QStringLiteral("@VisitorId"), visitorId);
    return query;
}

} // namespace

void DoLoginGroupModel::Open(qint32 groupId)
{
    m_groupId = groupId;
    m_changed = false;
    m_signedIn = false;
    ProducePrintedPass = true;
    // The order matters: the group id must be set before this call reads it, and the host is
    // loaded afterwards because his id comes from the group's rows.
    LoadAppointmentGroup();
    m_host.Load(m_staffId);
}

void DoLoginGroupModel::LoadAppointmentGroup()
{
    const std::shared_ptr<RecordSet> rs =
        LbxDatabase::Instance().CreateQueryLong(QStringLiteral("OpenAppointmentGroup"), m_groupId);
    // Checked before the lists are cleared, so a group that cannot be opened leaves the earlier
    // lists in place.
    if (!rs)
        throw LbxError(LbxError::ObjectNotSet, QStringLiteral("The group %1 could not be opened").arg(m_groupId));
    // The host is taken from the first row, before the loop moves on. With no rows m_staffId keeps
    // its value, so removing the last member does not lose the host.
    if (!rs->AtEnd())
        m_staffId = rs->Field(QStringLiteral("HostId")).ToLong();
    m_attendees.clear();
    m_here.clear();
    // The selection is an index into the list just cleared, so it would point at the wrong member,
    // or past the end, if it were kept.
    m_selected = -1;
    // Rows with status 1, 3 and 2 give two attendees, the first ticked and the second not, and one
    // member present. Ticks come from the status alone, so those the operator changed do not
    // survive a reload.
    for (; !rs->AtEnd(); rs->MoveNext()) {
        const qint32 visitor = rs->Field(QStringLiteral("VisitorId")).ToLong();
        const qint32 status = rs->Field(QStringLiteral("Status")).ToLong();
        // A member who came and left is among those not here, unticked: a tick signs her in again.
        if (status == Expected || status == Left)
            m_attendees.append({visitor, status == Expected});
        else if (status == Present)
            m_here.append(visitor);
    }
    rs->Close();
}

void DoLoginGroupModel::SetTicked(int index, bool ticked)
{
    if (index >= 0 && index < m_attendees.size())
        m_attendees[index].ticked = ticked;
}

void DoLoginGroupModel::Select(int index)
{
    // An index outside the list becomes -1, which lets DeleteAttendee test for a negative value
    // and then use the index unchecked.
    m_selected = index >= 0 && index < m_attendees.size() ? index : -1;
}

bool DoLoginGroupModel::IsListed(qint32 visitorId) const
{
    for (const Member& member : m_attendees) {
        if (member.visitorId == visitorId)
            return true;
    }
    return false;
}

void DoLoginGroupModel::AddAttendee(const VisitorFinder& find)
{
    ErrorLogging::ResetTrace(QStringLiteral("bAddAttendee_Click"));
    ReportedRoutine::Run(QStringLiteral("bAddAttendee_Click"), [&] {
        QString company;
        // The search starts with the company of the selected member, or of the first when none is
        // selected; that first member then stays selected. An empty list, or a member who cannot
        // be loaded, leaves the company blank.
        if (!m_attendees.isEmpty()) {
            if (m_selected < 0)
                m_selected = 0;
            VisitorData selected;
            if (selected.Load(m_attendees.at(m_selected).visitorId))
                company = selected.Company;
        }
        // Calling an empty std::function would throw, so a missing search counts as no visitor
        // chosen.
        const qint32 visitorId = find ? find(company) : 0;
        if (visitorId == 0)
            return;
        // Both lists are checked before the procedure runs, so a visitor already expected or
        // present gets no second appointment in the group.
        if (IsListed(visitorId)) {
            RUtils::ShowInfo(QStringLiteral("This person is already in the list of attendees"), QStringLiteral("Note"));
            return;
        }
        if (m_here.contains(visitorId)) {
            RUtils::ShowInfo(QStringLiteral("This person is has already been logged-in"), QStringLiteral("Note"));
            return;
        }
        // The procedure comes first, so an error thrown by it leaves the list without the new
        // member. She is appended ticked, as a reload would show an expected member.
        GroupQuery(QStringLiteral("AddAppointmentToGroup"), m_groupId, visitorId).ExecuteQuery();
        m_attendees.append({visitorId, true});
    });
}

void DoLoginGroupModel::DeleteAttendee()
{
    ErrorLogging::ResetTrace(QStringLiteral("bDeleteAttendee_Click"));
    ReportedRoutine::Run(QStringLiteral("bDeleteAttendee_Click"), [&] {
        if (m_selected < 0)
            return;
        // The id is copied out before the reload below, which replaces the list and clears the
        // selection.
        const qint32 visitorId = m_attendees.at(m_selected).visitorId;
        if (!RUtils::AskYesNo(QStringLiteral("Are you sure you want to remove ") +
                                  LbxBASADO::GetVisitorNameById(visitorId) + QStringLiteral(" from the list?"),
                              QStringLiteral("Question")))
            return;
        GroupQuery(QStringLiteral("DeleteAppointmentByGroup"), m_groupId, visitorId).ExecuteQuery();
        LoadAppointmentGroup();
        m_changed = true;
    });
}

bool DoLoginGroupModel::DoLogins(const QDateTime& now)
{
    ErrorLogging::ResetTrace(QStringLiteral("LoginButton_Click"));
    return ReportedRoutine::Run(
        QStringLiteral("LoginButton_Click"),
        [&] {
            // The walk uses a copy taken when the button was pressed, so nothing that changes
            // m_attendees while a message is open can disturb it.
            const QList<Member> walked = m_attendees;
            for (const Member& member : walked) {
                if (!member.ticked)
                    continue;
                const Outcome outcome = LoginAttendee(member.visitorId, now);
                // All members share one host, so once he is found to have left, the remaining ones
                // would be refused for the same reason. The reload below still runs.
                if (outcome == Outcome::HostLeft)
                    break;
                if (outcome == Outcome::SignedIn) {
                    m_signedIn = true;
                    m_changed = true;
                }
            }
            LoadAppointmentGroup();
            // The question is asked only when the reloaded list is empty. Members who came and
            // left are in that list too, so one of them is enough to keep the window open.
            return m_attendees.isEmpty() && RUtils::AskYesNo(QStringLiteral("Is this group log-in process complete?"),
                                                             QStringLiteral("Question"));
        },
        false);
}

DoLoginGroupModel::Outcome DoLoginGroupModel::LoginAttendee(qint32 visitorId, const QDateTime& now)
{
    // This visit serves the checks and the messages; the stored one is created by the procedure
    // from the ids passed below.
    EventData visit;
    visit.Init(visitorId, m_staffId, DateSerial::FromDateTime(now));
    if (PEOPLEIN_MODULE::IsVisitorLoggedIn(visitorId) != 0) {
        RUtils::ShowInfo(visit.Visitor.FormattedName() + QStringLiteral(" is already logged-in."),
                         QStringLiteral("Note"));
        return Outcome::Skipped;
    }
    if (const std::optional<LbxBASADO::LoginRefusal> refusal = LbxBASADO::RefuseLogin(visit)) {
        RUtils::ShowInfo(refusal->text, refusal->title);
        // A refusal because of the host ends the whole walk, and one that concerns this member
        // skips just her.
        return visit.Staff.HasLeft() ? Outcome::HostLeft : Outcome::Skipped;
    }
    const VisitorType type = VisitorTypeTable::Program().CopyFor(static_cast<qint16>(visit.Visitor.TypeId));
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("LoginVisitorFromAppointmentGroup"));
    query.AddIntParameter(QStringLiteral("@VisitorId"), visitorId);
    query.AddIntParameter(QStringLiteral("@GroupId"), m_groupId);
    // The expiry a single sign-in of the type stores, which is the one the pass prints.
    query.AddDateParameter(QStringLiteral("@Expires"), type.ExpiryFrom(DateSerial::FromDateTime(now)));
    query.AddIntParameter(QStringLiteral("@UserIn"), LobbrixState::Program().OperatorId);
    query.AddIntParameter(QStringLiteral("@SiteId"), LobbrixState::Program().SiteCode());
    // A missing id and one of zero or below both mean that no visit was stored.
    const std::optional<qint32> visitId = query.OpenQueryReturnOptionalLong();
    if (!visitId || *visitId <= 0) {
        // Signed in meanwhile at another desk (the procedure, or the one-open-visit index, then
        // records nothing), or not recorded at all.
        if (PEOPLEIN_MODULE::IsVisitorLoggedIn(visitorId) != 0)
            RUtils::ShowInfo(visit.Visitor.FormattedName() + QStringLiteral(" is already logged-in."),
                             QStringLiteral("Note"));
        else
            RUtils::ShowError(visit.Visitor.FormattedName() + QStringLiteral(" could not be logged-in."),
                              QStringLiteral("Log-in Group"));
        return Outcome::Skipped;
    }
    // Printing needs the id of the stored visit, so it cannot come earlier.
    if (ProducePrintedPass)
        LbxBASADO::PrintPassForVisit(*visitId);
    return Outcome::SignedIn;
}
