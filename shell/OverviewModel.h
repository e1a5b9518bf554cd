// The main screen's state and decisions, without its widgets: the shown pair (one visitor and one
// member of staff, the host) with their two panels and the action buttons, the lists of people
// signed in and of today's appointments with their titles and the picture strip, the log-in and
// log-out commands, the routed menu commands, and the heartbeat that cycles the rogues gallery
// and refreshes the screen. What opens a window or reaches the main window goes through the Host,
// which the window implements and tests replace.
//
// Messages left for a visitor open when the shown visitor changes, never on a refresh of the same
// visitor; the heartbeat therefore opens no window, and it skips its refresh while one runs or a
// message window is open. A command that needs a person or an appointment does nothing without it.
//
// A list's row stays highlighted only while it is what the screen shows: its visitor and host
// are the pair shown and the list still holds it. A person shown by any other road (a search
// box, a scanned code, a new visitor, the strip, the rogues gallery, a row of the other list),
// a cleared panel or a reload that loses the row takes the highlight off, and with the expected
// list's row goes the selected appointment, so that the appointment commands never act on a row
// the operator no longer sees highlighted.
#pragma once

#include "database/ErrorLogging.h"
#include "database/EventData.h"
#include "diary/AppointmentDetails.h"
#include "shell/OverviewSwipe.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QMetaObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class LobbrixReportModel;
class RecordSet;
class ReportRow;
class RoguesGalleryModel;

class OverviewModel
{
public:
    // The windows the commands open, with the id they act on.
    enum class Action
    {
        EditVisitor,
        EditStaff,
        BookAppointment, // the visitor's id; the host is ShownStaffId()
        AddMessage,
        TakeVisitorPicture,
        TakeStaffPicture,
        LoadVisitorPicture,
        LoadStaffPicture,
        SaveVisitorPicture,
        SaveStaffPicture,
        StaffPass,
        GroupSignIn,          // the group's id
        EditGroupAppointment, // the appointment's id
        ShowMessage,          // the message's id
    };

    // The main window the screen reports to: who is shown, the status line, the strip, the
    // rogues-gallery tile, and that something shown changed.
    class MainWindow
    {
    public:
        virtual ~MainWindow() = default;
        // Nullptr for nobody.
        virtual void VisitorIsNow(const VisitorData* visitor) = 0;
        virtual void StaffMemberIsNow(const StaffData* staff) = 0;
        virtual void ShowStatusMessage(const QString& text) = 0;
        virtual void DelaySweep() = 0;
        // The strip of coming visitors gets its entries.
        virtual void SetStripVisitors(const RVisitorList& visitors) = 0;
        // The main window's rogues-gallery tile; nullptr for none.
        virtual RoguesGalleryModel* Rogues() = 0;
        // Something the window shows changed: panels, buttons, titles.
        virtual void Changed() = 0;
    };
    // The windows the commands open. The sign-in window with a prepared visit comes with the
    // scanned-code road's window (OverviewSwipe::Window).
    class Windows
    {
    public:
        virtual ~Windows() = default;
        // True when the window changed something.
        virtual bool Perform(Action action, qint32 id) = 0;
        // The sign-out windows (single or group).
        virtual bool SignOut(EventData& visit, bool group) = 0;
        virtual bool EditSingleAppointment(AppointmentDetails& appointment) = 0;
        // The new visitor's id from the editor, -1 when cancelled; the new member's likewise.
        virtual qint32 NewVisitor(const QString& typedName) = 0;
        virtual qint32 NewStaff() = 0;
    };
    // All that the screen needs of the window that shows it.
    class Host : public MainWindow, public Windows, public OverviewSwipe::Window
    {
    };

    struct ButtonLook
    {
        bool enabled = false;
        bool visible = true;
        QString toolTip;
    };
    struct VisitorPanel
    {
        QString forename, surname, company, carReg, mobile;
        std::optional<QByteArray> image;
        bool warning = false;
        bool actions = true;
    };
    struct StaffPanel
    {
        QString forename, surname, dept, tel;
        std::optional<QByteArray> image;
        bool warning = false;
    };
    enum class ActiveList
    {
        LoggedIn,
        Expected
    };

    static constexpr qint32 WarningColour = 0x0000C9; // RGB(201, 0, 0) as 0x00BBGGRR
    static constexpr qint32 StaffColour = 0xC76100;   // RGB(0, 97, 199)
    static constexpr qint32 GroupRowColour = 0xF0F0F0;

    // Handles the lists' row events from now on.
    OverviewModel(LobbrixReportModel& loggedIn, LobbrixReportModel& expected, Host& host);
    ~OverviewModel();
    OverviewModel(const OverviewModel&) = delete;
    OverviewModel& operator=(const OverviewModel&) = delete;

    // The clock the heartbeat and the refresh read; the computer's by default.
    void SetClock(std::function<QDateTime()> now) { m_now = std::move(now); }

    // Form_Load: the lists are set up with the site's terms and the screen refreshed.
    void Load(const QString& memberOfStaffCaption, const QString& departmentCaption);
    // Form_Activate: the shown pair again and a refresh.
    void Activate();
    void RefreshScreen();
    void ReloadLoggedInList();
    void ReloadExpectedList();

    void LoadInVisitor(qint32 visitorId);
    void LoadInStaff(qint32 staffId);
    void ClearShownPeople();

    // The action buttons and commands. A button whose work fails (its person no longer stored,
    // the database gone) reports the error, naming what it was doing, and shows its people
    // again, so that a person who is gone leaves the screen.
    void LoginVisitor();
    void LogoutVisitor();
    void HandleLogout(EventData& visit);
    void BookAppointment();
    void EditVisitor();
    void EditStaff();
    void AddMessage();
    void MenuRequest(qint32& command);
    qint32 DoVisitorAdd(const QString& typedName);
    void AddStaff();
    // Shows the person and takes a photo of them; True when one was stored.
    bool TakeVisitorPicture(qint32 visitorId);
    bool TakeStaffPicture(qint32 staffId);
    // Prints the list of people signed in, on the report printer when one is set.
    void PrintMusterReport();
    void ReprintPassForVisitor(const VisitorData* visitor);
    // The open visit's id, -1 when none.
    static qint32 CurrentVisitOf(qint32 visitorId);

    void Heartbeat();
    void RogueClick();

    // A scanned text and the code of a visit, handed to the scanned-code road (OverviewSwipe).
    void ProcessSwipeRequest(const QString& scanned) { m_swipe.ProcessSwipeRequest(scanned); }
    void SwipeEvent(qint32 visitId) { m_swipe.SwipeEvent(visitId); }
    static QString BarcodeBoxCode(const QString& text) { return OverviewSwipe::BarcodeBoxCode(text); }

    // The lists' title clicks and the strip's photo clicks.
    void MarkActive(ActiveList list);
    void StripPhotoClick(const VisitorData& visitor, bool doubleClick);

    // The lists' row events (the lists' own signals reach them too).
    void ExpectedSelected(const ReportRow& row);
    void ExpectedDoubleClick(const ReportRow& row);
    // True when the appointment pop-up is to show, with these captions.
    bool ExpectedRightClick(const ReportRow& row);
    void LoggedInSelected(const ReportRow& row, bool doubleClick);

    // What the window shows.
    qint32 ShownVisitorId() const { return m_shownVisitorId; }
    qint32 ShownStaffId() const { return m_shownStaffId; }
    const VisitorPanel& Visitor() const { return m_visitorPanel; }
    const StaffPanel& Staff() const { return m_staffPanel; }
    // By button name: bLoginVisitor, bLogoutVisitor, bBookAppointment, bAddMessage, bEditVisitor,
    // bEditStaff; a name that is no button throws LbxError.
    const ButtonLook& Button(const QString& name) const;
    const QHash<QString, ButtonLook>& Buttons() const { return m_buttons; }
    QString LoggedInTitle() const;
    QString ExpectedTitle() const;
    ActiveList Active() const { return m_active; }
    QString DateText() const;
    QString EditStaffCaption() const { return m_editStaffCaption; }
    QString EditVisitorCaption() const { return m_editVisitorCaption; }
    qint32 NumberLoggedIn() const;
    const std::optional<AppointmentDetails>& SelectedAppointment() const { return m_selectedAppointment; }
    // What the main window's items that need an appointment follow.
    bool HasSelectedAppointment() const;

private:
    // The screen as the scanned-code road sees it.
    class SwipeScreen final : public OverviewSwipe::Screen
    {
    public:
        explicit SwipeScreen(OverviewModel& screen) : m_screen(screen) {}
        void LoadInVisitor(qint32 visitorId) override { m_screen.LoadInVisitor(visitorId); }
        void LoadInStaff(qint32 staffId) override { m_screen.LoadInStaff(staffId); }
        void HandleLogout(EventData& visit) override { m_screen.HandleLogout(visit); }
        void ShowStatus(const QString& text) override { m_screen.ShowStatus(text); }
        void RefreshScreen() override { m_screen.RefreshScreen(); }
        void ReloadLoggedInList() override { m_screen.ReloadLoggedInList(); }
        QDateTime Now() const override { return m_screen.Now(); }

    private:
        OverviewModel& m_screen;
    };

    void SetUpLists(const QString& memberOfStaffCaption, const QString& departmentCaption);
    void ReloadExpectedStrip();
    void BlankVisitor();
    // Puts the text in the status bar; aboutVisitor marks the line about the shown visitor,
    // which goes when that visitor does.
    void ShowStatus(const QString& text, bool aboutVisitor = false);
    void BlankStaff();
    void DoButtons();
    void ShowWaitingMessages(qint32 visitorId);
    void ShowVisitorStatusInformation(const VisitorData& visitor);
    // Loads the appointment into SelectedAppointment; False when it is gone.
    bool SelectAppointment(qint32 appointmentId);
    void PerformThenReloadExpected(Action action, qint32 id);
    // Runs an action button's work (see above); routine says what it does, for the error report.
    void RunButton(const QString& button, const QString& routine, const std::function<void()>& body);
    void EditSelectedAppointment();
    void DeleteSelectedAppointment();
    void ShowRogue(RecordSet& entry);
    LobbrixReportModel& List(ActiveList list) { return list == ActiveList::Expected ? m_expected : m_loggedIn; }
    // The id of the list's highlighted row, 0 when none.
    qint32 HighlightedRowId(ActiveList list);
    // Runs a list's row event, which shows the row's people and tells whether it could; then
    // that row is the highlighted one of its list, and the other list has none.
    void ShowFromRow(ActiveList list, qint32 rowId, const std::function<bool()>& show);
    // Takes the highlight off each list whose row is no longer what the screen shows.
    void FollowShownPair();
    void ForgetRow(ActiveList list);
    void RecordLoaded(ReportRow& row, RecordSet& record);
    QDateTime Now() const { return m_now(); }

    LobbrixReportModel& m_loggedIn;
    LobbrixReportModel& m_expected;
    Host& m_host;
    std::function<QDateTime()> m_now = [] { return QDateTime::currentDateTime(); };

    qint32 m_shownVisitorId = 0;
    bool m_statusAboutVisitor = false;
    QString m_shownVisitorName;
    qint32 m_shownStaffId = 0;
    QString m_shownStaffName;
    VisitorPanel m_visitorPanel;
    StaffPanel m_staffPanel;
    QHash<QString, ButtonLook> m_buttons;
    ActiveList m_active = ActiveList::LoggedIn;
    std::optional<AppointmentDetails> m_selectedAppointment;
    // The row of each list (logged-in, expected) that showed the pair, with that pair.
    struct RowShown
    {
        qint32 rowId = 0;
        qint32 visitorId = 0;
        qint32 staffId = 0;
    };
    std::optional<RowShown> m_rowShown[2];
    bool m_inRowEvent = false;
    QString m_editStaffCaption;
    QString m_editVisitorCaption;

    QDateTime m_nextRogueAt;
    qint32 m_rogueEntryId = 0;
    qint32 m_shownRogueEntryId = 0;
    bool m_rogueIsVisitor = false;
    QDateTime m_lastRefresh;
    bool m_refreshing = false;
    bool m_showingMessages = false;
    ErrorLogging::RepeatedFailures m_heartbeatFailures;
    std::vector<QMetaObject::Connection> m_connections;
    SwipeScreen m_swipeScreen{*this};
    OverviewSwipe m_swipe{m_swipeScreen, m_host};
};
