// The single-appointment editor, "Appointment": the visitor and host tiles, the date and time,
// the comments, and buttons to save, delete, or hand the appointment to the group editor. A
// window over an AppointmentEditorSingleModel, which decides.
#pragma once

#include "diary/AppointmentEditorSingleModel.h"

#include <QDialog>

class AppointmentFieldsFrames;
class QPushButton;

class AppointmentEditorSingle : public QDialog
{
    Q_OBJECT

public:
    explicit AppointmentEditorSingle(QWidget* parent = nullptr);

    // A new booking; either id may be 0. True when the database was changed.
    static bool DoNewModal(qint32 visitorId, qint32 staffId, QWidget* parent = nullptr);
    // The single appointment of a loaded record. True when the database was changed.
    static bool DoModal(const AppointmentDetails& details, QWidget* parent = nullptr);

    AppointmentEditorSingleModel& Model() { return m_model; }
    // Shows what the model holds.
    void Show();

private:
    AppointmentEditorSingleModel m_model;
    AppointmentFieldsFrames* m_frames;
    QPushButton* m_delete;
};
