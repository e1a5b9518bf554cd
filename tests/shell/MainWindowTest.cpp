// The main window: record commands routed to the active section window (and to nobody without
// one), the Visitor and Staff menus of each section, the operator's rights after each sign-on,
// the items that need a shown person (nobody is shown while the shop is active), the side-bar
// button of the active section, and the order of the shut-down.
#include "FrontDeskTest.h"

#include "ScriptedInputBox.h"
#include "consumables/OverviewConsumables.h"
#include "controls/LeftSectionButton.h"
#include "diary/DiaryItemDetails.h"
#include "diary/DiaryItemScroller.h"
#include "foundation/LbxUtilsImageRecord.h"
#include "foundation/Registry.h"
#include "rendering/QorImage.h"
#include "reports/LobbrixReport.h"
#include "shell/DoUserLogin.h"
#include "shell/LobbrixStartup.h"
#include "shell/MainWindow.h"
#include "shell/MenuCommand.h"
#include "shell/Overview.h"
#include "shell/SectionWindow.h"
#include "staff/OverviewStaff.h"
#include "visitors/LbxBAS.h"
#include "visitors/LbxBASADO.h"
#include "visitors/LobbrixState.h"
#include "visitors/RoguesGallery.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace {

// Drives a whole MainWindow through its menu items, sign-on dialog, timers and section windows,
// and checks the results in item states, texts, recorded steps and database rows. RecordingSection
// takes the place of a section: it lists the commands routed to it and answers the two menu
// questions from its constructor flags. The fixture holds the window and the short helpers that
// reach items by name. Several tests also set LobbrixState::Program(), which the window reads, so
// those fields must be set before the sign-on or timer tick that depends on them.
class RecordingSection : public QWidget, public SectionWindow
{
public:
    // The title is more than decoration: the shut-down test finds it again in the recorded steps,
    // as in "Unloaded Staff".
    RecordingSection(const QString& title, bool visitorMenu, bool staffMenu)
        : m_visitorMenu(visitorMenu), m_staffMenu(staffMenu)
    {
        setWindowTitle(title);
    }

    // The command arrives by reference; it is copied into the list and left unchanged for the
    // caller.
    void MenuRequest(qint32& command) override { commands.append(command); }
    bool ShowsVisitorMenu() const override { return m_visitorMenu; }
    bool ShowsStaffMenu() const override { return m_staffMenu; }

    // Commands in order of arrival, so a test can check both the order and that nothing extra
    // came.
    QList<qint32> commands;

private:
    bool m_visitorMenu;
    bool m_staffMenu;
};

class MainWindowTest : public FrontDeskTest
{
protected:
    // Triggers the action itself, so no menu has to be opened and the window need not be on
    // screen.
    void Choose(const char* item) { window.Item(QString::fromLatin1(item))->trigger(); }
    bool Enabled(const char* item) { return window.Item(QString::fromLatin1(item))->isEnabled(); }
    // Reads the action's own visible flag, which does not depend on the window being shown.
    bool Visible(const char* item) { return window.Item(QString::fromLatin1(item))->isVisible(); }

    // Signs on through the window, choosing the account and typing the password.
    bool SignOnAs(const QString& name, const QString& password)
    {
        // The handler has to be in place before LoginUser() brings up the dialog. It holds copies
        // of name and password, so it does not depend on the life of the parameters.
        WhenSignOnShows([name, password](QDialog& dialog) {
            auto& signOn = static_cast<DoUserLogin&>(dialog);
            // findText() gives -1 for an unknown name, which clears the selection instead of
            // choosing another account.
            signOn.NameList()->setCurrentIndex(signOn.NameList()->findText(name));
            QTest::keyClicks(signOn.PasswordBox(), password);
            QTest::mouseClick(signOn.OkButton(), Qt::LeftButton);
        });
        // With true the operator is asked through the dialog; the rights test also passes false,
        // to sign on the operator already named in the program state.
        return window.LoginUser(true);
    }

    // True only when all four supervisor items are open together.
    bool SupervisorItemsOpen()
    {
        return Visible("AdminTitle") && Enabled("mnuSelectTWAINSource") && Enabled("VisitorSupervisorMenu") &&
               Enabled("StaffSupervisorMenu");
    }
    // This is not the negation of SupervisorItemsOpen(). With a visible title but a locked staff
    // menu both helpers return false, so a half-applied change of rights fails whichever one is
    // expected.
    bool SupervisorItemsLocked()
    {
        return !Visible("AdminTitle") && !Enabled("mnuSelectTWAINSource") && !Enabled("VisitorSupervisorMenu") &&
               !Enabled("StaffSupervisorMenu");
    }

    // Built anew for each test, after the FrontDeskTest base and destroyed before it, so the
    // window can rely on what the base class holds.
    MainWindow window;
};

// The two sections have opposite menu flags, so one change of the active window shows in the
// routing and in the menus at once.
TEST_P(MainWindowTest, CommandsGoToTheActiveSectionWindowAndToNobodyWithoutOne)
{
    // Without a section window nothing happens.
    Choose("HideRecords");
    Choose("AddStaff");

    // The test goes on reading these pointers after handing the widgets over and never deletes
    // them; they belong to the window from AddSectionWindow() on.
    auto* overview = new RecordingSection(QStringLiteral("Overview"), true, true);
    auto* diary = new RecordingSection(QStringLiteral("Diary"), false, false);
    QMdiSubWindow* overviewWindow = window.AddSectionWindow(overview);
    Choose("HideRecords");
    Choose("AddStaff");
    // Exactly two entries also show that the choices made before any section existed were dropped
    // and not kept for the first one to arrive.
    EXPECT_EQ(overview->commands, (QList<qint32>{MenuCommand::HideRecords, MenuCommand::AddStaff}));

    // Adding a window also makes it active, so the diary's two false flags hide both menus without
    // a further call.
    window.AddSectionWindow(diary);
    EXPECT_FALSE(Visible("VisitorTitle"));
    EXPECT_FALSE(Visible("StaffTitle"));
    Choose("HideRecords");
    EXPECT_EQ(diary->commands, QList<qint32>{MenuCommand::HideRecords});
    // Still two, so the third command went to the diary alone and not to both windows.
    EXPECT_EQ(overview->commands.size(), 2);

    // Here an existing window is activated, not added; the menus have to follow this path too.
    window.MdiArea()->setActiveSubWindow(overviewWindow);
    EXPECT_TRUE(Visible("VisitorTitle"));
    EXPECT_TRUE(Visible("StaffTitle"));
    // Calls the routing directly, without a menu item, and must reach the same active section.
    window.RouteMenuCommand(MenuCommand::PeriodicRefresh);
    EXPECT_EQ(overview->commands.last(), MenuCommand::PeriodicRefresh);
}

// Each section has an object name that differs from its button's name: OverviewStaff belongs to
// bStaff, and Overview to bHomePage.
TEST_P(MainWindowTest, TheActiveSectionWindowsButtonIsShownPressed)
{
    auto* overview = new RecordingSection(QStringLiteral("Overview"), true, true);
    // Object names are set before the windows are added, because adding activates the window and
    // the pressed button follows the activation.
    overview->setObjectName(QStringLiteral("Overview"));
    auto* staff = new RecordingSection(QStringLiteral("Staff"), false, true);
    staff->setObjectName(QStringLiteral("OverviewStaff"));
    QMdiSubWindow* overviewWindow = window.AddSectionWindow(overview);
    window.AddSectionWindow(staff);
    const auto down = [this](const char* button) { return window.SectionButton(QString::fromLatin1(button))->Down(); };
    EXPECT_TRUE(down("bStaff"));
    EXPECT_FALSE(down("bHomePage"));
    window.MdiArea()->setActiveSubWindow(overviewWindow);
    EXPECT_TRUE(down("bHomePage"));
    EXPECT_FALSE(down("bStaff"));
    // A button whose section was never opened stays up through both changes.
    EXPECT_FALSE(down("bAppointments"));
}

// Walks one window from nobody to Clerk, to Boss, through a cancelled dialog and back to Clerk, so
// rights have to be withdrawn as well as granted.
TEST_P(MainWindowTest, TheOperatorsRightsAreAppliedAtEverySignOn)
{
    AddUser(QStringLiteral("Clerk"));
    // The last argument makes Boss a supervisor; Clerk is added without it.
    AddUser(QStringLiteral("Boss"), QStringLiteral("Boss password 1"), true);
    EXPECT_TRUE(SupervisorItemsLocked()) << "nobody is signed on yet";

    // Written in lower case on purpose: the account is still found, and the title below shows the
    // stored spelling, "Clerk".
    LobbrixState::Program().OperatorName = QStringLiteral("clerk");
    ASSERT_TRUE(window.LoginUser(false));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Lobbrix - Clerk"));
    EXPECT_TRUE(SupervisorItemsLocked());

    ASSERT_TRUE(SignOnAs(QStringLiteral("Boss"), QStringLiteral("Boss password 1")));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Lobbrix - Boss"));
    EXPECT_TRUE(SupervisorItemsOpen());

    // A cancelled sign-on leaves the operator, the title and the rights as they were.
    WhenSignOnShows([](QDialog& dialog) { dialog.reject(); });
    // The false result is how a caller learns that the operator did not change.
    EXPECT_FALSE(window.LoginUser(true));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Lobbrix - Boss"));
    EXPECT_TRUE(SupervisorItemsOpen());

    // Clerk was added without a password, so an empty one signs on.
    ASSERT_TRUE(SignOnAs(QStringLiteral("Clerk"), QString()));
    EXPECT_TRUE(SupervisorItemsLocked());
}

// Builds up the state step by step: visitor alone, visitor and host, supervisor, signed-in
// visitor, and at last no visitor.
TEST_P(MainWindowTest, ItemsFollowTheShownPeople)
{
    AddUser(QStringLiteral("Boss"), QStringLiteral("pw"), true);
    // The exclamation mark separates surname and first name in the stored form; "Smith!John" is
    // shown as "Smith, John".
    const VisitorData visitor =
        LbxBAS::LoadVisitorData(AddVisitor(QStringLiteral("Smith!John"), QStringLiteral("Acme")));
    const StaffData host = LbxBAS::LoadStaffData(AddStaff(QStringLiteral("Jones!Mary"), QStringLiteral("Sales")));

    window.VisitorIsNow(&visitor);
    // Login and BookIn need both a visitor and a host, so they stay locked until
    // StaffMemberIsNow() below, while LogHimOut needs the visitor only.
    EXPECT_FALSE(Enabled("Login"));
    EXPECT_FALSE(Enabled("BookIn"));
    EXPECT_TRUE(Enabled("LogHimOut"));
    EXPECT_FALSE(Enabled("mnuReprintPass")) << "not signed in";
    EXPECT_FALSE(Enabled("DeleteVisitorsRecord")) << "no supervisor";
    EXPECT_EQ(window.Item(QStringLiteral("SVisitorReport"))->text(), QStringLiteral("Visits made by Smith, John"));
    EXPECT_EQ(window.Item(QStringLiteral("VisitorsFromCompany"))->text(), QStringLiteral("Visits from Acme"));

    window.StaffMemberIsNow(&host);
    EXPECT_TRUE(Enabled("Login"));
    EXPECT_TRUE(Enabled("BookIn"));
    EXPECT_FALSE(Enabled("DeleteMember"));
    EXPECT_EQ(window.Item(QStringLiteral("DeptVisitorReport"))->text(), QStringLiteral("Visits to Sales"));

    // The delete items open for a supervisor at once.
    ASSERT_TRUE(SignOnAs(QStringLiteral("Boss"), QStringLiteral("pw")));
    // Neither person is shown again after the sign-on; the new rights alone must reopen the items.
    EXPECT_TRUE(Enabled("DeleteVisitorsRecord"));
    EXPECT_TRUE(Enabled("DeleteMember"));

    EventData visit;
    visit.Init(visitor.VisitorId, host.StaffId);
    ASSERT_TRUE(LbxBASADO::LoginVisitor(visit)) << Messages().toStdString();
    // The visit was written straight to the database, so the window has to be told again. The
    // visitor copy passed is the one loaded before the visit, so the signed-in state cannot come
    // from it.
    window.VisitorIsNow(&visitor);
    EXPECT_TRUE(Enabled("mnuReprintPass"));

    window.VisitorIsNow(nullptr);
    EXPECT_FALSE(Enabled("SVisitorReport"));
    // The host is still shown here, yet Login closes, because one of the two people is missing.
    EXPECT_FALSE(Enabled("Login"));
    EXPECT_FALSE(Enabled("mnuReprintPass"));
    // The item is only disabled; its text keeps the last visitor's name.
    EXPECT_EQ(window.Item(QStringLiteral("SVisitorReport"))->text(), QStringLiteral("Visits made by Smith, John"));
    EXPECT_FALSE(window.ShownVisitor().has_value());
}

// Adding the consumables section must clear both people, not just grey out their items.
TEST_P(MainWindowTest, NobodyIsCurrentWhileTheShopIsActive)
{
    const VisitorData visitor =
        LbxBAS::LoadVisitorData(AddVisitor(QStringLiteral("Smith!John"), QStringLiteral("Acme")));
    const StaffData host = LbxBAS::LoadStaffData(AddStaff(QStringLiteral("Jones!Mary"), QStringLiteral("Sales")));
    window.AddSectionWindow(new RecordingSection(QStringLiteral("Overview"), true, true));
    window.VisitorIsNow(&visitor);
    window.StaffMemberIsNow(&host);
    const char* personItems[] = {"SVisitorReport", "VisitorsFromCompany", "StaffVisitorReport", "DeptVisitorReport"};
    // Asserted first, since items that were never enabled would make the later checks pass for
    // nothing.
    for (const char* item : personItems)
        ASSERT_TRUE(Enabled(item)) << item;

    ScriptedInputBox input;
    window.AddSectionWindow(new Consumables::OverviewConsumables(input));
    for (const char* item : personItems)
        EXPECT_FALSE(Enabled(item)) << item;
    EXPECT_FALSE(window.ShownVisitor().has_value());
    EXPECT_FALSE(window.ShownStaff().has_value());
}

TEST_P(MainWindowTest, ShutDownSavesThePlacementAndUnloadsTheOtherWindowsLastFirst)
{
    // Shown first, so that being invisible after the exit means something.
    window.show();
    window.AddSectionWindow(new RecordingSection(QStringLiteral("Overview"), true, true));
    window.AddSectionWindow(new RecordingSection(QStringLiteral("Staff"), false, true));
    // Without a parent this is a separate top-level window outside the MDI area. It lives on the
    // stack, so the shut-down may close it but must not delete it.
    QWidget other;
    other.setWindowTitle(QStringLiteral("Car Registrations"));
    other.show();

    Choose("ExitProgram");
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(other.isVisible());
    // The placement comes first, then the sections in reverse order of adding, Staff before
    // Overview, and the separate window last.
    EXPECT_EQ(window.ShutdownSteps(),
              (QStringList{QStringLiteral("Saved Main-Window"), QStringLiteral("Unloaded Staff"),
                           QStringLiteral("Unloaded Overview"), QStringLiteral("Unloaded Car Registrations")}));
    // Either outcome will do: the sub-windows are gone from the area, or they remain but are
    // hidden.
    EXPECT_TRUE(window.MdiArea()->subWindowList().isEmpty() ||
                std::none_of(window.MdiArea()->subWindowList().cbegin(), window.MdiArea()->subWindowList().cend(),
                             [](QMdiSubWindow* sub) { return sub->isVisible(); }));
    // The fallback is 0, so a positive width can only come from a saved value.
    EXPECT_GT(Registry::GetLong(QStringLiteral("Main-Window"), QStringLiteral("Width"), 0), 0);
    EXPECT_TRUE(m_notifier.Messages().empty()) << "nothing asks for confirmation";
}

TEST_P(MainWindowTest, TheTimersKeepTheSideBarAndTheCountPanelCurrent)
{
    EXPECT_EQ(window.TheTimer()->interval(), 10000);
    EXPECT_EQ(window.HeartbeatTimer()->interval(), 2000);
    EXPECT_TRUE(window.TheTimer()->isActive());
    EXPECT_TRUE(window.HeartbeatTimer()->isActive());
    EXPECT_EQ(window.CountPanel(), QStringLiteral("People Logged-in"));
    const QDate today = QDate::currentDate();
    // Goes to the first of this month before adding a month, so a long month cannot disturb the
    // result: 31 January gives 1 January, 1 February and then 5 February.
    const QDate nextMonth = QDate(today.year(), today.month(), 1).addMonths(1).addDays(4);
    for (const QDate& day : {today, nextMonth}) {
        DiaryItemDetails entry;
        entry.Period = QDateTime(day, QTime(0, 0));
        entry.Title = QStringLiteral("Fire drill");
        ASSERT_TRUE(entry.Save()) << Messages().toStdString();
    }
    auto* section = new RecordingSection(QStringLiteral("Overview"), true, true);
    window.AddSectionWindow(section);
    // Moved three months back so that the jump to today is visible.
    window.ThisMonth()->setSelectedDate(today.addMonths(-3));
    // Fires the timer's signal at once instead of waiting ten seconds for it.
    const auto generalTick = [this] { QMetaObject::invokeMethod(window.TheTimer(), "timeout"); };

    LobbrixState::Program().StartupComplete = false;
    generalTick();
    EXPECT_TRUE(section->commands.isEmpty());
    EXPECT_EQ(window.CountPanel(), QStringLiteral("People Logged-in"));

    // The first tick after start-up is a day change: today in the month view and the ticker.
    LobbrixState::Program().StartupComplete = true;
    generalTick();
    EXPECT_EQ(section->commands, QList<qint32>{MenuCommand::PeriodicRefresh});
    EXPECT_EQ(window.ThisMonth()->selectedDate(), today);
    EXPECT_EQ(window.EventsOn()->GetDate().date(), today);
    EXPECT_EQ(window.EventsOn()->Count(), 1);
    EXPECT_EQ(window.ThisMonth()->dateTextFormat(today).fontWeight(), QFont::Bold);
    EXPECT_EQ(window.CountPanel(), QStringLiteral("None"));

    // Another month shown: its diary days are marked; a click on a day moves the ticker there.
    window.ThisMonth()->showNextMonth();
    EXPECT_EQ(window.MonthViewDate(), QDate(nextMonth.year(), nextMonth.month(), 1));
    EXPECT_EQ(window.ThisMonth()->dateTextFormat(nextMonth).fontWeight(), QFont::Bold);
    // The day after has no entry, so bold type marks single days and not the whole month.
    EXPECT_NE(window.ThisMonth()->dateTextFormat(nextMonth.addDays(1)).fontWeight(), QFont::Bold);
    // Emitting the signal stands for a mouse click on that day.
    emit window.ThisMonth()->clicked(nextMonth);
    EXPECT_EQ(window.EventsOn()->GetDate().date(), nextMonth);

    // Within the minute nothing more is routed.
    window.DelaySweep();
    generalTick();
    EXPECT_EQ(section->commands.size(), 1);
    EXPECT_TRUE(m_notifier.Messages().empty()) << m_notifier.Shown().toStdString();
}

TEST_P(MainWindowTest, TheHeartbeatTurnsTheRoguesGalleryOnceStartUpIsComplete)
{
    const qint32 excluded = AddVisitor(QStringLiteral("Black!Bill"));
    VisitorData().Exclude(excluded);
    // A photo is saved as well as the exclusion, so the gallery has one person to show.
    VisitorData().SaveVisitorImage(LbxUtils::FileToImageRecord(QByteArray("photo"), QDate::currentDate()), excluded);
    // The overview has to exist before the heartbeat, as it brings the gallery that Rogues()
    // returns.
    window.CreateOverview();
    const auto heartbeat = [this] { QMetaObject::invokeMethod(window.HeartbeatTimer(), "timeout"); };

    LobbrixState::Program().StartupComplete = false;
    heartbeat();
    // An id of 0 means that the gallery shows nobody yet.
    EXPECT_EQ(window.Rogues()->Model().RogueId, 0);
    LobbrixState::Program().StartupComplete = true;
    heartbeat();
    EXPECT_EQ(window.Rogues()->Model().RogueId, excluded);
    EXPECT_TRUE(window.Rogues()->Model().ToolTip().startsWith(QStringLiteral("Black, Bill Excluded on ")));
}

// Staff > Delete Member of Staff marks the shown member as left: the open staff window's list of
// current staff loses the member at once.
TEST_P(MainWindowTest, DeleteMemberOfStaffTakesTheMemberOutOfTheCurrentStaffList)
{
    // Deleting a member needs a supervisor; for other operators the item stays locked.
    AddUser(QStringLiteral("Boss"), QStringLiteral("pw"), true);
    ASSERT_TRUE(SignOnAs(QStringLiteral("Boss"), QStringLiteral("pw")));
    const StaffData leaving = LbxBAS::LoadStaffData(AddStaff(QStringLiteral("Jones!Mary"), QStringLiteral("Sales")));
    AddStaff(QStringLiteral("Hope!Ann"), QStringLiteral("Sales"));
    Choose("StaffWindow");
    OverviewStaff* staff = nullptr;
    // Keeps the first OverviewStaff among all descendants; once it is found, the later children
    // are passed over.
    for (QWidget* child : window.findChildren<QWidget*>())
        staff = staff ? staff : dynamic_cast<OverviewStaff*>(child);
    ASSERT_NE(staff, nullptr);
    ASSERT_EQ(staff->Model().SelectedEntry, 0);
    // The count before the deletion is the baseline, so the test does not depend on how many staff
    // the fixture itself adds.
    const qint32 listed = staff->Report().RowCount();
    ASSERT_GE(listed, 2);
    Overview* screen = window.CreateOverview();
    screen->Model().LoadInStaff(leaving.StaffId);
    EXPECT_FALSE(screen->Model().Staff().warning);
    window.StaffMemberIsNow(&leaving);
    // The answer has to be ready before the item is chosen, because the question comes up during
    // that call.
    m_notifier.SetAnswer(true);
    Choose("DeleteMember");
    EXPECT_TRUE(screen->Model().Staff().warning) << "the main screen shows the member as gone at once";
    // The row stays in the table and is only marked, so a filled PersonLeft is the proof.
    EXPECT_FALSE(Scalar(QStringLiteral("SELECT PersonLeft FROM Staff WHERE Id = ?"), {leaving.StaffId}).IsNull());
    // The grid takes its rows in the background.
    for (int waited = 0; waited < 2000 && staff->Report().RowCount() != listed - 1; waited += 20)
        QTest::qWait(20);
    // The loop above ends at the expected count or after about two seconds, so this line is what
    // decides the test.
    EXPECT_EQ(staff->Report().RowCount(), listed - 1) << Messages().toStdString();
}

// A photo that is no picture the control reads (here a bare JPEG's start where an image record
// belongs) shows the no-image picture, and goes to the error log once however many passes of the
// rogues gallery show it again; no box comes up over the unattended desk.
TEST_P(MainWindowTest, AnExcludedVisitorsPhotoThatCannotBeShownIsLoggedOnceAndShowsNoBox)
{
    for (const char* name : {"Black!Bill", "Grey!Gus"}) {
        const qint32 excluded = AddVisitor(QString::fromLatin1(name));
        VisitorData().Exclude(excluded);
        // These bytes skip FileToImageRecord(), which the heartbeat test uses to build a proper
        // record.
        VisitorData().SaveVisitorImage(QByteArray("\xFF\xD8\xFF\xE0 not a picture at all, and long enough"), excluded);
    }
    LobbrixStartup::InstallPersonWindows();
    window.CreateOverview();
    LobbrixState::Program().StartupComplete = true;
    // Ten turns for two visitors, so the same bad photo comes up again and again.
    for (int pass = 0; pass < 10; ++pass)
        QMetaObject::invokeMethod(window.HeartbeatTimer(), "timeout");
    EXPECT_NE(window.Rogues()->Model().RogueId, 0);
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM ErrorLog WHERE Info = 'QorImage'")).ToLong(), 1)
        << "the same bytes in both records are one photo, reported once";
    // The report is set for the whole process, so it is removed before the next test runs.
    QorImage::SetFailureReport(nullptr);
}

// TEST_P cases run only through an instantiation; here each runs once, on Sqlite.
INSTANTIATE_TEST_SUITE_P(Engines, MainWindowTest, testing::Values(Engine::Sqlite), EngineName);

} // namespace
