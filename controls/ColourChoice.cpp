/*
 * Converts between stored colour values and slider positions, and computes the spectrum.
 * SpectrumColourAt is the single source of the spectrum's colours: SpectrumPicture calls it for
 * every pixel, so the picture and a lookup at the same point agree.
 */
#include "controls/ColourChoice.h"

#include "controls/ControlColours.h"

#include "foundation/NumberHelpers.h"

#include <QColor>

namespace {

constexpr int Grey = 128;
constexpr int HueBandWidth = 3;
constexpr int FadeBandHeight = 11;

int Mix(int full, double fade)
{
    return qRound(full + (Grey - full) * fade);
}

} // namespace

namespace ColourChoice {

qint32 FromRGB(int red, int green, int blue)
{
    return ControlColours::RGB(red, green, blue);
}

qint32 FromCMY(int cyan, int magenta, int yellow)
{
    return ControlColours::RGB(255 - cyan, 255 - magenta, 255 - yellow);
}

SliderValues SlidersFor(qint32 colour)
{
    SliderValues values{};
    RUtils::SplitRGB(colour, values.rgb[0], values.rgb[1], values.rgb[2]);
    for (std::size_t i = 0; i < 3; ++i) {
        values.cmy[i] = 255 - values.rgb[i];
    }
    return values;
}

std::optional<qint32> SpectrumColourAt(QPoint point)
{
    if (point.x() < 0 || point.y() < 0 || point.x() >= SpectrumSize.width() || point.y() >= SpectrumSize.height()) {
        return std::nullopt;
    }
    // Without this case the division below would put column 0 in the first red band.
    if (point.x() == 0) {
        return ControlColours::RGB(Grey, Grey, Grey);
    }
    const int hueBands = (SpectrumSize.width() - 2) / HueBandWidth;
    const int hueBand = (point.x() - 1) / HueBandWidth;
    // There are (176 - 2) / 3 = 58 bands. Column 175 falls in band 58, whose 360 degrees the
    // remainder turns into 0, red again; fromHsv accepts hues only up to 359.
    const int hue = qMin(hueBand, hueBands) * 360 / hueBands % 360;
    const QColor full = QColor::fromHsv(hue, 255, 255);
    // The last band stops short of grey, so every column keeps a trace of its hue.
    const int fadeBands = (SpectrumSize.height() + FadeBandHeight - 1) / FadeBandHeight;
    // With 17 bands the bottom row is in band 16, a fade of 16/17: a channel of 255 ends at 135
    // and one of 0 at 120.
    const double fade = double(point.y() / FadeBandHeight) / fadeBands;
    return ControlColours::RGB(Mix(full.red(), fade), Mix(full.green(), fade), Mix(full.blue(), fade));
}

QImage SpectrumPicture()
{
    QImage picture(SpectrumSize, QImage::Format_RGB32);
    for (int y = 0; y < SpectrumSize.height(); ++y) {
        for (int x = 0; x < SpectrumSize.width(); ++x) {
            picture.setPixelColor(x, y, ControlColours::ToQColor(*SpectrumColourAt(QPoint(x, y))));
        }
    }
    return picture;
}

} // namespace ColourChoice
