/*
 * Turns the chosen report, period and visitor type into one query for the grid, and keeps the
 * title line and the selected visit in step with it. StartReport stores the procedure and title,
 * PeriodChange works out the dates and their text, and Refresh builds the query from that shared
 * state and hands it to the grid. The grid's signals come back through RecordSelected and
 * RecordRightClick, which load the visit that follow-up reports, editors and menu commands act on.
 * Load has to run before the window is used, since it adds the columns and the visitor types and
 * shows the first report.
 */
#include "reports/ReportsWindowModel.h"

#include "database/LbxDatabase.h"
#include "foundation/DateSerial.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/Registry.h"
#include "rendering/Printer.h"
#include "rendering/PrinterPresence.h"
#include "rendering/Printers.h"
#include "reports/LobbrixReportModel.h"
#include "reports/ReportFieldInfo.h"
#include "reports/ReportPrinterSettings.h"
#include "reports/ReportRow.h"
#include "shell/MenuCommand.h"
#include "visitors/LbxBAS.h"
#include "visitors/LbxBASADO.h"
#include "visitors/ReportedRoutine.h"
#include "visitors/VisitorTypeTable.h"

#include <QTimeZone>
#include <algorithm>
#include <type_traits>
#include <utility>

namespace {

// The period report, which every other report returns to.
const QString PeriodProcedure = QStringLiteral("ReportWindowRange");
const QString PeriodTitle = QStringLiteral("Visitors");

// Puts the remembered printer back when the print ends, however it ends.
class CurrentPrinterRestorer
{
public:
    // The name is taken by value, because the current printer changes while this object lives and
    // the old name must outlast that.
    CurrentPrinterRestorer(Printers& printers, QString deviceName)
        : m_printers(printers), m_deviceName(std::move(deviceName))
    {}
    ~CurrentPrinterRestorer() { m_printers.SelectPrinter(m_deviceName); }
    // A copy would select the old printer a second time, at a moment nobody chose, so copying is
    // ruled out.
    CurrentPrinterRestorer(const CurrentPrinterRestorer&) = delete;
    CurrentPrinterRestorer& operator=(const CurrentPrinterRestorer&) = delete;

private:
    Printers& m_printers;
    QString m_deviceName;
};

// The wall-clock times, as date serials, that the clock showed from one moment to another: the
// visits are stored in wall-clock time. Where the clocks went back in between, the hour that
// was shown twice makes the span start earlier and end later than the two moments' own times,
// so that no visit of the real hour is left out.
std::pair<double, double> WallSpan(const QDateTime& from, const QDateTime& to)
{
    double start = DateSerial::FromDateTime(from);
    double end = DateSerial::FromDateTime(to);
    const QTimeZone zone = to.timeZone();
    // Say the clocks go back from 02:00 to 01:00, and the span runs from the first 01:50 to the
    // second 01:20, half an hour later. Taken plainly it would end before it starts; the change
    // widens it to 01:00 until just before 02:00. When the clocks go forward, min and max leave
    // both ends as they were.
    for (const QTimeZone::OffsetData& change : zone.transitions(from, to)) {
        start = std::min(start, DateSerial::FromDateTime(change.atUtc.toTimeZone(zone)));
        // One millisecond before the change is the latest time the clock showed under the old
        // offset.
        end = std::max(end, DateSerial::FromDateTime(change.atUtc.addMSecs(-1).toTimeZone(zone)));
    }
    return {start, end};
}

} // namespace

// The position of each text is its Period value, so a new entry has to go into the enum and into
// this list at the same place. ChoosePeriod also takes its upper limit from the length of this
// list.
QStringList ReportsWindowModel::PeriodEntries()
{
    return {QStringLiteral("Today"),        QStringLiteral("Last 60 minutes"),
            QStringLiteral("Yesterday"),    QStringLiteral("This Week"),
            QStringLiteral("Last Week"),    QStringLiteral("This Month"),
            QStringLiteral("Last 28 days"), QStringLiteral("All"),
            QStringLiteral("Custom")};
}

// Works in date serials, where 1 is a day. At noon on day 100 the moment is 100.5 and today is
// 100, so Today runs from 100 to 101, Yesterday from 99 to 100 and the last 28 days from 72 to
// 101.5.
std::optional<ReportsWindowModel::PeriodRange> ReportsWindowModel::RangeOf(int period, const QDateTime& now)
{
    const double moment = DateSerial::FromDateTime(now);
    const double today = DateSerial::FromDate(now.date());
    const double sunday = LbxBASADO::StartOfWeek(now.date());
    // The periods that run to now keep its time of day a day later, so that nothing begun today
    // is left out.
    const double tomorrowNow = moment + 1;
    switch (period) {
    case Today:
        return PeriodRange{today, today + 1, QStringLiteral("Today")};
    case Last60Minutes: {
        // The 3600 seconds are elapsed time, not a shift of the clock face, which is why the span
        // needs WallSpan. At 14:30 on an ordinary day the text reads "13:30 to 14:30".
        const auto [from, to] = WallSpan(now.addSecs(-3600), now);
        return PeriodRange{from, to,
                           DateSerial::ToTime(from).toString(QStringLiteral("HH:mm")) + QStringLiteral(" to ") +
                               DateSerial::ToTime(to).toString(QStringLiteral("HH:mm"))};
    }
    case Yesterday:
        return PeriodRange{today - 1, today, QStringLiteral("Yesterday")};
    case ThisWeek:
        return PeriodRange{sunday, tomorrowNow, QStringLiteral("This Week")};
    case LastWeek:
        return PeriodRange{sunday - 7, sunday, QStringLiteral("Last Week")};
    case ThisMonth:
        return PeriodRange{DateSerial::FromDate(QDate(now.date().year(), now.date().month(), 1)), tomorrowNow,
                           QStringLiteral("This Month")};
    case Last28Days:
        return PeriodRange{today - 28, tomorrowNow, QStringLiteral("in the last 28 days")};
    case All:
        // The text is empty, so the title line gains nothing from the period beyond a visitor
        // type, if one is chosen.
        return PeriodRange{DateSerial::FromDate(QDate(1990, 1, 1)), tomorrowNow, QString()};
    default:
        // Custom and any number outside the enum end here; PeriodChange then leaves m_start and
        // m_end as they are.
        return std::nullopt;
    }
}

// Holds the grid and the host by reference, so both must stay alive for as long as this model uses
// them.
ReportsWindowModel::ReportsWindowModel(LobbrixReportModel& grid, Host& host, std::function<QDateTime()> clock)
    : m_grid(grid), m_host(host), m_clock(std::move(clock))
{
    // The lambdas capture this and no receiver object is given, so Qt cannot drop the connections
    // by itself when the model goes. They are kept for the destructor to cut.
    m_connections = {
        QObject::connect(&grid, &LobbrixReportModel::RecordSelected, [this](ReportRow& row) { RecordSelected(row); }),
        QObject::connect(&grid, &LobbrixReportModel::RecordRightClick,
                         [this](ReportRow& row) { RecordRightClick(row); }),
    };
}

// Without this, a grid that outlives the model would call into a destroyed object at the next
// click.
ReportsWindowModel::~ReportsWindowModel()
{
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
}

// Meant to be called once, as the visitor types are appended to lists that are not cleared here.
// The columns go in before PeriodChange, because that call already sends the first query to the
// grid.
void ReportsWindowModel::Load(const QString& memberOfStaffCaption)
{
    VisitorTypeTable& types = VisitorTypeTable::Program();
    // With a single type or none there is nothing to choose between, so the list keeps its one
    // entry "All".
    if (types.Count() >= 2) {
        for (int i = 1; i <= types.Count(); ++i) {
            // The names start behind "All" while the ids start at 0, so the entry at index 2 has
            // its id at m_typeIds[1]. Both lists must grow together to keep that offset.
            m_typeEntries.append(types.Items(i).Name);
            m_typeIds.push_back(types.Items(i).Id);
        }
    }
    // RangeOf has a range for Today at any moment, so the optional can be read without a test.
    const PeriodRange today = *RangeOf(Today, m_clock());
    m_start = today.start;
    m_end = today.end;
    m_grid.SetSectionName(QStringLiteral("OverviewReport"));
    m_grid.Init(QStringLiteral("ReportWindowToday"), QStringLiteral("Id"));
    m_report.Init(PeriodProcedure, PeriodTitle);
    constexpr qint16 Left = 0;
    constexpr qint16 Centred = 2;
    // The columns are added in the order of this table. The staff column is the one whose caption
    // comes from the caller.
    const struct
    {
        const char* value;
        const char* text;
        QString caption;
        qint32 width;
        qint16 kind;
        bool onValue;
        qint16 alignment;
    } columns[] = {
        {"Login", "Login", QStringLiteral("In"), 2000, ReportFieldInfo::DateAndTime, true, Centred},
        {"Logout", "Logout", QStringLiteral("Out"), 2000, ReportFieldInfo::DateAndTime, true, Centred},
        {"VisitorID", "Name", QStringLiteral("Visitor"), 2300, ReportFieldInfo::VisitorName, false, Left},
        {"Company", "Company", QStringLiteral("Company"), 2000, ReportFieldInfo::PlainText, false, Left},
        {"HostID", "StaffName", memberOfStaffCaption, 2300, ReportFieldInfo::StaffName, false, Left},
        {"Dept", "Dept", QStringLiteral("Department"), 2300, ReportFieldInfo::PlainText, false, Left},
        {"Comments", "Comments", QStringLiteral("Comments"), 4300, ReportFieldInfo::PlainText, false, Left},
    };
    for (const auto& column : columns)
        m_grid.AddColumn(QString::fromLatin1(column.value), QString::fromLatin1(column.text), column.caption,
                         column.width, column.kind, column.onValue, column.alignment);
    // The lists start on "Today" and "All"; one load shows that.
    m_periodIndex = Today;
    m_typeIndex = 0;
    PeriodChange();
}

// The pointers lead into m_visit and are good only while it holds that visit. After a right-click,
// which leaves the host showing nobody, this makes the still selected visit current again.
void ReportsWindowModel::Activate()
{
    ReportedRoutine::Run(QStringLiteral("Form_Activate"), [&] {
        m_host.VisitorIsNow(m_visit ? &m_visit->Visitor : nullptr);
        m_host.StaffMemberIsNow(m_visit ? &m_visit->Staff : nullptr);
    });
}

void ReportsWindowModel::ChoosePeriod(int index)
{
    // An index outside the list, such as -1 for no choice, changes nothing.
    if (index < 0 || index >= PeriodEntries().size())
        return;
    m_periodIndex = index;
    if (index == Custom) {
        // The dialog may move the period into its calendars' range even when cancelled.
        if (!m_host.CustomDates(m_start, m_end))
            return;
    }
    PeriodChange();
}

void ReportsWindowModel::ChooseType(int index)
{
    if (index < 0 || index >= m_typeEntries.size())
        return;
    m_typeIndex = index;
    PeriodChange();
}

// Reads the clock anew on each call, so periods relative to now move along with it. The period
// text is built afresh before the visitor type is appended, so types do not pile up from one call
// to the next.
void ReportsWindowModel::PeriodChange()
{
    ReportedRoutine::Run(QStringLiteral("DurationChange"), [&] {
        if (const std::optional<PeriodRange> range = RangeOf(m_periodIndex, m_clock())) {
            m_start = range->start;
            m_end = range->end;
            m_periodText = range->text;
        } else if (m_periodIndex == Custom) {
            // The end is the first moment after the period, so one day less gives its last day: a
            // period from 100 to 107 is shown as day 100 to day 106.
            m_periodText = QStringLiteral("from ") + LbxBAS::FormatShortDate(m_start) + QStringLiteral(" to ") +
                           LbxBAS::FormatShortDate(m_end - 1);
        }
        // Index 0 is "All", which needs no mention in the title.
        if (m_typeIndex >= 1)
            m_periodText += QStringLiteral(" (of type ") + m_typeEntries.at(m_typeIndex) + QStringLiteral(")");
        Refresh();
        // Set after Refresh, which resets the line to the bare report title; the other way round
        // the period text would be lost.
        m_titleLine = QStringLiteral("Report: ") + m_report.Title + QStringLiteral(" ") + m_periodText;
    });
}

// Sends the stored report, dates and type as they stand, without consulting the clock. Callers
// that change the period go through PeriodChange first.
void ReportsWindowModel::Refresh()
{
    ReportedRoutine::Run(QStringLiteral("RefreshReport"), [&] {
        // The title names the report asked for even when its load fails or waits for the
        // running one.
        m_titleLine = QStringLiteral("Report: ") + m_report.Title;
        // The selected visit came from the rows about to be replaced, so it is dropped before the
        // grid gets the new query.
        NobodyCurrent();
        DBQuery query = LbxDatabase::Instance().CreateQuery(m_report.Sproc);
        query.AddDateParameter(QStringLiteral("@From"), m_start);
        query.AddDateParameter(QStringLiteral("@To"), m_end);
        m_report.AddArgsToQuery(query);
        // The parameter is left out altogether for "All". The ids have no entry for "All", hence
        // the step back by one.
        if (m_typeIndex >= 1)
            query.AddIntParameter(QStringLiteral("@VType"), m_typeIds.at(m_typeIndex - 1));
        m_grid.SetQuery(query);
    });
}

// Once this has run, the editors and the menu commands that need a visit do nothing, as do
// follow-ups given a mark, until another row is selected.
void ReportsWindowModel::NobodyCurrent()
{
    m_visit.reset();
    m_host.VisitorIsNow(nullptr);
    m_host.StaffMemberIsNow(nullptr);
}

void ReportsWindowModel::SelectPeriod(int index)
{
    // The index already matches, so the grid is reloaded for the dates held in m_start and m_end.
    if (m_periodIndex == index) {
        Refresh();
        return;
    }
    m_periodIndex = index;
    PeriodChange();
}

// Loads nothing by itself: the caller adds the report's own argument, if it has one, and then
// calls SelectPeriod or Refresh.
void ReportsWindowModel::StartReport(const QString& procedure, const QString& title)
{
    m_report.Init(procedure, title);
}

// Shared course of the four follow-up reports: settle the value, start the report, add the
// argument, load. For example, RepVisitor called with -1 while the visit's visitor has id 42 sets
// the caller's variable to 42 and runs the visitor report with that id. A value other than the
// mark is used as given and needs no selected visit.
template <typename Value, typename Selected, typename Title>
void ReportsWindowModel::FollowUp(const char* routine, Value& value, const Value& mark, Selected selected,
                                  const QString& procedure, const QString& argument, Title title)
{
    ReportedRoutine::Run(QString::fromLatin1(routine), [&] {
        if (value == mark) {
            if (!m_visit)
                return;
            // Copied out of the visit now, because the load at the end goes through NobodyCurrent,
            // which clears m_visit.
            value = selected(*m_visit);
        }
        StartReport(procedure, title(value));
        // Decided at compile time, since a plain if would need both calls to compile for text and
        // for numbers alike.
        if constexpr (std::is_same_v<Value, QString>)
            m_report.AddStringArg(argument, value);
        else
            m_report.AddLongArg(argument, value);
        // Comes last because it builds the query at once; an argument added afterwards would miss
        // it.
        SelectPeriod(All);
    });
}

// The mark is "||" and not an empty text, because a visit may have no company and the two cases
// must stay apart.
void ReportsWindowModel::RepCompany(QString& Company)
{
    FollowUp(
        "RepCompany", Company, QStringLiteral("||"), [](const EventData& visit) { return visit.Visitor.Company; },
        QStringLiteral("ReportWindowCompanyRange"), QStringLiteral("Company"),
        [](const QString& company) { return QStringLiteral("Visits made by people from ") + company; });
}

void ReportsWindowModel::RepDept(QString& Dept)
{
    FollowUp(
        "RepDept", Dept, QStringLiteral("||"), [](const EventData& visit) { return visit.Staff.Dept; },
        QStringLiteral("ReportWindowDeptRange"), QStringLiteral("Dept"),
        [](const QString& dept) {
            // An empty department is a real value here and gets its own wording, so the title does
            // not break off after "to".
            return QStringLiteral("Visits made ") +
                   (dept.isEmpty() ? QStringLiteral("with no department set") : QStringLiteral("to ") + dept);
        });
}

void ReportsWindowModel::RepVisitor(qint32& VisitorId)
{
    FollowUp(
        "RepVisitor", VisitorId, qint32(-1), [](const EventData& visit) { return visit.Visitor.VisitorId; },
        QStringLiteral("ReportWindowVisitorRange"), QStringLiteral("VisitorId"),
        [](qint32 id) { return QStringLiteral("Visits made by ") + LbxBASADO::GetVisitorNameById(id); });
}

void ReportsWindowModel::RepStaff(qint32& StaffId)
{
    FollowUp(
        "RepStaff", StaffId, qint32(-1), [](const EventData& visit) { return visit.Staff.StaffId; },
        QStringLiteral("ReportWindowStaffRange"), QStringLiteral("StaffId"),
        [](qint32 id) { return QStringLiteral("Visits to ") + LbxBASADO::GetStaffNameById(id); });
}

// Uses Refresh and not SelectPeriod, so the chosen period stays in the list and the title line
// carries no period text.
void ReportsWindowModel::VisitorsLoggedIn()
{
    StartReport(QStringLiteral("ReportWindowLoggedIn"), QStringLiteral("Visitors Logged In"));
    Refresh();
}

// The procedure is set back first, so that a follow-up report shown before does not stay in force
// under the new period.
void ReportsWindowModel::Last28DaysVisitors()
{
    StartReport(PeriodProcedure, PeriodTitle);
    SelectPeriod(Last28Days);
}

void ReportsWindowModel::TodaysVisitors()
{
    StartReport(PeriodProcedure, PeriodTitle);
    SelectPeriod(Today);
}

void ReportsWindowModel::YesterdaysVisitors()
{
    StartReport(PeriodProcedure, PeriodTitle);
    SelectPeriod(Yesterday);
}

// The test for a visit comes first, so the dialog does not open without one. A reload after saving
// also clears the selection, so a further edit needs a row to be selected again.
void ReportsWindowModel::EditVisitorRec()
{
    if (m_visit && m_host.Perform(Action::EditVisitor, SelectedVisitorId()))
        Refresh();
}

void ReportsWindowModel::EditStaffRec()
{
    if (m_visit && m_host.Perform(Action::EditStaff, SelectedStaffId()))
        Refresh();
}

void ReportsWindowModel::MenuRequest(qint32& Request)
{
    ReportedRoutine::Run(QStringLiteral("MenuRequest"), [&] {
        using namespace MenuCommand;
        // Both ids are 0 without a selected visit; needsVisit in the table keeps such a 0 from
        // being passed on as a record's id.
        const qint32 visitorId = SelectedVisitorId();
        const qint32 staffId = SelectedStaffId();
        // Each command with the id it acts on; adding a visitor needs no visit.
        const struct
        {
            qint32 command;
            Action action;
            qint32 id;
            bool needsVisit;
        } commands[] = {
            {GrabVisitorImage, Action::TakeVisitorPicture, visitorId, true},
            {GrabStaffImage, Action::TakeStaffPicture, staffId, true},
            {AddVisitor, Action::AddVisitor, 0, false},
            {LoadVisitorImage, Action::LoadVisitorPicture, visitorId, true},
            {LoadStaffImage, Action::LoadStaffPicture, staffId, true},
            {SaveVisitorImage, Action::SaveVisitorPicture, visitorId, true},
            {SaveStaffImage, Action::SaveStaffPicture, staffId, true},
        };
        // A request that is not in the table matches no entry and does nothing.
        for (const auto& entry : commands) {
            if (entry.command == Request && (m_visit || !entry.needsVisit))
                m_host.Perform(entry.action, entry.id);
        }
    });
}

// Loads into a local first, so m_visit holds either a fully loaded visit or none, not a
// half-filled one.
bool ReportsWindowModel::Select(const ReportRow& row)
{
    EventData visit;
    if (!visit.Load(row.RowId())) {
        m_visit.reset();
        return false;
    }
    m_visit = std::move(visit);
    return true;
}

void ReportsWindowModel::RecordSelected(const ReportRow& row)
{
    ReportedRoutine::Run(QStringLiteral("Report_RecordSelected"), [&] {
        if (Select(row)) {
            m_host.VisitorIsNow(&m_visit->Visitor);
            m_host.StaffMemberIsNow(&m_visit->Staff);
        }
    });
}

// Selects the row before the menu opens, because the chosen command works on m_visit while PopUp
// is still running.
void ReportsWindowModel::RecordRightClick(const ReportRow& row)
{
    ReportedRoutine::Run(QStringLiteral("Report_RecordRightClick"), [&] {
        if (!Select(row))
            return;
        // These references lead into m_visit, and a command chosen from the menu can reload the
        // report and clear it. Nothing may use them once PopUp has been called.
        const VisitorData& visitor = m_visit->Visitor;
        const StaffData& staff = m_visit->Staff;
        const QString visitorName = visitor.FormattedName();
        const QString staffName = staff.FormattedName();
        // The keys are the menu items' names. A department "Sales" gives "Visits to Sales", while
        // an empty one gets a caption of its own.
        const QHash<QString, QString> captions = {
            {QStringLiteral("RepCompanyVisits"), visitor.Company.isEmpty()
                                                     ? QStringLiteral("Visits with no company set")
                                                     : QStringLiteral("Visits by ") + visitor.Company},
            {QStringLiteral("RepDeptVisits"), staff.Dept.isEmpty() ? QStringLiteral("Visits with no department set")
                                                                   : QStringLiteral("Visits to ") + staff.Dept},
            {QStringLiteral("RepVisitorVisits"), QStringLiteral("Visits by ") + visitorName},
            {QStringLiteral("RepStaffVisits"), QStringLiteral("Visits to ") + staffName},
            {QStringLiteral("RepEditVisitor"), QStringLiteral("Edit ") + visitorName + QStringLiteral(" ...")},
            {QStringLiteral("RepEditStaff"), QStringLiteral("Edit ") + staffName + QStringLiteral(" ...")},
        };
        m_host.PopUp(captions);
        // The visit stays selected for the next command, but the main window shows nobody.
        m_host.VisitorIsNow(nullptr);
        m_host.StaffMemberIsNow(nullptr);
    });
}

// Checks for a printer first and for rows second, and stops at the first that is lacking, before
// the current printer has been touched.
void ReportsWindowModel::PrintReport()
{
    ReportedRoutine::Run(QStringLiteral("PrintReport_Click"), [&] {
        Printers& printers = Printers::Installed();
        if (!PrinterPresence::Check(printers))
            return;
        if (m_grid.RowCount() == 0) {
            RUtils::ShowError(QStringLiteral("There is no data in the report."), QStringLiteral("Error"));
            return;
        }
        const QString reportPrinter =
            Registry::GetString(QStringLiteral("Printing"), QStringLiteral("ReportPrinter"), {});
        {
            // Stays empty when no report printer is set, so nothing is switched or put back. The
            // block around it ends before the closing message, so the old printer is current again
            // while that message is open.
            std::optional<CurrentPrinterRestorer> restorer;
            if (!reportPrinter.isEmpty()) {
                // The current name has to be read before SelectPrinter changes it. With the
                // restorer already in place, the old printer also comes back if the selection or
                // the print throws.
                restorer.emplace(printers, printers.Current().DeviceName());
                printers.SelectPrinter(reportPrinter);
            }
            m_grid.PrintReport(ReportPrinterSettings{m_titleLine, true});
        }
        RUtils::ShowInfo(QStringLiteral("The report has been printed."), QStringLiteral("Note"));
    });
}
