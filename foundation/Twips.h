// Window and control geometry in twips, 1/1440 of an inch, as the stored window placements and
// the control operations count it, converted at the primary screen's logical resolution (15 twips
// per pixel at 96 dots per inch).
#pragma once

#include <QtGlobal>

namespace Twips {

inline constexpr double PerInch = 1440.0;

// Twips per pixel across and down; 15 when there is no screen.
double PerPixelX();
double PerPixelY();

// Pixels rounded to the nearest whole number, halves to even.
qint32 ToPixelsX(double twips);
qint32 ToPixelsY(double twips);
double FromPixelsX(qint32 pixels);
double FromPixelsY(qint32 pixels);

} // namespace Twips
