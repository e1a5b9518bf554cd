// The library-wide colour factors that the palette pictures' palettes are corrected by.
#pragma once

#include <array>
#include <cstdint>

namespace ColourCorrections {

// Replaces the three factors; all are 1.0 when the library is loaded.
void Set(float red, float green, float blue);

// A palette entry as a bitmap file stores it (blue, green, red, 0), each channel the stored
// byte times its factor, truncated toward zero and limited to 0 to 255.
std::array<std::uint8_t, 4> CorrectEntry(std::uint8_t blue, std::uint8_t green, std::uint8_t red);

} // namespace ColourCorrections
