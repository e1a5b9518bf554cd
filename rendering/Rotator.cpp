/*
 * Turns points about a centre, with the sine and cosine worked out once in Setup and reused by
 * each Transform.
 */
#include "rendering/Rotator.h"

#include "foundation/NumberHelpers.h"

#include <cmath>

void Rotator::Setup(double angleDegrees, double centreX, double centreY)
{
    m_angle = RUtils::DegreesToRadians(angleDegrees);
    m_isZero = angleDegrees == 0;
    m_cos = std::cos(m_angle);
    m_sin = std::sin(m_angle);
    m_centreX = centreX;
    m_centreY = centreY;
}

void Rotator::Transform(double x, double y, double& outX, double& outY) const
{
    if (m_isZero) {
        outX = x;
        outY = y;
        return;
    }
    const double dx = x - m_centreX;
    const double dy = y - m_centreY;
    // At 90 degrees about (0, 0), the point (1, 0) goes to (0, -1), which is upwards on the
    // device.
    outX = dy * m_sin + dx * m_cos + m_centreX;
    outY = dy * m_cos - dx * m_sin + m_centreY;
}
