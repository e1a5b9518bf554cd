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
#include "layout/TagList.h"
#include "rendering/PictureFiles.h"
#include "rendering/QorImage.h"
#include "rendering/Shadow.h"
#include "rendering/Surface.h"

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

QorImage* ImageElement::ImageControl()
{
    Layout* layout = Element_Attribs()->CardDesign();
    ExpressionAdapter* adapter = layout != nullptr ? layout->GetExpressionAdapter() : nullptr;
    if (adapter == nullptr)
        return BrlDummyDefs::FindImageFieldControl(m_pictavoField);
    return adapter->ExpressionAdapter_GetImageControl(m_pictavoField);
}

QString ImageElement::SamplePicture()
{
    if (m_usesStandardPicture)
        PickStandardImage();
    if (m_usesStandardPicture || UTIL::FileExists(m_pictureFile))
        return m_pictureFile;
    // A chosen file missing here: the standard picture stands in, the choice is kept.
    const QString chosen = m_pictureFile;
    PickStandardImage();
    const QString standard = m_pictureFile;
    m_pictureFile = chosen;
    m_usesStandardPicture = false;
    return standard;
}

void ImageElement::Element_Draw(Surface& surface)
{
    if (!Element_Edited()) {
        OurShadow()->Draw(surface, *this);
        const CommonAttrbutes& attribs = *Element_Attribs();
        QorImage* control = ImageControl();
        if (control == nullptr) {
            if (surface.IfRequiredUseSample())
                surface.DrawPicture(attribs.X(), attribs.Y(), attribs.Width(), attribs.Height(), SamplePicture(),
                                    m_clipMode, false, false, 0);
        } else if (!control->IsBlank()) {
            surface.DrawPictureFromCtrl(attribs.X(), attribs.Y(), attribs.Width(), attribs.Height(), *control,
                                        m_clipMode, false, false, 0);
        }
        m_baseElement.DrawBorderOf(surface);
    }
    m_baseElement.Element_OutlineHidden();
}

void ImageElement::Element_DrawMarquee(Surface& surface)
{
    m_baseElement.Element_DrawMarquee(surface);
}

void ImageElement::Element_DrawOutline(Surface& surface, const PointSet& points)
{
    m_baseElement.Element_DrawOutline(surface, points);
}

void ImageElement::Element_AddClick(double x, double y, RubberInfo& rubber)
{
    m_baseElement.PlaceByCorners(x, y, rubber);
}

void ImageElement::Element_MouseMove(double x, double y, RubberInfo& rubber)
{
    // The rubber band keeps the aspect setting while the rectangle is drawn.
    m_baseElement.RubberBand(x, y, rubber, BaseElement::Placing::ByCorners, QString(), true);
}

void ImageElement::Element_ShowOutline(Surface& surface, const PointSet& points)
{
    m_baseElement.Element_ShowOutline(surface, points);
}

void ImageElement::Element_OutlineHidden()
{
    m_baseElement.Element_OutlineHidden();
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

void ImageElement::Element_SaveAdditionalFilesTo(const QString& folder)
{
    if (m_usesStandardPicture)
        return;
    try {
        QString copy;
        if (PictureFiles::CopyIntoFolder(m_pictureFile, folder, copy))
            m_pictureFile = copy;
    } catch (const LbxError&) {
        // A picture that cannot be copied stays where it is.
    }
}

bool ImageElement::Element_ElementSpecific(qint32, const Variant&)
{
    // Acquiring a picture file through a file dialog arrives with the designer.
    return false;
}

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

void ImageElement::Element_OutputXML(XMLStringList& xml, BureauConverter& converter)
{
    xml.AddOpenTag(QStringLiteral("imagefield"));
    m_baseElement.Element_OutputXML(xml, converter);
    xml.AddOpenTag(QStringLiteral("imageattr"));
    if (!m_pictavoField.isEmpty())
        xml.AddTagAndValue(QStringLiteral("fieldname"), Variant(m_pictavoField));
    else
        converter.ImageObject(xml, *this);
    xml.AddTagAndValue(QStringLiteral("clipmode"), Variant(m_clipMode));
    xml.AddCloseTag(QStringLiteral("imageattr"));
    xml.AddCloseTag(QStringLiteral("imagefield"));
}
