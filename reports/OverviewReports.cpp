/*
 * Builds a window around a report grid and connects its two lists, its print button and the main
 * window's menu commands to a ReportsWindowModel. A command runs inside Run, which calls the model
 * and then copies the model's title, list positions and enabled state back to the widgets through
 * ShowState. In the other direction the model calls the window as its Host to open dialogs, show
 * the pop-up menu or name the current visitor or member of staff, mostly through the functions in
 * m_link. The model must exist before ShowState or a command is called.
 */
#include "reports/OverviewReports.h"

#include "foundation/PlainText.h"
#include "reports/CustomReportDates.h"
#include "reports/LobbrixReport.h"
#include "reports/MainWindowPopUp.h"
#include "visitors/EditVisitor.h"
#include "visitors/OverviewRoutines.h"
#include "visitors/ReportedRoutine.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Returns the pointer with its own type, so that a widget can be created, named and stored in one
// expression, as the constructor's initialisers do.
template <typename T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

// The widgets start without a parent; the layouts set on the header, the bottom bar and this
// window adopt them and so give them an owner. The body reads m_link, since the link parameter has
// been moved from.
OverviewReports::OverviewReports(MainWindowLink link, QWidget* parent)
    : QWidget(parent), m_link(std::move(link)), m_grid(Named(new LobbrixReport, "Report")),
      m_title(Named(PlainLabel(QStringLiteral("Reports")), "ReportLabel")),
      m_duration(Named(new QComboBox, "ReportDuration")), m_type(Named(new QComboBox, "TypeCombo"))
{
    setObjectName(QStringLiteral("OverviewReports"));
    setWindowTitle(QStringLiteral("Reports"));

    // The title line on a band that fades from blue to the window's colour, stretched to the width.
    auto* header = Named(new QWidget, "Header");
    // A plain child widget does not paint its own palette's background unless this is set, so the
    // band would not show.
    header->setAutoFillBackground(true);
    QPalette band = header->palette();
    QLinearGradient faded(0, 0, 1, 0);
    // Coordinates are fractions of the painted object here, so 0 to 1 spans the whole width at any
    // size; in the default mode the fade would be one unit wide.
    faded.setCoordinateMode(QGradient::ObjectMode);
    faded.setColorAt(0, QColor(0, 97, 199));
    // Read before the next line replaces the Window brush with the gradient.
    faded.setColorAt(1, band.color(QPalette::Window));
    band.setBrush(QPalette::Window, QBrush(faded));
    band.setColor(QPalette::WindowText, Qt::white);
    header->setPalette(band);
    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    (new QHBoxLayout(header))->addWidget(m_title);

    auto* bottom = Named(new QWidget, "BottomBar");
    auto* print =
        Named(new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Print Report")),
              "PrintReport");
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->addWidget(Named(PlainLabel(QStringLiteral("Duration:")), "Label1"));
    bottomLayout->addWidget(m_duration);
    bottomLayout->addSpacing(16);
    bottomLayout->addWidget(Named(PlainLabel(QStringLiteral("Visitor Type:")), "Label3"));
    bottomLayout->addWidget(m_type);
    bottomLayout->addStretch(1);
    bottomLayout->addWidget(print);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(m_grid, 1);
    layout->addWidget(bottom);

    // Host is a private base, so the conversion has to be made here, inside a member;
    // std::make_unique could not make it from *this.
    ReportsWindowModel::Host& host = *this;
    // An unset clock is not passed on, which leaves the choice of clock to the model's shorter
    // constructor.
    m_model = m_link.clock ? std::make_unique<ReportsWindowModel>(m_grid->Model(), host, m_link.clock)
                           : std::make_unique<ReportsWindowModel>(m_grid->Model(), host);
    // Not called through Run, because Run ends with ShowState and the lists have no entries to
    // select until the next two lines fill them.
    ReportedRoutine::Run(QStringLiteral("Form_Load"), [&] { m_model->Load(m_link.memberOfStaffCaption); });
    m_duration->addItems(ReportsWindowModel::PeriodEntries());
    m_type->addItems(m_model->TypeEntries());
    ShowState();
    // Only the user's choices reach the model; the lists follow the model's state silently.
    connect(m_duration, &QComboBox::activated, this,
            [this](int index) { Run("DurationChange", [&] { m_model->ChoosePeriod(index); }); });
    connect(m_type, &QComboBox::activated, this,
            [this](int index) { Run("DurationChange", [&] { m_model->ChooseType(index); }); });
    connect(print, &QPushButton::clicked, this, [this] { Run("PrintReport_Click", [&] { m_model->PrintReport(); }); });
}

// The members are destroyed before the QWidget base deletes the child widgets, so m_model goes
// while the grid it works on still exists.
OverviewReports::~OverviewReports() = default;

// ShowState also follows a body whose error was logged. If the user picks entry 4 and the model
// stays at 2, the list goes back to 2.
template <typename Body> void OverviewReports::Run(const char* routine, Body&& body)
{
    ReportedRoutine::Run(QString::fromLatin1(routine), std::forward<Body>(body));
    ShowState();
}

void OverviewReports::ShowState()
{
    m_title->setText(m_model->TitleLine());
    // Both blockers last until the function returns, so they cover the two index changes below.
    const QSignalBlocker durationSilent(m_duration);
    const QSignalBlocker typeSilent(m_type);
    m_duration->setCurrentIndex(m_model->PeriodIndex());
    m_type->setCurrentIndex(m_model->TypeIndex());
    m_type->setEnabled(m_model->TypeListEnabled());
}

void OverviewReports::EditVisitorRec()
{
    Run("EditVisitorRec", [&] { m_model->EditVisitorRec(); });
}

void OverviewReports::EditStaffRec()
{
    Run("EditStaffRec", [&] { m_model->EditStaffRec(); });
}

void OverviewReports::RepCompany(QString& Company)
{
    Run("RepCompany", [&] { m_model->RepCompany(Company); });
}

void OverviewReports::RepDept(QString& Dept)
{
    Run("RepDept", [&] { m_model->RepDept(Dept); });
}

void OverviewReports::RepVisitor(qint32& VisitorId)
{
    Run("RepVisitor", [&] { m_model->RepVisitor(VisitorId); });
}

void OverviewReports::RepStaff(qint32& StaffId)
{
    Run("RepStaff", [&] { m_model->RepStaff(StaffId); });
}

void OverviewReports::VisitorsLoggedIn()
{
    Run("VisitorsLoggedIn", [&] { m_model->VisitorsLoggedIn(); });
}

void OverviewReports::Last28DaysVisitors()
{
    Run("Last28DaysVisitors", [&] { m_model->Last28DaysVisitors(); });
}

void OverviewReports::TodaysVisitors()
{
    Run("TodaysVisitors", [&] { m_model->TodaysVisitors(); });
}

void OverviewReports::YesterdaysVisitors()
{
    Run("YesterdaysVisitors", [&] { m_model->YesterdaysVisitors(); });
}

void OverviewReports::MenuRequest(qint32& command)
{
    Run("MenuRequest", [&] { m_model->MenuRequest(command); });
}

// Calls the model without Run, so an exception passes to the caller and ShowState is skipped.
void OverviewReports::Activated()
{
    m_model->Activate();
    ShowState();
}

void OverviewReports::VisitorIsNow(const VisitorData* visitor)
{
    if (m_link.visitorIsNow)
        m_link.visitorIsNow(visitor);
}

void OverviewReports::StaffMemberIsNow(const StaffData* staff)
{
    if (m_link.staffMemberIsNow)
        m_link.staffMemberIsNow(staff);
}

bool OverviewReports::Perform(ReportsWindowModel::Action action, qint32 id)
{
    using Action = ReportsWindowModel::Action;
    switch (action) {
    case Action::EditVisitor:
        return EditVisitor::DoModal(id, this);
    case Action::EditStaff:
        // Without a staff editor the answer is false, the same as for an edit that was not saved.
        return m_link.editStaff && m_link.editStaff(id, this);
    case Action::TakeVisitorPicture:
        return m_link.mainScreen.TakeVisitorPicture(id);
    case Action::TakeStaffPicture:
        return m_link.mainScreen.TakeStaffPicture(id);
    case Action::AddVisitor:
        // The id plays no part here; a result other than 0 counts as success.
        return m_link.mainScreen.AddVisitor(QString()) != 0;
    case Action::LoadVisitorPicture:
        return OverviewRoutines::LoadVisitorPicture(id);
    case Action::LoadStaffPicture:
        return OverviewRoutines::LoadStaffPicture(id);
    case Action::SaveVisitorPicture:
        OverviewRoutines::SaveVisitorPicture(id);
        return true;
    case Action::SaveStaffPicture:
        OverviewRoutines::SaveStaffPicture(id);
        return false;
    }
    return false;
}

bool OverviewReports::CustomDates(double& start, double& end)
{
    CustomReportDates dialog(this);
    return dialog.DoModal(start, end);
}

// The chosen item runs before Show returns, so a menu command of this window can run, with its own
// ShowState, inside the model call that asked for the pop-up.
void OverviewReports::PopUp(const QHash<QString, QString>& captions)
{
    MainWindowPopUp::Show(QStringLiteral("ReportWindowPopup"), captions, m_link.menu, m_link.item, m_link.popUp);
}
