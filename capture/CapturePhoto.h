// The pictures of a capture: the darkened copy of a frozen frame with its capture rectangle at
// normal brightness, the crop, and the photo file that every capture window leaves for the photo
// dispatcher. Frames and crops stay in memory; the photo is written to a unique file beside its
// place and renamed over it, so that a failed capture never leaves half a photo.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

namespace CapturePhoto {

// Each of red, green and blue lowered by this much, floored at 0.
inline constexpr int DarkenBy = 50;

QImage Darkened(const QImage& frame);
// The darkened frame with the rectangle of the frame itself merged into it.
QImage Highlighted(const QImage& frame, const QImage& darkened, const QRect& area);

// "lbxtemp.jpg" in the program's temporary folder.
QString FilePath();
// The JPEG quality of the video windows' photos.
inline constexpr int PhotoQuality = 90;
// Writes the picture as the JPEG photo file; throws LbxError when it cannot be written.
void Write(const QImage& picture, int quality = PhotoQuality);
// Removes an earlier capture's photo, so that a cancelled capture leaves none behind.
void Discard();

} // namespace CapturePhoto
