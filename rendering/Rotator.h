// Turns points about a centre for angled text: with device y pointing down, a positive angle
// turns counter-clockwise on the card. An angle of exactly 0 leaves points as they are, with no
// arithmetic at all.
#pragma once

class Rotator
{
public:
    void Setup(double angleDegrees, double centreX, double centreY);
    void Transform(double x, double y, double& outX, double& outY) const;

private:
    double m_angle = 0;
    double m_cos = 1;
    double m_sin = 0;
    double m_centreX = 0;
    double m_centreY = 0;
    bool m_isZero = true;
};
