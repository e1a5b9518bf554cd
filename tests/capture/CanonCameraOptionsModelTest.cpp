// The camera settings dialog's model: the entries chosen from the settings, entries missing from
// the lists, the image sizes, red-eye cleared by "Off", and what OK writes back.
#include "capture/CanonCameraOptionsModel.h"

#include <gtest/gtest.h>

namespace {

// Each test fills a CaptureSettings, builds the dialog's model on it, and compares the rows the
// model selects with the numbers that Accept writes back into the same settings. The model works
// in rows while the settings hold numbers, so a stored number without an entry falls back to a
// row, and Accept replaces it with that row's number. Nothing reaches the settings checks before
// Accept has run.
TEST(CanonCameraOptionsModelTest, SelectsTheStoredEntriesOrTheFirst)
{
    struct Case
    {
        qint32 flash;
        qint32 powerDown;
        int flashRow;
        int powerRow;
        qint32 storedPowerDown;
    };
    const Case cases[] = {
        {2, 300, 2, 4, 300},
        {1, 1, 1, 1, 1},
        // No such entries: "Off" stays selected, and OK stores its number.
        {7, 45, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CaptureSettings settings;
        settings.Flash = c.flash;
        settings.PowerDown = c.powerDown;
        CanonCameraOptionsModel model(settings);
        EXPECT_EQ(model.Flash(), c.flashRow) << c.flash;
        EXPECT_EQ(model.PowerSave(), c.powerRow) << c.powerDown;
        model.Accept();
        EXPECT_EQ(settings.PowerDown, c.storedPowerDown);
        // The expected number is looked up in the model's own entries, so flash 7, which has no
        // entry, must come back as the number of row 0.
        EXPECT_EQ(settings.Flash, CanonCameraOptionsModel::FlashEntries().at(c.flashRow).number);
    }
}

TEST(CanonCameraOptionsModelTest, ImageSizesSelectTheStoredCodeOrTheLast)
{
    struct Case
    {
        qint16 stored;
        int row;
        qint16 accepted;
    };
    // The rows hold 0, 7 and 2 in that order: 7 is found in row 1, while 5 is missing and takes
    // the last row, whose 2 is then stored.
    const Case cases[] = {{7, 1, 7}, {5, 2, 2}, {0, 0, 0}};
    for (const Case& c : cases) {
        CaptureSettings settings;
        settings.ImageQualityValues->Add(Variant(qint32(0)), Variant(QStringLiteral("Large")));
        settings.ImageQualityValues->Add(Variant(qint32(7)), Variant(QStringLiteral("Medium")));
        settings.ImageQualityValues->Add(Variant(qint32(2)), Variant(QStringLiteral("Small")));
        settings.ImageQuality = c.stored;
        CanonCameraOptionsModel model(settings);
        EXPECT_TRUE(model.ImageSizeEnabled());
        EXPECT_EQ(model.ImageSize(), c.row) << c.stored;
        model.Accept();
        EXPECT_EQ(settings.ImageQuality, c.accepted);
    }

    // With no sizes listed there is no row to fall back to, so Accept must leave the stored 4
    // alone.
    CaptureSettings none;
    none.ImageQuality = 4;
    CanonCameraOptionsModel empty(none);
    EXPECT_FALSE(empty.ImageSizeEnabled());
    empty.Accept();
    EXPECT_EQ(none.ImageQuality, 4);
}

TEST(CanonCameraOptionsModelTest, FlashOffClearsRedEye)
{
    CaptureSettings settings;
    settings.Flash = 1;
    CanonCameraOptionsModel model(settings);
    model.SetRedEye(true);
    model.SelectFlash(2);
    EXPECT_TRUE(model.RedEye());
    model.SelectFlash(0);
    EXPECT_FALSE(model.RedEye());
    model.Accept();
    EXPECT_FALSE(settings.RedEye);
    EXPECT_EQ(settings.Flash, 0);
}

} // namespace
