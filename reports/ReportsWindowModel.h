// The reports window's state and decisions: which visit report the grid shows (the procedure and
// its own argument), over which period and for which visitor type, the title line, the visit
// that the clicked row selects and the follow-up reports and commands on it, and printing. What
// opens a dialog, shows the pop-up menu or reaches the main window goes through the Host, which
// the window implements and tests replace. The periods are taken from a clock, so that tests can
// fix the moment.
#pragma once

#include "database/EventData.h"
#include "reports/ReportParameters.h"

#include <QDateTime>
#include <QHash>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class LobbrixReportModel;
class ReportRow;

class ReportsWindowModel
{
public:
    enum class Action
    {
        EditVisitor,
        EditStaff,
        TakeVisitorPicture,
        TakeStaffPicture,
        AddVisitor,
        LoadVisitorPicture,
        LoadStaffPicture,
        SaveVisitorPicture,
        SaveStaffPicture,
    };

    class Host
    {
    public:
        virtual ~Host() = default;
        // Nullptr for nobody.
        virtual void VisitorIsNow(const VisitorData* visitor) = 0;
        virtual void StaffMemberIsNow(const StaffData* staff) = 0;
        // Runs the dialog or routine for the visitor's or member's id; True when it changed the record.
        virtual bool Perform(Action action, qint32 id) = 0;
        // The custom dates dialog on the period (date serials, by reference); True when confirmed.
        virtual bool CustomDates(double& start, double& end) = 0;
        // Shows the report pop-up with these captions by item name; the chosen item has run when
        // this returns.
        virtual void PopUp(const QHash<QString, QString>& captions) = 0;
    };

    // The entries of the period list, in order.
    enum Period
    {
        Today,
        Last60Minutes,
        Yesterday,
        ThisWeek,
        LastWeek,
        ThisMonth,
        Last28Days,
        All,
        Custom,
    };
    static QStringList PeriodEntries();

    // A period's start and end (date serials, the end the first moment after it) and its text
    // for the title line, at the moment now; nothing for Custom, which the dialog gives.
    struct PeriodRange
    {
        double start = 0;
        double end = 0;
        QString text;
    };
    static std::optional<PeriodRange> RangeOf(int period, const QDateTime& now);

    // Handles the grid's row selections and right-clicks from now on.
    ReportsWindowModel(LobbrixReportModel& grid, Host& host,
                       std::function<QDateTime()> clock = &QDateTime::currentDateTime);
    ~ReportsWindowModel();
    ReportsWindowModel(const ReportsWindowModel&) = delete;
    ReportsWindowModel& operator=(const ReportsWindowModel&) = delete;

    // Sets the grid up (its columns under the site's word for a member of staff), reads the
    // visitor types and shows today's visitors of every type.
    void Load(const QString& memberOfStaffCaption);
    // The window became active: the selected visit's visitor and host are current again.
    void Activate();

    // "All", then the name of each visitor type when the site has at least two.
    const QStringList& TypeEntries() const { return m_typeEntries; }
    bool TypeListEnabled() const { return m_typeEntries.size() > 1; }
    int PeriodIndex() const { return m_periodIndex; }
    int TypeIndex() const { return m_typeIndex; }
    // The user chose an entry of either list. Custom first asks for the dates; when the user
    // cancels, the list shows Custom and the report stays.
    void ChoosePeriod(int index);
    void ChooseType(int index);

    QString TitleLine() const { return m_titleLine; }
    double PeriodStart() const { return m_start; }
    double PeriodEnd() const { return m_end; }
    const ReportParameters& Report() const { return m_report; }
    const std::optional<EventData>& SelectedVisit() const { return m_visit; }

    // The follow-up reports. "||" for the company or department, and -1 for the visitor or member
    // of staff, stand for those of the selected visit and are replaced by them; without a
    // selected visit they do nothing. Each shows all the visits of the chosen visitor type.
    void RepCompany(QString& Company);
    void RepDept(QString& Dept);
    void RepVisitor(qint32& VisitorId);
    void RepStaff(qint32& StaffId);
    void VisitorsLoggedIn();
    void Last28DaysVisitors();
    void TodaysVisitors();
    void YesterdaysVisitors();
    // The editors on the selected visit's visitor or member of staff; the report is reloaded
    // when one saved. Nothing without a selected visit.
    void EditVisitorRec();
    void EditStaffRec();
    // The main window's record commands on the selected visit.
    void MenuRequest(qint32& Request);

    void RecordSelected(const ReportRow& row);
    void RecordRightClick(const ReportRow& row);

    // The Print Report button: the report on the report printer of the setting (the current
    // printer when there is none by that name), which stays the current one only for the job.
    void PrintReport();

private:
    void StartReport(const QString& procedure, const QString& title);
    // A follow-up report on the value, or on the selected visit's (taken by selected) when the
    // value is the mark, shown for the period "All".
    template <typename Value, typename Selected, typename Title>
    void FollowUp(const char* routine, Value& value, const Value& mark, Selected selected, const QString& procedure,
                  const QString& argument, Title title);
    // The list shows the period: reloaded when it shows it already, otherwise changed to it.
    void SelectPeriod(int index);
    void PeriodChange();
    void Refresh();
    void NobodyCurrent();
    // Loads the row's visit as the selected one; False (and none selected) when it is gone.
    bool Select(const ReportRow& row);
    qint32 SelectedVisitorId() const { return m_visit ? m_visit->Visitor.VisitorId : 0; }
    qint32 SelectedStaffId() const { return m_visit ? m_visit->Staff.StaffId : 0; }

    LobbrixReportModel& m_grid;
    Host& m_host;
    std::function<QDateTime()> m_clock;
    ReportParameters m_report;
    std::optional<EventData> m_visit;
    QStringList m_typeEntries{QStringLiteral("All")};
    std::vector<qint16> m_typeIds;
    int m_periodIndex = Today;
    int m_typeIndex = 0;
    double m_start = 0;
    double m_end = 0;
    QString m_periodText;
    QString m_titleLine = QStringLiteral("Reports");
    std::vector<QMetaObject::Connection> m_connections;
};
