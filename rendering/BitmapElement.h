// The element that shows a picture file stretched to its rectangle, optionally with one colour
// drawn transparent. A new bitmap element keeps the aspect ratio when resized (rule
// Proportional) and is linked to its file.
//
// The picture is looked for where the layout now lives when the file has moved (a layout copied
// to another computer or folder).
//
// Record: tag 0 = 4, the common block, 18 Filename, 30 LinkedToFile, 70 LastLoadedFrom, then 110
// True only with Transparency and 118 True only with UseFillAsTransparentColour, the empty tag 1.
#pragma once

#include "rendering/BaseElement.h"

class BitmapElement : public BaseElement
{
public:
    // The bitmap's own tags.
    static constexpr qint16 FilenameTag = 18;
    static constexpr qint16 LinkedToFileTag = 30;
    static constexpr qint16 LastLoadedFromTag = 70;
    static constexpr qint16 TransparencyTag = 110;
    static constexpr qint16 UseFillAsTransparentColourTag = 118;

    // Placed by one click at its size.
    BitmapElement();
    ~BitmapElement() override;

    // The picture file as chosen, normally a full path.
    QString Filename() const { return m_filename; }
    void SetFilename(const QString& filename) { m_filename = filename; }
    // Where the picture was last found when drawing.
    QString LastLoadedFrom() const { return m_lastLoadedFrom; }
    void SetLastLoadedFrom(const QString& path) { m_lastLoadedFrom = path; }
    // Kept in the file and copied; nothing acts on it.
    bool LinkedToFile() const { return m_linkedToFile; }
    void SetLinkedToFile(bool linked) { m_linkedToFile = linked; }
    // Draw with the picture's top-left pixel colour transparent.
    bool Transparency() const { return m_transparency; }
    void SetTransparency(bool transparency) { m_transparency = transparency; }
    // Draw with FillColour transparent; wins over Transparency for the choice of colour.
    bool UseFillAsTransparentColour() const { return m_useFillAsTransparentColour; }
    void SetUseFillAsTransparentColour(bool useFill) { m_useFillAsTransparentColour = useFill; }

    void Element_Draw(Surface& surface) override;
    void Element_Encode(TagList& tags) override;
    void Element_Decode(TagList& tags, ErrorDetails& errors) override;
    QString Element_ElementName() override;
    qint32 Element_ElementType() override;
    // The installed editor's bitmap dialog; the answer stays empty.
    Variant Element_Edit() override;
    bool Element_HasEditor() override;
    void Element_SaveAdditionalFilesTo(const QString& folder) override;
    QString Element_GetAdditionalDescription() override;
    void Element_GetFileList(StringList& files) override;
    std::shared_ptr<Element> Element_Clone() override;
    // Nothing: a picture file is part of the side's background picture.
    void Element_OutputXML(XMLStringList& xml, BureauConverter& converter) override;

private:
    // The path to draw from, the first that applies: Filename when it exists; LastLoadedFrom
    // when it exists; what the layout's host adapter finds for the file name; the file name in
    // the layout file's folder when it exists there; the file name in the program folder when it
    // exists there; else the bare file name. An element outside a layout skips the two steps that
    // ask the layout, and a layout without a file the step of its folder.
    QString LocatePicture();

    QString m_filename;
    QString m_lastLoadedFrom;
    bool m_linkedToFile = true;
    bool m_transparency = false;
    bool m_useFillAsTransparentColour = false;
};
