// The private helper that every element kind keeps: it holds the kind's CommonAttrbutes and
// answers the members all kinds share (attributes, selection frame, hit test, move, changed flag,
// resize, align, the common block of the record). Its bodies of the other members are the
// interface's empty defaults. A helper never appears in a layout's element list.
//
// The pattern of a kind: own a BaseElement, forward Element_Attribs, Element_SetAttribs,
// Element_DrawMarquee, Element_IsAt, Element_DeltaMove, Element_Edited, Element_SetEdited,
// Element_Resize and Element_AlignTo to it, and the drag outline (Element_DrawOutline,
// Element_ShowOutline, Element_OutlineHidden) with PlaceCentred or PlaceByCorners and RubberBand
// for placing, resizing and moving; Draw ends with Element_OutlineHidden; Encode writes tag 0 with the kind's code, then the
// helper's Element_Encode (the common block), the kind's own tags and the empty tag 1; Decode
// hands the list to Attribs()->Decode when it meets tag 7.
#pragma once

#include "layout/Element.h"
#include "layout/PointSet.h"

#include <QString>

class BaseElement : public Element
{
public:
    BaseElement();
    ~BaseElement() override;

    // The attributes with their defaults are created the first time they are read.
    std::shared_ptr<CommonAttrbutes> Element_Attribs() override;
    void Element_SetAttribs(std::shared_ptr<CommonAttrbutes> attribs) override;

    void Element_Draw(Surface& surface) override;
    // A dotted one-pixel frame round the rectangle: teal for a visible element, grey otherwise.
    void Element_DrawMarquee(Surface& surface) override;
    // The XOR rectangle from point 0 to point 1, remembered so that drawing it again erases it.
    void Element_DrawOutline(Surface& surface, const PointSet& points) override;
    // Nothing: each kind places itself with PlaceCentred or PlaceByCorners.
    void Element_AddClick(double x, double y, RubberInfo& rubber) override;
    void Element_MouseMove(double x, double y, RubberInfo& rubber) override;
    // Erases the outline on the screen, if any, and draws the new one.
    void Element_ShowOutline(Surface& surface, const PointSet& points) override;
    // The caller has repainted: no outline is on the screen any more.
    void Element_OutlineHidden() override;
    bool OutlineShown() const { return m_outlineShown; }

    // X <= x <= Right and Y <= y <= Bottom.
    bool Element_IsAt(double x, double y) override;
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

    // An empty value; False; nothing; False; empty; nothing; nullptr; nullptr; False.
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

    // How a kind is placed with the mouse: by one click at its current size (text, bitmap), or by
    // two corner clicks (box, image, barcode).
    enum class Placing
    {
        Centred,
        ByCorners,
    };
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

private:
    void ShowOnCanvas(RubberInfo& rubber, const PointSet& points);

    std::shared_ptr<CommonAttrbutes> m_attribs;
    bool m_outlineShown = false;
    PointSet m_lastOutline;
};
