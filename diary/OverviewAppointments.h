// The appointments window, a section window of the main window: the title band, the label of
// the list loaded (a click offers the preset lists), "Delete Old..." and the report grid of the
// appointments. A window over an AppointmentsWindowModel; it opens the dialogs the model asks
// for and passes the current visitor and host to the main window through its link.
#pragma once

#include "diary/AppointmentsWindowModel.h"
#include "shell/SectionWindow.h"
#include "visitors/MainScreenCommands.h"

#include <QWidget>
#include <functional>
#include <memory>

class LobbrixReport;
class QAction;
class QLabel;
class QMenu;

class OverviewAppointments : public QWidget, public SectionWindow, private AppointmentsWindowModel::Host
{
    Q_OBJECT

public:
    // What the window needs of the main window.
    struct MainWindowLink
    {
        std::function<void(const VisitorData*)> visitorIsNow;
        std::function<void(const StaffData*)> staffMemberIsNow;
        std::function<void()> delaySweep;
        // A menu or a menu item of the main window by name; nullptr for none.
        std::function<QMenu*(const QString&)> menu;
        std::function<QAction*(const QString&)> item;
        // The site's term for a member of staff.
        QString memberOfStaffCaption;
        // The main screen's photo and add commands.
        MainScreenCommands mainScreen;
        // The staff editor on a member: True when saved. Does nothing when unset.
        std::function<bool(qint32 staffId, QWidget* owner)> editStaff;
    };

    explicit OverviewAppointments(MainWindowLink link, QWidget* parent = nullptr);
    ~OverviewAppointments() override;

    AppointmentsWindowModel& Model() { return *m_model; }
    LobbrixReport& Grid() { return *m_grid; }

    void AppToday();
    void AppTomorrow();
    void AppThisWeek();
    void AppNextWeek();
    void AppAll();

    void MenuRequest(qint32& command) override;
    bool ShowsVisitorMenu() const override { return true; }
    bool ShowsStaffMenu() const override { return true; }
    void Activated() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void VisitorIsNow(const VisitorData* visitor) override;
    void StaffMemberIsNow(const StaffData* staff) override;
    void DelaySweep() override;
    bool Perform(AppointmentsWindowModel::Action action, qint32 id) override;
    void ShowLabel();
    void PopUp(const QString& menuName);

    MainWindowLink m_link;
    LobbrixReport* m_grid;
    QLabel* m_label;
    std::unique_ptr<AppointmentsWindowModel> m_model;
};
