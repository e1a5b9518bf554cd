// The main window's section windows: the home page, visitors, staff, appointments, diary, reports
// and consumables, each opened once and kept maximised in the window's area.
#include "shell/MainWindow.h"

#include "consumables/OverviewConsumables.h"
#include "consumables/WebDownload.h"
#include "diary/OverviewAppointments.h"
#include "diary/OverviewDiary.h"
#include "reports/OverviewReports.h"
#include "shell/MenuKeys.h"
#include "shell/Overview.h"
#include "shell/OverviewVisitors.h"
#include "shell/SectionWindow.h"
#include "staff/EditStaff.h"
#include "staff/OverviewStaff.h"
#include "visitors/LobbrixState.h"
#include "visitors/MainScreenCommands.h"
#include "visitors/RoguesGallery.h"

#include <QDateTime>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {

// A plain function with the signature the section links expect, so that ShowReports and
// ShowAppointments can both store its address. The editor is a temporary that lives until DoModal
// returns.
bool EditStaffMember(qint32 staffId, QWidget* owner)
{
    return EditStaff(owner).DoModal(staffId);
}

} // namespace

// Builds the diary on the first call and afterwards only brings it forward. The returned window
// lets the caller work on the diary directly.
OverviewDiary* MainWindow::ShowDiary()
{
    if (!m_diary) {
        OverviewDiary::MainWindowLink link;
        link.updateEventsOn = [this](const QDateTime& date) { UpdateEventsOn(date); };
        // With no current record in the diary, both the visitor and the staff member are cleared,
        // so that neither stays current from the section shown before.
        link.noCurrentRecords = [this] {
            VisitorIsNow(nullptr);
            StaffMemberIsNow(nullptr);
        };
        // The diary is created without a parent; addSubWindow in AddSectionWindow puts it in a
        // frame, which owns it from then on.
        m_diary = new OverviewDiary(std::move(link));
        AddSectionWindow(m_diary)->resize(m_mdi->viewport()->size());
    }
    RaiseSection(m_diary);
    return m_diary;
}

// Unlike the diary or the reports, the staff section is remembered by its frame and not by its
// widget, so it can be passed to ShowSection without looking up the parent.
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
    // No ShowSection follows this resize, so if it takes the window out of the maximised state,
    // the handler installed by KeepMaximised brings that state back.
    m_staffWindow->resize(m_mdi->size());
    // The staff window is the context object, so the connection ends when that window is deleted.
    // Qt sends a null window when no section is active, hence the first test.
    connect(m_mdi, &QMdiArea::subWindowActivated, staff, [this, staff](QMdiSubWindow* window) {
        if (window && window == m_staffWindow)
            staff->Activated();
    });
}

// Puts a section widget into a frame of the MDI area and shows it. Closing the frame deletes it
// together with the section inside, unless the caller turns that off as CreateOverview does.
QMdiSubWindow* MainWindow::AddSectionWindow(QWidget* window)
{
    QMdiSubWindow* sub = m_mdi->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (QMenu* systemMenu = sub->systemMenu())
        m_menuKeys->ClearSystemMenuKeys(*systemMenu);
    // Connected before the first showing, so that no later change of state is missed. The change
    // to maximised that ShowSection makes is ignored by the handler.
    KeepMaximised(sub);
    ShowSection(sub);
    return sub;
}

// Creates the home page once; later calls return the same window. BuildSideBar must have run
// before, because the link and the connection below use the rogues' gallery that it creates.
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
    // The gallery's model is looked up at each call and stays owned by the gallery.
    link.rogues = [this] { return &m_rogues->Model(); };
    link.memberOfStaffCaption = state.MemberOfStaffCaption;
    link.departmentCaption = state.DepartmentCaption;
    m_overview = new Overview(std::move(link));
    QMdiSubWindow* sub = AddSectionWindow(m_overview);
    // Undoes the setting of AddSectionWindow: closing the home page hides it and does not delete
    // it. The section commands and the timers go on using m_overview for as long as the main
    // window lives.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->showMaximized();
    // The early return above keeps this connection single; a second one would make each click on
    // the gallery count twice.
    connect(m_rogues, &RoguesGallery::Click, m_overview, &Overview::RogueClick);
    return m_overview;
}

void MainWindow::ShowHomePage()
{
    // The frame is the parent that addSubWindow gave the page. Before CreateOverview has run there
    // is none, and the call does nothing.
    QMdiSubWindow* sub = m_overview ? qobject_cast<QMdiSubWindow*>(m_overview->parentWidget()) : nullptr;
    if (!sub)
        return;
    ShowSection(sub);
    // The focus comes after the showing because FocusBarcodeBox does nothing while the page is not
    // visible.
    m_overview->FocusBarcodeBox();
}

// Fills the link members that the reports and visitors windows have in common. It works for a Link
// type that has members of these names; what a section needs beyond them, such as editStaff for
// the reports, is set by the caller afterwards.
template <typename Link> Link MainWindow::SectionLink()
{
    Link link;
    link.visitorIsNow = [this](const VisitorData* visitor) { VisitorIsNow(visitor); };
    link.staffMemberIsNow = [this](const StaffData* staff) { StaffMemberIsNow(staff); };
    link.menu = [this](const QString& name) { return MenuNamed(name); };
    link.item = [this](const QString& name) { return Item(name); };
    link.memberOfStaffCaption = LobbrixState::Program().MemberOfStaffCaption;
    link.mainScreen = MainScreenCommandsForSection();
    return link;
}

// Gives other sections a way to use the home page's functions without knowing the page. Each
// command tests m_overview when it is called, not when it is made, so the commands can be handed
// out before the page exists.
MainScreenCommands MainWindow::MainScreenCommandsForSection()
{
    // The commands reach the main screen while it is there; it lives as long as the window.
    MainScreenCommands commands;
    commands.takeVisitorPicture = [this](qint32 id) {
        return m_overview && m_overview->Model().TakeVisitorPicture(id);
    };
    commands.takeStaffPicture = [this](qint32 id) { return m_overview && m_overview->Model().TakeStaffPicture(id); };
    // DoVisitorAdd's -1 becomes 0, which is what the sections get for no visitor: an id of 42 is
    // passed on as 42, while -1 or a missing home page gives 0.
    commands.addVisitor = [this](const QString& name) {
        const qint32 id = m_overview ? m_overview->DoVisitorAdd(name) : -1;
        return id == -1 ? 0 : id;
    };
    commands.addStaff = [this] {
        if (m_overview)
            m_overview->Model().AddStaff();
    };
    return commands;
}

// A widget that is not directly inside an MDI frame is left alone.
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
        // Maximised is the state wanted, and minimised is left as it is. This test also ends the
        // cycle: the showMaximized below raises the same signal again, which returns here.
        if (now & (Qt::WindowMaximized | Qt::WindowMinimized))
            return;
        // The call is queued with the frame as its context, so it runs after the current event is
        // finished and is dropped if the frame has been deleted by then.
        QMetaObject::invokeMethod(
            sub,
            [this, sub] {
                // Tested again because things may have changed while the call waited: another
                // section may be current, and maximising this one would then cover it.
                if (m_mdi->currentSubWindow() == sub && !sub->isMaximized())
                    sub->showMaximized();
            },
            Qt::QueuedConnection);
    });
}

// Takes the common link from SectionLink and adds the staff editor before the window is built,
// since the link is moved into it.
OverviewReports* MainWindow::ShowReports()
{
    if (!m_reports) {
        auto link = SectionLink<OverviewReports::MainWindowLink>();
        link.editStaff = &EditStaffMember;
        m_reports = new OverviewReports(std::move(link));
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

// Fills its own link, which adds delaySweep to the usual members: through it the appointments
// window puts off the periodic refresh while its list is in use.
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
        link.mainScreen = MainScreenCommandsForSection();
        link.editStaff = &EditStaffMember;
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
    // A second request that arrives while Load is still running ends here; without the flag it
    // would build a second shop, because m_consumables is not set until the load is over.
    if (m_consumablesLoading)
        return;
    m_consumablesLoading = true;
    auto* shop = new Consumables::OverviewConsumables(*m_shopInput);
    // The waiting window is a local object and goes away when this method ends, after the shop has
    // taken its place in the area.
    Consumables::WebDownload pleaseWait(this);
    shop->Load(&pleaseWait);
    m_consumablesLoading = false;
    // The shop gets its frame only after loading, so it is not shown half filled. Until then it
    // has no parent.
    m_consumables = AddSectionWindow(shop);
    m_consumables->resize(m_mdi->size());
}

// Adapts the menus and the current records to the section that came to the front. Qt also reports
// that no window is active, with a null pointer; the menus then stay as they were.
void MainWindow::SectionActivated(QMdiSubWindow* window)
{
    if (!window)
        return;
    // A widget that does not implement SectionWindow changes neither the menus nor the current
    // records.
    if (auto* section = dynamic_cast<SectionWindow*>(window->widget())) {
        m_menuState.SectionIsNow(section->ShowsVisitorMenu(), section->ShowsStaffMenu());
        // The records are cleared before ApplyMenuState, so that the menus are set for the section
        // as it will be shown. The section's own Activated comes last and can set new current
        // records.
        if (section->ShowsNobody()) {
            VisitorIsNow(nullptr);
            StaffMemberIsNow(nullptr);
        }
        ApplyMenuState();
        ChangeOfForm();
        section->Activated();
    }
}
