// Operator sign-on on both engines: the database compares salted hashes, the empty-password rule
// (accounts without a password, never a supervisor's), long passwords kept whole, and taking an
// account as the program's operator.
#include "FrontDeskTest.h"

#include "shell/OperatorSignOn.h"
#include "shell/PasswordHashing.h"
#include "visitors/LobbrixState.h"

namespace {

using OperatorSignOnTest = FrontDeskTest;

TEST_P(OperatorSignOnTest, EmptyPasswordsPassOnlyForAccountsWithoutOneThatAreNoSupervisors)
{
    const qint32 clerk = AddUser(QStringLiteral("Clerk"));
    const qint32 boss = AddUser(QStringLiteral("Boss"), QString(), true);
    const qint32 guarded = AddUser(QStringLiteral("Guarded"), QStringLiteral("Secret1"));
    struct Case
    {
        qint32 user;
        const char* password;
        bool right;
    };
    const Case cases[] = {
        {clerk, "", true},     {clerk, "anything", false}, {boss, "", false},
        {guarded, "", false},  {guarded, "Secret1", true}, {guarded, "secret1", false},
        {guarded + 100, "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OperatorSignOn::CanUserLogin(c.user, QString::fromUtf8(c.password)), c.right)
            << "user " << c.user << " password '" << c.password << "'";
    }
}

TEST_P(OperatorSignOnTest, PasswordsAreStoredAsSaltedHashes)
{
    const qint32 first = AddUser(QStringLiteral("First"), QStringLiteral("Same password"));
    const qint32 second = AddUser(QStringLiteral("Second"), QStringLiteral("Same password"));
    const QString stored = Scalar(QStringLiteral("SELECT Password FROM Users WHERE Id = ?"), {first}).ToText();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$2"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("Same password")));
    EXPECT_NE(stored, Scalar(QStringLiteral("SELECT Password FROM Users WHERE Id = ?"), {second}).ToText());
    EXPECT_TRUE(OperatorSignOn::CanUserLogin(second, QStringLiteral("Same password")));
}

TEST_P(OperatorSignOnTest, LongPasswordsAreNotCut)
{
    const QString password = QStringLiteral("correct horse battery staple 2024!");
    const qint32 user = AddUser(QStringLiteral("Long"), password);
    EXPECT_TRUE(OperatorSignOn::CanUserLogin(user, password));
    EXPECT_FALSE(OperatorSignOn::CanUserLogin(user, password.left(16)));
    EXPECT_FALSE(OperatorSignOn::CanUserLogin(user, password.chopped(1)));

    // The most the hash takes is accepted whole; one byte more can never be right, not even when
    // its beginning is the stored password.
    const QString longest(PasswordHashing::MaxPasswordBytes, u'x');
    const qint32 most = AddUser(QStringLiteral("Most"), longest);
    EXPECT_TRUE(OperatorSignOn::CanUserLogin(most, longest));
    EXPECT_FALSE(OperatorSignOn::CanUserLogin(most, longest + u'x'));
    EXPECT_FALSE(PasswordHashing::FitsHash(QString(PasswordHashing::MaxPasswordBytes - 1, u'x') + QStringLiteral("é")));
}

TEST_P(OperatorSignOnTest, AccountsAreListedAndLoadedAsTheOperator)
{
    AddUser(QStringLiteral("bob"));
    const qint32 anna = AddUser(QStringLiteral("Anna"), QStringLiteral("pw"), true);
    const QList<UserAccount> users = OperatorSignOn::GetUsers();
    ASSERT_EQ(users.size(), 2);
    EXPECT_EQ(users.at(0).Name, QStringLiteral("Anna"));
    EXPECT_TRUE(users.at(0).Supervisor);
    EXPECT_FALSE(users.at(1).Supervisor);

    EXPECT_EQ(OperatorSignOn::PreselectIndex(users, QStringLiteral("BOB")), 1);
    EXPECT_EQ(OperatorSignOn::PreselectIndex(users, QStringLiteral("nobody")), 0);
    EXPECT_EQ(OperatorSignOn::PreselectIndex(users, QString()), 0);
    EXPECT_EQ(OperatorSignOn::PreselectIndex({}, QStringLiteral("bob")), -1);

    ASSERT_TRUE(OperatorSignOn::LoadOperator(anna));
    EXPECT_EQ(LobbrixState::Program().OperatorName, QStringLiteral("Anna"));
    EXPECT_EQ(LobbrixState::Program().OperatorId, anna);
    EXPECT_TRUE(LobbrixState::Program().OperatorIsSupervisor);
    EXPECT_FALSE(OperatorSignOn::LoadOperator(anna + 100));
    EXPECT_EQ(LobbrixState::Program().OperatorName, QStringLiteral("Anna"));
}

INSTANTIATE_TEST_SUITE_P(Engines, OperatorSignOnTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
