// The main screen's window offscreen on both engines: the list titles, typing a surname into the
// visitor box and picking the match with a digit, picking the host, the buttons that follow, and a
// list row's highlight that a scanned pass takes off.
#include "MainScreenFixture.h"

#include "controls/RButton.h"
#include "reports/LobbrixReport.h"
#include "shell/Overview.h"
#include "visitors/SwipeControl.h"
#include "visitors/VisitorEditorOpenings.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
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

    // The edit button opens the visitor editor on the visitor shown, over the window.
    {
        const VisitorEditorOpenings editors;
        QTest::mouseClick(Find<RButton>(window, "bEditVisitor"), Qt::LeftButton);
        EXPECT_EQ(editors.Opened(),
                  (std::vector<VisitorEditorOpenings::Opening>{{m_visitor, QStringLiteral("Smith, John"), &window}}));
    }
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

// A click on a row chooses it as a digit would and takes the list away; a click on "New Visitor"
// offers the box's whole text to the new-visitor editor; a staff search that finds nobody shows
// no list at all.
TEST_P(OverviewWindowTest, AClickOnTheListChoosesTheRowOrAddsAVisitor)
{
    // The new-visitor editors the clicks open, each cancelled.
    const VisitorEditorOpenings editors;
    // In its sub-window of the frame, which takes the focus of clicks that no child takes.
    QMdiArea frame;
    auto* screen = new Overview(Overview::MainWindowLink{});
    Overview& window = *screen;
    frame.addSubWindow(screen)->showMaximized();
    frame.resize(1000, 700);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QApplication::setActiveWindow(&frame);
    QLineEdit* visitorBox = Find<QLineEdit>(window, "VisitSearchBox");
    QWidget* list = Find<QWidget>(window, "FastMatchBox");
    const int rowHeight = window.Finder().RowHeight();
    const struct
    {
        QPoint at;
        const char* surname;
        QStringList newVisitors;
    } clicks[] = {
        // y -1 stands for the "New Visitor" entry, below the rows.
        {QPoint(40, -1), "", {QStringLiteral("Smith, John")}},
        {QPoint(40, rowHeight / 2), "Smith", {QStringLiteral("Smith, John")}},
    };
    for (const auto& click : clicks) {
        visitorBox->setFocus();
        QTest::keyClicks(visitorBox, QStringLiteral("smi"));
        ASSERT_TRUE(list->isVisible());
        const QPoint at =
            click.at.y() < 0 ? QPoint(click.at.x(), window.Finder().NewVisitorLineTop() + rowHeight / 2) : click.at;
        // Through the window system, as a real click comes, so that the focus moves as it would.
        QTest::mouseClick(frame.windowHandle(), Qt::LeftButton, {}, list->mapTo(&frame, at));
        EXPECT_FALSE(list->isVisible());
        EXPECT_TRUE(visitorBox->text().isEmpty());
        EXPECT_EQ(Find<QLineEdit>(window, "VisitorSurname")->text(), QString::fromLatin1(click.surname));
        std::vector<VisitorEditorOpenings::Opening> opened;
        for (const QString& name : click.newVisitors)
            opened.push_back({-1, name, &window});
        EXPECT_EQ(editors.Opened(), opened);
    }

    QLineEdit* staffBox = Find<QLineEdit>(window, "StaffSearchBox");
    staffBox->setFocus();
    QTest::keyClicks(staffBox, QStringLiteral("zz"));
    EXPECT_FALSE(list->isVisible());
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

// A row clicked in the list of people signed in stays highlighted until a scanned pass shows
// another visitor.
TEST_P(OverviewWindowTest, AScannedVisitorTakesTheHighlightOffTheListsRow)
{
    const qint32 visit = SignIn(m_visitor, m_host);
    const qint32 other = AddVisitor(QStringLiteral("Green!Tom"), QStringLiteral("Globex"));
    Overview window(Overview::MainWindowLink{});
    window.resize(1000, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* grid = Find<LobbrixReport>(window, "PeopleLoggedIn");
    ASSERT_NE(grid, nullptr);
    const double rowPixels = grid->Model().Container().SingleRowHeight() / grid->Model().TwipsPerPixelY();
    QTest::mouseClick(grid->findChild<QWidget*>(QStringLiteral("Img")), Qt::LeftButton, {},
                      QPoint(40, int(rowPixels * 1.5)));
    ASSERT_EQ(HighlightedId(grid->Model()), visit);
    EXPECT_EQ(Find<QLineEdit>(window, "VisitorSurname")->text(), QStringLiteral("Smith"));

    QLineEdit* barcode = Find<QLineEdit>(window, "txtBarcode");
    QTest::keyClicks(barcode, SwipeControl::MakeSwipeCode(SwipeControl::VisitorCode, other));
    QTest::keyClick(barcode, Qt::Key_Return);
    EXPECT_EQ(Find<QLineEdit>(window, "VisitorSurname")->text(), QStringLiteral("Green"));
    EXPECT_EQ(grid->SelectedIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, OverviewWindowTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
