// The photo element: the picture of one of the host's image fields (the visitor's or the staff
// member's photo) cropped, stretched or reduced into the rectangle, with an optional border and
// drop shadow. Where the host has no image control and the surface asks for samples, the
// element's own picture file is drawn instead: a standard sample picture from the program folder
// that follows the aspect setting, or a file chosen in the designer. A new image element keeps
// the portrait aspect (rule Portrait).
//
// Record: tag 0 = 1, the common block, 54 PictavoField, 62 to 66 (the shadow), 75 SourceType,
// 76 SourceDir, 77 the picture file only when it is not the standard one, 78 ClipMode, the
// empty tag 1. A chosen picture file is kept and written back even when it cannot be found where
// the layout is loaded; drawing then shows the standard picture in its place.
#pragma once

#include "rendering/BaseElement.h"

class QorImage;
class Shadow;

class ImageElement : public BaseElement
{
public:
    // The image's own tags.
    static constexpr qint16 PictavoFieldTag = 54;
    static constexpr qint16 SourceTypeTag = 75;
    static constexpr qint16 SourceDirTag = 76;
    static constexpr qint16 PictureFileTag = 77;
    static constexpr qint16 ClipModeTag = 78;

    // Where the designer acquires the element's own picture file (SourceType).
    enum SourceTypeCode : qint32
    {
        ImageFieldSource = 0,
        FileSource = 1,
        ScannerSource = 2,
    };
    // How the picture is fitted into the rectangle (ClipMode).
    enum ClipModeCode : qint32
    {
        Crop = 0,
        Stretch = 1,
        ReduceToFit = 2,
    };

    // Placed by two corner clicks; the rubber band keeps the aspect setting.
    ImageElement();
    ~ImageElement() override;

    // The host image field shown ("Visitor", "Staff"; empty for the host's default field).
    QString PictavoField() const { return m_pictavoField; }
    void SetPictavoField(const QString& field) { m_pictavoField = field; }
    qint32 SourceType() const { return m_sourceType; }
    void SetSourceType(qint32 sourceType) { m_sourceType = sourceType; }
    // The folder in which the designer's picture file dialog starts.
    QString SourceDir() const { return m_sourceDir; }
    void SetSourceDir(const QString& folder) { m_sourceDir = folder; }
    qint32 ClipMode() const { return m_clipMode; }
    void SetClipMode(qint32 clipMode) { m_clipMode = clipMode; }
    // The drop shadow, created with its defaults on first use; shared, not copied.
    std::shared_ptr<Shadow> OurShadow();
    void SetOurShadow(std::shared_ptr<Shadow> shadow);

    // The picture file drawn when there is no image control, and whether it is the standard
    // sample picture rather than a file chosen for this element.
    QString PictureFile() const { return m_pictureFile; }
    bool UsesStandardPicture() const { return m_usesStandardPicture; }
    // Chooses the standard sample picture of the program folder for the aspect setting:
    // "SampleSquare.jpg" for Square, "SamplePortrait.jpg" for Portrait, "SampleFree.jpg" for
    // any other rule.
    void PickStandardImage();
    // The element's own picture file from now on (a scanned or chosen picture).
    void SetPictureFile(const QString& file);

    void Element_Draw(Surface& surface) override;
    void Element_Encode(TagList& tags) override;
    void Element_Decode(TagList& tags, ErrorDetails& errors) override;
    QString Element_ElementName() override;
    qint32 Element_ElementType() override;
    // The installed editor's image dialog on the "General" page; True when confirmed.
    Variant Element_Edit() override;
    // The dialog for a new element, on the "Source" page when sourcePage is set; the image tool
    // abandons the new element when this answers False.
    bool EditNew(bool sourcePage);
    bool Element_HasEditor() override;
    void Element_SaveAdditionalFilesTo(const QString& folder) override;
    QString Element_GetAdditionalDescription() override;
    // A copy of everything, the picture file and its standard-picture flag included.
    std::shared_ptr<Element> Element_Clone() override;
    // "imagefield": the shape block and "imageattr" with the field name, or, for an image
    // without one, what the converter writes for its picture; then the clip mode.
    void Element_OutputXML(XMLStringList& xml, BureauConverter& converter) override;

private:
    // The host's image holder of the field: in a design window the peer program's picture
    // through the layout's container; else through the layout's host adapter when one is
    // attached, else the program's own photo holders; nullptr when there is none.
    QorImage* ImageControl();
    // Whether the layout is shown in a design window (it has a container).
    bool InDesignWindow();
    // The picture drawn in place of a missing holder: the standard one re-picked for the aspect
    // setting, or the chosen file, or the standard one when the chosen file is missing here.
    QString SamplePicture();

    QString m_pictavoField;
    qint32 m_sourceType = ImageFieldSource;
    QString m_sourceDir;
    qint32 m_clipMode = Crop;
    std::shared_ptr<Shadow> m_ourShadow;
    QString m_pictureFile;
    bool m_usesStandardPicture = true;
};
