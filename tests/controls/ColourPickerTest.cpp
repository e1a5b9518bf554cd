// The colour picker: colours from the sliders and the spectrum, and the modal window driven as a
// user would: transparent in and out, named colours, sliders, the spectrum, OK, Cancel and close.
#include "controls/ColourPicker.h"
#include "ControlTestSupport.h"
#include "controls/ColourChoice.h"
#include "controls/ColourSampleBox.h"
#include "controls/ControlColours.h"

#include "foundation/ColoursADO.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using ControlColours::RGB;

TEST(ColourChoice, SlidersAndColoursConvertBothWays)
{
    EXPECT_EQ(ColourChoice::FromRGB(10, 20, 30), RGB(10, 20, 30));
    // Each CMY value is taken from 255: full cyan leaves red 255 - 255 = 0 and the other two
    // channels at 255.
    EXPECT_EQ(ColourChoice::FromCMY(255, 0, 0), RGB(0, 255, 255));
    EXPECT_EQ(ColourChoice::FromCMY(0, 0, 0), RGB(255, 255, 255));
    // The bits above the three colour bytes are set on purpose and must not affect the sliders.
    // The CMY values are the complements: 255 - 10 = 245, 255 - 20 = 235, 255 - 30 = 225.
    const ColourChoice::SliderValues values = ColourChoice::SlidersFor(0x7F000000 | RGB(10, 20, 30));
    EXPECT_EQ(values.rgb, (std::array<int, 3>{10, 20, 30}));
    EXPECT_EQ(values.cmy, (std::array<int, 3>{245, 235, 225}));
}

TEST(ColourChoice, TheSpectrumIsGreyInItsFirstColumnAndHasNoColourOutside)
{
    for (int y : {0, 50, 186}) {
        EXPECT_EQ(ColourChoice::SpectrumColourAt(QPoint(0, y)), RGB(128, 128, 128));
    }
    EXPECT_EQ(ColourChoice::SpectrumColourAt(QPoint(1, 0)), RGB(255, 0, 0));
    // The hue runs full circle, so the last column is red again like the first coloured one.
    EXPECT_EQ(ColourChoice::SpectrumColourAt(QPoint(175, 0)), RGB(255, 0, 0));
    // Further down a column fades towards grey, keeping its hue.
    const QColor low = ControlColours::ToQColor(*ColourChoice::SpectrumColourAt(QPoint(1, 186)));
    EXPECT_GT(low.red(), 128);
    EXPECT_LT(low.red(), 160);
    EXPECT_EQ(low.green(), low.blue());
    // Hue bands are three pixels wide.
    EXPECT_EQ(ColourChoice::SpectrumColourAt(QPoint(1, 0)), ColourChoice::SpectrumColourAt(QPoint(3, 0)));
    // Columns 1 to 3 share a hue and column 4 starts the next band.
    EXPECT_NE(ColourChoice::SpectrumColourAt(QPoint(3, 0)), ColourChoice::SpectrumColourAt(QPoint(4, 0)));
    // Each point is one step past an edge; the picture covers columns 0 to 175 and rows 0 to 186.
    for (QPoint outside : {QPoint(-1, 0), QPoint(176, 0), QPoint(0, 187), QPoint(0, -1)}) {
        EXPECT_FALSE(ColourChoice::SpectrumColourAt(outside).has_value());
    }
    EXPECT_EQ(ColourChoice::SpectrumPicture().size(), QSize(176, 187));
}

namespace {

class ColourPickerTest : public ::testing::Test
{
protected:
    // Runs before the first picker is built, because the list of names is already filled when a
    // test starts.
    static void SetUpTestSuite() { ColoursADO::InitNamedColours(); }

    // Runs the steps inside the modal window once it is open.
    bool Pick(qint32& colour, std::function<void()> steps)
    {
        // DoPick blocks until the window closes, so the steps are queued first and run from its
        // event loop. If they leave the window open it is hidden here, as DoPick would otherwise
        // not return and the test would hang.
        QTimer::singleShot(0, &picker, [this, steps] {
            EXPECT_TRUE(picker.isVisible());
            steps();
            if (picker.isVisible()) {
                ADD_FAILURE() << "the steps left the window open";
                picker.hide();
            }
        });
        return picker.DoPick(colour);
    }

    // The name must belong to an existing part of that type, since the helpers below use the
    // result directly.
    template <typename T> T* Part(const QString& name) { return picker.findChild<T*>(name); }
    QListWidget* List() { return Part<QListWidget>(QStringLiteral("NamedColours")); }
    QSlider* Slider(const char* kind, int i) { return Part<QSlider>(QStringLiteral("%1Slider%2").arg(kind).arg(i)); }
    QString Label(const char* kind, int i)
    {
        return Part<QLabel>(QStringLiteral("%1Label%2").arg(kind).arg(i))->text();
    }
    qint32 Sample() { return Part<ColourSampleBox>(QStringLiteral("Sample"))->FillColour(); }
    int Tab() { return Part<QTabWidget>(QStringLiteral("TabSet"))->currentIndex(); }
    void Press(const char* name) { Part<QPushButton>(QString::fromLatin1(name))->click(); }
    // The sliders and labels all show the colour.
    void ExpectSlidersShow(qint32 colour)
    {
        const ColourChoice::SliderValues values = ColourChoice::SlidersFor(colour);
        for (int i = 0; i < 3; ++i) {
            const auto at = static_cast<std::size_t>(i);
            EXPECT_EQ(Slider("RGB", i)->value(), values.rgb[at]);
            EXPECT_EQ(Label("RGB", i), QString::number(values.rgb[at]));
            EXPECT_EQ(Slider("CMY", i)->value(), values.cmy[at]);
            EXPECT_EQ(Label("CMY", i), QString::number(values.cmy[at]));
        }
    }
    int Row(const QString& name)
    {
        return static_cast<int>(List()->row(List()->findItems(name, Qt::MatchExactly).value(0)));
    }

    ColourPicker picker;
};

} // namespace

TEST_F(ColourPickerTest, TransparentOpensOnTheNamedTabAndComesBackAsTransparent)
{
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Colour Selection"));
    // One row more than there are named colours, for the transparent entry on top.
    EXPECT_EQ(List()->count(), 1 + ColoursADO::NamedColourCount());
    EXPECT_EQ(List()->item(0)->text(), QStringLiteral("(Transparent)"));
    // -1 is the value for transparent, both going in and coming out; the sample shows the button
    // face for it.
    qint32 colour = -1;
    const bool confirmed = Pick(colour, [this] {
        EXPECT_EQ(Tab(), 3);
        EXPECT_EQ(List()->currentRow(), 0);
        EXPECT_EQ(Sample(), ControlColours::ButtonFace);
        Press("Okay");
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(colour, -1);
}

TEST_F(ColourPickerTest, AColourNotInTheListKeepsTheTabAndCancelLeavesTheColour)
{
    QString name;
    qint32 named = 0;
    ColoursADO::GetNamedColour(1, name, named);
    qint32 colour = RGB(1, 2, 3);
    ASSERT_NE(colour, named);
    const bool confirmed = Pick(colour, [this] {
        EXPECT_EQ(Tab(), 0);
        EXPECT_EQ(List()->currentRow(), -1);
        EXPECT_TRUE(List()->selectedItems().isEmpty());
        EXPECT_EQ(Sample(), RGB(1, 2, 3));
        ExpectSlidersShow(RGB(1, 2, 3));
        // The sample follows the slider at once, but the caller's colour must remain as it was,
        // since the pick is cancelled.
        Slider("RGB", 0)->setValue(200);
        EXPECT_EQ(Sample(), RGB(200, 2, 3));
        Press("Cancel");
    });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(colour, RGB(1, 2, 3));

    // Closing from the title bar is a cancel too, even after a confirmed pick.
    EXPECT_TRUE(Pick(colour, [this] { Press("Okay"); }));
    // The same picker has just returned true, so the result must be reset on each opening for the
    // close to count as a cancel.
    EXPECT_FALSE(Pick(colour, [this] {
        Slider("RGB", 1)->setValue(9);
        picker.close();
    }));
    EXPECT_EQ(colour, RGB(1, 2, 3));
}

TEST_F(ColourPickerTest, ChoosingANamedColourShowsItEverywhere)
{
    QString name;
    qint32 named = 0;
    ColoursADO::GetNamedColour(5, name, named);
    qint32 colour = RGB(1, 2, 3);
    EXPECT_TRUE(Pick(colour, [&] {
        List()->setFocus();
        List()->setCurrentRow(Row(name));
        EXPECT_EQ(Sample(), named);
        ExpectSlidersShow(named);
        Press("Okay");
    }));
    EXPECT_EQ(colour, named);
}

TEST_F(ColourPickerTest, CMYSlidersTakeTheirChannelsAway)
{
    qint32 colour = RGB(10, 20, 30);
    EXPECT_TRUE(Pick(colour, [this] {
        // Full magenta takes green to 255 - 255 = 0 and leaves red at 10 and blue at 30. With all
        // three CMY sliders at 0 nothing is taken away, which gives white.
        Slider("CMY", 1)->setValue(255);
        EXPECT_EQ(Sample(), RGB(10, 0, 30));
        EXPECT_EQ(Slider("RGB", 1)->value(), 0);
        for (int i = 0; i < 3; ++i) {
            Slider("CMY", i)->setValue(0);
        }
        EXPECT_EQ(Sample(), RGB(255, 255, 255));
        ExpectSlidersShow(RGB(255, 255, 255));
        Press("Okay");
    }));
    EXPECT_EQ(colour, RGB(255, 255, 255));
}

TEST_F(ColourPickerTest, SelectingTransparentKeepsTheSlidersAndReturnsTransparent)
{
    qint32 colour = RGB(10, 20, 30);
    EXPECT_TRUE(Pick(colour, [this] {
        List()->setFocus();
        List()->setCurrentRow(0);
        EXPECT_EQ(Sample(), ControlColours::ButtonFace);
        // Transparent has no channels to show, so the sliders stay on the previous colour although
        // the result will be -1.
        ExpectSlidersShow(RGB(10, 20, 30));
        Press("Okay");
    }));
    EXPECT_EQ(colour, -1);
}

TEST_F(ColourPickerTest, TheSpectrumPicksUnderTheMouseAndTheOriginalPanelGoesBack)
{
    qint32 colour = RGB(10, 20, 30);
    EXPECT_TRUE(Pick(colour, [this] {
        QWidget* swatch = Part<QWidget>(QStringLiteral("Swatch"));
        // The spectrum's tab comes to the front first, so that the swatch is on show when the
        // mouse events arrive.
        Part<QTabWidget>(QStringLiteral("TabSet"))->setCurrentIndex(0);
        QTest::mousePress(swatch, Qt::LeftButton, {}, QPoint(90, 0));
        const qint32 top = *ColourChoice::SpectrumColourAt(QPoint(90, 0));
        EXPECT_EQ(Sample(), top);
        // Dragging onto the grey first column, then off the picture.
        QTest::mouseMove(swatch, QPoint(0, 40));
        EXPECT_EQ(Sample(), RGB(128, 128, 128));
        ExpectSlidersShow(RGB(128, 128, 128));
        // Outside the picture there is no colour to pick, so the drag keeps the last one found,
        // the grey.
        QTest::mouseMove(swatch, QPoint(-5, 40));
        EXPECT_EQ(Sample(), RGB(128, 128, 128));
        QTest::mouseRelease(swatch, Qt::LeftButton, {}, QPoint(-5, 40));

        // The original panel brings back the colour the window was opened with, whatever was
        // picked since, so OK returns 10, 20, 30 unchanged.
        QWidget* original = Part<QWidget>(QStringLiteral("OriginalPanel"));
        QTest::mouseClick(original, Qt::LeftButton, {}, original->rect().center());
        EXPECT_EQ(Sample(), RGB(10, 20, 30));
        ExpectSlidersShow(RGB(10, 20, 30));
        Press("Okay");
    }));
    EXPECT_EQ(colour, RGB(10, 20, 30));
}
