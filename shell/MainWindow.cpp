/*
 * Builds the main window and ties the section windows, the menus, the swipe reader and the
 * operator's sign-on together. A newly shown person, operator or setting is recorded in
 * m_menuState, and ApplyMenuState then applies the whole set of rules to the items. The window
 * keeps its own copies of the shown visitor and member of staff, which the pass layout, the delete
 * command and the engine host read later. The first activation loads the diary theme, restores the
 * position and starts the reader; closing runs ShutDown, which does its work once.
 */
#include "shell/MainWindow.h"

#include "consumables/OverviewConsumables.h"
#include "controls/LeftSectionButton.h"
#include "database/ErrorLogging.h"
#include "database/LbxDatabase.h"
#include "diary/DiaryItemScroller.h"
#include "diary/OverviewAppointments.h"
#include "diary/OverviewDiary.h"
#include "foundation/DialogPlacement.h"
#include "foundation/LbxError.h"
#include "foundation/PlainText.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/RUtilsPlacement.h"
#include "platform/ScannerDevice.h"
#include "rendering/Storage.h"
#include "reports/OverviewReports.h"
#include "shell/DateTimeSettings.h"
#include "shell/DoUserLogin.h"
#include "shell/EtchedStrip.h"
#include "shell/LbxBASShell.h"
#include "shell/MainSideBarModel.h"
#include "shell/MainWindowTimers.h"
#include "shell/OperatorSignOn.h"
#include "shell/Overview.h"
#include "shell/OverviewVisitors.h"
#include "shell/QtInputBox.h"
#include "staff/OverviewStaff.h"
#include "visitors/BrlDataExchange.h"
#include "visitors/LbxBAS.h"
#include "visitors/LobbrixState.h"
#include "visitors/PEOPLEIN_MODULE.h"
#include "visitors/SwipeControl.h"
#include "visitors/SwipeReader.h"
#include "visitors/VisitorType.h"
#include "visitors/VisitorTypeTable.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QVBoxLayout>

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), m_swipeReader(std::make_unique<SwipeReader>()), m_shopInput(std::make_unique<QtInputBox>())
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Lobbrix"));
    resize(1024, 720);

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new EtchedStrip(central));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    column->addLayout(row, 1);
    setCentralWidget(central);

    // The menus come first because ApplyOperatorRights, further down, ends in ApplyTo, which
    // throws when an item is missing from m_items.
    BuildMenus();
    BuildSideBar();
    // The side bar is found by its object name, so BuildSideBar must have run and must keep the
    // name "SideBar".
    row->addWidget(findChild<QWidget*>(QStringLiteral("SideBar")));
    row->addWidget(m_mdi, 1);
    ConnectActions();

    m_statusText = PlainLabel(this);
    m_statusText->setObjectName(QStringLiteral("MessageText"));
    m_statusText->setAlignment(Qt::AlignCenter);
    statusBar()->setObjectName(QStringLiteral("Message"));
    statusBar()->addWidget(m_statusText, 1);
    m_countText = PlainLabel(QStringLiteral("People Logged-in"), this);
    m_countText->setObjectName(QStringLiteral("CountText"));
    statusBar()->addPermanentWidget(m_countText);
    BuildSideBarModel();
    BuildTimers();

    connect(m_mdi, &QMdiArea::subWindowActivated, this, &MainWindow::SectionActivated);
    new DialogPlacement(this);
    // Nobody is signed on yet: the supervisor's items stay locked until a supervisor is.
    ApplyOperatorRights();

    // The functions read the shown people at the time of each call, so the host needs no update
    // when they change; 0 stands for nobody. They hold this window's pointer, so the host must not
    // be used after the window is gone.
    m_engineHost =
        std::make_unique<LobbrixEngineHost>([this] { return m_shownVisitor ? m_shownVisitor->VisitorId : 0; },
                                            [this] { return m_shownStaff ? m_shownStaff->StaffId : 0; });
    EngineHost::Install(m_engineHost.get());
}

MainWindow::~MainWindow()
{
    // Only this window's own host is taken out; one installed since by somebody else stays in
    // place.
    if (&EngineHost::Current() == m_engineHost.get())
        EngineHost::Install(nullptr);
}

MainWindow* MainWindow::Program()
{
    // The cast gives null when the registered main window is of another class, so callers must be
    // ready for that.
    return qobject_cast<MainWindow*>(RUtils::MainWindow());
}

QAction* MainWindow::Item(const QString& name) const
{
    return m_items.value(name);
}

QMenu* MainWindow::MenuNamed(const QString& name) const
{
    return m_menus.value(name);
}

LeftSectionButton* MainWindow::SectionButton(const QString& name) const
{
    return m_sectionButtons.value(name);
}

void MainWindow::SearchByName(bool staff)
{
    ShowHomePage();
    if (m_overview)
        m_overview->FocusSearchBox(staff ? FastMatchModel::Kind::Staff : FastMatchModel::Kind::Visitors);
}

void MainWindow::ArrangeIcons()
{
    // Left to right along the bottom edge, a new row above the last when one is full.
    const QSize area = m_mdi->viewport()->size();
    // next is the bottom left corner of the next icon. In an area 1000 wide, icons 300 wide go to
    // 0, 300 and 600; the fourth would end at 1200 and starts a new row.
    QPoint next(0, area.height());
    int rowHeight = 0;
    for (QMdiSubWindow* sub : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized() || sub->isHidden())
            continue;
        const QSize icon = sub->size();
        // The test for x above 0 lets an icon wider than the whole area keep the row it is on,
        // instead of leaving an empty row below it.
        if (next.x() > 0 && next.x() + icon.width() > area.width()) {
            next = QPoint(0, next.y() - rowHeight);
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, icon.height());
        sub->move(next.x(), next.y() - icon.height());
        next.rx() += icon.width();
    }
}

void MainWindow::ChangeTimeDate()
{
    const std::optional<DateTimeSettings::Program> settings =
        DateTimeSettings::Find([](const QString& name) { return QStandardPaths::findExecutable(name); });
    // The tool runs detached, so it neither blocks this window nor ends with it. The message
    // covers both cases: no tool found, and one that would not start.
    if (settings && QProcess::startDetached(settings->path, settings->arguments))
        return;
    RUtils::ShowInfo(DateTimeSettings::SetBySystemText(), QStringLiteral("Change Date or Time"));
}

Overview* MainWindow::MainScreen() const
{
    return m_overview;
}

void MainWindow::ChangeOfForm()
{
    QMdiSubWindow* active = m_mdi->activeSubWindow();
    // Sections are told apart by the object name of their widget. With no active section the name
    // is empty, matches no row, and all the buttons come up.
    const QString shown = active && active->widget() ? active->widget()->objectName() : QString();
    const struct
    {
        const char* button;
        const char* window;
    } marks[] = {
        {"bHomePage", "Overview"},         {"bAppointments", "OverviewAppointments"},
        {"bDiary", "OverviewDiary"},       {"bVisitors", "OverviewVisitors"},
        {"bStaff", "OverviewStaff"},       {"bReports", "OverviewReports"},
        {"bNotes", "OverviewConsumables"},
    };
    // Every button found is set, not just the new one, so the button of the section just left is
    // released in the same pass.
    for (const auto& mark : marks) {
        if (LeftSectionButton* button = m_sectionButtons.value(QString::fromLatin1(mark.button)))
            button->SetDown(shown == QString::fromLatin1(mark.window));
    }
}

void MainWindow::VisitorIsNow(const VisitorData* visitor)
{
    if (!visitor) {
        m_shownVisitor.reset();
        m_menuState.VisitorIsNow(std::nullopt);
        ApplyMenuState();
        return;
    }
    // A copy is kept, so the caller's record may go away after the call. Later changes to that
    // record do not show here until it is passed in again.
    m_shownVisitor = *visitor;
    MainMenuState::ShownVisitor shown{visitor->FormattedName(), visitor->Company};
    try {
        shown.signedIn = PEOPLEIN_MODULE::IsVisitorLoggedIn(visitor->VisitorId) != 0;
    } catch (const LbxError&) {
        // The database layer has reported the failed look-up; no pass can be reprinted then.
    }
    m_menuState.VisitorIsNow(shown);
    ApplyMenuState();
}

void MainWindow::StaffMemberIsNow(const StaffData* staff)
{
    if (staff) {
        m_shownStaff = *staff;
        m_menuState.StaffMemberIsNow(MainMenuState::ShownStaff{staff->FormattedName(), staff->Dept});
    } else {
        m_shownStaff.reset();
        m_menuState.StaffMemberIsNow(std::nullopt);
    }
    ApplyMenuState();
}

void MainWindow::ApplyMenuState()
{
    m_menuState.ApplyTo(m_items);
}

void MainWindow::ApplyOperatorRights()
{
    // The delete items follow the new operator's rights at once, not only at the next person shown.
    m_menuState.SetOperatorIsSupervisor(LobbrixState::Program().OperatorIsSupervisor);
    ApplyMenuState();
}

bool MainWindow::LoginUser(bool alwaysAsk)
{
    // -1 means that nobody was chosen: the value stays so unless the dialog sets it.
    qint32 userId = -1;
    {
        // The inner block destroys the dialog before the account is loaded, so a message about a
        // missing account does not appear on top of it.
        DoUserLogin window(this);
        window.SetFirstRunSetup(m_firstRunSetup);
        window.DoModal(QStringLiteral("Password Required"), LobbrixState::Program().OperatorName, alwaysAsk, userId);
    }
    if (userId == -1)
        return false;
    // A vanished account counts as a failed sign-on, and the window's title and menu rights are
    // left as they were.
    if (!OperatorSignOn::LoadOperator(userId)) {
        RUtils::ShowError(
            QStringLiteral("The chosen account cannot be found: it may have been deleted at another desk."),
            QStringLiteral("Password Required"));
        return false;
    }
    // The title and the rights are both read from LobbrixState, so they wait until the operator
    // has been loaded.
    setWindowTitle(QStringLiteral("Lobbrix - ") + LobbrixState::Program().OperatorName);
    ApplyOperatorRights();
    return true;
}

void MainWindow::ApplySiteTerms()
{
    const LobbrixState& state = LobbrixState::Program();
    // The values go by position into SiteTerms. The first three are all strings, so swapping two
    // would still compile and give the menus the wrong words.
    m_menuState.ApplySiteTerms(
        {state.StaffCaption, state.MemberOfStaffCaption, state.DepartmentCaption, state.BureauEnabled});
    ApplyMenuState();
}

void MainWindow::SetHomePageCaption(const QString& oemName)
{
    m_menuState.SetHomePageCaption(oemName);
    ApplyMenuState();
}

void MainWindow::SetMaintenanceMode(bool on)
{
    m_menuState.SetMaintenanceMode(on);
    ApplyMenuState();
}

void MainWindow::DelaySweep()
{
    m_timers->DelaySweep();
}

void MainWindow::ShowMsg(const QString& text)
{
    m_statusText->setText(text);
}

QString MainWindow::Msg() const
{
    return m_statusText->text();
}

QString MainWindow::CountPanel() const
{
    return m_countText->text();
}

void MainWindow::DeleteMemberOfStaff()
{
    // With this setting on, the command ends with a message before anything is asked or changed,
    // whether or not a member is shown.
    if (LobbrixState::Program().PictavoIsMaster) {
        RUtils::ShowInfo(QStringLiteral("This must be performed in Pictavo"), QStringLiteral("Delete"));
        return;
    }
    if (!m_shownStaff)
        return;
    if (!RUtils::AskYesNo(QStringLiteral("Do you want to delete ") + m_shownStaff->FormattedName() + u'?',
                          QStringLiteral("Delete")))
        return;
    // The id is kept in a local because StaffMemberIsNow can replace or clear m_shownStaff, and
    // the main screen's reload at the end must still mean the member just deleted.
    const qint32 leaving = m_shownStaff->StaffId;
    m_shownStaff->MarkAsLeft();
    // The staff window's lists no longer hold the member where they list current staff only, and
    // the main screen shows the member as gone at once rather than at its next refresh.
    if (auto* staff = m_staffWindow ? dynamic_cast<OverviewStaff*>(m_staffWindow->widget()) : nullptr)
        staff->ReloadLists();
    if (m_overview)
        m_overview->Model().LoadInStaff(leaving);
}

void MainWindow::EditVisitorPass()
{
    try {
        // The layout the shown visitor's pass prints with; the built-in type's with nobody shown.
        const qint16 type = m_shownVisitor ? qint16(m_shownVisitor->TypeId) : VisitorTypeTable::BuiltInId;
        // An LbxError on the way to the designer is logged and goes no further, so a layout that
        // cannot be looked up does not disturb the caller.
        LbxBAS::EditLayoutInDesigner(VisitorTypeTable::Program().CopyFor(type).Filename(), this);
    } catch (const LbxError& error) {
        ErrorLogging::LogError(error.Number(), error.Description(), QStringLiteral("VisitorEditPass_Click"));
    }
}

// A typed code takes the serial reader's road: it ends 200 ms later and goes by the reader mode.
void MainWindow::SelectScannerSource()
{
    // The source dialog's failures (no scanner library, a device gone) are not the operator's
    // business here; the next scan reports them.
    try {
        // With no scanner installed the command does nothing.
        if (ScannerDevice* scanner = Storage::Instance().Scanner())
            scanner->SelectSource();
    } catch (...) {
    }
}

void MainWindow::ScanBarcode()
{
    QtInputBox input;
    const QString code =
        input.Ask(QStringLiteral("Scan the barcode and then hit the enter key"), QStringLiteral("Scan barcode"));
    // With the reader off nobody takes the code: the operator is told instead of left waiting.
    if (!code.isEmpty() && SwipeControl::SwipeReaderMode() == 0) {
        ShowMsg(QStringLiteral("The swipe reader is turned off: the scanned code was not used."));
        return;
    }
    m_swipeReader->Append(code.toLatin1());
}

QString MainWindow::SwipeBuffer() const
{
    // Latin-1 maps each byte to one character and back, so the raw buffer survives the trip
    // through a QString and SetSwipeBuffer unchanged.
    return QString::fromLatin1(m_swipeReader->Buffer());
}

void MainWindow::SetSwipeBuffer(const QString& text)
{
    m_swipeReader->SetBuffer(text.toLatin1());
}

bool MainWindow::event(QEvent* event)
{
    // Qt sends this event each time the window becomes active; the flag lets only the first one
    // through. The event still goes on to QMainWindow.
    if (event->type() == QEvent::WindowActivate && !m_activatedOnce)
        FirstActivation();
    return QMainWindow::event(event);
}

void MainWindow::FirstActivation()
{
    // Set before the work, so that an activation arriving while it runs does not start it a second
    // time.
    m_activatedOnce = true;
    // Without a database connection the diary theme and the ticker are passed over, but the
    // position and the swipe reader are still set up.
    if (LbxDatabase::Instance().dbConn()) {
        auto theme = std::make_shared<DiaryTheme>();
        theme->InitByName(DiaryTheme::DefaultName);
        m_eventsOn->ApplyTheme(theme);
        UpdateEventsOn(QDateTime());
    }
    if (RUtils::MonitorList()) {
        // The section name must match the one in ShutDown, or the saved position is not found
        // again.
        QString section = QStringLiteral("Main-Window");
        RUtils::RestoreFormPosition(this, section, true);
    }
    SwipeControl::InitSwipeReader(*m_swipeReader);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The close is accepted whatever happens to the other windows; none of them can hold the
    // program open from here.
    ShutDown();
    event->accept();
}

void MainWindow::ShutDown()
{
    if (m_shutDown)
        return;
    // Set before any window is closed, so a call that comes back here meanwhile returns at once. A
    // later closeEvent after a direct call also finds it set, and the recorded steps stay those of
    // the first run.
    m_shutDown = true;
    m_shutdownSteps.clear();
    QString section = QStringLiteral("Main-Window");
    RUtils::SaveFormPosition(this, section, !isMinimized());
    m_shutdownSteps.append(QStringLiteral("Saved Main-Window"));
    m_swipeReader->Close();
    // Every other window goes, the last opened first: the section windows, then the rest.
    const QList<QMdiSubWindow*> sections = m_mdi->subWindowList(QMdiArea::CreationOrder);
    // The walk goes over a copy of the list, as closing a section can take it out of the area's
    // own list. The title is noted first because a window may be deleted by its close.
    for (auto it = sections.crbegin(); it != sections.crend(); ++it) {
        m_shutdownSteps.append(QStringLiteral("Unloaded ") + (*it)->windowTitle());
        (*it)->close();
    }
    const QWidgetList others = QApplication::topLevelWidgets();
    for (auto it = others.crbegin(); it != others.crend(); ++it) {
        QWidget* window = *it;
        // This window is left out because it may be in the middle of its own close. Hidden windows
        // are passed over too, so they neither get a close event nor appear among the steps.
        if (window == this || !window->isVisible() || !window->isWindow())
            continue;
        m_shutdownSteps.append(QStringLiteral("Unloaded ") + window->windowTitle());
        window->close();
    }
}
