// The reports window, a section window of the main window: the title line over a faded band, the
// report grid of visits, and at the bottom the period and visitor-type lists and Print Report. A
// window over a ReportsWindowModel: it copies the user's choices into it, shows its answers, opens
// the dialogs and the main window's report pop-up that the model asks for, and names the current
// visitor and member of staff to the main window through its link.
#pragma once

#include "reports/ReportsWindowModel.h"
#include "shell/SectionWindow.h"
#include "visitors/MainScreenCommands.h"

#include <QWidget>
#include <functional>
#include <memory>

class LobbrixReport;
class QAction;
class QComboBox;
class QLabel;
class QMenu;

class OverviewReports : public QWidget, public SectionWindow, private ReportsWindowModel::Host
{
    Q_OBJECT

public:
    struct MainWindowLink
    {
        std::function<void(const VisitorData*)> visitorIsNow;
        std::function<void(const StaffData*)> staffMemberIsNow;
        // A menu or a menu item of the main window by name; nullptr for none.
        std::function<QMenu*(const QString&)> menu;
        std::function<QAction*(const QString&)> item;
        // Shows the pop-up and runs the chosen item before it returns; the menu's own exec at the
        // mouse when unset (tests choose an item here).
        std::function<void(QMenu&)> popUp;
        // The site's term for a member of staff, the caption of the host column.
        QString memberOfStaffCaption;
        // The moment the periods are measured from; the clock when unset.
        std::function<QDateTime()> clock;
        // The main screen's photo and add commands.
        MainScreenCommands mainScreen;
        // The staff editor on a member: True when saved. Does nothing when unset.
        std::function<bool(qint32 staffId, QWidget* owner)> editStaff;
    };

    explicit OverviewReports(MainWindowLink link, QWidget* parent = nullptr);
    ~OverviewReports() override;

    ReportsWindowModel& Model() { return *m_model; }
    LobbrixReport& Grid() { return *m_grid; }

    // The members the main window's menus call; an error in one is logged under its name.
    void EditVisitorRec();
    void EditStaffRec();
    void RepCompany(QString& Company);
    void RepDept(QString& Dept);
    void RepVisitor(qint32& VisitorId);
    void RepStaff(qint32& StaffId);
    void VisitorsLoggedIn();
    void Last28DaysVisitors();
    void TodaysVisitors();
    void YesterdaysVisitors();

    void MenuRequest(qint32& command) override;
    bool ShowsVisitorMenu() const override { return true; }
    bool ShowsStaffMenu() const override { return true; }
    void Activated() override;

private:
    void VisitorIsNow(const VisitorData* visitor) override;
    void StaffMemberIsNow(const StaffData* staff) override;
    bool Perform(ReportsWindowModel::Action action, qint32 id) override;
    bool CustomDates(double& start, double& end) override;
    void PopUp(const QHash<QString, QString>& captions) override;
    // Runs a member, logging an error under its name, and shows the model's state afterwards.
    template <typename Body> void Run(const char* routine, Body&& body);
    void ShowState();

    MainWindowLink m_link;
    LobbrixReport* m_grid;
    QLabel* m_title;
    QComboBox* m_duration;
    QComboBox* m_type;
    std::unique_ptr<ReportsWindowModel> m_model;
};
