// Scanned codes (fixed vectors, decoding rules) and the serial reader over a socat pseudo-terminal
// pair mapped as a COM port: one code per burst of characters, the reader modes, the opening
// failure and the port listing. The 200 ms end of input is checked on a timer the test moves.
#include "visitors/SwipeControl.h"
#include "foundation/RecordingNotifier.h"
#include "foundation/Registry.h"
#include "foundation/SettingsSandbox.h"
#include "visitors/SwipeReader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

TEST(SwipeCodes, MakeGivesTheKnownCodes)
{
    struct Case
    {
        qint32 kind;
        qint32 id;
        const char* code;
    };
    const Case cases[] = {{2, 42, "20000002AO"}, {3, 1000, "3000003E8K"}, {1, 1, "1000000019"}, {3, 255, "3000000FFA"}};
    for (const Case& c : cases) {
        EXPECT_EQ(SwipeControl::MakeSwipeCode(c.kind, c.id), QString::fromLatin1(c.code));
        qint32 id = 0;
        EXPECT_EQ(SwipeControl::ParseSwipeCode(QString::fromLatin1(c.code), id), c.kind) << c.code;
        EXPECT_EQ(id, c.id) << c.code;
    }
    // A negative id gives its eight-digit two's-complement form and reads back.
    const QString negative = SwipeControl::MakeSwipeCode(3, -1);
    EXPECT_TRUE(negative.startsWith(QStringLiteral("3FFFFFFFF"))) << negative.toStdString();
    qint32 id = 0;
    EXPECT_EQ(SwipeControl::ParseSwipeCode(negative, id), 3);
    EXPECT_EQ(id, -1);
}

TEST(SwipeCodes, ParseChecksAndDecodes)
{
    // The kind digit "0" with a good check character: kind 0, but the id is written.
    const QString kindZero = QStringLiteral("000000002") + SwipeControl::SwipeCheckChar(QStringLiteral("000000002"));
    struct Case
    {
        QString text;
        qint32 kind;
        qint32 id; // 7 when the id must stay untouched
    };
    const Case cases[] = {
        {QStringLiteral("20000002AO"), 2, 42},
        {QStringLiteral("20000002aO"), 2, 42},     // differs only above the low five bits
        {QStringLiteral("20000002AO\r\n"), 2, 42}, // a reader's line ending
        {QStringLiteral("3000003E8k"), 0, 7},      // the check character in lower case
        {QStringLiteral("20000002A"), 0, 7},       // nine characters
        {QStringLiteral("21000002AO"), 0, 7},      // a misread digit
        {QString(), 0, 7},
        {kindZero, 0, 2},
    };
    for (const Case& c : cases) {
        qint32 id = 7;
        EXPECT_EQ(SwipeControl::ParseSwipeCode(c.text, id), c.kind) << c.text.toStdString();
        EXPECT_EQ(id, c.id) << c.text.toStdString();
    }
    EXPECT_EQ(SwipeControl::SwipeCheckChar(QStringLiteral("12345678")), QString());
    EXPECT_EQ(SwipeControl::SwipeCheckChar(QStringLiteral("1234567890")), QString());
}

// A timer whose time the test moves: it runs out once the clock reaches its deadline.
class SteppedTimer : public EndOfInputTimer
{
public:
    void Start(int milliseconds) override { m_deadline = m_now + milliseconds; }
    void Stop() override { m_deadline = -1; }
    void Advance(int milliseconds)
    {
        m_now += milliseconds;
        if (m_deadline >= 0 && m_now >= m_deadline) {
            m_deadline = -1;
            Ticked();
        }
    }

private:
    qint64 m_now = 0;
    qint64 m_deadline = -1;
};

// Collects the codes of reader modes 1 and 2 and puts the program-wide reader state back.
class ReaderReceivers
{
public:
    ReaderReceivers()
    {
        for (qint32 mode : {1, 2})
            SwipeControl::SetReceiver(mode, [this, mode](const QString& code) { codes.append({mode, code}); });
    }
    ~ReaderReceivers()
    {
        for (qint32 mode : {1, 2})
            SwipeControl::SetReceiver(mode, nullptr);
        SwipeControl::SetSwipeReaderMode(0);
    }
    QList<std::pair<qint32, QString>> codes;
};

TEST(SwipeReaderInput, ACodeEndsTwoHundredMillisecondsAfterItsLastCharacter)
{
    ReaderReceivers receivers;
    SwipeControl::SetSwipeReaderMode(1);
    auto timer = std::make_unique<SteppedTimer>();
    SteppedTimer& clock = *timer;
    SwipeReader reader(std::move(timer));

    reader.Append("20000");
    clock.Advance(199);
    reader.Append("002AO");
    clock.Advance(199);
    reader.Append(QByteArray()); // an event without characters keeps the count going
    EXPECT_TRUE(receivers.codes.isEmpty());
    clock.Advance(1);
    ASSERT_EQ(receivers.codes.size(), 1);
    EXPECT_EQ(receivers.codes[0], std::make_pair(qint32(1), QStringLiteral("20000002AO")));

    // Test mode sends the next code to the test window; any other mode drops it.
    SwipeControl::SetSwipeReaderMode(2);
    reader.Append("1000000019");
    clock.Advance(200);
    SwipeControl::SetSwipeReaderMode(0);
    reader.Append("3000003E8K");
    clock.Advance(200);
    SwipeControl::SetSwipeReaderMode(1);
    clock.Advance(1000);
    ASSERT_EQ(receivers.codes.size(), 2);
    EXPECT_EQ(receivers.codes[1], std::make_pair(qint32(2), QStringLiteral("1000000019")));
}

class SwipeReaderPortTest : public testing::Test
{
protected:
    static constexpr int MappedPort = 5;

    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty())
            GTEST_FAIL() << "socat is not installed (tools/install-deps)";
        m_socat.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + Link("reader"),
                                                QStringLiteral("pty,raw,echo=0,link=") + Link("host")});
        for (int i = 0; i < 100 && !(QFileInfo::exists(Link("reader")) && QFileInfo::exists(Link("host"))); ++i)
            QThread::msleep(50);
        ASSERT_TRUE(QFileInfo::exists(Link("host")));
        // Every port that the listing probes names a device of the test's own; one of them exists.
        for (int port = 1; port <= 16; ++port)
            Registry::SaveString(QStringLiteral("SerialPorts"), QStringLiteral("COM") + QString::number(port),
                                 port == MappedPort ? Link("host") : Link("missing"));
        m_readerEnd.setFileName(Link("reader"));
        ASSERT_TRUE(m_readerEnd.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    }
    void TearDown() override
    {
        m_readerEnd.close();
        m_socat.terminate();
        m_socat.waitForFinished(3000);
    }
    QString Link(const char* name) const { return m_sandbox.Folder() + u'/' + QLatin1String(name); }

    void Enable(int port)
    {
        Registry::SaveLong(QStringLiteral("Scanner"), QStringLiteral("Enabled"), Variant(qint32(1)));
        Registry::SaveLong(QStringLiteral("Scanner"), QStringLiteral("Port"), Variant(qint32(port)));
    }
    // Sends the text one character at a time with the pause between characters.
    void Type(const QByteArray& text, int pauseMs)
    {
        for (char c : text) {
            m_readerEnd.write(&c, 1);
            Wait(pauseMs);
        }
    }
    static void Wait(int ms)
    {
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    SettingsSandbox m_sandbox;
    RecordingNotifier m_notifier;
    ScopedNotifier m_useNotifier{m_notifier};
    ReaderReceivers m_receivers;
    QProcess m_socat;
    QFile m_readerEnd;
};

TEST_F(SwipeReaderPortTest, CharactersCloseTogetherMakeOneCodeAndAPauseMakesTwo)
{
    SwipeReader reader;
    Enable(MappedPort);
    SwipeControl::InitSwipeReader(reader);
    ASSERT_EQ(SwipeControl::SwipeReaderMode(), 1) << m_notifier.Shown().toStdString();

    Type("20000002AO", 20);
    Wait(500);
    Type("30000", 20);
    Wait(500);
    Type("03E8K", 20);
    Wait(500);
    ASSERT_EQ(m_receivers.codes.size(), 3);
    EXPECT_EQ(m_receivers.codes[0].second, QStringLiteral("20000002AO"));
    EXPECT_EQ(m_receivers.codes[1].second, QStringLiteral("30000"));
    EXPECT_EQ(m_receivers.codes[2].second, QStringLiteral("03E8K"));

    // Mode 0 drops what is read.
    SwipeControl::SetSwipeReaderMode(0);
    Type("1000000019", 5);
    Wait(400);
    EXPECT_EQ(m_receivers.codes.size(), 3);
}

TEST_F(SwipeReaderPortTest, AMissingPortIsReportedAndAWorkingOneThenOpens)
{
    SwipeReader reader;
    Enable(MappedPort + 1);
    SwipeControl::InitSwipeReader(reader);
    EXPECT_EQ(SwipeControl::SwipeReaderMode(), 0);
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    const RecordingNotifier::Message& box = m_notifier.Messages().front();
    EXPECT_EQ(box.kind, Notifier::Kind::Error);
    EXPECT_EQ(box.title, QStringLiteral("Swipe"));
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Could not open COM6 for the swipe reader. Error: ")))
        << box.text.toStdString();
    EXPECT_GT(box.text.size(), QStringLiteral("Could not open COM6 for the swipe reader. Error: ").size());

    // Unusable line settings are reported the same way.
    m_notifier.Clear();
    Enable(MappedPort);
    Registry::SaveString(QStringLiteral("Scanner"), QStringLiteral("Settings"), QStringLiteral("fast,n,8,1"));
    SwipeControl::InitSwipeReader(reader);
    EXPECT_EQ(SwipeControl::SwipeReaderMode(), 0);
    EXPECT_FALSE(reader.IsOpen());
    ASSERT_EQ(m_notifier.Messages().size(), 1u);

    m_notifier.Clear();
    Registry::SaveString(QStringLiteral("Scanner"), QStringLiteral("Settings"), QStringLiteral("9600,n,8,1"));
    SwipeControl::InitSwipeReader(reader);
    EXPECT_EQ(SwipeControl::SwipeReaderMode(), 1);
    EXPECT_TRUE(reader.IsOpen());
    EXPECT_TRUE(m_notifier.Messages().empty());

    // Disabled: closed, without a message.
    Registry::SaveLong(QStringLiteral("Scanner"), QStringLiteral("Enabled"), Variant(qint32(0)));
    SwipeControl::InitSwipeReader(reader);
    EXPECT_EQ(SwipeControl::SwipeReaderMode(), 0);
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_TRUE(m_notifier.Messages().empty());
}

TEST_F(SwipeReaderPortTest, FindComPortsListsTheMappedPortWithoutOpeningAny)
{
    SwipeReader reader;
    Enable(MappedPort);
    SwipeControl::InitSwipeReader(reader);
    ASSERT_TRUE(reader.IsOpen());

    // The mapped device that exists is listed under its number; mapped devices that do not exist
    // are not, and the reader's open port stays open.
    const QList<SwipeControl::ComPort> ports = SwipeControl::FindComPorts();
    const SwipeControl::ComPort mapped{MappedPort, Link("host")};
    EXPECT_EQ(std::count(ports.cbegin(), ports.cend(), mapped), 1);
    for (const SwipeControl::ComPort& port : ports)
        EXPECT_NE(port.device, Link("missing"));
    EXPECT_TRUE(reader.IsOpen());
    for (int i = 1; i < ports.size(); ++i)
        EXPECT_LT(ports[i - 1].number, ports[i].number);

    // A device the mapping does not name (only the system's ports are found by themselves) is
    // not invented; the mapping keeps what it had.
    const QString name = QStringLiteral("COM%1").arg(MappedPort);
    Registry::SaveString(QStringLiteral("SerialPorts"), name, Link("missing"));
    const QList<SwipeControl::ComPort> after = SwipeControl::FindComPorts();
    EXPECT_EQ(std::count(after.cbegin(), after.cend(), mapped), 0);
    EXPECT_EQ(Registry::GetString(QStringLiteral("SerialPorts"), name, QString()), Link("missing"));
}

} // namespace
