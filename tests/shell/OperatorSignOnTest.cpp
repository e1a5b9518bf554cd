// Operator sign-on on both engines: the program compares salted hashes, the empty-password rule
// (accounts without a password, never a supervisor's), long passwords kept whole, hashes of an
// older database kept valid, no password in the server's log, and taking an account as the
// program's operator.
#include "FrontDeskTest.h"

#include "database/DatabaseConnection.h"
#include "database/DatabaseHost.h"
#include "database/DatabaseVersioning.h"
#include "shell/OperatorSignOn.h"
#include "shell/PasswordHashing.h"
#include "visitors/LobbrixState.h"

#include <QFile>

namespace {

using OperatorSignOnTest = FrontDeskTest;

// These tests create accounts with the fixture's AddUser, ask OperatorSignOn whether a given
// password lets them in, and read the Users table directly where the stored form itself matters.
// The upgrade test first rebuilds the procedures of the older schema, lets DatabaseVersioning
// bring them up to date and then signs on through the same calls. Taking an account as operator
// writes to the shared LobbrixState::Program(), which is checked after a successful and a refused
// load. The log test stands in a suite of its own because it needs a server that writes a log
// file.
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
    // "secret1" differs from the stored password only in the case of one letter. The id guarded +
    // 100 belongs to no account, so an unknown user has to be refused even with the empty password
    // that lets Clerk in.
    const Case cases[] = {
        {clerk, "", true},          {clerk, "anything", false},  {boss, "", false},          {guarded, "", false},
        {guarded, "Secret1", true}, {guarded, "secret1", false}, {guarded + 100, "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OperatorSignOn::CanUserLogin(c.user, QString::fromUtf8(c.password)), c.right)
            << "user " << c.user << " password '" << c.password << "'";
    }
}

TEST_P(OperatorSignOnTest, PasswordsAreStoredAsSaltedHashes)
{
    // Both accounts get the same password on purpose: without a salt of its own for each, the two
    // stored values compared below would be equal.
    const qint32 first = AddUser(QStringLiteral("First"), QStringLiteral("Same password"));
    const qint32 second = AddUser(QStringLiteral("Second"), QStringLiteral("Same password"));
    const QString stored = Scalar(QStringLiteral("SELECT Password FROM Users WHERE Id = ?"), {first}).ToText();
    // "$2" is the common start of the bcrypt formats, so the check holds for "$2a$" as well as
    // "$2b$".
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$2"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("Same password")));
    EXPECT_NE(stored, Scalar(QStringLiteral("SELECT Password FROM Users WHERE Id = ?"), {second}).ToText());
    // Two different hashes of one password must still both verify, which a plain comparison of
    // stored strings could not do.
    EXPECT_TRUE(OperatorSignOn::CanUserLogin(second, QStringLiteral("Same password")));
}

TEST_P(OperatorSignOnTest, LongPasswordsAreNotCut)
{
    const QString password = QStringLiteral("correct horse battery staple 2024!");
    const qint32 user = AddUser(QStringLiteral("Long"), password);
    EXPECT_TRUE(OperatorSignOn::CanUserLogin(user, password));
    // The password has 34 characters. The first 16 are "correct horse ba", and chopped(1) drops
    // just the "!", so a cut at either place would let the shorter text in.
    EXPECT_FALSE(OperatorSignOn::CanUserLogin(user, password.left(16)));
    EXPECT_FALSE(OperatorSignOn::CanUserLogin(user, password.chopped(1)));

    // The most the hash takes is accepted whole; one byte more can never be right, not even when
    // its beginning is the stored password.
    const QString longest(PasswordHashing::MaxPasswordBytes, u'x');
    const qint32 most = AddUser(QStringLiteral("Most"), longest);
    EXPECT_TRUE(OperatorSignOn::CanUserLogin(most, longest));
    EXPECT_FALSE(OperatorSignOn::CanUserLogin(most, longest + u'x'));
    // The limit counts UTF-8 bytes, not characters: "é" takes two, so this text has
    // MaxPasswordBytes characters but is one byte too long.
    EXPECT_FALSE(PasswordHashing::FitsHash(QString(PasswordHashing::MaxPasswordBytes - 1, u'x') + QStringLiteral("é")));
}

TEST_P(OperatorSignOnTest, AccountsAreListedAndLoadedAsTheOperator)
{
    // bob is added first but expected at index 1, so the list goes by name and not by id.
    AddUser(QStringLiteral("bob"));
    const qint32 anna = AddUser(QStringLiteral("Anna"), QStringLiteral("pw"), true);
    const QList<UserAccount> users = OperatorSignOn::GetUsers();
    // An ASSERT, since at(0) and at(1) below need both entries to be there.
    ASSERT_EQ(users.size(), 2);
    EXPECT_EQ(users.at(0).Name, QStringLiteral("Anna"));
    EXPECT_TRUE(users.at(0).Supervisor);
    EXPECT_FALSE(users.at(1).Supervisor);

    // The name is matched without regard to case. An unknown or empty name falls back to the first
    // entry, and an empty list gives -1, which must not be used as an index.
    EXPECT_EQ(OperatorSignOn::PreselectIndex(users, QStringLiteral("BOB")), 1);
    EXPECT_EQ(OperatorSignOn::PreselectIndex(users, QStringLiteral("nobody")), 0);
    EXPECT_EQ(OperatorSignOn::PreselectIndex(users, QString()), 0);
    EXPECT_EQ(OperatorSignOn::PreselectIndex({}, QStringLiteral("bob")), -1);

    ASSERT_TRUE(OperatorSignOn::LoadOperator(anna));
    EXPECT_EQ(LobbrixState::Program().OperatorName, QStringLiteral("Anna"));
    EXPECT_EQ(LobbrixState::Program().OperatorId, anna);
    EXPECT_TRUE(LobbrixState::Program().OperatorIsSupervisor);
    // A load that finds no account returns false and leaves the operator taken before in place.
    EXPECT_FALSE(OperatorSignOn::LoadOperator(anna + 100));
    EXPECT_EQ(LobbrixState::Program().OperatorName, QStringLiteral("Anna"));
}

TEST_P(OperatorSignOnTest, AVersionTwoDatabaseSignsOnWithItsOldPasswordsAfterTheUpgrade)
{
    // A version-2 database: the server hashed and compared clear passwords itself ("$2a$" hashes,
    // as PostgreSQL's pgcrypto writes them).
    const qint32 old = AddUser(QStringLiteral("Old"));
    // Open is left out of the script's WHERE, so it crosses the upgrade with no password.
    const qint32 open = AddUser(QStringLiteral("Open"));
    const qint32 boss = AddUser(QStringLiteral("Boss"), QString(), true);
    // The hash is written by SQL because SetUserPassword would store one made by the present code.
    // Old and Boss share it, so both answer to the same password below.
    RunScript(
        QStringLiteral("UPDATE Users SET Password = '$2a$10$.Aecp5ZnlZ1gp1aey/r0IuD4/qfwFzfRTo1yNi551KbTuJVncer.y' "
                       "WHERE Id IN (%1, %2)\nGO")
            .arg(old)
            .arg(boss));
    RunScript(QStringLiteral("CREATE PROCEDURE CanUserLogin @Id int, @Password nvarchar(72) AS\n"
                             "SELECT Id FROM Users WHERE Id = @Id AND Password = crypt(@Password, Password)\nGO\n"
                             "CREATE PROCEDURE SetUserPassword @Id int, @Pass nvarchar(72) AS\n"
                             "UPDATE Users SET Password = crypt(@Pass, gen_salt('bf', 12)) WHERE Id = @Id\nGO\n"
                             "CREATE PROCEDURE lbx_SchemaVersion AS\nSELECT 2 AS Version\nGO"));
    // With these two gone, finding GetUserPasswordHash later proves that the upgrade created it.
    for (const char* name : {"GetUserPasswordHash", "SetUserPasswordHash"})
        Connection().DropProcedure(QString::fromLatin1(name));

    DatabaseHost::SetProgramFolder(ScriptFolder());
    DatabaseVersioning(Connection());
    // The procedure recreated above answered 2, so 3 means that the upgrade ran and replaced it.
    EXPECT_EQ(Db().CreateQueryNoArgs(QStringLiteral("lbx_SchemaVersion"))->Field(0).ToLong(), 3);
    for (const char* name : {"CanUserLogin", "SetUserPassword"})
        EXPECT_FALSE(Connection().ProcedureExists(QString::fromLatin1(name))) << name << " takes a clear password";
    EXPECT_TRUE(Connection().ProcedureExists(QStringLiteral("GetUserPasswordHash")));

    EXPECT_TRUE(OperatorSignOn::CanUserLogin(old, QStringLiteral("Old-pass-1")));
    // A supervisor is barred only from the empty password; with a hash in place Boss signs on like
    // the others.
    EXPECT_TRUE(OperatorSignOn::CanUserLogin(boss, QStringLiteral("Old-pass-1")));
    EXPECT_FALSE(OperatorSignOn::CanUserLogin(old, QStringLiteral("Old-pass-2")));
    EXPECT_FALSE(OperatorSignOn::CanUserLogin(old, QString()));
    EXPECT_TRUE(OperatorSignOn::CanUserLogin(open, QString()));
    // After the change only the new password may pass, so the old hash must be replaced and not
    // kept beside the new one.
    ASSERT_TRUE(OperatorSignOn::SetUserPassword(old, QStringLiteral("New-pass-3")));
    EXPECT_TRUE(OperatorSignOn::CanUserLogin(old, QStringLiteral("New-pass-3")));
    EXPECT_FALSE(OperatorSignOn::CanUserLogin(old, QStringLiteral("Old-pass-1")));
}

INSTANTIATE_TEST_SUITE_P(Engines, OperatorSignOnTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

// The PostgreSQL server, logging every statement with its parameters, sees hashes only: a sign-on,
// a refused sign-on and password changes leave no password in its log.
using PasswordLoggingTest = FrontDeskTest;

TEST_P(PasswordLoggingTest, NoPasswordReachesTheServersLog)
{
    const QString logPath = qEnvironmentVariable("LBX_TEST_PG_LOG");
    // Without the variable the test fails instead of being skipped, so a run that checked no log
    // cannot look like a pass.
    ASSERT_FALSE(logPath.isEmpty()) << "run under tools/with-postgres, which names the server's log";
    // Both settings come before the first AddUser, otherwise the statements that store the first
    // two passwords would not be covered.
    Connection().ExecuteBatch(QStringLiteral("SET log_statement = 'all'"));
    Connection().ExecuteBatch(QStringLiteral("SET log_min_duration_statement = 0"));

    // Each text takes a different road: the first two are set at creation, the third is refused at
    // sign-on and the fourth comes in by a change.
    const QStringList passwords{QStringLiteral("Boss-pass-1"), QStringLiteral("Desk-pass-2"),
                                QStringLiteral("Wrong-pass-3"), QStringLiteral("Desk-pass-4")};
    const qint32 boss = AddUser(QStringLiteral("Boss"), passwords.at(0), true);
    const qint32 desk = AddUser(QStringLiteral("Desk"), passwords.at(1));
    EXPECT_TRUE(OperatorSignOn::CanUserLogin(boss, passwords.at(0)));
    EXPECT_FALSE(OperatorSignOn::CanUserLogin(boss, passwords.at(2)));
    ASSERT_TRUE(OperatorSignOn::SetUserPassword(desk, passwords.at(3)));
    EXPECT_TRUE(OperatorSignOn::CanUserLogin(desk, passwords.at(3)));
    // Read after the change, so this is the hash of the fourth password. Its salt makes it unique
    // to this run, so finding it in the log cannot be owed to lines of an earlier one.
    const QString newHash = Scalar(QStringLiteral("SELECT Password FROM Users WHERE Id = ?"), {desk}).ToText();

    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << logPath.toStdString();
    const QByteArray text = log.readAll();
    // The log holds the statements with their parameters (so a password would show) ...
    EXPECT_TRUE(text.contains(newHash.toUtf8())) << "the server did not log the statements' parameters";
    // ... and none of the passwords.
    for (const QString& password : passwords)
        EXPECT_FALSE(text.contains(password.toUtf8())) << password.toStdString() << " is in the server's log";
}

// SQLite runs inside the program and has no server log to read, so this suite has one engine only.
INSTANTIATE_TEST_SUITE_P(Engines, PasswordLoggingTest, testing::Values(Engine::Postgres), EngineName);

} // namespace
