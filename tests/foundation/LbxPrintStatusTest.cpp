/*
 * Shows the print status window on screen and checks its texts, its place and its Cancel button,
 * then drives it through a StatusPipe. Cancel does no more here than set the shared dialog result;
 * the window stays open until the pipe hides it, which also deletes it. The dialog result and the
 * monitor list are shared by the whole program, so the tests that change them set them back.
 */
#include "foundation/LbxPrintStatus.h"
#include "foundation/Monitors.h"
#include "foundation/ProgramValues.h"
#include "foundation/RUtilsPlacement.h"
#include "foundation/StatusPipe.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(LbxPrintStatus, ShowsItsTextsAndCancelRecordsTheAnswerWithoutClosing)
{
    // Cleared first, so that a true answer below can come only from the click.
    ProgramValues::SetDialogResult(false);
    LbxPrintStatus window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Printing..."));
    EXPECT_EQ(
        window.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
        QStringLiteral("The report is being printed. You can stop the print by pressing the cancel button below."));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Progress:"));
    auto* cancel = window.findChild<QPushButton*>(QStringLiteral("Cancel"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));

    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(ProgramValues::DialogResult());
    EXPECT_TRUE(window.isVisible());
    ProgramValues::SetDialogResult(false);
}

TEST(LbxPrintStatus, IsCentredOnTheMainWindowsMonitor)
{
    RUtils::InitMultimon(nullptr);
    Monitor monitor;
    monitor.Fill(1, QRect(0, 0, 1600, 900), QRect(100, 0, 1500, 860));
    RUtils::MonitorList()->SetItems({monitor});
    LbxPrintStatus window;
    const QSize size = window.frameGeometry().size();
    // The window is centred by the second rectangle's size: one of 400 by 200 would stand at (550,
    // 330).
    EXPECT_EQ(window.pos(), QPoint((1500 - size.width()) / 2, (860 - size.height()) / 2));
    RUtils::MonitorList()->Refresh();
}

TEST(LbxPrintStatus, AStatusPipeDrivesItAndUnloadsIt)
{
    // The QPointer turns null when the window is deleted, which is how the end of this test can
    // tell.
    QPointer<LbxPrintStatus> window = new LbxPrintStatus;
    StatusPipe pipe;
    pipe.Init(window);
    pipe.ShowStatusWindow();
    EXPECT_TRUE(window->isVisible());
    pipe.SetStatus(QStringLiteral("Page 2 of 5"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Page 2 of 5"));
    auto* bar = window->findChild<QProgressBar*>(QStringLiteral("PercentDone"));
    // Halves go to the even neighbour, 42.5 to 42 and 43.5 to 44, and values outside 0 to 100 are
    // held at the nearer end.
    const std::pair<double, int> percentages[] = {{42.5, 42}, {43.5, 44}, {150, 100}, {-3, 0}};
    for (const auto& [given, shown] : percentages) {
        pipe.SetStatusPercent(given);
        EXPECT_EQ(bar->value(), shown) << given;
    }
    pipe.HideStatusWindow();
    // No event loop runs here, so the deferred deletion has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}
