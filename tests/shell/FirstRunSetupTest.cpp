// The first-run set-up with scripted answers on both engines: it does not end without a
// supervisor account that has a password unless the operator declines, it says why each time it
// asks again, and an empty company name leaves it unfinished but still makes the account. A
// sign-on without accounts says so and offers the set-up instead of "* Access Denied *".
#include "FrontDeskTest.h"

#include "ScriptedInputBox.h"
#include "database/LbxAdminDatabase.h"
#include "shell/BasicFirstRunSetup.h"
#include "shell/DoUserLogin.h"
#include "shell/OperatorSignOn.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString WizardTitle = QStringLiteral("Lobbrix Setup Wizard");
const QString NoCompanyReason = QStringLiteral("The set-up cannot be finished without a company name");
const QString NoSupervisorReason = QStringLiteral("Nobody can sign on to Lobbrix until a supervisor account");

class FirstRunSetupTest : public FrontDeskTest
{
protected:
    QString Company()
    {
        LbxAdminDatabase admin;
        admin.Init(Db());
        return admin.GetAdminString(QStringLiteral("CompanyName"), QString());
    }

    // The accounts as "name/Supervisor" or "name/User", with "+pw" for one that an empty password
    // does not sign on.
    QStringList Accounts()
    {
        QStringList accounts;
        for (const UserAccount& user : OperatorSignOn::GetUsers())
            accounts.append(user.Name + (user.Supervisor ? QStringLiteral("/Supervisor") : QStringLiteral("/User")) +
                            (OperatorSignOn::CanUserLogin(user.Id, QString()) ? QString() : QStringLiteral("+pw")));
        return accounts;
    }

    // The set-up's boxes as "C" for a missing company and "S" for a missing supervisor.
    QString Reasons() const
    {
        QString reasons;
        for (const QString& text : BoxesTitled(WizardTitle))
            reasons += text.startsWith(NoCompanyReason) ? u'C' : text.startsWith(NoSupervisorReason) ? u'S' : u'?';
        return reasons;
    }
};

TEST_P(FirstRunSetupTest, DoesNotEndWithoutASupervisorWithAPasswordUnlessDeclined)
{
    struct Case
    {
        const char* name;
        QStringList answers;
        bool tryAgain; // the answer to every question box
        bool finished;
        QString company;
        QStringList accounts;
        const char* reasons; // each time it said why it asked again
    };
    const Case cases[] = {
        {"all given", {"Northwind", "Admin", "pw 1"}, true, true, "Northwind", {"Admin/Supervisor+pw"}, ""},
        {"an empty name, then a refused password, then both",
         {"Northwind", "", "Admin", "", "Admin", QString(73, u'p'), "Admin", "pw 1"},
         true,
         true,
         "Northwind",
         {"Admin/Supervisor+pw"},
         "SSS"},
        {"a name longer than is kept",
         {"Northwind", "Administrator-One", "Admin", "pw 1"},
         true,
         true,
         "Northwind",
         {"Admin/Supervisor+pw"},
         "S"},
        // The company can wait for the next start; the account cannot.
        {"an empty company name, not entered", {"", "Admin", "pw 1"}, false, false, "", {"Admin/Supervisor+pw"}, "C"},
        {"an empty company name, entered",
         {"", "Northwind", "Admin", "pw 1"},
         true,
         true,
         "Northwind",
         {"Admin/Supervisor+pw"},
         "C"},
        {"the account declined", {"Northwind", "Admin", ""}, false, false, "", {}, "S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Connection().ExecuteText(QStringLiteral("DELETE FROM Users"));
        LbxAdminDatabase admin;
        admin.Init(Db());
        admin.SetAdminString(QStringLiteral("CompanyName"), QString());
        m_notifier.Clear();
        m_notifier.SetAnswer(c.tryAgain);
        ScriptedInputBox input(c.answers);
        BasicFirstRunSetup setup(input);

        EXPECT_EQ(setup.DoModal(Db()), c.finished);
        EXPECT_EQ(Company(), c.company);
        EXPECT_EQ(Accounts(), c.accounts);
        EXPECT_EQ(input.Questions().size(), c.answers.size()) << input.Questions().join(u'\n').toStdString();
        EXPECT_EQ(Reasons(), QString::fromLatin1(c.reasons)) << m_notifier.Shown().toStdString();
    }
}

TEST_P(FirstRunSetupTest, AnOrdinaryAccountIsNotEnoughButAnExistingSupervisorIs)
{
    AddUser(QStringLiteral("Clerk"), QStringLiteral("pw"));
    EXPECT_FALSE(BasicFirstRunSetup::HasSupervisor());
    ScriptedInputBox input({QStringLiteral("Northwind"), QStringLiteral("Admin"), QStringLiteral("pw 1")});
    BasicFirstRunSetup setup(input);
    ASSERT_TRUE(setup.DoModal(Db()));
    EXPECT_EQ(Accounts(), (QStringList{"Admin/Supervisor+pw", "Clerk/User+pw"}));
    EXPECT_TRUE(BasicFirstRunSetup::HasSupervisor());

    ScriptedInputBox again({QStringLiteral("Northwind")});
    BasicFirstRunSetup second(again);
    EXPECT_TRUE(second.DoModal(Db()));
    EXPECT_EQ(again.Questions(), QStringList{QStringLiteral("Lobbrix Setup Wizard: Company Name:")});
}

class NoAccountsSignOnTest : public FirstRunSetupTest
{
protected:
    qint32 SignOn(FirstRunSetup* setup)
    {
        DoUserLogin window;
        window.SetFirstRunSetup(setup);
        qint32 id = -2;
        window.DoModal(QStringLiteral("Password Required"), QString(), false, id);
        return id;
    }
};

TEST_P(NoAccountsSignOnTest, SaysSoAndOffersTheSetUp)
{
    // Without a set-up to offer it only says so.
    EXPECT_EQ(SignOn(nullptr), -1);
    ASSERT_EQ(BoxesTitled(QStringLiteral("Password Required")).size(), 1);
    EXPECT_TRUE(BoxesTitled(QStringLiteral("Password Required")).first().startsWith("There are no user accounts"));

    // Declined: nobody signs on, and the set-up did not run.
    m_notifier.Clear();
    m_notifier.SetAnswer(false);
    ScriptedInputBox unused({QStringLiteral("Northwind")});
    BasicFirstRunSetup declined(unused);
    EXPECT_EQ(SignOn(&declined), -1);
    EXPECT_TRUE(unused.Questions().isEmpty());

    // Accepted: the set-up makes the supervisor, who then signs on with the password.
    m_notifier.SetAnswer(true);
    ScriptedInputBox input({QStringLiteral("Northwind"), QStringLiteral("Admin"), QStringLiteral("pw 1")});
    BasicFirstRunSetup setup(input);
    bool denied = true;
    WhenSignOnShows([&denied](QDialog& dialog) {
        auto& signOn = static_cast<DoUserLogin&>(dialog);
        QTest::keyClicks(signOn.PasswordBox(), QStringLiteral("pw 1"));
        QTest::mouseClick(signOn.OkButton(), Qt::LeftButton);
        denied = signOn.AccessDenied()->isVisible();
    });
    const qint32 id = SignOn(&setup);
    ASSERT_NE(id, -1);
    EXPECT_FALSE(denied);
    EXPECT_EQ(Accounts(), QStringList{QStringLiteral("Admin/Supervisor+pw")});
    EXPECT_EQ(Company(), QStringLiteral("Northwind"));
}

INSTANTIATE_TEST_SUITE_P(Engines, FirstRunSetupTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, NoAccountsSignOnTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
