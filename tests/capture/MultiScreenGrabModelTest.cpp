// The second-monitor window's model: the monitor it fills, the welcome text, and each device's
// format kept under its own key.
#include "TestDevices.h"

#include "capture/DeviceFormatSetting.h"
#include "foundation/LbxError.h"
#include "foundation/Registry.h"
#include "foundation/SettingsSandbox.h"

#include <gtest/gtest.h>

namespace {

// Pins down three rules of the second window against stored settings: which monitor it takes,
// which text it shows and which video format a device starts with. Each test opens a
// SettingsSandbox before it touches the model, and the monitor cases count on a new sandbox
// holding no values. Control tests go through TestControl, which gives the device to the model but
// keeps a pointer for stepping frames.
const QString Settings = QStringLiteral("Settings");

Monitor MonitorAt(qint32 handle, const QRect& area)
{
    Monitor monitor;
    monitor.Fill(handle, area, area);
    return monitor;
}

TEST(MultiScreenGrabModelTest, TheWindowFillsTheMonitorBesideTheMainWindow)
{
    const QRect first(0, 0, 1280, 1024);
    const QRect second(1280, 0, 1024, 768);
    struct Case
    {
        QList<Monitor> monitors;
        qint32 mainMonitor;
        int stored; // 0: none stored
        int number;
    };
    const QList<Monitor> two{MonitorAt(11, first), MonitorAt(12, second)};
    // With nothing stored the number is 3 minus the main monitor's place: main 11 is the first, so
    // 2; main 12 is the second, so 1. A stored number wins, even when it names the main monitor,
    // but 3 with two monitors is out of range and falls back to 1. So does the 2 worked out for a
    // single monitor.
    const Case cases[] = {
        {two, 11, 0, 2},
        {two, 12, 0, 1},
        {two, 11, 3, 1},
        {two, 12, 2, 2},
        {two, 0, 0, 1}, // main monitor unknown: 3, which is no monitor
        {{MonitorAt(11, first)}, 11, 0, 1},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so a number stored by one case cannot reach the next, which may
        // expect none.
        SettingsSandbox sandbox;
        if (c.stored)
            Registry::SaveLong(Settings, QStringLiteral("DualMonitorNumber"), c.stored);
        EXPECT_EQ(MultiScreenGrabModel::MonitorNumber(c.monitors, c.mainMonitor), c.number)
            << c.mainMonitor << " " << c.stored;
        EXPECT_EQ(MultiScreenGrabModel::Placement(c.monitors, c.mainMonitor), c.number == 1 ? first : second);
    }
}

TEST(MultiScreenGrabModelTest, TheWelcomeTextIsTheSettingOrOurOwn)
{
    SettingsSandbox sandbox;
    EXPECT_FALSE(MultiScreenGrabModel::WelcomeText().isEmpty());
    Registry::SaveString(Settings, QStringLiteral("DualScreenMessage"), QStringLiteral("Hello, visitor"));
    EXPECT_EQ(MultiScreenGrabModel::WelcomeText(), QStringLiteral("Hello, visitor"));
}

TEST(MultiScreenGrabModelTest, EachDeviceKeepsItsFormatUnderItsLetters)
{
    SettingsSandbox sandbox;
    const QString key = DeviceFormatSetting::Key(QStringLiteral("USB 2.0 Camera #2"));
    // Digits, spaces, the dot and the hash sign drop out of the name.
    EXPECT_EQ(key, QStringLiteral("VideoFormatUSBCamera"));
    const QString small = VideoFormatText::BytesToHex(VideoFormatText::ToBlock({QSize(320, 240), 1, 15}));
    struct Case
    {
        QString stored;
        QSize size;
    };
    const Case cases[] = {
        {small, QSize(320, 240)},
        {QString(40, u'G'), QSize(640, 480)}, // 40 characters are no format: not even read
        {QString(), QSize(640, 480)},
    };
    for (const Case& c : cases) {
        Registry::SaveString(Settings, key, c.stored);
        // A new control for each case, so 640x480 is the device's own starting size and not a
        // leftover of the case before.
        TestControl<MultiScreenGrabModel> window(SteppedSetup({{1, QStringLiteral("USB 2.0 Camera #2")}}));
        window.control->StartVideo(1);
        EXPECT_EQ(window.control->Video().VideoSize(), c.size) << c.stored.size();
        EXPECT_TRUE(window.control->Video().Preview());
        EXPECT_EQ(Registry::GetString(Settings, QStringLiteral("VideoDevice"), QString()),
                  QStringLiteral("USB 2.0 Camera #2"));
    }

    // After the format dialog the current format is stored.
    TestControl<MultiScreenGrabModel> window(SteppedSetup({{1, QStringLiteral("USB 2.0 Camera #2")}}));
    window.control->StartVideo(1);
    window.control->Video().SetVideoFormatSetting(
        VideoFormatText::BytesToHex(VideoFormatText::ToBlock({QSize(1280, 720), 2, 15})));
    // Setting the format on the control does not go through a dialog; this call is what brings the
    // registry up to date.
    window.control->SizeMayHaveChanged();
    EXPECT_EQ(Registry::GetString(Settings, key, QString()), window.control->Video().VideoFormatSetting());
    EXPECT_EQ(window.control->Video().VideoSize(), QSize(1280, 720));

    // A stored text that is not hexadecimal makes the start fail.
    Registry::SaveString(Settings, key, QString(41, u'G'));
    // One character more than the 40 that are skipped, so the text is decoded and its G raises.
    EXPECT_THROW(window.control->StartVideo(1), LbxError);
}

TEST(MultiScreenGrabModelTest, CaptureFrameBeforeAnyStartOnlySizesThePicture)
{
    SettingsSandbox sandbox;
    TestControl<MultiScreenGrabModel> window;
    window.control->CaptureFrame();
    EXPECT_EQ(window.control->Img().size(), window.control->Video().VideoSize());
    EXPECT_EQ(window.control->Img().pixel(160, 120), qRgb(0, 0, 0));
    window.control->StartVideo(0);
    // The video starts at frame 0, so a 1 in the picture proves that CaptureFrame took the current
    // frame.
    window.device->Step();
    window.control->CaptureFrame();
    EXPECT_EQ(TestCaptureDevice::FrameNumberOf(window.control->Img()), 1);
}

} // namespace
