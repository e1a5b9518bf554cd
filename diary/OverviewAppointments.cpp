/*
 * Builds the appointments window, a title band above a toolbar and a report grid, and connects it
 * to an AppointmentsWindowModel that makes the decisions. User actions go to the model, and the
 * model calls back through its Host interface for what needs a window, such as opening an editor
 * or taking a picture. Those calls are passed to the editors or to the functions in m_link,
 * several of which may be unset.
 */
#include "diary/OverviewAppointments.h"

#include "diary/AppointmentEditor.h"
#include "diary/AppointmentEditorSingle.h"
#include "foundation/PlainText.h"
#include "reports/LobbrixReport.h"
#include "visitors/EditMessage.h"
#include "visitors/EditVisitor.h"
#include "visitors/OverviewRoutines.h"

#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

OverviewAppointments::OverviewAppointments(MainWindowLink link, QWidget* parent)
    : QWidget(parent), m_link(std::move(link)), m_grid(new LobbrixReport), m_label(PlainLabel())
{
    setObjectName(QStringLiteral("OverviewAppointments"));
    setWindowTitle(QStringLiteral("Appointments"));
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("Header"));
    // A plain child widget does not paint its palette's Window colour by itself; without this the
    // blue band would not show.
    header->setAutoFillBackground(true);
    QPalette band = header->palette();
    band.setColor(QPalette::Window, QColor(0, 97, 199));
    band.setColor(QPalette::WindowText, Qt::white);
    header->setPalette(band);
    auto* title = PlainLabel(QStringLiteral("Appointments"));
    title->setObjectName(QStringLiteral("Label10"));
    QFont titleFont = title->font();
    // The title scales with the label's own font: 10 points become 16.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    title->setFont(titleFont);
    (new QHBoxLayout(header))->addWidget(title);

    auto* toolbar = new QWidget;
    toolbar->setObjectName(QStringLiteral("PeopleExpectedToolbar"));
    m_label->setObjectName(QStringLiteral("PeopleExpectedLabel"));
    m_label->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so eventFilter picks the mouse release out of the label's
    // events.
    m_label->installEventFilter(this);
    auto* deleteOld = new QPushButton(QStringLiteral("Delete Old..."));
    deleteOld->setObjectName(QStringLiteral("DeleteOldApps"));
    auto* toolbarLayout = new QHBoxLayout(toolbar);
    toolbarLayout->setContentsMargins(0, 0, 0, 0);
    toolbarLayout->addWidget(m_label, 1);
    toolbarLayout->addWidget(deleteOld);

    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("PeopleExpectedPanel"));
    m_grid->setObjectName(QStringLiteral("PeopleExpected"));
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(toolbar);
    panelLayout->addWidget(m_grid, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(16, 16, 16, 16);
    inner->addWidget(panel);
    layout->addLayout(inner, 1);

    AppointmentsWindowModel::Host& host = *this;
    // The model works on the grid's own model and must exist before the first right click, as the
    // handlers below use m_model without testing it.
    m_model = std::make_unique<AppointmentsWindowModel>(m_grid->Model(), host);
    LobbrixReportModel& grid = m_grid->Model();
    connect(&grid, &LobbrixReportModel::RecordRightClick, this, [this](ReportRow& row) {
        // The model decides whether the row gets a menu. The captions are set before the menu
        // opens because they depend on the row just clicked; an action that cannot be found is
        // skipped and the menu opens all the same.
        if (!m_model->RecordRightClick(row))
            return;
        if (QAction* staff = m_link.item ? m_link.item(QStringLiteral("AppointEditStaff")) : nullptr)
            staff->setText(m_model->EditStaffCaption());
        if (QAction* visitor = m_link.item ? m_link.item(QStringLiteral("AppointEditVisitor")) : nullptr)
            visitor->setText(m_model->EditVisitorCaption());
        PopUp(QStringLiteral("mnuAppointmentWindowPopup"));
    });
    connect(deleteOld, &QPushButton::clicked, this, [this] { m_model->DeleteOldApps(); });
    // Load comes before ShowLabel, since the label's text is taken from the model.
    m_model->Load(m_link.memberOfStaffCaption);
    ShowLabel();
}

OverviewAppointments::~OverviewAppointments() = default;

void OverviewAppointments::ShowLabel()
{
    m_label->setText(m_model->Label());
}

void OverviewAppointments::PopUp(const QString& menuName)
{
    // popup returns at once instead of waiting for a choice, so nothing after this call may rely
    // on one having been made.
    if (QMenu* menu = m_link.menu ? m_link.menu(menuName) : nullptr)
        menu->popup(QCursor::pos());
}

// As in the other preset methods below, the model changes its period first and the label is
// refreshed after it; the other way round the label would show the previous period.
void OverviewAppointments::AppToday()
{
    m_model->AppToday();
    ShowLabel();
}

void OverviewAppointments::AppTomorrow()
{
    m_model->AppTomorrow();
    ShowLabel();
}

void OverviewAppointments::AppThisWeek()
{
    m_model->AppThisWeek();
    ShowLabel();
}

void OverviewAppointments::AppNextWeek()
{
    m_model->AppNextWeek();
    ShowLabel();
}

void OverviewAppointments::AppAll()
{
    m_model->AppAll();
    ShowLabel();
}

// The command is passed on by reference, so a change the model makes to it reaches the caller.
void OverviewAppointments::MenuRequest(qint32& command)
{
    m_model->MenuRequest(command);
}

void OverviewAppointments::Activated()
{
    m_model->Activate();
}

// Releasing whichever mouse button opens the preset dates. Returning true keeps that release from
// the label itself; other events take the normal path.
bool OverviewAppointments::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_label && event->type() == QEvent::MouseButtonRelease) {
        PopUp(QStringLiteral("AppointmentPresetDates"));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// This and the next two callbacks do nothing when the main window supplied no function for them.
void OverviewAppointments::VisitorIsNow(const VisitorData* visitor)
{
    if (m_link.visitorIsNow)
        m_link.visitorIsNow(visitor);
}

void OverviewAppointments::StaffMemberIsNow(const StaffData* staff)
{
    if (m_link.staffMemberIsNow)
        m_link.staffMemberIsNow(staff);
}

void OverviewAppointments::DelaySweep()
{
    if (m_link.delaySweep)
        m_link.delaySweep();
}

// Carries out what the model asks for and reports back as a bool. Where the called function gives
// no result, the answer is fixed: false after AddStaff, true after SaveVisitorPicture. The editors
// opened directly here get this window as their parent.
bool OverviewAppointments::Perform(AppointmentsWindowModel::Action action, qint32 id)
{
    using Action = AppointmentsWindowModel::Action;
    switch (action) {
    case Action::TakeVisitorPicture:
        return m_link.mainScreen.TakeVisitorPicture(id);
    case Action::TakeStaffPicture:
        return m_link.mainScreen.TakeStaffPicture(id);
    case Action::AddVisitor:
        // AddVisitor answers with a number, and 0 counts as no visitor added.
        return m_link.mainScreen.AddVisitor(QString()) != 0;
    case Action::AddStaff:
        m_link.mainScreen.AddStaff();
        return false;
    case Action::AttachMessage:
        return EditMessage::DoAddNewMessage(id, this);
    case Action::LoadVisitorPicture:
        return OverviewRoutines::LoadVisitorPicture(id);
    case Action::SaveVisitorPicture:
        OverviewRoutines::SaveVisitorPicture(id);
        return true;
    case Action::EditVisitor:
        return EditVisitor::DoModal(id, this);
    case Action::EditStaff:
        // Without an editStaff function in the link the answer is false, as if nothing had been
        // edited.
        return m_link.editStaff && m_link.editStaff(id, this);
    case Action::EditGroupAppointment:
        return AppointmentEditor::DoModal(id, this);
    case Action::EditSingleAppointment:
        // This case works on the model's current appointment and not on the id; the test in front
        // keeps a null pointer from being dereferenced.
        return m_model->CurrentAppointment() && AppointmentEditorSingle::DoModal(*m_model->CurrentAppointment(), this);
    }
    // Each case above returns, so only a value matching none of them gets here.
    return false;
}
