// The tethered camera's windows wired to their models over the stepped test SDK: the capture
// window's timer search, buttons and status bar, the camera settings dialog's controls, and the
// capture settings page's camera choice and test.
#include "capture/CanonCameraOptions.h"
#include "capture/CanonGrabNosePoint.h"
#include "capture/CapturePhoto.h"
#include "capture/QorCaptureProperties.h"
#include "capture/TestCanonSdk.h"
#include "database/LbxDatabase.h"
#include "foundation/RecordingNotifier.h"
#include "foundation/SettingsSandbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Plays the user in the real windows while the stepped test SDK stands in for the hardware.
// DoModal blocks until its window closes, so the tests that use it first queue a zero-delay timer;
// its function runs inside the modal loop, works the controls found by object name and finishes
// with a click or key that closes the window. Results are then checked on the settings and on
// locals filled by that function. The settings page is driven directly, without a modal loop. The
// captured photo is discarded around each test so that no file carries over.
class CanonWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override { CapturePhoto::Discard(); }
    void TearDown() override { CapturePhoto::Discard(); }

    template <typename T> static T* Find(QWidget& window, const char* name)
    {
        // EXPECT is used because a fatal assertion cannot stand in a function that returns a
        // value; the failure names the control that was not found.
        auto* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    SettingsSandbox m_sandbox;
    RecordingNotifier m_notifier;
    // Declared after the notifier it refers to, so it is destroyed first and never outlives it.
    ScopedNotifier m_useNotifier{m_notifier};
    // The setup is completed in a function called on the spot, because the SDK takes it at
    // construction.
    TestCanonSdk m_sdk{[] {
        TestCanonSdk::Setup setup;
        setup.stepped = true;
        return setup;
    }()};
};

TEST_F(CanonWindowsTest, TheCaptureWindowGoesLiveOnItsTimerAndAccepts)
{
    // Created on the heap because this window is deleted through the event queue after DoModal;
    // the QPointer turns null when that happens.
    auto* window = new CanonGrabNosePoint([this] { return std::make_unique<CanonCameras>(m_sdk); });
    QPointer<CanonGrabNosePoint> guard(window);
    CaptureSettings settings;
    settings.IsSupervisor = true;
    settings.Height = 64;
    bool shownLive = false;
    QString liveCaption;
    QTimer::singleShot(0, window, [&] {
        // Calling the timer's work directly makes the search happen now instead of after a wait.
        // One call is enough to go live with the stepped SDK's camera.
        window->Heartbeat();
        shownLive = window->Model().IsLive();
        // Read before the click below, since the button's caption belongs to the live state.
        liveCaption = Find<QPushButton>(*window, "FreezeCmd")->text();
        EXPECT_EQ(Find<QComboBox>(*window, "DeviceList")->currentText(), QStringLiteral("Test Camera"));
        EXPECT_EQ(Find<QSlider>(*window, "Zoom")->maximum(), 10);
        EXPECT_EQ(Find<QComboBox>(*window, "Compensation")->count(), 5);
        // The first click freezes the live picture, which enables the accept button; the second
        // accepts it and ends DoModal with true.
        QTest::mouseClick(Find<QPushButton>(*window, "FreezeCmd"), Qt::LeftButton);
        EXPECT_TRUE(Find<QPushButton>(*window, "GrabIt")->isEnabled());
        QTest::mouseClick(Find<QPushButton>(*window, "GrabIt"), Qt::LeftButton);
    });
    // Set after the timer was queued but still in time, as the queued function runs only once
    // DoModal starts its loop.
    settings.PowerDown = 1;
    EXPECT_TRUE(window->DoModal(settings, false, false));
    EXPECT_TRUE(shownLive);
    EXPECT_EQ(liveCaption, QStringLiteral("Freeze"));
    EXPECT_TRUE(QFile::exists(CapturePhoto::FilePath()));
    // Given back at once: the window goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(m_sdk.OpenSources(), 0);
}

// The camera's keys work wherever the focus is in the window: on the exposure list (which would
// search its entries for a typed letter) and on the zoom slider as well as on a button.
TEST_F(CanonWindowsTest, TheCaptureKeysWorkWhereverTheFocusIs)
{
    CanonGrabNosePoint window([this] { return std::make_unique<CanonCameras>(m_sdk); });
    CaptureSettings settings;
    settings.IsSupervisor = true;
    settings.Height = 50;
    QList<int> sizes;
    bool liveAfterBackspace = false;
    bool frozenByReturn = false;
    QTimer::singleShot(0, &window, [&] {
        window.Heartbeat();
        // Each '+' raises the size by one from the starting height of 50, so a key swallowed by
        // the focused control would show as a repeated number in 51, 52, 53.
        for (const char* name : {"Compensation", "Zoom", "Cancel"}) {
            QWidget* focus = Find<QWidget>(window, name);
            focus->setFocus();
            QTest::keyClick(focus, '+');
            sizes.append(window.Model().CaptureSize());
        }
        QWidget* list = Find<QWidget>(window, "Compensation");
        list->setFocus();
        // Return freezes and Backspace goes live again, both with the focus on the list; Escape on
        // the slider then cancels and lets DoModal return false.
        QTest::keyClick(list, Qt::Key_Return);
        frozenByReturn = window.Model().IsFrozen();
        QTest::keyClick(list, Qt::Key_Backspace);
        liveAfterBackspace = window.Model().IsLive();
        QTest::keyClick(Find<QWidget>(window, "Zoom"), Qt::Key_Escape);
    });
    EXPECT_FALSE(window.DoModal(settings, false, false));
    EXPECT_EQ(sizes, QList<int>({51, 52, 53}));
    EXPECT_TRUE(frozenByReturn);
    EXPECT_TRUE(liveAfterBackspace);
    EXPECT_EQ(settings.GrabStatusMessage, QStringLiteral("User cancelled"));
}

TEST_F(CanonWindowsTest, TheStatusBarShowsTheSearch)
{
    TestCanonSdk::Setup none;
    // An SDK of its own without cameras, since the fixture's one offers a camera and the search
    // would succeed.
    none.cameras.clear();
    TestCanonSdk empty(none);
    CanonGrabNosePoint window([&] { return std::make_unique<CanonCameras>(empty); });
    CaptureSettings settings;
    QString status;
    QTimer::singleShot(0, &window, [&] {
        window.Heartbeat();
        status = Find<QStatusBar>(window, "Status")->currentMessage();
        QTest::mouseClick(Find<QPushButton>(window, "Cancel"), Qt::LeftButton);
    });
    EXPECT_FALSE(window.DoModal(settings, false, false));
    EXPECT_EQ(status, QStringLiteral("Press 'Live' to connect to camera"));
    EXPECT_EQ(settings.GrabStatusMessage, QStringLiteral("User cancelled"));
}

TEST_F(CanonWindowsTest, TheSettingsDialogShowsAndReturnsTheChoices)
{
    CaptureSettings settings;
    // The flash value is the row in the list, and the power-down time is in seconds: 300 is shown
    // as 5 minutes.
    settings.Flash = 2;
    settings.PowerDown = 300;
    CanonCameraOptions dialog;
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_EQ(Find<QListWidget>(dialog, "FlashList")->currentRow(), 2);
        EXPECT_EQ(Find<QComboBox>(dialog, "PowerSave")->currentText(), QStringLiteral("5 minutes"));
        EXPECT_FALSE(Find<QComboBox>(dialog, "ImageQuality")->isEnabled());
        Find<QCheckBox>(dialog, "RedEye")->setChecked(true);
        // Choosing row 0 must clear the red-eye box ticked just before, and the cleared state is
        // what the dialog returns.
        Find<QListWidget>(dialog, "FlashList")->setCurrentRow(0);
        EXPECT_FALSE(Find<QCheckBox>(dialog, "RedEye")->isChecked());
        Find<QComboBox>(dialog, "PowerSave")->setCurrentIndex(1);
        QTest::mouseClick(Find<QPushButton>(dialog, "Okay"), Qt::LeftButton);
    });
    EXPECT_TRUE(dialog.DoModal(settings));
    EXPECT_EQ(settings.Flash, 0);
    EXPECT_EQ(settings.PowerDown, 1);
    EXPECT_FALSE(settings.RedEye);
}

TEST_F(CanonWindowsTest, ThePageDisablesTheListsForTheCamera)
{
    QStringList tested;
    // The three functions stand for the standard, click and camera captures, in that order. Each
    // logs its name, then the comma operator yields false as the capture's result.
    QorCaptureProperties page(nullptr,
                              {[&](CaptureSettings&) { return tested.append(QStringLiteral("standard")), false; },
                               [&](CaptureSettings&) { return tested.append(QStringLiteral("click")), false; },
                               [&](CaptureSettings&) { return tested.append(QStringLiteral("camera")), false; }});
    LbxImage image;
    page.Init(image, LbxDatabase::Instance(), {QStringLiteral("Cam")}, {}, 0);
    QTest::mouseClick(Find<QRadioButton>(page, "UseCanon"), Qt::LeftButton);
    EXPECT_FALSE(Find<QComboBox>(page, "GrabStyle")->isEnabled());
    EXPECT_FALSE(Find<QListWidget>(page, "DeviceList")->isEnabled());
    // The disabled list still has to show the style that applies to the camera.
    EXPECT_EQ(Find<QComboBox>(page, "GrabStyle")->currentText(), QStringLiteral("Defined area with click"));
    EXPECT_FALSE(Find<QWidget>(page, "DualSettings")->isEnabled());
    QTest::mouseClick(Find<QPushButton>(page, "TestCapture"), Qt::LeftButton);
    EXPECT_EQ(tested, QStringList{QStringLiteral("camera")});
}

} // namespace
