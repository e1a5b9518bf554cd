// The Canon path's helpers: the SDK's error texts by the code's low ten bits, the one line a
// failed call adds, the SDK callbacks reaching only the current camera, and the neutral camera.
#include "capture/CanonHelpers.h"
#include "capture/CanonGeneric.h"
#include "foundation/ErrorDetails.h"
#include "foundation/RList.h"
#include "foundation/RPairList.h"
#include "foundation/StringList.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

using CanonHelpers::AddCanonError;
using CanonHelpers::CanonErrorText;

// Feeds raw SDK codes through the text lookup and through the error line that carries its texts,
// then drives the SDK callbacks by hand and looks at what a recording camera kept. The current
// camera is state shared by all callers of the helpers, so the callback tests change it under a
// guard that puts the earlier one back. The last test runs the base camera class itself, which
// refuses requests without reporting an error.
const QString Unknown = QStringLiteral("Unknown error ");

TEST(CanonErrorTextTest, NamesTheErrorNumberInTheLowTenBits)
{
    struct Case
    {
        quint32 code;
        QString text;
    };
    // The lookup masks the code but the fallback does not: 0x400 | 129 is 1153, whose low ten bits
    // are 129, so the text is found; 0x400 alone leaves number 0, which has none, so all of 1024
    // is printed. The fallback prints the code as a signed number, which makes 0x80000000 | 12
    // come out as -2147483636.
    const Case cases[] = {
        {34, QStringLiteral("File not found")},
        {0x00FF0000u | 34, QStringLiteral("File not found")},
        {0x400u | 129, QStringLiteral("Device busy")},
        {1, QStringLiteral("Not Implemented")},
        {243, QStringLiteral("Invalid ID")},
        {172, QStringLiteral("End of stream ")},
        {193, QStringLiteral("Communication  disconnected")},
        {208, QStringLiteral("USB device is locked")},
        // Numbers without a text give the whole code, not the number.
        {12, Unknown + "12"},
        {0, Unknown + "0"},
        {82, Unknown + "82"},
        {244, Unknown + "244"},
        {0x400u, Unknown + "1024"},
        {0x400u | 12, Unknown + "1036"},
        {0x80000000u | 12, Unknown + "-2147483636"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CanonErrorText(c.code), c.text) << "code " << c.code;
}

TEST(CanonErrorTextTest, HasTextsForEightyFourNumbersAllBelow244)
{
    QList<quint32> named;
    // 0x400 is the first value beyond ten bits, so the loop meets every number the lookup can tell
    // apart. It counts upwards, which is why the first and last entries of the list are also the
    // smallest and largest named numbers.
    for (quint32 number = 0; number < 0x400; ++number) {
        if (!CanonErrorText(number).startsWith(Unknown))
            named.append(number);
    }
    EXPECT_EQ(named.size(), 84);
    EXPECT_EQ(named.first(), 1u);
    EXPECT_EQ(named.last(), 243u);
}

TEST(AddCanonErrorTest, AddsOneLineWithTheHexadecimalCode)
{
    struct Case
    {
        quint32 code;
        QString context;
        QString lines;
    };
    // The number in brackets is the whole code in upper-case hexadecimal without a prefix, while
    // the text comes from the low ten bits: 0x80000022 is shown in full but reads as number 34. An
    // empty context gets the general wording instead, and code 0 means success, so it adds no line
    // with or without a context.
    const Case cases[] = {
        {129, QStringLiteral("Taking picture"), QStringLiteral("Taking picture (81): Device busy\r\n")},
        {129, QString(), QStringLiteral("Canon SDK Error 81: Device busy\r\n")},
        {171, QStringLiteral("Setting image kind"), QStringLiteral("Setting image kind (AB): Stream bad options\r\n")},
        {0x80000022u, QString(), QStringLiteral("Canon SDK Error 80000022: File not found\r\n")},
        {12, QStringLiteral("Cannot set zoom level"),
         QStringLiteral("Cannot set zoom level (C): Unknown error 12\r\n")},
        // A context holding a placeholder is copied as it is.
        {7, QStringLiteral("Step %1"), QStringLiteral("Step %1 (7): Not supported\r\n")},
        {0, QStringLiteral("Taking picture"), QString()},
        {0, QString(), QString()},
    };
    for (const Case& c : cases) {
        ErrorDetails errors;
        AddCanonError(&errors, c.code, c.context);
        EXPECT_EQ(errors.ErrorMsg(), c.lines) << "code " << c.code << " context " << c.context.toStdString();
    }
}

TEST(AddCanonErrorTest, IgnoresAMissingList)
{
    // There is nothing to compare here: the test passes when the call returns without touching the
    // null list.
    AddCanonError(nullptr, 129, QStringLiteral("Taking picture"));
}

// Keeps the arguments of the two calls the callbacks forward. Frames are kept as bare pointers, so
// a test compares addresses and must keep the buffer alive itself.
class RecordingCamera : public CanonGeneric
{
public:
    void CameraEvent(quint32 eventId) override { events.append(eventId); }
    void ViewfinderDataAvailable(const uchar* frame) override { frames.append(frame); }

    QList<quint32> events;
    QList<const uchar*> frames;
};

// Puts back the current camera a test found, however the test ends.
class CurrentCameraGuard
{
public:
    // The earlier camera is read in the initializer list, before the body replaces it; the other
    // way round the guard would restore its own camera.
    explicit CurrentCameraGuard(CanonGeneric* camera) : m_previous(CanonHelpers::CurrentCamera())
    {
        CanonHelpers::SetCurrentCamera(camera);
    }
    ~CurrentCameraGuard() { CanonHelpers::SetCurrentCamera(m_previous); }

private:
    CanonGeneric* m_previous;
};

TEST(CanonCallbacksTest, ReachOnlyTheCurrentCameraAndAlwaysAnswerZero)
{
    const uchar frame[54] = {};
    RecordingCamera current;
    RecordingCamera other;
    {
        // With no current camera the callbacks still have to answer 0, and neither recorder may
        // see the event or the frame.
        CurrentCameraGuard none(nullptr);
        EXPECT_EQ(CanonHelpers::CameraEventCallback(0x4000D, 0, 0, 100), 0u);
        EXPECT_EQ(CanonHelpers::ViewfinderCallback(frame, sizeof frame, 1, 0), 0u);
    }
    {
        CurrentCameraGuard guard(&current);
        EXPECT_EQ(CanonHelpers::CameraEventCallback(0x4000D, 5, 4, 100), 0u);
        // A null frame is answered with 0 but not passed on, so the list of frames checked below
        // holds just the one real buffer.
        EXPECT_EQ(CanonHelpers::ViewfinderCallback(nullptr, 0, 1, 0), 0u);
        EXPECT_EQ(CanonHelpers::ViewfinderCallback(frame, sizeof frame, 1, 0), 0u);
        EXPECT_EQ(CanonHelpers::ReleaseCallback(50, 1, 0), 0u);
    }
    EXPECT_EQ(current.events, QList<quint32>{0x4000D});
    EXPECT_EQ(current.frames, QList<const uchar*>{frame});
    EXPECT_TRUE(other.events.isEmpty());
    EXPECT_TRUE(other.frames.isEmpty());
}

TEST(CanonCallbacksTest, ADestroyedCurrentCameraIsNoLongerCurrent)
{
    // Declared before the cameras, so it is destroyed after them and its restored value is not
    // cleared by their destructors.
    CurrentCameraGuard guard(nullptr);
    RecordingCamera kept;
    {
        RecordingCamera destroyed;
        CanonHelpers::SetCurrentCamera(&destroyed);
    }
    EXPECT_EQ(CanonHelpers::CurrentCamera(), nullptr);

    CanonHelpers::SetCurrentCamera(&kept);
    {
        // Destroying a camera that is not the current one must leave the current one in place.
        RecordingCamera otherDestroyed;
    }
    EXPECT_EQ(CanonHelpers::CurrentCamera(), &kept);
}

TEST(CanonGenericTest, TheNeutralCameraIsDisconnectedAndDoesNothing)
{
    CanonGeneric camera;
    ErrorDetails errors;
    QImage picture(320, 240, QImage::Format_RGB32);
    // A known colour shows at the end that the refused preview left the caller's picture alone.
    picture.fill(Qt::red);
    RList values;
    StringList texts;
    RPairList levels;

    camera.SetCameraName(QStringLiteral("Canon PowerShot"));
    camera.Init(1, &errors);
    EXPECT_EQ(camera.CurrentStatus(), CanonGeneric::Disconnected);
    EXPECT_EQ(camera.CameraName(), QString());
    EXPECT_FALSE(camera.IsFeatureSupported(CanonGeneric::ImageSizes));
    EXPECT_FALSE(camera.StartGrabMode(&errors, 0));
    EXPECT_FALSE(camera.SetFlashMode(2, true, &errors));
    EXPECT_FALSE(camera.GetNextPreviewIntoPicture(picture, &errors));
    EXPECT_FALSE(camera.TakePicture(QStringLiteral("pvtemp.jpg"), &errors));
    EXPECT_FALSE(camera.SetZoomLevel(3, &errors));
    EXPECT_FALSE(camera.SetCompensation(8, &errors));
    EXPECT_EQ(camera.MaximumZoom(), 0);
    camera.GetCompensationLevels(values, texts);
    camera.GetImageQualityLevels(levels);
    EXPECT_EQ(values.Count(), 0);
    EXPECT_EQ(texts.Count(), 0);
    EXPECT_EQ(levels.Count(), 0);
    EXPECT_TRUE(errors.IsEmpty());
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::red));
}

} // namespace
