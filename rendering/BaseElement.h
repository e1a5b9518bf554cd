// The private helper that every element kind keeps: it holds the kind's CommonAttrbutes and
// answers the members all kinds share (attributes, selection frame, hit test, move, changed flag,
// resize, align, the common block of the record). Its bodies of the other members are the
// interface's empty defaults. A helper never appears in a layout's element list.
//
// The pattern of a kind: own a BaseElement, forward Element_Attribs, Element_SetAttribs,
// Element_DrawMarquee, Element_IsAt, Element_DeltaMove, Element_Edited, Element_SetEdited,
// Element_Resize and Element_AlignTo to it; Encode writes tag 0 with the kind's code, then the
// helper's Element_Encode (the common block), the kind's own tags and the empty tag 1; Decode
// hands the list to Attribs()->Decode when it meets tag 7.
#pragma once

#include "layout/Element.h"

class BaseElement : public Element
{
public:
    BaseElement();
    ~BaseElement() override;

    // The attributes with their defaults are created the first time they are read.
    std::shared_ptr<CommonAttrbutes> Element_Attribs() override;
    void Element_SetAttribs(std::shared_ptr<CommonAttrbutes> attribs) override;

    void Element_Draw(Surface& surface) override;
    void Element_DrawMarquee(Surface& surface) override;
    void Element_DrawOutline(Surface& surface, const PointSet& points) override;
    void Element_AddClick(double x, double y, RubberInfo& rubber) override;
    void Element_MouseMove(double x, double y, RubberInfo& rubber) override;
    void Element_ShowOutline(Surface& surface, const PointSet& points) override;
    void Element_OutlineHidden() override;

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

    // The attributes, created with their defaults if needed; never nullptr.
    CommonAttrbutes& Attribs() { return *Element_Attribs(); }

private:
    std::shared_ptr<CommonAttrbutes> m_attribs;
};
