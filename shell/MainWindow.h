// The main window: the multiple-document frame that holds the section windows, with the menu bar,
// the pop-up menus that other windows show, the side bar and the toolbar strip. Record commands
// go by number to the active section window; the window tracks the shown visitor and staff
// member to enable the items that need them, signs the operator on and applies the operator's
// rights. Closing it is the program's shut-down.
//
// The supervisor items start locked and open only when a supervisor signs on, so that a window
// left open after a failed start-up offers nobody the supervisor's commands.
#pragma once

#include "database/ErrorLogging.h"
#include "database/StaffData.h"
#include "database/VisitorData.h"
#include "shell/MainMenuState.h"

#include <QDate>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class ConnectionSetup;
class DiaryItemScroller;
class OverviewDiary;
class InputBox;
class FirstRunSetup;
class LeftSectionButton;
class LobbrixEngineHost;
class Overview;
class OverviewAppointments;
class RoguesGallery;
class OverviewReports;
class OverviewVisitors;
class QAction;
class QCalendarWidget;
class SwipeReader;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class MainSideBarModel;
class MenuKeys;
class MainWindowTimers;
struct MainScreenCommands;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The program's main window, the one start-up gave RUtils::InitMultimon; nullptr before that.
    static MainWindow* Program();

    // An item or sub-menu of the menu table by name (nullptr for none), and a menu by name.
    QAction* Item(const QString& name) const;
    QMenu* MenuNamed(const QString& name) const;
    QMdiArea* MdiArea() const { return m_mdi; }
    QCalendarWidget* ThisMonth() const { return m_thisMonth; }
    // The diary ticker below the month view.
    DiaryItemScroller* EventsOn() const { return m_eventsOn; }
    // The diary window, made on first use.
    OverviewDiary* ShowDiary();
    // Reloads the ticker for the date and marks the diary days of its month in the month view;
    // an invalid date means the month view's date.
    void UpdateEventsOn(const QDateTime& date);
    // A day of the month that the month view shows: its selected day when that is in the shown
    // month, else the shown month's first day.
    QDate MonthViewDate() const;
    // The clock-driven work: the general timer (10 s) and the heartbeat (2 s) run from the
    // window's creation and act once start-up is complete.
    MainWindowTimers& Timers() { return *m_timers; }
    MainSideBarModel& SideBar() { return *m_sideBar; }
    QTimer* TheTimer() const { return m_theTimer; }
    QTimer* HeartbeatTimer() const { return m_heartbeat; }
    LeftSectionButton* SectionButton(const QString& name) const;

    // Opens a section window in the frame (it should implement SectionWindow).
    QMdiSubWindow* AddSectionWindow(QWidget* window);

    // The main screen, made by the start-up's "Showing overview" step and filling the frame;
    // nullptr before.
    Overview* CreateOverview();
    Overview* MainScreen() const;
    RoguesGallery* Rogues() const { return m_rogues; }
    // Marks the side-bar button of the active section window.
    void ChangeOfForm();

    // The appointments window, opened on first use, shown and made the active one.
    OverviewAppointments* ShowAppointments();
    // The reports window, opened on first use, shown and made the active one.
    OverviewReports* ShowReports();
    // The visitor list window, opened on first use, shown and made the active one.
    OverviewVisitors* ShowVisitors();
    // Shows the single shop window, opening it (and downloading the catalogue) on first use.
    void ShowConsumables();

    // Sends the command to the active section window's MenuRequest; nothing without one.
    void RouteMenuCommand(qint32 command);

    // Called by the section windows whenever the person they show changes; nullptr for nobody.
    void VisitorIsNow(const VisitorData* visitor);
    void StaffMemberIsNow(const StaffData* staff);
    const std::optional<VisitorData>& ShownVisitor() const { return m_shownVisitor; }
    const std::optional<StaffData>& ShownStaff() const { return m_shownStaff; }

    // Signs an operator on (the sign-on window); True when one signed on. The title becomes
    // "Lobbrix - " and the name, and the operator's rights are applied.
    bool LoginUser(bool alwaysAsk);

    // The start-up's settings of the menus: the site's own terms and the bureau switch.
    void ApplySiteTerms();
    void SetHomePageCaption(const QString& oemName);
    void SetMaintenanceMode(bool on);
    void SetConnectionSetup(ConnectionSetup* setup) { m_connectionSetup = setup; }
    // The set-up that a sign-on offers when there are no accounts.
    void SetFirstRunSetup(FirstRunSetup* setup) { m_firstRunSetup = setup; }
    // Starts (False) or stops (True) the wait for the first activation.
    void SetActivatedOnce(bool activated) { m_activatedOnce = activated; }
    // Puts the periodic refresh off to one minute from now.
    void DelaySweep();

    // The status bar's message panel.
    void ShowMsg(const QString& text);
    QString Msg() const;
    // The status bar's count of people signed in.
    QString CountPanel() const;
    // The code being read from the serial reader or typed at "Scan Barcode".
    QString SwipeBuffer() const;
    void SetSwipeBuffer(const QString& text);
    SwipeReader& Reader() { return *m_swipeReader; }

    // The named menu items and side-bar buttons that reach neither a handler nor a routed command
    // and carry no reason in the menu table for it; empty while every command does something.
    QStringList ItemsWithoutHandler() const;
    // Every menu item and side-bar button passes the gate on its way to its handler, which then
    // runs only when the gate says so. A test's gate records what was reached and holds back the
    // commands that would start other programs.
    using CommandGate = std::function<bool(const QString& item)>;
    void SetCommandGate(CommandGate gate) { m_gate = std::move(gate); }

    // The side bar's Home Page button: the main screen shown and brought to the front, the input
    // focus in its scanned-code box.
    void ShowHomePage();

    // What the last shut-down did, in order.
    const QStringList& ShutdownSteps() const { return m_shutdownSteps; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void BuildMenus();
    void BuildSideBar();
    void BuildTimers();
    void BuildSideBarModel();
    void ConnectActions();
    // Connects the named item's signal to the action, through the gate.
    template <typename Sender, typename Signal>
    void Connect(const QString& name, Sender* sender, Signal signal, const std::function<void()>& action);
    void On(const QString& item, const std::function<void()>& action);
    void OnButton(const QString& button, const std::function<void()>& action);
    // The gate's answer for the item, which is marked as reached.
    bool Pass(const QString& item);
    // Home Page, then the input focus in the main screen's visitor or staff search box.
    void SearchByName(bool staff);
    // The Window menu's Arrange Icons: the minimised section windows in a row along the bottom.
    void ArrangeIcons();
    void ChangeTimeDate();
    void ApplyOperatorRights();
    void ApplyMenuState();
    void SectionActivated(QMdiSubWindow* window);
    void ShutDown();
    void FirstActivation();

    void DeleteMemberOfStaff();
    // The side bar's Staff button: the staff window, opened once and brought to the front.
    void ShowStaffWindow();
    // The Report menu, the report pop-up and the side bar's Reports button.
    void ConnectReports();
    // The link of a section window to this window: its current people, menus and items.
    template <typename Link> Link SectionLink();
    // The main screen's photo and add commands for a section window.
    MainScreenCommands MainScreenCommandsForSection();
    void RaiseSection(QWidget* window);
    // Shows the section window maximised in the frame and makes it the active one.
    void ShowSection(QMdiSubWindow* sub);
    // Puts the section window back to maximised whenever it is left otherwise while shown.
    void KeepMaximised(QMdiSubWindow* sub);
    void EditVisitorPass();
    void OpenManual();
    void OpenSupport();
    void RunOnlineUpdates();
    void ScanBarcode();
    static void SelectScannerSource();

    QMdiArea* m_mdi;
    QCalendarWidget* m_thisMonth = nullptr;
    DiaryItemScroller* m_eventsOn = nullptr;
    QPointer<OverviewDiary> m_diary;
    QLabel* m_statusText = nullptr;
    QLabel* m_countText = nullptr;
    std::unique_ptr<MainSideBarModel> m_sideBar;
    std::unique_ptr<MainWindowTimers> m_timers;
    QTimer* m_theTimer = nullptr;
    QTimer* m_heartbeat = nullptr;
    // The failures logged during a general tick, each reported once until a tick succeeds.
    ErrorLogging::RepeatedFailures m_generalFailures;
    QHash<QString, QAction*> m_items;
    // The items and buttons given a handler or a routed command.
    QSet<QString> m_handled;
    CommandGate m_gate;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, LeftSectionButton*> m_sectionButtons;
    MainMenuState m_menuState;
    std::optional<VisitorData> m_shownVisitor;
    std::optional<StaffData> m_shownStaff;
    // Answers the pass fields of layouts drawn without a visit, and the designer's field requests.
    std::unique_ptr<LobbrixEngineHost> m_engineHost;
    QPointer<QMdiSubWindow> m_staffWindow;
    ConnectionSetup* m_connectionSetup = nullptr;
    FirstRunSetup* m_firstRunSetup = nullptr;
    std::unique_ptr<SwipeReader> m_swipeReader;
    // The menus' keys, which win over the boxes and lists of the window.
    MenuKeys* m_menuKeys = nullptr;
    bool m_activatedOnce = true;
    bool m_shutDown = false;
    QStringList m_shutdownSteps;
    QPointer<OverviewAppointments> m_appointments;
    QPointer<Overview> m_overview;
    RoguesGallery* m_rogues = nullptr;
    QPointer<OverviewReports> m_reports;
    QPointer<OverviewVisitors> m_visitors;
    QPointer<QMdiSubWindow> m_consumables;
    bool m_consumablesLoading = false;
    std::unique_ptr<InputBox> m_shopInput;
};
