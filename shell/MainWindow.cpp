#include "shell/MainWindow.h"

#include "capture/LbxImage.h"
#include "capture/MultiScreenGrab.h"
#include "consumables/OverviewConsumables.h"
#include "consumables/WebDownload.h"
#include "controls/LeftSectionButton.h"
#include "database/ErrorLogging.h"
#include "database/LbxDatabase.h"
#include "diary/DiaryItemList.h"
#include "diary/DiaryItemMonth.h"
#include "diary/DiaryItemScroller.h"
#include "diary/DiaryThemeEditor.h"
#include "diary/OverviewAppointments.h"
#include "diary/OverviewDiary.h"
#include "foundation/DateSerial.h"
#include "foundation/DialogPlacement.h"
#include "foundation/LbxError.h"
#include "foundation/ProgramValues.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/RUtilsPlacement.h"
#include "foundation/Registry.h"
#include "foundation/UTILBranding.h"
#include "foundation/UTILFiles.h"
#include "foundation/UTILShell.h"
#include "platform/ScannerDevice.h"
#include "rendering/Storage.h"
#include "reports/OverviewReports.h"
#include "shell/AboutLbx.h"
#include "shell/ConnectionSetup.h"
#include "shell/DateTimeSettings.h"
#include "shell/DefaultSettings.h"
#include "shell/DoUserLogin.h"
#include "shell/EditVisitorTypes.h"
#include "shell/EtchedStrip.h"
#include "shell/LbxBASShell.h"
#include "shell/MainMenuTable.h"
#include "shell/MainSideBarModel.h"
#include "shell/MainWindowTimers.h"
#include "shell/MenuCommand.h"
#include "shell/OperatorSignOn.h"
#include "shell/Overview.h"
#include "shell/OverviewVisitors.h"
#include "shell/PurgeLog.h"
#include "shell/QorInternal.h"
#include "shell/QtInputBox.h"
#include "shell/SearchCarReg.h"
#include "shell/SectionWindow.h"
#include "shell/ShellSmallWindowsModel.h"
#include "shell/TestSwipe.h"
#include "staff/DoImportCSV.h"
#include "staff/OverviewStaff.h"
#include "visitors/BrlDataExchange.h"
#include "visitors/DeskEntryPoints.h"
#include "visitors/LbxBAS.h"
#include "visitors/LobbrixState.h"
#include "visitors/PEOPLEIN_MODULE.h"
#include "visitors/PersonPictures.h"
#include "visitors/ReportedRoutine.h"
#include "visitors/RoguesGallery.h"
#include "visitors/SwipeControl.h"
#include "visitors/SwipeReader.h"
#include "visitors/VisitorType.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTextCharFormat>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The supplier's support contacts shown when the support file cannot be opened.
const char* const SupportTelephone = "+44 20 7946 0000";
const char* const SupportEmail = "support@qor-reception.example";

QString SupportForum()
{
    return UTIL::OEMWebSite() + QStringLiteral("/forum");
}

} // namespace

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

    BuildMenus();
    BuildSideBar();
    row->addWidget(findChild<QWidget*>(QStringLiteral("SideBar")));
    row->addWidget(m_mdi, 1);
    ConnectActions();

    m_statusText = new QLabel(this);
    m_statusText->setObjectName(QStringLiteral("MessageText"));
    m_statusText->setAlignment(Qt::AlignCenter);
    statusBar()->setObjectName(QStringLiteral("Message"));
    statusBar()->addWidget(m_statusText, 1);
    m_countText = new QLabel(QStringLiteral("People Logged-in"), this);
    m_countText->setObjectName(QStringLiteral("CountText"));
    statusBar()->addPermanentWidget(m_countText);
    BuildSideBarModel();
    BuildTimers();

    connect(m_mdi, &QMdiArea::subWindowActivated, this, &MainWindow::SectionActivated);
    new DialogPlacement(this);
    // Nobody is signed on yet: the supervisor's items stay locked until a supervisor is.
    ApplyOperatorRights();

    m_engineHost =
        std::make_unique<LobbrixEngineHost>([this] { return m_shownVisitor ? m_shownVisitor->VisitorId : 0; },
                                            [this] { return m_shownStaff ? m_shownStaff->StaffId : 0; });
    EngineHost::Install(m_engineHost.get());
}

MainWindow::~MainWindow()
{
    if (&EngineHost::Current() == m_engineHost.get())
        EngineHost::Install(nullptr);
}

MainWindow* MainWindow::Program()
{
    return qobject_cast<MainWindow*>(RUtils::MainWindow());
}

void MainWindow::BuildMenus()
{
    for (const MainMenuTable::Menu& menu : MainMenuTable::Menus()) {
        auto* created = new QMenu(menu.caption, this);
        created->setObjectName(menu.name);
        m_menus.insert(menu.name, created);
        m_items.insert(menu.name, created->menuAction());
        if (!menu.popupOnly)
            menuBar()->addMenu(created);
    }
    using Kind = MainMenuTable::Item::Kind;
    for (const MainMenuTable::Item& item : MainMenuTable::Items()) {
        QMenu* parent = m_menus.value(item.menu);
        if (!parent)
            throw LbxError(LbxError::ObjectNotSet, QStringLiteral("No menu named ") + item.menu);
        QAction* action = nullptr;
        if (item.kind == Kind::Separator) {
            action = parent->addSeparator();
        } else if (item.kind == Kind::SubMenu) {
            QMenu* sub = parent->addMenu(item.caption);
            sub->setObjectName(item.name);
            m_menus.insert(item.name, sub);
            action = sub->menuAction();
        } else {
            action = parent->addAction(item.caption);
            if (!item.shortcut.isEmpty())
                action->setShortcut(QKeySequence(item.shortcut));
            if (item.command != MenuCommand::None) {
                const qint32 command = item.command;
                const QString name = item.name;
                m_handled.insert(name);
                connect(action, &QAction::triggered, this, [this, command, name] {
                    if (Pass(name))
                        RouteMenuCommand(command);
                });
            }
        }
        if (!item.name.isEmpty()) {
            action->setObjectName(item.name);
            m_items.insert(item.name, action);
        }
    }
}

void MainWindow::BuildSideBar()
{
    auto* sideBar = new QWidget(this);
    sideBar->setObjectName(QStringLiteral("SideBar"));
    sideBar->setFixedWidth(200);
    auto* layout = new QVBoxLayout(sideBar);
    layout->setContentsMargins(5, 1, 5, 5);
    layout->setSpacing(0);
    const struct
    {
        const char* name;
        const char* caption;
        QStyle::StandardPixmap icon;
    } buttons[] = {
        {"bHomePage", "Home Page", QStyle::SP_DirHomeIcon},
        {"bAppointments", "Appointments", QStyle::SP_FileDialogDetailedView},
        {"bVisitors", "Visitors", QStyle::SP_DirOpenIcon},
        {"bStaff", "Staff", QStyle::SP_DirLinkIcon},
        {"bDiary", "Diary", QStyle::SP_FileDialogInfoView},
        {"bReports", "Reports", QStyle::SP_FileDialogContentsView},
        {"bNotes", "Consumables", QStyle::SP_DriveNetIcon},
    };
    for (const auto& spec : buttons) {
        auto* button = new LeftSectionButton(sideBar);
        button->setObjectName(QString::fromLatin1(spec.name));
        button->SetCaptionTxt(QString::fromLatin1(spec.caption));
        button->SetPictureIcon(style()->standardIcon(spec.icon).pixmap(32, 32));
        button->setMinimumHeight(button->sizeHint().height());
        layout->addWidget(button);
        m_sectionButtons.insert(button->objectName(), button);
    }
    m_sectionButtons.value(QStringLiteral("bHomePage"))->SetDown(true);
    layout->addSpacing(10);
    m_thisMonth = new QCalendarWidget(sideBar);
    m_thisMonth->setObjectName(QStringLiteral("ThisMonth"));
    m_thisMonth->setGridVisible(false);
    m_thisMonth->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The side bar is too narrow for short day names.
    m_thisMonth->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    layout->addWidget(m_thisMonth);
    m_eventsOn = new DiaryItemScroller(sideBar);
    m_eventsOn->setObjectName(QStringLiteral("EventsOn"));
    m_eventsOn->SetDisplayHeader(1);
    m_eventsOn->SetShowDay(false);
    m_eventsOn->SetBackColor(0xFDC3A6);
    m_eventsOn->SetTickerInterval(5000);
    m_eventsOn->SetReadOnly(false);
    m_eventsOn->setMinimumHeight(120);
    layout->addWidget(m_eventsOn);
    layout->addStretch(1);
    m_rogues = new RoguesGallery(sideBar);
    m_rogues->setObjectName(QStringLiteral("Rogues"));
    m_rogues->setFixedHeight(160);
    layout->addWidget(m_rogues);
}

template <typename Sender, typename Signal>
void MainWindow::Connect(const QString& name, Sender* sender, Signal signal, const std::function<void()>& action)
{
    if (!sender)
        throw LbxError(LbxError::ObjectNotSet, QStringLiteral("The main window has no item named ") + name);
    m_handled.insert(name);
    connect(sender, signal, this, [this, name, action] {
        if (Pass(name))
            action();
    });
}

void MainWindow::On(const QString& item, const std::function<void()>& action)
{
    Connect(item, m_items.value(item), &QAction::triggered, action);
}

void MainWindow::OnButton(const QString& button, const std::function<void()>& action)
{
    Connect(button, m_sectionButtons.value(button), &LeftSectionButton::Click, action);
}

bool MainWindow::Pass(const QString& item)
{
    return !m_gate || m_gate(item);
}

QStringList MainWindow::ItemsWithoutHandler() const
{
    QStringList missing;
    for (const MainMenuTable::Item& item : MainMenuTable::Items()) {
        if (item.kind == MainMenuTable::Item::Kind::Action && item.withoutHandler.isEmpty() &&
            !m_handled.contains(item.name))
            missing.append(item.name);
    }
    for (auto button = m_sectionButtons.cbegin(); button != m_sectionButtons.cend(); ++button) {
        if (!m_handled.contains(button.key()))
            missing.append(button.key());
    }
    return missing;
}

void MainWindow::ConnectActions()
{
    On(QStringLiteral("AskForPassword"), [this] { LoginUser(true); });
    On(QStringLiteral("ExitProgram"), [this] { close(); });
    On(QStringLiteral("mnuScanBarcode"), [this] { ScanBarcode(); });
    On(QStringLiteral("mnuSelectTWAINSource"), [] { SelectScannerSource(); });
    On(QStringLiteral("VisitorEditPass"), [this] { EditVisitorPass(); });
    On(QStringLiteral("StaffEditLayout"), [this] { LbxBAS::EditLayoutInDesigner(QStringLiteral("staff.bnl"), this); });
    On(QStringLiteral("DeleteMember"), [this] { DeleteMemberOfStaff(); });
    On(QStringLiteral("PurgeVisitorLog"), [this] { PurgeLog::PurgeVisitorLog(this); });
    On(QStringLiteral("mnuImportStaff"), [this] {
        const QString file =
            QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("CSV Files (.csv) (*.csv)"));
        if (!file.isEmpty())
            DoImportCSV(this).DoModal(file);
    });
    On(QStringLiteral("mnuDatabaseOpen"), [this] {
        if (m_connectionSetup)
            m_connectionSetup->DoModal(this);
    });
    On(QStringLiteral("mLobbrixManual"), [this] { OpenManual(); });
    On(QStringLiteral("mHowToGetSupport"), [this] { OpenSupport(); });
    On(QStringLiteral("mHomePage"), [this] {
        AboutLbxModel::OpenWebsite(UTIL::OEMWebSite(),
                                   [this](const QString& url) { return UTIL::ShellOpen(this, url); });
    });
    On(QStringLiteral("ShowAboutLbx"), [this] { AboutLbx(this).exec(); });
    On(QStringLiteral("mQorInternalUse"), [this] { QorInternal(this).exec(); });
    On(QStringLiteral("mOnlineUpdates"), [this] { RunOnlineUpdates(); });
    // A test photo with this station's settings; the photo is not kept.
    On(QStringLiteral("mTestGrab"), [] {
        LbxImage image;
        LbxBASADO::TakePicture(image);
    });
    // The reader opens again from its settings once the test window has gone.
    On(QStringLiteral("mTestSwipe"), [this] {
        TestSwipe(this).DoModal(Registry::GetLong(QStringLiteral("Scanner"), QStringLiteral("Port"), 1));
        SwipeControl::InitSwipeReader(*m_swipeReader);
    });
    On(QStringLiteral("VisitorWindow"), [this] { ShowVisitors(); });
    On(QStringLiteral("AddNewVisitor"), [this] {
        if (m_overview)
            m_overview->DoVisitorAdd(QString());
    });
    On(QStringLiteral("SearchByName"), [this] { SearchByName(false); });
    On(QStringLiteral("SearchStaffbyName"), [this] { SearchByName(true); });
    On(QStringLiteral("StaffWindow"), [this] { ShowStaffWindow(); });
    On(QStringLiteral("StaffIDCards"), [this] { ShowStaffWindow(); });
    On(QStringLiteral("ArrangeIcons"), [this] { ArrangeIcons(); });
    On(QStringLiteral("ChangeTimeDate"), [this] { ChangeTimeDate(); });
    OnButton(QStringLiteral("bHomePage"), [this] { ShowHomePage(); });
    OnButton(QStringLiteral("bNotes"), [this] { ShowConsumables(); });
    On(QStringLiteral("CarRegModal"), [this] { SearchCarReg(this).DoModal(); });
    // A changed capture screen or scanner port takes effect at once.
    On(QStringLiteral("Defaults"), [this] {
        DefaultSettings(*m_shopInput, this).DoModal();
        MultiScreenGrab::LoadMultiScreenGrab();
        SwipeControl::InitSwipeReader(*m_swipeReader);
    });
    On(QStringLiteral("mnuAdminVisitorTypes"), [this] { EditVisitorTypes(*m_shopInput, this).exec(); });
    OnButton(QStringLiteral("bVisitors"), [this] { ShowVisitors(); });
    On(QStringLiteral("ShowAppointments"), [this] { ShowAppointments(); });
    OnButton(QStringLiteral("bAppointments"), [this] { ShowAppointments(); });
    // The preset lists of the appointments window, which they open first.
    const struct
    {
        const char* item;
        void (OverviewAppointments::*preset)();
    } presets[] = {
        {"AppToday", &OverviewAppointments::AppToday},       {"AppTomorrow", &OverviewAppointments::AppTomorrow},
        {"AppThisWeek", &OverviewAppointments::AppThisWeek}, {"AppNextWeek", &OverviewAppointments::AppNextWeek},
        {"AppAll", &OverviewAppointments::AppAll},
    };
    for (const auto& preset : presets)
        On(QString::fromLatin1(preset.item), [this, preset] { (ShowAppointments()->*preset.preset)(); });
    OnButton(QStringLiteral("bStaff"), [this] { ShowStaffWindow(); });
    On(QStringLiteral("ReportPeopleLoggedIn"), [this] {
        if (m_overview)
            m_overview->PrintMusterReport();
    });
    On(QStringLiteral("mnuReprintPass"), [this] {
        if (m_overview)
            m_overview->ReprintPassForVisitor(m_shownVisitor ? &*m_shownVisitor : nullptr);
    });
    const auto showDiary = [this] {
        OverviewDiary* diary = ShowDiary();
        diary->LoadByDate(QDateTime(m_thisMonth->selectedDate(), QTime(0, 0)), true);
        diary->setFocus();
    };
    On(QStringLiteral("DiaryWindow"), showDiary);
    OnButton(QStringLiteral("bDiary"), showDiary);
    On(QStringLiteral("mnuDiaryThemes"), [this] {
        if (DiaryThemeEditor::DoModal(this))
            ShowDiary()->ApplyDefaultTheme(true);
    });
    ConnectReports();
}

void MainWindow::ConnectReports()
{
    OnButton(QStringLiteral("bReports"), [this] { ShowReports(); });
    On(QStringLiteral("TodaysVisitors"), [this] { ShowReports()->TodaysVisitors(); });
    On(QStringLiteral("YesterdaysVisitors"), [this] { ShowReports()->YesterdaysVisitors(); });
    On(QStringLiteral("LastMonthReport"), [this] { ShowReports()->Last28DaysVisitors(); });
    // The follow-ups of the visitor or member of staff on show; the visitor list's pop-up acts on
    // the visitor of its row, shown by then.
    const auto visitorVisits = [this] {
        qint32 visitor = m_shownVisitor ? m_shownVisitor->VisitorId : 0;
        if (visitor != 0)
            ShowReports()->RepVisitor(visitor);
    };
    const auto companyVisits = [this] {
        QString company = m_shownVisitor ? m_shownVisitor->Company : QString();
        if (m_shownVisitor)
            ShowReports()->RepCompany(company);
    };
    On(QStringLiteral("SVisitorReport"), visitorVisits);
    On(QStringLiteral("VisitorsFromCompany"), companyVisits);
    On(QStringLiteral("VisitorReportVisits"), visitorVisits);
    On(QStringLiteral("VisitorReportCompanyVisits"), companyVisits);
    On(QStringLiteral("StaffVisitorReport"), [this] {
        qint32 staff = m_shownStaff ? m_shownStaff->StaffId : 0;
        if (staff != 0)
            ShowReports()->RepStaff(staff);
    });
    On(QStringLiteral("DeptVisitorReport"), [this] {
        QString dept = m_shownStaff ? m_shownStaff->Dept : QString();
        if (m_shownStaff)
            ShowReports()->RepDept(dept);
    });
    // The report pop-up acts on the row it was opened on.
    const struct
    {
        const char* item;
        std::function<void(OverviewReports&)> action;
    } popUp[] = {
        {"RepEditVisitor", [](OverviewReports& reports) { reports.EditVisitorRec(); }},
        {"RepEditStaff", [](OverviewReports& reports) { reports.EditStaffRec(); }},
        {"RepVisitorVisits",
         [](OverviewReports& reports) {
             qint32 mark = -1;
             reports.RepVisitor(mark);
         }},
        {"RepCompanyVisits",
         [](OverviewReports& reports) {
             QString mark = QStringLiteral("||");
             reports.RepCompany(mark);
         }},
        {"RepStaffVisits",
         [](OverviewReports& reports) {
             qint32 mark = -1;
             reports.RepStaff(mark);
         }},
        {"RepDeptVisits",
         [](OverviewReports& reports) {
             QString mark = QStringLiteral("||");
             reports.RepDept(mark);
         }},
    };
    for (const auto& entry : popUp) {
        On(QString::fromLatin1(entry.item), [this, action = entry.action] {
            if (m_reports)
                action(*m_reports);
        });
    }
    const QPointer<MainWindow> self(this);
    DeskEntryPoints::Program().ReportVisitorVisits = [self](qint32 visitorId) {
        if (self)
            self->ShowReports()->RepVisitor(visitorId);
    };
    DeskEntryPoints::Program().ReportCompanyVisits = [self](const QString& company) {
        QString shown = company;
        if (self)
            self->ShowReports()->RepCompany(shown);
    };
}

OverviewDiary* MainWindow::ShowDiary()
{
    if (!m_diary) {
        OverviewDiary::MainWindowLink link;
        link.updateEventsOn = [this](const QDateTime& date) { UpdateEventsOn(date); };
        link.noCurrentRecords = [this] {
            VisitorIsNow(nullptr);
            StaffMemberIsNow(nullptr);
        };
        m_diary = new OverviewDiary(std::move(link));
        AddSectionWindow(m_diary)->resize(m_mdi->viewport()->size());
    }
    RaiseSection(m_diary);
    return m_diary;
}

void MainWindow::BuildSideBarModel()
{
    MainSideBarModel::Actions actions;
    actions.monthViewDate = [this] { return MonthViewDate(); };
    actions.shownMonth = [this] { return QDate(m_thisMonth->yearShown(), m_thisMonth->monthShown(), 1); };
    actions.setBold = [this](const QDate& day, bool bold) {
        QTextCharFormat format;
        format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
        m_thisMonth->setDateTextFormat(day, format);
    };
    actions.loadTicker = [this](const QDate& day) {
        m_eventsOn->LoadByDate(QDateTime(day, QTime(0, 0)), qint16(day.month()));
        m_eventsOn->Redraw();
    };
    actions.newEntry = [this](const QDate& day) -> std::optional<QDate> {
        DiaryItemDetails added;
        if (!m_eventsOn->NewEntry(QDateTime(day, QTime(0, 0)), &added))
            return std::nullopt;
        return added.Period.date();
    };
    actions.activeDiaryMonth = [this]() -> std::optional<QDate> {
        QMdiSubWindow* active = m_mdi->currentSubWindow();
        if (!m_diary || !active || active->widget() != m_diary)
            return std::nullopt;
        DiaryItemList* first = m_diary->DiaryMonthList().FirstDayInMonth();
        if (!first)
            return std::nullopt;
        return first->Model().GetDate().date();
    };
    actions.diarySelect = [this](const QDate& day) { m_diary->DiaryMonthList().SelectByDate(day); };
    actions.diaryLoad = [this](const QDate& day) { m_diary->LoadByDate(QDateTime(day, QTime(0, 0)), true); };
    actions.diaryReload = [this](const QDate& day) {
        if (m_diary)
            m_diary->DiaryMonthList().Reload(QDateTime(day, QTime(0, 0)));
    };
    m_sideBar = std::make_unique<MainSideBarModel>(std::move(actions));

    connect(m_thisMonth, &QCalendarWidget::clicked, this, [this](QDate day) { m_sideBar->DateClick(day); });
    connect(m_thisMonth, &QCalendarWidget::activated, this, [this](QDate day) { m_sideBar->DateDblClick(day); });
    connect(m_thisMonth, &QCalendarWidget::currentPageChanged, this, [this] {
        ReportedRoutine::Run(QStringLiteral("ThisMonth_GetDayBold"), [this] { m_sideBar->MonthShown(); });
    });
    connect(m_eventsOn, &DiaryItemScroller::DataHasChanged, this,
            [this](const DiaryItemDetails& entry) { m_sideBar->TickerChanged(entry.Period.date()); });
}

void MainWindow::BuildTimers()
{
    MainWindowTimers::Actions actions;
    actions.startupComplete = [] { return LobbrixState::Program().StartupComplete; };
    actions.periodicRefresh = [this] { RouteMenuCommand(MenuCommand::PeriodicRefresh); };
    actions.showDay = [this](const QDate& day) {
        m_thisMonth->setSelectedDate(day);
        m_sideBar->UpdateEventsOn(day);
    };
    actions.numberLoggedIn = [this] { return m_overview ? m_overview->NumberLoggedIn() : 0; };
    actions.showCount = [this](const QString& text) { m_countText->setText(text); };
    actions.heartbeat = [this] {
        if (m_overview)
            m_overview->Heartbeat();
    };
    actions.report = [](const QString& timer, const QString& error) {
        ErrorLogging::LogError(LbxError::InvalidCall, error, timer);
    };
    m_timers = std::make_unique<MainWindowTimers>(std::move(actions));

    m_theTimer = new QTimer(this);
    m_theTimer->setObjectName(QStringLiteral("TheTimer"));
    m_theTimer->setInterval(10000);
    connect(m_theTimer, &QTimer::timeout, this, [this] {
        ErrorLogging::RepeatedFailures::Tick tick(m_generalFailures);
        m_timers->GeneralTick();
    });
    m_theTimer->start();
    m_heartbeat = new QTimer(this);
    m_heartbeat->setObjectName(QStringLiteral("Heartbeat"));
    m_heartbeat->setInterval(2000);
    connect(m_heartbeat, &QTimer::timeout, this, [this] { m_timers->HeartbeatTick(); });
    m_heartbeat->start();
}

QDate MainWindow::MonthViewDate() const
{
    const QDate selected = m_thisMonth->selectedDate();
    if (selected.year() == m_thisMonth->yearShown() && selected.month() == m_thisMonth->monthShown())
        return selected;
    return QDate(m_thisMonth->yearShown(), m_thisMonth->monthShown(), 1);
}

void MainWindow::UpdateEventsOn(const QDateTime& date)
{
    ReportedRoutine::Run(QStringLiteral("UpdateEventsOn"), [&] { m_sideBar->UpdateEventsOn(date.date()); });
}

void MainWindow::ShowStaffWindow()
{
    if (m_staffWindow) {
        ShowSection(m_staffWindow);
        return;
    }
    OverviewStaff::MainWindowLink link;
    link.staffMemberIsNow = [this](const StaffData* staff) { StaffMemberIsNow(staff); };
    link.visitorIsNone = [this] { VisitorIsNow(nullptr); };
    auto* staff = new OverviewStaff(std::move(link));
    m_staffWindow = AddSectionWindow(staff);
    m_staffWindow->resize(m_mdi->size());
    connect(m_mdi, &QMdiArea::subWindowActivated, staff, [this, staff](QMdiSubWindow* window) {
        if (window && window == m_staffWindow)
            staff->Activated();
    });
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

QMdiSubWindow* MainWindow::AddSectionWindow(QWidget* window)
{
    QMdiSubWindow* sub = m_mdi->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    KeepMaximised(sub);
    ShowSection(sub);
    return sub;
}

Overview* MainWindow::CreateOverview()
{
    if (m_overview)
        return m_overview;
    const LobbrixState& state = LobbrixState::Program();
    Overview::MainWindowLink link;
    link.visitorIsNow = [this](const VisitorData* visitor) { VisitorIsNow(visitor); };
    link.staffMemberIsNow = [this](const StaffData* staff) { StaffMemberIsNow(staff); };
    link.showMessage = [this](const QString& text) { ShowMsg(text); };
    link.delaySweep = [this] { DelaySweep(); };
    link.menu = [this](const QString& name) { return MenuNamed(name); };
    link.item = [this](const QString& name) { return Item(name); };
    link.rogues = [this] { return &m_rogues->Model(); };
    link.memberOfStaffCaption = state.MemberOfStaffCaption;
    link.departmentCaption = state.DepartmentCaption;
    m_overview = new Overview(std::move(link));
    QMdiSubWindow* sub = AddSectionWindow(m_overview);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->showMaximized();
    connect(m_rogues, &RoguesGallery::Click, m_overview, &Overview::RogueClick);
    return m_overview;
}

void MainWindow::ShowHomePage()
{
    QMdiSubWindow* sub = m_overview ? qobject_cast<QMdiSubWindow*>(m_overview->parentWidget()) : nullptr;
    if (!sub)
        return;
    ShowSection(sub);
    m_overview->FocusBarcodeBox();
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
    QPoint next(0, area.height());
    int rowHeight = 0;
    for (QMdiSubWindow* sub : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized() || sub->isHidden())
            continue;
        const QSize icon = sub->size();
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
    for (const auto& mark : marks) {
        if (LeftSectionButton* button = m_sectionButtons.value(QString::fromLatin1(mark.button)))
            button->SetDown(shown == QString::fromLatin1(mark.window));
    }
}

template <typename Link> Link MainWindow::SectionLink()
{
    Link link;
    link.visitorIsNow = [this](const VisitorData* visitor) { VisitorIsNow(visitor); };
    link.staffMemberIsNow = [this](const StaffData* staff) { StaffMemberIsNow(staff); };
    link.menu = [this](const QString& name) { return MenuNamed(name); };
    link.item = [this](const QString& name) { return Item(name); };
    link.memberOfStaffCaption = LobbrixState::Program().MemberOfStaffCaption;
    return link;
}

void MainWindow::RaiseSection(QWidget* window)
{
    if (QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        ShowSection(sub);
}

void MainWindow::ShowSection(QMdiSubWindow* sub)
{
    // One section is shown at a time, filling the frame.
    sub->showMaximized();
    m_mdi->setActiveSubWindow(sub);
}

void MainWindow::KeepMaximised(QMdiSubWindow* sub)
{
    // Whatever restores the shown section (a resize, a window opened or closed, a button of its
    // frame) is undone once the event that did it has run.
    connect(sub, &QMdiSubWindow::windowStateChanged, this, [this, sub](Qt::WindowStates, Qt::WindowStates now) {
        if (now & (Qt::WindowMaximized | Qt::WindowMinimized))
            return;
        QMetaObject::invokeMethod(
            sub,
            [this, sub] {
                if (m_mdi->currentSubWindow() == sub && !sub->isMaximized())
                    sub->showMaximized();
            },
            Qt::QueuedConnection);
    });
}

OverviewReports* MainWindow::ShowReports()
{
    if (!m_reports) {
        m_reports = new OverviewReports(SectionLink<OverviewReports::MainWindowLink>());
        AddSectionWindow(m_reports)->resize(m_mdi->viewport()->size());
    }
    RaiseSection(m_reports);
    return m_reports;
}

OverviewVisitors* MainWindow::ShowVisitors()
{
    if (!m_visitors) {
        m_visitors = new OverviewVisitors(SectionLink<OverviewVisitors::MainWindowLink>());
        AddSectionWindow(m_visitors)->resize(m_mdi->viewport()->size());
    }
    RaiseSection(m_visitors);
    return m_visitors;
}

OverviewAppointments* MainWindow::ShowAppointments()
{
    if (!m_appointments) {
        OverviewAppointments::MainWindowLink link;
        link.visitorIsNow = [this](const VisitorData* visitor) { VisitorIsNow(visitor); };
        link.staffMemberIsNow = [this](const StaffData* staff) { StaffMemberIsNow(staff); };
        link.delaySweep = [this] { DelaySweep(); };
        link.menu = [this](const QString& name) { return MenuNamed(name); };
        link.item = [this](const QString& name) { return Item(name); };
        link.memberOfStaffCaption = LobbrixState::Program().MemberOfStaffCaption;
        m_appointments = new OverviewAppointments(std::move(link));
        AddSectionWindow(m_appointments)->resize(m_mdi->viewport()->size());
    }
    RaiseSection(m_appointments);
    return m_appointments;
}

void MainWindow::ShowConsumables()
{
    // While the shop downloads its catalogue the button only brings the window forward.
    if (m_consumables) {
        ShowSection(m_consumables);
        return;
    }
    if (m_consumablesLoading)
        return;
    m_consumablesLoading = true;
    auto* shop = new Consumables::OverviewConsumables(*m_shopInput);
    Consumables::WebDownload pleaseWait(this);
    shop->Load(&pleaseWait);
    m_consumablesLoading = false;
    m_consumables = AddSectionWindow(shop);
    m_consumables->resize(m_mdi->size());
}

void MainWindow::RouteMenuCommand(qint32 command)
{
    // The current section window is the active one even while a menu or a box has the focus.
    QMdiSubWindow* active = m_mdi->currentSubWindow();
    if (!active)
        return;
    if (auto* section = dynamic_cast<SectionWindow*>(active->widget()))
        section->MenuRequest(command);
}

void MainWindow::SectionActivated(QMdiSubWindow* window)
{
    if (!window)
        return;
    if (auto* section = dynamic_cast<SectionWindow*>(window->widget())) {
        m_menuState.SectionIsNow(section->ShowsVisitorMenu(), section->ShowsStaffMenu());
        if (section->ShowsNobody()) {
            VisitorIsNow(nullptr);
            StaffMemberIsNow(nullptr);
        }
        ApplyMenuState();
        ChangeOfForm();
        section->Activated();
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
    qint32 userId = -1;
    {
        DoUserLogin window(this);
        window.SetFirstRunSetup(m_firstRunSetup);
        window.DoModal(QStringLiteral("Password Required"), LobbrixState::Program().OperatorName, alwaysAsk, userId);
    }
    if (userId == -1 || !OperatorSignOn::LoadOperator(userId))
        return false;
    setWindowTitle(QStringLiteral("Lobbrix - ") + LobbrixState::Program().OperatorName);
    ApplyOperatorRights();
    return true;
}

void MainWindow::ApplySiteTerms()
{
    const LobbrixState& state = LobbrixState::Program();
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
    if (LobbrixState::Program().PictavoIsMaster) {
        RUtils::ShowInfo(QStringLiteral("This must be performed in Pictavo"), QStringLiteral("Delete"));
        return;
    }
    if (!m_shownStaff)
        return;
    if (RUtils::AskYesNo(QStringLiteral("Do you want to delete ") + m_shownStaff->FormattedName() + u'?',
                         QStringLiteral("Delete")))
        m_shownStaff->MarkAsLeft();
}

void MainWindow::EditVisitorPass()
{
    try {
        const VisitorType* type = LbxBAS::FindVisitorType(0);
        LbxBAS::EditLayoutInDesigner(type ? type->Filename() : QStringLiteral("lbx.bnl"), this);
    } catch (const LbxError& error) {
        ErrorLogging::LogError(error.Number(), error.Description(), QStringLiteral("VisitorEditPass_Click"));
    }
}

void MainWindow::OpenManual()
{
    const QString manual = ProgramValues::ProgramFolder() + QStringLiteral("lobbrix quick start guide.pdf");
    if (UTIL::ShellOpen(this, manual))
        return;
    RUtils::ShowInfo(QStringLiteral("Unable to open the Lobbrix manual.||") +
                         (UTIL::FileExists(manual)
                              ? QStringLiteral("Adobe Acrobat may not be installed.  Please install this from the "
                                               "installation CD.")
                              : QStringLiteral("The Lobbrix manual cannot be found.")),
                     QStringLiteral("Lobbrix Manual"));
}

void MainWindow::OpenSupport()
{
    const QString support = ProgramValues::ProgramFolder() + QStringLiteral("Support.txt");
    if (UTIL::ShellOpen(this, support) || UTIL::FileExists(support))
        return;
    RUtils::ShowInfo(QStringLiteral("Free technical support can be obtained from our forum on ") + SupportForum() +
                         QStringLiteral(".  Alternatively you can contact us to arrange phone support on:||"
                                        "Telephone: ") +
                         QString::fromLatin1(SupportTelephone) + QStringLiteral("|Email: ") +
                         QString::fromLatin1(SupportEmail) + QStringLiteral("|Website: ") + UTIL::OEMWebSite(),
                     QStringLiteral("Technical Support"));
}

void MainWindow::RunOnlineUpdates()
{
    const QString updater = ProgramValues::ProgramFolder() + QStringLiteral("fennick");
    QProcess process;
    process.setProgram(updater);
    process.setArguments({QStringLiteral("/UserStart")});
    if (!process.startDetached()) {
        RUtils::ShowInfo(QStringLiteral("Unable to Run Online Updates.  ") + process.errorString(),
                         QStringLiteral("Lobbrix"));
    }
}

// A typed code takes the serial reader's road: it ends 200 ms later and goes by the reader mode.
void MainWindow::SelectScannerSource()
{
    // The source dialog's failures (no scanner library, a device gone) are not the operator's
    // business here; the next scan reports them.
    try {
        if (ScannerDevice* scanner = Storage::Instance().Scanner())
            scanner->SelectSource();
    } catch (...) {
    }
}

void MainWindow::ScanBarcode()
{
    QtInputBox input;
    m_swipeReader->Append(
        input.Ask(QStringLiteral("Scan the barcode and then hit the enter key"), QStringLiteral("Scan barcode"))
            .toLatin1());
}

QString MainWindow::SwipeBuffer() const
{
    return QString::fromLatin1(m_swipeReader->Buffer());
}

void MainWindow::SetSwipeBuffer(const QString& text)
{
    m_swipeReader->SetBuffer(text.toLatin1());
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !m_activatedOnce)
        FirstActivation();
    return QMainWindow::event(event);
}

void MainWindow::FirstActivation()
{
    m_activatedOnce = true;
    if (LbxDatabase::Instance().dbConn()) {
        auto theme = std::make_shared<DiaryTheme>();
        theme->InitByName(DiaryTheme::DefaultName);
        m_eventsOn->ApplyTheme(theme);
        UpdateEventsOn(QDateTime());
    }
    if (RUtils::MonitorList()) {
        QString section = QStringLiteral("Main-Window");
        RUtils::RestoreFormPosition(this, section, true);
    }
    SwipeControl::InitSwipeReader(*m_swipeReader);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    ShutDown();
    event->accept();
}

void MainWindow::ShutDown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    m_shutdownSteps.clear();
    QString section = QStringLiteral("Main-Window");
    RUtils::SaveFormPosition(this, section, !isMinimized());
    m_shutdownSteps.append(QStringLiteral("Saved Main-Window"));
    m_swipeReader->Close();
    // Every other window goes, the last opened first: the section windows, then the rest.
    const QList<QMdiSubWindow*> sections = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (auto it = sections.crbegin(); it != sections.crend(); ++it) {
        m_shutdownSteps.append(QStringLiteral("Unloaded ") + (*it)->windowTitle());
        (*it)->close();
    }
    const QWidgetList others = QApplication::topLevelWidgets();
    for (auto it = others.crbegin(); it != others.crend(); ++it) {
        QWidget* window = *it;
        if (window == this || !window->isVisible() || !window->isWindow())
            continue;
        m_shutdownSteps.append(QStringLiteral("Unloaded ") + window->windowTitle());
        window->close();
    }
}
