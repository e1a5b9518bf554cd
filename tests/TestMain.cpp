// Test entry point shared by every test program: an application object exists for the whole run
// so that drawing and locale code behaves as it does in the programs. The test programs of the
// controls and the programs (LBX_TEST_WIDGETS) make a QApplication for their windows; those of the
// window-free engine a QGuiApplication, since they link no widgets. Each test process runs in a
// sandbox of its own (TestSandbox.h).
#include <gtest/gtest.h>
#ifdef LBX_TEST_WIDGETS
#include <QApplication>
#include <QTest>
#include <QWindow>
using TestApplication = QApplication;

namespace {

// Every test starts with no mouse button held. Qt's test double click on a widget sends the
// double-click event alone and leaves its button down, for the application and for the test
// library; the mouse moves of every later test in the program then reach their widgets as drags,
// without the enter and leave events that hover depends on. The buttons are released on a window
// of no test's own.
class ReleasedMouse final : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override
    {
        const Qt::MouseButtons held = QGuiApplication::mouseButtons() | QTestPrivate::qtestMouseButtons;
        if (held == Qt::NoButton)
            return;
        QWindow window;
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            if (held.testFlag(button))
                QTest::mouseRelease(&window, button);
        }
        QTestPrivate::qtestMouseButtons = Qt::NoButton;
    }
};

} // namespace
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif
#include "TestSandbox.h"

#include <QDir>

namespace {

// Every test starts in the folder the program started in: a test that changes the current folder
// to one of its temporary folders would otherwise leave the next tests, and the programs they
// start, in a folder that no longer exists.
class StartingFolder final : public ::testing::EmptyTestEventListener
{
public:
    StartingFolder() : m_folder(QDir::currentPath()) {}
    void OnTestStart(const ::testing::TestInfo&) override
    {
        if (QDir::currentPath() != m_folder)
            QDir::setCurrent(m_folder);
    }

private:
    QString m_folder;
};

} // namespace

int main(int argc, char** argv)
{
    // Before anything reads the folders' variables: Qt keeps some of them once read.
    const TestSandbox sandbox;
    ::testing::InitGoogleTest(&argc, argv);
    // Tests never need a display; test discovery runs the program outside CTest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new StartingFolder);
#ifdef LBX_TEST_WIDGETS
    ::testing::UnitTest::GetInstance()->listeners().Append(new ReleasedMouse);
#endif
    return RUN_ALL_TESTS();
}
