#include "rendering/BitmapElement.h"

#include "expressions/ExpressionAdapter.h"
#include "foundation/ErrorDetails.h"
#include "foundation/RUtilsPaths.h"
#include "foundation/StringList.h"
#include "foundation/UTILFiles.h"
#include "layout/BrlDummyDefs.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Layout.h"
#include "layout/TagList.h"
#include "foundation/LbxError.h"
#include "foundation/ProgramValues.h"
#include "foundation/RUtilsMessages.h"
#include "rendering/PictureFiles.h"
#include "rendering/Surface.h"

BitmapElement::BitmapElement()
{
    Element_Attribs()->SetResizeInfo(CommonAttrbutes::Proportional);
}

BitmapElement::~BitmapElement() = default;

std::shared_ptr<CommonAttrbutes> BitmapElement::Element_Attribs()
{
    return m_baseElement.Element_Attribs();
}

void BitmapElement::Element_SetAttribs(std::shared_ptr<CommonAttrbutes> attribs)
{
    m_baseElement.Element_SetAttribs(std::move(attribs));
}

void BitmapElement::Element_Draw(Surface& surface)
{
    const QString path = LocatePicture();
    if (!Element_Edited()) {
        if (UTIL::FileExists(path))
            m_lastLoadedFrom = path;
        const CommonAttrbutes& attribs = *Element_Attribs();
        surface.DrawPicture(attribs.X(), attribs.Y(), attribs.Width(), attribs.Height(), path,
                            Surface::StretchToFill, m_transparency || m_useFillAsTransparentColour,
                            !m_useFillAsTransparentColour, attribs.FillColour());
    }
    m_baseElement.Element_OutlineHidden();
}

void BitmapElement::Element_DrawMarquee(Surface& surface)
{
    m_baseElement.Element_DrawMarquee(surface);
}

void BitmapElement::Element_DrawOutline(Surface& surface, const PointSet& points)
{
    m_baseElement.Element_DrawOutline(surface, points);
}

void BitmapElement::Element_AddClick(double x, double y, RubberInfo& rubber)
{
    m_baseElement.PlaceCentred(x, y, rubber);
}

void BitmapElement::Element_MouseMove(double x, double y, RubberInfo& rubber)
{
    m_baseElement.RubberBand(x, y, rubber, BaseElement::Placing::Centred, QStringLiteral("Place Bitmap"));
}

void BitmapElement::Element_ShowOutline(Surface& surface, const PointSet& points)
{
    m_baseElement.Element_ShowOutline(surface, points);
}

void BitmapElement::Element_OutlineHidden()
{
    m_baseElement.Element_OutlineHidden();
}

bool BitmapElement::Element_IsAt(double x, double y)
{
    return m_baseElement.Element_IsAt(x, y);
}

void BitmapElement::Element_FillGrabPoints(Surface& surface, RList& grabPoints, qint16 flags)
{
    BrlDummyDefs::FillElementGrabPoints(*this, surface, grabPoints, flags);
}

void BitmapElement::Element_Encode(TagList& tags)
{
    tags.AddTag(RecordStartTag, Variant(static_cast<qint32>(BitmapKind)));
    m_baseElement.Element_Encode(tags);
    tags.AddTag(FilenameTag, Variant(m_filename));
    tags.AddTag(LinkedToFileTag, Variant(m_linkedToFile));
    tags.AddTag(LastLoadedFromTag, Variant(m_lastLoadedFrom));
    if (m_transparency)
        tags.AddTag(TransparencyTag, Variant(true));
    if (m_useFillAsTransparentColour)
        tags.AddTag(UseFillAsTransparentColourTag, Variant(true));
    tags.AddEmptyTag(RecordEndTag);
}

void BitmapElement::Element_Decode(TagList& tags, ErrorDetails& errors)
{
    while (tags.MoreTags()) {
        const qint16 code = tags.GetNextTag();
        const Variant value = tags.GetValue();
        switch (code) {
        case CommonAttrbutes::BlockStartTag:
            Element_Attribs()->Decode(tags, errors);
            break;
        case FilenameTag:
            m_filename = value.ToText();
            break;
        case LinkedToFileTag:
            m_linkedToFile = value.ToBoolean();
            break;
        case LastLoadedFromTag:
            m_lastLoadedFrom = value.ToText();
            break;
        case TransparencyTag:
            m_transparency = value.ToBoolean();
            break;
        case UseFillAsTransparentColourTag:
            m_useFillAsTransparentColour = value.ToBoolean();
            break;
        case RecordEndTag:
            return;
        default:
            errors.AddLine(QStringLiteral("Unknown tag: ") + QString::number(code));
            break;
        }
    }
}

QString BitmapElement::Element_ElementName()
{
    return QStringLiteral("Bitmap");
}

qint32 BitmapElement::Element_ElementType()
{
    return BitmapKind;
}

void BitmapElement::Element_DeltaMove(double dx, double dy)
{
    m_baseElement.Element_DeltaMove(dx, dy);
}

bool BitmapElement::Element_Edited()
{
    return m_baseElement.Element_Edited();
}

void BitmapElement::Element_SetEdited(bool edited)
{
    m_baseElement.Element_SetEdited(edited);
}

bool BitmapElement::Element_Resize(double dx, double dy, RubberInfo& rubber)
{
    return m_baseElement.Element_Resize(dx, dy, rubber);
}

void BitmapElement::Element_AlignTo(qint32 operation, double left, double top, double right, double bottom)
{
    m_baseElement.Element_AlignTo(operation, left, top, right, bottom);
}

Variant BitmapElement::Element_Edit()
{
    // The bitmap property dialog arrives with the designer.
    return Variant();
}

bool BitmapElement::Element_HasEditor()
{
    return true;
}

void BitmapElement::Element_SaveAdditionalFilesTo(const QString& folder)
{
    const QString source = LocatePicture();
    try {
        QString copy;
        if (PictureFiles::CopyIntoFolder(source, folder, copy)) {
            m_filename = copy;
            m_lastLoadedFrom = copy;
        }
    } catch (const LbxError& error) {
        RUtils::ShowError(QStringLiteral("Error copying ") + source + QStringLiteral(", error message: ") +
                              error.Description(),
                          QStringLiteral("Copy"));
    }
}

bool BitmapElement::Element_ElementSpecific(qint32, const Variant&)
{
    return false;
}

QString BitmapElement::Element_GetAdditionalDescription()
{
    return RUtils::FileNameOf(m_filename);
}

void BitmapElement::Element_GetFileList(StringList& files)
{
    files.Add(LocatePicture());
}

TextAttributes* BitmapElement::Element_GetTextAttributes()
{
    return nullptr;
}

std::shared_ptr<Element> BitmapElement::Element_Clone()
{
    auto clone = std::make_shared<BitmapElement>();
    clone->Element_SetAttribs(Element_Attribs()->CopyOf());
    clone->m_filename = m_filename;
    clone->m_lastLoadedFrom = m_lastLoadedFrom;
    clone->m_linkedToFile = m_linkedToFile;
    clone->m_transparency = m_transparency;
    clone->m_useFillAsTransparentColour = m_useFillAsTransparentColour;
    return clone;
}

bool BitmapElement::Element_ResinBlack()
{
    return false;
}

void BitmapElement::Element_OutputXML(XMLStringList&, BureauConverter&) {}

QString BitmapElement::LocatePicture()
{
    if (UTIL::FileExists(m_filename))
        return m_filename;
    if (UTIL::FileExists(m_lastLoadedFrom))
        return m_lastLoadedFrom;
    const QString fileName = RUtils::FileNameOf(m_filename);
    if (const Layout* layout = Element_Attribs()->CardDesign()) {
        if (ExpressionAdapter* adapter = layout->GetExpressionAdapter()) {
            QString found = fileName;
            if (adapter->ExpressionAdapter_FindFile(found))
                return found;
        }
        // A layout never saved has no folder (and the working folder is no place to look).
        const QString layoutFolder = RUtils::FolderOf(layout->Filename());
        if (!layoutFolder.isEmpty()) {
            const QString found = PictureFiles::FindInFolder(layoutFolder, fileName);
            if (!found.isEmpty())
                return found;
        }
    }
    QString inProgramFolder = fileName;
    if (BrlDummyDefs::FindInProgramFolder(inProgramFolder))
        return inProgramFolder;
    const QString found = PictureFiles::FindInFolder(ProgramValues::ProgramFolder(), fileName);
    return found.isEmpty() ? fileName : found;
}
