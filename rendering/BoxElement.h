// The rectangle element of a card layout: a plain or gradient fill, an optional border and an
// optional drop shadow. Geometry, fill and pen colours and the border thickness are its common
// attributes.
//
// Record: tag 0 = 0, the common block, tags 62 to 66 (the shadow), then 115 True, 116 the
// gradient's second colour and 117 left-to-right only when the gradient is on, the empty tag 1.
#pragma once

#include "rendering/BaseElement.h"

class Shadow;

class BoxElement : public BaseElement
{
public:
    // The box's own tags.
    static constexpr qint16 GradientFillTag = 115;
    static constexpr qint16 GradientDestColourTag = 116;
    static constexpr qint16 GradientLeftRightTag = 117;

    // Placed by two corner clicks.
    BoxElement();
    ~BoxElement() override;

    bool GradientFill() const { return m_gradientFill; }
    void SetGradientFill(bool gradientFill) { m_gradientFill = gradientFill; }
    // The gradient runs from FillColour to this colour.
    qint32 GradientDestColour() const { return m_gradientDestColour; }
    void SetGradientDestColour(qint32 colour) { m_gradientDestColour = colour; }
    // From left to right; False: from top to bottom.
    bool GradientLeftRight() const { return m_gradientLeftRight; }
    void SetGradientLeftRight(bool leftRight) { m_gradientLeftRight = leftRight; }

    // The box's shadow, created with its defaults on first use; shared, not copied.
    std::shared_ptr<Shadow> GetShadowObject();
    // Replaces the shadow by the given object itself; nullptr gives a default shadow next time.
    void SetShadowObject(std::shared_ptr<Shadow> shadow);

    void Element_Draw(Surface& surface) override;
    void Element_Encode(TagList& tags) override;
    void Element_Decode(TagList& tags, ErrorDetails& errors) override;
    QString Element_ElementName() override;
    qint32 Element_ElementType() override;
    // The installed editor's box dialog; the answer stays empty: callers see changes in the layout.
    Variant Element_Edit() override;
    bool Element_HasEditor() override;
    QString Element_GetAdditionalDescription() override;
    std::shared_ptr<Element> Element_Clone() override;
    // True when the box prints in black alone: no gradient, and black fill with a black or no
    // pen, or no fill with a black pen.
    bool Element_ResinBlack() override;
    // Nothing: a box is part of the side's background picture.
    void Element_OutputXML(XMLStringList& xml, BureauConverter& converter) override;

private:
    bool m_gradientFill = false;
    qint32 m_gradientDestColour = 0;
    bool m_gradientLeftRight = false;
    std::shared_ptr<Shadow> m_ourShadow;
};
