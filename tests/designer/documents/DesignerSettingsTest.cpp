// The designer's settings at start: defaults, folders, the version text and "AppPath".
#include "designer/documents/DesignerSettings.h"

#include "designer/documents/DesignerUtilities.h"
#include "foundation/Registry.h"
#include "foundation/SettingsSandbox.h"

#include <gtest/gtest.h>

namespace {

const QString General = QStringLiteral("General");
const QString Locations = QStringLiteral("Locations");

// The minor number is padded to two digits and the last number to four, so 2, 1, 7 gives
// "2.01.0007". Padding only ever adds: 12345 is longer than four digits and stays whole.
TEST(DesignerSettingsTest, VersionTexts)
{
    EXPECT_EQ(DesignerSettings::MakeVersionText(2, 1, 7), QStringLiteral("2.01.0007"));
    EXPECT_EQ(DesignerSettings::MakeVersionText(1, 2, 34), QStringLiteral("1.02.0034"));
    EXPECT_EQ(DesignerSettings::MakeVersionText(10, 12, 12345), QStringLiteral("10.12.12345"));
}

TEST(DesignerSettingsTest, DefaultsWithNothingStored)
{
    // The sandbox has to stand before LoadSettings reads, as the defaults below hold only while
    // nothing is stored.
    SettingsSandbox sandbox(QStringLiteral("Brinlay"));
    DesignerSettings settings;
    settings.LoadSettings(QStringLiteral("/opt/qor/bin/brinlay"), 2, 1, 7);
    EXPECT_TRUE(settings.UnitsMetric);
    EXPECT_TRUE(settings.AutoSize);
    EXPECT_EQ(settings.AlignTool, 0);
    EXPECT_EQ(settings.LastColour, 255);
    EXPECT_EQ(settings.LastColourName, QStringLiteral("Red"));
    // Colours are packed as red + 256 * green + 65536 * blue. The major grid is thus red 212,
    // green 208, blue 208, and the 255 of LastColour above is full red with no green or blue,
    // which matches its name.
    EXPECT_EQ(settings.GridMajorColour, 212 + 256 * 208 + 65536 * 208);
    EXPECT_EQ(settings.GridMinorColour, 232 + 256 * 228 + 65536 * 220);
    // The folder is the program's path cut after its last slash. It keeps that slash, so
    // "Templates/" can be joined straight on to it.
    EXPECT_EQ(settings.AppFolder, QStringLiteral("/opt/qor/bin/"));
    EXPECT_EQ(settings.TemplatesFolder, QStringLiteral("/opt/qor/bin/Templates/"));
    EXPECT_EQ(settings.DesignsFolder, API::GetMyDocumentsPath());
    EXPECT_EQ(settings.VersionText, QStringLiteral("2.01.0007"));
    EXPECT_FALSE(settings.PictavoInstalled);
    EXPECT_FALSE(settings.HorvMagMode);
}

TEST(DesignerSettingsTest, StoredValuesAndFolders)
{
    SettingsSandbox sandbox(QStringLiteral("Brinlay"));
    Registry::SaveBool(General, QStringLiteral("UnitsMetric"), false);
    // 65280 is 255 * 256, full green in the packed form, so the number and the name stored next
    // agree.
    Registry::SaveLong(General, QStringLiteral("LastColour"), Variant(65280));
    Registry::SaveString(General, QStringLiteral("LastColourName"), QStringLiteral("Green"));
    // One folder is stored without a closing slash and the other with it. Both must be read back
    // with exactly one, because file names are joined straight on.
    Registry::SaveString(Locations, QStringLiteral("Templates"), QStringLiteral("/srv/templates"));
    Registry::SaveString(Locations, QStringLiteral("Designs"), QStringLiteral("/srv/designs/"));
    Registry::CreateKey(QStringLiteral("Software\\VB and VBA Program Settings\\LOBRX\\General"),
                        Registry::RootKey::HKEY_CURRENT_USER);
    // LobbrixInstalled follows from this value under another program's key. Nothing is stored for
    // Pictavo, so its flag stays false in the same load.
    Registry::WriteKeyValue(QStringLiteral("Software\\VB and VBA Program Settings\\LOBRX\\General"),
                            QStringLiteral("Version"), Variant(QStringLiteral("5")), Registry::REG_SZ);

    DesignerSettings settings;
    settings.LoadSettings(QStringLiteral("/opt/qor/bin/brinlay"), 1, 0, 0);
    EXPECT_FALSE(settings.UnitsMetric);
    EXPECT_EQ(settings.LastColour, 65280);
    EXPECT_EQ(settings.LastColourName, QStringLiteral("Green"));
    EXPECT_EQ(settings.TemplatesFolder, QStringLiteral("/srv/templates/"));
    EXPECT_EQ(settings.DesignsFolder, QStringLiteral("/srv/designs/"));
    EXPECT_TRUE(settings.LobbrixInstalled);
    EXPECT_FALSE(settings.PictavoInstalled);
}

TEST(DesignerSettingsTest, AppPathNamesTheCopyStartedLast)
{
    SettingsSandbox sandbox(QStringLiteral("Brinlay"));
    // Both loads write to the same key and the later one wins. The versions are equal, so only the
    // program path tells the two copies apart.
    DesignerSettings first;
    first.LoadSettings(QStringLiteral("/opt/one/brinlay"), 1, 0, 0);
    DesignerSettings second;
    second.LoadSettings(QStringLiteral("/opt/two/brinlay"), 1, 0, 0);
    // The value is the whole program path, not the folder kept in AppFolder.
    EXPECT_EQ(
        Registry::GetStringAbs(QStringLiteral("Software\\Qor\\Brinlay\\General"), QStringLiteral("AppPath"), QString()),
        QStringLiteral("/opt/two/brinlay"));
}

} // namespace
