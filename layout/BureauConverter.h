// What a layout's card definition asks of the bureau it is written for: distances in the
// bureau's pixels, and a say in each text block and in each image that shows no field's picture.
// The caller of the card definition hands one in; the bureau's own entries go straight into the
// builder the definition is writing.
#pragma once

#include "foundation/Variant.h"

class Element;
class TextAttributes;
class XMLStringList;

class BureauConverter
{
public:
    virtual ~BureauConverter();

    // A distance in millimetres as pixels; the result is written as the value of an XML element.
    virtual Variant BureauDistanceAsPixels(double mm) = 0;
    // Called by a text block before it writes its own tags, with the builder at the block's
    // depth. Writes nothing unless overridden.
    virtual void TextObject(XMLStringList& xml, const TextAttributes& attributes);
    // Called for an image element without a field name, to write its picture. Writes nothing
    // unless overridden.
    virtual void ImageObject(XMLStringList& xml, Element& element);
};
