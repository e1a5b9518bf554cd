// The owner-drawn check box: clicks and keys, its kept properties, and the pictures it paints into
// another surface.
#include "dbadmin/windows/RCheckbox.h"
#include "controls/ControlColours.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(RCheckbox, ANewBoxIsClearWithTheKeptDefaults)
{
    RCheckbox box;
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(box.property("Caption").toString(), QString());
    EXPECT_TRUE(box.property("Enabled").toBool());
    EXPECT_EQ(box.property("BackColor").toInt(), ControlColours::ButtonFace);
}

// A click or a space turns the state over, while a capital Y or N sets it whatever it was before.
// Each row starts from its own state, sends the keys first and then the clicks.
TEST(RCheckbox, ClicksAndKeysTickAndClear)
{
    const struct
    {
        const char* name;
        bool before;
        QList<QString> typed;
        int clicks;
        bool after;
    } cases[] = {
        {"two clicks come back", false, {}, 2, false},
        {"one click ticks", false, {}, 1, true},
        {"two spaces come back", true, {" ", " "}, 0, true},
        {"a space clears a ticked box", true, {" "}, 0, false},
        {"Y ticks", false, {"Y"}, 0, true},
        {"Y keeps a ticked box ticked", true, {"Y"}, 0, true},
        {"N clears", true, {"N"}, 0, false},
        {"N keeps a clear box clear", false, {"N"}, 0, false},
        {"a small y does nothing", false, {"y"}, 0, false},
        {"a small n does nothing", true, {"n"}, 0, true},
        {"another key does nothing", false, {"x", "1"}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RCheckbox box;
        // The size makes sure that the click at (5, 5) falls inside the widget.
        box.resize(100, 20);
        box.SetChecked(c.before);
        for (const QString& text : c.typed)
            QTest::keyClicks(&box, text);
        for (int i = 0; i < c.clicks; ++i)
            QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(box.Checked(), c.after);
    }
}

TEST(RCheckbox, ADisabledBoxIgnoresTheMouseAndTheKeyboard)
{
    RCheckbox box;
    box.resize(100, 20);
    // If the input were handled, the click would tick, the space clear and the Y tick again, so
    // the box would end up ticked and the check would notice.
    box.SetEnabled(false);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClicks(&box, QStringLiteral(" Y"));
    EXPECT_FALSE(box.Checked());
}

// The pixels inside the rectangle that are not white.
int MarkedPixels(const QImage& image, const QRect& area)
{
    int marked = 0;
    // QRect's bottom and right are the last pixels inside it, hence the <=: QRect(14, 24, 7, 7)
    // covers columns 14 to 20 and rows 24 to 30.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::white))
                ++marked;
        }
    }
    return marked;
}

// The tick follows the argument and not the box's own state, which stays clear in both rounds.
TEST(RCheckbox, DrawExPaintsTheBoxOnePixelInAndTheTickFourPixelsIn)
{
    RCheckbox box;
    for (const bool checked : {false, true}) {
        SCOPED_TRACE(checked ? "ticked" : "clear");
        QImage canvas(80, 60, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        // 150 and 300 twips: 10 and 20 pixels.
        box.DrawEx(painter, false, checked, true, QStringLiteral("ignored"), 150, 300);
        painter.end();
        EXPECT_EQ(canvas.pixelColor(10, 20), QColor(Qt::white));
        EXPECT_NE(canvas.pixelColor(11, 21), QColor(Qt::white)) << "the box starts one pixel in";
        // Inside the box's white face, where only the tick is drawn.
        EXPECT_EQ(MarkedPixels(canvas, QRect(14, 24, 7, 7)) > 0, checked);
        // The right half of the canvas stays white: the text passed in is not printed, and the box
        // has no caption of its own.
        EXPECT_EQ(MarkedPixels(canvas, QRect(40, 0, 40, 60)), 0) << "no caption";
    }
}

// The text argument is empty here, so marks to the right of the box can only come from the caption
// set on it.
TEST(RCheckbox, DrawExPrintsTheBoxsOwnCaptionRightOfTheBox)
{
    RCheckbox box;
    box.SetCaption(QStringLiteral("Mm"));
    QImage canvas(120, 40, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    box.DrawEx(painter, false, false, false, QString(), 0, 0);
    painter.end();
    // The box is 13 pixels wide; the caption begins 60 twips (4 pixels) after it.
    EXPECT_EQ(MarkedPixels(canvas, QRect(14, 0, 2, 40)), 0);
    // The box covers columns 1 to 13 and the caption starts at 13 + 4 = 17; columns 14 and 15,
    // checked above, lie in the gap.
    EXPECT_GT(MarkedPixels(canvas, QRect(17, 0, 100, 40)), 0);
}

} // namespace
