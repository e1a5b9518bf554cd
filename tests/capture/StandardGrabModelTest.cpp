// The standard capture dialogs' model over the stepped test device, on one screen and in
// dual-screen mode: the stored device matched with its letter case, a chosen device stored at
// once, connection attempts, the options panel and the photo of the moment of the click, at the
// size of the device's frames.
#include "TestDevices.h"

#include "capture/CapturePhoto.h"
#include "capture/StandardGrabModel.h"
#include "foundation/RecordingNotifier.h"
#include "foundation/Registry.h"
#include "foundation/SettingsSandbox.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Runs the dialog's model from opening to closing, most tests once over a plain capture control
// and once over the second-monitor model. Open in the fixture builds the device, its owner and the
// model, then opens the model, which connects the stored device or the first one. Grab leaves the
// photo in one shared file, which the tests read back to find the frame number and size. As that
// file outlives a model, it is discarded around each test and between rounds.
const QString Settings = QStringLiteral("Settings");
const QMap<int, QString> TwoDevices{{0, QStringLiteral("Test Camera")}, {1, QStringLiteral("USB 2.0 Camera #2")}};

class StandardGrabModelTest : public ::testing::Test
{
protected:
    // Removes a photo left by an earlier run, which could otherwise pass for one taken by this
    // test.
    void SetUp() override { CapturePhoto::Discard(); }
    void TearDown() override { CapturePhoto::Discard(); }

    StandardGrabModel& Open(bool dual, TestCaptureDevice::Setup setup = SteppedSetup(TwoDevices))
    {
        auto owned = std::make_unique<TestCaptureDevice>(std::move(setup));
        // Taken before ownership moves into the control. The pointer is good only until the next
        // Open in the same mode replaces that control.
        m_device = owned.get();
        if (dual) {
            // In dual-screen mode the second monitor's model owns the device, and the dialog's
            // model works through it.
            m_secondMonitor = std::make_unique<MultiScreenGrabModel>(std::move(owned));
            m_model = std::make_unique<StandardGrabModel>(*m_secondMonitor);
        } else {
            m_capture = std::make_unique<QorCapture>(std::move(owned));
            m_model = std::make_unique<StandardGrabModel>(*m_capture);
        }
        m_opened = m_model->Open();
        return *m_model;
    }

    SettingsSandbox m_sandbox;
    RecordingNotifier m_notifier;
    // Declared after m_notifier, so it is destroyed before the notifier it refers to.
    ScopedNotifier m_useNotifier{m_notifier};
    TestCaptureDevice* m_device = nullptr;
    std::unique_ptr<QorCapture> m_capture;
    std::unique_ptr<MultiScreenGrabModel> m_secondMonitor;
    // Declared after both possible owners of the device, so it is destroyed before the control it
    // was built on.
    std::unique_ptr<StandardGrabModel> m_model;
    bool m_opened = false;
};

TEST_F(StandardGrabModelTest, TheStoredDeviceIsMatchedWithItsLetterCase)
{
    struct Case
    {
        const char* stored;
        int selected;
    };
    for (bool dual : {false, true}) {
        // The same name in lower case counts as not found and falls back to device 0, as an empty
        // name does.
        for (const Case c : {Case{"USB 2.0 Camera #2", 1}, Case{"usb 2.0 camera #2", 0}, Case{"", 0}}) {
            Registry::SaveString(Settings, QStringLiteral("VideoDevice"), QString::fromLatin1(c.stored));
            StandardGrabModel& model = Open(dual);
            ASSERT_TRUE(m_opened);
            EXPECT_EQ(model.SelectedDevice(), c.selected) << c.stored << dual;
            EXPECT_EQ(m_device->OpenIndex(), c.selected);
            EXPECT_EQ(model.DeviceName(), TwoDevices.value(c.selected));
        }
    }
}

TEST_F(StandardGrabModelTest, AChosenDeviceIsStoredAtOnceEvenWhenCancelled)
{
    for (bool dual : {false, true}) {
        Registry::SaveString(Settings, QStringLiteral("VideoDevice"), QStringLiteral("Test Camera"));
        StandardGrabModel& model = Open(dual);
        model.SelectDevice(1);
        // Cancelling gives no result and no photo, but does not bring back the former device name.
        model.Cancel();
        model.Closed();
        EXPECT_FALSE(model.Result());
        EXPECT_EQ(Registry::GetString(Settings, QStringLiteral("VideoDevice"), QString()),
                  QStringLiteral("USB 2.0 Camera #2"));
        EXPECT_FALSE(QFile::exists(CapturePhoto::FilePath()));
        EXPECT_EQ(m_device->OpenIndex(), -1) << "the video stops with the dialog";
    }
}

TEST_F(StandardGrabModelTest, ADeviceThatWillNotConnectIsTried15Times)
{
    TestCaptureDevice::Setup setup = SteppedSetup(TwoDevices);
    // Nothing is stored, so the dialog tries device 0, the one that fails.
    setup.failing = {0};
    StandardGrabModel& model = Open(false, setup);
    EXPECT_EQ(m_device->OpenCount(), StandardGrabModel::ConnectAttempts);
    EXPECT_FALSE(model.Capture().Connected());
    // Running out of attempts does not close the dialog.
    EXPECT_FALSE(model.Hidden());
}

TEST_F(StandardGrabModelTest, GrabWritesTheWholeFrameOfTheMomentOfTheClick)
{
    for (bool dual : {false, true}) {
        StandardGrabModel& model = Open(dual);
        // Paints the copy while frame 0 is current, so a photo made from that painted copy would
        // carry 0 and not 2.
        model.Tick(QSize(320, 240));
        // The frame changes after the copy was last painted: the photo is the newer frame.
        m_device->Step();
        m_device->Step();
        model.Grab(QSize(320, 240));
        EXPECT_TRUE(model.Result());
        EXPECT_TRUE(model.Hidden());
        const QImage photo(CapturePhoto::FilePath(), "JPEG");
        // The size passed to Grab is that of the picture on screen; the photo keeps the frame's
        // 640x480.
        EXPECT_EQ(photo.size(), QSize(640, 480));
        EXPECT_EQ(TestCaptureDevice::FrameNumberOf(photo), 2) << dual;
        // JPEG loses a little, hence a mean of up to 3 instead of equality.
        EXPECT_LT(MeanDifference(photo.convertToFormat(QImage::Format_RGB32),
                                 TestCaptureDevice::PatternFrame(2, QSize(640, 480))),
                  3);
        if (dual) {
            // Grab also brings the copy on the operator's side up to the photographed frame.
            EXPECT_EQ(TestCaptureDevice::FrameNumberOf(model.CopyOfImage()), 2);
        }
        model.Closed();
        CapturePhoto::Discard();
    }
}

// A webcam that tells its format only with its video: the photo has the size of its frames.
TEST_F(StandardGrabModelTest, ADeviceThatTellsItsFormatWithItsFirstFrameGivesPhotosOfThatSize)
{
    for (bool dual : {false, true}) {
        TestCaptureDevice::Setup setup = SteppedSetup(TwoDevices);
        setup.formats = {{QSize(1280, 720), 2, 15}};
        // The size is not known on connecting, so a photo sized at that moment would be wrong. The
        // device is never stepped, hence pattern 0 below.
        setup.formatAfterFirstFrame = true;
        StandardGrabModel& model = Open(dual, setup);
        model.Grab(QSize(320, 240));
        ASSERT_TRUE(model.Result()) << dual;
        const QImage photo(CapturePhoto::FilePath(), "JPEG");
        EXPECT_EQ(photo.size(), QSize(1280, 720)) << dual;
        EXPECT_LT(MeanDifference(photo.convertToFormat(QImage::Format_RGB32),
                                 TestCaptureDevice::PatternFrame(0, QSize(1280, 720))),
                  3)
            << dual;
        model.Closed();
        CapturePhoto::Discard();
    }
}

TEST_F(StandardGrabModelTest, TheOptionsPanelShowsOneSizeHoweverOftenItOpens)
{
    StandardGrabModel& model = Open(false);
    EXPECT_EQ(model.OptionsCaption(), QStringLiteral("Options"));
    // Three rounds show that the caption is built afresh each time: a size appended to the old
    // caption would pile up from the second round on.
    for (int round = 0; round < 3; ++round) {
        model.ToggleOptions();
        EXPECT_EQ(model.OptionsCaption(), QStringLiteral("No Options"));
        EXPECT_EQ(model.PanelCaption(), QStringLiteral("Options: 640x480"));
        EXPECT_TRUE(model.DriverDialogEnabled(StandardGrabModel::DriverDialog::Format));
        EXPECT_FALSE(model.DriverDialogEnabled(StandardGrabModel::DriverDialog::Display));
        model.ToggleOptions();
        EXPECT_EQ(model.OptionsCaption(), QStringLiteral("Options"));
    }
}

TEST_F(StandardGrabModelTest, WithoutADeviceTheProblemMessageAndNoPhoto)
{
    for (bool dual : {false, true}) {
        // The notifier serves both rounds; without this the second would find two messages.
        m_notifier.Clear();
        Open(dual, SteppedSetup({}));
        EXPECT_FALSE(m_opened);
        // An assertion that ends the test, because front() on an empty list is undefined.
        ASSERT_EQ(m_notifier.Messages().size(), 1u);
        EXPECT_EQ(m_notifier.Messages().front().kind, Notifier::Kind::Error);
        EXPECT_EQ(m_notifier.Messages().front().title, QStringLiteral("Problem"));
    }
}

} // namespace
