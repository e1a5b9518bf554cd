/*
 * Changes pictures pixel by pixel for the buttons. Embossed builds a new image from the ink of the
 * source, while ReplaceKeyColour alters the caller's image in place and may change its format.
 */
#include "controls/PictureEffects.h"

namespace {

bool IsInk(QRgb pixel)
{
    // The mask drops the alpha byte, so white is recognised at any opacity. 0xFFFFFFFE is ink,
    // 0x7F000000 is not because its alpha is 127.
    return qAlpha(pixel) >= 128 && (pixel & 0x00FFFFFFu) != 0x00FFFFFFu;
}

} // namespace

namespace PictureEffects {

QImage Embossed(const QImage& picture, const QColor& light, const QColor& shadow)
{
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QImage result(source.size(), QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    const QRgb lightPixel = light.rgb();
    const QRgb shadowPixel = shadow.rgb();
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            if (IsInk(source.pixel(x, y)) && x + 1 < result.width() && y + 1 < result.height()) {
                result.setPixel(x + 1, y + 1, lightPixel);
            }
        }
    }
    // Shadow wins where both colours meet. With ink at (0,0) and (1,1), the light pixel at (1,1)
    // is overwritten and only the one at (2,2) stays light.
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            if (IsInk(source.pixel(x, y))) {
                result.setPixel(x, y, shadowPixel);
            }
        }
    }
    return result;
}

void ReplaceKeyColour(QImage& picture, const QColor& replacement)
{
    if (picture.isNull()) {
        return;
    }
    // In an indexed image setPixel takes a table index, not a colour, so such formats are
    // converted first.
    if (picture.format() != QImage::Format_ARGB32 && picture.format() != QImage::Format_RGB32) {
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    }
    // Copied before the loop, because the top-left pixel is itself the first to be replaced. The
    // comparison includes alpha.
    const QRgb key = picture.pixel(0, 0);
    const QRgb replacementPixel = replacement.rgb();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) == key) {
                picture.setPixel(x, y, replacementPixel);
            }
        }
    }
}

} // namespace PictureEffects
