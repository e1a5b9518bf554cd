// The operator accounts as the settings dialog and the setup wizard administer them: the list of
// accounts and its commands (add, supervisor flag, set password, rename). Every change goes to
// the database at once. The holding window shows Entries() and forwards its buttons and menu
// items here; questions go through an input box and notes through the program's message boxes.
#pragma once

#include "shell/OperatorSignOn.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class InputBox;

class UserAdministration
{
public:
    // The "Supervisor" item of the user menu for the current entry.
    struct SupervisorItem
    {
        bool ticked = false;
        // An operator cannot change their own flag.
        bool enabled = false;
    };

    // Refills the list from GetUsers.
    void Fill();
    const QList<UserAccount>& Entries() const { return m_entries; }
    // The second column of an entry: "Supervisor" or "User".
    static QString TypeText(const UserAccount& user);

    // The database keeps this many characters of a name; a longer name is refused, not cut.
    static constexpr int MaxNameLength = 16;

    // Asks for the name and the password of a new account and creates it: the new account's id.
    // Nothing is created, and -1 returned, for a name already listed, an empty answer, a name
    // longer than MaxNameLength or a password longer than the hash takes.
    qint32 AddUser(InputBox& input);
    // Makes the entry (0-based) current; the state of the "Supervisor" item for it.
    SupervisorItem SelectEntry(int index);
    qint32 CurrentId() const { return m_currentId; }
    // Turns the current account's flag to the opposite of the item's tick.
    void ToggleSupervisor(bool ticked);
    void SetPassword(InputBox& input);
    // Nothing changes for an empty answer, the same name, another account's name or a name longer
    // than MaxNameLength.
    void Rename(InputBox& input);

private:
    const UserAccount* Current() const;
    const UserAccount* FindByName(const QString& name) const;
    // Each tells the operator why, when the answer does not fit.
    // True, after saying so, when another account than ownId (-1 for none) has the name.
    bool NameTaken(const QString& name, qint32 ownId) const;
    static bool NameFits(const QString& name);
    static bool PasswordFits(const QString& password);

    QList<UserAccount> m_entries;
    qint32 m_currentId = -1;
};
