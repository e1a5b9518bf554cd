// The capture windows' wiring on the test device: the buttons reach their models, the frozen
// picture replaces the video, the supervisor's tabs, the options panel, and the second-monitor
// window, which shows nobody once a capture has ended.
#include "capture/CapturePhoto.h"
#include "capture/GrabNosePoint.h"
#include "capture/MultiScreenGrab.h"
#include "capture/TestCaptureDevice.h"
#include "capture/VisitorGrab.h"
#include "foundation/RecordingNotifier.h"
#include "foundation/SettingsSandbox.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Fixture for tests that run real windows. The windows build their capture device themselves, so
// the tests reach it through the static factory, while the members keep settings and messages away
// from the real ones.
class CaptureWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The windows are constructed without a device argument, so the factory has to be in place
        // before a test body creates one. A stepped device has frame 0 ready after opening and
        // moves on only when told to, which keeps the picture still during a test.
        CaptureDevice::SetFactory([] {
            TestCaptureDevice::Setup setup;
            setup.stepped = true;
            return std::make_unique<TestCaptureDevice>(setup);
        });
        // The photo has one fixed path shared by all tests. A file left by an earlier run would
        // satisfy the checks that a photo exists.
        CapturePhoto::Discard();
    }
    void TearDown() override
    {
        // The factory is static and outlives the fixture, so it is taken back here or later tests
        // would get this device too.
        CaptureDevice::SetFactory(nullptr);
        CapturePhoto::Discard();
    }

    // Runs the steps once the modal window shows; each gets the window.
    template <typename Window> static void WhenShown(Window& window, std::function<void(Window&)> steps)
    {
        // DoModal blocks, so the steps have to be queued before it is called; the zero timer then
        // fires in the modal window's own event loop. The steps are copied because the parameter
        // is gone by that time, while the window is held by reference and has to outlive the
        // timer. The steps must end by closing the window, otherwise DoModal does not return.
        QTimer::singleShot(0, &window, [&window, steps] { steps(window); });
    }
    template <typename Window> static void Click(Window& window, const char* name)
    {
        // The template keyword is needed because Window is a template parameter. A failed
        // assertion here leaves only Click, not the calling steps, so the name is put in the
        // message to tell which button was missing.
        auto* button = window.template findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    SettingsSandbox m_sandbox;
    RecordingNotifier m_notifier;
    // Refers to m_notifier and is declared after it, so it is destroyed first and the recorder is
    // still alive when it lets go.
    ScopedNotifier m_useNotifier{m_notifier};
};

TEST_F(CaptureWindowsTest, ClickToCentreFreezesAndAcceptsWithItsButtons)
{
    struct Case
    {
        bool supervisor;
        bool dual;
    };
    // A supervisor and an ordinary user on one screen, then a supervisor with the second monitor.
    // The last case builds the window on a model owned by the test, so the same steps run over
    // both constructors.
    for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
        CaptureSettings settings;
        settings.Aspect = CaptureSettings::PortraitAspect;
        settings.Height = 64;
        settings.IsSupervisor = c.supervisor;
        // Declared before the window that refers to it, so that it is destroyed after it.
        MultiScreenGrabModel secondMonitor;
        std::unique_ptr<GrabNosePoint> window =
            c.dual ? std::make_unique<GrabNosePoint>(secondMonitor) : std::make_unique<GrabNosePoint>();
        bool tabsShown = false;
        QString frozenCaption;
        QString shownPicture;
        WhenShown<GrabNosePoint>(*window, [&](GrabNosePoint& w) {
            // Visibility has to be read inside the steps: once DoModal has returned the window is
            // closed and its children report themselves as not visible. The results go into locals
            // and are checked afterwards.
            tabsShown = w.findChild<QTabWidget*>(QStringLiteral("SetupPages"))->isVisible();
            Click(w, "FreezeCmd");
            // The same button serves both ways, so its caption tells the state: "Live" means the
            // picture is now frozen and the next press would release it.
            frozenCaption = w.findChild<QPushButton*>(QStringLiteral("FreezeCmd"))->text();
            shownPicture = w.findChild<QStackedWidget*>()->currentWidget()->objectName();
            Click(w, "GrabIt");
        });
        EXPECT_TRUE(window->DoModal(settings));
        EXPECT_EQ(tabsShown, c.supervisor);
        EXPECT_EQ(frozenCaption, QStringLiteral("Live"));
        EXPECT_EQ(shownPicture, QStringLiteral("Grabbed"));
        // The file holds the crop and not the 640x480 frame: 64 percent of 480 is 307 rows, and
        // the portrait width is four fifths of that, 246.
        EXPECT_EQ(QImage(CapturePhoto::FilePath()).size(), QSize(246, 307));
        // Without this the next case could pass its size check on the photo of this one.
        CapturePhoto::Discard();
    }
}

// The hint says "Press the 'Freeze' (or <Return>)", then "Press 'OK' (or <Return>)" and "Press
// 'Live' (or <Backspace>)": the keys do that wherever the focus is, Cancel included.
TEST_F(CaptureWindowsTest, ClickToCentreKeysFollowTheHintWhereverTheFocusIs)
{
    CaptureSettings settings;
    settings.Height = 64;
    settings.IsSupervisor = true;
    GrabNosePoint window;
    QStringList captions;
    WhenShown<GrabNosePoint>(window, [&](GrabNosePoint& w) {
        auto* cancel = w.findChild<QPushButton*>(QStringLiteral("Cancel"));
        auto* freeze = w.findChild<QPushButton*>(QStringLiteral("FreezeCmd"));
        // Focuses a widget, sends it the key and records the result as "caption/default button".
        // The caption shows whether the picture is frozen, and the default button shows whether OK
        // has taken over from Freeze.
        const auto press = [&](QWidget* focus, Qt::Key key) {
            focus->setFocus();
            QTest::keyClick(focus, key);
            captions.append(freeze->text() + (w.findChild<QPushButton*>(QStringLiteral("GrabIt"))->isDefault()
                                                  ? QStringLiteral("/OK")
                                                  : QStringLiteral("/Freeze")));
        };
        // Cancel has the focus on purpose, as a focused button could take Return for itself and
        // close the window. Return freezes, Backspace goes live again, and Return on the tabs
        // freezes once more, which gives the three recorded entries.
        press(cancel, Qt::Key_Return);
        press(cancel, Qt::Key_Backspace);
        press(w.findChild<QTabWidget*>(QStringLiteral("SetupPages")), Qt::Key_Return);
        // The last Return accepts and closes the window. It is sent without the helper, which
        // would append a fourth entry to the captions.
        cancel->setFocus();
        QTest::keyClick(cancel, Qt::Key_Return);
    });
    EXPECT_TRUE(window.DoModal(settings));
    EXPECT_EQ(captions, QStringList({"Live/OK", "Freeze/Freeze", "Live/OK"}));
    EXPECT_TRUE(QFile::exists(CapturePhoto::FilePath()));
}

TEST_F(CaptureWindowsTest, TheStandardWindowGrabsOnReturnAndCancelsOnEscape)
{
    // Both keys go to the focused Cancel button. Return still has to grab, giving true and a
    // photo, and Escape has to give false and no file, so each expectation compares with the key
    // itself.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        VisitorGrab window;
        WhenShown<VisitorGrab>(window, [key](VisitorGrab& w) {
            auto* cancel = w.findChild<QPushButton*>(QStringLiteral("Cancel"));
            cancel->setFocus();
            QTest::keyClick(cancel, key);
        });
        EXPECT_EQ(window.DoModal(), key == Qt::Key_Return) << key;
        EXPECT_EQ(QFile::exists(CapturePhoto::FilePath()), key == Qt::Key_Return) << key;
        CapturePhoto::Discard();
    }
}

TEST_F(CaptureWindowsTest, TheStandardWindowOpensItsOptionsAndGrabs)
{
    VisitorGrab window;
    QString openCaption;
    bool panelShown = false;
    WhenShown<VisitorGrab>(window, [&](VisitorGrab& w) {
        Click(w, "Options");
        // The title carries the size of the video in use and is read while the panel is open,
        // before Grab closes the window.
        openCaption = w.findChild<QGroupBox*>(QStringLiteral("OptionsPanel"))->title();
        panelShown = w.findChild<QGroupBox*>(QStringLiteral("OptionsPanel"))->isVisible();
        Click(w, "Grab");
    });
    EXPECT_TRUE(window.DoModal());
    EXPECT_EQ(openCaption, QStringLiteral("Options: 640x480"));
    EXPECT_TRUE(panelShown);
    // This window saves the whole frame, unlike the click-to-centre window, which saves only its
    // rectangle.
    EXPECT_EQ(QImage(CapturePhoto::FilePath()).size(), QSize(640, 480));
}

TEST_F(CaptureWindowsTest, CancelClosesWithoutAPhoto)
{
    VisitorGrab window;
    WhenShown<VisitorGrab>(window, [](VisitorGrab& w) { Click(w, "Cancel"); });
    EXPECT_FALSE(window.DoModal());
    EXPECT_FALSE(QFile::exists(CapturePhoto::FilePath()));
}

TEST_F(CaptureWindowsTest, TheSecondMonitorWindowIsFramelessWithItsWelcome)
{
    MultiScreenGrab window(MultiScreenGrab::Kind::Video);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_NE(window.findChild<QWidget*>(QStringLiteral("Video")), nullptr);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Welcome"))->text(), MultiScreenGrabModel::WelcomeText());
}

} // namespace

namespace {

// Counts the paintings of a widget.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        // False passes the event on, so the widget still paints; true would swallow the painting
        // that is being tested.
        return false;
    }
    int paints = 0;
};

// Reads the frame number back from the pixels the widget paints, so it checks what a visitor would
// see and not what the model holds.
int FrameShown(QWidget& widget)
{
    return TestCaptureDevice::FrameNumberOf(widget.grab().toImage());
}

// Nothing but one colour: no picture at all.
bool ShowsNothing(QWidget& widget)
{
    // Grabbing makes the widget paint, which an installed PaintCounter counts as well. Check the
    // counter before calling this.
    const QImage shown = widget.grab().toImage();
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != shown.pixel(0, 0))
                return false;
    // A null grab has no pixels to differ and would pass the loops, so it is rejected here.
    return !shown.isNull();
}

TEST_F(CaptureWindowsTest, TheSecondMonitorShowsNobodyAfterACapture)
{
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accepted" : "cancelled");
        MultiScreenGrab& second = MultiScreenGrab::Program(MultiScreenGrab::Kind::Video);
        second.show();
        auto* video = second.findChild<QWidget*>(QStringLiteral("Video"));
        ASSERT_NE(video, nullptr);
        CaptureSettings settings;
        // The capture window runs on the second monitor's own model, so both show the same device
        // and the video widget can be read while the capture window is modal.
        GrabNosePoint window(second.Model());
        // Starts below any frame number, so the later check fails if the steps never ran or the
        // screen showed no frame.
        int liveFrame = -1;
        WhenShown<GrabNosePoint>(window, [&](GrabNosePoint& w) {
            liveFrame = FrameShown(*video);
            Click(w, accept ? "FreezeCmd" : "Cancel");
            if (accept)
                Click(w, "GrabIt");
        });
        EXPECT_EQ(window.DoModal(settings), accept);
        EXPECT_GE(liveFrame, 0) << "the visitor saw the live video";
        // What the photo dispatcher does once the capture window has closed.
        PaintCounter counter;
        // Installed only now, so that the paintings during the capture are not counted.
        video->installEventFilter(&counter);
        MultiScreenGrab::ClearProgramPicture(MultiScreenGrab::Kind::Video);
        // Repainting happens in the event loop, which no longer runs once DoModal has returned;
        // the wait lets the pending paint events through.
        QTest::qWait(200);
        EXPECT_GT(counter.paints, 0) << "the screen was drawn again";
        EXPECT_TRUE(ShowsNothing(*video));
        delete &second;
    }

    MultiScreenGrab& canon = MultiScreenGrab::Program(MultiScreenGrab::Kind::Canon);
    auto* picture = canon.findChild<QWidget*>(QStringLiteral("Video"));
    canon.SetCanonPicture(TestCaptureDevice::PatternFrame(7, QSize(640, 480)));
    // Shows that the picture was really there, without which the blank screen after clearing would
    // prove nothing. No capture window is needed here, as the picture is set directly.
    ASSERT_EQ(FrameShown(*picture), 7);
    MultiScreenGrab::ClearProgramPicture(MultiScreenGrab::Kind::Canon);
    EXPECT_TRUE(ShowsNothing(*picture));
    delete &canon;
}

} // namespace
