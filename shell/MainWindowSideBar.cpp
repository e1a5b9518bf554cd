// The main window's side bar (the section buttons, the month calendar, the diary ticker and the
// rogues' gallery), its model and the window's timers.
#include "shell/MainWindow.h"

#include "controls/LeftSectionButton.h"
#include "database/ErrorLogging.h"
#include "diary/DiaryItemList.h"
#include "diary/DiaryItemMonth.h"
#include "diary/DiaryItemScroller.h"
#include "diary/OverviewDiary.h"
#include "foundation/LbxError.h"
#include "shell/MainSideBarModel.h"
#include "shell/MainWindowTimers.h"
#include "shell/MenuCommand.h"
#include "shell/Overview.h"
#include "visitors/LobbrixState.h"
#include "visitors/ReportedRoutine.h"
#include "visitors/RoguesGallery.h"

#include <QCalendarWidget>
#include <QDateTime>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTextCharFormat>
#include <QTimer>
#include <QVBoxLayout>

// Creates the side bar's widgets from top to bottom and keeps pointers to them. It must run before
// BuildSideBarModel, which connects to the calendar and the ticker, and before CreateOverview,
// which needs the gallery.
void MainWindow::BuildSideBar()
{
    auto* sideBar = new QWidget(this);
    sideBar->setObjectName(QStringLiteral("SideBar"));
    sideBar->setFixedWidth(200);
    auto* layout = new QVBoxLayout(sideBar);
    layout->setContentsMargins(5, 1, 5, 5);
    layout->setSpacing(0);
    // One row for each section button, in the order shown. The object name is the key in
    // m_sectionButtons, and it need not resemble the caption: the Consumables button is found as
    // bNotes.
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
        // The size hint is read after the caption and the picture are set, so that the minimum
        // height has room for both.
        button->setMinimumHeight(button->sizeHint().height());
        layout->addWidget(button);
        m_sectionButtons.insert(button->objectName(), button);
    }
    // The home page starts as the pressed button. The name must match a row of the table above, as
    // value() gives a null pointer for an unknown key.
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
    // The stretch takes up the spare height, which keeps the gallery at the bottom edge of the
    // side bar.
    layout->addStretch(1);
    m_rogues = new RoguesGallery(sideBar);
    m_rogues->setObjectName(QStringLiteral("Rogues"));
    m_rogues->setFixedHeight(160);
    layout->addWidget(m_rogues);
}

// Gives the side bar's model its access to the widgets as functions, then connects the widgets'
// signals to the model. The model decides what a click or a change leads to; the functions here
// carry it out on the calendar, the ticker and the diary.
void MainWindow::BuildSideBarModel()
{
    MainSideBarModel::Actions actions;
    actions.monthViewDate = [this] { return MonthViewDate(); };
    // The shown month is expressed as its first day, so that a page showing April gives 1 April
    // whatever day is selected.
    actions.shownMonth = [this] { return QDate(m_thisMonth->yearShown(), m_thisMonth->monthShown(), 1); };
    actions.setBold = [this](const QDate& day, bool bold) {
        QTextCharFormat format;
        // Normal weight is set explicitly, so that a day that was bold before loses its mark when
        // its entries are gone.
        format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
        m_thisMonth->setDateTextFormat(day, format);
    };
    actions.loadTicker = [this](const QDate& day) {
        // The ticker is loaded for the day from midnight, together with the number of the day's
        // month.
        m_eventsOn->LoadByDate(QDateTime(day, QTime(0, 0)), qint16(day.month()));
        m_eventsOn->Redraw();
    };
    // Gives no date when NewEntry returns false. Otherwise the date is taken from the entry
    // itself, since it can have been entered for another day than the one asked for.
    actions.newEntry = [this](const QDate& day) -> std::optional<QDate> {
        DiaryItemDetails added;
        if (!m_eventsOn->NewEntry(QDateTime(day, QTime(0, 0)), &added))
            return std::nullopt;
        return added.Period.date();
    };
    // Gives a date only while the diary is the current section and its month list has a first day.
    // The date is that first day's, so it tells the model which month the diary shows.
    actions.activeDiaryMonth = [this]() -> std::optional<QDate> {
        QMdiSubWindow* active = m_mdi->currentSubWindow();
        if (!m_diary || !active || active->widget() != m_diary)
            return std::nullopt;
        // The list can have no first day, in which case there is no month to report.
        DiaryItemList* first = m_diary->DiaryMonthList().FirstDayInMonth();
        if (!first)
            return std::nullopt;
        return first->Model().GetDate().date();
    };
    // This function and diaryLoad use the diary window directly and need it to exist. diaryReload
    // makes its own test, so it can be called with the diary closed.
    actions.diarySelect = [this](const QDate& day) { m_diary->DiaryMonthList().SelectByDate(day); };
    actions.diaryLoad = [this](const QDate& day) { m_diary->LoadByDate(QDateTime(day, QTime(0, 0)), true); };
    actions.diaryReload = [this](const QDate& day) {
        if (m_diary)
            m_diary->DiaryMonthList().Reload(QDateTime(day, QTime(0, 0)));
    };
    // The model must exist before the connections below, because their handlers call it without a
    // test.
    m_sideBar = std::make_unique<MainSideBarModel>(std::move(actions));

    connect(m_thisMonth, &QCalendarWidget::clicked, this, [this](QDate day) { m_sideBar->DateClick(day); });
    connect(m_thisMonth, &QCalendarWidget::activated, this, [this](QDate day) { m_sideBar->DateDblClick(day); });
    // The page signal's year and month are not used. The work runs inside ReportedRoutine under
    // the given name, as it does in UpdateEventsOn.
    connect(m_thisMonth, &QCalendarWidget::currentPageChanged, this, [this] {
        ReportedRoutine::Run(QStringLiteral("ThisMonth_GetDayBold"), [this] { m_sideBar->MonthShown(); });
    });
    // The model needs just the day of the changed entry, not the entry.
    connect(m_eventsOn, &DiaryItemScroller::DataHasChanged, this,
            [this](const DiaryItemDetails& entry) { m_sideBar->TickerChanged(entry.Period.date()); });
}

// Connects the clock-driven work of MainWindowTimers to the window, then starts the two timers
// that drive it. The side bar and its model must be there when the first ticks arrive, since
// showDay uses both.
void MainWindow::BuildTimers()
{
    MainWindowTimers::Actions actions;
    actions.startupComplete = [] { return LobbrixState::Program().StartupComplete; };
    actions.periodicRefresh = [this] { RouteMenuCommand(MenuCommand::PeriodicRefresh); };
    // Selecting a date from code does not raise the calendar's clicked signal, so DateClick does
    // not run and the ticker has to be updated by the second call.
    actions.showDay = [this](const QDate& day) {
        m_thisMonth->setSelectedDate(day);
        m_sideBar->UpdateEventsOn(day);
    };
    // Before the home page exists the count is 0, which the status bar shows as "None".
    actions.numberLoggedIn = [this] { return m_overview ? m_overview->NumberLoggedIn() : 0; };
    actions.showCount = [this](const QString& text) { m_countText->setText(text); };
    actions.heartbeat = [this] {
        if (m_overview)
            m_overview->Heartbeat();
    };
    // Tick failures go to the error log with the timer's name as the place where they happened.
    actions.report = [](const QString& timer, const QString& error) {
        ErrorLogging::LogError(LbxError::InvalidCall, error, timer);
    };
    // Created before the timers start, as both timeout handlers use it. Its first periodic refresh
    // falls due 60 seconds from here.
    m_timers = std::make_unique<MainWindowTimers>(std::move(actions));

    m_theTimer = new QTimer(this);
    m_theTimer->setObjectName(QStringLiteral("TheTimer"));
    m_theTimer->setInterval(10000);
    connect(m_theTimer, &QTimer::timeout, this, [this] {
        // This object lives until the handler returns, so it spans the whole of GeneralTick.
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

// The day the month view stands for. The selected day counts while its month is on show; after
// paging away the first of the shown month is used. With 14 March selected and April on show the
// result is 1 April.
QDate MainWindow::MonthViewDate() const
{
    const QDate selected = m_thisMonth->selectedDate();
    if (selected.year() == m_thisMonth->yearShown() && selected.month() == m_thisMonth->monthShown())
        return selected;
    return QDate(m_thisMonth->yearShown(), m_thisMonth->monthShown(), 1);
}

// The diary window calls this through its link. The time of day is dropped, as the side bar works
// with whole days.
void MainWindow::UpdateEventsOn(const QDateTime& date)
{
    ReportedRoutine::Run(QStringLiteral("UpdateEventsOn"), [&] { m_sideBar->UpdateEventsOn(date.date()); });
}
