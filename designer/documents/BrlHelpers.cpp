/*
 * Converts between stored millimetres and the units the user chose, and does plane geometry for
 * the canvas. The unit setting is read afresh on each call, so a change shows at the next
 * conversion.
 */
#include "designer/documents/BrlHelpers.h"

#include "foundation/RUtilsSorting.h"

#include "designer/documents/DesignerSettings.h"
#include "foundation/RegionalSettings.h"

#include <cmath>
#include <utility>

namespace {

constexpr double MmPerInch = 25.4;

bool Metric()
{
    return DesignerSettings::Program().UnitsMetric;
}

} // namespace

namespace BrlHelpers {

QString FormatInUnits(double mm)
{
    QLocale locale = RegionalSettings::Current();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // 25.4 mm gives 25.4 or 1.000, with the locale's decimal sign. The text is rounded, so reading
    // it back may not return the exact length.
    return Metric() ? locale.toString(mm, 'f', 1) : locale.toString(mm / MmPerInch, 'f', 3);
}

double UnitsToMm(double value)
{
    return Metric() ? value : value * MmPerInch;
}

double MmToUnits(double mm)
{
    return Metric() ? mm : mm / MmPerInch;
}

QString UnitName()
{
    return Metric() ? QStringLiteral("mm") : QStringLiteral("in.");
}

double PointDistance(double x1, double y1, double x2, double y2)
{
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

// Each axis is swapped by itself: (5,1)-(2,8) becomes (2,1)-(5,8), the same rectangle given by its
// other two corners.
void NormaliseCorners(double& x1, double& y1, double& x2, double& y2)
{
    if (x1 > x2) {
        RUtils::SwapValues(x1, x2);
    }
    if (y1 > y2) {
        RUtils::SwapValues(y1, y2);
    }
}

} // namespace BrlHelpers
