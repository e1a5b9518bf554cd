// One of a layout's 13 layers (0 to 12) and its record in the layout block: whether its elements
// are printed, shown on screen and selectable, and whether it is the overlay or the UV layer,
// which the ordinary drawing leaves out.
#pragma once

#include <QtGlobal>

class ErrorDetails;
class TagList;

class Layer
{
public:
    // The tag that opens a layer record (the layout writes it with the layer number) and the
    // layer's own tags.
    static constexpr qint16 NumberTag = 21;
    static constexpr qint16 LockedTag = 22;
    static constexpr qint16 PrintableTag = 23;
    static constexpr qint16 VisibleTag = 24;
    static constexpr qint16 OverlayTag = 112;
    static constexpr qint16 UVTag = 113;
    static constexpr qint16 EndTag = 10;

    bool Printable() const { return m_printable; }
    void SetPrintable(bool printable) { m_printable = printable; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool Locked() const { return m_locked; }
    void SetLocked(bool locked) { m_locked = locked; }
    bool Overlay() const { return m_overlay; }
    void SetOverlay(bool overlay) { m_overlay = overlay; }
    bool UV() const { return m_uv; }
    void SetUV(bool uv) { m_uv = uv; }

    // The layer of that number in a new layout: layers 1 to 10 printable, all visible, layer 0
    // locked, 11 the overlay and 12 the UV layer.
    static Layer AsNew(int number);

    // Appends 22 locked, 23 printable, 24 visible, then 112 and 113 when set, or when the layer
    // as new (which loading starts from) has them set, so that a cleared flag reads back as
    // cleared; then the empty tag 10.
    void Encode(TagList& tags, const Layer& asNew) const;
    // Reads from the list's cursor, just behind the layer's tag 21, up to and including tag 10
    // (or to the end of the list). Flags absent keep their values; an unknown tag adds the line
    // "Unknown tag" to errors and is skipped; a value that is no truth value throws LbxError.
    void Decode(TagList& tags, ErrorDetails& errors);

private:
    bool m_printable = false;
    bool m_visible = false;
    bool m_locked = false;
    bool m_overlay = false;
    bool m_uv = false;
};
