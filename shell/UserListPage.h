// The user list of the settings dialog's Users tab and of the setup wizard's Users page: the
// accounts with their type, the add button and the user menu ("Supervisor", "Set Password",
// "Rename") that a click on an account pops up, over UserAdministration. Without commands the
// page only lists the accounts.
#pragma once

#include "shell/UserAdministration.h"

#include <QWidget>
#include <functional>

class InputBox;
class QAction;
class QMenu;
class QTreeWidget;
class RButton;

class UserListPage : public QWidget
{
public:
    UserListPage(InputBox& input, const QString& addButtonName, QWidget* parent = nullptr);

    // Reads the accounts into the list.
    void Fill();
    void SetCommandsAllowed(bool allowed);
    UserAdministration& Users() { return m_users; }
    QMenu& UserMenu() { return *m_menu; }

    // Runs with the new account's id after Add User made one.
    std::function<void(qint32 id)> accountAdded;
    // Shows the user menu and runs the chosen item before it returns; the menu's own exec at the
    // mouse when unset (tests choose an item here).
    std::function<void(QMenu&)> popUp;

private:
    void ShowEntries();
    void EntryClicked(int index);

    InputBox& m_input;
    UserAdministration m_users;
    QTreeWidget* m_list;
    RButton* m_add;
    QMenu* m_menu;
    QAction* m_supervisor;
    bool m_commandsAllowed = true;
};
