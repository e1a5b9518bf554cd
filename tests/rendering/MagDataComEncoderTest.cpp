// The serial stripe protocol against a printer played by the other end of a pseudo-terminal pair
// (socat): the exact track and commit records, the abort command and message after a refusal,
// a printer that does not answer, and a port that cannot be opened.
#include "rendering/MagDataComEncoder.h"
#include "foundation/RecordingNotifier.h"
#include "foundation/Registry.h"
#include "foundation/StatusSink.h"
#include "rendering/EncodingSpecsSandbox.h"
#include "rendering/RawPrintJob.h"
#include "rendering/RecordingPrinter.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

// Takes the place of the raw print path while installed by SetUp. It keeps the jobs in order and
// reports success, so a test can check both the abort bytes and that no job was sent.
struct RecordingRawPrintJob : RawPrintJob
{
    struct Job
    {
        QString deviceName, documentName;
        QByteArray bytes;
    };
    std::vector<Job> jobs;
    bool Send(const QString& deviceName, const QString& documentName, const QByteArray& bytes) override
    {
        jobs.push_back({deviceName, documentName, bytes});
        return true;
    }
};

// The printer's end of the line: for each step it waits for that many bytes and then answers;
// afterwards it keeps listening a little, so that bytes sent after the script are recorded too.
class PrinterEnd
{
public:
    // The byte count is what this step adds, not a running total. An empty reply makes the printer
    // read and stay silent.
    struct Step
    {
        int bytes;
        QByteArray reply;
    };

    // The port is opened before the thread starts, so Run sees the final descriptor. A failed open
    // leaves -1, on which Run returns at once and Received gives an empty array.
    PrinterEnd(const QString& device, std::vector<Step> script) : m_script(std::move(script))
    {
        m_fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY);
        m_thread = std::thread([this] { Run(); });
    }
    ~PrinterEnd()
    {
        // The thread reads from the descriptor, so it has to end before the close. Received may
        // have joined it already, and a second join would throw.
        if (m_thread.joinable())
            m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Everything the host sent, once the script and the listening time are over.
    QByteArray Received()
    {
        // Until the join, m_received belongs to the thread; reading it earlier would be a data
        // race.
        if (m_thread.joinable())
            m_thread.join();
        return m_received;
    }

private:
    // Appends to m_received until its whole size reaches the given total or the time runs out.
    // Because the total covers all steps, bytes that arrive early count towards the next step
    // instead of being lost.
    void ReadFor(int milliseconds, std::size_t until)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (static_cast<std::size_t>(m_received.size()) < until && std::chrono::steady_clock::now() < end) {
            pollfd p{m_fd, POLLIN, 0};
            // The short poll lets the loop look at the deadline again about every 20 ms; a
            // blocking read on a silent line would never return.
            if (::poll(&p, 1, 20) > 0 && (p.revents & POLLIN)) {
                char buffer[256];
                const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
                if (n > 0)
                    m_received.append(buffer, static_cast<int>(n));
            }
        }
    }
    void Run()
    {
        if (m_fd < 0)
            return;
        // Running total over the steps: lengths 11, 13 and 4 give the targets 11, 24 and 28.
        std::size_t expected = 0;
        for (const Step& step : m_script) {
            expected += static_cast<std::size_t>(step.bytes);
            ReadFor(5000, expected);
            if (!step.reply.isEmpty())
                (void)::write(m_fd, step.reply.constData(), static_cast<size_t>(step.reply.size()));
        }
        // The largest size_t is a total that is never reached, so this listens for the full 400 ms
        // and records anything sent after the last reply, such as an unwanted commit.
        ReadFor(400, static_cast<std::size_t>(-1));
    }

    std::vector<Step> m_script;
    int m_fd = -1;
    QByteArray m_received;
    std::thread m_thread;
};

class MagDataComEncoderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty())
            GTEST_SKIP() << "socat is not installed";
        m_socat.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + Link("printer"),
                                                QStringLiteral("pty,raw,echo=0,link=") + Link("host")});
        // The links appear some time after socat starts, so this polls for both, for about 5
        // seconds at most (100 times 50 ms).
        for (int i = 0; i < 100 && !(QFileInfo::exists(Link("printer")) && QFileInfo::exists(Link("host"))); ++i)
            QThread::msleep(50);
        ASSERT_TRUE(QFileInfo::exists(Link("host")));
        // COM3 is pointed at the host end of the pair, and PrinterCom below selects port 3, so the
        // encoder opens the line that PrinterEnd answers from the other end.
        Registry::SaveString(QStringLiteral("SerialPorts"), QStringLiteral("COM3"), Link("host"));
        Registry::SaveLong(QStringLiteral("Printing"), QStringLiteral("PrinterCom"), Variant(qint32(3)));
        Registry::SaveLong(QStringLiteral("Printing"), QStringLiteral("ComTimout"), Variant(qint32(1)));
        // Both installs hand out pointers to members of the fixture, so TearDown has to withdraw
        // them before the fixture is destroyed.
        Printers::Install(&m_printers);
        RawPrintJob::Install(&m_raw);
    }
    // Also runs when SetUp skipped the test; socat was not started then, hence the check of its
    // state.
    void TearDown() override
    {
        Printers::Install(nullptr);
        RawPrintJob::Install(nullptr);
        if (m_socat.state() != QProcess::NotRunning) {
            m_socat.terminate();
            m_socat.waitForFinished(3000);
        }
    }
    QString Link(const char* name) const { return m_folder.path() + u'/' + QLatin1String(name); }

    // Slot 0 stays empty so that a track's number is its index.
    static MagDataComEncoder::Tracks Tracks(const QString& t1, const QString& t2, const QString& t3)
    {
        return {QString(), t1, t2, t3};
    }

    EncodingSpecs m_settings;
    // Declared before m_socat and so destroyed after it: the folder with the links outlives the
    // process object.
    QTemporaryDir m_folder;
    QProcess m_socat;
    RecordingNotifier m_notifier;
    ScopedNotifier m_useNotifier{m_notifier};
    RecordingPrinters m_printers{{QStringLiteral("Card Printer")}};
    RecordingRawPrintJob m_raw;
    RecordedStatus m_status;
};

// The fourth byte is the verdict, '1' here and '0' in Bad. The literal is split because \x00
// directly followed by 1 would be read as one longer hex escape, and the length is given because
// the array would otherwise end at the first zero byte.
const QByteArray Good("\x06\x00\x00"
                      "1\x0d",
                      5);
const QByteArray Bad("\x06\x00\x00"
                     "0\x0d",
                     5);

// Takes ints so that values above 0x7F, such as 0xFF, can stand in the braces without a narrowing
// error. Zero bytes are kept, since each value is appended singly.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int value : values)
        bytes.append(static_cast<char>(value));
    return bytes;
}

} // namespace

TEST_F(MagDataComEncoderTest, SendsEachTrackThenCommitsTheTracksWritten)
{
    // After 0x12 0x40 come the track's bit (1, 2 or 4 for tracks 1 to 3), the text length and
    // 0x02, then the text and three closing bytes. "ABC" therefore makes 5 + 3 + 3 = 11 bytes.
    const QByteArray track1 = Bytes({0x12, 0x40, 0x01, 0x03, 0x02}) + "ABC" + Bytes({0x03, 0xFF, 0x00});
    const QByteArray track3 = Bytes({0x12, 0x40, 0x04, 0x05, 0x02}) + "12345" + Bytes({0x03, 0xFF, 0x00});
    // The third byte joins the bits of the tracks written: 0x01 for track 1 and 0x04 for track 3
    // give 0x05. The empty track 2 gets neither a record nor a bit.
    const QByteArray commit = Bytes({0x12, 0x22, 0x05, 0x00});
    PrinterEnd printer(Link("printer"), {{int(track1.size()), Good}, {int(track3.size()), Good}, {4, Good}});

    EXPECT_TRUE(
        MagDataComEncoder().Encode(Tracks(QStringLiteral("ABC"), QString(), QStringLiteral("12345")), m_status));
    EXPECT_EQ(printer.Received().toHex(' '), (track1 + track3 + commit).toHex(' '));
    EXPECT_TRUE(m_raw.jobs.empty());
    EXPECT_TRUE(m_notifier.Messages().empty());
    EXPECT_EQ(m_status.lines.first(), "Writing encoding information to com port");
    EXPECT_EQ(m_status.lines.last(), "Encoding complete");
    EXPECT_TRUE(m_status.lines.contains(QStringLiteral("Waiting for data confirmation on track 3")));
}

TEST_F(MagDataComEncoderTest, NoTrackToWriteCommitsMaskZero)
{
    PrinterEnd printer(Link("printer"), {{4, Good}});
    EXPECT_TRUE(MagDataComEncoder().Encode(Tracks({}, {}, {}), m_status));
    EXPECT_EQ(printer.Received(), Bytes({0x12, 0x22, 0x00, 0x00}));
}

TEST_F(MagDataComEncoderTest, RefusedTrackSendsTheAbortCommandAndNoCommit)
{
    const QByteArray track1 = Bytes({0x12, 0x40, 0x01, 0x01, 0x02}) + "A" + Bytes({0x03, 0xFF, 0x00});
    const QByteArray track2 = Bytes({0x12, 0x40, 0x02, 0x02, 0x02}) + "42" + Bytes({0x03, 0xFF, 0x00});
    // Only two steps are scripted, but the listening time after them would still record a third
    // track or a commit.
    PrinterEnd printer(Link("printer"), {{int(track1.size()), Good}, {int(track2.size()), Bad}});

    EXPECT_FALSE(
        MagDataComEncoder().Encode(Tracks(QStringLiteral("A"), QStringLiteral("42"), QStringLiteral("7")), m_status));
    EXPECT_EQ(printer.Received().toHex(' '), (track1 + track2).toHex(' ')); // no track 3, no commit
    // The abort command travels as a raw print job to the printer's queue, not over the serial
    // line, which is why it is looked for here and not in Received.
    ASSERT_EQ(m_raw.jobs.size(), 1u);
    EXPECT_EQ(m_raw.jobs[0].deviceName, "Card Printer");
    EXPECT_EQ(m_raw.jobs[0].documentName, "AAAAAA");
    EXPECT_EQ(m_raw.jobs[0].bytes, Bytes({0x11, 0x05, 0x03, 0x00}));
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages()[0].title, "Printing Card");
    EXPECT_EQ(m_notifier.Messages()[0].text, "Printer has returned an error encoding the card.  Please ensure that the "
                                             "printer is turned on and that the card is inserted correctly.");
}

// The inner blocks end the first PrinterEnd before the second opens the same device; two readers
// at once would take bytes from each other. The raw jobs are not cleared in between, so the final
// count of 2 is one abort for each failure.
TEST_F(MagDataComEncoderTest, RefusedCommitAndSilentPrinterAbort)
{
    {
        PrinterEnd printer(Link("printer"), {{4, Bad}});
        EXPECT_FALSE(MagDataComEncoder().Encode(Tracks({}, {}, {}), m_status));
        ASSERT_EQ(m_notifier.Messages().size(), 1u);
        EXPECT_TRUE(m_notifier.Messages()[0].text.startsWith(QStringLiteral("Failed to encode the card.")));
    }
    m_notifier.Clear();
    {
        // The record for "1234" is 5 + 4 + 3 = 12 bytes.
        PrinterEnd printer(Link("printer"), {{12, QByteArray()}}); // reads the record, never answers
        EXPECT_FALSE(MagDataComEncoder().Encode(Tracks({}, QStringLiteral("1234"), {}), m_status));
        ASSERT_EQ(m_notifier.Messages().size(), 1u);
        EXPECT_TRUE(
            m_notifier.Messages()[0].text.startsWith(QStringLiteral("Failed to read response from the printer.")));
    }
    EXPECT_EQ(m_raw.jobs.size(), 2u);
}

TEST_F(MagDataComEncoderTest, PortThatCannotBeOpenedIsAnUnexpectedError)
{
    // Replaces the COM3 entry made by SetUp with a path in the same folder that nothing creates.
    Registry::SaveString(QStringLiteral("SerialPorts"), QStringLiteral("COM3"), Link("nothing-here"));
    EXPECT_FALSE(MagDataComEncoder().Encode(Tracks(QStringLiteral("A"), {}, {}), m_status));
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages()[0].kind, Notifier::Kind::Error);
    EXPECT_TRUE(m_notifier.Messages()[0].title.startsWith(QStringLiteral("Error")));
    EXPECT_TRUE(m_notifier.Messages()[0].text.startsWith(
        QStringLiteral("An error occured whilst trying to encode to the Protechno printer. The error is: '")));
    EXPECT_TRUE(m_notifier.Messages()[0].text.endsWith(QStringLiteral("'. This happened when: Opening port.")));
    EXPECT_TRUE(m_raw.jobs.empty());
}

TEST(MagDataComEncoderPortTest, ComNumbersMapToDeviceNames)
{
    const EncodingSpecs settings;
    // Without an entry of its own COM1 becomes ttyS0, as the device names count from 0; the entry
    // saved for COM4 below is used as it stands.
    EXPECT_EQ(MagDataComEncoder::PortDeviceName(1), "/dev/ttyS0");
    Registry::SaveString(QStringLiteral("SerialPorts"), QStringLiteral("COM4"), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(MagDataComEncoder::PortDeviceName(4), "/dev/ttyUSB0");
}
