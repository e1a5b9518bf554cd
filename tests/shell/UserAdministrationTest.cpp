// The user administration with a scripted input box, on both engines: adding (duplicates and
// empty answers create nothing), the supervisor flag, passwords and renaming.
#include "FrontDeskTest.h"

#include "ScriptedInputBox.h"
#include "shell/OperatorSignOn.h"
#include "shell/UserAdministration.h"
#include "visitors/LobbrixState.h"

namespace {

// A ScriptedInputBox supplies prepared answers in order and keeps the questions, while one
// UserAdministration object does the work. SelectEntry takes a position in the list that Fill last
// read, and ToggleSupervisor, SetPassword and Rename then act on the selected account. Names and
// IndexOf fill the list again before they read it, so the comparisons see the stored accounts.
// Passwords are checked by asking OperatorSignOn whether the account can log in with them.
class UserAdministrationTest : public FrontDeskTest
{
protected:
    // Gives texts such as "Reception/User" in list order. Tests also rely on the refill: after a
    // call to Names, admin.Entries() is up to date.
    QStringList Names()
    {
        admin.Fill();
        QStringList names;
        for (const UserAccount& user : admin.Entries())
            names.append(user.Name + u'/' + UserAdministration::TypeText(user));
        return names;
    }

    // Compares with case, so "Desk" and "desk" differ here, and gives -1 when no name matches. The
    // position belongs to the list just filled, so it is passed straight to SelectEntry.
    int IndexOf(const QString& name)
    {
        admin.Fill();
        for (int i = 0; i < admin.Entries().size(); ++i) {
            if (admin.Entries().at(i).Name == name)
                return i;
        }
        return -1;
    }

    UserAdministration admin;
};

TEST_P(UserAdministrationTest, AddingAUser)
{
    // The answers are used in the order of the questions: first the name, then the password.
    ScriptedInputBox input({QStringLiteral("Reception"), QStringLiteral("a password of twenty-nine ch")});
    admin.AddUser(input);
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Reception/User")});
    EXPECT_EQ(input.Questions(), (QStringList{QStringLiteral("Add User: Enter the username for the new user"),
                                              QStringLiteral("New Password: Type in the new password for Reception")}));
    EXPECT_TRUE(OperatorSignOn::CanUserLogin(admin.Entries().at(0).Id, QStringLiteral("a password of twenty-nine ch")));

    // A null note means that the refusal must be silent, as after an empty answer. Otherwise the
    // text is compared with the beginning of the single note.
    struct Case
    {
        QStringList answers;
        const char* note;
    };
    const Case refused[] = {
        {{QStringLiteral("RECEPTION"), QStringLiteral("pw")}, "RECEPTION already exists"},
        {{QStringLiteral("Nobody"), QString()}, nullptr},
        {{QString()}, nullptr},
        {{QStringLiteral("Too long"), QString(73, u'p')}, "The password is too long"},
        // Stored as its first 16 characters, which are the listed name.
        {{QStringLiteral("Reception-Desk-1 East"), QStringLiteral("other pw")}, "Reception-Desk-1 East already exists"},
    };
    // This account must exist before the loop, because the last refused case collides with its
    // 16-character name.
    ScriptedInputBox sixteen({QStringLiteral("Reception-Desk-1"), QStringLiteral("sixteen pw")});
    admin.AddUser(sixteen);
    ASSERT_EQ(Names().size(), 2);
    // Names has just refilled the list, so position 1 is the second account. Its id is kept for
    // the password checks after the loop.
    const qint32 desk = admin.Entries().at(1).Id;
    for (const Case& c : refused) {
        m_notifier.Clear();
        ScriptedInputBox answers(c.answers);
        admin.AddUser(answers);
        EXPECT_EQ(Names().size(), 2) << c.answers.join(u'|').toStdString();
        if (c.note) {
            ASSERT_EQ(Notes().size(), 1);
            EXPECT_TRUE(Notes().first().startsWith(QString::fromUtf8(c.note))) << Notes().first().toStdString();
        } else {
            EXPECT_TRUE(Notes().isEmpty());
        }
    }
    // The listed account keeps its own password.
    EXPECT_TRUE(OperatorSignOn::CanUserLogin(desk, QStringLiteral("sixteen pw")));
    // Adding a name that is already listed must neither create an account nor replace the password
    // of the existing one.
    EXPECT_FALSE(OperatorSignOn::CanUserLogin(desk, QStringLiteral("other pw")));
}

TEST_P(UserAdministrationTest, TheSupervisorFlagOfOthersOnly)
{
    const qint32 me = AddUser(QStringLiteral("Me"), QStringLiteral("pw"), true);
    AddUser(QStringLiteral("Other"));
    // Makes "Me" the signed-in operator. It has to be set before SelectEntry, which disables the
    // supervisor item for the operator's own account.
    LobbrixState::Program().OperatorId = static_cast<qint16>(me);

    UserAdministration::SupervisorItem mine = admin.SelectEntry(IndexOf(QStringLiteral("Me")));
    EXPECT_TRUE(mine.ticked);
    EXPECT_FALSE(mine.enabled);

    UserAdministration::SupervisorItem other = admin.SelectEntry(IndexOf(QStringLiteral("Other")));
    EXPECT_FALSE(other.ticked);
    EXPECT_TRUE(other.enabled);
    // The argument is the tick as it was before the click: false turns Other into a supervisor,
    // and true, further down, makes it a plain user again.
    admin.ToggleSupervisor(other.ticked);
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Me/Supervisor"), QStringLiteral("Other/Supervisor")}));
    admin.SelectEntry(IndexOf(QStringLiteral("Other")));
    admin.ToggleSupervisor(true);
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Me/Supervisor"), QStringLiteral("Other/User")}));
}

TEST_P(UserAdministrationTest, SettingAPasswordAndRenaming)
{
    const qint32 id = AddUser(QStringLiteral("Desk"));
    admin.SelectEntry(IndexOf(QStringLiteral("Desk")));

    // With no answers prepared the box acts as if it had been cancelled. The account was added
    // without a password, so logging in with an empty one must still work.
    ScriptedInputBox cancelled;
    admin.SetPassword(cancelled);
    EXPECT_TRUE(OperatorSignOn::CanUserLogin(id, QString())) << "an empty answer changes nothing";

    ScriptedInputBox password({QStringLiteral("New one")});
    admin.SetPassword(password);
    EXPECT_EQ(Notes(), QStringList{QStringLiteral("Password set for user Desk")});
    EXPECT_TRUE(OperatorSignOn::CanUserLogin(id, QStringLiteral("New one")));
    EXPECT_FALSE(OperatorSignOn::CanUserLogin(id, QString()));

    // An empty answer and the unchanged name both leave the account alone, but the question, with
    // the current name in it, is asked each time.
    for (const QString& answer : {QString(), QStringLiteral("Desk")}) {
        ScriptedInputBox rename({answer});
        admin.Rename(rename);
        EXPECT_EQ(rename.Questions(), QStringList{QStringLiteral("Rename User: Modify the username[Desk]")});
    }
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Desk/User")});
    // A change of case alone goes through, although names are compared without case: an account
    // does not count as its own duplicate.
    ScriptedInputBox rename({QStringLiteral("desk")});
    admin.Rename(rename);
    EXPECT_EQ(Names(), QStringList{QStringLiteral("desk/User")});
}

TEST_P(UserAdministrationTest, RenameRefusesAnotherAccountsNameAsAddUserDoes)
{
    AddUser(QStringLiteral("Alice"));
    AddUser(QStringLiteral("Bob"));
    admin.SelectEntry(IndexOf(QStringLiteral("Bob")));
    // The second spelling shows that case is ignored when looking for a duplicate. Bob stays
    // selected although Names refills the list in between, so both rounds try to rename the same
    // account.
    for (const char* taken : {"Alice", "ALICE"}) {
        SCOPED_TRACE(taken);
        m_notifier.Clear();
        ScriptedInputBox rename({QString::fromLatin1(taken)});
        admin.Rename(rename);
        EXPECT_EQ(Names(), (QStringList{QStringLiteral("Alice/User"), QStringLiteral("Bob/User")}));
        EXPECT_EQ(Notes(), QStringList{QString::fromLatin1(taken) + QStringLiteral(" already exists")});
    }
}

// The database keeps 16 characters of a name: a longer one is refused with a note, never cut.
TEST_P(UserAdministrationTest, ANameLongerThanIsKeptIsRefusedWithANote)
{
    // One character over the limit. Its first 16 are "Reception-Desk-1", which no account holds
    // yet, so the note is about the length and not about a duplicate.
    const QString seventeen = QStringLiteral("Reception-Desk-17");
    ScriptedInputBox add({seventeen, QStringLiteral("pw")});
    // AddUser returns -1 when it creates nothing. The name is checked before the password
    // question, so the second answer stays unused.
    EXPECT_EQ(admin.AddUser(add), -1);
    EXPECT_TRUE(Names().isEmpty());
    EXPECT_EQ(add.Questions().size(), 1) << "no password is asked for";
    ASSERT_EQ(Notes().size(), 1);
    EXPECT_TRUE(Notes().first().contains(seventeen)) << Notes().first().toStdString();
    EXPECT_TRUE(Notes().first().contains(QStringLiteral("16"))) << Notes().first().toStdString();

    m_notifier.Clear();
    // Exactly 16 characters is still accepted, which fixes the boundary from the other side.
    ScriptedInputBox sixteen({QStringLiteral("Reception-Desk-1"), QStringLiteral("pw")});
    EXPECT_NE(admin.AddUser(sixteen), -1);
    admin.SelectEntry(IndexOf(QStringLiteral("Reception-Desk-1")));
    ScriptedInputBox rename({seventeen});
    // Renaming keeps to the same limit: the account retains its old name and the note quotes the
    // refused one.
    admin.Rename(rename);
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Reception-Desk-1/User")});
    ASSERT_EQ(Notes().size(), 1);
    EXPECT_TRUE(Notes().first().contains(seventeen));
}

INSTANTIATE_TEST_SUITE_P(Engines, UserAdministrationTest, testing::Values(Engine::Sqlite, Engine::Postgres),
                         EngineName);

} // namespace
