// The start-up of the main program on both engines, from the main window's load to a signed-on
// operator: the trail's steps in order, the connection dialog, the command line's site switch and
// the site code corrected against the locations, the first location made, the first-run set-up,
// a second instance refused, the load error and the sign-on's outcome.
#include "FrontDeskTest.h"

#include "ScriptedInputBox.h"
#include "controls/LeftSectionButton.h"
#include "database/ErrorLogging.h"
#include "database/LbxAdminDatabase.h"
#include "database/LocationList.h"
#include "expressions/LoaderFieldText.h"
#include "foundation/Registry.h"
#include "platform/SettingsStore.h"
#include "shell/BasicFirstRunSetup.h"
#include "shell/ConnectionSetup.h"
#include "shell/DoUserLogin.h"
#include "shell/LobbrixStartup.h"
#include "shell/MainWindow.h"
#include "shell/SingleInstance.h"
#include "visitors/LobbrixState.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <unistd.h>

namespace {

// Used with the HKLM calls of Registry, whereas the other settings of these tests are stored by
// section name. A connection string saved under any other key would leave the start-up with the
// fixture's own one.
const QString ConnectionKey = QStringLiteral("Software\\Qor\\Lobbrix\\General");

// Stands in for the connection dialog: counts its showings and answers as told.
class CountingConnectionSetup : public ConnectionSetup
{
public:
    // Opens no window and returns at once, so a start that asks for a connection needs no scripted
    // steps. An answer of false stands for Cancel, on which the tests expect Outcome::Ended.
    bool DoModal(QWidget*) override
    {
        ++shown;
        return answer;
    }
    // Lives as long as the fixture and is not reset by Start, so it adds up over several starts in
    // one test. Compare it with the running total, or set it to 0 first.
    int shown = 0;
    bool answer = true;
};

// Plays a PC that has been set up. Start builds a new main window and start-up each time but
// leaves the database, the settings and the lock folder alone, so calling it again within a test
// acts as closing the program and starting it again.
class LobbrixStartupTest : public FrontDeskTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base class returns from that function alone, so it has to be
        // asked for here before m_database and Db() are used.
        FrontDeskTest::SetUp();
        if (HasFatalFailure())
            return;
        // A PC that has been set up: a stored connection, a finished start and a named site.
        Registry::SaveStringHKLM(ConnectionKey, QStringLiteral("ConnStr"), m_database->ConnectionString());
        // With this value stored the connection dialog stays away; tests of a first run delete it.
        // It is also the old time that a finished start must have replaced.
        Registry::SaveString(QStringLiteral("General"), QStringLiteral("LastRunAt"), QStringLiteral("01/03/2024"));
        LbxAdminDatabase admin;
        admin.Init(Db());
        // An empty company name would call for the first-run set-up, and Start passes none by
        // default. Tests of the set-up blank the name again.
        admin.SetAdminString(QStringLiteral("CompanyName"), QStringLiteral("Acme Ltd"));
        // Several tests expect no message at all or exactly one, so anything recorded during the
        // preparation must not count.
        m_notifier.Clear();
    }

    void TearDown() override
    {
        // The start-up was given a reference to the window, so it goes first. Both go before the
        // base class takes down the surroundings they were started in.
        m_startup.reset();
        m_window.reset();
        FrontDeskTest::TearDown();
    }

    // The sign-on window runs modally inside this call, so its steps must be scheduled before it.
    // An account without a password needs none. The window and the start-up stay alive afterwards
    // for the test to look at.
    LobbrixStartup::Outcome Start(const QString& commandLine = QString(), FirstRunSetup* firstRun = nullptr)
    {
        // Assigning the new objects alone would build them while the old ones still existed;
        // destroying these first keeps two sessions from overlapping.
        m_startup.reset();
        m_window.reset();
        // Operator, site code and StartupComplete are program-wide and would otherwise carry over
        // from an earlier start in the same test.
        LobbrixState::Program().Reset();
        m_window = std::make_unique<MainWindow>();
        m_window->show();
        LobbrixStartup::Services services;
        // Plain pointers are handed over: the dialog belongs to the fixture, and a set-up passed
        // by a test must live at least until Load has returned.
        services.connection = &m_connection;
        services.firstRun = firstRun;
        services.commandLine = commandLine;
        // A folder of this fixture's own, so that a Lobbrix running on the same machine cannot get
        // the start refused. A test that wants a refusal takes the lock in this folder.
        services.lockFolder = m_locks.path();
        // Reads the member at the moment it is asked, so a test presses or releases Ctrl by
        // setting m_ctrlHeld before a start.
        services.ctrlHeld = [this] { return m_ctrlHeld; };
        m_startup = std::make_unique<LobbrixStartup>(*m_window, services);
        return m_startup->Load();
    }

    // True when the title is hidden and all three items are disabled; a single one left open makes
    // it false.
    bool SupervisorItemsLocked() const
    {
        return !m_window->Item(QStringLiteral("AdminTitle"))->isVisible() &&
               !m_window->Item(QStringLiteral("mnuSelectTWAINSource"))->isEnabled() &&
               !m_window->Item(QStringLiteral("VisitorSupervisorMenu"))->isEnabled() &&
               !m_window->Item(QStringLiteral("StaffSupervisorMenu"))->isEnabled();
    }

    // Call it before Start, which does not return while the window is open. The tests call it
    // again for each further start that asks for a password. The cast relies on the sign-on window
    // being a DoUserLogin.
    static void EnterPassword(const QString& password)
    {
        WhenSignOnShows([password](QDialog& dialog) {
            auto& signOn = static_cast<DoUserLogin&>(dialog);
            QTest::keyClicks(signOn.PasswordBox(), password);
            QTest::mouseClick(signOn.OkButton(), Qt::LeftButton);
        });
    }

    QTemporaryDir m_locks;
    CountingConnectionSetup m_connection;
    bool m_ctrlHeld = false;
    // Declared before m_startup, so that even without TearDown the start-up would be destroyed
    // before the window it refers to.
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<LobbrixStartup> m_startup;
};

TEST_P(LobbrixStartupTest, StartsToASignedOnMainWindowWithItsStepsInOrder)
{
    AddUser(QStringLiteral("Clerk"));
    // Clerk has no password, so the start signs on by itself and no steps for a sign-on window are
    // needed.
    ASSERT_EQ(Start(), LobbrixStartup::Outcome::SignedOn) << Messages().toStdString();

    // The whole list is compared, so a step that is added, dropped or moved fails the test.
    // OpenLbxDatabase is expected twice in a row.
    EXPECT_EQ(m_startup->TrailSteps(),
              (QStringList{"Loading Main", "Initialising Multimon", "Setting registry root", "Setting pictures",
                           "ReadOEMInfo", "Looking at cmd", "OpenLbxDatabase", "OpenLbxDatabase", "ReadLocations",
                           "ReadVisitorTypes", "Showing LbxLoading", "40%", "61%", "80%", "Setting menus",
                           "Showing overview", "100%", "LoginUser"}));
    // The main screen fills the frame after the sign-on, so the frame names it as well.
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Lobbrix - Clerk - [Home Page]"));
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_TRUE(LobbrixState::Program().StartupComplete);
    // Only the trace text for error reports is emptied; the start-up still returns its steps, as
    // the comparison above shows.
    EXPECT_EQ(ErrorLogging::GetTraceText(), QString()) << "the trail is cleared after the sign-on";
    EXPECT_EQ(m_connection.shown, 0);
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();

    // A database without locations gets "Location 1", which is this PC's site.
    ASSERT_EQ(LocationList::Program().Count(), 1);
    EXPECT_EQ(LocationList::Program().Items(1)->Name, QStringLiteral("Location 1"));
    // The table is counted as well as the list in memory, which could hold a location that was not
    // saved.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Locations")).ToLong(), 1);
    EXPECT_EQ(LobbrixState::Program().SiteCode(), 1);

    EXPECT_EQ(Registry::GetString(QStringLiteral("General"), QStringLiteral("Version"), QString()),
              LobbrixStartup::VersionText());
    // Any number of digits, then exactly two, then exactly four: 3.05.0012 would match, 3.5.12
    // would not.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d\\.\\d{4}$")).match(LobbrixStartup::VersionText()).hasMatch());
    EXPECT_NE(Registry::GetString(QStringLiteral("General"), QStringLiteral("LastRunAt"), QString()),
              QStringLiteral("01/03/2024"));
    // No progress window is left.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->objectName() == QStringLiteral("LbxLoading") && widget->isVisible());
}

TEST_P(LobbrixStartupTest, WithOneLocationItsIdIsTheSiteWhateverTheCommandLineSays)
{
    AddUser(QStringLiteral("Clerk"));
    // The database starts without locations, so the start makes one with id 1. No location 7
    // exists, yet with a single location the switch is overruled without an error box.
    ASSERT_EQ(Start(QStringLiteral("/SITE=7")), LobbrixStartup::Outcome::SignedOn) << Messages().toStdString();
    EXPECT_EQ(LobbrixState::Program().SiteCode(), 1);
    EXPECT_TRUE(BoxesTitled(QStringLiteral("Error")).isEmpty());
}

TEST_P(LobbrixStartupTest, TheSiteCodeComesFromTheCommandLineOrTheSettingAndIsCheckedAgainstTheLocations)
{
    AddUser(QStringLiteral("Clerk"));
    // Two locations are needed: with just one, its id would be the site code and neither the
    // switch nor the setting would matter.
    Db().RunQueryString(QStringLiteral("CreateLocation"), QStringLiteral("Front Gate"), 32);
    Db().RunQueryString(QStringLiteral("CreateLocation"), QStringLiteral("Back Gate"), 32);
    // The ids are read back rather than assumed. The lower one is also the site expected whenever
    // the given code matches no location.
    const qint16 front = static_cast<qint16>(Scalar(QStringLiteral("SELECT MIN(Id) FROM Locations")).ToLong());
    const qint16 back = static_cast<qint16>(Scalar(QStringLiteral("SELECT MAX(Id) FROM Locations")).ToLong());
    struct Case
    {
        QString commandLine;
        qint32 setting; // 0: none stored
        qint16 site;
        bool invalid;
    };
    // In order: the switch alone; the switch in small letters among other words, winning over a
    // stored setting; the setting alone; an unknown code from the switch; an unknown code from the
    // setting. 77 and 55 serve as unknown codes as long as neither new location gets such an id.
    const Case cases[] = {
        {QStringLiteral("/SITE=%1").arg(back), 0, back, false},
        {QStringLiteral("lobbrix /maintmode /site=%1 extra").arg(back), front, back, false},
        {QString(), back, back, false},
        {QStringLiteral("/site=77"), 0, front, true},
        {QString(), 55, front, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine.toStdString() + " setting " + std::to_string(c.setting));
        // A setting of 0 removes the value instead of storing a zero, which also clears away what
        // the case before had stored.
        if (c.setting)
            Registry::SaveLong(QStringLiteral("Settings"), QStringLiteral("SiteCode"), c.setting);
        else
            Registry::DeleteValue(QStringLiteral("Settings"), QStringLiteral("SiteCode"));
        m_notifier.Clear();
        ASSERT_EQ(Start(c.commandLine), LobbrixStartup::Outcome::SignedOn) << Messages().toStdString();
        EXPECT_EQ(LobbrixState::Program().SiteCode(), c.site);
        const QStringList errors = BoxesTitled(QStringLiteral("Error"));
        // An unknown code does not stop the start: it still signs on, at the first location, with
        // one error box.
        if (c.invalid) {
            ASSERT_EQ(errors.size(), 1);
            EXPECT_TRUE(errors.first().startsWith(QStringLiteral("The site code on this machine is invalid.")));
            EXPECT_TRUE(errors.first().endsWith(QStringLiteral("Please correct immediately, some features have "
                                                               "been disabled.")));
        } else {
            EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        }
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Locations")).ToLong(), 2) << "no further location made";
}

TEST_P(LobbrixStartupTest, TheConnectionDialogOnAFirstRunOrWithCtrlHeld)
{
    AddUser(QStringLiteral("Clerk"));
    // Without this value the start counts as a first run, although the connection string is still
    // stored.
    Registry::DeleteValue(QStringLiteral("General"), QStringLiteral("LastRunAt"));
    m_connection.answer = false;
    EXPECT_EQ(Start(), LobbrixStartup::Outcome::Ended);
    EXPECT_EQ(m_connection.shown, 1);
    EXPECT_FALSE(m_startup->TrailSteps().contains(QStringLiteral("OpenLbxDatabase")));
    EXPECT_TRUE(m_notifier.Messages().empty()) << "a cancelled connection ends without a word";

    m_connection.answer = true;
    // The cancelled start wrote no time, so this one is a first run too and the count goes from 1
    // to 2.
    ASSERT_EQ(Start(), LobbrixStartup::Outcome::SignedOn) << Messages().toStdString();
    EXPECT_EQ(m_connection.shown, 2);

    // The finished start wrote its time: no dialog now, unless Ctrl is held.
    ASSERT_EQ(Start(), LobbrixStartup::Outcome::SignedOn);
    EXPECT_EQ(m_connection.shown, 2);
    m_ctrlHeld = true;
    ASSERT_EQ(Start(), LobbrixStartup::Outcome::SignedOn);
    EXPECT_EQ(m_connection.shown, 3);
}

TEST_P(LobbrixStartupTest, AFirstStartOnADatabaseWithoutTheDesksTablesCreatesThemAfterOneQuestion)
{
    // An empty database of the engine under test. It is local to this function, so it is destroyed
    // before TearDown runs.
    ScratchDatabase empty(GetParam());
    ASSERT_TRUE(empty.Ready()) << empty.Problem().toStdString();
    Registry::SaveStringHKLM(ConnectionKey, QStringLiteral("ConnStr"), empty.ConnectionString());
    Registry::DeleteValue(QStringLiteral("General"), QStringLiteral("LastRunAt"));
    const QString lacks = QStringLiteral("has none of Lobbrix's tables");

    // No to the question: the start ends after it, with nothing else said and nothing made.
    m_notifier.SetAnswer(false);
    // Needs no first-run set-up, since the start ends at the question, before any account could be
    // asked for.
    EXPECT_EQ(Start(), LobbrixStartup::Outcome::Ended);
    ASSERT_EQ(m_notifier.Messages().size(), 1u) << Messages().toStdString();
    EXPECT_EQ(m_notifier.Messages().front().kind, Notifier::Kind::YesNo);
    EXPECT_TRUE(m_notifier.Messages().front().text.contains(lacks)) << Messages().toStdString();
    // Db() looks at the scratch database here, because the start opened the connection stored
    // above. The fixture's own database is not touched.
    EXPECT_FALSE(Db().dbConn()->TableExists(QStringLiteral("Staff")));

    // The next start asks again; Yes makes the tables, and the set-up ends on the sign-on window.
    m_notifier.Clear();
    m_notifier.SetAnswer(true);
    // The answers in the order asked: company, operator name, password. The same password is typed
    // on the sign-on window below.
    ScriptedInputBox input({QStringLiteral("Northwind"), QStringLiteral("Admin"), QStringLiteral("First password")});
    BasicFirstRunSetup firstRun(input);
    // Shows that the new account really went through the window; the outcome alone would not tell
    // that from a sign-on without one.
    bool signOnShown = false;
    WhenSignOnShows([&signOnShown](QDialog& dialog) {
        signOnShown = true;
        auto& signOn = static_cast<DoUserLogin&>(dialog);
        QTest::keyClicks(signOn.PasswordBox(), QStringLiteral("First password"));
        QTest::mouseClick(signOn.OkButton(), Qt::LeftButton);
    });
    ASSERT_EQ(Start(QString(), &firstRun), LobbrixStartup::Outcome::SignedOn) << Messages().toStdString();
    EXPECT_TRUE(signOnShown);
    // Both starts were first runs, the refused one having stored no time, so the dialog came up
    // once for each.
    EXPECT_EQ(m_connection.shown, 2);
    // Picks out the yes/no questions, so that messages of other kinds do not disturb the count of
    // one.
    QStringList questions;
    for (const RecordingNotifier::Message& message : m_notifier.Messages()) {
        if (message.kind == Notifier::Kind::YesNo)
            questions.append(message.text);
    }
    ASSERT_EQ(questions.size(), 1) << Messages().toStdString();
    EXPECT_TRUE(questions.first().contains(lacks));
    EXPECT_TRUE(Db().dbConn()->TableExists(QStringLiteral("Staff")));
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Lobbrix - Admin - [Home Page]"));

    // The scratch database is let go before it is dropped.
    m_startup.reset();
    m_window.reset();
    // Points the program's database back at the fixture's own, which the base class expects to
    // find when it takes things down.
    Db().Init(m_database->ConnectionString());
}

// A settings file that cannot be used is named, left as it is, and never taken for a first run.
TEST_P(LobbrixStartupTest, AnUnusableSettingsFileIsNamedAndLeftAlone)
{
    AddUser(QStringLiteral("Clerk"));
    // Three ways to be unusable: settings text that breaks off, text that is no settings at all,
    // and a file without any permissions. They cover both the user's and the machine's file.
    const struct
    {
        QString file;
        QByteArray text;
        QFileDevice::Permissions permissions;
        const char* said;
    } cases[] = {
        {SettingsStore::UserHiveFile(), "{ \"QorSettings\": 1, \"Keys\": {", QFile::ReadOwner | QFile::WriteOwner,
         "is damaged"},
        {SettingsStore::MachineHiveFile(), "not settings", QFile::ReadOwner | QFile::WriteOwner, "is damaged"},
        {SettingsStore::UserHiveFile(), "{}", QFileDevice::Permissions(), "cannot be read"},
    };
    for (const auto& c : cases) {
        if (c.permissions == QFileDevice::Permissions() && ::geteuid() == 0)
            continue; // root reads every file
        // Keeps the good contents, which are written back at the end of the round so that each
        // case starts with one bad file and not two.
        QFile saved(c.file);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray good = saved.readAll();
        saved.close();
        {
            // The inner block closes the file, so the bad text is on disk before the permissions
            // change and the start reads it.
            QFile file(c.file);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.text);
        }
        QFile::setPermissions(c.file, c.permissions);
        m_notifier.Clear();
        m_connection.shown = 0;
        EXPECT_EQ(Start(), LobbrixStartup::Outcome::Ended) << c.said;
        EXPECT_EQ(m_connection.shown, 0) << c.said;
        ASSERT_EQ(m_notifier.Messages().size(), 1u) << c.said;
        EXPECT_TRUE(m_notifier.Messages().front().text.contains(c.file)) << c.said;
        EXPECT_TRUE(m_notifier.Messages().front().text.contains(QLatin1String(c.said)))
            << m_notifier.Messages().front().text.toStdString();
        // The third case took away all permissions; without this the file could be neither
        // compared nor restored.
        QFile::setPermissions(c.file, QFile::ReadOwner | QFile::WriteOwner);
        QFile file(c.file);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.text) << "left as it was";
        file.close();
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file closes at the end of the round, which puts the good text on disk for the next
        // case and for the last start below.
        file.write(good);
    }
    ASSERT_EQ(Start(), LobbrixStartup::Outcome::SignedOn) << Messages().toStdString();
}

TEST_P(LobbrixStartupTest, ASecondInstanceIsRefused)
{
    AddUser(QStringLiteral("Clerk"));
    SingleInstance first(m_locks.path());
    // The lock must be held before Start; otherwise the start would get it and go on to sign on.
    ASSERT_TRUE(first.TryLock());

    EXPECT_EQ(Start(), LobbrixStartup::Outcome::Ended);
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages().front().title, QStringLiteral("Lobbrix"));
    EXPECT_EQ(m_notifier.Messages().front().text,
              QStringLiteral("Lobbrix is already running.  Unable to start a new session!"));
    // The refusal comes before the database is opened, so a second copy does not touch the data.
    EXPECT_FALSE(m_startup->TrailSteps().contains(QStringLiteral("OpenLbxDatabase")));
    // The first instance keeps its lock.
    EXPECT_FALSE(SingleInstance(m_locks.path()).TryLock());
}

TEST_P(LobbrixStartupTest, ALoadErrorEndsTheProgramAfterItsMessage)
{
    AddUser(QStringLiteral("Boss"), QStringLiteral("pw"), true);
    // Makes the reading of the visitor types fail, a step that comes after the database is open
    // and before the sign-on. The error can therefore still be logged in the database, and Boss's
    // password is not asked for.
    Connection().DropProcedure(QStringLiteral("GetVisitorTypes"));

    EXPECT_EQ(Start(), LobbrixStartup::Outcome::LoadError);
    const QStringList loadErrors = BoxesTitled(QStringLiteral("Load Error"));
    ASSERT_EQ(loadErrors.size(), 1) << Messages().toStdString();
    EXPECT_FALSE(loadErrors.first().isEmpty());
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Lobbrix"));
    EXPECT_EQ(LobbrixState::Program().OperatorId, 0);
    EXPECT_FALSE(LobbrixState::Program().StartupComplete);
    EXPECT_FALSE(m_startup->TrailSteps().contains(QStringLiteral("LoginUser")));
    // Boss is a supervisor, but nobody has signed on, so the items must be locked all the same.
    EXPECT_TRUE(SupervisorItemsLocked());
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->objectName() == QStringLiteral("LbxLoading") && widget->isVisible());

    // The error is logged under "Loading", with the step it happened in.
    const QString logged = Scalar(QStringLiteral("SELECT Location || ' / ' || Info FROM ErrorLog "
                                                 "WHERE Location = 'Loading' OR Info = 'Loading'"))
                               .ToText();
    EXPECT_TRUE(logged.contains(QStringLiteral("ReadVisitorTypes"))) << logged.toStdString();
}

TEST_P(LobbrixStartupTest, AnUnreadableCommandLineIsALoadError)
{
    AddUser(QStringLiteral("Clerk"));
    // 99999 is above 32767, the largest qint16, so the switch cannot be read as a site code. That
    // differs from /site=77 in the test above, which can be read, matches no location and still
    // lets the program start.
    EXPECT_EQ(Start(QStringLiteral("/site=99999")), LobbrixStartup::Outcome::LoadError);
    EXPECT_EQ(BoxesTitled(QStringLiteral("Load Error")).size(), 1) << Messages().toStdString();
    EXPECT_FALSE(m_startup->TrailSteps().contains(QStringLiteral("OpenLbxDatabase")));
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Lobbrix"));
}

TEST_P(LobbrixStartupTest, TheSignOnDecidesWhetherTheProgramRuns)
{
    AddUser(QStringLiteral("Boss"), QStringLiteral("Front desk 2024"), true);

    // Refused, then cancelled: the main window closes and the program ends.
    WhenSignOnShows([](QDialog& dialog) {
        auto& signOn = static_cast<DoUserLogin&>(dialog);
        // Differs from the stored password in the case of its first letter alone, so the refusal
        // shows that capitals count.
        QTest::keyClicks(signOn.PasswordBox(), QStringLiteral("front desk 2024"));
        QTest::mouseClick(signOn.OkButton(), Qt::LeftButton);
        // Runs while Start is still waiting: a refusal leaves the window open, and it is the
        // Cancel after it that ends the program.
        EXPECT_TRUE(signOn.AccessDenied()->isVisible());
        QTest::mouseClick(signOn.CancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(Start(), LobbrixStartup::Outcome::Ended);
    EXPECT_FALSE(m_window->isVisible());

    EnterPassword(QStringLiteral("Front desk 2024"));
    ASSERT_EQ(Start(), LobbrixStartup::Outcome::SignedOn);
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Lobbrix - Boss - [Home Page]"));
    EXPECT_TRUE(m_window->Item(QStringLiteral("AdminTitle"))->isVisible());
    EXPECT_TRUE(m_window->Item(QStringLiteral("VisitorSupervisorMenu"))->isEnabled());
}

TEST_P(LobbrixStartupTest, ANewSiteRunsTheFirstRunSetUpBeforeTheSignOn)
{
    LbxAdminDatabase admin;
    admin.Init(Db());
    // Undoes the name given in SetUp. LastRunAt stays, so it is the missing company, not a first
    // run on this PC, that brings the set-up.
    admin.SetAdminString(QStringLiteral("CompanyName"), QString());
    ScriptedInputBox input({QStringLiteral("Northwind"), QStringLiteral("Admin"), QStringLiteral("First password")});
    BasicFirstRunSetup firstRun(input);

    EnterPassword(QStringLiteral("First password"));
    ASSERT_EQ(Start(QString(), &firstRun), LobbrixStartup::Outcome::SignedOn) << Messages().toStdString();
    EXPECT_EQ(admin.GetAdminString(QStringLiteral("CompanyName"), QString()), QStringLiteral("Northwind"));
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Lobbrix - Admin - [Home Page]"));
    EXPECT_TRUE(LobbrixState::Program().OperatorIsSupervisor) << "the first account administers the site";

    // The set-up is done: the next start does not ask again.
    EnterPassword(QStringLiteral("First password"));
    EXPECT_EQ(Start(QString(), &firstRun), LobbrixStartup::Outcome::SignedOn);
    // Three questions from the first start and none from the second, as the count covers both.
    EXPECT_EQ(input.Questions().size(), 3);
}

TEST_P(LobbrixStartupTest, AFirstRunWithoutACompanyNameStillEndsWithASupervisorWhoSignsOn)
{
    LbxAdminDatabase admin;
    admin.Init(Db());
    admin.SetAdminString(QStringLiteral("CompanyName"), QString());
    // An empty company name, and No to entering it now.
    m_notifier.SetAnswer(false);
    ScriptedInputBox input({QString(), QStringLiteral("Admin"), QStringLiteral("First password")});
    BasicFirstRunSetup firstRun(input);
    EnterPassword(QStringLiteral("First password"));
    ASSERT_EQ(Start(QString(), &firstRun), LobbrixStartup::Outcome::SignedOn) << Messages().toStdString();
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Lobbrix - Admin - [Home Page]"));
    EXPECT_TRUE(LobbrixState::Program().OperatorIsSupervisor);

    // Without a company the set-up comes again; cancelled, it leaves the supervisor to sign on.
    ScriptedInputBox cancelled;
    BasicFirstRunSetup again(cancelled);
    EnterPassword(QStringLiteral("First password"));
    ASSERT_EQ(Start(QString(), &again), LobbrixStartup::Outcome::SignedOn) << Messages().toStdString();
    EXPECT_EQ(cancelled.Questions(), QStringList{QStringLiteral("Lobbrix Setup Wizard: Company Name:")});
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Lobbrix - Admin - [Home Page]"));
}

TEST_P(LobbrixStartupTest, TheFileFunctionsSeeTheCurrentThePassAndTheProgramFolders)
{
    AddUser(QStringLiteral("Clerk"));
    QTemporaryDir pass;
    QTemporaryDir current;
    QTemporaryDir outside;
    // An assertion that fails in here leaves the lambda, not the test. The file closes on return,
    // so its bytes are on disk before they are measured.
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // The lengths 4, 5 and 6 differ, so a wrong result shows which file was measured.
    write(pass.filePath(QStringLiteral("pass.txt")), "1234");
    write(current.filePath(QStringLiteral("here.txt")), "12345");
    write(outside.filePath(QStringLiteral("secret.txt")), "123456");
    Registry::SaveString(QStringLiteral("printing"), QStringLiteral("PassFolder"), pass.path());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(current.path());
    const LobbrixStartup::Outcome outcome = Start();
    // Put back before the outcome is asserted: a failed assertion returns at once and would leave
    // the process in a folder that is about to be deleted.
    QDir::setCurrent(previous);
    ASSERT_EQ(outcome, LobbrixStartup::Outcome::SignedOn) << Messages().toStdString();

    struct Case
    {
        QString name;
        qint64 size; // -1: not seen
    };
    const Case cases[] = {
        {QStringLiteral("here.txt"), 5},
        {pass.filePath(QStringLiteral("pass.txt")), 4},
        {QCoreApplication::applicationFilePath(), QFileInfo(QCoreApplication::applicationFilePath()).size()},
        {outside.filePath(QStringLiteral("secret.txt")), -1},
    };
    QDir::setCurrent(current.path());
    for (const Case& c : cases) {
        const QString expression = QStringLiteral("[FileSize(\"%1\")]").arg(c.name);
        // For here.txt the text is [FileSize("here.txt")] and must become 5, found through the
        // current folder; the file outside the three folders gives -1. A failure does not return,
        // so the current folder is put back after the loop.
        EXPECT_EQ(Loader::ExpandFieldText(expression, nullptr, true, true), QString::number(c.size))
            << c.name.toStdString();
    }
    QDir::setCurrent(previous);
}

// A receptionist's day in the frame: every section from the side bar and the menus, the
// appointment presets and the reports, then the dialogs of the menus. After each step the shown
// section fills the frame, and every window lies on the screen with all its buttons inside it.
TEST_P(LobbrixStartupTest, SectionsStayMaximisedAndWindowsOpenWhollyOnTheScreen)
{
    AddUser(QStringLiteral("Boss"), QStringLiteral("pw"), true);
    EnterPassword(QStringLiteral("pw"));
    ASSERT_EQ(Start(), LobbrixStartup::Outcome::SignedOn) << Messages().toStdString();
    const QRect screen = m_window->screen()->availableGeometry();
    // Passes over hidden windows, and those that are neither plain windows nor dialogs, such as
    // pop-ups and tool tips. The frame geometry includes the title bar, so that too must lie on
    // the screen.
    const auto windowsOnScreen = [this, &screen](const QString& step) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            // The frame itself is placed where it was last closed (and is wider than a test screen).
            if (top == m_window.get() || !top->isVisible() ||
                !(top->windowType() == Qt::Window || top->windowType() == Qt::Dialog))
                continue;
            const QString name = step + QStringLiteral(": ") + top->objectName();
            EXPECT_TRUE(screen.contains(top->frameGeometry()))
                << name.toStdString() << " " << top->frameGeometry().width() << "x" << top->frameGeometry().height()
                << "+" << top->frameGeometry().x() << "+" << top->frameGeometry().y() << " on " << screen.width() << "x"
                << screen.height();
            for (QPushButton* button : top->findChildren<QPushButton*>()) {
                if (button->isVisible()) {
                    // A button's position is relative to its parent, so it is first converted to
                    // the window's coordinates; a button in a nested panel would otherwise be
                    // measured from the wrong corner.
                    EXPECT_TRUE(top->rect().contains(QRect(button->mapTo(top, QPoint()), button->size())))
                        << name.toStdString() << " " << button->text().toStdString();
                }
            }
        }
    };
    // Pending events run first, so that the section has been shown and laid out before it is
    // measured. A failed assertion leaves this lambda alone and the round goes on with the next
    // step.
    const auto check = [&](const QString& step) {
        QCoreApplication::processEvents();
        QMdiSubWindow* shown = m_window->MdiArea()->currentSubWindow();
        ASSERT_NE(shown, nullptr) << step.toStdString();
        EXPECT_TRUE(shown->isMaximized()) << step.toStdString() << " " << shown->widget()->objectName().toStdString();
        windowsOnScreen(step);
    };

    for (const char* button : {"bAppointments", "bDiary", "bVisitors", "bStaff", "bReports", "bHomePage"}) {
        emit m_window->SectionButton(QString::fromLatin1(button))->Click();
        check(QString::fromLatin1(button));
    }
    for (const char* item : {"VisitorWindow", "ShowAppointments", "AppToday", "AppThisWeek", "AppAll", "DiaryWindow",
                             "StaffWindow", "PeopleLoggedIn", "TodaysVisitors", "YesterdaysVisitors"}) {
        m_window->Item(QString::fromLatin1(item))->trigger();
        check(QString::fromLatin1(item));
    }

    // Each dialog is looked at as it opens, then closed with the button given (or Escape).
    const struct
    {
        const char* item;
        const char* closeWith;
    } dialogs[] = {
        {"Defaults", ""},     {"mnuAdminVisitorTypes", ""}, {"mnuDiaryThemes", "OK"},
        {"ShowAboutLbx", ""}, {"CarRegModal", ""},          {"PurgeVisitorLog", ""},
    };
    for (const auto& dialog : dialogs) {
        const QString step = QString::fromLatin1(dialog.item);
        int seen = 0;
        // Triggering the item does not return while a modal dialog is open. The timer keeps firing
        // in the dialog's own event loop, so it can inspect the dialog and close it.
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget* open = QApplication::activeModalWidget();
            if (!open)
                return;
            ++seen;
            windowsOnScreen(step);
            QPushButton* button = nullptr;
            for (QPushButton* candidate : open->findChildren<QPushButton*>())
                if (candidate->isVisible() && candidate->text() == QString::fromLatin1(dialog.closeWith))
                    button = candidate;
            // The named button gets one try. If a window is still open at the next tick, for
            // mnuDiaryThemes after its OK, it is rejected as by Escape, so the loop cannot hang on
            // it.
            if (button && seen == 1)
                button->click();
            else if (auto* box = qobject_cast<QDialog*>(open))
                box->reject();
            else
                open->close();
        });
        closer.start();
        m_window->Item(step)->trigger();
        closer.stop();
        // Counts timer ticks with a window open, not windows, hence more than zero rather than
        // exactly one.
        EXPECT_GT(seen, 0) << step.toStdString() << " opened no window";
        check(step);
    }
}

// Runs every test once on each engine; GetParam gives the engine of the current run.
INSTANTIATE_TEST_SUITE_P(Engines, LobbrixStartupTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
