// The updater window's wiring to its model, and the splash: its pictures, shape and picture file.
#include "launcher/AppDownload.h"
#include "UpdateSite.h"
#include "foundation/RUtilsPaths.h"
#include "launcher/AppDownloadModel.h"
#include "launcher/frmSplash.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The splash writes its picture to a fixed name in the private temporary folder, and the test
// processes run side by side: each gets a temporary folder of its own, so that no test reads a
// picture another one wrote.
class OwnTemporaryFolder final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // Made while TMPDIR still has its inherited value, so the new folder lies in the ordinary
        // temporary directory.
        m_folder = std::make_unique<QTemporaryDir>();
        // Has to come before InitTempFolder: Qt takes its temporary path from this variable on
        // Unix, so a folder chosen earlier would be the one shared by all processes.
        qputenv("TMPDIR", QFile::encodeName(m_folder->path()));
        RUtils::InitTempFolder();
    }
    // Destroying the QTemporaryDir deletes the folder with everything the tests left in it.
    void TearDown() override { m_folder.reset(); }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

// Registered while the globals are initialised, so SetUp runs before the first test. GoogleTest
// owns the object and deletes it; the pointer only gives the registering call a place to stand.
[[maybe_unused]] ::testing::Environment* const g_ownTemporaryFolder =
    ::testing::AddGlobalTestEnvironment(new OwnTemporaryFolder);

// Searches the children at all depths by object name and type, so a widget of the right name but
// another class also counts as missing. ASSERT_NE cannot be used here, as it returns without a
// value.
template <typename T> T* Find(QWidget& window, const char* name)
{
    T* widget = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// The timing of the window's tests: no splash pause, every other time as the program's.
AppDownloadTiming NoSplash()
{
    AppDownloadTiming timing;
    timing.splashMs = 0;
    return timing;
}

} // namespace

TEST(AppDownloadTest, TheWindowShowsTheModelAndPassesClicksOn)
{
    UpdateSite site;
    site.SetLocalVersion(QStringLiteral("1.2"));
    AppDownloadModel model(site.Folder(), AppMain::StartMode::Interactive, NoSplash());
    AppDownload window(model);
    model.DoModal();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Deskapp - Online Updates"));
    EXPECT_EQ(Find<QLabel>(window, "lblProgram")->text(), QStringLiteral("Deskapp:"));
    EXPECT_EQ(Find<QLineEdit>(window, "txtLocalVersion")->text(), QStringLiteral("1.2"));
    EXPECT_EQ(Find<QLineEdit>(window, "txtStatus")->text(), QStringLiteral("Connection Idle"));
    EXPECT_EQ(Find<QLineEdit>(window, "txtFileSize")->text(), QStringLiteral("0 KB"));
    EXPECT_EQ(Find<QLineEdit>(window, "txtDownloaded")->text(), QStringLiteral("0 KB"));
    EXPECT_EQ(Find<QProgressBar>(window, "downloadProgress")->maximum(), 100);
    auto* start = Find<QPushButton>(window, "btnStart");
    EXPECT_EQ(start->text(), QStringLiteral("Start"));

    auto* check = Find<QCheckBox>(window, "chkUpdatesEnabled");
    EXPECT_EQ(check->text(), QStringLiteral("Disable Automatic Updates"));
    // The box states the negative: checked means updates are disabled. One click therefore has to
    // turn UpdatesDisabled from true to false.
    EXPECT_TRUE(check->isChecked());
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_FALSE(model.UpdatesDisabled());

    QTest::mouseClick(Find<QPushButton>(window, "btnClose"), Qt::LeftButton);
    EXPECT_TRUE(model.Closed());
    EXPECT_FALSE(window.isVisible());
}

TEST(AppDownloadTest, AnAutomaticRunShowsTheSplashAndHidesCloseThenEnds)
{
    UpdateSite site(QStringLiteral("Lobbrix"));
    AppDownloadModel model(site.Folder(), AppMain::StartMode::Automatic, NoSplash());
    AppDownload window(model);
    model.DoModal();
    ASSERT_NE(window.Splash(), nullptr);
    EXPECT_TRUE(window.Splash()->isVisible());
    // isVisibleTo asks whether the button would show if the window did, so the test finds the
    // button hidden in its own right, whatever the state of the window.
    EXPECT_FALSE(Find<QPushButton>(window, "btnClose")->isVisibleTo(&window));
    // qWaitFor keeps the event loop running, which the check needs to proceed, and returns as soon
    // as the model has closed; 5000 ms is only the upper bound.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.Closed(); }, 5000));
    EXPECT_FALSE(window.Splash()->isVisible());
    EXPECT_FALSE(window.isVisible());
}

TEST(AppDownloadTest, AClickOnTheSplashSkipsTheCheckWhileTheServerSaysNothing)
{
    UpdateSite site(QStringLiteral("Lobbrix"));
    site.UseServer();
    // The last flag makes the server take the request and never answer, so the check stays open
    // until the click.
    site.server.Set(QStringLiteral("getLatestVersion.asp"), {200, "", true, true});
    AppDownloadModel model(site.Folder(), AppMain::StartMode::Automatic, NoSplash());
    AppDownload window(model);
    model.DoModal();
    // Waiting for the request to arrive makes sure that the click falls into a running check and
    // not before it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return site.server.Requests().size() == 1; }, 5000));
    ASSERT_NE(window.Splash(), nullptr);
    auto* note = Find<QLabel>(*window.Splash(), "SkipNote");
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->textFormat(), Qt::PlainText);
    // The point is in the splash's own coordinates, well inside the rounded shape. No event loop
    // runs between the click and the expectations, so the skip has to take effect while the click
    // is handled.
    QTest::mouseClick(window.Splash(), Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_TRUE(model.Closed());
    EXPECT_TRUE(model.AppStarted());
    EXPECT_FALSE(window.Splash()->isVisible());
}

TEST(AppDownloadTest, TheSplashShowsTheApplicationsOwnPictureInAnyLetterCase)
{
    SettingsSandbox sandbox(QStringLiteral("Fennick"));
    const QString picture = RUtils::TempFilePath(QStringLiteral("splash.jpg"));
    for (const QString& app : {QStringLiteral("Pictavo"), QStringLiteral("PICTAVO"), QStringLiteral("pictavo32"),
                               QStringLiteral("PictavoLite"), QStringLiteral("Lobbrix")}) {
        // Other bytes are planted before every round. Without them, a picture left by the previous
        // name could satisfy the comparison although nothing was written this time.
        QFile stale(picture);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("stale");
        stale.close();
        frmSplash splash;
        EXPECT_TRUE(splash.DoModal(app)) << app.toStdString();
        EXPECT_TRUE(splash.isVisible());
        QFile written(picture);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        QFile resource(frmSplash::ResourcePath(app));
        ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
        // Byte equality means the resource is copied as it is, not decoded and saved again.
        EXPECT_EQ(written.readAll(), resource.readAll()) << app.toStdString();
        // The opacity is about 0.706. The tolerance of 0.01 is some two and a half steps of 1/255,
        // enough for rounding to whole steps.
        EXPECT_NEAR(splash.windowOpacity(), 180 / 255.0, 0.01);
        // The rounded rectangle from (10, 10) to (598, 383): corners cut, edges kept.
        EXPECT_FALSE(splash.mask().contains(QPoint(11, 11)));
        EXPECT_TRUE(splash.mask().contains(QPoint(300, 11)));
        // Row 382 is the last one before the lower edge at 383, while row 390 lies below the
        // shape.
        EXPECT_TRUE(splash.mask().contains(QPoint(300, 382)));
        EXPECT_FALSE(splash.mask().contains(QPoint(300, 390)));
    }
}

TEST(AppDownloadTest, ANameWithoutPictureShowsNoSplashAndASecondShowOnlyReplacesThePicture)
{
    SettingsSandbox sandbox(QStringLiteral("Fennick"));
    frmSplash splash;
    // Two letters are swapped against "Pictavo": a near miss must not find a picture, though the
    // suffixed forms "pictavo32" and "PictavoLite" do.
    EXPECT_FALSE(splash.DoModal(QStringLiteral("Pictvao")));
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(frmSplash::LoadDataIntoFile(frmSplash::ResourcePath(QStringLiteral("Pictvao")),
                                             RUtils::TempFilePath(QStringLiteral("x.jpg"))));
    ASSERT_TRUE(splash.DoModal(QStringLiteral("Lobbrix")));
    // Taken after the first show, so that the second DoModal on the same, still open splash can be
    // held against it.
    const QPoint placed = splash.pos();
    const QImage first = Find<QLabel>(splash, "SplashImg")->pixmap().toImage();
    ASSERT_TRUE(splash.DoModal(QStringLiteral("Pictavo")));
    EXPECT_EQ(splash.pos(), placed);
    // QImage compares pixels, so this fails if the label still shows the first picture.
    EXPECT_NE(Find<QLabel>(splash, "SplashImg")->pixmap().toImage(), first);
}
