// Rectangles in twips placed in pixels: neighbours in twips stay neighbours in pixels.
#include "controls/TwipsRect.h"

#include "foundation/Twips.h"

#include <gtest/gtest.h>

TEST(TwipsRect, EachEdgeIsConvertedSoThatNeighboursMeet)
{
    const double pixel = Twips::PerPixelX();
    // Three cells a third of a pixel off the pixel grid.
    const double width = 10 * pixel + pixel / 3;
    QRect previous;
    for (int i = 0; i < 3; ++i) {
        const QRect cell = TwipsRect::ToPixels(i * width, 0, width, 2 * Twips::PerPixelY());
        EXPECT_EQ(cell.left(), Twips::ToPixelsX(i * width));
        EXPECT_EQ(cell.height(), 2);
        if (i > 0) {
            EXPECT_EQ(cell.left(), previous.right() + 1);
        }
        previous = cell;
    }
    EXPECT_EQ(TwipsRect::ToPixels(QRect(0, 0, 0, 0)), QRect(0, 0, 0, 0));
}
