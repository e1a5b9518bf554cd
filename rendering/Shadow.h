// The drop shadow of a box or an image element: a rectangle of the element's size in the shadow
// colour, offset (Size + 1) x 0.25 mm towards one of the four diagonals, drawn behind the element.
// It has no block of its own: the owner writes its five values as tags 62 to 66 of its record.
#pragma once

#include "foundation/Variant.h"

#include <QtGlobal>
#include <memory>

class Element;
class Surface;
class TagList;

class Shadow
{
public:
    // The tags of the owner's record.
    static constexpr qint16 EnabledTag = 62;
    static constexpr qint16 ColourTag = 63;
    static constexpr qint16 LeftTag = 64;
    static constexpr qint16 TopTag = 65;
    static constexpr qint16 SizeTag = 66;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // 0x00BBGGRR.
    qint32 Colour() const { return m_colour; }
    void SetColour(qint32 colour) { m_colour = colour; }
    // Left of the element; False: to the right.
    bool Left() const { return m_left; }
    void SetLeft(bool left) { m_left = left; }
    // Above the element; False: below.
    bool Top() const { return m_top; }
    void SetTop(bool top) { m_top = top; }
    // The offset is (Size + 1) x 0.25 mm; also the index of the dialogs' offset list.
    qint16 Size() const { return m_size; }
    void SetSize(qint16 size) { m_size = size; }

    // A new, independent shadow with the same values.
    std::shared_ptr<Shadow> CopyOf() const;

    // The offset distance in millimetres, in single precision.
    float Offset() const;
    // Draws the shadow of the element on the surface; nothing while it is disabled.
    void Draw(Surface& surface, Element& element);

    // Appends tags 62 to 66, each always written.
    void Encode(TagList& tags) const;
    // Takes the value of one of tags 62 to 66 and answers True; False for any other code. A
    // value that does not convert throws LbxError.
    bool DecodeTag(qint16 code, const Variant& value);

private:
    bool m_enabled = false;
    qint32 m_colour = 0;
    bool m_left = false;
    bool m_top = true;
    qint16 m_size = 3;
};
