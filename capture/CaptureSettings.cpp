#include "capture/CaptureSettings.h"

#include <cmath>

namespace {

constexpr float PortraitWidthFactor = 0.8f;

// A percentage of the frame height in whole pixels, halves to even.
qint16 PixelsOf(float percent, qint16 frameHeight)
{
    return qint16(std::nearbyint(double(percent) / 100 * frameHeight));
}

// The position that keeps [position, position + size) inside [0, limit), or 0 when the size does
// not fit; in 32 bits, so that no sum of 16-bit values overflows.
qint16 Inside(qint16 position, qint16 size, qint16 limit)
{
    qint32 inside = position;
    if (inside + size > limit)
        inside = qint32(limit) - size;
    return qint16(qMax(inside, 0));
}

} // namespace

void CaptureSettings::AssignTo(CaptureSettings& target) const
{
    target.Style = Style;
    target.Aspect = Aspect;
    target.AreaCanFloat = AreaCanFloat;
    target.LeftPos = LeftPos;
    target.TopPos = TopPos;
    target.Width = Width;
    target.Height = Height;
    target.pX = pX;
    target.pY = pY;
    target.pW = pW;
    target.pH = pH;
    target.Device = Device;
    target.IsSupervisor = IsSupervisor;
    target.Zoom = Zoom;
    target.Flash = Flash;
    target.RedEye = RedEye;
    target.PowerDown = PowerDown;
    target.Compensation = Compensation;
    target.UseCanon = UseCanon;
    target.DoImmediateGrab = DoImmediateGrab;
    target.ImageQualityValues = ImageQualityValues;
    target.ImageQuality = ImageQuality;
}

CaptureSettings CaptureSettings::Clone() const
{
    CaptureSettings clone;
    AssignTo(clone);
    return clone;
}

void CaptureSettings::SetHeight(float height)
{
    Height = height;
    Width = Aspect == PortraitAspect ? height * PortraitWidthFactor : height;
}

void CaptureSettings::InitPixelPositions(qint16 /*frameWidth*/, qint16 frameHeight)
{
    SetHeight(Height);
    pX = PixelsOf(LeftPos, frameHeight);
    pY = PixelsOf(TopPos, frameHeight);
    pW = PixelsOf(Width, frameHeight);
    pH = PixelsOf(Height, frameHeight);
}

void CaptureSettings::EnsureInBounds(qint16 maxWidth, qint16 maxHeight)
{
    pX = Inside(qMax<qint16>(pX, 0), pW, maxWidth);
    pY = Inside(qMax<qint16>(pY, 0), pH, maxHeight);
}
