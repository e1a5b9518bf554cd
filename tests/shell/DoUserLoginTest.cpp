// The sign-on window driven as an operator would: signed on without the window for an account
// without a password, "* Access Denied *" for a wrong password, Cancel, and the stored name.
#include "FrontDeskTest.h"

#include "foundation/Registry.h"
#include "shell/DoUserLogin.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class DoUserLoginTest : public FrontDeskTest
{
protected:
    qint32 SignOn(const QString& preselect, bool alwaysAsk)
    {
        qint32 id = -2;
        window.DoModal(QStringLiteral("Password Required"), preselect, alwaysAsk, id);
        return id;
    }

    static void Type(DoUserLogin& dialog, const QString& password)
    {
        dialog.PasswordBox()->clear();
        QTest::keyClicks(dialog.PasswordBox(), password);
    }

    DoUserLogin window;
};

TEST_P(DoUserLoginTest, AnAccountWithoutPasswordSignsOnWithoutTheWindowUnlessAsked)
{
    const qint32 clerk = AddUser(QStringLiteral("Clerk"));
    bool shown = false;
    EXPECT_EQ(SignOn(QStringLiteral("clerk"), false), clerk);
    EXPECT_FALSE(window.isVisible());

    WhenSignOnShows([&](QDialog&) {
        shown = true;
        QTest::mouseClick(window.OkButton(), Qt::LeftButton);
    });
    EXPECT_EQ(SignOn(QStringLiteral("clerk"), true), clerk);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Registry::GetString(QStringLiteral("Settings"), QStringLiteral("DefaultUser"), QString()),
              QStringLiteral("Clerk"));
}

TEST_P(DoUserLoginTest, AWrongPasswordIsDeniedAndTheRightOneAccepted)
{
    AddUser(QStringLiteral("Clerk"));
    const qint32 boss = AddUser(QStringLiteral("Boss"), QStringLiteral("Door-Key-42"), true);
    bool deniedShown = false;
    bool textSelected = false;
    bool hiddenByTyping = false;
    WhenSignOnShows([&](QDialog&) {
        EXPECT_EQ(window.NameList()->currentText(), QStringLiteral("Boss"));
        Type(window, QStringLiteral("door-key-42"));
        QTest::keyClick(window.PasswordBox(), Qt::Key_Return);
        deniedShown = window.AccessDenied()->isVisible() && window.AccessDenied()->text() == "* Access Denied *";
        textSelected = window.PasswordBox()->selectedText() == QStringLiteral("door-key-42");
        QTest::keyClick(window.PasswordBox(), Qt::Key_D);
        hiddenByTyping = !window.AccessDenied()->isVisible();
        Type(window, QStringLiteral("Door-Key-42"));
        QTest::mouseClick(window.OkButton(), Qt::LeftButton);
    });
    // A supervisor's account never signs on with an empty password, so the window is shown.
    EXPECT_EQ(SignOn(QStringLiteral("BOSS"), false), boss);
    EXPECT_TRUE(deniedShown);
    EXPECT_TRUE(textSelected);
    EXPECT_TRUE(hiddenByTyping);
    EXPECT_EQ(Registry::GetString(QStringLiteral("Settings"), QStringLiteral("DefaultUser"), QString()),
              QStringLiteral("Boss"));
}

// The operator types the password as soon as the window appears: the keys go wherever the focus
// is, so it must already be in the password box.
TEST_P(DoUserLoginTest, APasswordTypedAtOnceSignsOn)
{
    const qint32 boss = AddUser(QStringLiteral("Boss"), QStringLiteral("Door-Key-42"), true);
    WhenSignOnShows([](QDialog& dialog) {
        dialog.activateWindow();
        QWidget* focus = dialog.focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, QStringLiteral("Door-Key-42"));
        QTest::keyClick(focus, Qt::Key_Return);
    });
    EXPECT_EQ(SignOn(QStringLiteral("Boss"), false), boss);
}

// Keys typed while the window is still on its way (at the box that had the focus) are not lost:
// they are in the password box when it shows.
TEST_P(DoUserLoginTest, KeysTypedBeforeTheWindowShowsReachThePasswordBox)
{
    const qint32 boss = AddUser(QStringLiteral("Boss"), QStringLiteral("Door-Key-42"), true);
    QWidget behind;
    auto* box = new QLineEdit(&behind);
    behind.show();
    box->setFocus();
    const QString typed = QStringLiteral("Door-Key-42x");
    for (const QChar character : typed)
        QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QString(character)));
    QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier));
    QString shown;
    WhenSignOnShows([&](QDialog&) {
        shown = window.PasswordBox()->text();
        QTest::mouseClick(window.OkButton(), Qt::LeftButton);
    });
    EXPECT_EQ(SignOn(QStringLiteral("Boss"), false), boss);
    EXPECT_EQ(shown, QStringLiteral("Door-Key-42"));
    EXPECT_TRUE(box->text().isEmpty());
}

TEST_P(DoUserLoginTest, CancelGivesNobodyEvenAfterAnEarlierSignOn)
{
    const qint32 clerk = AddUser(QStringLiteral("Clerk"));
    AddUser(QStringLiteral("Boss"), QStringLiteral("pw"), true);
    ASSERT_EQ(SignOn(QStringLiteral("Clerk"), false), clerk);
    Registry::SaveString(QStringLiteral("Settings"), QStringLiteral("DefaultUser"), QStringLiteral("Clerk"));

    WhenSignOnShows([&](QDialog&) {
        window.NameList()->setCurrentIndex(window.NameList()->findText(QStringLiteral("Boss")));
        Type(window, QStringLiteral("wrong"));
        QTest::mouseClick(window.OkButton(), Qt::LeftButton);
        QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(SignOn(QStringLiteral("Clerk"), true), -1);
    // A failed OK stores no name.
    EXPECT_EQ(Registry::GetString(QStringLiteral("Settings"), QStringLiteral("DefaultUser"), QString()),
              QStringLiteral("Clerk"));

    WhenSignOnShows([&](QDialog& dialog) { dialog.close(); });
    EXPECT_EQ(SignOn(QStringLiteral("Clerk"), true), -1);
}

INSTANTIATE_TEST_SUITE_P(Engines, DoUserLoginTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
