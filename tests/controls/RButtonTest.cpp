// The picture button driven with the mouse: hover, pressed, latched and disabled looks in grabbed
// pixels, when Click is raised, and the three builds.
#include "controls/RButton.h"
#include "ControlTestSupport.h"
#include "controls/ControlColours.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Drives one 40 x 30 button through mouse events and judges it by single pixels: its face, its
// corners and the picture in its middle. The fixture gives its tests a fresh host window and
// button, made active and with the pointer moved off the button, so that they start without hover.
// From there a test sets a style or state, moves, presses and releases, and reads pixels between
// the steps, because each look depends on the steps before it. The last test needs no mouse and
// makes its own button for each build.
const QColor Red(255, 0, 0);
const QColor Navy(0, 0, 128);
const QColor FlatHover(173, 173, 209);
// Navy halfway to white, rounded up: 127.5 gives 128 and 191.5 gives 192.
const QColor FlatPressed(128, 128, 192);
// FlatHover halfway to white: (173 + 255) / 2 = 214 and (209 + 255) / 2 = 232.
const QColor FlatDown(214, 214, 232);

class RButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(120, 80);
        button = new RButton(&host);
        // Covers host columns 20 to 59 and rows 20 to 49, which leaves (1, 1) and (100, 70) free
        // as places off the button.
        button->setGeometry(20, 20, 40, 30);
        button->SetPicture(QPixmap::fromImage(ControlTest::SolidPicture(QSize(8, 8), Red)));
        ASSERT_TRUE(ControlTest::ShowActive(host));
        // The mouse may still stand where an earlier test left it, over the new button: move
        // it to a fresh place, over the button and off it again.
        QTest::mouseMove(&host, QPoint(1, 1));
        Hover();
        Leave();
    }

    void Hover() { QTest::mouseMove(button, QPoint(5, 5)); }
    void Leave() { QTest::mouseMove(&host, QPoint(100, 70)); }
    // (5, 5) lies inside the edge and clear of the centred picture, which starts at (16, 11), so
    // it shows the bare face.
    QColor Face() { return ControlTest::PixelAt(*button, QPoint(5, 5)); }
    QColor At(int x, int y) { return ControlTest::PixelAt(*button, QPoint(x, y)); }

    // Members are destroyed in reverse order, so the palette scope outlives the host and the
    // button the host owns.
    ControlTest::PaletteScope palette;
    QWidget host;
    RButton* button = nullptr;
};

} // namespace

TEST_F(RButtonTest, FlatStyleShowsHoverAndPressedFacesWithTheNavyOutline)
{
    button->SetDotNet(true);
    EXPECT_EQ(Face(), ControlTest::Role(QPalette::Button));
    Hover();
    EXPECT_TRUE(button->IsHovered());
    EXPECT_EQ(Face(), FlatHover);
    EXPECT_EQ(At(0, 0), Navy);
    EXPECT_EQ(At(39, 29), Navy);
    // The 8 x 8 picture is centred: columns 16 to 23, rows 11 to 18.
    EXPECT_EQ(At(16, 11), Red);
    // One pixel past the picture's last column and row, so this is face again.
    EXPECT_EQ(At(24, 19), FlatHover);

    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Face(), FlatPressed);
    // Pressed, the picture sits 2 pixels right and down.
    EXPECT_EQ(At(16, 11), FlatPressed);
    // The moved picture covers columns 18 to 25 and rows 13 to 20, and this is its last pixel.
    EXPECT_EQ(At(25, 20), Red);

    // Created between press and release, so the count of 1 shows that the release raises Click,
    // not the press.
    QSignalSpy clicks(button, &RButton::Click);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(button->IsHovered());
    EXPECT_EQ(Face(), FlatHover);

    Leave();
    EXPECT_FALSE(button->IsHovered());
    EXPECT_EQ(Face(), ControlTest::Role(QPalette::Button));
    EXPECT_EQ(At(0, 0), ControlTest::Role(QPalette::Button));
}

TEST_F(RButtonTest, PlainStyleShowsARaisedEdgeOnHoverAndASunkenEdgeWhilePressed)
{
    button->SetBackColor(ControlColours::RGB(0, 200, 0));
    EXPECT_EQ(Face(), QColor(0, 200, 0));
    // Unlike in the flat style, hovering leaves the face in the back colour and changes only the
    // edge. The press then swaps the light and dark sides.
    Hover();
    EXPECT_EQ(Face(), QColor(0, 200, 0));
    EXPECT_EQ(At(0, 0), ControlTest::Role(QPalette::Light));
    EXPECT_EQ(At(39, 29), ControlTest::Role(QPalette::Dark));
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(At(0, 0), ControlTest::Role(QPalette::Dark));
    EXPECT_EQ(At(39, 29), ControlTest::Role(QPalette::Light));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
}

TEST_F(RButtonTest, LatchedDownShowsTheDownPictureOnALighterFaceWithASunkenEdge)
{
    // The button face of the test palette, RGB(210,205,195), halfway to white.
    const QColor expectedFace(232, 230, 225);

    // No back colour is set, so the face comes from the palette. Halves round down here: (210 +
    // 255) / 2 = 232.5 gives 232.
    button->SetDown(true);
    EXPECT_EQ(Face(), expectedFace);
    EXPECT_EQ(At(0, 0), ControlTest::Role(QPalette::Dark));
    // Without a down picture the normal one shows.
    EXPECT_EQ(At(16, 11), Red);

    button->SetPictureDown(QPixmap::fromImage(ControlTest::SolidPicture(QSize(8, 8), Qt::blue)));
    EXPECT_EQ(At(16, 11), QColor(Qt::blue));

    button->SetDotNet(true);
    EXPECT_EQ(Face(), FlatDown);
    Hover();
    EXPECT_EQ(Face(), FlatDown);
    EXPECT_EQ(At(0, 0), Navy);

    // The pointer is still over the button, so ending the latch leads to the hover look, not to
    // the resting one.
    button->SetDown(false);
    EXPECT_EQ(Face(), FlatHover);
    EXPECT_EQ(At(16, 11), Red);
}

TEST_F(RButtonTest, AButtonWithoutAPictureIsOnlyItsOutlineButStillClicks)
{
    button->SetPicture(QPixmap());
    QSignalSpy clicks(button, &RButton::Click);
    // Two styles times two latch states, with one click each, make the 4 clicks counted below. The
    // pixels are read during the press, when a button with a picture would look pressed.
    for (bool dotNet : {false, true}) {
        button->SetDotNet(dotNet);
        for (bool down : {false, true}) {
            button->SetDown(down);
            Hover();
            QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
            EXPECT_EQ(At(0, 0), Navy);
            EXPECT_EQ(At(39, 29), Navy);
            EXPECT_EQ(Face(), ControlTest::Role(QPalette::Button));
            QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
        }
    }
    EXPECT_EQ(clicks.count(), 4);
    button->setEnabled(false);
    EXPECT_EQ(At(0, 0), Navy);
}

TEST_F(RButtonTest, ClickNeedsTheLeftButtonReleasedOverTheButtonEdgesIncluded)
{
    QSignalSpy clicks(button, &RButton::Click);
    // Release points are relative to the button, whose last pixel is (39, 29). One pixel beyond,
    // (40, 30), still counts, whereas 41 across or -1 down does not.
    const struct Case
    {
        Qt::MouseButton button;
        QPoint release;
        int clicks;
    } cases[] = {
        {Qt::LeftButton, QPoint(40, 30), 1}, // the right and bottom edges count
        {Qt::LeftButton, QPoint(41, 10), 0}, {Qt::LeftButton, QPoint(10, -1), 0},
        {Qt::RightButton, QPoint(5, 5), 0},  {Qt::MiddleButton, QPoint(5, 5), 0},
    };
    for (const Case& c : cases) {
        // One spy serves all cases, so it is emptied to let each count from zero.
        clicks.clear();
        Hover();
        QTest::mousePress(button, c.button, {}, QPoint(5, 5));
        EXPECT_EQ(button->IsPressed(), c.button == Qt::LeftButton);
        QTest::mouseRelease(button, c.button, {}, c.release);
        EXPECT_FALSE(button->IsPressed());
        EXPECT_EQ(clicks.count(), c.clicks) << c.release.x() << "," << c.release.y();
    }
}

TEST_F(RButtonTest, PressingMovingOffAndReleasingRaisesNothingAndEndsTheHover)
{
    QSignalSpy clicks(button, &RButton::Click);
    Hover();
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    // (70, 40) on the button is (90, 60) on the host: off the button but still in the window. No
    // Leave() follows, so the release itself has to end the hover.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(70, 40));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(button->IsHovered());
}

TEST_F(RButtonTest, AClickThatLeavesAnotherWindowActiveEndsTheHover)
{
    QWidget other;
    other.resize(50, 50);
    // The slot runs inside mouseRelease, so the other window is active before the release has been
    // dealt with. With &other as context, the connection ends together with the window the lambda
    // refers to.
    QObject::connect(button, &RButton::Click, &other, [&other] {
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    });
    Hover();
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(button->IsHovered());
}

TEST_F(RButtonTest, AClickWhoseWindowIsClosedAgainKeepsTheHover)
{
    // The host is active again before the slot returns. Together with the test before, this shows
    // that the window active after the slots have run decides about the hover, not a change in
    // between.
    QObject::connect(button, &RButton::Click, button, [this] {
        QWidget dialog;
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.close();
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    });
    Hover();
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(button->IsHovered());
}

TEST_F(RButtonTest, DisabledWithoutItsOwnPictureEmbossesThePictureOnTheButtonFace)
{
    // Ink in columns and rows 2 to 5 of a transparent 8 x 8 picture: on the button, 18 to 21
    // across and 13 to 16 down.
    QImage picture = ControlTest::SolidPicture(QSize(8, 8), Qt::transparent);
    for (int y = 2; y <= 5; ++y) {
        for (int x = 2; x <= 5; ++x) {
            picture.setPixelColor(x, y, Red);
        }
    }
    button->SetPicture(QPixmap::fromImage(picture));
    button->SetBackColor(ControlColours::RGB(0, 200, 0));
    for (bool dotNet : {false, true}) {
        for (bool down : {false, true}) {
            // The pass before left the button disabled. It must be enabled and hovered first, to
            // show that hover, style and latch leave no trace once it is disabled.
            button->setEnabled(true);
            button->SetDotNet(dotNet);
            button->SetDown(down);
            Hover();
            button->SetEnabled(false);
            EXPECT_FALSE(button->Enabled());
            EXPECT_EQ(Face(), ControlTest::Role(QPalette::Button));
            EXPECT_EQ(At(0, 0), ControlTest::Role(QPalette::Button));
            EXPECT_EQ(At(39, 29), ControlTest::Role(QPalette::Button));
            // The ink in the shadow colour, its light copy one pixel down and right.
            EXPECT_EQ(At(18, 13), ControlTest::Role(QPalette::Dark));
            EXPECT_EQ(At(21, 16), ControlTest::Role(QPalette::Dark));
            // The light copy covers 19 to 22 across and 14 to 17 down. Where both copies meet, as
            // at (21, 16), the shadow wins, so the light one shows only along its right and
            // bottom.
            EXPECT_EQ(At(22, 17), ControlTest::Role(QPalette::Light));
            EXPECT_EQ(At(17, 12), ControlTest::Role(QPalette::Button));
        }
    }
}

TEST_F(RButtonTest, DisabledWithItsOwnPictureReplacesThatPicturesKeyColourByTheBackColour)
{
    QImage disabled = ControlTest::SolidPicture(QSize(8, 8), Qt::white);
    disabled.setPixelColor(4, 4, Qt::black);
    button->SetPictureDisabled(QPixmap::fromImage(disabled));
    button->SetBackColor(ControlColours::RGB(0, 200, 0));
    button->setEnabled(false);
    EXPECT_EQ(Face(), ControlTest::Role(QPalette::Button));
    // White is the key colour here and turns green, while the black pixel at (4, 4) stays, at 16 +
    // 4 = 20 and 11 + 4 = 15. The face around the picture does not take the back colour.
    EXPECT_EQ(At(16, 11), QColor(0, 200, 0));
    EXPECT_EQ(At(20, 15), QColor(Qt::black));
    // The replacement is kept.
    EXPECT_EQ(button->PictureDisabled().toImage().pixelColor(0, 0), QColor(0, 200, 0));
}

TEST(RButtonBuilds, TheDesignerUsesTheButtonFaceAndOnlyTheMainProgramHasADisabledPicture)
{
    ControlTest::PaletteScope palette;
    const struct Case
    {
        RButton::Build build;
        bool usesBackColour;
        bool usesDisabledPicture;
    } cases[] = {
        {RButton::Build::MainProgram, true, true},
        {RButton::Build::Designer, false, false},
        {RButton::Build::AdministrationTool, true, false},
    };
    for (const Case& c : cases) {
        RButton button(nullptr, c.build);
        button.resize(40, 30);
        button.SetPicture(QPixmap::fromImage(ControlTest::SolidPicture(QSize(8, 8), Red)));
        button.SetPictureDisabled(QPixmap::fromImage(ControlTest::SolidPicture(QSize(8, 8), Qt::blue)));
        button.SetBackColor(ControlColours::RGB(0, 200, 0));
        EXPECT_EQ(ControlTest::PixelAt(button, QPoint(5, 5)),
                  c.usesBackColour ? QColor(0, 200, 0) : ControlTest::Role(QPalette::Button));
        button.setEnabled(false);
        const QColor picture = ControlTest::PixelAt(button, QPoint(16, 11));
        // The disabled picture is plain blue, so all of it is key colour and turns green where it
        // is used. In the other builds the normal picture is embossed, and its first pixel has the
        // shadow colour.
        EXPECT_EQ(picture, c.usesDisabledPicture ? QColor(0, 200, 0) : ControlTest::Role(QPalette::Dark));
    }
}
