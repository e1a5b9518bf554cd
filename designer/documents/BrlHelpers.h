// Lengths shown and typed in the designer's chosen units (millimetres or inches; lengths are held
// in millimetres everywhere else) and the two geometry routines of the canvas.
#pragma once

#include <QString>

namespace BrlHelpers {

// Metric: "##0.0" of the millimetres; inches: "0.000"; no unit name, the system's decimal sign.
QString FormatInUnits(double mm);
double UnitsToMm(double value);
double MmToUnits(double mm);
// "mm" or "in.".
QString UnitName();
double PointDistance(double x1, double y1, double x2, double y2);
// Afterwards x1 <= x2 and y1 <= y2.
void NormaliseCorners(double& x1, double& y1, double& x2, double& y2);

} // namespace BrlHelpers
