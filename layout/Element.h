// The contract of every card element kind (box, image, text, barcode, bitmap): the layout
// document writes and reads element records, draws, hit-tests and lists files through it, and the
// designer's canvas places, moves, resizes and aligns elements through it. The kinds live in
// rendering/; each derives from BaseElement, which holds its CommonAttrbutes and answers the
// members that all kinds share.
//
// Element record in a tag list: tag 0 with the kind's code (a 32-bit integer), the common block
// (empty tag 7 ... empty tag 10), the kind's own tags, the empty tag 1. The layout reads tag 0,
// creates the element (ElementFactory), calls Element_Decode, then adds the element.
//
// Decoding reports, it does not interrupt: every unknown tag adds one line to the ErrorDetails
// that the caller passes down ("Unknown tag: " and the code for a tag of an element record,
// "Unknown tag" alone for a tag inside an attribute block), the entry is skipped and reading goes
// on. The loader shows the collected lines once, after the whole file has been read. A value that
// cannot be converted to the kind its tag needs (a text that is no number, a number out of range)
// throws LbxError, which fails the load. Decoders never read past the end of the list: the end of
// the list ends a record or a block as its end tag would.
#pragma once

#include "foundation/Variant.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class BureauConverter;
class CommonAttrbutes;
class ErrorDetails;
class PointSet;
class RList;
class RubberInfo;
class StringList;
class Surface;
class TagList;
class TextAttributes;
class XMLStringList;

// The kind codes, written as the first tag of every element record.
enum ElementKind : qint32
{
    BoxKind = 0,
    ImageKind = 1,
    TextKind = 2,
    BarcodeKind = 3,
    BitmapKind = 4,
};

class Element : public VariantObject
{
public:
    // Tag 0 opens an element record with the kind's code; the empty tag 1 closes it.
    static constexpr qint16 RecordStartTag = 0;
    static constexpr qint16 RecordEndTag = 1;

    ~Element() override;

    // The element's attributes, shared as an object: setting replaces the object itself.
    virtual std::shared_ptr<CommonAttrbutes> Element_Attribs() = 0;
    virtual void Element_SetAttribs(std::shared_ptr<CommonAttrbutes> attribs) = 0;

    // Renders the element in its rectangle on the surface, in millimetres.
    virtual void Element_Draw(Surface& surface) = 0;
    // The dotted selection frame on the element's rectangle.
    virtual void Element_DrawMarquee(Surface& surface) = 0;
    // The XOR rubber-band rectangle from point 0 to point 1; keeps a copy of the points.
    virtual void Element_DrawOutline(Surface& surface, const PointSet& points) = 0;
    // A click (mm) while the designer places the element; moves rubber.Mode on.
    virtual void Element_AddClick(double x, double y, RubberInfo& rubber) = 0;
    // The mouse (mm, or the offset from the drag's start in modes 9 and 10) while the element is
    // placed, resized or moved.
    virtual void Element_MouseMove(double x, double y, RubberInfo& rubber) = 0;
    // Erases the outline on screen, if any, and draws the new one.
    virtual void Element_ShowOutline(Surface& surface, const PointSet& points) = 0;
    // Notes that no outline is on screen any more (the canvas repainted).
    virtual void Element_OutlineHidden() = 0;

    // Whether the point lies on the element, edges included.
    virtual bool Element_IsAt(double x, double y) = 0;
    // Appends the element's grab points through the host's grab-point procedure.
    virtual void Element_FillGrabPoints(Surface& surface, RList& grabPoints, qint16 flags) = 0;

    // Appends the element's whole record, from tag 0 to the empty tag 1.
    virtual void Element_Encode(TagList& tags) = 0;
    // Reads the rest of the record from the list's cursor, which stands behind tag 0, up to and
    // including the empty tag 1 or the end of the list. See the top of this file for errors.
    virtual void Element_Decode(TagList& tags, ErrorDetails& errors) = 0;

    // "Box", "Image", "Text", "Barcode" or "Bitmap".
    virtual QString Element_ElementName() = 0;
    // One of ElementKind.
    virtual qint32 Element_ElementType() = 0;

    // Moves the element by the offsets; the size stays.
    virtual void Element_DeltaMove(double dx, double dy) = 0;
    // The designer's changed flag (Attribs' Edited); never written to a file.
    virtual bool Element_Edited() = 0;
    virtual void Element_SetEdited(bool edited) = 0;
    // Applies the drag of grab point rubber.Index (1 to 8) by (dx, dy); whether it was taken.
    virtual bool Element_Resize(double dx, double dy, RubberInfo& rubber) = 0;
    // Moves the element relative to the reference rectangle (operations 0 to 9).
    virtual void Element_AlignTo(qint32 operation, double left, double top, double right, double bottom) = 0;

    // Shows the element's property dialog; a Boolean, True when the user confirmed, or empty.
    virtual Variant Element_Edit() = 0;
    virtual bool Element_HasEditor() = 0;
    // Brings the picture file the element uses into the folder and points the element at it.
    virtual void Element_SaveAdditionalFilesTo(const QString& folder) = 0;
    // A kind-specific command; whether the element changed.
    virtual bool Element_ElementSpecific(qint32 code, const Variant& argument) = 0;
    // A short text of the main properties for the designer's object list.
    virtual QString Element_GetAdditionalDescription() = 0;
    // Adds the paths of the files the element needs.
    virtual void Element_GetFileList(StringList& files) = 0;
    // The element's text attributes (text and barcode kinds), owned by the element; nullptr for
    // the others.
    virtual TextAttributes* Element_GetTextAttributes() = 0;
    // A new element of the same kind with a copy of the attributes (same identifier and layout)
    // and copies of its own properties; changing the clone leaves this element as it was.
    virtual std::shared_ptr<Element> Element_Clone() = 0;
    // Whether the element belongs on the black resin panel when colour panels are drawn apart.
    virtual bool Element_ResinBlack() = 0;
    // Appends the element to the card-definition XML; distances and the bureau's own entries
    // come from the converter.
    virtual void Element_OutputXML(XMLStringList& xml, BureauConverter& converter) = 0;
};
