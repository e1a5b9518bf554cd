// The colour values that controls and their hosts store (0x00BBGGRR, -1 for transparent, values
// from 0x80000000 naming a system colour by the index in the low byte) and their screen colours.
#pragma once

#include <QColor>
#include <QPalette>
#include <QtGlobal>

namespace ControlColours {

inline constexpr qint32 Transparent = -1;
inline constexpr qint32 SystemBit = qint32(0x80000000u);

// The system colours by index.
inline constexpr qint32 ScrollBar = SystemBit | 0x00;
inline constexpr qint32 WindowBackground = SystemBit | 0x05;
inline constexpr qint32 WindowText = SystemBit | 0x08;
inline constexpr qint32 Highlight = SystemBit | 0x0D;
inline constexpr qint32 HighlightText = SystemBit | 0x0E;
inline constexpr qint32 ButtonFace = SystemBit | 0x0F;
inline constexpr qint32 ButtonShadow = SystemBit | 0x10;
inline constexpr qint32 ButtonText = SystemBit | 0x12;
inline constexpr qint32 ButtonHighlight = SystemBit | 0x14;
inline constexpr qint32 DarkShadow3D = SystemBit | 0x15;
inline constexpr qint32 Light3D = SystemBit | 0x16;
inline constexpr qint32 InfoText = SystemBit | 0x17;
inline constexpr qint32 InfoBackground = SystemBit | 0x18;

// red + 256 x green + 65536 x blue.
constexpr qint32 RGB(int red, int green, int blue)
{
    return red + 256 * green + 65536 * blue;
}

bool IsSystemColour(qint32 colour);

// The screen colour of a stored value: plain colours by their channels, system colours from the
// palette's role for that index (the active group), transparent as the button face. A system
// index the platform has no colour for gives black.
QColor ToQColor(qint32 colour, const QPalette& palette);
// The same with the application's palette.
QColor ToQColor(qint32 colour);

// The plain colour value of a screen colour (alpha dropped).
qint32 FromQColor(const QColor& colour);

// Halfway to white: each channel becomes (channel + 255) / 2, halves to the even neighbour, so
// RGB(173,173,209) gives RGB(214,214,232). The top byte is dropped.
qint32 Lighten(qint32 colour);

// How dialogs show a transparent colour and take it back: -1 and the button-face colour swap,
// every other value passes unchanged.
qint32 TransparentToButtonFace(qint32 colour);
qint32 ButtonFaceToTransparent(qint32 colour);

} // namespace ControlColours
