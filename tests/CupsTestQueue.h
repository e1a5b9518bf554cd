// A real print queue for tests: a private CUPS scheduler with its configuration in a temporary
// folder, and a queue whose device is a socket on 127.0.0.1 where the test listens, as a network
// printer listens on port 9100. The print system's client library reads the server's address
// once per process, so the printing itself runs in a second run of the test program with the
// address (and the queue's name) in its environment.
#pragma once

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
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace CupsTesting {

inline bool WriteText(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(text.toUtf8());
    return true;
}

// Runs a command of the print system against the private server; its output on failure.
inline bool RunCupsCommand(const QString& program, const QStringList& arguments, const QString& server, QString& output)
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

// The scheduler with one queue on a printer port, and the run of the test program that prints.
class TestQueue
{
public:
    // Empty when the scheduler runs, otherwise why not (a test skips then).
    QString StartScheduler() { return m_cups.Start(); }
    // Empty when the queue was added, otherwise why not (a test fails then). The further
    // arguments go to lpadmin, such as a printer description (-P file).
    QString AddQueue(const QString& queueName, const QStringList& further = {})
    {
        m_queueName = queueName;
        if (m_port.Port() == 0)
            return QStringLiteral("no printer port");
        QString output;
        const QStringList arguments =
            QStringList{QStringLiteral("-p"), queueName, QStringLiteral("-E"), QStringLiteral("-v"),
                        QStringLiteral("socket://127.0.0.1:%1").arg(m_port.Port())} +
            further;
        if (!RunCupsCommand(QStringLiteral("lpadmin"), arguments, m_cups.Server(), output))
            return QStringLiteral("lpadmin failed: ") + output;
        return QString();
    }

    // Empty when a second queue was added whose device nobody listens on (port 1), so that a job
    // sent there never reaches the printer port; otherwise why not.
    QString AddSilentQueue(const QString& queueName)
    {
        QString output;
        if (!RunCupsCommand(QStringLiteral("lpadmin"),
                            {QStringLiteral("-p"), queueName, QStringLiteral("-E"), QStringLiteral("-v"),
                             QStringLiteral("socket://127.0.0.1:1")},
                            m_cups.Server(), output))
            return QStringLiteral("lpadmin failed: ") + output;
        return QString();
    }

    // Runs this test program again with the filter, the scheduler's address and the queue's name
    // in queueVariable; empty when that run passed, otherwise why not.
    QString RunSecond(const char* queueVariable, const QString& testFilter)
    {
        QProcess printing;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("CUPS_SERVER"), m_cups.Server());
        environment.insert(QString::fromLatin1(queueVariable), m_queueName);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        printing.setProcessEnvironment(environment);
        printing.setProcessChannelMode(QProcess::MergedChannels);
        printing.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + testFilter});
        if (!printing.waitForFinished(120000))
            return QStringLiteral("the printing run did not end");
        const QString printed = QString::fromLocal8Bit(printing.readAll());
        if (printing.exitCode() != 0)
            return QStringLiteral("the printing run failed:\n") + printed;
        return QString();
    }

    // The same, and then waits for the job's bytes; empty when they arrived, otherwise why not.
    QString PrintInSecondRun(const char* queueVariable, const QString& testFilter)
    {
        const QString failure = RunSecond(queueVariable, testFilter);
        if (!failure.isEmpty())
            return failure;
        // The job's bytes arrive once the scheduler's backend has sent the queued document.
        const QDeadlineTimer deadline(120000);
        while (!m_port.Complete() && !deadline.hasExpired())
            QThread::msleep(100);
        if (!m_port.Complete())
            return QStringLiteral("no complete job arrived; scheduler log:\n") + m_cups.ErrorLog();
        return QString();
    }

    const QByteArray& Received() const { return m_port.Received(); }

    // The page objects of a PDF document.
    static int PageCount(const QByteArray& pdf)
    {
        static const QRegularExpression pageObject(QStringLiteral(R"(/Type\s*/Page[^s])"));
        return int(QString::fromLatin1(pdf).count(pageObject));
    }

private:
    CupsServer m_cups;
    PrinterPort m_port;
    QString m_queueName;
};

} // namespace CupsTesting
