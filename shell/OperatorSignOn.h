// The decisions of operator sign-on, without a window: the accounts to choose from, which one is
// preselected, whether a password is right, and taking the chosen
// account as the program's operator.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

struct UserAccount
{
    qint16 Id = 0;
    QString Name;
    bool Supervisor = false;
};

namespace OperatorSignOn {

// The accounts in GetUsers' order; none when the look-up failed (the database layer has said so).
QList<UserAccount> GetUsers();
// The entry whose name equals the name ignoring case, else the first; -1 for no entries.
int PreselectIndex(const QList<UserAccount>& users, const QString& userName);
// True when the password is right for the account: the program compares it with the account's
// stored hash (GetUserPasswordHash), so the password itself never reaches the database. An empty
// password passes only for an account that has none and is no supervisor's. A password longer
// than the hash takes is never right, so that no longer text can pass for a stored password that
// is its beginning.
bool CanUserLogin(qint32 userId, const QString& password);
// Stores the hash of the password for the account (SetUserPasswordHash); an empty password
// removes the account's password. False when no hash could be made (nothing is stored then).
bool SetUserPassword(qint32 userId, const QString& password);
// Loads the account (OpenUser) as the program's operator: name, id and supervisor flag. False,
// and the operator unchanged, when there is no such account.
bool LoadOperator(qint32 userId);

} // namespace OperatorSignOn
