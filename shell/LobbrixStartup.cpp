/*
 * Takes the program from a bare main window to a signed-on operator. Load calls RunSteps and turns
 * its return, a termination request or an error into one Outcome. RunSteps goes through Reset,
 * Push and Replace, which record the step for the error trace and are also the points where a
 * termination request takes effect. The order matters: registry root before settings,
 * single-instance lock before the database, locations before the site code check, main screen
 * before the sign-on. Results are left in LobbrixState, the registry and the main window.
 */
#include "shell/LobbrixStartup.h"

#include "capture/MultiScreenGrab.h"
#include "controls/PrintStatus.h"
#include "database/ErrorLogging.h"
#include "database/LbxAdminDatabase.h"
#include "database/LbxDatabase.h"
#include "database/LocationList.h"
#include "expressions/ExpressionFileAccess.h"
#include "expressions/Tokens.h"
#include "foundation/ColoursADO.h"
#include "foundation/DateSerial.h"
#include "foundation/FileDialogWindow.h"
#include "foundation/LbxError.h"
#include "foundation/Notifier.h"
#include "foundation/ProgramValues.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/RUtilsPaths.h"
#include "foundation/RUtilsPlacement.h"
#include "foundation/RegionalSettings.h"
#include "foundation/Registry.h"
#include "foundation/ScannerSourceChoice.h"
#include "foundation/UTILBranding.h"
#include "foundation/UTILFiles.h"
#include "layout/Layout.h"
#include "layout/SettingsBlocks.h"
#include "platform/SaneScanner.h"
#include "platform/SettingsFileCheck.h"
#include "platform/SettingsStore.h"
#include "rendering/LayoutDrawing.h"
#include "rendering/MagData.h"
#include "rendering/QorImage.h"
#include "rendering/RenderingElementKinds.h"
#include "rendering/Storage.h"
#include "shell/CaptureWindows.h"
#include "shell/CommandLine.h"
#include "shell/ConnectionSetup.h"
#include "shell/DesignerChannel.h"
#include "shell/FirstRunSetup.h"
#include "shell/LbxBASShell.h"
#include "shell/LbxLoading.h"
#include "shell/MainWindow.h"
#include "shell/Overview.h"
#include "shell/SingleInstance.h"
#include "shell/TerminationSignal.h"
#include "visitors/EditMessage.h"
#include "visitors/LobbrixState.h"
#include "visitors/OverviewRoutines.h"
#include "visitors/PassPrinting.h"
#include "visitors/PersonPictures.h"
#include "visitors/SwipeControl.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QPointer>

namespace {

const QString Settings = QStringLiteral("Settings");
const QString General = QStringLiteral("General");

// Called twice by RunSteps. A window that is minimised or maximised at that moment is left as it
// is.
void RestorePlacement(MainWindow& window)
{
    if (window.isMinimized() || window.isMaximized())
        return;
    QString section = QStringLiteral("Main-Window");
    RUtils::RestoreFormPosition(&window, section, true);
}

} // namespace

LobbrixStartup::LobbrixStartup(MainWindow& window, Services services)
    : m_window(window), m_services(std::move(services))
{
    // Gives ctrlHeld a default so that RunSteps can call it without a test. The other services may
    // be empty and are tested where they are used.
    if (!m_services.ctrlHeld)
        m_services.ctrlHeld = [] { return false; };
}

LobbrixStartup::~LobbrixStartup() = default;

// Pads the minor number to two digits and the patch to four: 3, 7 and 12 give "3.07.0012".
QString LobbrixStartup::VersionText()
{
    return QString::number(LBX_VERSION_MAJOR) + u'.' + QStringLiteral("%1").arg(LBX_VERSION_MINOR, 2, 10, QChar(u'0')) +
           u'.' + QStringLiteral("%1").arg(LBX_VERSION_PATCH, 4, 10, QChar(u'0'));
}

// LastRunAt is written only near the end of RunSteps, so a first start that broke off earlier
// counts as a first run again, even when the connection string is already stored.
bool LobbrixStartup::IsFirstRun()
{
    return LbxBAS::ReadConnectionString(QString()).isEmpty() ||
           Registry::GetString(General, QStringLiteral("LastRunAt"), QString()).isEmpty();
}

// Like Push and Replace, tests for termination first, so a step that will not run is never
// recorded. The trace is reset or replaced as the steps go on, whereas m_steps only grows and
// keeps the whole sequence.
void LobbrixStartup::Reset(const QString& step)
{
    StopWhenTerminating();
    m_steps.append(step);
    ErrorLogging::ResetTrace(step);
}

void LobbrixStartup::Push(const QString& step)
{
    StopWhenTerminating();
    m_steps.append(step);
    ErrorLogging::PushTrace(step);
}

void LobbrixStartup::Replace(const QString& step)
{
    StopWhenTerminating();
    m_steps.append(step);
    ErrorLogging::ReplaceTrace(step);
}

// Throws instead of returning a flag, so that the request unwinds RunSteps from any step up to
// Load. A step already running is not interrupted; the request waits for the next step to be
// recorded.
void LobbrixStartup::StopWhenTerminating()
{
    if (TerminationSignal::Requested())
        throw Stopped{};
}

LobbrixStartup::Outcome LobbrixStartup::Load()
{
    try {
        return RunSteps();
    } catch (const Stopped&) {
        // Asked to terminate: the start-up ends before its next step, and with it the program.
        m_progress.reset();
        m_window.hide();
        return Outcome::Ended;
    } catch (const LbxError& error) {
        // The message is shown while the progress window still exists; the error is logged only
        // after the operator has closed the message.
        RUtils::ShowError(error.Description(), QStringLiteral("Load Error"));
        m_progress.reset();
        ErrorLogging::LogError(error.Number(), error.Description(), QStringLiteral("Loading"));
    } catch (const std::exception& error) {
        const QString description = QString::fromLocal8Bit(error.what());
        RUtils::ShowError(description, QStringLiteral("Load Error"));
        m_progress.reset();
        // A plain exception has no number of its own and is logged under InvalidCall, while an
        // LbxError above keeps its own.
        ErrorLogging::LogError(LbxError::InvalidCall, description, QStringLiteral("Loading"));
    }
    // A main window without its database or an operator can do nothing but mislead.
    m_window.hide();
    return Outcome::LoadError;
}

LobbrixStartup::Outcome LobbrixStartup::RunSteps()
{
    LobbrixState& state = LobbrixState::Program();
    // Stays false until the main screen exists, so code that reads it can tell a running start-up
    // from a finished one.
    state.StartupComplete = false;

    Reset(QStringLiteral("Loading Main"));
    Push(QStringLiteral("Initialising Multimon"));
    RUtils::InitMultimon(&m_window);
    m_window.DelaySweep();

    Replace(QStringLiteral("Setting registry root"));
    // Must come before SetFolders, which already reads PassFolder from the registry.
    Registry::SetRegistryRoot(QStringLiteral("Lobbrix"));
    SetFolders();
    InstallCardEngine();
    InstallScanner();
    InstallPersonWindows();
    CaptureWindows::Install();

    Replace(QStringLiteral("Setting pictures"));
    m_window.SetSwipeBuffer(QString());
    m_window.ThisMonth()->setSelectedDate(QDate::currentDate());

    Replace(QStringLiteral("ReadOEMInfo"));
    UTIL::ReadOEMInfo();
    m_window.SetHomePageCaption(UTIL::OEMName());

    RestorePlacement(m_window);

    // Held in a member, not a local, so that the lock object outlives RunSteps. It is taken before
    // the settings check and the database, so a second session leaves both alone.
    m_instance = std::make_unique<SingleInstance>(m_services.lockFolder);
    if (!m_instance->TryLock()) {
        Notifier::Current().Show(Notifier::Kind::Info, QStringLiteral("Lobbrix"),
                                 QStringLiteral("Lobbrix is already running.  Unable to start a new session!"));
        return Outcome::Ended;
    }

    // -1 stands for "not given". A code from the command line replaces it; if it is still negative
    // once the database is open, the stored one is read.
    state.SetSiteCode(-1);
    Replace(QStringLiteral("Looking at cmd"));
    const CommandLine commandLine(m_services.commandLine);
    if (commandLine.SiteCode())
        state.SetSiteCode(*commandLine.SiteCode());
    // The internal-use settings window at once; the program ends when it closes.
    if (commandLine.MaintenanceModeNow()) {
        // With no such service the program ends here all the same.
        if (m_services.internalUse)
            m_services.internalUse(&m_window);
        return Outcome::Ended;
    }
    m_window.SetMaintenanceMode(commandLine.MaintenanceMode());

    // A settings file that is there but cannot be used is named and left alone: taken for a first
    // run, it would lead to a new database and to settings saves that it refuses.
    for (const QString& file : {SettingsStore::UserHiveFile(), SettingsStore::MachineHiveFile()}) {
        if (const std::optional<QString> problem = SettingsFileCheck::Problem(file)) {
            Notifier::Current().Show(Notifier::Kind::Error, QStringLiteral("Lobbrix"), *problem);
            return Outcome::Ended;
        }
    }
    // Holding Ctrl opens the connection dialog even on a machine that is already set up. If the
    // dialog is missing or not accepted, the start-up ends before any database is opened.
    if (m_services.ctrlHeld() || IsFirstRun()) {
        if (!m_services.connection || !m_services.connection->DoModal(&m_window))
            return Outcome::Ended;
    }

    Replace(QStringLiteral("OpenLbxDatabase"));
    // Built here because OpenLbxDatabase reports to it, but shown only later: it stays on top and
    // would otherwise cover the table offer and the first-run set-up. The lines logged meanwhile
    // are there when it appears.
    m_progress = std::make_unique<LbxLoading>();
    m_steps.append(QStringLiteral("OpenLbxDatabase"));
    if (!LbxBAS::OpenLbxDatabase(*m_progress)) {
        m_progress.reset();
        m_window.hide();
        return Outcome::Ended;
    }
    // OpenLbxDatabase traces these two steps itself, so they are added to m_steps alone, once it
    // has succeeded.
    m_steps.append({QStringLiteral("ReadLocations"), QStringLiteral("ReadVisitorTypes")});

    m_window.SetFirstRunSetup(m_services.firstRun);
    LbxAdminDatabase admin;
    admin.Init(LbxDatabase::Instance());
    if (admin.GetAdminString(QStringLiteral("CompanyName"), QString()).isEmpty() && m_services.firstRun)
        m_services.firstRun->DoModal(LbxDatabase::Instance());

    Replace(QStringLiteral("Showing LbxLoading"));
    m_progress->show();
    m_progress->raise();
    m_progress->repaint();
    // Puts the bar back from 35, where OpenLbxDatabase left it, to 0; the empty text adds no log
    // line.
    m_progress->Status(0, QString());

    Tokens::InitTokens();

    // Reached with -1 when the command line gave no code; a machine with nothing stored gets 1.
    // CheckSiteCode then tests the result against the locations.
    if (state.SiteCode() < 0)
        state.SetSiteCode(static_cast<qint16>(Registry::GetLong(Settings, QStringLiteral("SiteCode"), 1)));
    CheckSiteCode();

    Replace(QStringLiteral("40%"));
    m_progress->Status(40, QStringLiteral("Reading Settings"));
    ReadSettings();

    Replace(QStringLiteral("61%"));
    m_progress->Status(61, QString());
    RestorePlacement(m_window);

    Replace(QStringLiteral("80%"));
    m_progress->Status(80, QStringLiteral("Setting controls state"));
    state.BureauEnabled = Registry::GetBool(QStringLiteral("Bureau"), QStringLiteral("Enabled"), false);

    Replace(QStringLiteral("Setting menus"));
    m_window.ApplySiteTerms();

    Registry::SaveString(General, QStringLiteral("Version"), VersionText());
    Registry::SaveString(General, QStringLiteral("Path"), ProgramValues::ProgramPath());

    m_window.SetActivatedOnce(false);
    ColoursADO::InitNamedColours();

    Replace(QStringLiteral("Showing overview"));
    m_window.ThisMonth()->setSelectedDate(QDate::currentDate());
    m_window.StaffMemberIsNow(nullptr);
    m_window.VisitorIsNow(nullptr);
    InstallMainScreen(*m_window.CreateOverview());
    DesignerChannel::Attach(m_window);

    state.StartupComplete = true;
    Replace(QStringLiteral("100%"));
    m_progress->Status(100, QStringLiteral("Complete"));

    // Written before the sign-on, so a start where the operator cancels the login still counts as
    // a run, and the next one does not ask for the connection again.
    Registry::SaveString(General, QStringLiteral("LastRunAt"),
                         RegionalSettings::FormatDate(DateSerial::FromDateTime(QDateTime::currentDateTime())));
    // Removed before the login, which the stay-on-top window could otherwise cover.
    m_progress.reset();

    Replace(QStringLiteral("LoginUser"));
    if (!m_window.LoginUser(false)) {
        m_window.close();
        return Outcome::Ended;
    }
    MultiScreenGrab::LoadMultiScreenGrab();
    ErrorLogging::ClearTrace();
    if (Overview* overview = m_window.MainScreen())
        overview->FocusBarcodeBox();
    return Outcome::SignedOn;
}

// The program folder is set first because the last line reads it back. PassFolder gets its
// trailing separator before it is passed on, so the state and the allowed folders hold the same
// text.
void LobbrixStartup::SetFolders()
{
    LobbrixState& state = LobbrixState::Program();
    ProgramValues::SetProgramFolder(QCoreApplication::applicationDirPath());
    RUtils::InitTempFolder();
    state.TempFolder = RUtils::TempFilePath(QString());
    state.PassFolder =
        Registry::GetString(QStringLiteral("printing"), QStringLiteral("PassFolder"), QDir::currentPath());
    UTIL::EnsureTrailingBackslash(state.PassFolder);
    // The file functions of the cards' expressions see the folders whose files the cards name:
    // the current folder, from which relative names are taken, the passes' and the program's.
    ExpressionFileAccess::SetAllowedFolders({QDir::currentPath(), state.PassFolder, ProgramValues::ProgramFolder()});
}

void LobbrixStartup::InstallCardEngine()
{
    RenderingElementKinds::Install();
    // Passes print through the print status window, which offers Pause and Stop.
    PassPrinting::SetJobRunner(PrintStatus::PrintLayout);
    // Captures nothing and fetches the MagData from the layout it is given, so the one encoder
    // serves every layout drawn.
    LayoutDrawing::SetStripeEncoder([](Layout& layout, Surface& surface, StatusSink& status) {
        return SettingsBlocks::DataOf<MagData>(layout.MagInfo()).ProcessEncoding(surface, layout, status);
    });
}

void LobbrixStartup::InstallScanner()
{
    // Storage takes ownership of the scanner, which gets three functions: one to read the stored
    // source, one to store it and one to let the operator choose.
    Storage::Instance().SetScanner(std::make_unique<SaneScanner>(
        SaneScanner::Choice{&ScannerSourceChoice::Stored, &ScannerSourceChoice::Store, &ScannerSourceChoice::Choose}));
}

void LobbrixStartup::InstallPersonWindows()
{
    PersonPictures::SetFileChooser(
        [](const PersonPictures::FileDialog& dialog) { return FileDialogWindow::Show(dialog, nullptr); });
    OverviewRoutines::SetMessageWindow([](EditMessageModel& model) {
        // The owner is looked up at each call, since the active window changes; with none active
        // the message window opens without a parent.
        EditMessage window(QApplication::activeWindow());
        return window.ShowModal(model);
    });
    QorImage::SetFailureReport([](const QString& description) {
        ErrorLogging::RecordError(QorImage::NoPictureError, description, QStringLiteral("QorImage"));
    });
}

void LobbrixStartup::InstallMainScreen(Overview& screen)
{
    // The receiver can outlive the screen. QPointer turns null when the Overview is deleted, and
    // codes arriving after that are dropped.
    const QPointer<Overview> shown(&screen);
    // Codes from the serial reader and the "Scan Barcode" prompt while the reader is open for
    // the main screen.
    SwipeControl::SetReceiver(1, [shown](const QString& code) {
        if (shown)
            shown->Model().ProcessSwipeRequest(code);
    });
}

// Items counts from 1. A sole location always wins: with only Id 7 present, a stored 1 becomes 7
// without a message. With Ids 3 and 5 and a stored 9, the error is shown and the code becomes 3.
// With no locations the error is shown and the code stays as it was.
void LobbrixStartup::CheckSiteCode()
{
    LobbrixState& state = LobbrixState::Program();
    LocationList& locations = LocationList::Program();
    if (locations.Count() == 1)
        state.SetSiteCode(static_cast<qint16>(locations.Items(1)->Id));
    if (!locations.Find(state.SiteCode())) {
        RUtils::ShowError(QStringLiteral("The site code on this machine is invalid.|Please correct immediately, some "
                                         "features have been disabled."),
                          QStringLiteral("Error"));
        if (locations.Count() > 0)
            state.SetSiteCode(static_cast<qint16>(locations.Items(1)->Id));
    }
}

// A missing value takes the default given here and is not written back, so the defaults apply
// afresh at each start.
void LobbrixStartup::ReadSettings()
{
    LobbrixState& state = LobbrixState::Program();
    state.OperatorName = Registry::GetString(Settings, QStringLiteral("DefaultUser"), QString());
    state.StaffCaption = Registry::GetString(Settings, QStringLiteral("Staff"), QStringLiteral("Staff"));
    state.MemberOfStaffCaption =
        Registry::GetString(Settings, QStringLiteral("MemberOfStaff"), QStringLiteral("Member of Staff"));
    state.DepartmentCaption = Registry::GetString(Settings, QStringLiteral("Department"), QStringLiteral("Department"));
    state.UppercaseNames = Registry::GetBool(Settings, QStringLiteral("UppercaseNames"), false);
    state.PictavoIsMaster = Registry::GetBool(Settings, QStringLiteral("PictavoIsMaster"), false);
}
