/*
 * Finds a picture file afresh at each use and hands its path to the surface, which does the
 * drawing. Drawing, listing files and saving copies all go through LocatePicture, so they agree on
 * which file is meant. Drawing also stores the path that worked in m_lastLoadedFrom, which is
 * saved with the record and is the second place searched next time.
 */
#include "rendering/BitmapElement.h"

#include "rendering/ElementEditor.h"

#include "expressions/ExpressionAdapter.h"
#include "foundation/ErrorDetails.h"
#include "foundation/LbxError.h"
#include "foundation/ProgramValues.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/RUtilsPaths.h"
#include "foundation/StringList.h"
#include "foundation/UTILFiles.h"
#include "layout/BrlDummyDefs.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Layout.h"
#include "layout/TagList.h"
#include "rendering/PictureFiles.h"
#include "rendering/Surface.h"

BitmapElement::BitmapElement() : BaseElement(Placing::Centred, QStringLiteral("Place Bitmap"))
{
    // This first read creates the attributes, and the rule is set on them; attributes given later
    // through Element_SetAttribs bring their own rule.
    Element_Attribs()->SetResizeInfo(CommonAttrbutes::Proportional);
}

BitmapElement::~BitmapElement() = default;

void BitmapElement::Element_Draw(Surface& surface)
{
    const QString path = LocatePicture();
    if (!Element_Edited()) {
        // LocatePicture may end with a bare file name that exists nowhere, so only a path that
        // exists replaces the last good one.
        if (UTIL::FileExists(path))
            m_lastLoadedFrom = path;
        const CommonAttrbutes& attribs = *Element_Attribs();
        // The last three arguments are whether a colour is transparent, whether it comes from the
        // picture itself, and the colour to use otherwise. With both options on they are true,
        // false and FillColour, so the fill colour wins; with Transparency alone they are true,
        // true and a FillColour that is not needed.
        surface.DrawPicture(attribs.X(), attribs.Y(), attribs.Width(), attribs.Height(), path, Surface::StretchToFill,
                            m_transparency || m_useFillAsTransparentColour, !m_useFillAsTransparentColour,
                            attribs.FillColour());
    }
    Element_OutlineHidden();
}

void BitmapElement::Element_Encode(TagList& tags)
{
    EncodeRecord(tags, [&] {
        tags.AddTag(FilenameTag, Variant(m_filename));
        tags.AddTag(LinkedToFileTag, Variant(m_linkedToFile));
        tags.AddTag(LastLoadedFromTag, Variant(m_lastLoadedFrom));
        if (m_transparency)
            tags.AddTag(TransparencyTag, Variant(true));
        if (m_useFillAsTransparentColour)
            tags.AddTag(UseFillAsTransparentColourTag, Variant(true));
    });
}

void BitmapElement::Element_Decode(TagList& tags, ErrorDetails& errors)
{
    // A tag missing from the record leaves its member as it was. Tags 110 and 118 are written only
    // when true, so a record without them gives false only in an element where both are still
    // false, such as a new one.
    DecodeRecord(tags, errors, [&](qint16 code) {
        const Variant value = tags.GetValue();
        switch (code) {
        case FilenameTag:
            m_filename = value.ToText();
            return true;
        case LinkedToFileTag:
            m_linkedToFile = value.ToBoolean();
            return true;
        case LastLoadedFromTag:
            m_lastLoadedFrom = value.ToText();
            return true;
        case TransparencyTag:
            m_transparency = value.ToBoolean();
            return true;
        case UseFillAsTransparentColourTag:
            m_useFillAsTransparentColour = value.ToBoolean();
            return true;
        default:
            return false;
        }
    });
}

QString BitmapElement::Element_ElementName()
{
    return QStringLiteral("Bitmap");
}

qint32 BitmapElement::Element_ElementType()
{
    return BitmapKind;
}

Variant BitmapElement::Element_Edit()
{
    ElementEditor::Current().EditBitmap(*this);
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
        // Both names move to the copy together, so the element no longer depends on the source
        // file. When nothing was copied or an LbxError is thrown, both keep their old values,
        // since the new path goes into a local first.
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

QString BitmapElement::Element_GetAdditionalDescription()
{
    return RUtils::FileNameOf(m_filename);
}

void BitmapElement::Element_GetFileList(StringList& files)
{
    // Adds exactly one name, even when the picture was not found; it is then the bare file name.
    files.Add(LocatePicture());
}

std::shared_ptr<Element> BitmapElement::Element_Clone()
{
    // NewOfKind has already put a copy of these attributes in place of those the constructor set
    // up, so only the bitmap's own members are left to copy.
    auto clone = NewOfKind<BitmapElement>();
    clone->m_filename = m_filename;
    clone->m_lastLoadedFrom = m_lastLoadedFrom;
    clone->m_linkedToFile = m_linkedToFile;
    clone->m_transparency = m_transparency;
    clone->m_useFillAsTransparentColour = m_useFillAsTransparentColour;
    return clone;
}

void BitmapElement::Element_OutputXML(XMLStringList&, BureauConverter&) {}

QString BitmapElement::LocatePicture()
{
    if (UTIL::FileExists(m_filename))
        return m_filename;
    if (UTIL::FileExists(m_lastLoadedFrom))
        return m_lastLoadedFrom;
    // From here on only the name counts. If D:/Old/logo.gif is gone, logo.gif is looked for with
    // the adapter, then beside the layout file, then in the program folder.
    const QString fileName = RUtils::FileNameOf(m_filename);
    if (const Layout* layout = Element_Attribs()->CardDesign()) {
        if (ExpressionAdapter* adapter = layout->GetExpressionAdapter()) {
            // The adapter gets the name in a variable of its own that it may change, so fileName
            // is still intact for the later steps when it finds nothing.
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
