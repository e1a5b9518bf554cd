// The capture control over the test device: the device indexes, connecting and preview, frames
// stretched into picture boxes, the format text and the format dialog; and the test device's
// frame numbers surviving scaling and JPEG compression.
#include "TestDevices.h"

#include "foundation/LbxError.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

using Capture = TestControl<QorCapture>;

// Takes the capture control through its life over a test device whose frames change only on Step:
// listing, connecting, preview, still frames and changes of format. Preview and frames need a
// connection first, and connecting again starts over with preview off. Formats travel as
// upper-case hexadecimal text of a binary block, which the tests check both as text and through
// the size the control takes on. The last test covers the numbered pattern frames by which the
// capture tests tell one frame from another.
TEST(QorCaptureTest, NumDevicesIsOneMoreThanTheHighestIndexWithADevice)
{
    struct Case
    {
        QList<int> indexes;
        qint16 numDevices;
        QStringList names;
    };
    // Devices at 0 and 2 make 3 entries, the gap at 1 with an empty name, so a place in the name
    // list is also the device index.
    const Case cases[] = {
        {{}, 0, {}},
        {{0, 2}, 3, {QStringLiteral("Camera 0"), QString(), QStringLiteral("Camera 2")}},
        {{3}, 4, {QString(), QString(), QString(), QStringLiteral("Camera 3")}},
    };
    for (const Case& c : cases) {
        QMap<int, QString> devices;
        for (int index : c.indexes)
            devices.insert(index, QStringLiteral("Camera %1").arg(index));
        Capture capture(SteppedSetup(devices));
        EXPECT_EQ(capture.control->NumDevices(), c.numDevices);
        EXPECT_EQ(capture.control->DeviceNames(), c.names);
        // value(0) gives an empty string for an empty list, which is what the control must return
        // without devices.
        EXPECT_EQ(capture.control->DeviceName(0), c.names.value(0));
        EXPECT_EQ(capture.control->DeviceVersion(0), QString());
    }
}

TEST(QorCaptureTest, PreviewRunsOnlyOnAConnectedControl)
{
    Capture capture;
    QorCapture& control = *capture.control;
    // Asked for before a connection, preview stays off without an error and the frame is null. The
    // request is not remembered either: after connecting it is made again.
    control.SetPreview(true);
    EXPECT_FALSE(control.Preview());
    EXPECT_TRUE(control.CaptureFrame(QSize(64, 48)).isNull());

    ASSERT_TRUE(control.Connect(0));
    control.SetPreview(true);
    EXPECT_TRUE(control.Preview());
    EXPECT_EQ(TestCaptureDevice::FrameNumberOf(control.LiveFrame()), 0);
    capture.device->Step();
    EXPECT_EQ(TestCaptureDevice::FrameNumberOf(control.LiveFrame()), 1);

    // A second connection closes the first device before opening the next.
    ASSERT_TRUE(control.Connect(0));
    EXPECT_FALSE(control.Preview());
    // Counts openings over the device's life, so the second Connect really opened it again.
    EXPECT_EQ(capture.device->OpenCount(), 2);

    control.Disconnect();
    EXPECT_FALSE(control.Connected());
    EXPECT_EQ(capture.device->OpenIndex(), -1);
}

TEST(QorCaptureTest, AFailingDeviceDoesNotConnectAndABusyOneRaisesTheLockedError)
{
    // Two kinds of refusal: a failing device makes Connect return false, a busy one makes it throw
    // with a number that callers can test for.
    TestCaptureDevice::Setup setup = SteppedSetup({{0, QStringLiteral("Broken")}, {1, QStringLiteral("Held")}});
    setup.failing = {0};
    setup.busy = {1};
    Capture capture(setup);
    EXPECT_FALSE(capture.control->Connect(0));
    EXPECT_FALSE(capture.control->Connected());
    try {
        capture.control->Connect(1);
        // Reached only if Connect returns; without it the test would pass when nothing is thrown.
        FAIL() << "a busy device connected";
    } catch (const LbxError& error) {
        EXPECT_EQ(error.Number(), QorCapture::DeviceLockedError);
    }
}

TEST(QorCaptureTest, CaptureFrameStretchesTheFrameOverThePictureBox)
{
    Capture capture;
    ASSERT_TRUE(capture.control->Connect(0));
    capture.control->SetPreview(true);
    const QImage frame = capture.control->LiveFrame();
    EXPECT_EQ(frame.size(), QSize(640, 480));
    // At the frame's own size nothing may be resampled, so the pictures must be identical.
    EXPECT_EQ(capture.control->CaptureFrame(QSize(640, 480)), frame);
    const QImage box = capture.control->CaptureFrame(QSize(283, 212));
    EXPECT_EQ(box.size(), QSize(283, 212));
    // 283x212 is not exactly 4:3, so the frame is stretched without keeping its aspect. A mean
    // below 1 leaves room for rounding, while a wrong size would count as 255.
    EXPECT_LT(MeanDifference(box, frame.scaled(283, 212, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)), 1);
}

TEST(QorCaptureTest, TheFormatTextRoundTripsAndResizesTheControl)
{
    Capture capture;
    QorCapture& control = *capture.control;
    ASSERT_TRUE(control.Connect(0));
    const QString text = control.VideoFormatSetting();
    EXPECT_EQ(text.size(), 2 * VideoFormatText::BlockSize);
    EXPECT_EQ(text, text.toUpper());
    // Two characters make a byte, so byte 4 starts at character 8. 640 is 0x280, stored low byte
    // first as 80 02 00 00; 480 is 0x1E0, so E0 01 00 00.
    EXPECT_EQ(text.mid(8, 8), QStringLiteral("80020000")) << "the width, 640, at byte 4";
    EXPECT_EQ(text.mid(16, 8), QStringLiteral("E0010000")) << "the height, 480, at byte 8";
    control.SetVideoFormatSetting(text);
    EXPECT_EQ(control.VideoFormatSetting(), text);

    const QString small = VideoFormatText::BytesToHex(VideoFormatText::ToBlock({QSize(320, 240), 1, 15}));
    // Lower-case digits are accepted, but the text reads back in upper case.
    control.SetVideoFormatSetting(small.toLower());
    EXPECT_EQ(control.VideoSize(), QSize(320, 240));
    EXPECT_EQ(control.VideoFormatSetting(), small);

    // A format the device lacks changes nothing.
    control.SetVideoFormatSetting(VideoFormatText::BytesToHex(VideoFormatText::ToBlock({QSize(800, 600), 1, 15})));
    EXPECT_EQ(control.VideoSize(), QSize(320, 240));
    // Neither does a text with a character that is not a digit, which raises.
    EXPECT_THROW(control.SetVideoFormatSetting(text.left(20) + QStringLiteral("G")), LbxError);
    EXPECT_EQ(control.VideoFormatSetting(), small);
}

TEST(QorCaptureTest, HexTextBecomesBytesHighDigitFirst)
{
    struct Case
    {
        const char* text;
        QByteArray bytes;
        bool raises;
    };
    // An odd last digit becomes the high half of a byte filled up with 0: abc gives AB C0. A space
    // is not skipped but raises like any other character that is no digit.
    const Case cases[] = {
        {"abc", QByteArray::fromHex("ABC0"), false},
        {"0aFf", QByteArray::fromHex("0AFF"), false},
        {"", QByteArray(), false},
        {"abG", QByteArray(), true},
        {"a b", QByteArray(), true},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        if (c.raises) {
            EXPECT_THROW(VideoFormatText::HexToBytes(text), LbxError) << c.text;
        } else {
            EXPECT_EQ(VideoFormatText::HexToBytes(text), c.bytes) << c.text;
        }
    }
    EXPECT_EQ(VideoFormatText::BytesToHex(QByteArray::fromHex("000A0FFF")), QStringLiteral("000A0FFF"));
}

TEST(QorCaptureTest, TheFormatDialogAppliesTheChosenFormat)
{
    Capture capture;
    QorCapture& control = *capture.control;
    EXPECT_FALSE(control.HasDlgVideoFormat());
    ASSERT_TRUE(control.Connect(0));
    EXPECT_TRUE(control.HasDlgVideoFormat());
    EXPECT_FALSE(control.HasDlgVideoSource());
    EXPECT_FALSE(control.HasDlgVideoDisplay());
    QStringList offered;
    // Neither an index nor the usual -1, so the 0 found afterwards proves that the chooser was
    // called.
    int current = -2;
    // Returning 1 picks the second offered format, 320x240.
    QorCapture::SetFormatChooser([&](const QStringList& formats, int shown) {
        offered = formats;
        current = shown;
        return 1;
    });
    control.ShowVideoFormatDlg();
    // The chooser is shared by all controls and refers to local variables here, so it must be
    // removed before they go out of scope.
    QorCapture::SetFormatChooser(nullptr);
    EXPECT_EQ(offered.size(), 3);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(control.VideoSize(), QSize(320, 240));
    EXPECT_EQ(control.LiveFrame().size(), QSize(320, 240));
}

TEST(TestCaptureDeviceTest, FrameNumbersSurviveScalingAndJpeg)
{
    // From 0 to 65535, where all sixteen bits are set, to cover both ends of that range.
    for (int number : {0, 1, 42, 4095, 65535}) {
        const QImage frame = TestCaptureDevice::PatternFrame(number, QSize(640, 480));
        EXPECT_EQ(TestCaptureDevice::FrameNumberOf(frame), number);
        QBuffer jpeg;
        jpeg.open(QIODevice::WriteOnly);
        frame.scaled(283, 212, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(&jpeg, "JPEG", 75);
        EXPECT_EQ(TestCaptureDevice::FrameNumberOf(QImage::fromData(jpeg.data(), "JPEG")), number);
    }
    QImage plain(640, 480, QImage::Format_RGB32);
    plain.fill(QColor(128, 128, 128));
    // An even grey picture carries no pattern and must give -1, not some number.
    EXPECT_EQ(TestCaptureDevice::FrameNumberOf(plain), -1);
}

} // namespace
