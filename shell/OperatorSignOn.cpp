/*
 * Reads and changes operator accounts through the database's named queries. GetUsers and
 * PreselectIndex serve the choice of an account, CanUserLogin checks the password against the
 * stored hash, and LoadOperator then writes the account into the program-wide LobbrixState.
 * CanUserLogin and LoadOperator do not call each other, so the caller must check the password
 * before loading the operator. An empty stored hash stands for an account without a password, in
 * reading as well as in writing.
 */
#include "shell/OperatorSignOn.h"

#include "database/DBQuery.h"
#include "database/LbxDatabase.h"
#include "foundation/UTILControls.h"
#include "shell/PasswordHashing.h"
#include "visitors/LobbrixState.h"

namespace {

// The width of the Users table's Password column, which holds the hash.
constexpr qint32 MaxHashLength = 128;

} // namespace

namespace OperatorSignOn {

QList<UserAccount> GetUsers()
{
    QList<UserAccount> users;
    const std::shared_ptr<RecordSet> rs = LbxDatabase::Instance().CreateQueryNoArgs(QStringLiteral("GetUsers"));
    if (!rs)
        return users;
    for (; !rs->AtEnd(); rs->MoveNext()) {
        UserAccount user;
        user.Id = rs->Field(QStringLiteral("Id")).ToInteger();
        user.Name = rs->Field(QStringLiteral("Name")).ToText();
        user.Supervisor = UTIL::FieldOrDefault(rs->Field(QStringLiteral("Supervisor")), Variant(false)).ToBoolean();
        users.append(user);
    }
    rs->Close();
    return users;
}

// With accounts Ann and Bob, "bob" gives 1 and an unknown "Zed" gives 0. With two names that
// differ only in case the earlier one is taken.
int PreselectIndex(const QList<UserAccount>& users, const QString& userName)
{
    for (int i = 0; i < users.size(); ++i) {
        if (users.at(i).Name.compare(userName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return users.isEmpty() ? -1 : 0;
}

bool CanUserLogin(qint32 userId, const QString& password)
{
    // Tested before the query, so a password that does not fit costs no look-up.
    if (!PasswordHashing::FitsHash(password))
        return false;
    const std::shared_ptr<RecordSet> rs =
        LbxDatabase::Instance().CreateQueryLong(QStringLiteral("GetUserPasswordHash"), userId);
    // A failed look-up and an unknown account are both refused.
    if (!rs || rs->AtEnd())
        return false;
    const QByteArray hash =
        UTIL::FieldOrDefault(rs->Field(QStringLiteral("PasswordHash")), Variant(QString())).ToText().toUtf8();
    const bool supervisor = UTIL::FieldOrDefault(rs->Field(QStringLiteral("Supervisor")), Variant(false)).ToBoolean();
    rs->Close();
    // Without a stored hash there is nothing to compare with, so the answer depends on the typed
    // password being empty and on the supervisor flag. With a stored hash an empty password is
    // refused without calling Matches.
    if (hash.isEmpty())
        return password.isEmpty() && !supervisor;
    return !password.isEmpty() && PasswordHashing::Matches(password, hash);
}

bool SetUserPassword(qint32 userId, const QString& password)
{
    // The hash stays empty for an empty password, and storing that empty text is what removes the
    // password. A failed hashing must therefore return before the query, or it would remove the
    // password as well.
    QByteArray hash;
    if (!password.isEmpty()) {
        hash = PasswordHashing::Hash(password);
        if (hash.isEmpty())
            return false;
    }
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("SetUserPasswordHash"));
    query.AddIntParameter(QStringLiteral("@Id"), userId);
    query.AddStringParameter(QStringLiteral("@Hash"), QString::fromLatin1(hash), MaxHashLength);
    query.ExecuteQuery();
    return true;
}

bool LoadOperator(qint32 userId)
{
    const std::shared_ptr<RecordSet> rs = LbxDatabase::Instance().CreateQueryLong(QStringLiteral("OpenUser"), userId);
    // Returning before the state is touched keeps the previous operator complete.
    if (!rs || rs->AtEnd())
        return false;
    LobbrixState& state = LobbrixState::Program();
    state.OperatorName = rs->Field(QStringLiteral("Name")).ToText();
    state.OperatorId = rs->Field(QStringLiteral("Id")).ToInteger();
    state.OperatorIsSupervisor =
        UTIL::FieldOrDefault(rs->Field(QStringLiteral("Supervisor")), Variant(false)).ToBoolean();
    rs->Close();
    return true;
}

} // namespace OperatorSignOn
