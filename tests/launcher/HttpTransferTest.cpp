// Fetching into a file: which addresses are fetched, what counts as completed, and bodies that
// end oddly, against servers of the test's own on 127.0.0.1.
#include "launcher/HttpTransfer.h"
#include "UpdateServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Outcome
{
    QList<int> states;
    qint64 fileSize = -1; // -1: no file
    // The largest step between two successive ChunkWritten reports.
    qint64 largestChunk = 0;
    QString responseInfo;
    qint64 contentLength = 0;
};

// Zero switches a limit off: with the defaults a body of three megabytes still arrives whole. A
// rate above zero lengthens the deadline according to the size of the body.
struct Limits
{
    int deadlineMs = 0;
    qint64 bytesPerSecond = 0;
    qint64 maximumBytes = 0;
};

// Runs one transfer to its end and gathers what it reported. The folder is deleted on return, so
// the file must be measured before that.
Outcome Fetch(const QString& address, int timeoutMs = 30000, const Limits& limits = {})
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("reply"));
    HttpTransfer transfer;
    transfer.SetTransferTimeout(timeoutMs);
    transfer.SetLimits(limits.deadlineMs, limits.bytesPerSecond, limits.maximumBytes);
    Outcome outcome;
    qint64 previous = 0;
    // Connected before Get, so that a state reported while the request is being started is not
    // missed.
    QObject::connect(&transfer, &HttpTransfer::StateChanged, [&](int state) { outcome.states.append(state); });
    // The signal carries the running total, not the size of the chunk: for 1025 bytes, totals of
    // 1024 and 1025 mean chunks of 1024 and 1.
    QObject::connect(&transfer, &HttpTransfer::ChunkWritten, [&](qint64 written) {
        outcome.largestChunk = std::max(outcome.largestChunk, written - previous);
        previous = written;
    });
    // A refused address leaves the outcome at its defaults: no states and a file size of -1.
    if (!transfer.Get(QUrl(address), file))
        return outcome;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !transfer.StillExecuting(); }, 20000)) << address.toStdString();
    // QFileInfo gives size 0 for a missing file too; asking for existence first keeps an empty
    // reply apart from none.
    outcome.fileSize = QFile::exists(file) ? QFileInfo(file).size() : -1;
    outcome.responseInfo = transfer.ResponseInfo();
    outcome.contentLength = transfer.ContentLength();
    return outcome;
}

} // namespace

TEST(HttpTransferTest, OnlyHttpsAndPlainHttpToThisComputerAreFetched)
{
    // All of 127.x.x.x is this computer, hence 127.4.5.6. The name 127.0.0.1.example.com only
    // begins like such an address and belongs to another host, so comparing the start of the text
    // would not do.
    const struct
    {
        const char* address;
        bool fetched;
    } cases[] = {
        {"https://updates.example.com/Updates/x", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://127.4.5.6/x", true},
        {"http://[::1]:8080/x", true},
        {"http://LOCALHOST/x", true},
        {"http://updates.example.com/x", false},
        {"http://192.168.1.10/x", false},
        {"http://127.0.0.1.example.com/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"not an address", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HttpTransfer::RefusalOf(QUrl(QString::fromLatin1(c.address))).isEmpty(), c.fetched) << c.address;
    QTemporaryDir folder;
    HttpTransfer transfer;
    // A refused address fails at once, before a target file is created.
    EXPECT_FALSE(transfer.Get(QUrl(QStringLiteral("http://updates.example.com/x")), folder.filePath("f")));
    EXPECT_FALSE(QFile::exists(folder.filePath("f")));
}

TEST(HttpTransferTest, BodiesArriveWholeInChunksOfAtMost1024Bytes)
{
    UpdateServer server;
    const struct
    {
        const char* name;
        int size;
        bool contentLength;
    } cases[] = {
        {"one byte in the last chunk", 1025, true},
        {"no Content-length", 5000, false},
        {"empty", 0, true},
        {"several megabytes", 3 * 1024 * 1024 + 7, true},
    };
    for (const auto& c : cases) {
        server.Set(QStringLiteral("reply"), {200, QByteArray(c.size, 'r'), c.contentLength});
        const Outcome outcome = Fetch(server.BaseUrl() + QStringLiteral("reply"));
        EXPECT_EQ(outcome.states.last(), HttpTransfer::Completed) << c.name;
        EXPECT_EQ(outcome.states.first(), HttpTransfer::RequestSent) << c.name;
        // For the empty body this expects a file of 0 bytes, not -1: an empty reply still
        // completes and leaves its file.
        EXPECT_EQ(outcome.fileSize, c.size) << c.name;
        EXPECT_LE(outcome.largestChunk, 1024) << c.name;
        // Without the header the length is unknown and reported as 0, although 5000 bytes arrive.
        EXPECT_EQ(outcome.contentLength, c.contentLength ? c.size : 0) << c.name;
    }
}

TEST(HttpTransferTest, AnythingButA2xxAnswerFailsAndKeepsNoFile)
{
    UpdateServer server;
    server.Set(QStringLiteral("gone"), {404, "<html>Not found</html>"});
    server.Set(QStringLiteral("moved"), {301, ""});
    server.Set(QStringLiteral("silent"), {200, "", true, true});
    const struct
    {
        const char* name;
        QString address;
        int timeoutMs;
        const char* info;
    } cases[] = {
        {"404", server.BaseUrl() + "gone", 30000, "HTTP 404"},
        {"a redirect without target", server.BaseUrl() + "moved", 30000, "HTTP 301"},
        {"a silent server", server.BaseUrl() + "silent", 300, "did not answer in time"},
        {"nobody listening", "http://127.0.0.1:1/Updates/x", 30000, ""},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Fetch(c.address, c.timeoutMs);
        EXPECT_EQ(outcome.states.last(), HttpTransfer::Failed) << c.name;
        // The 404 answer does carry a body, so the status has to be judged before any of it is
        // received.
        EXPECT_FALSE(outcome.states.contains(HttpTransfer::Receiving)) << c.name;
        EXPECT_EQ(outcome.fileSize, -1) << c.name;
        EXPECT_TRUE(outcome.responseInfo.contains(QString::fromLatin1(c.info)))
            << c.name << ": " << outcome.responseInfo.toStdString();
        // The case with nobody listening has an empty expected text, which every string contains.
        // This line makes sure that it too gives some reason.
        EXPECT_FALSE(outcome.responseInfo.isEmpty()) << c.name;
    }
}

TEST(HttpTransferTest, ATransferEndsByItsDeadlineAndWithinItsSize)
{
    UpdateServer server;
    // 40 bytes at 50 ms each take about two seconds. A deadline of 500 ms cuts that off, while a
    // rate of 10 bytes per second allows some four seconds more for the same body.
    server.Set(QStringLiteral("trickle"), {200, QByteArray(40, 't'), true, false, 50});
    server.Set(QStringLiteral("big"), {200, QByteArray(5000, 'b')});
    // Sent without its length, so the limit can only be noticed by counting the bytes as they
    // arrive.
    server.Set(QStringLiteral("big-unannounced"), {200, QByteArray(5000, 'b'), false});
    server.Set(QStringLiteral("small"), {200, QByteArray(4000, 's')});
    const struct
    {
        const char* name;
        QString path;
        Limits limits;
        int endsWithinMs;
        const char* info; // empty: completed
    } cases[] = {
        {"a trickle past its deadline", "trickle", {500}, 2500, "did not answer in time"},
        {"a trickle whose size buys it time", "trickle", {500, 10}, 10000, ""},
        {"an announced size over the limit", "big", {0, 0, 4096}, 5000, "larger than 4096"},
        {"a body that grows over the limit", "big-unannounced", {0, 0, 4096}, 5000, "larger than 4096"},
        {"a body within its limits", "small", {5000, 0, 4096}, 5000, ""},
    };
    for (const auto& c : cases) {
        QElapsedTimer clock;
        clock.start();
        const Outcome outcome = Fetch(server.BaseUrl() + c.path, 30000, c.limits);
        EXPECT_LT(clock.elapsed(), c.endsWithinMs) << c.name;
        // Turned into a QByteArray because comparing the char pointer with "" would compare
        // addresses, not texts.
        if (QByteArray(c.info).isEmpty()) {
            EXPECT_EQ(outcome.states.last(), HttpTransfer::Completed)
                << c.name << ": " << outcome.responseInfo.toStdString();
            continue;
        }
        EXPECT_EQ(outcome.states.last(), HttpTransfer::Failed) << c.name;
        // The trickle and the unannounced body fail after data has begun to arrive, so the part
        // already written has to be removed.
        EXPECT_EQ(outcome.fileSize, -1) << c.name;
        EXPECT_TRUE(outcome.responseInfo.contains(QString::fromLatin1(c.info)))
            << c.name << ": " << outcome.responseInfo.toStdString();
    }
}

TEST(HttpTransferTest, CancelEndsTheTransferSilentlyAndRemovesThePart)
{
    UpdateServer server;
    // A byte every few milliseconds: the transfer is still under way when it is cancelled, however
    // busy the machine (a large body sent at once could arrive whole before the cancel).
    UpdateServer::Response slow{200, QByteArray(4096, 'b')};
    // 4096 bytes at 5 ms each take over 20 seconds, twice the longest wait for the first byte
    // below.
    slow.trickleMs = 5;
    server.Set(QStringLiteral("big"), slow);
    QTemporaryDir folder;
    HttpTransfer transfer;
    QSignalSpy states(&transfer, &HttpTransfer::StateChanged);
    ASSERT_TRUE(transfer.Get(QUrl(server.BaseUrl() + QStringLiteral("big")), folder.filePath("big")));
    // Once bytes are written there is a partial file to remove, and the last state reported is
    // Receiving.
    ASSERT_TRUE(QTest::qWaitFor([&] { return transfer.BytesWritten() > 0; }, 10000));
    transfer.Cancel();
    EXPECT_FALSE(transfer.StillExecuting());
    // Lets the event loop run, so that a late signal from the cancelled request would still be
    // recorded. The last state must stay Receiving, with neither Failed nor Completed after it.
    QTest::qWait(100);
    EXPECT_EQ(states.last().first().toInt(), HttpTransfer::Receiving);
    EXPECT_FALSE(QFile::exists(folder.filePath("big")));
}

TEST(HttpTransferTest, ASelfSignedHttpsServerIsRefused)
{
    ASSERT_TRUE(QSslSocket::supportsSsl());
    QTemporaryDir folder;
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                                              "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                                              folder.filePath("key.pem"), "-out", folder.filePath("cert.pem")});
    ASSERT_TRUE(openssl.waitForFinished(20000));
    ASSERT_EQ(openssl.exitCode(), 0);
    QFile certificate(folder.filePath("cert.pem"));
    QFile key(folder.filePath("key.pem"));
    ASSERT_TRUE(certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
    UpdateServer server(certificate.readAll(), key.readAll());
    server.Set(QStringLiteral("reply"), {200, "Version: 9.9\n"});
    // Confirms that the server really speaks TLS; otherwise the failure expected below could have
    // another cause.
    ASSERT_TRUE(server.BaseUrl().startsWith(QStringLiteral("https://")));
    const Outcome outcome = Fetch(server.BaseUrl() + QStringLiteral("reply"));
    EXPECT_EQ(outcome.states.last(), HttpTransfer::Failed);
    EXPECT_EQ(outcome.fileSize, -1);
    // No request reached the server, so the connection was dropped during the handshake and not
    // merely its answer thrown away.
    EXPECT_TRUE(server.Requests().isEmpty());
}
