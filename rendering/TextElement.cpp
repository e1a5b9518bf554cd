/*
 * Places a text block on a card as an element that can be drawn, resized, edited, stored and
 * cloned. The text and its look live in one TextAttributes member, while position, size and
 * colours live in the base element's attributes; most methods here join the two. Storing, reading
 * and XML output let the base class handle the common part and add the text block to it. Drawing
 * may write the text's measured size back to the element, which is why resizing first asks about
 * the automatic size.
 */
#include "rendering/TextElement.h"

#include "rendering/ElementEditor.h"

#include "foundation/ErrorDetails.h"
#include "foundation/Notifier.h"
#include "foundation/TextHelpers.h"
#include "foundation/XMLStringList.h"
#include "layout/BrlDummyDefs.h"
#include "layout/CommonAttrbutes.h"
#include "layout/RubberInfo.h"
#include "layout/TagList.h"
#include "rendering/Surface.h"
#include "rendering/TextDrawer.h"

// A new element starts with a sample text so that there is something to see and measure: black,
// with no box behind it.
TextElement::TextElement() : BaseElement(Placing::Centred, QStringLiteral("Place Text"))
{
    m_text.SetText(QStringLiteral("12345678"));
    CommonAttrbutes& attribs = Attribs();
    attribs.SetFillColour(0);
    attribs.SetPenColour(-1);
}

TextElement::~TextElement() = default;

// While the element is being edited its text is not drawn, but the outline is marked as hidden
// either way.
void TextElement::Element_Draw(Surface& surface)
{
    if (!Element_Edited())
        m_text.Draw(surface, Attribs());
    Element_OutlineHidden();
}

void TextElement::Element_DrawOutline(Surface& surface, const PointSet& points)
{
    BaseElement::Element_DrawOutline(surface, points);
    // In exclusive-or mode drawing the same outline twice restores what was below. It is set after
    // the base call, so it governs what is drawn next.
    surface.SetXorMode();
}

void TextElement::Element_MouseMove(double x, double y, RubberInfo& rubber)
{
    BaseElement::Element_MouseMove(x, y, rubber);
    // The mode is touched just when there is a canvas and an outline showing on it.
    if (Surface* canvas = rubber.Canvas(); canvas != nullptr && OutlineShown())
        canvas->SetXorMode();
}

// Measures at the full font size and takes the result as it is, without the 1 mm limit that Draw
// applies. An empty text can therefore give a zero size, which useMinimum replaces for width and
// height separately.
void TextElement::SizeToText(Surface& surface, bool useMinimum)
{
    CommonAttrbutes& attribs = Attribs();
    double width = 0;
    double height = 0;
    TextDrawer(m_text).GetExtents(surface, attribs, width, height);
    if (useMinimum) {
        if (width == 0)
            width = MinimumSize;
        if (height == 0)
            height = MinimumSize;
    }
    attribs.SetWidthValue(width);
    attribs.SetHeightValue(height);
}

void TextElement::Element_Encode(TagList& tags)
{
    EncodeRecord(tags, [&] { m_text.Encode(tags); });
}

void TextElement::Element_Decode(TagList& tags, ErrorDetails& errors)
{
    // The opening tag has been consumed by the time its code arrives here, which is where
    // TextAttributes::Decode expects to start. Returning false tells DecodeRecord that the code is
    // not one of the text element's own.
    DecodeRecord(tags, errors, [&](qint16 code) {
        if (code != TextAttributes::BlockTag)
            return false;
        m_text.Decode(tags, errors);
        return true;
    });
}

QString TextElement::Element_ElementName()
{
    return QStringLiteral("Text");
}

qint32 TextElement::Element_ElementType()
{
    return TextKind;
}

// With the option left on, the base class still resizes, but the next drawing on screen sets the
// box back to the size of the text. Answering yes turns the option off before the resize, so the
// new size stays.
bool TextElement::Element_Resize(double dx, double dy, RubberInfo& rubber)
{
    if (m_text.AutoAdjustSize()) {
        const QString question = QStringLiteral("This text has 'Automatically alter grab points' turned on.\r\n"
                                                "Any resizing will be ignored. Would you like the\r\n"
                                                "'Automatically alter grab points' option turned off?");
        if (Notifier::Current().Show(Notifier::Kind::YesNo, QStringLiteral("Resize"), question))
            m_text.SetAutoAdjustSize(false);
    }
    return BaseElement::Element_Resize(dx, dy, rubber);
}

// The flag tells the editor whether the element is new: false here, true in EditNew.
Variant TextElement::Element_Edit()
{
    return Variant(ElementEditor::Current().EditText(*this, false));
}

bool TextElement::EditNew()
{
    return ElementEditor::Current().EditText(*this, true);
}

bool TextElement::Element_HasEditor()
{
    return true;
}

// The background colour is added just when there is one, since -1 means no box rather than a
// colour.
QString TextElement::Element_GetAdditionalDescription()
{
    QString text = m_text.Description();
    const qint32 background = Element_Attribs()->PenColour();
    if (background != -1)
        RUtils::AppendWithComma(text, BrlDummyDefs::ColourToText(background));
    return text;
}

// Points into this element, which keeps ownership: changes take effect directly, and the pointer
// is good only as long as the element lives.
TextAttributes* TextElement::Element_GetTextAttributes()
{
    return &m_text;
}

// The text is copied by value, so editing the clone's text leaves this element's alone.
std::shared_ptr<Element> TextElement::Element_Clone()
{
    auto clone = NewOfKind<TextElement>();
    clone->m_text = m_text.CopyOf();
    return clone;
}

// Only exact black counts, the same test FillLogFont uses to turn smoothing off; a nearly black
// 0x00010101 does not.
bool TextElement::Element_ResinBlack()
{
    return Element_Attribs()->FillColour() == 0;
}

// The common entries come first and the text block after them, all inside one "textfield" tag.
void TextElement::Element_OutputXML(XMLStringList& xml, BureauConverter& converter)
{
    xml.AddOpenTag(QStringLiteral("textfield"));
    BaseElement::Element_OutputXML(xml, converter);
    m_text.OutputXML(xml, converter);
    xml.AddCloseTag(QStringLiteral("textfield"));
}
