// The click-to-centre capture dialog's model, on one screen and in dual-screen mode, over the
// stepped test device: the rectangle's geometry (raised height, pointer, edges, fixed area,
// calibration), the darkened frame, the hints, the device messages and the photo file.
#include "TestDevices.h"

#include "capture/CapturePhoto.h"
#include "capture/DeviceFormatSetting.h"
#include "capture/GrabNosePointModel.h"
#include "foundation/RecordingNotifier.h"
#include "foundation/Registry.h"
#include "foundation/SettingsSandbox.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The model writes the rectangle, in pixels of the frame, into the settings object passed to Open.
// That is why the tests read it from their own settings after each step.
QRect Rectangle(const CaptureSettings& s)
{
    return QRect(s.pX, s.pY, s.pW, s.pH);
}

// The station's usual rectangle: portrait, 64 percent high, 1 percent from the top left.
CaptureSettings PortraitSettings()
{
    // On a 640x480 frame this gives QRect(5, 5, 246, 307). Height, left and top are all
    // percentages of the frame's height: 64 percent is 307, and 1 percent is 4.8, rounded to 5.
    // Taken from the width, the left edge would be 6.
    CaptureSettings settings;
    settings.Aspect = CaptureSettings::PortraitAspect;
    settings.Height = 64;
    settings.LeftPos = 1;
    settings.TopPos = 1;
    settings.IsSupervisor = true;
    return settings;
}

// Fixture that drives the dialog's model directly, without a window. Open builds the chain of
// device, capture and model for one screen or for two, and the tests then call the model as the
// window would.
class GrabNosePointModelTest : public ::testing::Test
{
protected:
    void SetUp() override { CapturePhoto::Discard(); }
    void TearDown() override { CapturePhoto::Discard(); }

    // The dialog on one screen (dual false) or in dual-screen mode, opened with the settings.
    GrabNosePointModel& Open(bool dual, CaptureSettings& settings, TestCaptureDevice::Setup setup = SteppedSetup())
    {
        auto owned = std::make_unique<TestCaptureDevice>(std::move(setup));
        // Taken before the pointer is moved away, as the capture owns the device from then on. The
        // tests need it to step the frames.
        m_device = owned.get();
        // In dual mode the second monitor's model owns the device and the dialog's model works
        // through it; on one screen a plain capture takes that place.
        if (dual) {
            m_secondMonitor = std::make_unique<MultiScreenGrabModel>(std::move(owned));
            m_model = std::make_unique<GrabNosePointModel>(*m_secondMonitor);
        } else {
            m_capture = std::make_unique<QorCapture>(std::move(owned));
            m_model = std::make_unique<GrabNosePointModel>(*m_capture);
        }
        // Kept apart from the returned model, so that a test can examine the model even when
        // opening failed.
        m_opened = m_model->Open(settings);
        return *m_model;
    }

    SettingsSandbox m_sandbox;
    RecordingNotifier m_notifier;
    ScopedNotifier m_useNotifier{m_notifier};
    TestCaptureDevice* m_device = nullptr;
    std::unique_ptr<QorCapture> m_capture;
    std::unique_ptr<MultiScreenGrabModel> m_secondMonitor;
    // Declared after the captures it refers to, so that it is destroyed before them at the end of
    // a test.
    std::unique_ptr<GrabNosePointModel> m_model;
    bool m_opened = false;
};

TEST_F(GrabNosePointModelTest, OnlyTheSingleScreenDialogRaisesALowHeightTo32)
{
    struct Case
    {
        bool dual;
        float stored;
        float used;
        int slider;
    };
    // A stored height of 20 becomes 32 on one screen but stays 20 with two, and 64 is left alone.
    // The raised value is written back into the settings, and the slider follows it.
    for (const Case c : {Case{false, 20, 32, 32}, Case{true, 20, 20, 20}, Case{false, 64, 64, 64}}) {
        CaptureSettings settings = PortraitSettings();
        settings.Height = c.stored;
        GrabNosePointModel& model = Open(c.dual, settings);
        ASSERT_TRUE(m_opened);
        EXPECT_FLOAT_EQ(settings.Height, c.used) << c.dual;
        EXPECT_EQ(model.CaptureSize(), c.slider) << c.dual;
        EXPECT_TRUE(model.IsLive());
        EXPECT_EQ(model.FreezeCaption(), QStringLiteral("Freeze"));
    }
}

TEST_F(GrabNosePointModelTest, FreezingPlacesThePortraitRectangleOnTheFrame)
{
    for (bool dual : {false, true}) {
        CaptureSettings settings = PortraitSettings();
        GrabNosePointModel& model = Open(dual, settings);
        // The button's command, which toggles between frozen and live. Freeze, used by most other
        // tests, goes one way only.
        model.FreezeCmd();
        EXPECT_TRUE(model.IsFrozen());
        EXPECT_FALSE(model.IsLive());
        EXPECT_EQ(model.FreezeCaption(), QStringLiteral("Live"));
        EXPECT_TRUE(model.GrabItEnabled());
        EXPECT_EQ(model.TakeFocus(), GrabNosePointModel::Focus::GrabIt);
        EXPECT_EQ(Rectangle(settings), QRect(5, 5, 246, 307)) << dual;
        EXPECT_EQ(model.Grabbed().size(), QSize(640, 480));
        // The device stops while the picture is frozen.
        EXPECT_FALSE(model.Capture().Connected());
    }
}

TEST_F(GrabNosePointModelTest, AFloatingRectangleFollowsThePointerAndStaysInsideTheFrame)
{
    struct Case
    {
        QPointF pointer;
        QPoint corner;
    };
    // The pointer becomes the centre of the 246x307 rectangle: 320 - 123 = 197. Near the lower
    // right the corner stops at 640 - 246 = 394 and 480 - 307 = 173, and near the upper left at 0,
    // so the crop lies wholly inside the frame.
    const Case cases[] = {
        {{320, 240}, {197, 86}}, // 240 - 153.5 = 86.5, rounded to even
        {{630, 470}, {394, 173}},
        {{2, 3}, {0, 0}},
    };
    CaptureSettings settings = PortraitSettings();
    settings.AreaCanFloat = true;
    GrabNosePointModel& model = Open(false, settings);
    model.Freeze();
    for (const Case& c : cases) {
        model.MouseOverPicture(c.pointer);
        EXPECT_EQ(QPoint(settings.pX, settings.pY), c.corner) << c.pointer.x();
        // True also when an edge held the rectangle back, as it still left its stored place.
        EXPECT_TRUE(model.AreaMoved());
    }
    // Leaving the picture drops the pointer's position and puts the rectangle back where the
    // settings place it, 1 percent from the corner.
    model.MouseOutsidePicture();
    EXPECT_EQ(Rectangle(settings), QRect(5, 5, 246, 307));
    EXPECT_FALSE(model.AreaMoved());
}

TEST_F(GrabNosePointModelTest, AFixedRectangleIgnoresThePointer)
{
    CaptureSettings settings = PortraitSettings();
    GrabNosePointModel& model = Open(false, settings);
    model.Freeze();
    // Taken before the pointer moves, so the comparison shows that the highlighted picture was not
    // redrawn elsewhere either.
    const QImage before = model.Grabbed();
    model.MouseOverPicture({320, 240});
    EXPECT_EQ(Rectangle(settings), QRect(5, 5, 246, 307));
    EXPECT_FALSE(model.AreaMoved());
    EXPECT_EQ(model.Grabbed(), before);
}

TEST_F(GrabNosePointModelTest, TheDualScreenDialogScalesThePointerFromItsCopyToTheFrame)
{
    CaptureSettings settings = PortraitSettings();
    settings.AreaCanFloat = true;
    GrabNosePointModel& model = Open(true, settings);
    model.Freeze();
    // The dialog shows a copy of 283x212, so the factors are 640 / 283 = 2.261 and 480 / 212 =
    // 2.264. They differ slightly, hence the wider tolerance for the height.
    EXPECT_NEAR(model.FrameScaleX(), 2.26, 0.005);
    EXPECT_NEAR(model.FrameScaleY(), 2.26, 0.01);
    // The middle of the copy. Scaled up it is (320, 240) on the frame, which gives the same corner
    // as on one screen. Without scaling, the rectangle would be centred near (141, 106).
    model.MouseOverPicture({283 / 2.0, 212 / 2.0});
    EXPECT_EQ(settings.pX, 197);
    EXPECT_EQ(settings.pY, 86);
}

TEST_F(GrabNosePointModelTest, CalibrateModeStoresThePositionAndKeepsTheWindowOpen)
{
    CaptureSettings settings = PortraitSettings();
    GrabNosePointModel& model = Open(false, settings);
    model.Freeze();
    model.SetCalibrateMode(true);
    // Accepting is locked while calibrating, so a change of the position cannot end up as a photo
    // by mistake.
    EXPECT_FALSE(model.GrabItEnabled());
    EXPECT_TRUE(model.CaptureSizeEnabled());
    // The area is not set to float here, yet the rectangle follows the pointer, because calibrate
    // mode allows it to move.
    model.MouseOverPicture({320, 240});
    // The same call that writes the photo in normal use here stores the position, which is why the
    // picture stays frozen and no file appears.
    model.CaptureSelection();
    // Both positions are percentages of the frame's height, also the left one: 197 / 480 is 41.04
    // percent. Dividing by the width of 640 would move the rectangle when it is placed again.
    EXPECT_FLOAT_EQ(settings.LeftPos, 197.0f / 480 * 100);
    EXPECT_FLOAT_EQ(settings.TopPos, 86.0f / 480 * 100);
    EXPECT_TRUE(model.IsFrozen());
    EXPECT_FALSE(model.Hidden());
    EXPECT_FALSE(QFile::exists(CapturePhoto::FilePath()));

    // The slider sizes the rectangle in calibrate mode.
    model.SetCaptureSize(50);
    EXPECT_FLOAT_EQ(settings.Height, 50);
    // Half of the 480 rows; the slider's value is a percentage too.
    EXPECT_EQ(settings.pH, 240);
}

TEST_F(GrabNosePointModelTest, OutsideTheRectangleTheFrameIsDarkenedBy50)
{
    struct Case
    {
        QRgb pixel;
        QRgb darkened;
    };
    // Each channel loses 50 and stops at 0: 200 becomes 150, 51 becomes 1, and 30 becomes 0 and
    // does not wrap round to a bright value.
    const Case cases[] = {
        {qRgb(200, 100, 0), qRgb(150, 50, 0)},
        {qRgb(30, 60, 255), qRgb(0, 10, 205)},
        {qRgb(50, 51, 49), qRgb(0, 1, 0)},
    };
    for (const Case& c : cases) {
        QImage frame(40, 30, QImage::Format_RGB32);
        frame.fill(c.pixel);
        // The rectangle covers columns 10 to 17 and rows 5 to 16. The pixels checked lie directly
        // on both sides of its left and right edges, so an error of one column would show.
        const QImage shown = CapturePhoto::Highlighted(frame, CapturePhoto::Darkened(frame), QRect(10, 5, 8, 12));
        EXPECT_EQ(shown.pixel(0, 0), c.darkened);
        EXPECT_EQ(shown.pixel(9, 5), c.darkened);
        EXPECT_EQ(shown.pixel(10, 5), c.pixel);
        EXPECT_EQ(shown.pixel(17, 16), c.pixel);
        EXPECT_EQ(shown.pixel(18, 16), c.darkened);
    }
}

TEST_F(GrabNosePointModelTest, EachModeHasItsHint)
{
    struct Case
    {
        bool floating;
        bool calibrate;
        const char* title;
        const char* start;
        const char* end;
    };
    // Only the start and the end of each text are compared. The first two modes share their title
    // and differ in the sentence about choosing the area, which appears only when the rectangle
    // floats.
    const Case cases[] = {
        {false, false, "Image Acceptance Mode", "Press 'OK' (or <Return>) to accept the image.\r\nPress 'Live'",
         "recapture the image."},
        {true, false, "Image Acceptance Mode", "Press 'OK' (or <Return>) to accept the image. You can choose",
         "recapture the image.\r\n"},
        {false, true, "Calibrate Mode", "When in Calibrate Mode you can change the size",
         "\r\nUncheck the 'Calibrate Mode' box to exit Calibrate Mode"},
    };
    for (const Case& c : cases) {
        CaptureSettings settings = PortraitSettings();
        settings.AreaCanFloat = c.floating;
        GrabNosePointModel& model = Open(false, settings);
        // Before freezing, the hint is the same whatever the area settings are, so it is checked
        // in each case.
        EXPECT_EQ(model.CurrentHint().title, QStringLiteral("Grab Mode"));
        EXPECT_TRUE(model.CurrentHint().text.contains(QStringLiteral("image.\r\n\r\nOnce you have taken")));
        model.Freeze();
        model.SetCalibrateMode(c.calibrate);
        const GrabNosePointModel::Hint hint = model.CurrentHint();
        EXPECT_EQ(hint.title, QString::fromLatin1(c.title));
        EXPECT_TRUE(hint.text.startsWith(QString::fromLatin1(c.start))) << hint.text.toStdString();
        EXPECT_TRUE(hint.text.endsWith(QString::fromLatin1(c.end))) << hint.text.toStdString();
    }
}

TEST_F(GrabNosePointModelTest, DeviceFailuresShowTheCaptureMessages)
{
    TestCaptureDevice::Setup setup = SteppedSetup({{0, QStringLiteral("Desk Camera")}});
    // Device 0 can be found but not opened, as if another program held it.
    setup.busy = {0};
    CaptureSettings settings = PortraitSettings();
    Open(false, settings, setup);
    ASSERT_FALSE(m_notifier.Messages().empty());
    EXPECT_EQ(m_notifier.Messages().back().kind, Notifier::Kind::Error);
    EXPECT_EQ(m_notifier.Messages().back().title, QStringLiteral("Capture"));
    EXPECT_EQ(m_notifier.Messages().back().text,
              QStringLiteral("Capture device has been locked by another program. Check that the Desk Camera is "
                             "connected to the PC and turned on. If you have multiple capture devices please ensure "
                             "that the Desk Camera is the device you are using."));
    EXPECT_FALSE(m_model->GrabItEnabled());
    EXPECT_FALSE(m_model->DriverDialogEnabled(GrabNosePointModel::DriverDialog::Format));
    // A device that could not be opened is not stored, so the settings keep no choice.
    EXPECT_TRUE(settings.Device.isEmpty());

    // Any other failure while connecting, here a stored format that is not hexadecimal.
    m_notifier.Clear();
    // The format is stored as hexadecimal text under a key made from the device's name. The letter
    // G is no hexadecimal digit, so reading it fails while connecting.
    Registry::SaveString(QStringLiteral("Settings"), DeviceFormatSetting::Key(QStringLiteral("Test Camera")),
                         QString(41, u'G'));
    // The settings still name no device, so the first one is taken, which is the Test Camera the
    // broken format was stored for.
    Open(false, settings);
    ASSERT_FALSE(m_notifier.Messages().empty());
    // Only the fixed beginning is compared, as the rest gives the cause of the failure.
    EXPECT_TRUE(m_notifier.Messages().back().text.startsWith(
        QStringLiteral("The following error occured whilst trying to connect to Test Camera: ")));
    EXPECT_EQ(m_notifier.Messages().back().title, QStringLiteral("Capture"));
}

TEST_F(GrabNosePointModelTest, TheDeviceIsMatchedIgnoringCaseElseTheFirstIsUsed)
{
    const QMap<int, QString> devices{{0, QStringLiteral("Test Camera")}, {1, QStringLiteral("USB 2.0 Camera #2")}};
    struct Case
    {
        const char* stored;
        int selected;
    };
    // The first name differs only in case and selects device 1. An unknown name and an empty one
    // both fall back to device 0.
    for (const Case c : {Case{"usb 2.0 CAMERA #2", 1}, Case{"Other", 0}, Case{"", 0}}) {
        CaptureSettings settings = PortraitSettings();
        settings.Device = QString::fromLatin1(c.stored);
        GrabNosePointModel& model = Open(false, settings, SteppedSetup(devices));
        EXPECT_EQ(model.SelectedDevice(), c.selected) << c.stored;
        // The settings receive the device actually used, in its own spelling, so a stored name
        // that matched nothing is replaced.
        EXPECT_EQ(settings.Device, devices.value(c.selected));
        EXPECT_EQ(model.ControlsCaption(), devices.value(c.selected) + QStringLiteral(" controls"));
    }
}

TEST_F(GrabNosePointModelTest, AcceptingWritesTheCropOfTheFrozenFrame)
{
    for (bool dual : {false, true}) {
        CaptureSettings settings = PortraitSettings();
        settings.AreaCanFloat = true;
        GrabNosePointModel& model = Open(dual, settings);
        // Moves the device from frame 0 to frame 1, so the comparison with frame 1 also shows that
        // the newest frame was frozen.
        m_device->Step();
        model.Freeze();
        // The dual dialog takes positions on its smaller copy, so the two pointers lead to
        // different areas. The expected crop is therefore cut with whatever rectangle the settings
        // hold.
        model.MouseOverPicture(dual ? QPointF(100, 80) : QPointF(300, 250));
        const QRect area = Rectangle(settings);
        // Cut from the plain pattern, without darkening, as the photo has to come from the frame
        // and not from the highlighted picture on the screen.
        const QImage expected = TestCaptureDevice::PatternFrame(1, QSize(640, 480)).copy(area);
        model.CaptureSelection();
        EXPECT_TRUE(model.Result());
        EXPECT_TRUE(model.Hidden());
        const QImage photo(CapturePhoto::FilePath(), "JPEG");
        EXPECT_EQ(photo.size(), area.size()) << dual;
        // JPEG loses a little detail, so a small mean difference is allowed where equality would
        // fail.
        EXPECT_LT(MeanDifference(photo.convertToFormat(QImage::Format_RGB32), expected), 3) << dual;
        model.Closed();
        CapturePhoto::Discard();
    }
}

TEST_F(GrabNosePointModelTest, CancelLeavesNoPhotoFile)
{
    // A photo from an earlier capture is put in place first. After a cancel it has to be gone, or
    // the caller could take the old picture for the new one.
    QFile stale(CapturePhoto::FilePath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("an earlier capture");
    stale.close();
    CaptureSettings settings = PortraitSettings();
    GrabNosePointModel& model = Open(false, settings);
    model.Freeze();
    model.Cancel();
    model.Closed();
    EXPECT_TRUE(model.Hidden());
    EXPECT_FALSE(model.Result());
    EXPECT_FALSE(QFile::exists(CapturePhoto::FilePath()));
}

TEST_F(GrabNosePointModelTest, AnImmediateGrabFreezesOnlyOnOneScreen)
{
    for (bool dual : {false, true}) {
        CaptureSettings settings = PortraitSettings();
        settings.DoImmediateGrab = true;
        GrabNosePointModel& model = Open(dual, settings);
        // The window calls this when it becomes active. The immediate grab happens here and not in
        // Open, and only the first activation counts, so returning from a message box does not
        // freeze again.
        model.Activated();
        EXPECT_EQ(model.IsFrozen(), !dual);
        EXPECT_EQ(model.CurrentHint().title,
                  dual ? QStringLiteral("Grab Mode") : QStringLiteral("Image Acceptance Mode"));
        // Activated again (after a message box) it stays as it is.
        model.Activated();
        EXPECT_EQ(model.IsFrozen(), !dual);
    }
}

TEST_F(GrabNosePointModelTest, DriverDialogsWorkOnlyWhileLive)
{
    struct Case
    {
        GrabNosePointModel::DriverDialog dialog;
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {GrabNosePointModel::DriverDialog::Source, "You can only change the source when the camera is live",
         "Source..."},
        {GrabNosePointModel::DriverDialog::Format, "You can only change the format when the camera is live",
         "Format..."},
        {GrabNosePointModel::DriverDialog::Display, "You can only change the display when the camera is live",
         "Display..."},
    };
    CaptureSettings settings = PortraitSettings();
    GrabNosePointModel& model = Open(false, settings);
    EXPECT_TRUE(model.DriverDialogEnabled(GrabNosePointModel::DriverDialog::Format));
    // This device has no source dialog, so its button is disabled even while live. The loop below
    // calls the command all the same, and when frozen the message comes first for each dialog.
    EXPECT_FALSE(model.DriverDialogEnabled(GrabNosePointModel::DriverDialog::Source));
    model.Freeze();
    for (const Case& c : cases) {
        // Each case expects exactly one message, so the previous one is removed.
        m_notifier.Clear();
        model.OpenDriverDialog(c.dialog);
        ASSERT_EQ(m_notifier.Messages().size(), 1u);
        EXPECT_EQ(m_notifier.Messages().front().kind, Notifier::Kind::Info);
        EXPECT_EQ(m_notifier.Messages().front().text, QString::fromLatin1(c.text));
        EXPECT_EQ(m_notifier.Messages().front().title, QString::fromLatin1(c.title));
    }

    // Live, the format dialog's choice is stored for the device.
    model.GoLive();
    // Stands in for the user's choice in the dialog and picks the entry at index 1, here 320x240.
    // The hook is static, so it is removed right after use.
    QorCapture::SetFormatChooser([](const QStringList&, int) { return 1; });
    model.OpenDriverDialog(GrabNosePointModel::DriverDialog::Format);
    QorCapture::SetFormatChooser(nullptr);
    EXPECT_EQ(model.Capture().VideoSize(), QSize(320, 240));
    // The key is written out here with the device's name without its space, which pins down the
    // name under which the choice is stored.
    EXPECT_EQ(Registry::GetString(QStringLiteral("Settings"), QStringLiteral("VideoFormatTestCamera"), QString()),
              model.Capture().VideoFormatSetting());
}

TEST_F(GrabNosePointModelTest, WithoutADeviceTheDialogDoesNotOpen)
{
    CaptureSettings settings = PortraitSettings();
    // An empty device map. Opening fails with a single message, so the missing device is not
    // reported a second time as a failed connection.
    Open(true, settings, SteppedSetup({}));
    EXPECT_FALSE(m_opened);
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages().front().title, QStringLiteral("Problem"));
    EXPECT_EQ(m_notifier.Messages().front().text,
              QStringLiteral("There are no capture devices on your system so video cannot be captured."));
}

// Right after the device opened, an immediate grab freezes the first frame the device delivers,
// at the size of its frames, however late that frame comes within the time limit; without one
// there is no live image to freeze.
TEST_F(GrabNosePointModelTest, AnImmediateGrabFreezesTheFirstFrameTheDeviceDelivers)
{
    TestCaptureDevice::Setup setup = SteppedSetup();
    setup.formats = {{QSize(1280, 720), 2, 15}};
    setup.formatAfterFirstFrame = true;
    // The first frame comes 300 milliseconds after opening, so an immediate grab has to wait for
    // it and cannot rely on a frame being there.
    setup.firstFrameMilliseconds = 300;
    CaptureSettings settings = PortraitSettings();
    settings.DoImmediateGrab = true;
    GrabNosePointModel& model = Open(false, settings, setup);
    model.Activated();
    ASSERT_TRUE(model.IsFrozen());
    const QImage first = TestCaptureDevice::PatternFrame(0, QSize(1280, 720));
    // The frozen frame is compared before any JPEG is involved, so the limit is tighter than for
    // the photo below.
    EXPECT_LT(MeanDifference(model.Frame(), first), 1);
    model.CaptureSelection();
    ASSERT_TRUE(model.Result());
    const QImage photo(CapturePhoto::FilePath(), "JPEG");
    // The rectangle is worked out from the delivered frame of 1280x720, so the photo is larger
    // than one from a 640x480 frame with the same percentages.
    EXPECT_EQ(photo.size(), Rectangle(settings).size());
    EXPECT_LT(MeanDifference(photo.convertToFormat(QImage::Format_RGB32), first.copy(Rectangle(settings))), 3);
    model.Closed();

    // A minute is beyond the time limit, so the grab gives up, the dialog stays live and the user
    // is told. The test itself does not wait that long.
    setup.firstFrameMilliseconds = 60000;
    CaptureSettings late = PortraitSettings();
    late.DoImmediateGrab = true;
    GrabNosePointModel& waiting = Open(false, late, setup);
    waiting.Activated();
    EXPECT_TRUE(waiting.IsLive());
    ASSERT_FALSE(m_notifier.Messages().empty());
    EXPECT_EQ(m_notifier.Messages().back().text, QStringLiteral("Image not live"));
}

TEST_F(GrabNosePointModelTest, FreezingWithoutPreviewSaysTheImageIsNotLive)
{
    CaptureSettings settings = PortraitSettings();
    GrabNosePointModel& model = Open(false, settings);
    // Switched off after a successful opening, so the device is there but shows no live picture.
    // Freezing has to refuse and leave the state unchanged, as there is nothing current to freeze.
    model.Capture().SetPreview(false);
    model.Freeze();
    EXPECT_TRUE(model.IsLive());
    ASSERT_FALSE(m_notifier.Messages().empty());
    EXPECT_EQ(m_notifier.Messages().back().text, QStringLiteral("Image not live"));
    EXPECT_EQ(m_notifier.Messages().back().title, QStringLiteral("Error"));
}

} // namespace
