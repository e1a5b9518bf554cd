// The card definition of a layout: the whole document of a two-sided sample card with every
// element kind, the side pictures it carries (decoded and looked at) and the JPEG files beside
// it, a card without elements, where the files go, the missing converter component, and failures
// that leave the layout's current side as it was.
#include "rendering/LayoutOutputXML.h"
#include "ErrorNumber.h"

#include "PictureFixture.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsPaths.h"
#include "layout/CardDefinitionTestSupport.h"
#include "layout/CommonAttrbutes.h"
#include "layout/ElementTestSupport.h"
#include "layout/Layout.h"
#include "layout/SettingsBlocks.h"
#include "platform/WebBureau.h"
#include "rendering/BarcodeElement.h"
#include "rendering/BitmapElement.h"
#include "rendering/BoxElement.h"
#include "rendering/ImageElement.h"
#include "rendering/MagData.h"
#include "rendering/PrintSettings.h"
#include "rendering/TextElement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

using CardDefinitionTesting::LinesOf;
using CardDefinitionTesting::MarkingConverter;

// The default resolution for Output and for the converters in most tests. It is a qint16 because
// that is the type Output and the table of failures carry.
constexpr qint16 Dpi = 300;
// An ID-1 card at 300 dpi: 85.6 x 53.98 mm.
const QSize LandscapeSize(1011, 638);
// The landscape size turned round. 85.6 / 25.4 * 300 = 1011.02 gives 1011 and 53.98 / 25.4 * 300 =
// 637.56 gives 638, so pixel counts are rounded to the nearest and not cut off.
const QSize PortraitSize(638, 1011);

// The document with the Base64 lines of each background taken out, and those texts decoded.
struct Document
{
    // Keeps the opening and closing background lines with their indentation; only the lines
    // between them are left out, so the attributes of the tag are still compared.
    QStringList skeleton;
    // One entry for each closed background, in document order, so entry 0 belongs to the first
    // side listed.
    std::vector<QByteArray> backgrounds;
};

// Walks the lines once with a flag that says whether the current line lies inside a background. An
// unclosed background adds no entry and swallows every later line, which then shows up as a
// skeleton that is too short.
Document Split(const XMLStringList& xml)
{
    Document document;
    bool inBackground = false;
    QString base64;
    for (const QString& line : LinesOf(xml)) {
        const QString trimmed = line.trimmed();
        // Tested before the Base64 branch, since the closing tag would otherwise be collected as
        // picture text. It then falls through to the append below, which keeps the tag in the
        // skeleton.
        if (inBackground && trimmed == QStringLiteral("</background>")) {
            inBackground = false;
            document.backgrounds.push_back(QByteArray::fromBase64(base64.toLatin1()));
        } else if (inBackground) {
            // The indentation must not reach the joined text, and the continue keeps this line out
            // of the skeleton.
            base64 += trimmed;
            continue;
        } else if (trimmed.startsWith(QStringLiteral("<background "))) {
            // Clearing the text here keeps the Base64 of side 1 from being put in front of that of
            // side 2.
            inBackground = true;
            base64.clear();
        }
        // The untrimmed line is stored, so the comparison with the expected document covers
        // indentation too.
        document.skeleton.append(line);
    }
    return document;
}

// Uses EXPECT because an ASSERT cannot stand in a function that returns a value. Bytes that do not
// decode give a null picture, which then fails the callers' size checks as well.
QImage Jpeg(const QByteArray& bytes)
{
    QImage picture;
    EXPECT_TRUE(picture.loadFromData(bytes, "JPEG"));
    return picture;
}

// A file that cannot be opened is reported with its path and yields an empty array, so the test
// goes on to its own comparison.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The pixel of the card at (x, y) mm in a side picture of the view across x down mm: the side
// fills the picture at its stated resolution, with no margin.
QColor CardPixel(const QImage& picture, double across, double down, double x, double y)
{
    // Scales each direction by itself and cuts off to a whole pixel: (45, 45) mm on a 1011 x 638
    // front is 531.5 across and 531.9 down, so pixel (531, 531). x must stay below across and y
    // below down, because the far edge itself would already be one pixel outside. For a portrait
    // side the caller swaps the two lengths.
    return picture.pixelColor(int(x * picture.width() / across), int(y * picture.height() / down));
}

// Near enough for a JPEG at quality 90.
void ExpectColour(const QColor& actual, const QColor& expected, const char* what)
{
    // The three checks below are the same lines for every sample, so the trace is what tells which
    // spot on the card was wrong.
    SCOPED_TRACE(what);
    // Each channel may be off by 20, so 0xC0 (192) accepts 172 to 212. That still tells the
    // sample's colours apart: its blue fill and its blue picture file differ by 64 in red and 128
    // in green.
    EXPECT_NEAR(actual.red(), expected.red(), 20);
    EXPECT_NEAR(actual.green(), expected.green(), 20);
    EXPECT_NEAR(actual.blue(), expected.blue(), 20);
}

// Places a text of 55 x 8 mm on the given side, adds it and returns it. The layout shares the
// element, so the caller can still set bold, italic or the layer after it has been added, and the
// definition shows the change.
std::shared_ptr<TextElement> AddText(Layout& layout, const QString& text, double x, double y, qint16 side = 1)
{
    auto element = std::make_shared<TextElement>();
    ElementTesting::PlaceAt(*element, x, y, 55, 8, side);
    element->SetText(text);
    // The rectangle stays as placed, whatever the fonts of the machine measure.
    element->Text().SetAutoAdjustSize(false);
    layout.AddElement(element);
    return element;
}

// Gives each test its own output folder, temporary folder and picture box, and puts back the
// process-wide state (TMPDIR and the registration of the converter component) when the test ends.
class LayoutOutputXMLTest : public PictureTesting::PictureFixture
{
protected:
    void SetUp() override
    {
        PictureFixture::SetUp();
        SettingsBlocks::Install<MagData, PrintSettings>();
        // A temporary folder of the test's own, so that "bureautemp.bmp" is nobody else's.
        ASSERT_TRUE(m_systemTemp.isValid());
        // An unset variable comes back as a null array, which TearDown uses to tell it from one
        // that was set but empty.
        m_savedTmpDir = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(m_systemTemp.path()));
        // Has to follow the change of TMPDIR, so that the temporary folder is worked out from the
        // new value; TearDown repeats it after putting the old value back.
        RUtils::InitTempFolder();
        // Registration outlives a single test, so every test starts from the registered state and
        // only the one about the missing component switches it off.
        WebBureau::SetRegistered(true);
    }

    void TearDown() override
    {
        // Undoes the test that unregisters the component, even when one of its assertions ended it
        // early.
        WebBureau::SetRegistered(true);
        if (m_savedTmpDir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_savedTmpDir);
        // Runs while the test's own folder still exists: the QTemporaryDir members delete their
        // folders only when the fixture is destroyed, after TearDown.
        RUtils::InitTempFolder();
        PictureFixture::TearDown();
    }

    // Calls the export with the fixture's picture box, so that a test can look at what was drawn
    // last. The result is null when the component is missing, while the other failures arrive as
    // exceptions.
    std::unique_ptr<XMLStringList> Output(Layout& layout, const QString& name, BureauConverter& converter,
                                          qint16 dpi = Dpi)
    {
        return LayoutDrawing::OutputXML(layout, name, m_pictureBox, dpi, converter);
    }

    // Ends in a slash because the tests append a card name to it. The result is a prefix and not a
    // file: the export adds " Side 1.jpg" and so on.
    QString OutputFolder() const { return m_output.path() + u'/'; }
    // Looks in the output folder and in the temporary folder, so a leftover intermediate picture
    // counts as written too. Gives bare file names and does not descend into subfolders.
    QStringList FilesWritten() const
    {
        return QDir(m_output.path()).entryList(QDir::Files) +
               QDir(RUtils::TempFilePath(QString())).entryList(QDir::Files);
    }

    QTemporaryDir m_systemTemp;
    QTemporaryDir m_output;
    QByteArray m_savedTmpDir;
    // Null until something has been drawn, which lets a test prove that the export stopped before
    // drawing.
    QImage m_pictureBox;
};

// Side 1 landscape in #4080C0 with a box, a fixed text, a field text on a hidden layer, an
// invisible barcode, a photo of the visitor, a photo without a field and a picture file; side 2
// portrait in red with one text, which stands second in the element list.
void MakeSample(Layout& layout, const QString& folder)
{
    // Saving gives the layout its file name, which the definition repeats without the folder. The
    // file goes to the folder passed in and not to the output folder, so it does not count as an
    // output of the export.
    layout.SaveTo(folder + "Reception.bnl");
    layout.SetSides(2);
    // True means landscape, which the document writes the other way round as portrait 0; side 2
    // below becomes portrait 1.
    layout.SetOrientation(1, true);
    layout.SetOrientation(2, false);
    // Fill colours hold red in the lowest byte: 0xC08040 is red 0x40, green 0x80, blue 0xC0 and is
    // written as #4080C0. By the same order 0x0000FF on side 2 is pure red, #FF0000.
    layout.SetFillColour(1, 0xC08040);
    layout.SetFillColour(2, 0x0000FF);
    // Hides the layer that the name text is put on below. The expected document still lists that
    // text, so a hidden layer does not remove a field from the definition.
    layout.GetLayer(7).SetVisible(false);

    // A box has no entry of its own in the definition; it can only be found in the picture of side
    // 1.
    auto box = std::make_shared<BoxElement>();
    ElementTesting::PlaceAt(*box, 2, 2, 20, 10);
    box->Element_Attribs()->SetFillColour(0x00C000);
    box->Element_Attribs()->SetBorderThickness(-1);
    layout.AddElement(box);

    // Added between elements of side 1, yet expected under side 2, so the definition has to group
    // elements by side and not follow the list blindly.
    AddText(layout, "Return to reception", 3, 5, 2);

    auto pass = AddText(layout, "Visitor pass", 25, 2);
    pass->Text().SetBold(true);

    // The bracketed field goes into the document as it stands, in both text and bureautext; no
    // visitor's name is filled in.
    auto name = AddText(layout, "[Visitor.Name]", 25, 12);
    name->Element_Attribs()->SetLayerId(7);
    name->Text().SetItalic(true);

    // Invisible, but still expected as a barcodefield with its type 9 and the printcode mark that
    // comes from SetPrintText.
    auto barcode = std::make_shared<BarcodeElement>();
    ElementTesting::PlaceAt(*barcode, 25, 22, 40, 10);
    barcode->Element_Attribs()->SetVisible(false);
    barcode->Text().SetText("12345");
    barcode->Barcode().SetCodeType(9);
    barcode->Barcode().SetPrintText(true);
    layout.AddElement(barcode);

    // The field set here becomes the fieldname entry, and Stretch becomes clipmode 1. The stamp
    // below sets no clip mode and is written with 0.
    auto photo = std::make_shared<ImageElement>();
    ElementTesting::PlaceAt(*photo, 2, 14, 20, 25);
    photo->SetPictavoField("Visitor");
    photo->SetClipMode(ImageElement::Stretch);
    layout.AddElement(photo);

    // Has no field, so the definition identifies it by its id string in a bureauimage entry
    // instead of a fieldname.
    auto stamp = std::make_shared<ImageElement>();
    ElementTesting::PlaceAt(*stamp, 68, 22, 15, 15);
    stamp->Element_Attribs()->SetIdString("stamp");
    layout.AddElement(stamp);

    // This colour is in QRgb order with alpha first, so 0xFF0000C0 is an opaque blue, unlike the
    // fill colours above, where the low byte is red. The picture is drawn into the side's
    // background and has no entry in the document.
    PictureTesting::WritePicture(folder + "logo.png", PictureTesting::Flat(30, 20, 0xFF0000C0));
    auto logo = std::make_shared<BitmapElement>();
    ElementTesting::PlaceAt(*logo, 68, 40, 15, 10);
    logo->SetFilename(folder + "logo.png");
    layout.AddElement(logo);
}

// The skeleton that Split leaves, compared line by line, so indentation counts. Shapes are in
// unrounded pixels at 300 dpi, mm / 25.4 * 300, with up to 15 significant digits: 2 mm gives
// 23.6220472440945 and 25 mm gives 295.275590551181. The card's width and height stay those of the
// landscape card although side 2 is portrait.
const char* const SampleDocument = R"(<carddef>
   <card>
      <width>85.6</width>
      <height>53.98</height>
      <dpi>300</dpi>
      <widthpixels>1011.02362204724</widthpixels>
      <heightpixels>637.55905511811</heightpixels>
      <filename>Reception.bnl</filename>
      <side number="1">
         <bgcolor>#4080C0</bgcolor>
         <portrait>0</portrait>
         <background mimetype="image/jpeg" dpi="300">
         </background>
         <textfield>
            <shape>
               <top>23.6220472440945</top>
               <left>295.275590551181</left>
               <width>649.606299212599</width>
               <height>94.488188976378</height>
               <bgcolor>#000000</bgcolor>
               <color>-1</color>
               <layer>5</layer>
               <borderthickness>0</borderthickness>
            </shape>
            <textattr>
               <bureautext>Visitor pass</bureautext>
               <text>Visitor pass</text>
               <fontname>Arial</fontname>
               <fontsize>12</fontsize>
               <justify>0</justify>
               <angle>0</angle>
               <bold />
               <shadowcolor>#000000</shadowcolor>
               <shadowsize>0</shadowsize>
               <LineGap>100</LineGap>
               <CharGap>0</CharGap>
            </textattr>
         </textfield>
         <textfield>
            <shape>
               <top>141.732283464567</top>
               <left>295.275590551181</left>
               <width>649.606299212599</width>
               <height>94.488188976378</height>
               <bgcolor>#000000</bgcolor>
               <color>-1</color>
               <layer>7</layer>
               <borderthickness>0</borderthickness>
            </shape>
            <textattr>
               <bureautext>[Visitor.Name]</bureautext>
               <text>[Visitor.Name]</text>
               <fontname>Arial</fontname>
               <fontsize>12</fontsize>
               <justify>0</justify>
               <angle>0</angle>
               <italic />
               <shadowcolor>#000000</shadowcolor>
               <shadowsize>0</shadowsize>
               <LineGap>100</LineGap>
               <CharGap>0</CharGap>
            </textattr>
         </textfield>
         <barcodefield>
            <shape>
               <top>259.842519685039</top>
               <left>295.275590551181</left>
               <width>472.44094488189</width>
               <height>118.110236220472</height>
               <bgcolor>-1</bgcolor>
               <color>#000000</color>
               <layer>5</layer>
               <borderthickness>0</borderthickness>
            </shape>
            <textattr>
               <bureautext>12345</bureautext>
               <text>12345</text>
               <fontname>Arial</fontname>
               <fontsize>12</fontsize>
               <justify>0</justify>
               <angle>0</angle>
               <shadowcolor>#000000</shadowcolor>
               <shadowsize>0</shadowsize>
               <LineGap>100</LineGap>
               <CharGap>0</CharGap>
            </textattr>
            <barcodeattr>
               <type>9</type>
               <ratio>0</ratio>
               <checkdigit />
               <printcode />
            </barcodeattr>
         </barcodefield>
         <imagefield>
            <shape>
               <top>165.354330708661</top>
               <left>23.6220472440945</left>
               <width>236.220472440945</width>
               <height>295.275590551181</height>
               <bgcolor>-1</bgcolor>
               <color>#000000</color>
               <layer>5</layer>
               <borderthickness>0</borderthickness>
            </shape>
            <imageattr>
               <fieldname>Visitor</fieldname>
               <clipmode>1</clipmode>
            </imageattr>
         </imagefield>
         <imagefield>
            <shape>
               <top>259.842519685039</top>
               <left>803.149606299213</left>
               <width>177.165354330709</width>
               <height>177.165354330709</height>
               <bgcolor>-1</bgcolor>
               <color>#000000</color>
               <layer>5</layer>
               <borderthickness>0</borderthickness>
            </shape>
            <imageattr>
               <bureauimage>stamp</bureauimage>
               <clipmode>0</clipmode>
            </imageattr>
         </imagefield>
      </side>
      <side number="2">
         <bgcolor>#FF0000</bgcolor>
         <portrait>1</portrait>
         <background mimetype="image/jpeg" dpi="300">
         </background>
         <textfield>
            <shape>
               <top>59.0551181102362</top>
               <left>35.4330708661417</left>
               <width>649.606299212599</width>
               <height>94.488188976378</height>
               <bgcolor>#000000</bgcolor>
               <color>-1</color>
               <layer>5</layer>
               <borderthickness>0</borderthickness>
            </shape>
            <textattr>
               <bureautext>Return to reception</bureautext>
               <text>Return to reception</text>
               <fontname>Arial</fontname>
               <fontsize>12</fontsize>
               <justify>0</justify>
               <angle>0</angle>
               <shadowcolor>#000000</shadowcolor>
               <shadowsize>0</shadowsize>
               <LineGap>100</LineGap>
               <CharGap>0</CharGap>
            </textattr>
         </textfield>
      </side>
   </card>
</carddef>)";

// The ASSERT in the loop stops at the first line that differs, since one missing line would make
// all later ones differ too. It leaves only this helper, so the calling test carries on.
void ExpectDocument(const QStringList& actual, const char* expectedText)
{
    // The expected text must not end in a line break, as that would add an empty last line to the
    // count.
    const QStringList expected = QString::fromUtf8(expectedText).split(u'\n');
    for (qsizetype i = 0; i < qMin(actual.size(), expected.size()); ++i)
        ASSERT_EQ(actual[i], expected[i]) << "line " << i + 1;
    // The loop compares only as many lines as both have; this catches a document that is cut short
    // or has extra lines at the end.
    EXPECT_EQ(actual.size(), expected.size());
}

TEST_F(LayoutOutputXMLTest, SampleCardGivesTheWholeDefinitionWithEachSidesPicture)
{
    Layout layout;
    MakeSample(layout, Folder());
    MarkingConverter converter(Dpi);
    const QString name = OutputFolder() + "Reception";

    const std::unique_ptr<XMLStringList> xml = Output(layout, name, converter);
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->CurrentIndex(), 0);
    const Document document = Split(*xml);
    ExpectDocument(document.skeleton, SampleDocument);
    // Fatal, because the entries are read by index below.
    ASSERT_EQ(document.backgrounds.size(), 2u);

    // Each background is the side's JPEG file as written beside the name.
    EXPECT_EQ(document.backgrounds[0], FileBytes(name + " Side 1.jpg"));
    EXPECT_EQ(document.backgrounds[1], FileBytes(name + " Side 2.jpg"));

    const QImage front = Jpeg(document.backgrounds[0]);
    ASSERT_EQ(front.size(), LandscapeSize);
    // The point (45, 45) lies below the texts and the barcode, which end at 32 mm, and left of the
    // picture file, which starts at 68 mm, so only the fill can be there.
    ExpectColour(CardPixel(front, 85.6, 53.98, 45, 45), QColor(0x40, 0x80, 0xC0), "front's fill");
    ExpectColour(CardPixel(front, 85.6, 53.98, 12, 7), QColor(0, 0xC0, 0), "the box");
    // The middle of the picture file placed at (68, 40) with 15 x 10 mm: 68 + 7.5 and 40 + 5.
    ExpectColour(CardPixel(front, 85.6, 53.98, 75.5, 45), QColor(0, 0, 0xC0), "the picture file");
    // The photos are the bureau's to print: the fill shows where they lie.
    ExpectColour(CardPixel(front, 85.6, 53.98, 12, 26), QColor(0x40, 0x80, 0xC0), "under the visitor's photo");
    ExpectColour(CardPixel(front, 85.6, 53.98, 75.5, 29.5), QColor(0x40, 0x80, 0xC0), "under the stamp");

    const QImage back = Jpeg(document.backgrounds[1]);
    ASSERT_EQ(back.size(), PortraitSize);
    // Portrait, so 53.98 mm runs across and 85.6 mm down. The only text on this side ends at 13
    // mm, well above the sampled point.
    ExpectColour(CardPixel(back, 53.98, 85.6, 27, 60), QColor(0xFF, 0, 0), "back's fill");

    // The picture box holds the last side drawn.
    EXPECT_EQ(m_pictureBox.size(), PortraitSize);
    // Side 2 was drawn last, as the picture box shows, so the export must have put the current
    // side back.
    EXPECT_EQ(layout.CurrentSide(), 1);
    EXPECT_TRUE(m_notifier.Messages().empty());
}

TEST_F(LayoutOutputXMLTest, CardWithoutElementsStillDescribesEachSide)
{
    Layout layout;
    layout.SetSides(2);
    layout.SetOrientation(2, false);
    // Starts from side 2, so that the check at the end can tell a restored side from one simply
    // left at 1. The document must begin with side 1 all the same.
    layout.SetSide(2);
    MarkingConverter converter(Dpi);

    const std::unique_ptr<XMLStringList> xml = Output(layout, OutputFolder() + "Blank", converter);
    ASSERT_NE(xml, nullptr);
    const Document document = Split(*xml);
    ExpectDocument(document.skeleton, R"(<carddef>
   <card>
      <width>85.6</width>
      <height>53.98</height>
      <dpi>300</dpi>
      <widthpixels>1011.02362204724</widthpixels>
      <heightpixels>637.55905511811</heightpixels>
      <filename></filename>
      <side number="1">
         <bgcolor>-1</bgcolor>
         <portrait>0</portrait>
         <background mimetype="image/jpeg" dpi="300">
         </background>
      </side>
      <side number="2">
         <bgcolor>-1</bgcolor>
         <portrait>1</portrait>
         <background mimetype="image/jpeg" dpi="300">
         </background>
      </side>
   </card>
</carddef>)");
    ASSERT_EQ(document.backgrounds.size(), 2u);
    // A card without a colour is drawn white.
    const QImage front = Jpeg(document.backgrounds[0]);
    // The size is checked apart from the colour because CardPixel scales to whatever size it is
    // given and would not notice a wrong one.
    EXPECT_EQ(front.size(), LandscapeSize);
    ExpectColour(CardPixel(front, 85.6, 53.98, 40, 27), Qt::white, "front");
    EXPECT_EQ(Jpeg(document.backgrounds[1]).size(), PortraitSize);
    EXPECT_EQ(layout.CurrentSide(), 2);
}

// The background's attribute carries the resolution asked for, and the picture follows it.
TEST_F(LayoutOutputXMLTest, ResolutionSetsThePictureSizeAndTheBackgroundsDpi)
{
    Layout layout;
    // The resolution is given to the converter as well as to Output, so the two agree.
    DpiBureauConverter converter(150);
    const std::unique_ptr<XMLStringList> xml = Output(layout, OutputFolder() + "Low", converter, 150);
    ASSERT_NE(xml, nullptr);
    const Document document = Split(*xml);
    // This looks for a whole line equal to the text, so the leading spaces are part of what is
    // checked.
    EXPECT_TRUE(document.skeleton.contains(QStringLiteral("      <dpi>150</dpi>")));
    EXPECT_TRUE(
        document.skeleton.contains(QStringLiteral("         <background mimetype=\"image/jpeg\" dpi=\"150\">")));
    // A new layout has one side, hence a single background.
    ASSERT_EQ(document.backgrounds.size(), 1u);
    // 85.6 and 53.98 mm at 150 dpi: 505.5 and 318.8 pixels.
    EXPECT_EQ(Jpeg(document.backgrounds[0]).size(), QSize(506, 319));
}

TEST_F(LayoutOutputXMLTest, SidePicturesGoBesideTheNameAndAreReplacedNextTime)
{
    Layout layout;
    layout.SetSides(2);
    layout.SetFillColour(1, 0x00FF00);
    DpiBureauConverter converter(Dpi);
    const QString name = OutputFolder() + "Batch1";

    ASSERT_NE(Output(layout, name, converter), nullptr);
    // The entry list comes sorted by name, so it can be compared with a fixed order.
    EXPECT_EQ(QDir(m_output.path()).entryList(QDir::Files), (QStringList{"Batch1 Side 1.jpg", "Batch1 Side 2.jpg"}));
    ExpectColour(CardPixel(Jpeg(FileBytes(name + " Side 1.jpg")), 85.6, 53.98, 40, 27), QColor(0, 0xFF, 0),
                 "first run");

    // Blue in the layout's colour order, against green in the first run, so a picture left over
    // from that run could not pass.
    layout.SetFillColour(1, 0xFF0000);
    ASSERT_NE(Output(layout, name, converter), nullptr);
    EXPECT_EQ(QDir(m_output.path()).entryList(QDir::Files), (QStringList{"Batch1 Side 1.jpg", "Batch1 Side 2.jpg"}));
    ExpectColour(CardPixel(Jpeg(FileBytes(name + " Side 1.jpg")), 85.6, 53.98, 40, 27), QColor(0, 0, 0xFF),
                 "second run");
}

TEST_F(LayoutOutputXMLTest, MissingConverterComponentIsReportedAndNothingIsWritten)
{
    Layout layout;
    MakeSample(layout, Folder());
    layout.SetSide(2);
    // Switched off only after the sample is built, so that the export is the only step that meets
    // the missing component.
    WebBureau::SetRegistered(false);
    DpiBureauConverter converter(Dpi);

    // This case is told to the user through the notifier and gives a null result; it does not
    // throw as the failures in the next test do.
    EXPECT_EQ(Output(layout, OutputFolder() + "Reception", converter), nullptr);
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages()[0].kind, Notifier::Kind::Info);
    EXPECT_EQ(m_notifier.Messages()[0].title, QString());
    EXPECT_EQ(m_notifier.Messages()[0].text, QStringLiteral("WebBureau not registered"));
    EXPECT_TRUE(FilesWritten().isEmpty()) << FilesWritten().join(", ").toStdString();
    // A picture box that is still null shows that the export gave up before drawing a side, not
    // merely before writing files.
    EXPECT_TRUE(m_pictureBox.isNull());
    EXPECT_EQ(layout.CurrentSide(), 2);
}

// Each case changes one thing about an otherwise valid two-sided export and states the error
// number and the files that remain. Side 2 is current beforehand, so a side left at 1 by the
// interrupted export would be noticed.
TEST_F(LayoutOutputXMLTest, FailuresThrowAndLeaveTheCurrentSideAsItWas)
{
    struct Case
    {
        const char* what;
        // Called after the layout has been given two sides and before side 2 is made current, so a
        // case may change the number of sides.
        std::function<void(Layout&)> arrange;
        QString name;
        qint16 dpi;
        int error;
        // Names of the files expected in the output folder after the failure, in sorted order;
        // empty when the export fails before any side picture is written.
        QStringList files;
    };
    const Case cases[] = {
        // A layout has fill colours for two sides; the pictures of those stay.
        {"third side",
         [](Layout& layout) { layout.SetSides(3); },
         "Triple",
         Dpi,
         LbxError::SubscriptOutOfRange,
         {"Triple Side 1.jpg", "Triple Side 2.jpg"}},
        {"JPEG file in a missing folder", [](Layout&) {}, "missing/Card", Dpi, 75, {}},
        {"no resolution", [](Layout&) {}, "Card", 0, LbxError::InvalidCall, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layout layout;
        layout.SetSides(2);
        c.arrange(layout);
        layout.SetSide(2);
        // Stays at 300 dpi in every case, so the zero of the last case reaches the export only
        // through its own argument.
        DpiBureauConverter converter(Dpi);
        const QString name = OutputFolder() + c.name;
        EXPECT_EQ(ErrorNumberOf([&] { Output(layout, name, converter, c.dpi); }), c.error);
        EXPECT_EQ(layout.CurrentSide(), 2);
        QStringList files = QDir(m_output.path()).entryList(QDir::Files);
        EXPECT_EQ(files, c.files);
        // The cases share one output folder, so the two pictures of the third-side case would
        // otherwise turn up in the lists of the cases after it.
        for (const QString& file : files)
            QFile::remove(m_output.filePath(file));
    }
    // The failed conversion names the file it could not write.
    Layout layout;
    DpiBureauConverter converter(Dpi);
    QString description;
    // The error number was checked in the table, so only the description is wanted here. It must
    // hold the full path with the side suffix, not just the name passed in.
    ErrorNumberOf([&] { Output(layout, OutputFolder() + "missing/Card", converter); }, &description);
    EXPECT_TRUE(description.contains(OutputFolder() + "missing/Card Side 1.jpg")) << description.toStdString();
}

} // namespace
