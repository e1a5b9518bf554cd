// A terminate request while windows are open: every modal window ends as its Cancel ends it (a
// visitor editor with typed changes saves nothing), one after the other, and then the main window
// runs the shut-down of File > Exit; a report window of the main window goes with it.
#include "MainScreenFixture.h"

#include "shell/MainWindow.h"
#include "shell/TerminationSignal.h"
#include "visitors/EditVisitor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <csignal>

namespace {

class TerminationSignalTest : public MainScreenTest
{
protected:
    // Waits, running the event loop, until the main window has closed; the time taken.
    qint64 WaitForShutDown(const QElapsedTimer& since)
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window.isVisible(); }, 5000));
        return since.elapsed();
    }

    MainWindow window;
};

TEST_P(TerminationSignalTest, AVisitorEditorIsCancelledAndTheMainWindowShutsDown)
{
    const qint32 visitor = m_visitor;
    TerminationSignal termination(window);
    termination.Listen();
    window.show();
    QElapsedTimer since;
    // Once the editor shows, the operator has typed a change when the request comes.
    QTimer typing;
    QObject::connect(&typing, &QTimer::timeout, [&] {
        auto* editor = dynamic_cast<EditVisitor*>(QApplication::activeModalWidget());
        auto* name = editor ? editor->findChild<QLineEdit*>(QStringLiteral("VisitorName")) : nullptr;
        if (!name || since.isValid())
            return;
        name->setText(QStringLiteral("Half, Typed"));
        since.start();
        ::raise(SIGTERM);
    });
    typing.start(20);
    EXPECT_FALSE(EditVisitor::DoModal(visitor, &window)) << "the editor ends as its Cancel ends it";
    ASSERT_TRUE(since.isValid()) << "the editor was not shown " << Messages().toStdString();
    EXPECT_LT(WaitForShutDown(since), 5000);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.ShutdownSteps().contains(QStringLiteral("Saved Main-Window")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Name FROM Visitor WHERE Id = ?"), {visitor}).ToText(),
              QStringLiteral("Smith!John"))
        << "nothing of the typed changes is saved";
}

TEST_P(TerminationSignalTest, ModalWindowsOverModalWindowsAllCloseAndAReportWindowGoesWithTheMainWindow)
{
    TerminationSignal termination(window);
    termination.Listen();
    window.show();
    auto* reports = new QWidget;
    reports->setWindowTitle(QStringLiteral("Reports"));
    window.MdiArea()->addSubWindow(reports)->show();

    QDialog outer(&window);
    bool innerEnded = false;
    QTimer::singleShot(50, &outer, [&] {
        // A question over the dialog, as a window asks before it closes; it has no Cancel.
        QMessageBox question(QMessageBox::Question, QStringLiteral("Lobbrix"), QStringLiteral("Save?"),
                             QMessageBox::Yes | QMessageBox::No, &outer);
        QTimer::singleShot(50, [] { ::raise(SIGTERM); });
        question.exec();
        innerEnded = true;
    });
    QElapsedTimer since;
    since.start();
    EXPECT_EQ(outer.exec(), QDialog::Rejected);
    EXPECT_TRUE(innerEnded);
    EXPECT_LT(WaitForShutDown(since), 5000);
    EXPECT_FALSE(reports->isVisible());
}

TEST_P(TerminationSignalTest, DuringTheStartUpARequestIsOnlyNoted)
{
    TerminationSignal termination(window);
    window.show();
    EXPECT_FALSE(TerminationSignal::Requested());
    ::raise(SIGTERM);
    EXPECT_TRUE(TerminationSignal::Requested()) << "the start-up asks before each step";
    QTest::qWait(200);
    EXPECT_TRUE(window.isVisible()) << "the start-up ends the program itself";
    termination.Listen();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window.isVisible(); }, 5000));
}

INSTANTIATE_TEST_SUITE_P(Engines, TerminationSignalTest, testing::Values(Engine::Sqlite), EngineName);

} // namespace
