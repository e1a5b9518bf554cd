// The capture rectangle's geometry, the picture description and the clones of a photo target,
// without a database; the station's settings loaded and saved on both engines.
#include "database/DatabaseFixture.h"
#include "foundation/SettingsSandbox.h"

#include "capture/LbxImage.h"
#include "database/LbxAdminDatabase.h"
#include "foundation/Registry.h"
#include "rendering/QorImage.h"

namespace {

// Covers the capture settings from plain arithmetic to storage. The first tests need no database:
// they set fields, call one geometry, clone or description method and compare the outcome. The
// later ones share a fixture that runs them on both engines; they write through the admin object
// and read through the image, or the reverse, so that the stored token names are checked as well
// as the values. The name passed to load and save is both input and output: an empty one is
// replaced by the station's prefix, and later calls reuse it.
TEST(CaptureSettingsGeometryTest, HeightSetsTheWidthByTheAspect)
{
    struct Case
    {
        qint32 aspect;
        float width;
    };
    // Portrait makes the width 0.8 of the height, 50 * 0.8 = 40; the irregular aspect gets the
    // same width as the square one.
    for (const Case c : {Case{CaptureSettings::SquareAspect, 50}, Case{CaptureSettings::PortraitAspect, 40},
                         Case{CaptureSettings::IrregularAspect, 50}}) {
        CaptureSettings settings;
        settings.Aspect = c.aspect;
        settings.SetHeight(50);
        EXPECT_FLOAT_EQ(settings.Width, c.width) << c.aspect;
        EXPECT_FLOAT_EQ(settings.Height, 50);
    }
}

TEST(CaptureSettingsGeometryTest, PixelPositionsArePercentagesOfTheFrameHeightRoundedHalfToEven)
{
    CaptureSettings settings;
    settings.Aspect = CaptureSettings::PortraitAspect;
    settings.Height = 64;
    settings.LeftPos = 1;
    settings.TopPos = 1;
    // Height is assigned directly above, so the width of 51.2 must come from this call: 64 * 0.8.
    settings.InitPixelPositions(640, 480);
    EXPECT_FLOAT_EQ(settings.Width, 51.2f);
    // Horizontal values use the frame's height too: 1 % of 480 is 4.8, so x is 5, where the width
    // of 640 would give 6. The width is 51.2 % of 480 = 245.76, rounded to 246, and the height 64
    // % = 307.2, rounded to 307.
    EXPECT_EQ(QRect(settings.pX, settings.pY, settings.pW, settings.pH), QRect(5, 5, 246, 307));

    // 12.5 % of 100 pixels is 12.5: even 12; 13.5 % is 13.5: even 14.
    settings.Aspect = CaptureSettings::SquareAspect;
    settings.LeftPos = 12.5;
    settings.TopPos = 13.5;
    settings.InitPixelPositions(100, 100);
    EXPECT_EQ(settings.pX, 12);
    EXPECT_EQ(settings.pY, 14);
}

TEST(CaptureSettingsGeometryTest, TheRectangleIsMovedInsideThePicture)
{
    struct Case
    {
        QRect rectangle;
        QSize picture;
        QPoint placed;
    };
    // A rectangle that sticks out is pushed back by its own size: 640 - 100 = 540 and 480 - 100 =
    // 380. For the one 700 wide that would be -60, so the position stops at 0. In the last case
    // 32000 + 32000 does not fit 16 bits, and the right answer is 32767 - 32000 = 767.
    const Case cases[] = {
        {{-7, 10, 100, 100}, {640, 480}, {0, 10}},
        {{600, 10, 100, 100}, {640, 480}, {540, 10}},
        {{20, -3, 100, 100}, {640, 480}, {20, 0}},
        {{20, 470, 100, 100}, {640, 480}, {20, 380}},
        // Larger than the picture: at its edge, never before it.
        {{30, 30, 700, 500}, {640, 480}, {0, 0}},
        // Sums beyond 16 bits are no overflow.
        {{32000, 32000, 32000, 32000}, {32767, 32767}, {767, 767}},
    };
    for (const Case& c : cases) {
        CaptureSettings settings;
        settings.pX = qint16(c.rectangle.x());
        settings.pY = qint16(c.rectangle.y());
        settings.pW = qint16(c.rectangle.width());
        settings.pH = qint16(c.rectangle.height());
        settings.EnsureInBounds(qint16(c.picture.width()), qint16(c.picture.height()));
        EXPECT_EQ(QPoint(settings.pX, settings.pY), c.placed) << c.rectangle.x() << "," << c.rectangle.y();
        // Only the position may change; even a rectangle larger than the picture keeps its size.
        EXPECT_EQ(QSize(settings.pW, settings.pH), c.rectangle.size());
    }
}

TEST(CaptureSettingsCloneTest, ClonesShareOnlyTheImageQualityList)
{
    QorImage photo;
    LbxImage image;
    image.ImageCtl = &photo;
    image.RecordId = 12;
    image.SaveFileName = QStringLiteral("/tmp/lbxtemp.jpg");
    image.Settings.Style = 1;
    image.Settings.Device = QStringLiteral("Camera");
    image.Settings.GrabStatusMessage = QStringLiteral("Ready");
    image.Settings.pW = 99;

    LbxImage clone = image.Clone();
    // The clone refers to the same picture control, not to a copy of it.
    EXPECT_EQ(clone.ImageCtl, &photo);
    EXPECT_EQ(clone.RecordId, 12);
    // The file name and the grab message belong to one capture and start empty in the clone, while
    // the record and the other settings checked here are carried over.
    EXPECT_TRUE(clone.SaveFileName.isEmpty());
    EXPECT_EQ(clone.Settings.Style, 1);
    EXPECT_EQ(clone.Settings.Device, QStringLiteral("Camera"));
    EXPECT_EQ(clone.Settings.pW, 99);
    EXPECT_TRUE(clone.Settings.GrabStatusMessage.isEmpty());

    clone.Settings.Style = 0;
    clone.Settings.Height = 80;
    // The quality list is one object held by both, so an entry added through the clone also
    // appears in the original, unlike the style and height changed just before.
    clone.Settings.ImageQualityValues->Add(Variant(1), Variant(QStringLiteral("Fine")));
    EXPECT_EQ(image.Settings.Style, 1);
    EXPECT_FLOAT_EQ(image.Settings.Height, 0);
    EXPECT_EQ(image.Settings.ImageQualityValues->Count(), 1);
    EXPECT_EQ(image.Settings.ImageQualityValues.get(), clone.Settings.ImageQualityValues.get());
}

TEST(CaptureSettingsDescriptionTest, ThePictureIsDescribedBySizeAndAspect)
{
    struct Case
    {
        QSize size;
        const char* text;
    };
    // The last number is height divided by width: 720 / 1280 = 0.5625 gives 1:0.56. The two
    // 300-wide cases enclose the limit for a square: 302 / 300 is about 1.007 and still counts,
    // 303 / 300 = 1.01 does not.
    const Case cases[] = {
        {{640, 480}, "Image: 640x480, Aspect: Landscape"}, {{1280, 720}, "Image: 1280x720, Aspect: 1:0.56"},
        {{300, 302}, "Image: 300x302, Aspect: Square"},    {{400, 500}, "Image: 400x500, Aspect: Portrait"},
        {{300, 303}, "Image: 300x303, Aspect: 1:1.01"},
    };
    QorImage photo;
    LbxImage image;
    // The three states without a usable picture come in this order on purpose: no control, a
    // control never given a picture, and one given a null picture. Blank can only be seen before
    // the first SetPicture.
    EXPECT_EQ(image.ValueAsText(), QStringLiteral("Error 91"));
    image.ImageCtl = &photo;
    EXPECT_EQ(image.ValueAsText(), QStringLiteral("Blank"));
    photo.SetPicture(QImage());
    EXPECT_EQ(image.ValueAsText(), QStringLiteral("Invalid"));
    for (const Case& c : cases) {
        photo.SetPicture(QImage(c.size, QImage::Format_RGB32));
        EXPECT_EQ(image.ValueAsText(), QString::fromLatin1(c.text));
    }
}

class CaptureSettingsTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, because the admin object needs the database it opens.
        DatabaseTest::SetUp();
        m_admin.Init(Db());
    }

    SettingsSandbox m_settings;
    LbxAdminDatabase m_admin;
};

TEST_P(CaptureSettingsTest, AnEmptyNameReadsTheStationsTokensAndGetsThePrefix)
{
    // The three values differ so that the style read back tells which prefix was used. A given
    // name is put directly before the token, as in DeskStyle; the underscore is part of the
    // station's own prefix.
    m_admin.SetAdminLong(QStringLiteral("StationImg1_Style"), 1);
    m_admin.SetAdminLong(QStringLiteral("DeskStyle"), 2);
    m_admin.SetAdminLong(QStringLiteral("StationImg3_Style"), 3);

    LbxImage image;
    QString name;
    image.LoadSettings(Db(), name);
    EXPECT_EQ(name, QStringLiteral("StationImg1_"));
    EXPECT_EQ(image.Settings.Style, 1);

    name = QStringLiteral("Desk");
    image.LoadSettings(Db(), name);
    EXPECT_EQ(name, QStringLiteral("Desk"));
    EXPECT_EQ(image.Settings.Style, 2);

    // The station's site code is its own setting, not the program's current one.
    ASSERT_TRUE(Registry::SaveLong(QStringLiteral("Settings"), QStringLiteral("SiteCode"), Variant(3)));
    // Without clearing, the name would still be Desk and the changed site code would play no part.
    name.clear();
    image.LoadSettings(Db(), name);
    EXPECT_EQ(name, QStringLiteral("StationImg3_"));
    EXPECT_EQ(image.Settings.Style, 3);
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

// The stored fields of the settings as one text, so that a difference names its field.
std::string Stored(const CaptureSettings& s)
{
    // Each arg fills the lowest marker left, so the calls must stay in the order of the numbers.
    // Booleans come out as 0 or 1. Width is left out because it is not stored.
    return QStringLiteral("Style %1, Aspect %2, CanFloat %3, LeftPos %4, TopPos %5, Height %6, UseCanon %7, "
                          "Zoom %8, Flash %9, RedEye %10, PowerDown %11, Compensation %12, ImmediateGrab %13, "
                          "ImageQuality %14")
        .arg(s.Style)
        .arg(s.Aspect)
        .arg(s.AreaCanFloat)
        .arg(s.LeftPos)
        .arg(s.TopPos)
        .arg(s.Height)
        .arg(s.UseCanon)
        .arg(s.Zoom)
        .arg(s.Flash)
        .arg(s.RedEye)
        .arg(s.PowerDown)
        .arg(s.Compensation)
        .arg(s.DoImmediateGrab)
        .arg(s.ImageQuality)
        .toStdString();
}

TEST_P(CaptureSettingsTest, MissingTokensGiveTheDefaultsAndWidthWaitsForSetHeight)
{
    LbxImage image;
    // An odd value that loading must leave alone: the width is not derived from the loaded height
    // until SetHeight is called.
    image.Settings.Width = 33;
    QString name;
    image.LoadSettings(Db(), name);
    EXPECT_EQ(Stored(image.Settings), "Style 0, Aspect 0, CanFloat 0, LeftPos 1, TopPos 1, Height 64, UseCanon 0, "
                                      "Zoom 1, Flash 1, RedEye 1, PowerDown 1, Compensation 16, ImmediateGrab 0, "
                                      "ImageQuality 1");
    EXPECT_FLOAT_EQ(image.Settings.Width, 33);

    // A new object's values differ from those defaults where the table says so.
    EXPECT_EQ(Stored(CaptureSettings()), "Style 0, Aspect 0, CanFloat 0, LeftPos 0, TopPos 0, Height 0, UseCanon 0, "
                                         "Zoom 1, Flash 0, RedEye 0, PowerDown 0, Compensation 24, ImmediateGrab 0, "
                                         "ImageQuality 1");
}

TEST_P(CaptureSettingsTest, SavedSettingsReadBackWithSizesRoundedHalfToEven)
{
    LbxImage image;
    // A reference, so the later change to the height reaches the second save through the same
    // image.
    CaptureSettings& s = image.Settings;
    // Every value set here reads back different from the default for a missing token, so a field
    // that was not saved or not loaded would show up.
    s.Style = 1;
    s.Aspect = 1;
    s.AreaCanFloat = true;
    // Halves next to an even and an odd number tell the rounding apart: 2.5 goes down to 2 and 3.5
    // up to 4, where rounding halves up would give 3 and 4.
    s.LeftPos = 2.5f;
    s.TopPos = 3.5f;
    s.Height = 62.5f;
    s.UseCanon = true;
    s.Zoom = 3;
    s.Flash = 2;
    s.RedEye = false;
    s.PowerDown = 0;
    s.Compensation = 20;
    s.DoImmediateGrab = true;
    s.ImageQuality = 2;
    QString name;
    image.SaveSettings(Db(), name);
    EXPECT_EQ(name, QStringLiteral("StationImg1_"));

    // A fresh object, so that the values can only come from the database.
    LbxImage back;
    back.LoadSettings(Db(), name);
    EXPECT_EQ(Stored(back.Settings), "Style 1, Aspect 1, CanFloat 1, LeftPos 2, TopPos 4, Height 62, UseCanon 1, "
                                     "Zoom 3, Flash 2, RedEye 0, PowerDown 0, Compensation 20, ImmediateGrab 1, "
                                     "ImageQuality 2");

    s.Height = 63.5f;
    image.SaveSettings(Db(), name);
    // Read by its full token to check the stored number itself: 63.5 goes up to the even 64, while
    // 62.5 above went down to 62.
    EXPECT_EQ(m_admin.GetAdminLong(QStringLiteral("StationImg1_Height"), 0), 64);
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

// Runs each TEST_P of the fixture once per engine, with the engine's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, CaptureSettingsTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
