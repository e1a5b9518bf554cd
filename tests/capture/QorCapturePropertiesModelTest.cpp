// The capture settings page's model over a database of the tests: the camera choice and its
// lists, the monitor list and its stored number, the test captures and what they store, and the
// registry values SaveSettings writes.
#include "database/DatabaseFixture.h"
#include "foundation/SettingsSandbox.h"

#include "capture/QorCapturePropertiesModel.h"
#include "database/LbxAdminDatabase.h"
#include "foundation/Registry.h"

#include <gtest/gtest.h>

namespace {

// Drives the settings page's model and watches the places it can write to: the image's settings it
// was given, the registry and the admin values in the database. The fixture passes three callbacks
// as the test captures; they note which one was asked for and alter the settings they get. Init
// binds the model to the image and loads the page, so it comes before any other call. Choosing the
// camera shows in the image's settings at once, while the stored values are expected to wait for
// SaveSettings.
const QString Settings = QStringLiteral("Settings");

Monitor MonitorOf(qint32 handle, int width, int height)
{
    Monitor monitor;
    monitor.SetHandle(handle);
    monitor.SetWidth(width);
    monitor.SetHeight(height);
    return monitor;
}

const QList<Monitor> TwoMonitors{MonitorOf(11, 1920, 1080), MonitorOf(22, 1280, 1024)};

class QorCapturePropertiesModelTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, as Db() is used right after it.
        DatabaseTest::SetUp();
        m_admin.Init(Db());
        // Differs from the 50 that a test capture sets, so a kept rectangle can be told from a
        // dropped one.
        m_image.Settings.Height = 64;
    }

    // Loads the same model again over the same image, as if the page were reopened: changes in
    // m_image survive, and a reference returned earlier still names this one model.
    QorCapturePropertiesModel& Init(const QStringList& devices = {QStringLiteral("Cam A"), QStringLiteral("Cam B")},
                                    const QList<Monitor>& monitors = TwoMonitors, qint32 main = 11)
    {
        m_model.Init(m_image, Db(), devices, monitors, main);
        return m_model;
    }

    // Each test capture sets the rectangle and says whether it took a photo.
    bool Tested(const char* window, CaptureSettings& settings)
    {
        m_tests.append(QString::fromLatin1(window));
        // Copied before the changes below, so the tests see what the model handed over.
        m_tested = settings;
        // The values change even when m_taken is false; it is up to the model to drop them when no
        // photo was taken.
        settings.LeftPos = 7;
        settings.Height = 50;
        settings.PowerDown = 30;
        return m_taken;
    }

    SettingsSandbox m_settings;
    LbxAdminDatabase m_admin;
    LbxImage m_image;
    QStringList m_tests;
    CaptureSettings m_tested;
    bool m_taken = true;
    // The order decides which capture the model runs: standard style, click style, camera. The
    // callbacks read m_taken when they run, so a test can change it after the model is built.
    QorCapturePropertiesModel m_model{{
        [this](CaptureSettings& s) { return Tested("standard", s); },
        [this](CaptureSettings& s) { return Tested("click", s); },
        [this](CaptureSettings& s) { return Tested("camera", s); },
    }};
};

TEST_P(QorCapturePropertiesModelTest, TheCameraWorksOnlyInTheClickStyle)
{
    // Stored before Init, which looks the name up in the device list: Cam B is at index 1.
    Registry::SaveString(Settings, QStringLiteral("VideoDevice"), QStringLiteral("Cam B"));
    QorCapturePropertiesModel& model = Init();
    EXPECT_EQ(model.SelectedDevice(), 1);
    EXPECT_TRUE(model.ListsEnabled());
    model.ChooseCanon();
    EXPECT_EQ(model.Style(), CaptureSettings::DefinedAreaStyle);
    // Choosing the camera also clears the video device; -1 means no selection.
    EXPECT_EQ(model.SelectedDevice(), -1);
    EXPECT_FALSE(model.ListsEnabled());
    EXPECT_TRUE(model.ImmediateGrabEnabled());
    EXPECT_TRUE(m_image.Settings.UseCanon);
    EXPECT_EQ(m_image.Settings.Style, CaptureSettings::DefinedAreaStyle);
    model.SetStyle(CaptureSettings::DefinedAreaStyle);
    model.ChooseVideoDevice();
    EXPECT_TRUE(model.ListsEnabled());
    EXPECT_EQ(model.Style(), CaptureSettings::DefinedAreaStyle);
    EXPECT_FALSE(m_image.Settings.UseCanon);

    // Stored with the camera, the page opens with the lists disabled.
    m_image.Settings.UseCanon = true;
    // A style that does not go with the camera: the page must show the click style while the image
    // keeps what was stored.
    m_image.Settings.Style = CaptureSettings::StandardStyle;
    QorCapturePropertiesModel& again = Init();
    EXPECT_FALSE(again.ListsEnabled());
    EXPECT_EQ(again.Style(), CaptureSettings::DefinedAreaStyle);
    // Loading copies nothing back.
    EXPECT_EQ(m_image.Settings.Style, CaptureSettings::StandardStyle);
}

TEST_P(QorCapturePropertiesModelTest, ListsTheMonitorsAndChoosesTheVisitors)
{
    struct Case
    {
        qint32 stored; // 0: none stored
        qint32 main;
        int selected;
    };
    // The stored number counts from 1, the selection from 0. With none stored and main 11, the
    // other monitor is chosen, index 1. A stored 3 is beyond two monitors and gives index 0; a
    // stored 2 gives index 1 although 22 is the main monitor. Main 99 is not in the list, which
    // also gives index 0.
    const Case cases[] = {{0, 11, 1}, {0, 22, 0}, {3, 11, 0}, {2, 22, 1}, {0, 99, 0}};
    for (const Case& c : cases) {
        if (c.stored != 0)
            Registry::SaveLong(Settings, QStringLiteral("DualMonitorNumber"), Variant(c.stored));
        QorCapturePropertiesModel& model = Init({}, TwoMonitors, c.main);
        EXPECT_EQ(model.SelectedMonitor(), c.selected) << c.stored << " " << c.main;
        EXPECT_TRUE(model.DualEnabled());
        // The sandbox lasts for the whole test, so the number must go before a case that expects
        // none.
        Registry::DeleteValue(Settings, QStringLiteral("DualMonitorNumber"));
    }
    // The last case had main 99, which matches neither monitor, so no entry carries the mark.
    EXPECT_EQ(m_model.MonitorEntries(),
              (QStringList{QStringLiteral("1.  1920x1080"), QStringLiteral("2.  1280x1024")}));
    Init({}, TwoMonitors, 22);
    EXPECT_EQ(m_model.MonitorEntries().at(1), QStringLiteral("2.  1280x1024 (this monitor)"));

    // One monitor: dual-screen mode off and fixed; saving stores it as 0 and leaves the rest.
    Registry::SaveLong(Settings, QStringLiteral("DualScreenMode"), Variant(qint32(1)));
    QorCapturePropertiesModel& single = Init({}, {MonitorOf(11, 1920, 1080)});
    EXPECT_FALSE(single.DualEnabled());
    EXPECT_FALSE(single.DualScreenMode());
    single.SetMessage(QStringLiteral("changed"));
    single.SaveSettings();
    // The default of 9 tells a stored 0 from a missing value.
    EXPECT_EQ(Registry::GetLong(Settings, QStringLiteral("DualScreenMode"), 9), 0);
    // The changed message was not written: with nothing stored, the default comes back.
    EXPECT_EQ(Registry::GetString(Settings, QStringLiteral("DualScreenMessage"), QStringLiteral("none")),
              QStringLiteral("none"));
}

TEST_P(QorCapturePropertiesModelTest, SavesTheDeviceAndTheDualScreenValues)
{
    Registry::SaveString(Settings, QStringLiteral("VideoDevice"), QStringLiteral("Old"));
    QorCapturePropertiesModel& model = Init();
    // Old is not among the devices, so nothing is selected, and saving in that state must not
    // overwrite the stored name.
    EXPECT_EQ(model.SelectedDevice(), -1);
    model.SaveSettings();
    EXPECT_EQ(Registry::GetString(Settings, QStringLiteral("VideoDevice"), QString()), QStringLiteral("Old"));

    model.SelectDevice(0);
    model.SetDualScreenMode(true);
    model.SelectMonitor(1);
    model.SetMessage(QStringLiteral("Smile"));
    model.SetAspect(CaptureSettings::PortraitAspect);
    model.SaveSettings();
    EXPECT_EQ(Registry::GetString(Settings, QStringLiteral("VideoDevice"), QString()), QStringLiteral("Cam A"));
    EXPECT_EQ(Registry::GetLong(Settings, QStringLiteral("DualScreenMode"), 0), 1);
    // Index 1 on the page is stored as monitor number 2.
    EXPECT_EQ(Registry::GetLong(Settings, QStringLiteral("DualMonitorNumber"), 0), 2);
    EXPECT_EQ(Registry::GetString(Settings, QStringLiteral("DualScreenMessage"), QString()), QStringLiteral("Smile"));
    // The aspect goes to the admin values in the database, not to the registry; portrait is stored
    // as 1.
    EXPECT_EQ(m_admin.GetAdminLong(QStringLiteral("StationImg1_Aspect"), 0), 1);
}

// The page reads the stored mode as the capture does: any value but 0 is on.
TEST_P(QorCapturePropertiesModelTest, AnyStoredDualScreenModeButZeroIsOn)
{
    for (const qint32 stored : {0, 1, 2, -1}) {
        Registry::SaveLong(Settings, QStringLiteral("DualScreenMode"), Variant(stored));
        EXPECT_EQ(Init().DualScreenMode(), stored != 0) << stored;
    }
}

TEST_P(QorCapturePropertiesModelTest, TestsNeedAVideoDeviceUnlessTheCameraIsUsed)
{
    // An empty device list gives the first message. The second Init has devices but no stored
    // name, so none is selected and the other message follows.
    Init({});
    m_model.TestCapture();
    Init();
    m_model.TestCapture();
    EXPECT_EQ(m_notifier.Shown(),
              QStringLiteral("Test: No capture devices present.\nTest: No capture device selected."));
    EXPECT_TRUE(m_tests.isEmpty());
    // The camera needs no selected device, so the same call now reaches a callback.
    m_model.ChooseCanon();
    m_model.TestCapture();
    EXPECT_EQ(m_tests, QStringList{QStringLiteral("camera")});
    EXPECT_TRUE(m_tested.IsSupervisor);
}

TEST_P(QorCapturePropertiesModelTest, ATestKeepsItsRectangleOnThePageUntilTheSettingsAreSaved)
{
    // The round without a photo must come first: m_image is not reset between rounds, and a taken
    // rectangle would leave its height at 50 instead of 64.
    for (const bool taken : {false, true}) {
        m_taken = taken;
        Init();
        m_model.SelectDevice(1);
        m_model.SetStyle(CaptureSettings::DefinedAreaStyle);
        m_model.TestCapture();
        EXPECT_EQ(m_tests.last(), QStringLiteral("click"));
        EXPECT_EQ(m_tested.Device, QStringLiteral("Cam B"));
        EXPECT_FLOAT_EQ(m_image.Settings.Height, taken ? 50 : 64);
        EXPECT_EQ(m_image.Settings.PowerDown, taken ? 30 : 0);
        // A cancelled dialog leaves the stored settings as they were before it opened.
        EXPECT_EQ(m_admin.GetAdminLong(QStringLiteral("StationImg1_LeftPos"), -1), -1) << taken;
    }
    // Confirmed, the taken rectangle is stored.
    m_model.SaveSettings();
    EXPECT_EQ(m_admin.GetAdminLong(QStringLiteral("StationImg1_LeftPos"), -1), 7);
    // The standard test stores nothing either.
    m_model.SetStyle(CaptureSettings::StandardStyle);
    // A 3 in the database would show that the model stored the settings before handing them to the
    // capture.
    m_image.Settings.LeftPos = 3;
    m_model.TestCapture();
    EXPECT_EQ(m_tests.last(), QStringLiteral("standard"));
    EXPECT_EQ(m_admin.GetAdminLong(QStringLiteral("StationImg1_LeftPos"), -1), 7);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, QorCapturePropertiesModelTest, testing::Values(Engine::Sqlite), EngineName);

} // namespace
