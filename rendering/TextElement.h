// The text element: a block of card text (fixed words and field expressions) whose looks are one
// TextAttributes. Its FillColour is the text colour and its PenColour the colour of a box behind
// the text (-1 none); a new text element shows "12345678" in black with no box behind it.
//
// Record: tag 0 = 2, the common block (7 ... 10), the text attribute block (37 ... 10), the empty
// tag 1. Decoding collects "Unknown tag: <code>" for a tag of the record that it does not know;
// the blocks collect their own.
#pragma once

#include "rendering/BaseElement.h"
#include "rendering/TextAttributes.h"

class TextElement : public BaseElement
{
public:
    // Placed by one click at its size.
    TextElement();
    ~TextElement() override;

    // The text and all its formatting, owned by the element; assign to replace it.
    TextAttributes& Text() { return m_text; }
    const TextAttributes& Text() const { return m_text; }
    // Sets the field text alone.
    void SetText(const QString& text) { m_text.SetText(text); }
    // The rectangle takes the measured size of the text at its full size; with useMinimum a
    // width or height of exactly 0 becomes 5 mm. The position stays.
    void SizeToText(Surface& surface, bool useMinimum);
    static constexpr double MinimumSize = 5.0;

    // The text unless the designer is editing the element.
    void Element_Draw(Surface& surface) override;
    // The outline leaves the surface in XOR mode: the canvas goes on drawing outlines of this text.
    void Element_DrawOutline(Surface& surface, const PointSet& points) override;
    void Element_MouseMove(double x, double y, RubberInfo& rubber) override;
    void Element_Encode(TagList& tags) override;
    void Element_Decode(TagList& tags, ErrorDetails& errors) override;
    QString Element_ElementName() override;
    qint32 Element_ElementType() override;
    // With automatic sizing on, first offers to turn it off (the next drawing on screen would
    // undo the resize).
    bool Element_Resize(double dx, double dy, RubberInfo& rubber) override;
    // The installed editor's text dialog on the tab shown last; True when confirmed.
    Variant Element_Edit() override;
    // The dialog for a new element: on its text, all of it selected.
    bool EditNew();
    bool Element_HasEditor() override;
    QString Element_GetAdditionalDescription() override;
    // The element's own TextAttributes.
    TextAttributes* Element_GetTextAttributes() override;
    // Copies of the attributes and of the text attributes.
    std::shared_ptr<Element> Element_Clone() override;
    // Black text goes on the black resin panel, whatever the colour behind it.
    bool Element_ResinBlack() override;
    // "textfield": the shape block and the text attributes.
    void Element_OutputXML(XMLStringList& xml, BureauConverter& converter) override;

private:
    TextAttributes m_text;
};
