/*
 * Drives the appointments grid and keeps the current appointment, visitor and host in step with
 * its selected row. Grid signals arrive through the connections made in the constructor; Select
 * then loads the three records and passes the people on to the Host. Menu commands read their ids
 * from those records, run a dialog or a deletion, and reload the grid where its rows may have
 * changed. The signal handlers and commands run inside Reported, so an LbxError is logged there
 * and does not reach the grid or the window.
 */
#include "diary/AppointmentsWindowModel.h"

#include "database/ErrorLogging.h"
#include "database/LbxDatabase.h"
#include "diary/AppointmentDeletion.h"
#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"
#include "reports/LobbrixReportModel.h"
#include "reports/ReportFieldInfo.h"
#include "reports/ReportRow.h"
#include "shell/MenuCommand.h"
#include "visitors/LbxBASADO.h"

namespace {

// Runs a routine of the window, handing any error to the error logger under its name.
template <typename Routine> void Reported(const char* name, Routine routine)
{
    // Only LbxError is caught; any other exception passes through. A return inside the routine
    // leaves just the routine, and whatever follows the Reported call still runs.
    try {
        routine();
    } catch (const LbxError& error) {
        ErrorLogging::LogError(error.Number(), error.Description(), QString::fromLatin1(name));
    }
}

// The grid's columns by position, from 1.
constexpr qint16 VisitorColumn = 3;
// These positions must match the order in which Load adds the columns: Visitor is the third entry
// there and the member of staff the fifth.
constexpr qint16 HostColumn = 5;

} // namespace

AppointmentsWindowModel::AppointmentsWindowModel(LobbrixReportModel& grid, Host& host) : m_grid(grid), m_host(host)
{
    // The lambdas capture this and have no context object, so Qt does not drop them when the model
    // goes. The connections are kept for the destructor to undo.
    m_connections = {
        QObject::connect(&grid, &LobbrixReportModel::RecordLoaded,
                         [this](ReportRow& row, RecordSet& record) { RecordLoaded(row, record); }),
        QObject::connect(&grid, &LobbrixReportModel::RecordSelected, [this](ReportRow& row) { RecordSelected(row); }),
        QObject::connect(&grid, &LobbrixReportModel::RecordDoubleClick,
                         [this](ReportRow& row) { RecordDoubleClick(row); }),
    };
}

AppointmentsWindowModel::~AppointmentsWindowModel()
{
    // The grid is only referenced and may live longer than the model; a signal after this point
    // would otherwise call into a destroyed object.
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
}

void AppointmentsWindowModel::Load(const QString& memberOfStaffCaption)
{
    Reported("Form_Load", [&] {
        m_grid.SetSectionName(QStringLiteral("OverviewAppointments"));
        m_grid.Init(QStringLiteral("ReportExpectedVisitorsAll"), QStringLiteral("Id"), QStringLiteral("Time"));
        // A column can hold one field and show another. The visitor column holds VisitorID and
        // shows VisitorName, so CellValue(3) gives Select the id while CellText(3) gives the menu
        // caption the name.
        const struct
        {
            const char* value;
            const char* display;
            QString caption;
            qint32 width;
            qint16 type;
            bool onValue;
            qint16 alignment;
        } columns[] = {
            {"Time", "Time", QStringLiteral("Date"), 1000, ReportFieldInfo::ShortDate, true, 2},
            {"Time", "Time", QStringLiteral("Time"), 1000, ReportFieldInfo::ShortTime, true, 2},
            {"VisitorID", "VisitorName", QStringLiteral("Visitor"), 2300, ReportFieldInfo::VisitorName, false, 0},
            {"VisitorCompany", "VisitorCompany", QStringLiteral("Company"), 2000, ReportFieldInfo::PlainText, false, 0},
            {"HostID", "StaffName", memberOfStaffCaption, 2300, ReportFieldInfo::StaffName, false, 0},
            {"Comments", "Comments", QStringLiteral("Comments"), 2000, ReportFieldInfo::PlainText, false, 0},
        };
        // AddColumn is called in table order, which fixes the positions that VisitorColumn and
        // HostColumn rely on.
        for (const auto& column : columns)
            m_grid.AddColumn(QString::fromLatin1(column.value), QString::fromLatin1(column.display), column.caption,
                             column.width, column.type, column.onValue, column.alignment);
        // Past days red, earlier today magenta, the half hour around now green, later today blue.
        const struct
        {
            // Each later band starts at the mark where the one before it ends, so a new band has
            // to split an existing one to leave no gap. Colours carry red in the low byte:
            // 0x0000FF is red and 0xFF0000 is blue.
            const char* from;
            const char* to;
            qint32 colour;
        } bands[] = {
            {"ST", "TS", 0x0000FF},
            {"TS", "M-30", 0xFF00FF},
            {"M-30", "M+30", 0x008000},
            {"M+30", "TE", 0xFF0000},
        };
        for (const auto& band : bands)
            m_grid.AddTimeRange(QString::fromLatin1(band.from), QString::fromLatin1(band.to), band.colour);
        m_grid.RefreshReport();
        m_grid.Repaint();
    });
}

// The label changes after the grid has accepted the procedure, so an error raised by SetSproc
// leaves the old label standing.
void AppointmentsWindowModel::ShowList(const QString& procedure, const QString& label)
{
    m_grid.SetSproc(procedure);
    m_label = label;
}

void AppointmentsWindowModel::AppToday()
{
    Reported("AppToday",
             [&] { ShowList(QStringLiteral("ReportExpectedVisitorsToday"), QStringLiteral("Appointments Today")); });
}

void AppointmentsWindowModel::AppTomorrow()
{
    Reported("AppTomorrow", [&] {
        ShowList(QStringLiteral("ReportExpectedVisitorsTomorrow"), QStringLiteral("Appointments Tomorrow"));
    });
}

void AppointmentsWindowModel::AppAll()
{
    Reported("AppAll",
             [&] { ShowList(QStringLiteral("ReportExpectedVisitorsAll"), QStringLiteral("All Appointments")); });
}

// Does not catch errors itself; the callers wrap it in Reported. For this week, @To is the first
// day of the next one: on Wednesday the 12th the range is Sunday the 9th to Sunday the 16th.
void AppointmentsWindowModel::ShowRange(const QDate& from, const QDate& to, const QString& label)
{
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("ReportExpectedVisitorsRange"));
    query.AddDateParameter(QStringLiteral("@From"), DateSerial::FromDate(from));
    query.AddDateParameter(QStringLiteral("@To"), DateSerial::FromDate(to));
    m_grid.SetQuery(query);
    m_label = label;
}

void AppointmentsWindowModel::AppThisWeek(const QDate& today)
{
    Reported("AppThisWeek", [&] {
        ShowRange(DateSerial::ToDate(LbxBASADO::StartOfWeek(today)),
                  DateSerial::ToDate(LbxBASADO::StartOfNextWeek(today)), QStringLiteral("Appointments This Week"));
    });
}

void AppointmentsWindowModel::AppNextWeek(const QDate& today)
{
    Reported("AppNextWeek", [&] {
        // Next week begins on the day that ends this week's range. From Wednesday the 12th that is
        // Sunday the 16th, and seven days on gives Sunday the 23rd.
        const QDate from = DateSerial::ToDate(LbxBASADO::StartOfNextWeek(today));
        ShowRange(from, from.addDays(7), QStringLiteral("Appointments Next Week"));
    });
}

void AppointmentsWindowModel::Activate()
{
    Reported("Form_Activate", [&] {
        m_grid.UpdateAll();
        // Comes after the reload, so that a row selected while the grid reloads does not stay
        // current.
        NobodyCurrent();
    });
}

// The host was given pointers to the objects inside m_visitor and m_staff, so emptying these must
// go together with telling it that nobody is current.
void AppointmentsWindowModel::NobodyCurrent()
{
    m_details.reset();
    m_visitor.reset();
    m_staff.reset();
    m_host.VisitorIsNow(nullptr);
    m_host.StaffMemberIsNow(nullptr);
}

// Has its own Reported, so a failed reload is logged here and the calling routine carries on, for
// instance to DelaySweep.
void AppointmentsWindowModel::UpdateReport(bool keepSelection)
{
    Reported("UpdateReport", [&] {
        m_grid.UpdateAll(keepSelection);
        // The grid counts its rows from 1: 0 is no row.
        if (m_grid.SelectedIndex() < 1)
            NobodyCurrent();
    });
}

// The row is passed by reference, so the colour set here goes back to the grid. A null or zero
// GroupId means a single appointment, and its colour is left alone.
void AppointmentsWindowModel::RecordLoaded(ReportRow& row, RecordSet& record)
{
    Reported("PeopleExpected_RecordLoaded", [&] {
        const QString groupId = QStringLiteral("GroupId");
        if (!record.IsNull(groupId) && record.Field(groupId).ToLong() != 0)
            row.BackColour = GroupRowColour;
    });
}

bool AppointmentsWindowModel::Select(const ReportRow& row)
{
    // Loaded into a local first, so m_details is replaced only when the appointment still exists.
    AppointmentDetails details;
    if (!details.Load(row.RowId())) {
        UpdateReport(false);
        return false;
    }
    m_details = std::move(details);
    m_visitor.emplace();
    // The visitor's id comes from the grid cell, but the host's id below comes from the
    // appointment just loaded.
    m_visitor->Load(row.CellValue(VisitorColumn).ToLong());
    // The host gets the address of the object held in the member. It remains valid until
    // NobodyCurrent empties the member or another selection replaces the object.
    m_host.VisitorIsNow(&*m_visitor);
    m_staff.emplace();
    m_staff->Load(m_details->Staff->StaffId);
    m_host.StaffMemberIsNow(&*m_staff);
    return true;
}

void AppointmentsWindowModel::RecordSelected(const ReportRow& row)
{
    Reported("PeopleExpected_RecordSelected", [&] { Select(row); });
}

bool AppointmentsWindowModel::RecordRightClick(const ReportRow& row)
{
    bool popUp = false;
    Reported("PeopleExpected_RecordRightClick", [&] {
        // The captions are read before Select, because Select reloads the grid when the
        // appointment is gone and the row may not survive that.
        m_editStaffCaption = QStringLiteral("Edit ") + row.CellText(HostColumn) + QStringLiteral("...");
        m_editVisitorCaption = QStringLiteral("Edit ") + row.CellText(VisitorColumn) + QStringLiteral("...");
        popUp = Select(row);
    });
    // Still False when the appointment was gone or an error was logged, so no menu appears for a
    // row that could not be made current.
    return popUp;
}

void AppointmentsWindowModel::RecordDoubleClick(const ReportRow& row)
{
    Reported("PeopleExpected_RecordDoubleClick", [&] {
        AppointmentDetails details;
        if (details.Load(row.RowId())) {
            // Read before the move below, which leaves details without dependable contents.
            const bool group = details.GroupId != 0;
            // Must precede Perform, since the single editor works on CurrentAppointment() and not
            // on the id.
            m_details = std::move(details);
            m_host.Perform(group ? Action::EditGroupAppointment : Action::EditSingleAppointment, row.RowId());
        }
        // Runs whatever the dialog returned, and also when the appointment could not be loaded, so
        // that a deleted row leaves the grid.
        UpdateReport(true);
        m_host.DelaySweep();
    });
}

void AppointmentsWindowModel::DeleteOldApps(const QDate& today)
{
    Reported("DeleteOldApps_Click", [&] {
        if (!RUtils::AskYesNo(QStringLiteral("Are you sure you want to delete all old appointments?"),
                              QStringLiteral("Question")))
            return;
        // Reached only after Yes; the return above ends the routine with nothing deleted. The
        // procedure receives today's date as its limit.
        DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("DeleteOldAppointments"));
        query.AddDateParameter(QStringLiteral("@date"), DateSerial::FromDate(today));
        query.ExecuteQuery();
        m_grid.UpdateAll();
    });
}

// A dialog that changed nothing causes no reload and leaves the periodic refresh on its schedule.
void AppointmentsWindowModel::PerformAndRefresh(Action action, qint32 id)
{
    if (m_host.Perform(action, id)) {
        UpdateReport(true);
        m_host.DelaySweep();
    }
}

// Needs m_details to be set. MenuRequest ensures this by calling it only with a non-zero id taken
// from there.
void AppointmentsWindowModel::EditCurrentAppointment(qint32 appointmentId, bool group)
{
    if (!m_host.Perform(group ? Action::EditGroupAppointment : Action::EditSingleAppointment, appointmentId))
        return;
    // The dialog has changed the stored appointment, so the current copy is read again before the
    // grid is.
    m_details->Reload();
    UpdateReport(true);
    m_host.DelaySweep();
}

void AppointmentsWindowModel::MenuRequest(qint32& command)
{
    using namespace MenuCommand;
    Reported("MenuRequest", [&] {
        // An id of 0 stands for nobody or nothing current, and the tests below rely on it.
        const qint32 visitorId = m_visitor ? m_visitor->VisitorId : 0;
        const qint32 staffId = m_staff ? m_staff->StaffId : 0;
        const qint32 appointmentId = m_details ? m_details->AppointmentId : 0;
        // Each command with the person or appointment it needs (0: none needed).
        const struct
        {
            qint32 command;
            Action action;
            qint32 id;
            bool needsId;
        } plain[] = {
            {GrabVisitorImage, Action::TakeVisitorPicture, visitorId, true},
            {GrabStaffImage, Action::TakeStaffPicture, staffId, true},
            {AddVisitor, Action::AddVisitor, 0, false},
            {AddStaff, Action::AddStaff, 0, false},
            {AttachMessage, Action::AttachMessage, visitorId, true},
            {LoadVisitorImage, Action::LoadVisitorPicture, visitorId, true},
            {SaveVisitorImage, Action::SaveVisitorPicture, visitorId, true},
        };
        // These commands ignore what Perform returns and do not reload the grid; those that may
        // change its rows are in the switch.
        for (const auto& entry : plain) {
            if (entry.command != command)
                continue;
            // A matching command ends here even when its id is missing, so it does nothing and
            // does not fall through to the switch.
            if (!entry.needsId || entry.id != 0)
                m_host.Perform(entry.action, entry.id);
            return;
        }
        switch (command) {
        // Keeps the selection, so a refresh does not take the user's row away.
        case PeriodicRefresh:
            UpdateReport(true);
            break;
        case EditVisitor:
            if (visitorId != 0)
                PerformAndRefresh(Action::EditVisitor, visitorId);
            break;
        case EditStaff:
            if (staffId != 0)
                PerformAndRefresh(Action::EditStaff, staffId);
            break;
        case DeleteAppointment:
            if (appointmentId != 0 &&
                RUtils::AskYesNo(AppointmentDeletion::Question(appointmentId), QStringLiteral("Delete"))) {
                // Reached only with a current appointment and a Yes. The selection is not kept
                // afterwards, because its row has been deleted.
                LbxBASADO::DeleteAppointmentComplete(appointmentId);
                UpdateReport(false);
                m_host.DelaySweep();
            }
            break;
        case EditAppointment:
            // A non-zero id also shows that m_details holds an appointment, so its GroupId can be
            // read.
            if (appointmentId != 0)
                EditCurrentAppointment(appointmentId, m_details->GroupId != 0);
            break;
        default:
            break;
        }
    });
}
