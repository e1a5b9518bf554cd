#include "rendering/ImageElement.h"

#include "foundation/ErrorDetails.h"
#include "foundation/ProgramValues.h"
#include "layout/BrlDummyDefs.h"
#include "layout/CommonAttrbutes.h"
#include "layout/TagList.h"
#include "rendering/Shadow.h"

ImageElement::ImageElement()
{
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
    m_pictureFile = ProgramValues::ProgramFolder() + name;
    m_usesStandardPicture = true;
}

std::shared_ptr<CommonAttrbutes> ImageElement::Element_Attribs()
{
    return m_baseElement.Element_Attribs();
}

void ImageElement::Element_SetAttribs(std::shared_ptr<CommonAttrbutes> attribs)
{
    m_baseElement.Element_SetAttribs(std::move(attribs));
}

void ImageElement::Element_Draw(Surface&)
{
    // Drawing arrives with the surface. A chosen picture file that cannot be found is then drawn
    // as the standard picture for the aspect setting, without forgetting the file's name.
}

void ImageElement::Element_DrawMarquee(Surface& surface)
{
    m_baseElement.Element_DrawMarquee(surface);
}

void ImageElement::Element_DrawOutline(Surface&, const PointSet&)
{
    // The XOR outline arrives with the surface.
}

void ImageElement::Element_AddClick(double, double, RubberInfo&)
{
    // Placing with the mouse arrives with the designer's canvas and the surface.
}

void ImageElement::Element_MouseMove(double, double, RubberInfo&)
{
    // The rubber band arrives with the designer's canvas and the surface.
}

void ImageElement::Element_ShowOutline(Surface&, const PointSet&)
{
    // The XOR outline arrives with the surface.
}

void ImageElement::Element_OutlineHidden()
{
    // The outline's on-screen flag arrives with the surface.
}

bool ImageElement::Element_IsAt(double x, double y)
{
    return m_baseElement.Element_IsAt(x, y);
}

void ImageElement::Element_FillGrabPoints(Surface& surface, RList& grabPoints, qint16 flags)
{
    BrlDummyDefs::FillElementGrabPoints(*this, surface, grabPoints, flags);
}

void ImageElement::Element_Encode(TagList& tags)
{
    tags.AddTag(RecordStartTag, Variant(static_cast<qint32>(ImageKind)));
    m_baseElement.Element_Encode(tags);
    tags.AddTag(PictavoFieldTag, Variant(m_pictavoField));
    OurShadow()->Encode(tags);
    tags.AddTag(SourceTypeTag, Variant(m_sourceType));
    tags.AddTag(SourceDirTag, Variant(m_sourceDir));
    if (!m_usesStandardPicture)
        tags.AddTag(PictureFileTag, Variant(m_pictureFile));
    tags.AddTag(ClipModeTag, Variant(m_clipMode));
    tags.AddEmptyTag(RecordEndTag);
}

void ImageElement::Element_Decode(TagList& tags, ErrorDetails& errors)
{
    m_usesStandardPicture = true;
    while (tags.MoreTags()) {
        const qint16 code = tags.GetNextTag();
        const Variant value = tags.GetValue();
        if (OurShadow()->DecodeTag(code, value))
            continue;
        switch (code) {
        case CommonAttrbutes::BlockStartTag:
            Element_Attribs()->Decode(tags, errors);
            break;
        case PictavoFieldTag:
            m_pictavoField = value.ToText();
            break;
        case SourceTypeTag:
            m_sourceType = value.ToLong();
            break;
        case SourceDirTag:
            m_sourceDir = value.ToText();
            break;
        case PictureFileTag:
            // Kept even when the file is missing here, so that saving the layout again (the
            // main program does after every printed card) does not drop the designer's choice.
            m_pictureFile = value.ToText();
            m_usesStandardPicture = false;
            break;
        case ClipModeTag:
            m_clipMode = value.ToLong();
            break;
        case RecordEndTag:
            return;
        default:
            errors.AddLine(QStringLiteral("Unknown tag: ") + QString::number(code));
            break;
        }
    }
}

QString ImageElement::Element_ElementName()
{
    return QStringLiteral("Image");
}

qint32 ImageElement::Element_ElementType()
{
    return ImageKind;
}

void ImageElement::Element_DeltaMove(double dx, double dy)
{
    m_baseElement.Element_DeltaMove(dx, dy);
}

bool ImageElement::Element_Edited()
{
    return m_baseElement.Element_Edited();
}

void ImageElement::Element_SetEdited(bool edited)
{
    m_baseElement.Element_SetEdited(edited);
}

bool ImageElement::Element_Resize(double dx, double dy, RubberInfo& rubber)
{
    return m_baseElement.Element_Resize(dx, dy, rubber);
}

void ImageElement::Element_AlignTo(qint32 operation, double left, double top, double right, double bottom)
{
    m_baseElement.Element_AlignTo(operation, left, top, right, bottom);
}

Variant ImageElement::Element_Edit()
{
    // The image property dialog arrives with the designer.
    return Variant();
}

bool ImageElement::Element_HasEditor()
{
    return true;
}

void ImageElement::Element_SaveAdditionalFilesTo(const QString&)
{
    // Copying the picture file beside the layout arrives with the designer.
}

bool ImageElement::Element_ElementSpecific(qint32, const Variant&)
{
    // Acquiring a picture file through a file dialog arrives with the designer.
    return false;
}

QString ImageElement::Element_GetAdditionalDescription()
{
    // The designer's object-list text arrives with the designer.
    return QString();
}

void ImageElement::Element_GetFileList(StringList&) {}

TextAttributes* ImageElement::Element_GetTextAttributes()
{
    return nullptr;
}

std::shared_ptr<Element> ImageElement::Element_Clone()
{
    auto clone = std::make_shared<ImageElement>();
    clone->Element_SetAttribs(Element_Attribs()->CopyOf());
    clone->SetOurShadow(OurShadow()->CopyOf());
    clone->m_clipMode = m_clipMode;
    clone->m_pictavoField = m_pictavoField;
    clone->m_sourceDir = m_sourceDir;
    clone->m_sourceType = m_sourceType;
    clone->m_pictureFile = m_pictureFile;
    clone->m_usesStandardPicture = m_usesStandardPicture;
    return clone;
}

bool ImageElement::Element_ResinBlack()
{
    // A photo never goes on the black resin panel.
    return false;
}
