// The group sign-out window "Log-out Group": the host, the members still signed in (ticked to
// leave) and those gone. What it lists and does is DoLogoutGroupModel's.
#pragma once

#include "visitors/DoLogoutGroupModel.h"

#include <QDialog>

class QPushButton;
class VisitorList;
namespace GroupWindowParts {
class HostFrame;
}

class DoLogoutGroup : public QDialog
{
public:
    explicit DoLogoutGroup(QWidget* parent = nullptr);

    // Shows the visit's group; True once a member was signed out.
    bool DoModal(EventData& visit);
    // Fills the window without showing it (for DoModal and tests).
    void Fill(const EventData& visit);

private:
    void ShowLists();
    // The operator's ticks, copied into the model.
    void TakeTicks();
    void LogOut();

    DoLogoutGroupModel m_model;
    VisitorList* m_here;
    VisitorList* m_gone;
    GroupWindowParts::HostFrame* m_staffFrame;
    QPushButton* m_cancel;
};
