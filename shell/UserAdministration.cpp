/*
 * Keeps a copy of the account list and changes accounts through named database queries and
 * OperatorSignOn. The current account is remembered by its id, not its position, so it survives
 * the refill that follows an add, a rename or a change of the flag. SelectEntry sets that id and
 * has to run before the commands that act on the current account. The checks on names and
 * passwords run before anything is written.
 */
#include "shell/UserAdministration.h"

#include "database/DBQuery.h"
#include "database/LbxDatabase.h"
#include "foundation/RUtilsMessages.h"
#include "shell/InputBox.h"
#include "shell/PasswordHashing.h"
#include "visitors/LobbrixState.h"

void UserAdministration::Fill()
{
    m_entries = OperatorSignOn::GetUsers();
}

QString UserAdministration::TypeText(const UserAccount& user)
{
    return user.Supervisor ? QStringLiteral("Supervisor") : QStringLiteral("User");
}

qint32 UserAdministration::AddUser(InputBox& input)
{
    const QString name = input.Ask(QStringLiteral("Enter the username for the new user"), QStringLiteral("Add User"));
    if (name.isEmpty())
        return -1;
    // NameTaken comes first because it compares only the first 16 characters: a name of 20 that
    // begins like a listed 16-character one is reported as existing, not as too long.
    if (NameTaken(name, -1) || !NameFits(name))
        return -1;
    const QString password =
        input.AskSecret(QStringLiteral("Type in the new password for ") + name, QStringLiteral("New Password"));
    // The password is settled before CreateUser runs, so a refused or empty one leaves no account
    // behind.
    if (password.isEmpty() || !PasswordFits(password))
        return -1;
    LbxDatabase::Instance().RunQueryString(QStringLiteral("CreateUser"), name, MaxNameLength);
    // The query hands back no id here, so the list is read again and the new account is looked up
    // by its name.
    Fill();
    const UserAccount* created = FindByName(name);
    if (!created)
        return -1;
    OperatorSignOn::SetUserPassword(created->Id, password);
    return created->Id;
}

UserAdministration::SupervisorItem UserAdministration::SelectEntry(int index)
{
    SupervisorItem item;
    // An index outside the list leaves the earlier current account in place and returns an item
    // that is unticked and disabled.
    if (index < 0 || index >= m_entries.size())
        return item;
    const UserAccount& user = m_entries.at(index);
    m_currentId = user.Id;
    item.ticked = user.Supervisor;
    item.enabled = user.Id != LobbrixState::Program().OperatorId;
    return item;
}

void UserAdministration::ToggleSupervisor(bool ticked)
{
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("SetUserType"));
    query.AddIntParameter(QStringLiteral("@Id"), m_currentId);
    // The argument is the tick from before the click, so its opposite is stored: ticked true takes
    // the flag away.
    query.AddBooleanParameter(QStringLiteral("@Type"), !ticked);
    query.ExecuteQuery();
    Fill();
}

void UserAdministration::SetPassword(InputBox& input)
{
    const UserAccount* user = Current();
    if (!user)
        return;
    const QString name = user->Name;
    const QString password =
        input.AskSecret(QStringLiteral("Type in the new password for ") + name, QStringLiteral("New Password"));
    if (password.isEmpty() || !PasswordFits(password))
        return;
    OperatorSignOn::SetUserPassword(m_currentId, password);
    RUtils::ShowInfo(QStringLiteral("Password set for user ") + name, QStringLiteral("Note"));
}

void UserAdministration::Rename(InputBox& input)
{
    const UserAccount* user = Current();
    if (!user)
        return;
    const QString answer = input.Ask(QStringLiteral("Modify the username"), QStringLiteral("Rename User"), user->Name);
    // Passing the account's own id allows a change of capitals only: "smith" to "Smith" finds the
    // same account, which does not count as taken.
    if (answer.isEmpty() || answer == user->Name || NameTaken(answer, m_currentId) || !NameFits(answer))
        return;
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("SetUserName"));
    query.AddIntParameter(QStringLiteral("@Id"), m_currentId);
    query.AddStringParameter(QStringLiteral("@Name"), answer, MaxNameLength);
    query.ExecuteQuery();
    Fill();
}

// The pointer leads into the list and is good only until the next Fill. It is null before a first
// selection, or when the id is no longer listed.
const UserAccount* UserAdministration::Current() const
{
    for (const UserAccount& user : m_entries) {
        if (user.Id == m_currentId)
            return &user;
    }
    return nullptr;
}

const UserAccount* UserAdministration::FindByName(const QString& name) const
{
    for (const UserAccount& user : m_entries) {
        // Names that differ only in capitals count as the same one.
        if (user.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &user;
    }
    return nullptr;
}

bool UserAdministration::NameTaken(const QString& name, qint32 ownId) const
{
    // The database keeps at most 16 characters of a name: a longer name that begins with a
    // listed one would stand for that account, so it is refused as that account's name. Two
    // accounts of one name could not be told apart in the sign-on list.
    const UserAccount* found = FindByName(name.left(MaxNameLength));
    // With -1 as ownId, as for a new account, a listed account of that name counts as taken.
    if (!found || found->Id == ownId)
        return false;
    RUtils::ShowInfo(name + QStringLiteral(" already exists"), QStringLiteral("Note"));
    return true;
}

bool UserAdministration::NameFits(const QString& name)
{
    // Exactly 16 characters still fit; 17 are refused.
    if (name.size() <= MaxNameLength)
        return true;
    RUtils::ShowInfo(QStringLiteral("The user name %1 is too long: a user name can have at most %2 characters.")
                         .arg(name)
                         .arg(MaxNameLength),
                     QStringLiteral("Note"));
    return false;
}

bool UserAdministration::PasswordFits(const QString& password)
{
    if (PasswordHashing::FitsHash(password))
        return true;
    RUtils::ShowInfo(QStringLiteral("The password is too long: a password can have at most %1 characters, fewer "
                                    "when it holds accented letters or symbols.")
                         .arg(PasswordHashing::MaxPasswordBytes),
                     QStringLiteral("Note"));
    return false;
}
