// The large check box: a click toggles it through the host's veto, Checked sets it silently, and
// Selected colours its background.
#include "controls/BigCheckBox.h"
#include "ControlTestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Whether the green tick shows anywhere over the box.
bool ShowsTick(BigCheckBox& box)
{
    const QImage image = ControlTest::Grab(box);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Asks for strong green with little red and blue, so white, grey and black pixels do
            // not count: white has green 255 but also red 255.
            if (pixel.green() > 120 && pixel.red() < 60 && pixel.blue() < 60) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

TEST(BigCheckBox, AClickOnTheBoxTogglesItAndTheHostMayChangeTheNewState)
{
    QWidget host;
    auto* box = new BigCheckBox(&host);
    box->resize(box->sizeHint());
    ASSERT_TRUE(ControlTest::ShowActive(host));
    // While this is empty the host accepts the offered state; once set, its value overwrites that
    // state through the signal's reference.
    std::optional<bool> veto;
    QList<bool> offered;
    QObject::connect(box, &BigCheckBox::BoxChecked, box, [&](bool& newState) {
        offered.append(newState);
        if (veto) {
            newState = *veto;
        }
    });

    EXPECT_FALSE(ShowsTick(*box));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(ShowsTick(*box));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(offered, (QList<bool>{true, false}));

    // The third click offers true, the host turns it back to false, and the box must keep and
    // paint the host's value.
    veto = false;
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(box->Checked());
    EXPECT_FALSE(ShowsTick(*box));

    // Outside the box and the tick, and with the right button, nothing happens.
    offered.clear();
    // The list was emptied because the vetoed click was recorded too. The first point lies inside
    // the widget but off the box.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, 45));
    QTest::mouseClick(box, Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_TRUE(offered.isEmpty());
}

TEST(BigCheckBox, CheckedSetsTheTickWithoutAskingTheHost)
{
    BigCheckBox box;
    box.resize(box.sizeHint());
    // Setting the state by code must not reach the host, or a host that sets it from its own
    // handler would be asked again.
    QSignalSpy asked(&box, &BigCheckBox::BoxChecked);
    box.SetChecked(true);
    EXPECT_TRUE(box.Checked());
    EXPECT_TRUE(ShowsTick(box));
    box.SetChecked(false);
    EXPECT_FALSE(ShowsTick(box));
    EXPECT_EQ(asked.count(), 0);
}

TEST(BigCheckBox, SelectedShowsTheHighlightAndUnselectedTheButtonFace)
{
    ControlTest::PaletteScope palette;
    BigCheckBox box;
    box.resize(box.sizeHint());
    // A point near the widget's corner, clear of the box, shows the background.
    const QPoint corner(1, 1);
    EXPECT_EQ(ControlTest::PixelAt(box, corner), ControlTest::Role(QPalette::Button));
    box.SetSelected(true);
    EXPECT_EQ(ControlTest::PixelAt(box, corner), ControlTest::Role(QPalette::Highlight));
    // Magenta as the window colour makes the difference visible: unselecting must bring back the
    // button face, not the host's window colour.
    QPalette hostColours = box.palette();
    hostColours.setColor(QPalette::Window, Qt::magenta);
    box.setPalette(hostColours);
    box.SetSelected(false);
    EXPECT_EQ(ControlTest::PixelAt(box, corner), ControlTest::Role(QPalette::Button));
}
