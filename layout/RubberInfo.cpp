/*
 * Creates the point set on first use and words the size readout from a set's bounds.
 */
#include "layout/RubberInfo.h"

#include "layout/BrlDummyDefs.h"
#include "layout/PointSet.h"

#include <cmath>

RubberInfo::RubberInfo() = default;

RubberInfo::~RubberInfo() = default;

std::shared_ptr<PointSet> RubberInfo::Points()
{
    if (!m_points)
        m_points = std::make_shared<PointSet>();
    return m_points;
}

void RubberInfo::SetResizeMessage(const PointSet& points)
{
    // Has to come before Bounds, which throws on an empty set.
    if (points.Count() == 0) {
        m_message = QStringLiteral("Invalid Size");
        return;
    }
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;
    points.Bounds(minX, minY, maxX, maxY);
    // Corners (2, 3) and (12, 8) give width 10 and height 5; a single point gives 0 for both.
    const Variant width(std::abs(minX - maxX));
    const Variant height(std::abs(minY - maxY));
    m_message = QStringLiteral("Width=") + BrlDummyDefs::FormatLength(width) + QStringLiteral("  Height=") +
                BrlDummyDefs::FormatLength(height) + QStringLiteral("  Aspect=") +
                BrlDummyDefs::FormatRatio(width, height).ToText();
}
