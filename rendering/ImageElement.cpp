/*
 * Draws a picture with its shadow and border, and saves, loads, copies, describes and exports the
 * settings behind it. Drawing asks ImageControl for a live picture first and turns to
 * SamplePicture when there is none. The picture path and the standard-picture flag belong
 * together: while the flag is set, the path is worked out again from the aspect setting and stays
 * out of the record, so loading raises the flag first and lets a file tag clear it. The shadow is
 * made on demand, which is why the code reaches it through OurShadow() and not through the field.
 */
#include "rendering/ImageElement.h"

#include "expressions/ExpressionAdapter.h"
#include "foundation/ErrorDetails.h"
#include "foundation/LbxError.h"
#include "foundation/ProgramValues.h"
#include "foundation/RUtilsPaths.h"
#include "foundation/TextHelpers.h"
#include "foundation/UTILFiles.h"
#include "foundation/XMLStringList.h"
#include "layout/BrlDummyDefs.h"
#include "layout/BureauConverter.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Layout.h"
#include "layout/LayoutContainer.h"
#include "layout/TagList.h"
#include "rendering/ElementEditor.h"
#include "rendering/PictureFiles.h"
#include "rendering/QorImage.h"
#include "rendering/Shadow.h"
#include "rendering/Storage.h"
#include "rendering/Surface.h"

ImageElement::ImageElement() : BaseElement(Placing::ByCorners, QString(), true)
{
    // The aspect has to be set before the standard picture is picked, because the pick reads it:
    // Portrait here leads to "SamplePortrait.jpg".
    Element_Attribs()->SetResizeInfo(CommonAttrbutes::Portrait);
    PickStandardImage();
}

ImageElement::~ImageElement() = default;

std::shared_ptr<Shadow> ImageElement::OurShadow()
{
    if (!m_ourShadow)
        m_ourShadow = std::make_shared<Shadow>();
    return m_ourShadow;
}

// Takes the shadow as given, without copying it. After a null one, the next OurShadow() call makes
// a new shadow with the defaults.
void ImageElement::SetOurShadow(std::shared_ptr<Shadow> shadow)
{
    m_ourShadow = std::move(shadow);
}

void ImageElement::PickStandardImage()
{
    QString name;
    switch (Element_Attribs()->ResizeInfo()) {
    case CommonAttrbutes::Square:
        name = QStringLiteral("SampleSquare.jpg");
        break;
    case CommonAttrbutes::Portrait:
        name = QStringLiteral("SamplePortrait.jpg");
        break;
    default:
        name = QStringLiteral("SampleFree.jpg");
        break;
    }
    // Folder and name are joined with nothing between them, so the folder text must end in its own
    // separator. Both fields are overwritten here; a caller that wants to keep a chosen file has
    // to save it first.
    m_pictureFile = ProgramValues::ProgramFolder() + name;
    m_usesStandardPicture = true;
}

QorImage* ImageElement::ImageControl()
{
    Layout* layout = Element_Attribs()->CardDesign();
    if (LayoutContainer* container = layout != nullptr ? LayoutContainer::Of(*layout) : nullptr) {
        // A design window: the peer program's picture of the field, held for this drawing only.
        const QImage picture = container->FieldPicture(m_pictavoField);
        // Null makes Element_Draw fall back on the sample picture, so a field the container cannot
        // fill still shows something.
        if (picture.isNull())
            return nullptr;
        // The holder belongs to Storage, not to this element. Use the returned pointer before the
        // next picture is put into it.
        QorImage& holder = Storage::Instance().Img();
        holder.SetPicture(picture);
        return &holder;
    }
    ExpressionAdapter* adapter = layout != nullptr ? layout->GetExpressionAdapter() : nullptr;
    if (adapter == nullptr)
        return BrlDummyDefs::FindImageFieldControl(m_pictavoField);
    return adapter->ExpressionAdapter_GetImageControl(m_pictavoField);
}

bool ImageElement::InDesignWindow()
{
    const Layout* layout = Element_Attribs()->CardDesign();
    return layout != nullptr && LayoutContainer::Of(*layout) != nullptr;
}

QString ImageElement::SamplePicture()
{
    // Picked again on each call, since the aspect setting may have changed since the last one:
    // after a switch from Portrait to Square the answer becomes "SampleSquare.jpg".
    if (m_usesStandardPicture)
        PickStandardImage();
    if (m_usesStandardPicture || UTIL::FileExists(m_pictureFile))
        return m_pictureFile;
    // A chosen file missing here: the standard picture stands in, the choice is kept.
    const QString chosen = m_pictureFile;
    // The pick overwrites the path and raises the flag, so its result is read out and both are
    // then put back. With a missing "me.jpg" and a Square aspect, the caller gets the path of
    // "SampleSquare.jpg" while the element still holds "me.jpg".
    PickStandardImage();
    const QString standard = m_pictureFile;
    m_pictureFile = chosen;
    m_usesStandardPicture = false;
    return standard;
}

void ImageElement::SetPictureFile(const QString& file)
{
    m_pictureFile = file;
    m_usesStandardPicture = false;
}

// Paints from back to front: shadow, picture, border. While the element is being edited none of
// these is drawn, but the closing Element_OutlineHidden() call is still made.
void ImageElement::Element_Draw(Surface& surface)
{
    if (!Element_Edited()) {
        OurShadow()->Draw(surface, *this);
        const CommonAttrbutes& attribs = *Element_Attribs();
        QorImage* control = ImageControl();
        if (control == nullptr) {
            // In a design window the element's own or sample picture stands in for a field the
            // peer program does not give, in print as on the canvas; elsewhere only a drawing
            // that asks for samples shows one.
            if (surface.IfRequiredUseSample() || InDesignWindow())
                surface.DrawPicture(attribs.X(), attribs.Y(), attribs.Width(), attribs.Height(), SamplePicture(),
                                    m_clipMode, false, false, 0);
        } else if (!control->IsBlank()) {
            // A holder that exists but is blank draws neither its picture nor a sample; only the
            // shadow and the border appear.
            surface.DrawPictureFromCtrl(attribs.X(), attribs.Y(), attribs.Width(), attribs.Height(), *control,
                                        m_clipMode, false, false, 0);
        }
        DrawBorderOf(surface);
    }
    Element_OutlineHidden();
}

void ImageElement::Element_Encode(TagList& tags)
{
    EncodeRecord(tags, [&] {
        tags.AddTag(PictavoFieldTag, Variant(m_pictavoField));
        OurShadow()->Encode(tags);
        tags.AddTag(SourceTypeTag, Variant(m_sourceType));
        tags.AddTag(SourceDirTag, Variant(m_sourceDir));
        // A record without this tag means the standard picture, which Element_Decode relies on.
        if (!m_usesStandardPicture)
            tags.AddTag(PictureFileTag, Variant(m_pictureFile));
        tags.AddTag(ClipModeTag, Variant(m_clipMode));
    });
}

void ImageElement::Element_Decode(TagList& tags, ErrorDetails& errors)
{
    // Must come before the tags are read: only a picture file tag clears the flag, and an element
    // that held a chosen file would otherwise keep it after loading a record without one.
    m_usesStandardPicture = true;
    DecodeRecord(tags, errors, [&](qint16 code) {
        const Variant value = tags.GetValue();
        // The shadow is offered each tag first; the tags it takes do not reach the switch.
        if (OurShadow()->DecodeTag(code, value))
            return true;
        switch (code) {
        case PictavoFieldTag:
            m_pictavoField = value.ToText();
            return true;
        case SourceTypeTag:
            m_sourceType = value.ToLong();
            return true;
        case SourceDirTag:
            m_sourceDir = value.ToText();
            return true;
        case PictureFileTag:
            // Kept even when the file is missing here, so that saving the layout again (the
            // main program does after every printed card) does not drop the designer's choice.
            m_pictureFile = value.ToText();
            m_usesStandardPicture = false;
            return true;
        case ClipModeTag:
            m_clipMode = value.ToLong();
            return true;
        default:
            return false;
        }
    });
}

QString ImageElement::Element_ElementName()
{
    return QStringLiteral("Image");
}

qint32 ImageElement::Element_ElementType()
{
    return ImageKind;
}

Variant ImageElement::Element_Edit()
{
    return Variant(EditNew(false));
}

bool ImageElement::EditNew(bool sourcePage)
{
    return ElementEditor::Current().EditImage(*this, sourcePage);
}

bool ImageElement::Element_HasEditor()
{
    return true;
}

void ImageElement::Element_SaveAdditionalFilesTo(const QString& folder)
{
    // The standard picture is found again from the program folder, so it needs no copy.
    if (m_usesStandardPicture)
        return;
    try {
        QString copy;
        // The path moves to the copy only when the copying succeeds. A record encoded after this
        // call therefore names the copy.
        if (PictureFiles::CopyIntoFolder(m_pictureFile, folder, copy))
            m_pictureFile = copy;
    } catch (const LbxError&) {
        // A picture that cannot be copied stays where it is.
    }
}

// Builds up to three parts. Portrait, the field "Visitor" and an enabled shadow give "Portrait",
// "Field: Visitor" and the colour's text followed by " Shadow ". An aspect outside the four cases
// leaves the first part out.
QString ImageElement::Element_GetAdditionalDescription()
{
    QString text;
    switch (Element_Attribs()->ResizeInfo()) {
    case CommonAttrbutes::Square:
        text = QStringLiteral("Square");
        break;
    case CommonAttrbutes::Portrait:
        text = QStringLiteral("Portrait");
        break;
    case CommonAttrbutes::Free:
        text = QStringLiteral("Free");
        break;
    case CommonAttrbutes::Proportional:
        text = QStringLiteral("Proportional");
        break;
    default:
        break;
    }
    if (!m_pictavoField.isEmpty())
        RUtils::AppendWithComma(text, QStringLiteral("Field: ") + m_pictavoField);
    const Shadow& shadow = *OurShadow();
    if (shadow.Enabled())
        RUtils::AppendWithComma(text, BrlDummyDefs::ColourToText(shadow.Colour()) + QStringLiteral(" Shadow "));
    return text;
}

std::shared_ptr<Element> ImageElement::Element_Clone()
{
    auto clone = NewOfKind<ImageElement>();
    // The clone gets a shadow of its own; handing over the same one would make a later change show
    // on both elements.
    clone->SetOurShadow(OurShadow()->CopyOf());
    clone->m_clipMode = m_clipMode;
    clone->m_pictavoField = m_pictavoField;
    clone->m_sourceDir = m_sourceDir;
    clone->m_sourceType = m_sourceType;
    clone->m_pictureFile = m_pictureFile;
    clone->m_usesStandardPicture = m_usesStandardPicture;
    return clone;
}

void ImageElement::Element_OutputXML(XMLStringList& xml, BureauConverter& converter)
{
    xml.AddOpenTag(QStringLiteral("imagefield"));
    BaseElement::Element_OutputXML(xml, converter);
    xml.AddOpenTag(QStringLiteral("imageattr"));
    // A field name takes precedence: the converter is asked for the element's own picture only
    // when no field is set.
    if (!m_pictavoField.isEmpty())
        xml.AddTagAndValue(QStringLiteral("fieldname"), Variant(m_pictavoField));
    else
        converter.ImageObject(xml, *this);
    xml.AddTagAndValue(QStringLiteral("clipmode"), Variant(m_clipMode));
    xml.AddCloseTag(QStringLiteral("imageattr"));
    xml.AddCloseTag(QStringLiteral("imagefield"));
}
