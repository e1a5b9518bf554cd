// Where a drawing put ink: the box of every pixel that is not white.
#pragma once

#include <QImage>
#include <QRect>

namespace InkBox {

// The box of everything that is not white within the rows given (all rows by default); an empty
// rectangle when there is none.
inline QRect Ink(const QImage& picture, int top = 0, int bottom = -1)
{
    if (bottom < 0)
        bottom = picture.height() - 1;
    int left = picture.width();
    int right = -1;
    int inkTop = -1;
    int inkBottom = -1;
    for (int y = top; y <= bottom; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if ((line[x] & 0xFFFFFF) != 0xFFFFFF) {
                left = qMin(left, x);
                right = qMax(right, x);
                if (inkTop < 0)
                    inkTop = y;
                inkBottom = y;
            }
        }
    }
    if (right < 0)
        return QRect();
    return QRect(QPoint(left, inkTop), QPoint(right, inkBottom));
}

} // namespace InkBox
