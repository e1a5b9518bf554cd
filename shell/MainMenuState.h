// Which of the main window's items are enabled and visible, from who is shown and who is signed
// on: a pure function of those facts, so that the rules can be tried without a window.
#pragma once

#include <QHash>
#include <QString>

class MainMenuState
{
public:
    bool VisitorShown = false;
    bool StaffShown = false;
    // The shown visitor had an open visit when the visitor was reported.
    bool VisitorSignedIn = false;
    bool OperatorIsSupervisor = false;
    bool BureauEnabled = false;

    // The enabled state of every item that depends on the shown people, by item name.
    QHash<QString, bool> PersonItems() const;
    // The enabled state of the supervisor items (the TWAIN source and the two Supervisor
    // sub-menus), by name; the Admin menu is visible exactly when they are enabled.
    QHash<QString, bool> SupervisorItems() const;
};
