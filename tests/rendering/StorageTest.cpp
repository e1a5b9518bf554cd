// The device-host window: the serial-port waits against the clock with a port whose bytes come
// and go on a schedule, and the picture scan with a scanner that saves real files, cancels or
// fails.
#include "rendering/Storage.h"
#include "foundation/Notifier.h"
#include "foundation/RUtilsPaths.h"
#include "foundation/RecordingNotifier.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A port that sends nothing until told and receives what the test queues, a little at a time.
class FakeComPort : public ComPortDevice
{
public:
    void Output(const QByteArray& data) override { sent += data; }
    // Without draining, everything ever sent still counts as waiting, so a writer never sees the
    // buffer empty.
    int OutBufferCount() override { return drains ? 0 : int(sent.size()); }
    int InBufferCount() override
    {
        Arrive();
        return int(received.size());
    }
    QByteArray Input() override
    {
        Arrive();
        // Hands over what has arrived and leaves the buffer empty, so no character is read twice.
        return std::exchange(received, QByteArray());
    }

    // Each look at the port lets one more queued character arrive.
    void Arrive()
    {
        // A reader has to look at least once for each queued character, so code that looks only
        // once gets too little.
        if (!queued.isEmpty()) {
            received += queued.left(1);
            queued.remove(0, 1);
        }
    }

    bool drains = true;
    QByteArray sent;
    // Still on its way, and moved by Arrive one character at a time. Text put straight into
    // received is there at the first look.
    QByteArray queued;
    QByteArray received;
};

class FakeScanner : public ScannerDevice
{
public:
    bool SelectSource() override { return true; }
    void OpenDSM() override { ++opened; }
    int DataSourceCount() override { return sources; }
    // Offers the pictures one by one until the handler asks to cancel. A picture counts as scanned
    // even when its handler cancels, so cancelling at the first leaves a count of 1.
    void StartSession(const std::function<void(bool& cancel)>& postScan) override
    {
        if (fails)
            throw std::runtime_error("scanner jammed");
        for (int i = 0; i < pictures; ++i) {
            bool cancel = false;
            postScan(cancel);
            ++scanned;
            if (cancel)
                break;
        }
    }
    void CloseSession() override { ++closed; }
    void SaveFile(const QString& fileName) override
    {
        // Thrown before the file is opened, so a failed save leaves no file of its own.
        if (saveFails)
            throw std::runtime_error("disk full");
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write");
        file.write("JPEG");
        saved.push_back(fileName);
    }
    void SetSaveJPGLumFactor(int factor) override { lum = factor; }
    void SetSaveJPGChromFactor(int factor) override { chrom = factor; }

    int sources = 1;
    int pictures = 3;
    bool fails = false;
    bool saveFails = false;
    int opened = 0;
    int closed = 0;
    int scanned = 0;
    // -1 means the factor was never set.
    int lum = -1;
    int chrom = -1;
    std::vector<QString> saved;
};

// Storage takes ownership of the fake devices, and the fixture keeps plain pointers to steer and
// inspect them. They are good only until the device is replaced or Storage is unloaded.
class StorageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto port = std::make_unique<FakeComPort>();
        m_port = port.get();
        Storage::Instance().SetComPort(std::move(port));
        auto scanner = std::make_unique<FakeScanner>();
        m_scanner = scanner.get();
        Storage::Instance().SetScanner(std::move(scanner));
    }
    // Unloads the shared Storage, so that devices and state do not pass from one test to the next.
    void TearDown() override { Storage::Unload(); }

    FakeComPort* m_port = nullptr;
    FakeScanner* m_scanner = nullptr;
    // Declared before m_useNotifier, which refers to it and so must be destroyed first.
    RecordingNotifier m_notifier;
    ScopedNotifier m_useNotifier{m_notifier};
};

TEST_F(StorageTest, WriteIsTrueOnlyWhenThePortHasSentEverything)
{
    EXPECT_TRUE(Storage::Instance().WriteToCOMPort("AB", 0));
    EXPECT_EQ(m_port->sent, "AB");
    // From here the buffer still counts "AB" and then "C" as unsent, so the write has to give up.
    m_port->drains = false;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(Storage::Instance().WriteToCOMPort("C", 0));
    EXPECT_LT(clock.elapsed(), 500) << "a time-out of 0 returns at once";
}

TEST_F(StorageTest, ReadWantsExactlyTheCount)
{
    QByteArray data;
    // The five characters arrive one at a time, so the read must go on until the count is reached.
    m_port->queued = "12345";
    EXPECT_TRUE(Storage::Instance().ReadComPortBytes(data, 5, 2));
    EXPECT_EQ(data, "12345");

    // Seven characters already waiting where five are expected: False, and all seven come back.
    m_port->received = "abcdefg";
    EXPECT_FALSE(Storage::Instance().ReadComPortBytes(data, 5, 1));
    EXPECT_EQ(data, "abcdefg");

    // Too few before the time-out.
    m_port->queued = "xy";
    EXPECT_FALSE(Storage::Instance().ReadComPortBytes(data, 5, 1));
    // The characters that did come are returned despite the False, and the earlier content of data
    // is gone.
    EXPECT_EQ(data, "xy");
}

TEST_F(StorageTest, ByteStreamStopsAtANulAfterTheCountOrRunsToTheTimeOut)
{
    QByteArray data;
    // The length is given because a plain C string would end before the NUL.
    m_port->queued = QByteArray("ok\0", 3);
    QElapsedTimer clock;
    clock.start();
    // The NUL is the third character and three are asked for, so reading can stop as soon as it
    // arrives.
    EXPECT_TRUE(Storage::Instance().ReadComPortByteStream(data, 3, 5));
    EXPECT_EQ(data, QByteArray("ok\0", 3));
    EXPECT_LT(clock.elapsed(), 2000);

    // Ten characters without a NUL at the end: reading goes on to the time-out, then True.
    m_port->queued = "0123456789";
    clock.restart();
    EXPECT_TRUE(Storage::Instance().ReadComPortByteStream(data, 10, 1));
    EXPECT_EQ(data, "0123456789");
}

TEST_F(StorageTest, WithoutAPortNothingIsSentOrRead)
{
    // The fake port is given up here, so m_port must not be used in the rest of this test.
    Storage::Instance().SetComPort(nullptr);
    QByteArray data = "old";
    EXPECT_FALSE(Storage::Instance().WriteToCOMPort("A", 0));
    EXPECT_FALSE(Storage::Instance().ReadComPortBytes(data, 1, 0));
    // The old content is cleared even though there was no port to read from.
    EXPECT_TRUE(data.isEmpty());
}

TEST_F(StorageTest, ScanSavesOnePictureInThePrivateTemporaryFolder)
{
    // The fake scanner has three pictures to offer, so only the handler's cancel keeps the count
    // at 1.
    EXPECT_TRUE(Storage::Instance().DoImageScan());
    EXPECT_EQ(m_scanner->scanned, 1) << "the handler cancels further pictures";
    EXPECT_EQ(m_scanner->lum, 3);
    EXPECT_EQ(m_scanner->chrom, 3);
    ASSERT_EQ(m_scanner->saved.size(), 1u);
    const QString file = Storage::ScannedFile();
    EXPECT_EQ(m_scanner->saved[0], file);
    EXPECT_TRUE(file.endsWith("/PictavoScanned.jpg"));
    EXPECT_TRUE(QFileInfo::exists(file));
    const QFileInfo folder(QFileInfo(file).absolutePath());
    // The folder gives no reading to the group and neither reading nor writing to others.
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
}

TEST_F(StorageTest, CancelledOrFailedScansGiveFalse)
{
    // With no pictures the handler is never called, which is how a cancelled scan looks.
    m_scanner->pictures = 0;
    EXPECT_FALSE(Storage::Instance().DoImageScan());
    m_scanner->pictures = 1;
    // The scanner's exception must come out as False and not leave DoImageScan.
    m_scanner->fails = true;
    EXPECT_FALSE(Storage::Instance().DoImageScan());
}

TEST_F(StorageTest, DesignerScanAsksForADeviceAndClosesTheSession)
{
    m_scanner->sources = 0;
    EXPECT_FALSE(Storage::Instance().DoScan(RUtils::TempFilePath("designer.jpg")));
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages()[0].text, "No scanner devices found.");
    EXPECT_EQ(m_notifier.Messages()[0].title, "Scan");
    EXPECT_EQ(m_notifier.Messages()[0].kind, Notifier::Kind::Error);

    m_scanner->sources = 1;
    EXPECT_TRUE(Storage::Instance().DoScan(RUtils::TempFilePath("designer.jpg")));
    // Both calls opened the scanner, including the one that found no device.
    EXPECT_EQ(m_scanner->opened, 2);
    // The three closings come from the three pictures of the second call, so this handler does not
    // cancel after the first as DoImageScan's does.
    EXPECT_EQ(m_scanner->closed, 3) << "each picture's handler closes the session";
    EXPECT_EQ(m_scanner->lum, -1) << "the designer sets no JPEG factors";
}

TEST_F(StorageTest, DesignerScanReplacesThePictureOnlyWhenOneWasSaved)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString target = folder.filePath(QStringLiteral("pass.Scanned.jpg"));
    // A missing file gives "(none)", so it cannot be mistaken for an empty one or for the old
    // picture.
    const auto contents = [&target] {
        QFile file(target);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    };
    // Hidden and system files are listed too, so a scratch file with a leading dot would be found.
    const auto others = [&folder] { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); };
    const struct
    {
        const char* what;
        bool fails;
        bool saveFails;
        int sources;
        bool scanned;
    } cases[] = {
        {"the scanner fails", true, false, 1, false},
        {"the picture cannot be saved", false, true, 1, false},
        {"there is no scanner", false, false, 0, false},
        {"a picture is scanned", false, false, 1, true},
    };
    for (const auto& c : cases) {
        // The old picture is written anew for each case, so no case relies on what the one before
        // left.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("OLD");
        old.close();
        // All three are set each time, so a failure from one case does not carry over into the
        // next.
        m_scanner->fails = c.fails;
        m_scanner->saveFails = c.saveFails;
        m_scanner->sources = c.sources;
        EXPECT_EQ(Storage::Instance().DoScan(target), c.scanned) << c.what;
        // "JPEG" is what the fake scanner writes into a saved file, and "OLD" shows that the
        // target was not touched.
        EXPECT_EQ(contents(), c.scanned ? QByteArray("JPEG") : QByteArray("OLD")) << c.what;
        // No scratch file is left behind either way.
        EXPECT_EQ(others(), QStringList{QStringLiteral("pass.Scanned.jpg")}) << c.what;
    }
}

} // namespace
