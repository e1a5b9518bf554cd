// The camera path over the stepped test SDK: opening a camera over the SDK or the remote-control
// component, the SDK's start and device list, grab mode, viewfinder frames, flash codes, zoom and
// compensation, the shutter, the disconnect event and the lines every failure adds.
#include "CanonTestSdk.h"

#include "capture/CanonCamera.h"
#include "capture/CanonHelpers.h"
#include "capture/CanonRCCamera.h"
#include "capture/TestCaptureDevice.h"
#include "foundation/ErrorDetails.h"
#include "foundation/RList.h"
#include "foundation/RPairList.h"
#include "foundation/RUtilsPaths.h"
#include "foundation/RecordingNotifier.h"
#include "foundation/StringList.h"

#include <QFile>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

// The tests drive CanonCameras, and the cameras it hands out, against a test SDK that logs calls
// and fails those named to it. The order is the same throughout: start the SDK, fill the device
// list, ask for a camera by name, then use the camera. Tests that need another setup build an SDK
// and a CanonCameras of their own and repeat that order. Failures gather as lines in an
// ErrorDetails, while messages meant for the user land in the recording notifier. The last tests
// skip the SDK and drive CanonRCCamera over a test component that logs to m_rc.
class CanonCameraTest : public ::testing::Test
{
protected:
    // The order of the members matters here: m_rc and m_sdk are declared before m_cameras, so they
    // exist when it is built and outlive it. The factory lets CanonCameras make a remote-control
    // component when the SDK cannot open a camera.
    explicit CanonCameraTest(TestCanonSdk::Setup setup = SteppedSdk())
        : m_sdk(std::move(setup)), m_cameras(m_sdk, [this] { return std::make_unique<TestRCComponent>(m_rc); })
    {}

    // The named camera of a fresh device list, or nothing.
    std::unique_ptr<CanonGeneric> Open(const QString& name = QStringLiteral("Test Camera"))
    {
        // EXPECT and not ASSERT: GoogleTest's fatal assertions return without a value, which a
        // function returning a pointer cannot do. A failed check is recorded and the steps go on.
        EXPECT_TRUE(m_cameras.IsCanonSDKPresent());
        m_cameras.CanonSDKInit();
        StringList names;
        EXPECT_TRUE(m_cameras.GetCanonDevices(names, &m_errors));
        return m_cameras.GetCanonCamera(name, &m_errors);
    }

    RecordingNotifier m_notifier;
    // Refers to m_notifier and so must be declared after it; on destruction it goes first.
    ScopedNotifier m_useNotifier{m_notifier};
    TestRCComponent::Log m_rc;
    TestCanonSdk m_sdk;
    CanonCameras m_cameras;
    ErrorDetails m_errors;
};

TEST_F(CanonCameraTest, OpensTheNamedCameraOverTheSdkAsTheCurrentCamera)
{
    auto camera = Open();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(m_errors.IsEmpty()) << m_errors.ErrorMsg().toStdString();
    EXPECT_NE(dynamic_cast<CanonCamera*>(camera.get()), nullptr);
    EXPECT_EQ(CanonHelpers::CurrentCamera(), camera.get());
    EXPECT_EQ(camera->CurrentStatus(), CanonGeneric::Idle);
    EXPECT_EQ(camera->MaximumZoom(), 10);
    EXPECT_FALSE(camera->IsFeatureSupported(CanonGeneric::ImageSizes));

    camera->Disconnect();
    EXPECT_EQ(CanonHelpers::CurrentCamera(), nullptr);
    EXPECT_EQ(camera->CurrentStatus(), CanonGeneric::Disconnected);
    EXPECT_EQ(m_sdk.OpenSources(), 0);
    // Closing mirrors opening: release control is left before the source is closed. The log holds
    // the whole life of the camera, so an extra call would fail the test too.
    EXPECT_EQ(m_sdk.Calls().join(QLatin1Char(',')),
              QStringLiteral("OpenSource Test Camera,EnterReleaseControl,ExitReleaseControl,CloseSource"));
}

TEST_F(CanonCameraTest, FindsOnlyTheExactName)
{
    // Names are compared with their case, and a name that is not found gives null without an error
    // line. Callers cannot tell a missing camera from the error text.
    EXPECT_EQ(Open(QStringLiteral("test camera")), nullptr);
    EXPECT_TRUE(m_errors.IsEmpty());
    EXPECT_EQ(m_cameras.GetCanonCamera(QStringLiteral("Other"), &m_errors), nullptr);
}

TEST_F(CanonCameraTest, StartsTheSdkOnce)
{
    EXPECT_TRUE(m_cameras.CanonSDKInit());
    // False here means that the SDK was running already, not that it failed; Started still holds
    // afterwards.
    EXPECT_FALSE(m_cameras.CanonSDKInit());
    EXPECT_TRUE(m_sdk.Started());
    m_cameras.CanonSDKKill();
    EXPECT_FALSE(m_sdk.Started());
    // After CanonSDKKill the next CanonSDKInit starts the SDK anew, so this time the False comes
    // from the failing start.
    m_sdk.Fail(QStringLiteral("StartSdk"), 6);
    EXPECT_FALSE(m_cameras.CanonSDKInit());
}

TEST_F(CanonCameraTest, NamesTheMissingFiles)
{
    TestCanonSdk::Setup setup;
    setup.missingFiles = {QStringLiteral("ptp2.so"), QStringLiteral("canon.so")};
    // The missing files belong to the setup, so this test needs its own SDK. The message still
    // reaches m_notifier, which the fixture has put in place for the whole test.
    TestCanonSdk sdk(setup);
    CanonCameras cameras(sdk);
    EXPECT_FALSE(cameras.IsCanonSDKPresent());
    EXPECT_EQ(m_notifier.Shown(),
              QStringLiteral("Error: The Canon redistributables have not been not been correctly "
                             "installed. The following files are missing:\r\n\r\nptp2.so\r\ncanon.so"));
}

TEST_F(CanonCameraTest, ListsTheDevicesOrTheFailure)
{
    struct Case
    {
        QStringList cameras;
        QString failing;
        bool result;
        QStringList names;
        QString lines;
    };
    // The failing step decides what is left. A failing reset or count leaves the list empty; a
    // failing release comes after the names were read, so A stays listed although the result is
    // False.
    const Case cases[] = {
        {{QStringLiteral("A"), QStringLiteral("B")}, {}, true, {QStringLiteral("A"), QStringLiteral("B")}, {}},
        {{}, {}, true, {}, {}},
        {{QStringLiteral("A")},
         QStringLiteral("EnumDeviceReset"),
         false,
         {},
         QStringLiteral("Canon SDK Error 80: Device not found\r\n")},
        {{QStringLiteral("A")},
         QStringLiteral("GetDeviceCount"),
         false,
         {},
         QStringLiteral("Canon SDK Error 80: Device not found\r\n")},
        // A device that does not answer is left out; the list still succeeds.
        {{QStringLiteral("A")}, QStringLiteral("EnumDeviceNext"), true, {}, {}},
        {{QStringLiteral("A")},
         QStringLiteral("EnumDeviceRelease"),
         false,
         {QStringLiteral("A")},
         QStringLiteral("Canon SDK Error 80: Device not found\r\n")},
    };
    for (const Case& c : cases) {
        TestCanonSdk::Setup setup;
        setup.cameras = c.cameras;
        TestCanonSdk sdk(setup);
        if (!c.failing.isEmpty())
            sdk.Fail(c.failing, CanonSdk::DeviceNotFound);
        CanonCameras cameras(sdk);
        StringList names;
        // An entry from before, to prove that the list is emptied first: "old" is expected in no
        // case, not even when the enumeration fails.
        names.Add(QStringLiteral("old"));
        ErrorDetails errors;
        EXPECT_EQ(cameras.GetCanonDevices(names, &errors), c.result) << c.failing.toStdString();
        QStringList listed;
        // Items of these lists count from 1 to Count inclusive.
        for (int i = 1; i <= names.Count(); ++i)
            listed.append(names.Items(i));
        EXPECT_EQ(listed, c.names) << c.failing.toStdString();
        EXPECT_EQ(errors.ErrorMsg(), c.lines) << c.failing.toStdString();
    }
}

TEST_F(CanonCameraTest, InitFailuresLeaveNoCamera)
{
    struct Case
    {
        quint32 capabilities;
        QString failing;
        QString lines;
    };
    // Two capability bits are needed. 0x40000000 alone lacks the 4 and is refused for the
    // viewfinder; 4 alone lacks 0x40000000 and is refused for the release. 0x40000004 has both and
    // gets as far as the calls that are made to fail.
    const Case cases[] = {
        {0x40000000, {}, QStringLiteral("Viewfinder not supported\r\n")},
        {4, {}, QStringLiteral("Release not supported on this camera\r\n")},
        {0x40000004, QStringLiteral("RegisterEventCallbackFunction"),
         QStringLiteral("Callback could not be registered (81): Device busy\r\n")},
        {0x40000004, QStringLiteral("EnterReleaseControl"),
         QStringLiteral("Could not take control of camera (81): Device busy\r\n")},
    };
    for (const Case& c : cases) {
        TestCanonSdk::Setup setup = SteppedSdk();
        setup.capabilities = c.capabilities;
        TestCanonSdk sdk(setup);
        if (!c.failing.isEmpty())
            sdk.Fail(c.failing, CanonSdk::DeviceBusy);
        CanonCameras cameras(sdk);
        cameras.CanonSDKInit();
        StringList names;
        cameras.GetCanonDevices(names, nullptr);
        // A fresh ErrorDetails after the device list, so that the lines compared come from opening
        // the camera alone.
        ErrorDetails errors;
        EXPECT_EQ(cameras.GetCanonCamera(QStringLiteral("Test Camera"), &errors), nullptr);
        EXPECT_EQ(errors.ErrorMsg(), c.lines);
        EXPECT_EQ(CanonHelpers::CurrentCamera(), nullptr);
        // The camera dropped after a failed Init gives the camera back.
        EXPECT_EQ(sdk.OpenSources(), 0) << c.lines.toStdString();
    }
}

TEST_F(CanonCameraTest, PropertyReadFailuresShowTheirMessage)
{
    m_sdk.Fail(QStringLiteral("GetDevicePropertyData"), 80);
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(m_notifier.Shown(), QStringLiteral("Error: No prop for 8"));
    // The failed read does not end the opening by itself. It is shown to the user, then the
    // capabilities are judged without it, and the release check adds its line and stops before the
    // viewfinder's.
    EXPECT_EQ(m_errors.ErrorMsg(), QStringLiteral("Release not supported on this camera\r\n"));
}

TEST_F(CanonCameraTest, GrabModeShowsTheNewestFrameUnscaled)
{
    auto camera = Open();
    QImage picture;
    ErrorDetails errors;
    // Outside grab mode the refusal has a line. That sets it apart from a missing frame further
    // down, which gives False alone, so a caller polling for frames can tell the two cases apart
    // by the error text.
    EXPECT_FALSE(camera->GetNextPreviewIntoPicture(picture, &errors));
    EXPECT_EQ(errors.ErrorMsg(), QStringLiteral("Not in grab mode\r\n"));
    errors.Clear();

    ASSERT_TRUE(camera->StartGrabMode(&errors, 0));
    EXPECT_EQ(camera->CurrentStatus(), CanonGeneric::GrabMode);
    // No frame yet: False and no line.
    EXPECT_FALSE(camera->GetNextPreviewIntoPicture(picture, &errors));
    EXPECT_TRUE(errors.IsEmpty());

    ASSERT_TRUE(m_sdk.Step());
    ASSERT_TRUE(camera->GetNextPreviewIntoPicture(picture, &errors));
    // An empty picture takes the size of the frame.
    EXPECT_EQ(picture.size(), QSize(320, 240));
    // The frame number is read back from the picture itself, which proves that this very frame was
    // delivered and not an earlier one.
    EXPECT_EQ(TestCaptureDevice::FrameNumberOf(picture), m_sdk.FrameNumber());
    // The newest frame again, in the top-left corner of a larger picture.
    m_sdk.Step();
    QImage larger(400, 300, QImage::Format_RGB32);
    larger.fill(Qt::red);
    ASSERT_TRUE(camera->GetNextPreviewIntoPicture(larger, &errors));
    EXPECT_EQ(TestCaptureDevice::FrameNumberOf(larger.copy(0, 0, 320, 240)), m_sdk.FrameNumber());
    // The corner lies outside the 320 by 240 of the frame, so it must keep its red: the larger
    // picture is neither replaced nor filled by scaling.
    EXPECT_EQ(larger.pixel(399, 299), QColor(Qt::red).rgb());
    EXPECT_TRUE(errors.IsEmpty());
}

TEST_F(CanonCameraTest, GrabModeTouchesTheZoomOnlyWhenAsked)
{
    auto camera = Open();
    // A zoom of 0 means that the camera keeps the zoom it has. The error target may be null, as
    // here.
    ASSERT_TRUE(camera->StartGrabMode(nullptr, 0));
    EXPECT_EQ(m_sdk.Calls().filter(QStringLiteral("Zoom")), QStringList());
    // Without this stop the next start would find the camera in grab mode already and leave the
    // zoom as it is.
    camera->StopGrabMode();
    ASSERT_TRUE(camera->StartGrabMode(nullptr, 6));
    EXPECT_EQ(m_sdk.Zoom(), 6u);
    m_sdk.ClearCalls();
    // Already in grab mode: the camera is left alone.
    EXPECT_TRUE(camera->StartGrabMode(nullptr, 3));
    EXPECT_TRUE(m_sdk.Calls().isEmpty());
}

TEST_F(CanonCameraTest, GrabModeFailuresAddTheirLines)
{
    auto camera = Open();
    ErrorDetails errors;
    // The failure codes are given in decimal and appear in the lines in hexadecimal: 134 becomes
    // 86, and 129 below becomes 81.
    m_sdk.Fail(QStringLiteral("SetZoomPos"), 134);
    EXPECT_FALSE(camera->StartGrabMode(&errors, 5));
    // Failing with 0 lifts the failure, so the second attempt gets past the zoom and reaches the
    // viewfinder. Both lines gather in the same ErrorDetails because it is not cleared in between.
    m_sdk.Fail(QStringLiteral("SetZoomPos"), 0);
    m_sdk.Fail(QStringLiteral("StartViewfinder"), 129);
    EXPECT_FALSE(camera->StartGrabMode(&errors, 5));
    EXPECT_EQ(errors.ErrorMsg(), QStringLiteral("Cannot set zoom level (86): Device invalid parameter\r\n"
                                                "Cannot start viewfinder (81): Device busy\r\n"));
    EXPECT_EQ(camera->CurrentStatus(), CanonGeneric::Idle);
}

TEST_F(CanonCameraTest, SendsTheFlashCodeWithTheCurrentCompensation)
{
    struct Case
    {
        qint32 mode;
        bool redEye;
        QString sent;
    };
    // Mode 1 is sent as 2 and mode 2 as 1, and red-eye adds 4: mode 1 with red-eye gives 2 + 4 =
    // 6, mode 2 gives 1 + 4 = 5. Off stays 0 whatever red-eye says, and the unknown mode 9 is
    // treated as mode 2.
    const Case cases[] = {
        {0, false, QStringLiteral("0")}, {0, true, QStringLiteral("0")},  {1, false, QStringLiteral("2")},
        {1, true, QStringLiteral("6")},  {2, false, QStringLiteral("1")}, {2, true, QStringLiteral("5")},
        {9, true, QStringLiteral("5")},
    };
    auto camera = Open();
    for (const Case& c : cases) {
        m_sdk.ClearCalls();
        EXPECT_TRUE(camera->SetFlashMode(c.mode, c.redEye, nullptr));
        EXPECT_EQ(m_sdk.Calls(), QStringList{QStringLiteral("SetFlashSetting ") + c.sent + QStringLiteral(" 0")});
    }
    ErrorDetails errors;
    // SetFlashMode reads the existing setting first, because the camera takes flash and
    // compensation together and the compensation must be kept. When that read fails, the change is
    // refused with a line of its own.
    m_sdk.Fail(QStringLiteral("GetFlashSetting"), 7);
    EXPECT_FALSE(camera->SetFlashMode(1, false, &errors));
    EXPECT_EQ(errors.ErrorMsg(), QStringLiteral("Could not get existing flash mode (7): Not supported\r\n"));
}

TEST_F(CanonCameraTest, ChangesZoomAndCompensationOnlyWhenTheyDiffer)
{
    auto camera = Open();
    // 1 and 24 are the values that the stepped camera starts with, so neither call may send
    // anything.
    EXPECT_TRUE(camera->SetZoomLevel(1, nullptr));
    EXPECT_TRUE(camera->SetCompensation(24, nullptr));
    EXPECT_TRUE(m_sdk.Calls().filter(QStringLiteral("Set")).isEmpty());
    EXPECT_TRUE(camera->SetZoomLevel(4, nullptr));
    EXPECT_TRUE(camera->SetCompensation(16, nullptr));
    EXPECT_EQ(m_sdk.Calls().filter(QStringLiteral("Set")),
              (QStringList{QStringLiteral("SetZoomPos 4"), QStringLiteral("SetExposureComp 16")}));

    // A refused level is still the camera's: the next grab mode tries it again.
    ErrorDetails errors;
    // 81 in decimal, hence the 51 in the line below; it is not the 81 of a busy device seen in
    // other lines.
    m_sdk.Fail(QStringLiteral("SetExposureComp"), 81);
    EXPECT_FALSE(camera->SetCompensation(32, &errors));
    EXPECT_EQ(errors.ErrorMsg(), QStringLiteral("Cannot set compensation level (51): Property mismatch\r\n"));
    m_sdk.Fail(QStringLiteral("SetExposureComp"), 0);
    ASSERT_TRUE(camera->StartGrabMode(nullptr, 0));
    EXPECT_EQ(m_sdk.Exposure(), 32u);
}

TEST_F(CanonCameraTest, ListsTheCompensationStepsWithTheirTexts)
{
    TestCanonSdk::Setup setup = SteppedSdk();
    // The levels run downwards in eighths of a stop around 24, which is 0. 19 is 5 below and reads
    // + 2/3; 37 is 13 above, one stop of 8 and the same 5, and reads - 1 2/3. 7 fits no step and
    // is listed as an error, and 255 has a text of its own.
    setup.compensationLevels = {0, 7, 19, 24, 37, 48, 255};
    TestCanonSdk sdk(setup);
    CanonCameras cameras(sdk);
    cameras.CanonSDKInit();
    StringList names;
    cameras.GetCanonDevices(names, nullptr);
    auto camera = cameras.GetCanonCamera(QStringLiteral("Test Camera"), nullptr);
    ASSERT_NE(camera, nullptr);
    RList values;
    StringList texts;
    // Fills two lists in step: the value at a position belongs to the text at the same position.
    camera->GetCompensationLevels(values, texts);
    QStringList listed;
    for (int i = 1; i <= texts.Count(); ++i)
        listed.append(QString::number(values.Items(i).ToLong()) + QLatin1Char('=') + texts.Items(i));
    EXPECT_EQ(listed.join(QLatin1Char(',')),
              QStringLiteral("0=+ 3,7=(Error),19=+ 2/3,24=0,37=- 1 2/3,48=- 3,255=(NA)"));
}

TEST_F(CanonCameraTest, TakesThePictureIntoTheFile)
{
    auto camera = Open();
    const QString file = RUtils::TempFilePath(QStringLiteral("pvtemp.jpg"));
    // A picture left by an earlier run would satisfy the size check even if nothing was written
    // now.
    QFile::remove(file);
    ErrorDetails errors;
    // The camera is idle here: taking a picture over the SDK needs no grab mode first.
    ASSERT_TRUE(camera->TakePicture(file, &errors));
    EXPECT_EQ(QImageReader(file).size(), QSize(1600, 1200));
    // The first two calls, OpenSource and EnterReleaseControl, belong to opening the camera and
    // are skipped. The kind of data must be selected before the release, and the picture is
    // fetched after it.
    EXPECT_EQ(m_sdk.Calls().mid(2, 3).join(QLatin1Char(',')),
              QStringLiteral("SelectReleaseDataKind 2,Release,GetReleasedData"));

    struct Case
    {
        QString failing;
        QString line;
    };
    const Case cases[] = {
        {QStringLiteral("SelectReleaseDataKind"), QStringLiteral("Setting image kind (81): Device busy\r\n")},
        {QStringLiteral("Release"), QStringLiteral("Taking picture (81): Device busy\r\n")},
        {QStringLiteral("GetReleasedData"), QStringLiteral("Could not get transfered picture (81): Device busy\r\n")},
    };
    for (const Case& c : cases) {
        ErrorDetails failed;
        m_sdk.Fail(c.failing, CanonSdk::DeviceBusy);
        EXPECT_FALSE(camera->TakePicture(file, &failed));
        EXPECT_EQ(failed.ErrorMsg(), c.line);
        // Lifts the failure again; otherwise the next case would stop at this earlier step and
        // never reach its own.
        m_sdk.Fail(c.failing, 0);
    }
}

TEST_F(CanonCameraTest, TheDisconnectEventEndsGrabModeAndPictures)
{
    auto camera = Open();
    ASSERT_TRUE(camera->StartGrabMode(nullptr, 0));
    camera->StopGrabMode();
    // An event other than the disconnect must leave the status alone.
    m_sdk.SendEvent(0x40001);
    EXPECT_EQ(camera->CurrentStatus(), CanonGeneric::Idle);
    // The status changes through the callback registered when the camera was opened, without a
    // call on the camera itself.
    m_sdk.SendEvent(CanonCamera::DisconnectedEvent);
    EXPECT_EQ(camera->CurrentStatus(), CanonGeneric::Disconnected);
    ErrorDetails errors;
    // Both refusals go to the same ErrorDetails, so the text below holds one line from each call,
    // in this order.
    EXPECT_FALSE(camera->StartGrabMode(&errors, 0));
    EXPECT_FALSE(camera->TakePicture(RUtils::TempFilePath(QStringLiteral("pvtemp.jpg")), &errors));
    EXPECT_EQ(errors.ErrorMsg(), QStringLiteral("Cannot enter grab mode, camera not idle\r\nNot in grab mode\r\n"));
}

TEST_F(CanonCameraTest, ACameraTheSdkCannotOpenGoesToTheComponent)
{
    TestCanonSdk::Setup setup = SteppedSdk();
    // The camera is still listed by name, but opening it fails, which is what sends GetCanonCamera
    // to the component.
    setup.unopenable = {QStringLiteral("Test Camera")};
    TestCanonSdk sdk(setup);
    CanonCameras cameras(sdk, [this] { return std::make_unique<TestRCComponent>(m_rc); });
    cameras.CanonSDKInit();
    StringList names;
    cameras.GetCanonDevices(names, nullptr);
    ErrorDetails errors;
    auto camera = cameras.GetCanonCamera(QStringLiteral("Test Camera"), &errors);
    ASSERT_NE(dynamic_cast<CanonRCCamera*>(camera.get()), nullptr);
    // When the component takes over, the failed open is not reported; the caller sees a plain
    // success.
    EXPECT_TRUE(errors.IsEmpty());
    EXPECT_EQ(camera->CameraName(), QStringLiteral("Test Camera"));
    // The maximum comes from the component's camera: 4, where the same camera over the SDK has 10.
    EXPECT_EQ(camera->MaximumZoom(), 4);
    EXPECT_EQ(CanonHelpers::CurrentCamera(), camera.get());

    // Without a component the failed open is the line.
    CanonCameras bare(sdk);
    bare.CanonSDKInit();
    bare.GetCanonDevices(names, nullptr);
    EXPECT_EQ(bare.GetCanonCamera(QStringLiteral("Test Camera"), &errors), nullptr);
    EXPECT_EQ(errors.ErrorMsg(), QStringLiteral("Could not open Test Camera (D0): USB device is locked\r\n"));
}

TEST_F(CanonCameraTest, TheRemoteControlCameraForwardsToTheComponent)
{
    // The camera owns the component from here on; the test can still watch and steer it through
    // m_rc.
    CanonRCCamera camera(std::make_unique<TestRCComponent>(m_rc));
    EXPECT_TRUE(camera.IsFeatureSupported(1));
    EXPECT_FALSE(camera.IsFeatureSupported(2));
    camera.Init(0, &m_errors);
    ASSERT_TRUE(camera.StartGrabMode(&m_errors, 3));
    // Mode and red-eye go to the component as they are, logged as 2 and 1. The code 5 that the SDK
    // path makes of the same pair does not appear here.
    EXPECT_TRUE(camera.SetFlashMode(2, true, &m_errors));
    EXPECT_TRUE(camera.TakePicture(QStringLiteral("x.jpg"), &m_errors));
    camera.Disconnect();
    EXPECT_TRUE(m_errors.IsEmpty());
    // Taking a picture focuses first, and Disconnect stops the running viewfinder before it closes
    // the camera.
    EXPECT_EQ(m_rc.calls.join(QLatin1Char(',')),
              QStringLiteral("OpenCamera,GetCameraInfo,StartViewfinder 3,SetFlash 2 1,"
                             "Focus,TakePictureToFile,StopViewfinder,CloseCamera"));
    EXPECT_FALSE(camera.TakePicture(QStringLiteral("x.jpg"), &m_errors));
    EXPECT_EQ(m_errors.ErrorMsg(), QStringLiteral("Not in grab mode\r\n"));
}

TEST_F(CanonCameraTest, TheRemoteControlCameraAddsOneLinePerFailingCall)
{
    m_rc.failing = {QStringLiteral("OpenCamera")};
    CanonRCCamera camera(std::make_unique<TestRCComponent>(m_rc));
    camera.Init(0, &m_errors);
    EXPECT_EQ(m_errors.ErrorMsg(), QStringLiteral("OpenCamera (81): Device busy\r\n"));
    EXPECT_EQ(camera.MaximumZoom(), 4);

    // The component reads m_rc at the time of the call, so a change here acts on a component that
    // was handed over before.
    m_rc.failing = {QStringLiteral("Focus")};
    ErrorDetails errors;
    EXPECT_FALSE(camera.TakePicture(QStringLiteral("x.jpg"), &errors));
    EXPECT_EQ(errors.ErrorMsg(), QStringLiteral("Focus (81): Device busy\r\n"));
    // The status is asked of the component and translated: its 3 comes out as Disconnected.
    m_rc.status = 3;
    EXPECT_EQ(camera.CurrentStatus(), CanonGeneric::Disconnected);
}

TEST_F(CanonCameraTest, TheRemoteControlCameraListsFixedSizesAndSteps)
{
    CanonRCCamera camera(std::make_unique<TestRCComponent>(m_rc));
    RPairList sizes;
    // An entry from before, to prove that the list is emptied before the fixed sizes are added.
    sizes.Add(Variant(qint32(9)), Variant(QStringLiteral("Huge")));
    camera.GetImageQualityLevels(sizes);
    QStringList listed;
    for (int i = 1; i <= sizes.Count(); ++i)
        listed.append(QString::number(sizes.Keys(i).ToLong()) + QLatin1Char('=') + sizes.Values(i).ToText());
    EXPECT_EQ(listed.join(QLatin1Char(',')), QStringLiteral("0=Large,7=Medium,2=Small"));

    RList values;
    StringList texts;
    camera.GetCompensationLevels(values, texts);
    // Called twice on purpose: lists that were not emptied would hold 12 entries instead of 6.
    camera.GetCompensationLevels(values, texts);
    ASSERT_EQ(texts.Count(), 6);
    EXPECT_EQ(texts.Items(2), QStringLiteral(" 0 "));
    EXPECT_EQ(values.Items(6).ToLong(), 32);
}

} // namespace
