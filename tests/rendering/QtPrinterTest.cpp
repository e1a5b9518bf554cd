// A two-sided card printed through a real print queue: the test starts a private CUPS scheduler
// with its configuration in a temporary folder, adds a queue whose device is a socket on
// 127.0.0.1 where the test listens (as a network card printer listens on port 9100), and checks
// the document that arrives: one PDF with two pages, side 1 landscape and side 2 portrait.
//
// The print system's client library reads the server's address once per process, so the card
// is printed by a second run of this test program with the address in its environment.
#include "rendering/QtPrinter.h"

#include "PrintRunTesting.h"
#include "PrintTestSupport.h"
#include "foundation/StatusPipe.h"
#include "layout/Layout.h"
#include "layout/SettingsBlocks.h"
#include "rendering/MagData.h"
#include "rendering/PrintJob.h"
#include "rendering/PrintRun.h"
#include "rendering/PrintSettings.h"
#include "rendering/QtPrinters.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <arpa/inet.h>
#include <atomic>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

const char* const QueueVariable = "LBX_TEST_CUPS_QUEUE";
const QString QueueName = QStringLiteral("TestCardPrinter");

bool WriteText(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(text.toUtf8());
    return true;
}

// Runs a command of the print system against the private server; its output on failure.
bool RunCupsCommand(const QString& program, const QStringList& arguments, const QString& server, QString& output)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), server);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(30000);
    output = QString::fromLocal8Bit(process.readAll());
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A private CUPS scheduler listening on a socket file in its own folder.
class CupsServer
{
public:
    ~CupsServer()
    {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(10000))
                m_daemon.kill();
            m_daemon.waitForFinished(5000);
        }
    }

    // Empty when the scheduler runs, otherwise why it does not.
    QString Start()
    {
        if (!m_folder.isValid())
            return QStringLiteral("no temporary folder");
        // The backends run as the scheduler's user and read the spooled job from here.
        QFile::setPermissions(m_folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                   QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                   QFile::ExeOther);
        const QDir root(m_folder.path());
        for (const char* name : {"conf", "spool", "cache", "state", "tmp", "log"})
            root.mkpath(QString::fromLatin1(name));
        const QString conf = root.filePath(QStringLiteral("conf/cupsd.conf"));
        const QString files = root.filePath(QStringLiteral("conf/cups-files.conf"));
        const QString openPolicy = QStringLiteral("<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                                  "<Location /admin>\nOrder allow,deny\nAllow all\n</Location>\n"
                                                  "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n"
                                                  "</Policy>\n");
        const bool written =
            WriteText(conf, QStringLiteral("Listen %1\nLogLevel info\nBrowsing Off\nDefaultAuthType None\n"
                                           "WebInterface No\n")
                                    .arg(Server()) +
                                openPolicy) &&
            WriteText(files,
                      QStringLiteral("%1ServerRoot %2/conf\nRequestRoot %2/spool\nCacheDir %2/cache\n"
                                     "StateDir %2/state\nTempDir %2/tmp\nServerBin /usr/lib/cups\n"
                                     "DataDir /usr/share/cups\nErrorLog %2/log/error_log\n"
                                     "AccessLog %2/log/access_log\nPageLog %2/log/page_log\n"
                                     "Printcap /dev/null\n")
                          .arg(geteuid() == 0 ? QStringLiteral("User lp\nGroup lp\nSystemGroup root\n") : QString(),
                               m_folder.path()));
        if (!written)
            return QStringLiteral("cannot write the configuration");
        m_daemon.setProcessChannelMode(QProcess::MergedChannels);
        m_daemon.start(QStringLiteral("cupsd"),
                       {QStringLiteral("-f"), QStringLiteral("-c"), conf, QStringLiteral("-s"), files});
        if (!m_daemon.waitForStarted(10000))
            return QStringLiteral("cupsd cannot be run: ") + m_daemon.errorString();
        const QDeadlineTimer deadline(30000);
        QString output;
        while (!deadline.hasExpired()) {
            if (m_daemon.state() == QProcess::NotRunning)
                return QStringLiteral("cupsd ended: ") + QString::fromLocal8Bit(m_daemon.readAll()) + ErrorLog();
            if (QFile::exists(Server()) &&
                RunCupsCommand(QStringLiteral("lpstat"), {QStringLiteral("-r")}, Server(), output))
                return QString();
            QThread::msleep(200);
        }
        return QStringLiteral("cupsd did not answer: ") + output + ErrorLog();
    }

    QString Server() const { return m_folder.filePath(QStringLiteral("cups.sock")); }
    QString ErrorLog() const
    {
        QFile file(m_folder.filePath(QStringLiteral("log/error_log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll().right(4000)) : QString();
    }

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
};

// The card that the second run prints: side 1 landscape with a mark, side 2 portrait with one.
void PrintTwoSidedCard(const QString& queue)
{
    SettingsBlocks::Install<MagData, PrintSettings>();
    Layout layout;
    layout.SetSides(2);
    layout.SetOrientation(1, true);
    layout.SetOrientation(2, false);
    PrintTesting::AddMark(layout, 1, 5, 5);
    PrintTesting::AddMark(layout, 2, 20, 30);
    PrintJob job;
    job.SetPrinterName(queue);
    job.SetSide(1);
    job.SetTitle(QStringLiteral("Two sides"));
    job.SetDesign(&layout);
    StatusPipe pipe;
    TestRunControl control;
    RecordingSink encoderLines;
    QtPrinters printers;
    EXPECT_TRUE(PrintRun(control, encoderLines, &printers).Run(job, pipe)) << job.errDet().ErrorMsg().toStdString();
}

// Listens on a free port of 127.0.0.1 and keeps the bytes of the first connection, as a network
// printer receives a job, until the sender closes it.
class PrinterPort
{
public:
    PrinterPort()
    {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(m_socket, 1) != 0 || getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_receiver = std::thread([this] { Receive(); });
    }

    ~PrinterPort()
    {
        m_stop = true;
        if (m_receiver.joinable())
            m_receiver.join();
        if (m_socket >= 0)
            close(m_socket);
    }

    int Port() const { return m_port; }
    bool Complete() const { return m_complete; }
    // Only once Complete.
    const QByteArray& Received() const { return m_received; }

private:
    // Waits in short steps so that the destructor can end the wait.
    bool WaitReadable(int socket)
    {
        pollfd entry{socket, POLLIN, 0};
        while (!m_stop) {
            if (poll(&entry, 1, 100) > 0)
                return true;
        }
        return false;
    }

    void Receive()
    {
        if (!WaitReadable(m_socket))
            return;
        const int connection = accept(m_socket, nullptr, nullptr);
        if (connection < 0)
            return;
        char buffer[65536];
        while (WaitReadable(connection)) {
            const ssize_t count = read(connection, buffer, sizeof(buffer));
            if (count <= 0) {
                m_complete = count == 0;
                break;
            }
            m_received.append(buffer, count);
        }
        close(connection);
    }

    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_complete{false};
    QByteArray m_received;
    std::thread m_receiver;
};

struct PdfPage
{
    double width = 0;
    double height = 0;
};

std::vector<PdfPage> PagesOf(const QByteArray& pdf)
{
    std::vector<PdfPage> pages;
    static const QRegularExpression mediaBox(
        QStringLiteral(R"(/MediaBox\s*\[\s*[\d.]+\s+[\d.]+\s+([\d.]+)\s+([\d.]+))"));
    auto matches = mediaBox.globalMatch(QString::fromLatin1(pdf));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        pages.push_back({match.captured(1).toDouble(), match.captured(2).toDouble()});
    }
    return pages;
}

TEST(QtPrinterTest, TwoSidedCardArrivesAtTheQueueAsTwoPages)
{
    const QString queue = qEnvironmentVariable(QueueVariable);
    if (!queue.isEmpty()) {
        PrintTwoSidedCard(queue);
        return;
    }

    CupsServer cups;
    const QString failure = cups.Start();
    if (!failure.isEmpty())
        GTEST_SKIP() << "The private CUPS scheduler could not be started: " << failure.toStdString();

    PrinterPort printerPort;
    ASSERT_NE(printerPort.Port(), 0);
    QString output;
    ASSERT_TRUE(RunCupsCommand(QStringLiteral("lpadmin"),
                               {QStringLiteral("-p"), QueueName, QStringLiteral("-E"), QStringLiteral("-v"),
                                QStringLiteral("socket://127.0.0.1:%1").arg(printerPort.Port())},
                               cups.Server(), output))
        << output.toStdString();

    QProcess printing;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), cups.Server());
    environment.insert(QString::fromLatin1(QueueVariable), QueueName);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    printing.setProcessEnvironment(environment);
    printing.setProcessChannelMode(QProcess::MergedChannels);
    printing.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=QtPrinterTest.TwoSidedCardArrivesAtTheQueueAsTwoPages")});
    ASSERT_TRUE(printing.waitForFinished(120000));
    const QString printed = QString::fromLocal8Bit(printing.readAll());
    ASSERT_EQ(printing.exitCode(), 0) << printed.toStdString();

    // The job's bytes arrive once the scheduler's backend has sent the queued document.
    const QDeadlineTimer deadline(120000);
    while (!printerPort.Complete() && !deadline.hasExpired())
        QThread::msleep(100);
    ASSERT_TRUE(printerPort.Complete()) << "no complete job arrived; scheduler log:\n" << cups.ErrorLog().toStdString();
    const QByteArray& received = printerPort.Received();

    ASSERT_TRUE(received.startsWith("%PDF")) << received.left(200).toStdString();
    static const QRegularExpression pageObject(QStringLiteral(R"(/Type\s*/Page[^s])"));
    EXPECT_EQ(QString::fromLatin1(received).count(pageObject), 2);
    const std::vector<PdfPage> pages = PagesOf(received);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_GT(pages[0].width, pages[0].height) << "side 1 is landscape";
    EXPECT_LT(pages[1].width, pages[1].height) << "side 2 is portrait";
}

} // namespace
