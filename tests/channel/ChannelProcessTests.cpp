// Two ends in two processes: the test peer answers or asks, this process does the other side; and,
// when the tests run as root, a connection of a real second user.
#include "ChannelTestFolder.h"
#include "PeerProcess.h"

#include "channel/ChannelWire.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <poll.h>
#include <sys/fsuid.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>

class ChannelProcessTest : public ChannelTest
{
protected:
    void StartAnswerer(const QStringList& answers)
    {
        QString error;
        ASSERT_TRUE(
            PeerProcess::Start(m_peer,
                               QStringList{QStringLiteral("--folder"), Folder(), QStringLiteral("--id"),
                                           QStringLiteral("2"), QStringLiteral("--title"), QStringLiteral("Lobbrix"),
                                           QStringLiteral("--stdin"), QStringLiteral("answer")} +
                                   answers,
                               &error))
            << error.toStdString();
    }

    void TearDown() override { PeerProcess::Stop(m_peer); }

    QProcess m_peer;
};

TEST_F(ChannelProcessTest, AnswersComeBackInRequestOrder)
{
    StartAnswerer({QStringLiteral("1=true"), QStringLiteral("2=Jane Doe")});
    auto designer = MakeEnd(3, false);
    TagList request;
    request.AddTag(1, Variant(QStringLiteral("VISITORNAME")));
    request.AddTag(2, Variant(QStringLiteral("VISITORNAME")));
    request.AddTag(0, Variant(QStringLiteral("Hello ☃")));
    request.AddTag(99, Variant(QStringLiteral("unknown")));
    TagList reply;
    ASSERT_TRUE(designer->SendTagList(request, &reply));
    ASSERT_EQ(reply.Count(), 3);
    EXPECT_EQ(reply.tag(1), 1);
    EXPECT_TRUE(reply.Value(1).ToBoolean());
    EXPECT_EQ(reply.tag(2), 2);
    EXPECT_EQ(reply.Value(2).ToText(), QStringLiteral("Jane Doe"));
    EXPECT_EQ(reply.tag(3), 0);
    EXPECT_EQ(reply.Value(3).ToText(), QStringLiteral("Hello ☃"));
    // No end takes another of its own identity, across processes too.
    auto twin = MakeEnd(2, false);
    EXPECT_FALSE(twin->SendTagList(request, &reply));
}

TEST_F(ChannelProcessTest, ThePeerProgramAsksAnEndOfThisProcess)
{
    auto lobbrix = MakeEnd(2, true, QStringLiteral("Lobbrix"));
    QObject::connect(lobbrix.get(), &RResponder::GotTaggedData, [](TagList& request, TagList& reply, quint32&) {
        request.StartIterator();
        while (request.MoreTags())
            if (request.GetNextTag() == 5)
                reply.AddTag(5, Variant(request.GetValue().ToText() == QLatin1String("iptFieldList")));
    });
    QProcess asker;
    QSignalSpy finished(&asker, &QProcess::finished);
    asker.start(PeerProcess::Program(),
                {QStringLiteral("--folder"), Folder(), QStringLiteral("--id"), QStringLiteral("3"),
                 QStringLiteral("ask"), QStringLiteral("--to"), QStringLiteral("2"), QStringLiteral("5=iptFieldList"),
                 QStringLiteral("5=other")});
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(asker.exitCode(), 0) << asker.readAllStandardError().constData();
    EXPECT_EQ(asker.readAllStandardOutput(), QByteArray("5=True\n5=False\n"));
}

TEST_F(ChannelProcessTest, AConnectionOfARealSecondUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to take a second user's identity";
    auto lobbrix = MakeEnd(2, true);
    const QByteArray path = QFile::encodeName(lobbrix->SocketPath());
    const QByteArray handshake = ChannelWire::EncodeValue(ChannelWire::FrameType::Message, RResponder::Handshake);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The effective user becomes "nobody" (what the peer's credentials carry); the file-system
        // user stays root, so the socket inside the private folder can still be reached.
        if (::setresuid(0, 65534, 0) != 0)
            ::_exit(10);
        ::setfsuid(0);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), std::min<size_t>(path.size(), sizeof address.sun_path - 1));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            ::_exit(11);
        if (::write(fd, handshake.constData(), handshake.size()) != handshake.size())
            ::_exit(12);
        pollfd wait{fd, POLLIN, 0};
        ::poll(&wait, 1, 3000);
        char byte;
        // Closed (or reset) without an answer: refused.
        ::_exit(::read(fd, &byte, 1) <= 0 ? 0 : 13);
    }
    int status = -1;
    QElapsedTimer clock;
    clock.start();
    while (::waitpid(child, &status, WNOHANG) == 0 && clock.elapsed() < 10000)
        QTest::qWait(20);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(LoggedContaining(QStringLiteral("user 65534")));
}

namespace {

// Leaves a socket file at the path that nothing listens on, as a crashed end leaves its own.
void LeaveSocketFile(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, native.constData(), std::min<size_t>(native.size(), sizeof address.sun_path - 1));
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path.toStdString();
    ::close(fd);
}

// The number of a process that has ended.
pid_t GoneProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

} // namespace

TEST_F(ChannelProcessTest, EndsLeftByGoneProcessesAreSkippedAndRemoved)
{
    // A killed peer process leaves its socket file behind.
    StartAnswerer({QStringLiteral("2=from the killed peer")});
    const QString killed = QStringLiteral("end-2-%1-").arg(m_peer.processId());
    m_peer.kill();
    ASSERT_TRUE(m_peer.waitForFinished(5000));
    const QDir folder(Folder());
    const QStringList left = folder.entryList({killed + QLatin1Char('*')}, QDir::System);
    ASSERT_EQ(left.size(), 1) << "the killed peer's end file";
    const QString gone = QStringLiteral("end-2-%1-1").arg(GoneProcess());
    LeaveSocketFile(folder.filePath(gone));
    // A file without a listener whose named process still runs is skipped but kept: it may be a
    // live end of another process namespace.
    const QString living = QStringLiteral("end-2-%1-999").arg(::getpid());
    LeaveSocketFile(folder.filePath(living));

    auto lobbrix = MakeEnd(2, true);
    QObject::connect(lobbrix.get(), &RResponder::GotTaggedData, [](TagList&, TagList& reply, quint32&) {
        reply.AddTag(2, Variant(QStringLiteral("from the live end")));
    });
    auto designer = MakeEnd(3, false);
    // Left-behind ends do not use up the search: the one try left is the live end's.
    designer->SetSearchLimit(2);
    TagList request;
    request.AddTag(2, Variant(QStringLiteral("NAME")));
    TagList reply;
    ASSERT_TRUE(designer->SendTagList(request, &reply));
    ASSERT_EQ(reply.Count(), 1);
    EXPECT_EQ(reply.Value(1).ToText(), QStringLiteral("from the live end"));
    // A search that finds no end of the identity meets every file, and the left ones go.
    auto other = MakeEnd(4, false);
    EXPECT_FALSE(other->SendTagListTo(7, request, &reply));
    const QStringList remaining = folder.entryList(QDir::System | QDir::Files);
    EXPECT_FALSE(remaining.contains(left.first()));
    EXPECT_FALSE(remaining.contains(gone));
    EXPECT_TRUE(remaining.contains(living));
}
