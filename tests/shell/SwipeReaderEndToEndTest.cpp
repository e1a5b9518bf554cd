// A scanned pass end to end through a pseudo-terminal pair (socat): the reader is opened from the
// settings on one end, the code arrives in pieces on the other, and 200 ms after its last
// character it reaches the main screen, or the scanner test window alone while that is in test
// mode.
#include "MainScreenFixture.h"

#include "foundation/Registry.h"
#include "shell/MainWindow.h"
#include "shell/TestSwipeModel.h"
#include "visitors/SwipeControl.h"
#include "visitors/SwipeReader.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// SetUp joins two links through socat, maps COM7 to one of them in the settings and opens the
// other for writing, so bytes written to m_scanner arrive at the reader's port. In the first test
// InitSwipeReader opens m_reader, and the current mode selects the receiver that gets a finished
// code: 1 for the main screen, 2 for the test window. The second test uses the reader that belongs
// to MainWindow and changes its port through the settings dialog.
class SwipeReaderEndToEndTest : public MainScreenTest
{
protected:
    void SetUp() override
    {
        MainScreenTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so it has to be
        // asked for here before going on.
        if (HasFatalFailure())
            return;
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty()) << "socat is not installed";
        m_socat.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + Link("reader"),
                                                QStringLiteral("pty,raw,echo=0,link=") + Link("scanner")});
        // socat creates the links some time after it starts. They are polled up to 100 times at 50
        // ms, about 5 seconds, and the check below then decides.
        for (int i = 0; i < 100 && !(QFileInfo::exists(Link("reader")) && QFileInfo::exists(Link("scanner"))); ++i)
            QTest::qWait(50);
        ASSERT_TRUE(QFileInfo::exists(Link("scanner")));
        Registry::SaveString(QStringLiteral("SerialPorts"), QStringLiteral("COM7"), Link("reader"));
        Registry::SaveBool(QStringLiteral("Scanner"), QStringLiteral("Enabled"), true);
        // Port 7 leads to the name COM7, which the entry under SerialPorts maps to the reader's
        // link.
        Registry::SaveLong(QStringLiteral("Scanner"), QStringLiteral("Port"), Variant(qint32(7)));
        Registry::SaveString(QStringLiteral("Scanner"), QStringLiteral("Settings"), QStringLiteral("9600,n,8,1"));
        // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
        // process.
        m_scanner = ::open(Link("scanner").toLocal8Bit().constData(), O_WRONLY | O_NOCTTY);
        ASSERT_GE(m_scanner, 0);
    }
    void TearDown() override
    {
        // The receivers go first because they refer to this fixture and to a TestSwipeModel local
        // to the test body, which no longer exists at this point.
        SwipeControl::SetReceiver(1, nullptr);
        SwipeControl::SetReceiver(2, nullptr);
        m_reader.Close();
        SwipeControl::SetSwipeReaderMode(0);
        if (m_scanner >= 0)
            ::close(m_scanner);
        if (m_socat.state() != QProcess::NotRunning) {
            m_socat.terminate();
            m_socat.waitForFinished(3000);
        }
        MainScreenTest::TearDown();
    }
    QString Link(const char* name) const { return m_folder.path() + u'/' + QLatin1String(name); }
    // The scanner sends the code and CR LF in pieces, each well inside the reader's 200 ms.
    void ScanPass()
    {
        // Joined, the pieces give 3000003E8K, whose 3E8 is hexadecimal for 1000, the id of the
        // visit that the first test inserts. The waits of 40 ms run the event loop, so the reader
        // can take in one piece before the next is written.
        for (const char* piece : {"300", "0003E", "8K", "\r\n"}) {
            ASSERT_EQ(::write(m_scanner, piece, std::strlen(piece)), ssize_t(std::strlen(piece)));
            QTest::qWait(40);
        }
    }

    // Declared first and therefore destroyed last, after the reader and the socat process that use
    // the links inside it.
    QTemporaryDir m_folder;
    QProcess m_socat;
    int m_scanner = -1;
    SwipeReader m_reader;
};

TEST_P(SwipeReaderEndToEndTest, AScannedPassSignsItsVisitOutOnceOrReachesOnlyTheTestWindow)
{
    VisitorType type;
    type.Name = QStringLiteral("Regular");
    type.SetFilename(QStringLiteral("lbx.bnl"));
    type.CanAutoLogout = true;
    ASSERT_TRUE(type.Save(-1));
    Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Type = ? WHERE Id = ?"), {qint32(type.Id), m_visitor});
    VisitorTypeTable::Program().Read();
    // Inserted directly because the id must be 1000, the one that the scanned code carries.
    Connection().ExecuteText(
        QStringLiteral("INSERT INTO Visit (Id, VisitorId, HostId, Login, Expires, SiteCodeIn, UserIn) "
                       "VALUES (1000, ?, ?, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, 1, 1)"),
        {m_visitor, m_host});
    Open();

    // Opens the reader from the settings stored in SetUp; mode 1 afterwards shows that it
    // succeeded.
    SwipeControl::InitSwipeReader(m_reader);
    ASSERT_EQ(SwipeControl::SwipeReaderMode(), 1) << Messages().toStdString();
    SwipeControl::SetReceiver(1, [this](const QString& code) { m_screen.ProcessSwipeRequest(code); });
    // SiteCodeOut is null while the visit is open, so a value there marks the sign-out.
    const auto signedOut = [this] {
        return !Scalar(QStringLiteral("SELECT SiteCodeOut FROM Visit WHERE Id = 1000")).IsNull();
    };
    ScanPass();
    EXPECT_TRUE(QTest::qWaitFor(signedOut, 10000)) << Messages().toStdString();
    // Twice the reader's 200 ms, so that a second delivery of the same code would have time to
    // show as a second beep.
    QTest::qWait(400);
    EXPECT_EQ(m_recorder.beeps, 1);
    EXPECT_TRUE(m_recorder.signOuts.empty());

    // In test mode the same code reaches the test window only.
    TestSwipeModel test;
    // Activate needs mode 1, so it must follow the opening of the reader. From here on receiver 2
    // gets the codes.
    ASSERT_TRUE(test.Activate(7));
    SwipeControl::SetReceiver(2, [&test](const QString& code) { test.ProcessSwipeRequest(code); });
    ScanPass();
    EXPECT_TRUE(
        QTest::qWaitFor([&test] { return test.ScanLog().contains(QStringLiteral("Scanned: 3000003E8K")); }, 10000))
        << test.ScanLog().toStdString();
    EXPECT_TRUE(test.ScanLog().contains(QStringLiteral("Decoded: Event 1000")));
    // The main screen beeps for a scan, so an unchanged count shows that the second code did not
    // reach it.
    EXPECT_EQ(m_recorder.beeps, 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Visit")).ToLong(), 1);
}

// Admin > Default Settings with another port chosen: the reader is open on that port as soon as
// the dialog has closed, without a restart.
TEST_P(SwipeReaderEndToEndTest, DefaultSettingsReopenTheReaderOnTheChosenPort)
{
    AddUser(QStringLiteral("Boss"), QString(), true);
    // SetUp maps no port to COM5, so the window starts with its reader closed. The value must be
    // stored before the window is built.
    Registry::SaveLong(QStringLiteral("Scanner"), QStringLiteral("Port"), Variant(qint32(5)));
    MainWindow window;
    ASSERT_FALSE(window.Reader().IsOpen());
    // Arranged before the trigger, because the modal dialog keeps trigger() from returning until
    // it has closed.
    WhenDialogShows(QStringLiteral("DefaultSettings"), [](QDialog& dialog) {
        auto* ports = dialog.findChild<QComboBox*>(QStringLiteral("ScannerComList"));
        ASSERT_NE(ports, nullptr);
        // The space after COM7 keeps a name such as COM70 from matching. If nothing matches, the
        // index is -1 and the check below stops the steps.
        ports->setCurrentIndex(ports->findText(QStringLiteral("COM7 "), Qt::MatchStartsWith));
        ASSERT_TRUE(ports->currentText().startsWith(QStringLiteral("COM7 "))) << ports->currentText().toStdString();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
    });
    window.Item(QStringLiteral("Defaults"))->trigger();
    EXPECT_EQ(Registry::GetLong(QStringLiteral("Scanner"), QStringLiteral("Port"), 0), 7);
    ASSERT_TRUE(window.Reader().IsOpen()) << Messages().toStdString();
    // Three characters arriving in the window's buffer prove that the open port is the one joined
    // to the scanner's link.
    ASSERT_EQ(::write(m_scanner, "300", 3), ssize_t(3));
    EXPECT_TRUE(QTest::qWaitFor([&window] { return window.SwipeBuffer() == QStringLiteral("300"); }, 5000));
    // This reader belongs to the window, not to the fixture, so TearDown does not close it.
    window.Reader().Close();
}

INSTANTIATE_TEST_SUITE_P(Engines, SwipeReaderEndToEndTest, testing::Values(Engine::Sqlite, Engine::Postgres),
                         EngineName);

} // namespace
