// What the picture button shows for its state: face colour, edge, which picture and how. The
// button paints what this decides, so the rules can be checked without a screen.
#pragma once

#include <QtGlobal>

struct RButtonState
{
    bool enabled = true;
    bool hover = false;
    bool pressed = false;
    bool down = false;
    bool dotNet = false;
    bool hasPicture = false;
    bool hasPictureDown = false;
    // Only where the build shows a picture of its own for the disabled look.
    bool hasPictureDisabled = false;
    // Colour values (ControlColours): the face colour the host set, and the system button face
    // as a plain colour (the latched face lightens it).
    qint32 backColour = 0;
    qint32 buttonFace = 0;
};

struct RButtonLook
{
    enum class Edge
    {
        None,
        Outline, // one-pixel navy rectangle
        Raised,  // thin raised edge
        Sunken,  // thin sunken edge
    };
    enum class Picture
    {
        None,
        Normal,
        Down,
        Disabled, // the disabled picture, its key colour replaced by the back colour
    };

    qint32 face = 0;
    Edge edge = Edge::None;
    Picture picture = Picture::None;
    // Drawn in the embossed grey of a disabled control.
    bool embossed = false;
    // Pixels right and down from the centred position.
    int offset = 0;
};

// The navy of the outline and the flat style's hover and pressed faces.
inline constexpr qint32 RButtonOutlineColour = 128 << 16;
inline constexpr qint32 RButtonFlatHoverFace = 173 + (173 << 8) + (209 << 16);
inline constexpr qint32 RButtonFlatPressedFace = 128 + (128 << 8) + (192 << 16);

RButtonLook ChooseRButtonLook(const RButtonState& state);
