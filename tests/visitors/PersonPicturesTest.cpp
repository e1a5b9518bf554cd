// Person pictures on both engines: the capture window chosen by the settings, a capture's photo
// and settings written back, no capture window at all, picture files (a cancelled choice, one too
// large to decode) and the scanner on SANE's test backend.
#include "FrontDeskFixture.h"

#include "../platform/SaneConfiguration.h"

#include "capture/LbxImage.h"
#include "foundation/Registry.h"
#include "foundation/SettingsSandbox.h"
#include "platform/SaneScanner.h"
#include "rendering/QorImage.h"
#include "rendering/Storage.h"
#include "visitors/PersonPictures.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

using PersonPictures::CaptureWindow;

// The control m_target shows its picture in m_photo, so the tests read m_photo to see whether a
// picture arrived and m_target.SaveFileName to see which file it came from. Capture windows, file
// chooser and scanner are registered for the whole program, which is why TearDown takes them out.
class PersonPicturesTest : public FrontDeskTest
{
protected:
    void SetUp() override
    {
        FrontDeskTest::SetUp();
        m_target.ImageCtl = &m_photo;
    }
    void TearDown() override
    {
        // A capture left registered here would be found by a later test such as
        // WithoutACaptureWindowNoPhotoIsTaken, which relies on there being none.
        for (CaptureWindow window :
             {CaptureWindow::VisitorGrab, CaptureWindow::MultiScreenUser, CaptureWindow::CanonGrabNosePoint,
              CaptureWindow::GrabNosePoint, CaptureWindow::MultiGrabNosePoint})
            PersonPictures::RegisterCaptureWindow(window, nullptr);
        PersonPictures::SetFileChooser(nullptr);
        Storage::Instance().SetScanner(nullptr);
        FrontDeskTest::TearDown();
    }
    // A capture window that takes a photo of the given colour, or is cancelled.
    static PersonPictures::Capture Taking(bool taken, const QString& device = QStringLiteral("Camera 2"))
    {
        // Both values are captured by copy, because the returned function is called after Taking
        // has ended. A cancelled capture returns before it touches the settings.
        return [taken, device](CaptureSettings& settings) {
            if (!taken)
                return false;
            // Device and zoom both change, so a test can tell which of the two was written back.
            settings.Device = device;
            settings.Zoom = 3;
            QImage photo(60, 80, QImage::Format_RGB32);
            photo.fill(Qt::darkRed);
            // The photo is handed over through the capture file, not through the settings. A
            // failed save counts as no photo taken.
            return photo.save(PersonPictures::CaptureFile(), "JPEG");
        };
    }
    qint16 StoredZoom()
    {
        // Read through a new object, so the result is what the database holds and not what
        // m_target has in memory.
        LbxImage stored;
        QString prefix;
        stored.LoadSettings(Db(), prefix);
        return stored.Settings.Zoom;
    }

    SettingsSandbox m_settings;
    QTemporaryDir m_folder;
    QorImage m_photo;
    LbxImage m_target;
};

TEST_P(PersonPicturesTest, TheSettingsChooseTheCaptureWindow)
{
    struct Case
    {
        qint32 style;
        bool canon;
        bool dual;
        CaptureWindow window;
    };
    // With style 1 the canon setting wins over dual, and dual matters only without it. With style
    // 0 canon alone changes nothing, but together with dual it gives MultiScreenUser.
    const Case cases[] = {
        {0, false, false, CaptureWindow::VisitorGrab},       {0, true, false, CaptureWindow::VisitorGrab},
        {0, true, true, CaptureWindow::MultiScreenUser},     {1, true, false, CaptureWindow::CanonGrabNosePoint},
        {1, true, true, CaptureWindow::CanonGrabNosePoint},  {1, false, false, CaptureWindow::GrabNosePoint},
        {1, false, true, CaptureWindow::MultiGrabNosePoint},
    };
    for (const Case& c : cases) {
        CaptureSettings settings;
        settings.Style = c.style;
        settings.UseCanon = c.canon;
        EXPECT_EQ(PersonPictures::ChooseCaptureWindow(settings, c.dual), c.window)
            << c.style << " " << c.canon << " " << c.dual;
    }
}

TEST_P(PersonPicturesTest, WithoutACaptureWindowNoPhotoIsTaken)
{
    EXPECT_FALSE(LbxBASADO::TakePicture(m_target));
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages().front().text,
              QStringLiteral("There are no capture devices on your system so video cannot be captured."));
    EXPECT_TRUE(m_photo.IsBlank());
}

TEST_P(PersonPicturesTest, ACaptureLoadsThePhotoAndWritesBackWhatItMay)
{
    struct Case
    {
        const char* name;
        bool taken;
        bool supervisor;
        bool canon;
        bool loaded;
        qint16 zoom;
        const char* device;
    };
    // The cases share one database and their order matters. An operator's capture stores the new
    // device but leaves zoom at 1; a supervisor's stores zoom 3 as well. The last case finds that
    // 3 already stored, and its device stays "Camera 1" although the capture set "Camera 2".
    const Case cases[] = {
        {"cancelled", false, true, false, false, 1, "Camera 1"},
        {"by an operator", true, false, false, true, 1, "Camera 2"},
        {"by a supervisor", true, true, false, true, 3, "Camera 2"},
        {"with the camera", true, false, true, true, 3, "Camera 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, since an earlier one may have stored "Camera 2". The zoom is
        // not reset.
        Registry::SaveString(QStringLiteral("Settings"), QStringLiteral("VideoDevice"), QStringLiteral("Camera 1"));
        LobbrixState::Program().OperatorIsSupervisor = c.supervisor;
        const CaptureWindow window = c.canon ? CaptureWindow::CanonGrabNosePoint : CaptureWindow::VisitorGrab;
        PersonPictures::RegisterCaptureWindow(window, Taking(c.taken));
        if (c.canon) {
            LbxImage canon;
            QString prefix;
            // Loading first keeps the other stored settings, the zoom among them, when they are
            // saved again. Style 1 with canon chooses CanonGrabNosePoint whatever the value of
            // dual, so the window registered above is the one used.
            canon.LoadSettings(Db(), prefix);
            canon.Settings.Style = 1;
            canon.Settings.UseCanon = true;
            canon.SaveSettings(Db(), prefix);
        }
        // Otherwise the photo of the case before would pass for a newly loaded one.
        m_photo.Blank();
        EXPECT_EQ(LbxBASADO::TakePicture(m_target), c.taken) << Messages().toStdString();
        // The name is set even when the capture is cancelled; only the picture tells whether a
        // photo was loaded.
        EXPECT_EQ(m_target.SaveFileName, PersonPictures::CaptureFile());
        EXPECT_TRUE(m_target.SaveFileName.endsWith(QStringLiteral("/lbxtemp.jpg")));
        EXPECT_EQ(!m_photo.IsBlank(), c.loaded);
        EXPECT_EQ(StoredZoom(), c.zoom);
        EXPECT_EQ(Registry::GetString(QStringLiteral("Settings"), QStringLiteral("VideoDevice"), QString()),
                  QString::fromLatin1(c.device));
    }
}

TEST_P(PersonPicturesTest, PictureFilesAreChosenAndTooLargeOnesRefused)
{
    // Cancelled: nothing changes.
    PersonPictures::SetFileChooser([](const PersonPictures::FileDialog& dialog) {
        EXPECT_EQ(dialog.title, QStringLiteral("Load Picture"));
        // An empty path is the chooser's way of saying that the dialog was cancelled.
        return QString();
    });
    EXPECT_FALSE(LbxBASADO::LoadPictureFromFile(m_target));
    EXPECT_TRUE(m_photo.IsBlank());
    EXPECT_TRUE(m_target.SaveFileName.isEmpty());

    QImage small(30, 40, QImage::Format_RGB32);
    small.fill(Qt::blue);
    const QString smallFile = m_folder.filePath(QStringLiteral("small.bmp"));
    ASSERT_TRUE(small.save(smallFile));
    PersonPictures::SetFileChooser([&](const PersonPictures::FileDialog&) { return smallFile; });
    EXPECT_TRUE(LbxBASADO::LoadPictureFromFile(m_target));
    EXPECT_EQ(m_photo.Picture().size(), QSize(30, 40));
    EXPECT_EQ(m_target.SaveFileName, smallFile);

    // 8001 x 8001 pixels are more than 64 megapixels; the small file on disk is not decoded.
    QImage large(8001, 8001, QImage::Format_Mono);
    // Mono takes one bit a pixel, so these 64,016,001 pixels need only about 8 MB here, and a
    // single colour compresses to a small PNG.
    large.fill(0);
    const QString largeFile = m_folder.filePath(QStringLiteral("large.png"));
    ASSERT_TRUE(large.save(largeFile));
    PersonPictures::SetFileChooser([&](const PersonPictures::FileDialog&) { return largeFile; });
    // A refusal comes as an exception, while a cancelled choice just returns false. The control
    // still names the small file afterwards, so a refused picture does not replace the file name.
    EXPECT_THROW(LbxBASADO::LoadPictureFromFile(m_target), LbxError);
    EXPECT_EQ(m_target.SaveFileName, smallFile);
}

TEST_P(PersonPicturesTest, TheScannerScansIntoTheControl)
{
    SaneConfiguration configuration(
        "test\n", "number_of_devices 1\nmode Gray\ndepth 8\nresolution 50.0\ntest-picture \"Grid\"\ngeometry_min 0.0\n"
                  "geometry_max 200.0\ngeometry_quant 1.0\ntl_x 0.0\ntl_y 0.0\nbr_x 80.0\nbr_y 100.0\n");
    struct Case
    {
        const char* name;
        bool device;
    };
    // The case with the device comes first, because the other takes the backends away and nothing
    // in the loop puts them back.
    for (const Case& c : {Case{"the test backend", true}, Case{"no device", false}}) {
        SCOPED_TRACE(c.name);
        if (!c.device)
            configuration.SetBackends("");
        // Each case gets a new scanner, made after the backends are settled, so nothing found in
        // the first case carries over.
        Storage::Instance().SetScanner(std::make_unique<SaneScanner>(SaneScanner::Choice{}));
        m_photo.Blank();
        m_notifier.Clear();
        EXPECT_EQ(LbxBASADO::ScanPicture(m_target), c.device) << Messages().toStdString();
        EXPECT_EQ(!m_photo.IsBlank(), c.device);
        if (c.device) {
            // The scan area is 80 mm wide at 50 dots an inch: 80 / 25.4 * 50 is about 157 pixels.
            // The margin of 2 leaves room for rounding.
            EXPECT_NEAR(m_photo.Picture().width(), 157, 2);
            EXPECT_TRUE(m_notifier.Messages().empty());
        } else {
            ASSERT_EQ(m_notifier.Messages().size(), 1u);
            EXPECT_EQ(m_notifier.Messages().front().title, QStringLiteral("Scan"));
            EXPECT_EQ(m_notifier.Messages().front().text, QStringLiteral("No Scanner Devices Found."));
        }
        // The scanner goes while the configuration, a local of this test, still exists; TearDown
        // would come too late for that.
        Storage::Instance().SetScanner(nullptr);
    }
}

// Each test above runs once on either engine, with a fixture of its own each time.
INSTANTIATE_TEST_SUITE_P(Engines, PersonPicturesTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
