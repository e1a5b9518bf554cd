// Diary geometry is kept in twips (1/1440 inch), as the views lay themselves out; the widgets turn
// it into pixels at the screen's logical resolution.
#pragma once

#include <QRect>
#include <cmath>

namespace DiaryTwips {

inline int ToPixels(double twips, double dotsPerInch)
{
    return int(std::lround(twips * dotsPerInch / 1440.0));
}
inline double FromPixels(double pixels, double dotsPerInch)
{
    return pixels * 1440.0 / dotsPerInch;
}
inline QRect ToPixels(const QRect& twips, double dotsPerInch)
{
    return QRect(ToPixels(twips.x(), dotsPerInch), ToPixels(twips.y(), dotsPerInch),
                 ToPixels(twips.width(), dotsPerInch), ToPixels(twips.height(), dotsPerInch));
}
// A font's pixel size for a size in points, as the views make their fonts.
inline int FontPixels(double points, double dotsPerInch)
{
    return int(std::lround(points * dotsPerInch / 72.0));
}

} // namespace DiaryTwips
