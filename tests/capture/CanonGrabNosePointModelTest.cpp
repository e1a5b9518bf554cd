// The tethered camera's capture dialog model over the stepped test SDK and a clock of the test's
// own: the search on the first tick and its status texts, the immediate grab, the camera kept
// connected after closing, zoom and exposure from the settings, the crop of the full picture,
// and the messages of a missing SDK, a missing or busy camera and a failed shutter.
#include "CanonTestSdk.h"

#include "capture/CanonGrabNosePointModel.h"
#include "capture/CapturePhoto.h"
#include "foundation/RecordingNotifier.h"

#include <QFile>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

// The tests drive the capture dialog's model as its window would: Open with the settings, Tick for
// each beat of the timer, commands for the buttons, Closed at the end. Open leaves the search due,
// and the first Tick looks for the camera and starts the viewfinder; later ticks fetch frames or,
// once the dialog is closed, watch the power-down time. The model writes its results into the
// m_settings it was opened with, so both are checked. Time moves only when a test changes m_now.
class CanonGrabNosePointModelTest : public ::testing::Test
{
protected:
    // The captured photo is reached through static functions and not through the model, so one
    // test's photo would otherwise be there for the next.
    void SetUp() override { CapturePhoto::Discard(); }
    void TearDown() override { CapturePhoto::Discard(); }

    // The dialog over an SDK of that setup; the model's clock is m_now.
    CanonGrabNosePointModel& Make(TestCanonSdk::Setup setup = SteppedSdk())
    {
        // The old dialog gives its camera back to the old SDK first.
        m_model.reset();
        m_sdk = std::make_unique<TestCanonSdk>(std::move(setup));
        // Both functions read the fixture when they are called: the cameras are made over the
        // m_sdk of that moment, so it must be replaced before the model is, and a change of m_now
        // is seen by the model at once.
        m_model = std::make_unique<CanonGrabNosePointModel>([this] { return std::make_unique<CanonCameras>(*m_sdk); },
                                                            [this] { return m_now; });
        return *m_model;
    }

    // Opened and ticked once: the camera found and live.
    CanonGrabNosePointModel& Live(TestCanonSdk::Setup setup = SteppedSdk())
    {
        CanonGrabNosePointModel& model = Make(std::move(setup));
        // Open alone does not connect; one Tick is needed before the model is live.
        EXPECT_TRUE(model.Open(m_settings));
        model.Tick();
        EXPECT_TRUE(model.IsLive()) << model.Status().toStdString();
        return model;
    }

    RecordingNotifier m_notifier;
    ScopedNotifier m_useNotifier{m_notifier};
    QDateTime m_now = QDateTime(QDate(2026, 12, 17), QTime(9, 0));
    CaptureSettings m_settings;
    std::unique_ptr<TestCanonSdk> m_sdk;
    // Declared last and so destroyed first, while the SDK, the settings and the clock that it uses
    // still exist.
    std::unique_ptr<CanonGrabNosePointModel> m_model;
};

TEST_F(CanonGrabNosePointModelTest, TheFirstTickFindsTheCameraAndGoesLive)
{
    CanonGrabNosePointModel& model = Make();
    ASSERT_TRUE(model.Open(m_settings));
    EXPECT_EQ(model.State(), CanonGrabNosePointModel::SearchDue);
    // The timer runs at 100 while the dialog is open and at 1000 once it is closed with a camera
    // kept or a search still due.
    EXPECT_EQ(model.TimerInterval(), 100);
    model.Tick();
    // The first two texts differ in a capital letter alone and both are expected. The empty text
    // at the end clears the status once the camera is live.
    EXPECT_EQ(model.StatusHistory(),
              (QStringList{QStringLiteral("Looking for Canon cameras"), QStringLiteral("Looking for Canon Cameras"),
                           QStringLiteral("1 found"), QStringLiteral("Setting Device"),
                           QStringLiteral("Starting Grab Mode"), QString()}));
    EXPECT_EQ(model.State(), CanonGrabNosePointModel::ViewfinderRunning);
    EXPECT_EQ(model.FreezeCaption(), QStringLiteral("Freeze"));
    EXPECT_EQ(model.ControlsCaption(), QStringLiteral("Test Camera controls"));
    EXPECT_EQ(m_settings.Device, QStringLiteral("Test Camera"));
    EXPECT_TRUE(m_notifier.Messages().empty());

    // The viewfinder tick shows the newest frame here and on the visitor's monitor.
    QImage visitor;
    model.Closed();
    ASSERT_TRUE(model.Open(m_settings, [&](const QImage& picture) { visitor = picture; }));
    // The test SDK makes a new frame only when stepped, so the Tick needs this to have something
    // to show.
    m_sdk->Step();
    model.Tick();
    EXPECT_EQ(model.Preview().size(), QSize(320, 240));
    EXPECT_EQ(visitor.size(), QSize(320, 240));
}

TEST_F(CanonGrabNosePointModelTest, ImmediateGrabTakesThePictureOnTheFirstViewfinderTick)
{
    m_settings.DoImmediateGrab = true;
    CanonGrabNosePointModel& model = Live();
    model.Tick();
    EXPECT_TRUE(model.IsFrozen());
    EXPECT_TRUE(model.ShowsGrabbed());
    EXPECT_TRUE(model.GrabItEnabled());
    // Skips the six texts of going live, which the first test checks, and leaves those of the
    // grab.
    EXPECT_EQ(model.StatusHistory().mid(6),
              (QStringList{QStringLiteral("Taking Picture"), QStringLiteral("Stopping Preview"), QString()}));

    // Freeze/Live once ends the immediate grab for the rest of the capture.
    model.FreezeCmd();
    ASSERT_TRUE(model.IsLive());
    m_sdk->Step();
    model.Tick();
    model.Tick();
    EXPECT_TRUE(model.IsLive());
    EXPECT_FALSE(model.IsFrozen());
}

TEST_F(CanonGrabNosePointModelTest, ThePowerDownTimeKeepsTheCameraConnected)
{
    m_settings.PowerDown = 30;
    CanonGrabNosePointModel& model = Live();
    model.Cancel();
    // Closed returns False after a cancelled capture and True after an accepted one.
    EXPECT_FALSE(model.Closed());
    EXPECT_EQ(m_settings.GrabStatusMessage, QStringLiteral("User cancelled"));
    EXPECT_EQ(model.State(), CanonGrabNosePointModel::KeptConnected);
    EXPECT_EQ(model.TimerInterval(), 1000);
    EXPECT_EQ(m_sdk->OpenSources(), 1);

    // Within the time the next capture goes live at once, without a search.
    m_now = m_now.addSecs(20);
    model.Tick();
    EXPECT_FALSE(model.UnloadRequested());
    // The history keeps growing from one opening to the next, so the texts before this one must be
    // left out when looking for a new search.
    const qsizetype statuses = model.StatusHistory().size();
    ASSERT_TRUE(model.Open(m_settings));
    EXPECT_TRUE(model.IsLive());
    EXPECT_FALSE(model.StatusHistory().mid(statuses).contains(QStringLiteral("Looking for Canon cameras")));
    model.Cancel();
    model.Closed();

    // The power-down time is 30 seconds: 20 after closing kept the camera, and 31 after the second
    // closing is past it. The camera is given back by the Tick, not by the clock alone.
    m_now = m_now.addSecs(31);
    model.Tick();
    EXPECT_TRUE(model.UnloadRequested());
    EXPECT_EQ(model.State(), CanonGrabNosePointModel::IdleState);
    EXPECT_EQ(m_sdk->OpenSources(), 0);
}

TEST_F(CanonGrabNosePointModelTest, ImmediatePowerDownGivesTheCameraBackOnClosing)
{
    // 1 means at once: the camera is gone after Closed, with no Tick and no change of the clock.
    m_settings.PowerDown = 1;
    CanonGrabNosePointModel& model = Live();
    model.Cancel();
    model.Closed();
    EXPECT_TRUE(model.UnloadRequested());
    EXPECT_EQ(model.Camera(), nullptr);
    EXPECT_EQ(m_sdk->OpenSources(), 0);
}

TEST_F(CanonGrabNosePointModelTest, TheStoredZoomIsLimitedToTheCamera)
{
    // Above the camera's maximum of 10. The limited value goes to the slider, to the camera and
    // back into the settings.
    m_settings.Zoom = 12;
    CanonGrabNosePointModel& model = Live();
    EXPECT_EQ(model.ZoomMaximum(), 10);
    EXPECT_EQ(model.Zoom(), 10);
    EXPECT_EQ(m_settings.Zoom, 10);
    EXPECT_EQ(m_sdk->Zoom(), 10u);
    model.SetZoom(3);
    EXPECT_EQ(m_sdk->Zoom(), 3u);
    EXPECT_EQ(m_settings.Zoom, 3);
}

TEST_F(CanonGrabNosePointModelTest, ExposureStepsComeFromTheCamera)
{
    struct Case
    {
        qint32 stored;
        int selected;
    };
    // The camera offers 8, 16, 24, 32 and 40.
    const Case cases[] = {{24, 2}, {40, 4}, {7, 0}};
    for (const Case& c : cases) {
        m_settings.Compensation = c.stored;
        // Makes a new SDK and model for each case, so the selection comes from the stored value
        // and not from the round before.
        CanonGrabNosePointModel& model = Live();
        EXPECT_EQ(model.SelectedCompensation(), c.selected) << c.stored;
        // Choosing the same camera again lists the steps once.
        model.SelectDevice(0);
        EXPECT_EQ(model.Compensations().size(), 5);
    }
    // The model of the last round is still open. Row 1 is the camera's second step, 16, which goes
    // to the camera and the settings together.
    m_model->SelectCompensation(1);
    EXPECT_EQ(m_sdk->Exposure(), 16u);
    EXPECT_EQ(m_settings.Compensation, 16);
}

TEST_F(CanonGrabNosePointModelTest, AcceptingCropsTheFullPicture)
{
    m_settings.Aspect = CaptureSettings::PortraitAspect;
    m_settings.Height = 64;
    m_settings.LeftPos = 1;
    m_settings.TopPos = 1;
    TestCanonSdk::Setup setup = SteppedSdk();
    setup.pictureSize = QSize(4000, 3000);
    CanonGrabNosePointModel& model = Live(setup);
    model.FreezeCmd();
    ASSERT_TRUE(model.IsFrozen());
    // The picture shown is reduced to the size of the preview, while the crop below is cut from
    // the full 4000 by 3000.
    EXPECT_EQ(model.Grabbed().size(), QSize(320, 240));
    // The crop is kept in the coordinates of the 320 by 240 preview. The full picture is 4000 /
    // 320 = 12.5 times as large, so 2 becomes 25, 123 becomes 1537.5 and 154 becomes 1925.
    EXPECT_EQ(QRect(m_settings.pX, m_settings.pY, m_settings.pW, m_settings.pH), QRect(2, 2, 123, 154));
    model.GrabIt();
    EXPECT_TRUE(model.Hidden());
    EXPECT_TRUE(model.Closed());
    EXPECT_EQ(m_settings.GrabStatusMessage, QStringLiteral("Success"));
    // (25, 25, 1537.5, 1925): the half goes to the even 1538.
    EXPECT_EQ(QImageReader(CapturePhoto::FilePath()).size(), QSize(1538, 1925));
}

TEST_F(CanonGrabNosePointModelTest, LargePicturesAreReadReduced)
{
    const QString file = CanonGrabNosePointModel::PictureFile();
    QImage(100, 50, QImage::Format_RGB32).save(file, "JPEG");
    EXPECT_EQ(CanonGrabNosePointModel::LoadPicture(file).size(), QSize(100, 50));
    QFile::remove(file);
    // A file that is not there gives a null picture, which the caller has to check for.
    EXPECT_TRUE(CanonGrabNosePointModel::LoadPicture(file).isNull());
}

TEST_F(CanonGrabNosePointModelTest, KeysStepTheCaptureSizeWithinTheSlider)
{
    // One step below the upper end: the first '+' reaches 100 and the second must change nothing.
    // The '-' keys below do the same from 11 at the lower end, 10.
    m_settings.Height = 99;
    CanonGrabNosePointModel& model = Live();
    model.Key(QLatin1Char('+'));
    model.Key(QLatin1Char('+'));
    EXPECT_EQ(model.CaptureSize(), 100);
    model.SetCaptureSize(11);
    model.Key(QLatin1Char('-'));
    model.Key(QLatin1Char('-'));
    EXPECT_EQ(model.CaptureSize(), 10);
    // Forgets the calls made while going live, so that the list below holds the key's own call
    // alone.
    m_sdk->ClearCalls();
    model.Key(QLatin1Char('f'));
    EXPECT_EQ(m_sdk->Calls(), QStringList{QStringLiteral("ActViewfinderAutoFunctions 7")});
}

TEST_F(CanonGrabNosePointModelTest, ReportsWhatStopsACapture)
{
    TestCanonSdk::Setup missing;
    missing.missingFiles = {QStringLiteral("ptp2.so")};
    EXPECT_FALSE(Make(missing).Open(m_settings));
    EXPECT_EQ(m_settings.GrabStatusMessage, QStringLiteral("Canon SDK not present"));
    // The missing SDK has shown a message already; without this the count of 1 below would include
    // it.
    m_notifier.Clear();

    TestCanonSdk::Setup none = SteppedSdk();
    none.cameras.clear();
    CanonGrabNosePointModel& model = Make(none);
    ASSERT_TRUE(model.Open(m_settings));
    model.Tick();
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages().front().title, QStringLiteral("Problem"));
    EXPECT_TRUE(m_notifier.Messages().front().text.startsWith(
        QStringLiteral("There are no Canon devices on your system so images cannot be captured.\r\n\r\n")));
    EXPECT_EQ(model.Status(), QStringLiteral("Press 'Live' to connect to camera"));
    EXPECT_EQ(model.FreezeCaption(), QStringLiteral("Live"));
    EXPECT_EQ(model.State(), CanonGrabNosePointModel::IdleState);
    // Live searches again.
    model.FreezeCmd();
    EXPECT_EQ(model.Status(), QStringLiteral("No Canon Devices Detected"));
}

TEST_F(CanonGrabNosePointModelTest, ABusyCameraNamesItsFailureInTheStatusBar)
{
    TestCanonSdk::Setup setup = SteppedSdk();
    setup.unopenable = {QStringLiteral("Test Camera")};
    CanonGrabNosePointModel& model = Make(setup);
    ASSERT_TRUE(model.Open(m_settings));
    model.Tick();
    EXPECT_EQ(model.Camera(), nullptr);
    EXPECT_FALSE(model.GrabItEnabled());
    // The error line appears here without its line break. It is looked for in the history because
    // a later text may have replaced it as the current status.
    EXPECT_TRUE(
        model.StatusHistory().contains(QStringLiteral("Could not open Test Camera (D0): USB device is locked")));
}

TEST_F(CanonGrabNosePointModelTest, AFailedShutterResetsTheDeviceList)
{
    CanonGrabNosePointModel& model = Live();
    m_sdk->Fail(QStringLiteral("Release"), CanonSdk::DeviceBusy);
    model.FreezeCmd();
    EXPECT_EQ(m_notifier.Shown(), QStringLiteral("Error: Taking Image\r\nTaking picture (81): Device busy\r\n"));
    EXPECT_EQ(model.Status(), QStringLiteral("Problem, reseting device list"));
    EXPECT_EQ(model.State(), CanonGrabNosePointModel::SearchDue);
    // The failed shutter gives the camera back at once, so that the search due next can open it
    // again.
    EXPECT_EQ(m_sdk->OpenSources(), 0);
    m_sdk->Fail(QStringLiteral("Release"), 0);
    // One Tick is enough to search and go live again; the dialog need not be reopened.
    model.Tick();
    EXPECT_TRUE(model.IsLive());
}

TEST_F(CanonGrabNosePointModelTest, ALostCameraIsSearchedForAgain)
{
    CanonGrabNosePointModel& model = Live();
    m_sdk->SendEvent(0x4000D);
    // The model learns of the loss here, when the camera refuses the next preview frame; that
    // refusal is the status text below.
    model.Tick();
    EXPECT_EQ(model.Status(), QStringLiteral("Not in grab mode\r\n"));
    EXPECT_FALSE(model.IsLive());
    EXPECT_EQ(model.FreezeCaption(), QStringLiteral("Live"));
    // Found again: Live goes back to the viewfinder.
    ASSERT_NE(model.Camera(), nullptr);
    model.FreezeCmd();
    EXPECT_TRUE(model.IsLive());
}

TEST_F(CanonGrabNosePointModelTest, CancellingBeforeTheFirstTickLeavesTheSearchDue)
{
    CanonGrabNosePointModel& model = Make();
    ASSERT_TRUE(model.Open(m_settings));
    model.Cancel();
    model.Closed();
    // Closing does not drop the search: the hidden dialog still runs it on its next, slower Tick.
    EXPECT_EQ(model.State(), CanonGrabNosePointModel::SearchDue);
    EXPECT_EQ(model.TimerInterval(), 1000);
    m_settings.Device = QStringLiteral("untouched");
    model.Tick();
    EXPECT_NE(model.Camera(), nullptr);
    // The hidden dialog's search works on its own copy of the settings.
    EXPECT_EQ(m_settings.Device, QStringLiteral("untouched"));
}

} // namespace
