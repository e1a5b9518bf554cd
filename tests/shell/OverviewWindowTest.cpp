// The main screen's window offscreen on both engines: the list titles, typing a surname into the
// visitor box and picking the match with a digit, picking the host, and the buttons that follow.
#include "MainScreenFixture.h"

#include "controls/RButton.h"
#include "shell/Overview.h"
#include "visitors/SwipeControl.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

class OverviewWindowTest : public MainScreenTest
{
protected:
    void SetUp() override
    {
        MainScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Surname = 'Smith', Forename = 'John'"));
        Connection().ExecuteText(QStringLiteral("UPDATE Staff SET Surname = 'Jones', Forename = 'Mary'"));
    }
    template <typename Widget> Widget* Find(QWidget& window, const char* name)
    {
        auto* found = window.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

TEST_P(OverviewWindowTest, TypeASurnamePickWithADigitAndTheButtonsFollow)
{
    Overview::MainWindowLink link;
    QString status;
    link.showMessage = [&status](const QString& text) { status = text; };
    Overview window(std::move(link));
    window.resize(1000, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(Find<QLabel>(window, "PeopleLoggedInLabel")->text(), QStringLiteral("Current Visitors (0)"));
    EXPECT_EQ(Find<QLabel>(window, "PeopleExpectedLabel")->text(), QStringLiteral("Appointments Today (0)"));

    QLineEdit* visitorBox = Find<QLineEdit>(window, "VisitSearchBox");
    visitorBox->setFocus();
    QTest::keyClicks(visitorBox, QStringLiteral("smi"));
    EXPECT_EQ(visitorBox->text(), QStringLiteral("Smith, John"));
    EXPECT_EQ(visitorBox->selectedText(), QStringLiteral("th, John"));
    QWidget* list = Find<QWidget>(window, "FastMatchBox");
    EXPECT_TRUE(list->isVisible());
    QTest::keyClick(visitorBox, Qt::Key_1);
    EXPECT_EQ(visitorBox->text(), QString());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(Find<QLineEdit>(window, "VisitorSurname")->text(), QStringLiteral("Smith"));
    EXPECT_FALSE(Find<RButton>(window, "bLoginVisitor")->isEnabled());

    QLineEdit* staffBox = Find<QLineEdit>(window, "StaffSearchBox");
    staffBox->setFocus();
    QTest::keyClicks(staffBox, QStringLiteral("jo"));
    QTest::keyClick(staffBox, Qt::Key_Return);
    EXPECT_EQ(Find<QLineEdit>(window, "StaffDept")->text(), QStringLiteral("Sales"));
    RButton* login = Find<RButton>(window, "bLoginVisitor");
    EXPECT_TRUE(login->isEnabled());
    EXPECT_EQ(login->toolTip(), QStringLiteral("Login Smith, John to see Jones, Mary"));
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

// A keyboard-style scanner fills the barcode box; Enter hands its last eleven characters on.
TEST_P(OverviewWindowTest, TheBarcodeBoxShowsTheScannedVisitor)
{
    Overview window(Overview::MainWindowLink{});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QLineEdit* barcode = Find<QLineEdit>(window, "txtBarcode");
    QTest::keyClicks(barcode, QStringLiteral("junk") + SwipeControl::MakeSwipeCode(2, m_visitor).toLower() + u'x');
    QTest::keyClick(barcode, Qt::Key_Return);
    EXPECT_TRUE(barcode->text().isEmpty());
    EXPECT_EQ(Find<QLineEdit>(window, "VisitorSurname")->text(), QStringLiteral("Smith"));
}

INSTANTIATE_TEST_SUITE_P(Engines, OverviewWindowTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
