// Shared by the card-definition tests of layout and rendering: the builder's lines as a list, and
// a bureau that writes a mark wherever it is asked for entries of its own.
#pragma once

#include "foundation/XMLLines.h"
#include "foundation/XMLStringList.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Element.h"
#include "rendering/DpiBureauConverter.h"
#include "rendering/TextAttributes.h"

#include <QStringList>

namespace CardDefinitionTesting {

using ::LinesOf;

// Before each text block's own tags "<bureautext>" with the stored text, and for each image
// without a field name "<bureauimage>" with the element's identifier.
class MarkingConverter : public DpiBureauConverter
{
public:
    explicit MarkingConverter(double dpi) : DpiBureauConverter(dpi) {}

    void TextObject(XMLStringList& xml, const TextAttributes& attributes) override
    {
        xml.AddTagAndValue(QStringLiteral("bureautext"), Variant(attributes.Text()));
    }
    void ImageObject(XMLStringList& xml, Element& element) override
    {
        xml.AddTagAndValue(QStringLiteral("bureauimage"), Variant(element.Element_Attribs()->IdString()));
    }
};

} // namespace CardDefinitionTesting
