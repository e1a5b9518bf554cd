// The main window's commands: the menus built from the menu table, and every menu item and
// side-bar button wired to its handler (the table's routed commands through RouteMenuCommand).
#include "shell/MainWindow.h"

#include "capture/LbxImage.h"
#include "capture/MultiScreenGrab.h"
#include "controls/LeftSectionButton.h"
#include "diary/DiaryThemeEditor.h"
#include "diary/OverviewAppointments.h"
#include "diary/OverviewDiary.h"
#include "foundation/LbxError.h"
#include "foundation/Registry.h"
#include "foundation/UTILBranding.h"
#include "foundation/UTILShell.h"
#include "reports/OverviewReports.h"
#include "shell/AboutLbx.h"
#include "shell/ConnectionSetup.h"
#include "shell/DefaultSettings.h"
#include "shell/EditVisitorTypes.h"
#include "shell/LbxBASShell.h"
#include "shell/MainMenuTable.h"
#include "shell/MenuCommand.h"
#include "shell/MenuKeys.h"
#include "shell/Overview.h"
#include "shell/PurgeLog.h"
#include "shell/QorInternal.h"
#include "shell/SearchCarReg.h"
#include "shell/SectionWindow.h"
#include "shell/ShellSmallWindowsModel.h"
#include "shell/TestSwipe.h"
#include "staff/DoImportCSV.h"
#include "visitors/BrlDataExchange.h"
#include "visitors/LbxBAS.h"
#include "visitors/PersonPictures.h"
#include "visitors/SwipeControl.h"
#include "visitors/SwipeReader.h"
#include "visitors/VisitorType.h"

#include <QCalendarWidget>
#include <QDateTime>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

// Builds the menus from the menu table and ties menu items and side-bar buttons to the code they
// run. BuildMenus has to come before ConnectActions, because On looks its action up by name in
// m_items, and OnButton likewise needs m_sectionButtons filled. An item with a command number is
// wired during the build and ends in the active section window's MenuRequest, while the others get
// a lambda through On or OnButton. Both routes enter the name in m_handled, which
// ItemsWithoutHandler later compares with the table and the buttons, and both ask Pass on every
// click. The lambdas read the window's members when they run, so they act on the person shown at
// the click.
void MainWindow::BuildMenus()
{
    for (const MainMenuTable::Menu& menu : MainMenuTable::Menus()) {
        auto* created = new QMenu(menu.caption, this);
        created->setObjectName(menu.name);
        // Each menu is filed twice: the QMenu in m_menus, where the rows below find their parent,
        // and its action in m_items, so that Item() can answer for a whole menu as well.
        m_menus.insert(menu.name, created);
        m_items.insert(menu.name, created->menuAction());
        if (!menu.popupOnly)
            menuBar()->addMenu(created);
    }
    using Kind = MainMenuTable::Item::Kind;
    // Rows are added in table order, which becomes the order on screen. A sub-menu's row must
    // stand before the rows inside it, since its name enters m_menus only when its own row is
    // reached; otherwise the lookup gives nullptr and the build throws.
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
            // A row without a command number stays unconnected here and waits for On. A row that
            // has one should not be given to On too: connections add up, so one click would run
            // both.
            if (item.command != MenuCommand::None) {
                // Copied out of the row so that the lambda keeps its own values rather than a
                // reference to the loop's item.
                const qint32 command = item.command;
                const QString name = item.name;
                m_handled.insert(name);
                connect(action, &QAction::triggered, this, [this, command, name] {
                    if (Pass(name))
                        RouteMenuCommand(command);
                });
            }
        }
        // A nameless row, such as a plain separator, is shown but cannot be looked up. Names must
        // be unique, menus included, because a second insert under the same name replaces the
        // first.
        if (!item.name.isEmpty()) {
            action->setObjectName(item.name);
            m_items.insert(item.name, action);
        }
    }
    // Comes after both loops, as only then does m_menus hold the sub-menus too. A menu added later
    // has to be passed to AddMenu separately.
    m_menuKeys = new MenuKeys(this);
    for (QMenu* menu : std::as_const(m_menus))
        m_menuKeys->AddMenu(*menu);
}

// Shared by On and OnButton, whose senders and signals differ in type. The lambda takes no
// parameters, so whatever the signal carries, such as the checked state of triggered, is dropped.
// With this window as the context object, the connection ends when the window is destroyed.
template <typename Sender, typename Signal>
void MainWindow::Connect(const QString& name, Sender* sender, Signal signal, const std::function<void()>& action)
{
    // The callers look the sender up with QHash::value, which gives nullptr for an unknown name. A
    // misspelt name therefore stops the wiring with an error instead of leaving a dead item.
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

// Buttons have their own lookup but share m_handled with the menu items. A button must not carry
// an item's name, or wiring one would make the other count as handled; the b prefix keeps them
// apart.
void MainWindow::OnButton(const QString& button, const std::function<void()>& action)
{
    Connect(button, m_sectionButtons.value(button), &LeftSectionButton::Click, action);
}

// With no gate set, everything passes. Otherwise the gate is asked at each click, and False drops
// that click only; the connection stays.
bool MainWindow::Pass(const QString& item)
{
    return !m_gate || m_gate(item);
}

QStringList MainWindow::ItemsWithoutHandler() const
{
    QStringList missing;
    for (const MainMenuTable::Item& item : MainMenuTable::Items()) {
        // Separators and sub-menus are passed over, and so is an action whose row gives a reason
        // in withoutHandler. Buttons have no such excuse and need an entry in m_handled.
        if (item.kind == MainMenuTable::Item::Kind::Action && item.withoutHandler.isEmpty() &&
            !m_handled.contains(item.name))
            missing.append(item.name);
    }
    // QHash keeps no fixed order, so the buttons at the end of the list may come in any order; the
    // items before them follow the table.
    for (auto button = m_sectionButtons.cbegin(); button != m_sectionButtons.cend(); ++button) {
        if (!m_handled.contains(button.key()))
            missing.append(button.key());
    }
    return missing;
}

// To be run once only: a second call would connect everything again, and each click would then act
// twice.
void MainWindow::ConnectActions()
{
    On(QStringLiteral("AskForPassword"), [this] { LoginUser(true); });
    // Goes through close() and so through closeEvent, the same way out as the window's own close
    // button.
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
        // A cancelled file dialog returns an empty name, and no import starts.
        if (!file.isEmpty())
            DoImportCSV(this).DoModal(file);
    });
    On(QStringLiteral("mnuDatabaseOpen"), [this] {
        // Stays nullptr until SetConnectionSetup is called; until then the item does nothing.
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
        // The QPointer is null before the main screen is made and again once it is destroyed, and
        // the item then does nothing. The muster report and the pass reprint below have the same
        // check.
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
        // DoModal's result is not looked at, so the capture screen and the reader are set up again
        // however the dialog was left.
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
    // Each preset is copied into its lambda because the array is gone when ConnectActions returns.
    // AppToday, for example, first gets the window from ShowAppointments and then calls AppToday
    // on it.
    for (const auto& preset : presets)
        On(QString::fromLatin1(preset.item), [this, preset] { (ShowAppointments()->*preset.preset)(); });
    OnButton(QStringLiteral("bStaff"), [this] { ShowStaffWindow(); });
    On(QStringLiteral("ReportPeopleLoggedIn"), [this] {
        if (m_overview)
            m_overview->PrintMusterReport();
    });
    On(QStringLiteral("mnuReprintPass"), [this] {
        // With nobody on show the main screen is still called, with nullptr. Otherwise the pointer
        // leads to this window's own record, not to a copy.
        if (m_overview)
            m_overview->ReprintPassForVisitor(m_shownVisitor ? &*m_shownVisitor : nullptr);
    });
    const auto showDiary = [this] {
        OverviewDiary* diary = ShowDiary();
        // Takes the selected day at midnight, so 14 March gives 14 March 00:00. Unlike
        // MonthViewDate, this may be a day outside the month on view.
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
        // An id of 0 stands for nobody here, and then the reports window is not even opened; an id
        // of 42 leads to RepVisitor(42). The local copy keeps the shown record out of the callee's
        // reach.
        qint32 visitor = m_shownVisitor ? m_shownVisitor->VisitorId : 0;
        if (visitor != 0)
            ShowReports()->RepVisitor(visitor);
    };
    const auto companyVisits = [this] {
        // The test is whether a visitor is shown, not whether a company is filled in, so a visitor
        // with an empty company still gets the report. The department report below works the same
        // way.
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
             // The pop-up's visit reports pass fixed marks, -1 for a person and || for a text, and
             // take nothing from m_shownVisitor or m_shownStaff. The person on show therefore has
             // no part in the request.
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
            // Uses the existing reports window instead of ShowReports, so that an entry never
            // opens a fresh window, which would have no row to act on.
            if (m_reports)
                action(*m_reports);
        });
    }
}

void MainWindow::RouteMenuCommand(qint32 command)
{
    // The current section window is the active one even while a menu or a box has the focus.
    QMdiSubWindow* active = m_mdi->currentSubWindow();
    if (!active)
        return;
    // The cast gives nullptr for a window that does not implement SectionWindow, and the command
    // is then dropped without a message. A section window receives the number unchanged.
    if (auto* section = dynamic_cast<SectionWindow*>(active->widget()))
        section->MenuRequest(command);
}
