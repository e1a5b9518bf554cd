// Test entry point shared by every test program: an application object exists for the whole run
// so that drawing and locale code behaves as it does in the programs. The test programs of the
// controls and the programs (LBX_TEST_WIDGETS) make a QApplication for their windows; those of the
// window-free engine a QGuiApplication, since they link no widgets.
#ifdef LBX_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Tests never need a display; test discovery runs the program outside CTest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // CTest runs the tests of one program side by side in separate processes; each gets its own
    // temporary folder, so that the program's fixed temporary file names never meet.
    // Others may pass through it, as through the system's: the test print scheduler's backends
    // run as another user and read the spooled files below it.
    QTemporaryDir temporary;
    if (temporary.isValid()) {
        QFile::setPermissions(temporary.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                    QFileDevice::ExeOther);
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    }
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
