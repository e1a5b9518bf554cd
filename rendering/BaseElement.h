// The base of every element kind: it holds the kind's CommonAttrbutes and answers the members
// that all kinds share (attributes, selection frame, drag outline, placing with the mouse, hit
// test, grab points, move, changed flag, resize, align, the common block of the record). A kind
// derives from it and overrides only what it does differently. Used on its own it is an element
// with nothing of its own: its bodies of the other members are the interface's empty defaults,
// it is placed by no click and it writes and reads the common block alone.
//
// A kind names its placing rule to the constructor (by one click at its size, or by two corner
// clicks), writes its record with EncodeRecord and reads it with DecodeRecord, giving each only
// its own tags, and makes its clone from NewOfKind.
#pragma once

#include "layout/Element.h"
#include "layout/PointSet.h"

#include <QString>
#include <functional>
#include <optional>

class BaseElement : public Element
{
public:
    // How a kind is placed with the mouse: by one click at its current size (text, bitmap), or by
    // two corner clicks (box, image, barcode).
    enum class Placing
    {
        Centred,
        ByCorners,
    };
    // An element that no click places.
    BaseElement();
    // An element placed the given way; placingMessage is shown while a centred element follows
    // the mouse, and restrictToRule keeps the resize rule in the rubber band of two corners.
    explicit BaseElement(Placing placing, const QString& placingMessage = QString(), bool restrictToRule = false);
    ~BaseElement() override;
    // A copy would share the attributes object; Element_Clone makes an independent one.
    BaseElement(const BaseElement&) = delete;
    BaseElement& operator=(const BaseElement&) = delete;

    // The attributes with their defaults are created the first time they are read.
    std::shared_ptr<CommonAttrbutes> Element_Attribs() override;
    void Element_SetAttribs(std::shared_ptr<CommonAttrbutes> attribs) override;

    void Element_Draw(Surface& surface) override;
    // A dotted one-pixel frame round the rectangle: teal for a visible element, grey otherwise.
    void Element_DrawMarquee(Surface& surface) override;
    // The XOR rectangle from point 0 to point 1, remembered so that drawing it again erases it.
    void Element_DrawOutline(Surface& surface, const PointSet& points) override;
    // PlaceCentred or PlaceByCorners as the placing rule says; nothing without one.
    void Element_AddClick(double x, double y, RubberInfo& rubber) override;
    // RubberBand with the placing rule; nothing without one.
    void Element_MouseMove(double x, double y, RubberInfo& rubber) override;
    // Erases the outline on the screen, if any, and draws the new one.
    void Element_ShowOutline(Surface& surface, const PointSet& points) override;
    // The caller has repainted: no outline is on the screen any more.
    void Element_OutlineHidden() override;
    bool OutlineShown() const { return m_outlineShown; }

    // X <= x <= Right and Y <= y <= Bottom.
    bool Element_IsAt(double x, double y) override;
    // The host's grab-point procedure with the element itself.
    void Element_FillGrabPoints(Surface& surface, RList& grabPoints, qint16 flags) override;

    // The common block only.
    void Element_Encode(TagList& tags) override;
    // Reads nothing.
    void Element_Decode(TagList& tags, ErrorDetails& errors) override;

    // Empty; 0.
    QString Element_ElementName() override;
    qint32 Element_ElementType() override;

    void Element_DeltaMove(double dx, double dy) override;
    bool Element_Edited() override;
    void Element_SetEdited(bool edited) override;
    // CalculateResize of the attributes for rubber.Index and rubber.Shift, applied with
    // SetPosition when it is taken. The move handle 0 gives no rectangle and throws LbxError
    // (513): callers move with DeltaMove instead.
    bool Element_Resize(double dx, double dy, RubberInfo& rubber) override;
    // 0 left edges, 1 right edges, 2 tops, 3 bottoms, 4 centred across, 5 centred down, 6 both,
    // 7 to 9 the same as 4 to 6. Any other operation shows "unknown align op" and moves nothing.
    void Element_AlignTo(qint32 operation, double left, double top, double right, double bottom) override;

    // An empty value (no kind has its property dialog in this library); False; nothing; False;
    // empty; nothing; nullptr; nullptr; False.
    Variant Element_Edit() override;
    bool Element_HasEditor() override;
    void Element_SaveAdditionalFilesTo(const QString& folder) override;
    bool Element_ElementSpecific(qint32 code, const Variant& argument) override;
    QString Element_GetAdditionalDescription() override;
    void Element_GetFileList(StringList& files) override;
    TextAttributes* Element_GetTextAttributes() override;
    std::shared_ptr<Element> Element_Clone() override;
    bool Element_ResinBlack() override;
    // The "shape" block of the attributes.
    void Element_OutputXML(XMLStringList& xml, BureauConverter& converter) override;

    // The attributes, created with their defaults if needed; never nullptr.
    CommonAttrbutes& Attribs() { return *Element_Attribs(); }

    // One click centres the rectangle on the point and finishes placing.
    void PlaceCentred(double x, double y, RubberInfo& rubber);
    // The first click is the first corner; a second with the same x or y beeps and is ignored;
    // otherwise the rectangle spans the two corners (resize rule applied) and placing finishes.
    void PlaceByCorners(double x, double y, RubberInfo& rubber);
    // The rubber band on the canvas: the rectangle from the first corner to the mouse (by
    // corners; restricted to the resize rule when asked), or centred on the mouse with the
    // placing message (centred); the resized rectangle with the size readout; the moved
    // rectangle (x and y are then the distance moved). Other modes do nothing.
    void RubberBand(double x, double y, RubberInfo& rubber, Placing placing, const QString& placingMessage,
                    bool restrictToRule = false);

    // The pen style that draws a colour: none for -1 (transparent), which would otherwise paint
    // white.
    static qint16 PenStyleFor(qint32 colour);
    // The border of box and image elements: BorderThickness quarter points in PenColour with a
    // hollow brush, outward from the rectangle's edge; nothing for a negative thickness.
    void DrawBorderOf(Surface& surface);

protected:
    // The whole record: tag 0 with Element_ElementType, the common block, the tags that
    // writeOwnTags appends, the empty tag 1.
    void EncodeRecord(TagList& tags, const std::function<void()>& writeOwnTags);
    // Reads the record from behind tag 0 up to and including the empty tag 1, or to the end of
    // the list: tag 7 hands the list to the attributes, any other tag to readOwnTag, which reads
    // it from the list's cursor and says whether it knew it; an unknown one adds "Unknown tag: "
    // and its code to the errors and is skipped.
    void DecodeRecord(TagList& tags, ErrorDetails& errors, const std::function<bool(qint16 code)>& readOwnTag);
    // A new element of the kind with its defaults and a copy of these attributes; the kind copies
    // its own properties into it.
    template <typename Kind> std::shared_ptr<Kind> NewOfKind()
    {
        auto clone = std::make_shared<Kind>();
        clone->Element_SetAttribs(CopyOfAttribs());
        return clone;
    }

private:
    struct PlacingRule
    {
        Placing placing;
        QString message;
        bool restrictToRule;
    };

    std::shared_ptr<CommonAttrbutes> CopyOfAttribs();
    void ShowOnCanvas(RubberInfo& rubber, const PointSet& points);

    std::optional<PlacingRule> m_placingRule;
    std::shared_ptr<CommonAttrbutes> m_attribs;
    bool m_outlineShown = false;
    PointSet m_lastOutline;
};
