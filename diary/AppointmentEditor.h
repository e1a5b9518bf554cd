// The group appointment editor, "Appointment": the attendees as a list of visitor tiles, the
// host, the date and time and the comments. The key "A" typed anywhere but in the comments box
// adds an attendee. A window over an AppointmentEditorModel, which decides.
#pragma once

#include "diary/AppointmentEditorModel.h"

#include <QDialog>

class AppointmentFieldsFrames;
class QPushButton;
class VisitorList;

class AppointmentEditor : public QDialog
{
    Q_OBJECT

public:
    explicit AppointmentEditor(QWidget* parent = nullptr);
    ~AppointmentEditor() override;

    // Loads and edits the appointment (group). True when the database was changed.
    static bool DoModal(qint32 appointmentId, QWidget* parent = nullptr);

    AppointmentEditorModel& Model() { return m_model; }
    // Shows what the model holds.
    void Show();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddAttendee();

    AppointmentEditorModel m_model;
    AppointmentFieldsFrames* m_frames;
    VisitorList* m_attendees;
    QPushButton* m_deleteAttendee;
};
