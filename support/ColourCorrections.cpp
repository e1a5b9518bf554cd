/*
 * Scales palette channels by three factors held in variables that all callers share. A call to Set
 * therefore affects every entry corrected afterwards, but none corrected before.
 */
#include "support/ColourCorrections.h"

namespace ColourCorrections {

namespace {

float redFactor = 1.0f;
float greenFactor = 1.0f;
float blueFactor = 1.0f;

std::uint8_t Correct(std::uint8_t stored, float factor)
{
    const float product = static_cast<float>(stored) * factor;
    // Limited before the cast, because converting an out-of-range float to a byte is undefined:
    // 200 x 1.5 = 300 gives 255.
    if (product >= 255.0f) {
        return 255;
    }
    // Negative and not-a-number products (a nonsensical factor) give 0 rather than wrapping.
    if (!(product > 0.0f)) {
        return 0;
    }
    return static_cast<std::uint8_t>(product);
}

} // namespace

void Set(float red, float green, float blue)
{
    redFactor = red;
    greenFactor = green;
    blueFactor = blue;
}

std::array<std::uint8_t, 4> CorrectEntry(std::uint8_t blue, std::uint8_t green, std::uint8_t red)
{
    return {Correct(blue, blueFactor), Correct(green, greenFactor), Correct(red, redFactor), 0};
}

} // namespace ColourCorrections
