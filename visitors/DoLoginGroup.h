// The group sign-in window "Log-in Group": the host, the members still expected (ticked to
// arrive) and those present, with "Add Attendee", "Delete Attendee", "Produce Printed Pass" and
// "Log-in". What it lists and does is DoLoginGroupModel's.
#pragma once

#include "visitors/DoLoginGroupModel.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class VisitorList;
namespace GroupWindowParts {
class HostFrame;
}

class DoLoginGroup : public QDialog
{
public:
    explicit DoLoginGroup(QWidget* parent = nullptr);

    // Shows the group; True once a member was signed in or removed. Errors while the group and
    // its host load reach the caller, and the window is then not shown.
    bool DoModal(qint32 groupId);
    // Fills the window without showing it (for DoModal and tests).
    void Fill(qint32 groupId);

private:
    void ShowLists();
    void CopyTicks();
    void LogIn();

    DoLoginGroupModel m_model;
    VisitorList* m_attendees;
    VisitorList* m_here;
    GroupWindowParts::HostFrame* m_staffFrame;
    QCheckBox* m_print;
    QPushButton* m_delete;
    QPushButton* m_cancel;
};
