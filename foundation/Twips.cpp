/*
 * Converts between twips and pixels with one factor per axis, which is asked of the primary screen
 * anew on each call, so a changed resolution takes effect without any reset.
 */
#include "foundation/Twips.h"

#include "foundation/Variant.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr double DefaultPerPixel = 15.0;

double PerPixel(bool across)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return DefaultPerPixel;
    }
    const double dotsPerInch = across ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    // At 96 dots per inch this is 1440 / 96 = 15, at 144 it is 10; a resolution of zero would
    // otherwise divide by zero.
    return dotsPerInch > 0 ? Twips::PerInch / dotsPerInch : DefaultPerPixel;
}

} // namespace

namespace Twips {

double PerPixelX()
{
    return PerPixel(true);
}

double PerPixelY()
{
    return PerPixel(false);
}

qint32 ToPixelsX(double twips)
{
    return static_cast<qint32>(RoundHalfEven(twips / PerPixelX()));
}

qint32 ToPixelsY(double twips)
{
    return static_cast<qint32>(RoundHalfEven(twips / PerPixelY()));
}

double FromPixelsX(qint32 pixels)
{
    return pixels * PerPixelX();
}

double FromPixelsY(qint32 pixels)
{
    return pixels * PerPixelY();
}

} // namespace Twips
