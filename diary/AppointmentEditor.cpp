/*
 * Lays out the dialog and turns clicks, selections and key presses into calls on m_model, whose
 * answers decide whether the window closes. The child views are built over the model's own
 * Attendees, Fields and StaffTile, so window and model work on the same state. DoModal opens the
 * model, calls Show and then runs the dialog. An application-wide event filter is installed from
 * the end of the constructor until the destructor.
 */
#include "diary/AppointmentEditor.h"

#include "diary/AppointmentFieldsFrames.h"
#include "visitors/EditVisitor.h"
#include "visitors/FindOrAddVisitor.h"
#include "visitors/StaffSmallPanel.h"
#include "visitors/VisitorList.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// m_model is declared before the pointer members, so it is already constructed when its Fields and
// Attendees are handed out here. The widgets made without a parent get one when their layouts are
// attached.
AppointmentEditor::AppointmentEditor(QWidget* parent)
    : QDialog(parent), m_frames(new AppointmentFieldsFrames(m_model.Fields, this, QStringLiteral("Label1"))),
      m_attendees(new VisitorList(nullptr, &m_model.Attendees)),
      m_deleteAttendee(AppointmentFieldsFrames::NamedButton("bDeleteAttendee", QStringLiteral("Delete Attendee")))
{
    setWindowTitle(QStringLiteral("Appointment"));
    m_attendees->setObjectName(QStringLiteral("VisitorAttendees"));
    m_attendees->setMinimumSize(320, 150);
    QPushButton* add = AppointmentFieldsFrames::NamedButton("bAddAttendee", QStringLiteral("Add Attendee (A)"));
    auto* visitors = new QGroupBox(QStringLiteral("Expected Visitors"));
    visitors->setObjectName(QStringLiteral("FramePlus1"));
    auto* visitorButtons = new QHBoxLayout;
    visitorButtons->addWidget(add);
    visitorButtons->addWidget(m_deleteAttendee);
    visitorButtons->addStretch(1);
    auto* visitorLayout = new QVBoxLayout(visitors);
    visitorLayout->addWidget(m_attendees, 1);
    visitorLayout->addLayout(visitorButtons);

    auto* staff = new QGroupBox(QStringLiteral("Staff Member"));
    staff->setObjectName(QStringLiteral("FramePlus2"));
    auto* staffTile = new StaffSmallPanel(nullptr, m_model.Fields.StaffTile);
    staffTile->setObjectName(QStringLiteral("StaffMember"));
    auto* staffLayout = new QVBoxLayout(staff);
    staffLayout->addWidget(staffTile);
    staffLayout->addWidget(m_frames->LoadNewStaff());

    QPushButton* ok = AppointmentFieldsFrames::NamedButton("OK", QStringLiteral("OK"));
    QPushButton* cancel = AppointmentFieldsFrames::NamedButton("Cancel", QStringLiteral("Cancel"));
    QPushButton* remove =
        AppointmentFieldsFrames::NamedButton("bDeleteAppointment", QStringLiteral("Delete Appointment"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(remove);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* right = new QVBoxLayout;
    right->addWidget(staff);
    right->addWidget(m_frames->DateAndTime());
    right->addWidget(m_frames->CommentsFrame());
    auto* columns = new QHBoxLayout;
    columns->addWidget(visitors, 1);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    connect(add, &QPushButton::clicked, this, &AppointmentEditor::AddAttendee);
    // DeleteAttendee reloads the fields from Details, so the whole window is shown again, not just
    // the button.
    connect(m_deleteAttendee, &QPushButton::clicked, this, [this] {
        m_model.DeleteAttendee();
        Show();
    });
    connect(m_attendees, &VisitorList::VisitorSelected, this,
            [this] { m_deleteAttendee->setEnabled(m_model.DeleteAttendeeEnabled()); });
    connect(m_attendees, &VisitorList::VisitorDblClick, this,
            [this](VisitorData& visitor) { EditVisitor::DoModal(visitor.VisitorId, this); });
    // A false from Save keeps the window open with the model still holding an appointment to edit.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (m_model.Save())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(remove, &QPushButton::clicked, this, [this] {
        if (m_model.DeleteAppointment())
            accept();
    });
    // The window sees key presses before its controls do.
    qApp->installEventFilter(this);
}

AppointmentEditor::~AppointmentEditor()
{
    // The filter sits on the application object, which outlives this dialog.
    qApp->removeEventFilter(this);
}

void AppointmentEditor::Show()
{
    m_frames->Show();
    m_deleteAttendee->setEnabled(m_model.DeleteAttendeeEnabled());
}

// The start text is read before the search opens, and reading it may select the first attendee. A
// search that gives 0 still goes to the model, which then only clears the selection, so the button
// is updated in either case.
void AppointmentEditor::AddAttendee()
{
    const QString startText = m_model.AddAttendeeStartText();
    m_model.AddAttendee(FindOrAddVisitor::DoModal(startText, this));
    m_deleteAttendee->setEnabled(m_model.DeleteAttendeeEnabled());
}

bool AppointmentEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // The filter sees the events of every object in the application. Objects that are not widgets,
    // and widgets of other windows such as the visitor search, are passed on, so an "a" typed
    // there does not open a second search.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return QDialog::eventFilter(watched, event);
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // Must be set before KeyOpensVisitorSearch, which reads it.
    m_model.CommentsHasFocus = watched == m_frames->Comments() || m_frames->Comments()->hasFocus();
    // Keys such as the arrows or Shift carry no text and fall through to normal handling.
    if (text.size() == 1 && m_model.KeyOpensVisitorSearch(text.at(0))) {
        AddAttendee();
        // Returning true stops the key here, so the focused control does not also receive the
        // letter.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool AppointmentEditor::DoModal(qint32 appointmentId, QWidget* parent)
{
    AppointmentEditor editor(parent);
    editor.m_model.Open(appointmentId);
    editor.Show();
    editor.exec();
    // Saved is returned rather than the result of exec(): an appointment found deleted elsewhere
    // closes the window through accept() although nothing was written.
    return editor.m_model.Saved;
}
