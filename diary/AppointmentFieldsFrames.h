// The parts that both appointment editors show of their AppointmentFields: the "Date and Time"
// frame (a month calendar and the list of times), the "Comments" frame and the button that
// changes the host through the staff search.
#pragma once

#include <QObject>

class AppointmentFields;
class QCalendarWidget;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QString;
class QWidget;

class AppointmentFieldsFrames : public QObject
{
    Q_OBJECT

public:
    // The time label takes the object name that its editor gives it.
    AppointmentFieldsFrames(AppointmentFields& fields, QWidget* owner, const QString& timeLabelName);

    QGroupBox* DateAndTime() const { return m_dateAndTime; }
    QGroupBox* CommentsFrame() const { return m_commentsFrame; }
    QLineEdit* Comments() const { return m_comments; }
    // "Change Member of Staff to Visit".
    QPushButton* LoadNewStaff() const { return m_loadNewStaff; }

    // Shows the fields; the controls' edits reach them as they are made.
    void Show();

    // A push button with the object name by which the editors' buttons are found.
    static QPushButton* NamedButton(const char* objectName, const QString& caption);

private:
    AppointmentFields& m_fields;
    QWidget* m_owner;
    QGroupBox* m_dateAndTime;
    QCalendarWidget* m_date;
    QListWidget* m_times;
    QGroupBox* m_commentsFrame;
    QLineEdit* m_comments;
    QPushButton* m_loadNewStaff;
};
