// The appointments window's state and decisions: which list of appointments the grid shows
// (all, today's, tomorrow's, this or next week's), the appointment, visitor and host that the
// selected row makes current, and the main window's commands on them. A command that needs a
// current appointment, visitor or host does nothing without one. What opens a dialog or reaches
// the main window goes through the Host, which the window implements (and tests replace).
#pragma once

#include "database/StaffData.h"
#include "database/VisitorData.h"
#include "diary/AppointmentDetails.h"

#include <QDate>
#include <QMetaObject>
#include <QString>
#include <optional>
#include <vector>

class LobbrixReportModel;
class RecordSet;
class ReportRow;

class AppointmentsWindowModel
{
public:
    // What the window does for a command, with the visitor's or host's id where it needs one.
    enum class Action
    {
        TakeVisitorPicture,
        TakeStaffPicture,
        AddVisitor,
        AddStaff,
        AttachMessage,
        LoadVisitorPicture,
        SaveVisitorPicture,
        EditVisitor,
        EditStaff,
        // The group editor with the appointment's id.
        EditGroupAppointment,
        // The single editor with CurrentAppointment().
        EditSingleAppointment,
    };

    class Host
    {
    public:
        virtual ~Host() = default;
        // Nullptr for nobody.
        virtual void VisitorIsNow(const VisitorData* visitor) = 0;
        virtual void StaffMemberIsNow(const StaffData* staff) = 0;
        // Postpones the main window's next periodic refresh.
        virtual void DelaySweep() = 0;
        // True when the dialog changed something.
        virtual bool Perform(Action action, qint32 id) = 0;
    };

    // The light grey of a group appointment's rows, 0x00BBGGRR.
    static constexpr qint32 GroupRowColour = 0xF0F0F0;

    // Handles the grid's row loads, selections and double-clicks from now on.
    AppointmentsWindowModel(LobbrixReportModel& grid, Host& host);
    ~AppointmentsWindowModel();
    AppointmentsWindowModel(const AppointmentsWindowModel&) = delete;
    AppointmentsWindowModel& operator=(const AppointmentsWindowModel&) = delete;

    // Sets the grid up (columns, the time bands) and loads all appointments.
    void Load(const QString& memberOfStaffCaption);
    // "All Appointments" and the others: which list is loaded.
    const QString& Label() const { return m_label; }

    void AppToday();
    void AppTomorrow();
    void AppAll();
    // The weeks run from Sunday: this week up to next Sunday, next week the seven days after.
    void AppThisWeek(const QDate& today = QDate::currentDate());
    void AppNextWeek(const QDate& today = QDate::currentDate());

    // The window became active: the grid is reloaded and nobody is current.
    void Activate();
    void MenuRequest(qint32& command);

    void RecordLoaded(ReportRow& row, RecordSet& record);
    void RecordSelected(const ReportRow& row);
    // Selects the row; True when the pop-up menu is to show, with these captions.
    bool RecordRightClick(const ReportRow& row);
    QString EditStaffCaption() const { return m_editStaffCaption; }
    QString EditVisitorCaption() const { return m_editVisitorCaption; }
    void RecordDoubleClick(const ReportRow& row);
    // Asks, and on Yes deletes the appointments before today.
    void DeleteOldApps(const QDate& today = QDate::currentDate());

    // The selected row's appointment, visitor and host; none while no row is selected.
    const std::optional<AppointmentDetails>& CurrentAppointment() const { return m_details; }
    const std::optional<VisitorData>& CurrentVisitor() const { return m_visitor; }
    const std::optional<StaffData>& CurrentStaff() const { return m_staff; }

private:
    void ShowList(const QString& procedure, const QString& label);
    void ShowRange(const QDate& from, const QDate& to, const QString& label);
    // Reloads the grid; with no row selected afterwards, nobody is current.
    void UpdateReport(bool keepSelection);
    void NobodyCurrent();
    // Makes the row's appointment current; False (and the grid reloaded) when it is gone.
    bool Select(const ReportRow& row);
    void EditCurrentAppointment(qint32 appointmentId, bool group);
    // Runs the dialog; when it changed something, the grid is reloaded keeping its row.
    void PerformAndRefresh(Action action, qint32 id);

    LobbrixReportModel& m_grid;
    Host& m_host;
    QString m_label = QStringLiteral("All Appointments");
    QString m_editStaffCaption;
    QString m_editVisitorCaption;
    std::optional<AppointmentDetails> m_details;
    std::optional<VisitorData> m_visitor;
    std::optional<StaffData> m_staff;
    std::vector<QMetaObject::Connection> m_connections;
};
