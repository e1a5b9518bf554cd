// The side-bar section button: where its parts go for its size, and which background it shows and
// when it clicks as the mouse moves over it and the host latches it.
#include "controls/LeftSectionButton.h"
#include "ControlTestSupport.h"
#include "controls/SectionButtonLayout.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

const QColor NormalTop(1, 152, 147);
const QColor SelectedTop(243, 223, 138);
const QColor HilightTop(252, 250, 219);

} // namespace

TEST(SectionButtonLayout, PartsFollowTheSizeAndKeepSizesOfThirtyTwipsOrLess)
{
    using SectionButtonLayout::Parts;
    const QSize pixel(15, 15);
    Parts before;
    before.icon = QRect(0, 0, 480, 480);
    before.caption = QRect(0, 0, 0, 240);

    const Parts first = SectionButtonLayout::LayOut(before, QSize(3000, 600), pixel);
    EXPECT_EQ(first.background, QRect(15, 15, 2970, 570));
    // The icon's top centres its old height; its new size is the height less 10 twips.
    EXPECT_EQ(first.icon, QRect(60, 60, 590, 590));
    EXPECT_EQ(first.caption, QRect(660, 180, 2350, 240));

    const Parts second = SectionButtonLayout::LayOut(first, QSize(3000, 600), pixel);
    EXPECT_EQ(second.icon, QRect(60, 5, 590, 590));

    // 40 twips high: the icon's new size would be 30, which is not above 30.
    const Parts low = SectionButtonLayout::LayOut(before, QSize(3000, 40), pixel);
    EXPECT_EQ(low.icon.size(), QSize(480, 480));
    EXPECT_EQ(low.background.height(), 0);
    EXPECT_EQ(low.background.width(), 2970);
}

TEST(SectionButtonLayout, HoverWinsOverDown)
{
    EXPECT_EQ(SectionButtonLayout::WantedLayer(false, false), SectionButtonLayout::NormalLayer);
    EXPECT_EQ(SectionButtonLayout::WantedLayer(false, true), SectionButtonLayout::SelectedLayer);
    EXPECT_EQ(SectionButtonLayout::WantedLayer(true, false), SectionButtonLayout::HilightLayer);
    EXPECT_EQ(SectionButtonLayout::WantedLayer(true, true), SectionButtonLayout::HilightLayer);
}

namespace {

class LeftSectionButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(300, 120);
        button = new LeftSectionButton(&host);
        button->setGeometry(10, 10, 200, 40);
        button->SetPictureIcon(QPixmap::fromImage(ControlTest::SolidPicture(QSize(16, 16), Qt::red)));
        button->SetCaptionTxt(QStringLiteral("Visitors"));
        ASSERT_TRUE(ControlTest::ShowActive(host));
        // The mouse may still stand where an earlier test left it, over the new button: move
        // it to a fresh place, over the button and off it again.
        QTest::mouseMove(&host, QPoint(1, 1));
        Hover();
        Leave();
    }

    // The background's top row, right of the caption.
    QColor Background() { return ControlTest::PixelAt(*button, QPoint(190, 1)); }
    void Hover() { QTest::mouseMove(button, QPoint(190, 20)); }
    void Leave() { QTest::mouseMove(&host, QPoint(290, 110)); }
    void ClickAt(QPoint point) { QTest::mouseClick(button, Qt::LeftButton, {}, point); }

    QWidget host;
    LeftSectionButton* button = nullptr;
};

} // namespace

TEST_F(LeftSectionButtonTest, HighlightsUnderTheMouseAndShowsSelectedWhenDown)
{
    EXPECT_EQ(Background(), NormalTop);
    Hover();
    EXPECT_EQ(Background(), HilightTop);
    // Latching while the mouse is over the button keeps the highlight.
    button->SetDown(true);
    EXPECT_EQ(Background(), HilightTop);
    Leave();
    EXPECT_EQ(Background(), SelectedTop);
    button->SetDown(true);
    EXPECT_EQ(Background(), SelectedTop);
    button->SetDown(false);
    EXPECT_EQ(Background(), NormalTop);
}

TEST_F(LeftSectionButtonTest, DrawsTheIconAndTheCaptionBesideIt)
{
    const QImage image = ControlTest::Grab(*button);
    // The icon part starts 4 pixels in; its top centres the icon area of a new button.
    const QRect icon(4, (40 - 32) / 2, 16, 16);
    EXPECT_EQ(image.pixelColor(icon.topLeft()), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(icon.bottomRight()), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(icon.bottomRight() + QPoint(1, 1)), QColor(Qt::red));
    int dark = 0;
    for (int x = 45; x < 150; ++x) {
        for (int y = 5; y < 35; ++y) {
            dark += qGray(image.pixel(x, y)) < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 20) << "the black caption";
}

TEST_F(LeftSectionButtonTest, TheIconTheCaptionAndTheBackgroundRaiseTheSameClick)
{
    QSignalSpy clicks(button, &LeftSectionButton::Click);
    Hover();
    ClickAt(QPoint(8, 12));
    ClickAt(QPoint(60, 18));
    ClickAt(QPoint(190, 20));
    EXPECT_EQ(clicks.count(), 3);
}

TEST_F(LeftSectionButtonTest, TheSelectedBackgroundHasNoClickButTheIconAndTheHighlightHave)
{
    // Presses and releases sent straight to the button, without the mouse entering it first: a
    // real mouse always highlights the button before it can press it.
    const auto click = [this](QPoint point) {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, point, button->mapToGlobal(point), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(button, &event);
        }
    };
    QSignalSpy clicks(button, &LeftSectionButton::Click);
    button->SetDown(true);
    ASSERT_EQ(button->ShownLayer(), SectionButtonLayout::SelectedLayer);
    // Right of the caption text the caption's own area still takes the click; above it lies
    // only the background.
    click(QPoint(190, 4));
    EXPECT_EQ(clicks.count(), 0);
    click(QPoint(190, 20));
    EXPECT_EQ(clicks.count(), 1);
    click(QPoint(8, 12));
    EXPECT_EQ(clicks.count(), 2);
    Hover();
    ASSERT_EQ(button->ShownLayer(), SectionButtonLayout::HilightLayer);
    click(QPoint(190, 4));
    EXPECT_EQ(clicks.count(), 3);
}

TEST_F(LeftSectionButtonTest, AHostPictureReplacesTheNormalBackground)
{
    button->SetPictureNormal(QPixmap::fromImage(ControlTest::SolidPicture(QSize(2, 2), Qt::blue)));
    EXPECT_EQ(Background(), QColor(Qt::blue));
    Hover();
    EXPECT_EQ(Background(), HilightTop);
}
