#include "controls/ControlColours.h"

#include "foundation/NumberHelpers.h"
#include "foundation/Variant.h"

#include <QApplication>
#include <array>

namespace {

struct SystemRole
{
    QPalette::ColorRole role;
    QPalette::ColorGroup group = QPalette::Active;
};

// The palette role that plays the part of each system colour index (scroll bar 0 up to the menu
// bar 30). Indices without a counterpart take the nearest role.
const std::array<SystemRole, 31>& SystemRoles()
{
    static const std::array<SystemRole, 31> roles = {{
        {QPalette::Button},                              // 0 scroll bar
        {QPalette::Window},                              // 1 desktop
        {QPalette::Highlight},                           // 2 active caption
        {QPalette::Highlight, QPalette::Inactive},       // 3 inactive caption
        {QPalette::Window},                              // 4 menu
        {QPalette::Base},                                // 5 window background
        {QPalette::Shadow},                              // 6 window frame
        {QPalette::WindowText},                          // 7 menu text
        {QPalette::Text},                                // 8 window text
        {QPalette::HighlightedText},                     // 9 caption text
        {QPalette::Button},                              // 10 active border
        {QPalette::Button},                              // 11 inactive border
        {QPalette::Mid},                                 // 12 application workspace
        {QPalette::Highlight},                           // 13 highlight
        {QPalette::HighlightedText},                     // 14 highlight text
        {QPalette::Button},                              // 15 button face
        {QPalette::Dark},                                // 16 button shadow
        {QPalette::Text, QPalette::Disabled},            // 17 grey text
        {QPalette::ButtonText},                          // 18 button text
        {QPalette::HighlightedText, QPalette::Inactive}, // 19 inactive caption text
        {QPalette::Light},                               // 20 button highlight
        {QPalette::Shadow},                              // 21 3-D dark shadow
        {QPalette::Midlight},                            // 22 3-D light
        {QPalette::ToolTipText},                         // 23 info text
        {QPalette::ToolTipBase},                         // 24 info background
        {QPalette::Button},                              // 25 (unused)
        {QPalette::Link},                                // 26 hot-tracked item
        {QPalette::Highlight},                           // 27 active caption gradient
        {QPalette::Highlight, QPalette::Inactive},       // 28 inactive caption gradient
        {QPalette::Highlight},                           // 29 menu highlight
        {QPalette::Window},                              // 30 menu bar
    }};
    return roles;
}

int HalfwayToWhite(int channel)
{
    return static_cast<int>(RoundHalfEven((channel + 255) / 2.0));
}

} // namespace

namespace ControlColours {

bool IsSystemColour(qint32 colour)
{
    return colour != Transparent && (colour & SystemBit) != 0;
}

QColor ToQColor(qint32 colour, const QPalette& palette)
{
    if (colour == Transparent) {
        colour = ButtonFace;
    }
    if (IsSystemColour(colour)) {
        const qint32 index = colour & 0x7FFFFFFF;
        if (index >= static_cast<qint32>(SystemRoles().size())) {
            return QColor(Qt::black);
        }
        const SystemRole& role = SystemRoles()[static_cast<std::size_t>(index)];
        return palette.color(role.group, role.role);
    }
    int red = 0;
    int green = 0;
    int blue = 0;
    RUtils::SplitRGB(colour, red, green, blue);
    return QColor(red, green, blue);
}

QColor ToQColor(qint32 colour)
{
    return ToQColor(colour, QApplication::palette());
}

qint32 FromQColor(const QColor& colour)
{
    return RGB(colour.red(), colour.green(), colour.blue());
}

qint32 Lighten(qint32 colour)
{
    int red = 0;
    int green = 0;
    int blue = 0;
    RUtils::SplitRGB(colour, red, green, blue);
    return RGB(HalfwayToWhite(red), HalfwayToWhite(green), HalfwayToWhite(blue));
}

qint32 TransparentToButtonFace(qint32 colour)
{
    return colour == Transparent ? ButtonFace : colour;
}

qint32 ButtonFaceToTransparent(qint32 colour)
{
    return colour == ButtonFace ? Transparent : colour;
}

} // namespace ControlColours
