// The camera SDK on libgphoto2, without a camera: the result codes of the library's errors, the
// exposure codes of compensations, detection finding no camera, and the library's folder driver
// on a temporary folder, whose files transfer and are deleted while it offers neither viewfinder
// nor shutter.
#include "capture/GPhoto2CanonSdk.h"
#include "capture/CanonCameras.h"
#include "foundation/ErrorDetails.h"
#include "foundation/RecordingNotifier.h"
#include "foundation/StringList.h"

#include <QFile>
#include <QTemporaryDir>
#include <gphoto2/gphoto2-port-result.h>
#include <gphoto2/gphoto2-result.h>
#include <gtest/gtest.h>

namespace {

TEST(GPhoto2CanonSdkTest, MapsTheLibrarysErrorsToResultCodes)
{
    // A positive library result counts as success just like GP_OK, hence 1 gives 0. Two different
    // errors, no USB device found and unknown model, share code 128, and a number the library does
    // not define falls back to 2.
    const std::pair<int, quint32> cases[] = {
        {GP_OK, 0},
        {1, 0},
        {GP_ERROR_IO_USB_CLAIM, 208},
        {GP_ERROR_NOT_SUPPORTED, 7},
        {GP_ERROR_CAMERA_BUSY, 129},
        {GP_ERROR_IO_USB_FIND, 128},
        {GP_ERROR_MODEL_NOT_FOUND, 128},
        {GP_ERROR_FILE_NOT_FOUND, 34},
        {GP_ERROR_NO_SPACE, 132},
        {-9999, 2},
    };
    for (const auto& [gphoto, code] : cases)
        EXPECT_EQ(GPhoto2CanonSdk::MapResult(gphoto), code) << gphoto;
}

TEST(GPhoto2CanonSdkTest, CompensationCodesAreEightAStepFromTwentyFour)
{
    // The code is 24 minus eight times the compensation, rounded to a whole number: 0.3 gives 21.6
    // and so 22, 0.333 gives 21.3 and so 21, and -1.5 gives 36. It does not go below 0: 3 reaches
    // it exactly, and 5 would give -16 but stays at 0.
    const std::pair<double, quint32> cases[] = {
        {0, 24}, {1, 16}, {-1, 32}, {0.3, 22}, {0.333, 21}, {-0.667, 29}, {-1.5, 36}, {3, 0}, {-3, 48}, {5, 0},
    };
    for (const auto& [ev, code] : cases)
        EXPECT_EQ(GPhoto2CanonSdk::CompensationCode(ev), code) << ev;
}

TEST(GPhoto2CanonSdkTest, NoPortNoHolder)
{
    // A disk port is no USB device, and the second port names a device that is not expected to
    // exist. Both give an empty string and not an error.
    EXPECT_EQ(GPhoto2CanonSdk::HolderOfPort(QStringLiteral("disk:/tmp")), QString());
    EXPECT_EQ(GPhoto2CanonSdk::HolderOfPort(QStringLiteral("usb:999,999")), QString());
}

TEST(GPhoto2CanonSdkTest, DetectsNoCameraHere)
{
    GPhoto2CanonSdk sdk;
    // Works on the SDK by reference, so the SDK is declared first and outlives it.
    CanonCameras cameras(sdk);
    ASSERT_TRUE(cameras.CanonSDKInit());
    StringList names;
    ErrorDetails errors;
    // Finding no camera is a success with an empty list. The call returns true and leaves the
    // errors empty, so callers have to look at the count.
    EXPECT_TRUE(cameras.GetCanonDevices(names, &errors));
    EXPECT_EQ(names.Count(), 0);
    EXPECT_TRUE(errors.IsEmpty());
    // Searching again detects again on the same library state.
    cameras.CanonSDKKill();
    EXPECT_TRUE(cameras.CanonSDKInit());
    EXPECT_TRUE(cameras.GetCanonDevices(names, &errors));
    // The missing files are joined into the failure message, so a machine with an incomplete
    // library installation names what it lacks.
    EXPECT_TRUE(sdk.MissingFiles().isEmpty()) << sdk.MissingFiles().join(QLatin1Char(' ')).toStdString();
}

// Fixture around a temporary folder that the library treats as a camera. SetUp puts one file into
// it, starts the SDK and checks that the folder is detected under its configured name, so the
// tests can open it by that name.
class FolderCameraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        QFile jpeg(m_folder.filePath(QStringLiteral("a.jpg")));
        ASSERT_TRUE(jpeg.open(QIODevice::WriteOnly));
        // Written and closed before the SDK starts, so the file is complete on disk when the
        // driver reads the folder.
        jpeg.write(m_bytes);
        jpeg.close();
        ASSERT_TRUE(m_cameras.CanonSDKInit());
        StringList names;
        // The error details are optional, so null is passed where the test does not read them.
        ASSERT_TRUE(m_cameras.GetCanonDevices(names, nullptr));
        ASSERT_GE(names.Count(), 1);
        // The list counts from 1, so the first camera found is item 1.
        EXPECT_EQ(names.Items(1), QStringLiteral("Folder camera"));
    }

    RecordingNotifier m_notifier;
    ScopedNotifier m_useNotifier{m_notifier};
    // Has to stay above m_sdk, whose initialiser takes the folder's path; members are initialised
    // in the order of their declaration.
    QTemporaryDir m_folder;
    // Begins and ends with the JPEG markers but is no decodable picture, which does not matter, as
    // files are moved as bytes. The length is 4 marker bytes, 23 of text and 2 at the end.
    const QByteArray m_bytes = QByteArray("\xFF\xD8\xFF\xE0 not much of a picture \xFF\xD9", 29);
    // One configured camera: the name shown to the user, the library's model name for its folder
    // driver, and the port, which is "disk:" followed by the folder.
    GPhoto2CanonSdk m_sdk{{{QStringLiteral("Folder camera"), QStringLiteral("Directory Browse"),
                            QStringLiteral("disk:") + m_folder.path()}}};
    CanonCameras m_cameras{m_sdk};
};

TEST_F(FolderCameraTest, AFileTransfersWholeAndLeavesTheCamera)
{
    CanonSdk::SourceInfo source{QByteArrayLiteral("Folder camera")};
    CanonSdk::Handle handle = 0;
    ASSERT_EQ(m_sdk.OpenSource(source, handle), CanonSdk::Ok);
    // The copy goes into the same folder under another name, so the later check on a.jpg sees only
    // the removal of the source.
    const QString target = m_folder.filePath(QStringLiteral("copy.jpg"));
    ASSERT_EQ(m_sdk.TransferFile(handle, QStringLiteral("/"), QStringLiteral("a.jpg"), target), CanonSdk::Ok);
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // Comparing all the bytes would reveal a transfer that is cut short or altered.
    EXPECT_EQ(copy.readAll(), m_bytes);
    EXPECT_FALSE(QFile::exists(m_folder.filePath(QStringLiteral("a.jpg"))));
    // Transferring moves the file, so a second attempt finds nothing and returns 34, the code for
    // a file not found.
    EXPECT_EQ(m_sdk.TransferFile(handle, QStringLiteral("/"), QStringLiteral("a.jpg"), target), 34u);

    // The folder driver has neither viewfinder nor shutter.
    quint32 number = 0;
    EXPECT_EQ(m_sdk.Release(handle, true, nullptr, 0, 1, number), CanonSdk::NotSupported);
    EXPECT_EQ(m_sdk.StartViewfinder(handle, 1, nullptr, 0), CanonSdk::NotSupported);
    quint32 zoom = 0;
    EXPECT_NE(m_sdk.GetZoomPos(handle, zoom), CanonSdk::Ok);
    EXPECT_EQ(m_sdk.CloseSource(handle), CanonSdk::Ok);
}

TEST_F(FolderCameraTest, OpensNoCameraWithoutTheShutter)
{
    ErrorDetails errors;
    // Detection lists the folder, but opening it as a camera asks for the shutter. Without one the
    // caller gets null and the reason in the error details, whose line ends in a carriage return
    // and line feed.
    EXPECT_EQ(m_cameras.GetCanonCamera(QStringLiteral("Folder camera"), &errors), nullptr);
    EXPECT_EQ(errors.ErrorMsg(), QStringLiteral("Release not supported on this camera\r\n"));
}

} // namespace
