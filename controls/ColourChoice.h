// The colour picker's arithmetic: colours from the red-green-blue and cyan-magenta-yellow
// sliders, the sliders for a colour, and the spectrum picture the user picks from.
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QtGlobal>
#include <array>
#include <optional>

namespace ColourChoice {

inline constexpr QSize SpectrumSize{176, 187};

struct SliderValues
{
    std::array<int, 3> rgb; // red, green, blue
    std::array<int, 3> cmy; // 255 less each channel
};

qint32 FromRGB(int red, int green, int blue);
qint32 FromCMY(int cyan, int magenta, int yellow);
// The top byte of the colour is ignored.
SliderValues SlidersFor(qint32 colour);

// The spectrum picture's colour at a point: the first column mid grey; then the hue running from
// left to right through red, yellow, green, cyan, blue, magenta and back to red in bands three
// pixels wide, each column fading from full saturation at the top towards mid grey at the bottom
// in horizontal bands. No colour outside the picture.
std::optional<qint32> SpectrumColourAt(QPoint point);
QImage SpectrumPicture();

} // namespace ColourChoice
