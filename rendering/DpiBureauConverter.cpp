/*
 * Turns millimetres into dots: at 300 dpi, 25.4 mm gives 300.0, unrounded.
 */
#include "rendering/DpiBureauConverter.h"

namespace {

constexpr double MillimetresPerInch = 25.4;

} // namespace

Variant DpiBureauConverter::BureauDistanceAsPixels(double mm)
{
    return Variant(mm / MillimetresPerInch * m_dpi);
}
