/*
 * Holds the state of a group sign-out: the host, the members still in with their ticks, and those
 * gone. Open stores the staff and group ids, and LoadVisitLogGroup uses the group id to split the
 * visits into the two lists. DoLogouts signs out the ticked members one at a time, reloads the
 * lists from the database and lets the reloaded list decide whether the window closes. Database
 * work runs inside ReportedRoutine::Run, under a routine name for error reports.
 */
#include "visitors/DoLogoutGroupModel.h"

#include "database/DBQuery.h"
#include "database/EventData.h"
#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"
#include "visitors/LbxBAS.h"
#include "visitors/LbxBASADO.h"
#include "visitors/LobbrixState.h"
#include "visitors/ReportedRoutine.h"

namespace {

// A visit whose sign-out is before 1980 is still open.
bool IsOpen(const Variant& logout)
{
    // Being static, the limit is worked out on the first call and kept for later ones.
    static const double openBefore = DateSerial::FromDate(QDate(1980, 1, 1));
    // A null Logout does not count as open, so that visit goes to the members already gone.
    return !logout.IsNull() && logout.ToDate() < openBefore;
}

QString Text(const RecordSet& rs, const char* column)
{
    const Variant value = rs.Field(QString::fromLatin1(column));
    return value.IsNull() ? QString() : value.ToText();
}

} // namespace

void DoLogoutGroupModel::Host::Load(qint32 staffId)
{
    caption = LobbrixState::Program().MemberOfStaffCaption;
    image.Blank();
    // The old photo is blanked before the query, so it does not stay up when the record cannot be
    // opened.
    const std::shared_ptr<RecordSet> rs = LbxDatabase::Instance().OpenStaffRecord(staffId);
    if (!rs || rs->AtEnd())
        throw LbxError(LbxError::ObjectNotSet, QStringLiteral("The record could not be opened"));
    const QString name = Text(*rs, "Name");
    surname = LbxBAS::ExtractSurname(name);
    forename = LbxBAS::ExtractForename(name);
    dept = Text(*rs, "Dept");
    tel = Text(*rs, "Tel");
    image.DisplayField(rs->Binary(QStringLiteral("Image")));
    rs->Close();
}

void DoLogoutGroupModel::Open(const EventData& visit)
{
    ErrorLogging::ResetTrace(QStringLiteral("DoModal"));
    m_staffId = visit.Staff.StaffId;
    m_groupId = visit.GroupId;
    // A model opened again starts as unchanged, whatever happened to the group before.
    m_changed = false;
    ReportedRoutine::Run(QStringLiteral("LoadStaff"), [this] { m_host.Load(m_staffId); });
    LoadVisitLogGroup();
}

void DoLogoutGroupModel::LoadVisitLogGroup()
{
    ReportedRoutine::Run(QStringLiteral("LoadVisitLogGroup"), [this] {
        const std::shared_ptr<RecordSet> rs =
            LbxDatabase::Instance().CreateQueryLong(QStringLiteral("OpenVisitLogGroup"), m_groupId);
        // The lists are cleared only after the query has returned, so an error thrown by it leaves
        // the previous lists in place. A null record set leaves both empty.
        m_here.clear();
        m_gone.clear();
        for (; rs && !rs->AtEnd(); rs->MoveNext()) {
            const qint32 visitor = rs->Field(QStringLiteral("VisitorId")).ToLong();
            // Members read as open start ticked, also on a reload, so a tick removed earlier is
            // not remembered here.
            if (IsOpen(rs->Field(QStringLiteral("Logout"))))
                m_here.append({visitor, true});
            else
                m_gone.append(visitor);
        }
        if (rs)
            rs->Close();
    });
}

void DoLogoutGroupModel::SetTicked(int index, bool ticked)
{
    if (index >= 0 && index < m_here.size())
        m_here[index].ticked = ticked;
}

bool DoLogoutGroupModel::LogoutVisitor(qint32 visitorId)
{
    return ReportedRoutine::Run(
        QStringLiteral("LogoutVisitor"),
        [visitorId] {
            DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("LogoutVisitor"));
            query.AddIntParameter(QStringLiteral("@VisitorId"), visitorId);
            query.AddIntParameter(QStringLiteral("@UserIn"), LobbrixState::Program().OperatorId);
            query.AddIntParameter(QStringLiteral("@SiteId"), LobbrixState::Program().SiteCode());
            const std::optional<qint32> signedOut = query.OpenQueryReturnOptionalLong();
            query.Destroy();
            // No answer and an answer of 0 both count as a failed sign-out; so does an error,
            // through the false passed as the last argument of Run.
            return signedOut.value_or(0) != 0;
        },
        false);
}

bool DoLogoutGroupModel::DoLogouts()
{
    ErrorLogging::ResetTrace(QStringLiteral("LogoutButton_Click"));
    // The loop walks a copy, so it does not depend on m_here staying unchanged while members are
    // signed out.
    const QList<Member> walked = m_here;
    QStringList failed;
    for (const Member& member : walked) {
        if (!member.ticked)
            continue;
        // The caller reloads its list after any attempt: a member who could not be signed out
        // here may have left through another desk meanwhile.
        m_changed = true;
        if (!LogoutVisitor(member.visitorId))
            failed << LbxBASADO::GetVisitorNameById(member.visitorId);
    }
    // The reload comes before the error message, so the lists are already current when the message
    // appears.
    LoadVisitLogGroup();
    if (!failed.isEmpty())
        RUtils::ShowError(failed.join(QStringLiteral(", ")) + QStringLiteral(" could not be logged-out."),
                          QStringLiteral("Log-out Group"));
    // With four members in, three ticked and one of those failing, two are still open after the
    // reload and the window stays.
    return m_here.isEmpty();
}

QString DoLogoutGroupModel::CancelCaption() const
{
    return m_changed ? QStringLiteral("Close") : QStringLiteral("Cancel");
}
