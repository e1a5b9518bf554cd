// The image element's record: the tags of a new image worked out by hand, the standard sample
// pictures, every attribute through the file and back, a chosen picture file that is missing
// here kept and written back, unknown tags, values of another kind and the independent clone.
#include "rendering/ImageElement.h"
#include "foundation/LbxError.h"
#include "foundation/ProgramValues.h"
#include "layout/ElementTestSupport.h"
#include "rendering/Shadow.h"

#include <gtest/gtest.h>

namespace {

using namespace ElementTesting;

// Tag 65, the top flag, is the only one that is on in a new shadow; the size in tag 66 is a 16-bit
// value, unlike the 32-bit value of tag 63.
const std::vector<Entry> DefaultShadowTags{
    {62, Variant(false)}, {63, I32(0)}, {64, Variant(false)}, {65, Variant(true)}, {66, I16(3)}};

// An image whose picture file was chosen: read from a record, as the designer's choice comes back.
void ChoosePicture(ImageElement& image, const QString& path)
{
    // The cursor must stand on tag 0 before Element_Decode is called, hence StartIterator and then
    // GetNextTag. Attributes whose tags are missing from this short record keep their values, so a
    // test can call SetEverything first and choose the picture afterwards.
    TagList tags;
    Fill(tags, {{0, I32(1)}, {77, Variant(path)}, Empty(1)});
    ErrorDetails errors;
    tags.StartIterator();
    tags.GetNextTag();
    image.Element_Decode(tags, errors);
}

// Leaves the picture file alone; a test that needs one calls ChoosePicture as well. The shadow
// size of 0 differs from the default 3 and shows that a zero is written and read like other
// values.
void SetEverything(ImageElement& image)
{
    SetEveryAttribute(*image.Element_Attribs());
    image.SetPictavoField("Staff");
    image.SetSourceType(ImageElement::FileSource);
    image.SetSourceDir("/srv/pictures/");
    image.SetClipMode(ImageElement::ReduceToFit);
    Shadow& shadow = *image.OurShadow();
    shadow.SetEnabled(true);
    shadow.SetColour(0x00102030);
    shadow.SetLeft(true);
    shadow.SetTop(false);
    shadow.SetSize(0);
}

// Compares the whole record, so an added, missing or reordered tag fails here even when the
// getters still agree.
TEST(ImageElementTest, NewImageIsPortraitWithTheStandardPictureAndWritesNoPictureFile)
{
    ImageElement image;
    EXPECT_EQ(image.Element_ElementName(), "Image");
    EXPECT_EQ(image.Element_ElementType(), 1);
    EXPECT_TRUE(image.Element_HasEditor());
    EXPECT_FALSE(image.Element_ResinBlack());
    EXPECT_EQ(image.Element_Attribs()->ResizeInfo(), CommonAttrbutes::Portrait);
    EXPECT_TRUE(image.UsesStandardPicture());
    EXPECT_EQ(image.PictureFile(), ProgramValues::ProgramFolder() + "SamplePortrait.jpg");

    // The parts are joined in file order. Tag 76 is followed directly by 78: tag 77, the picture
    // file, is left out while the standard picture is in use.
    ExpectRecordIs(image, {{{0, I32(1)}},
                           DefaultCommonBlock(CommonAttrbutes::Portrait),
                           {{54, Variant("")}},
                           DefaultShadowTags,
                           {{75, I32(0)}, {76, Variant("")}, {78, I32(0)}, Empty(1)}});
}

// Square and Portrait have samples of their own; the other values tried, 9 included, fall back to
// SampleFree.jpg.
TEST(ImageElementTest, StandardPictureFollowsTheAspectSetting)
{
    struct Case
    {
        qint32 rule;
        const char* file;
    };
    const Case cases[] = {{CommonAttrbutes::Square, "SampleSquare.jpg"},
                          {CommonAttrbutes::Portrait, "SamplePortrait.jpg"},
                          {CommonAttrbutes::Free, "SampleFree.jpg"},
                          {CommonAttrbutes::Proportional, "SampleFree.jpg"},
                          {9, "SampleFree.jpg"}};
    for (const Case& c : cases) {
        ImageElement image;
        // Starts from a chosen file, so that PickStandardImage has a path to replace and the check
        // afterwards cannot pass on the initial state.
        ChoosePicture(image, "/somewhere/photo.jpg");
        image.Element_Attribs()->SetResizeInfo(c.rule);
        image.PickStandardImage();
        EXPECT_EQ(image.PictureFile(), ProgramValues::ProgramFolder() + c.file) << c.rule;
        EXPECT_TRUE(image.UsesStandardPicture());
    }
}

// The folder of the picture does not exist, which shows that reading a record keeps the path
// without needing the file.
TEST(ImageElementTest, EveryAttributeSurvivesTheFile)
{
    ImageElement image;
    SetEverything(image);
    ChoosePicture(image, "/no/such/folder/photo.jpg");
    ErrorDetails errors;
    const std::shared_ptr<ImageElement> read = ThroughFile<ImageElement>(image, errors);
    EXPECT_TRUE(errors.IsEmpty());

    EXPECT_EQ(read->PictavoField(), "Staff");
    EXPECT_EQ(read->SourceType(), ImageElement::FileSource);
    EXPECT_EQ(read->SourceDir(), "/srv/pictures/");
    EXPECT_EQ(read->ClipMode(), ImageElement::ReduceToFit);
    EXPECT_TRUE(read->OurShadow()->Enabled());
    EXPECT_EQ(read->OurShadow()->Colour(), 0x00102030);
    EXPECT_EQ(read->OurShadow()->Size(), 0);
    // SetEveryAttribute chose Square. A new image is Portrait, so this value can only have come
    // from the record.
    EXPECT_EQ(read->Element_Attribs()->ResizeInfo(), CommonAttrbutes::Square);
    EXPECT_EQ(read->PictureFile(), "/no/such/folder/photo.jpg");
    EXPECT_FALSE(read->UsesStandardPicture());
    // Encoding the read image again also covers the attributes that have no check of their own
    // above.
    ExpectRecordIs(*read, {RecordOf(image)});
}

TEST(ImageElementTest, ChosenPictureFileIsWrittenBackEvenWhenMissingHere)
{
    ImageElement image;
    ChoosePicture(image, "C:\\Badges\\photo.jpg");
    const std::vector<Entry> record = RecordOf(image);
    // Stops the test before the fixed positions below are used on a shorter list. The last five
    // entries are 75, 76, 77, 78 and the end tag 1, which puts 77 at index 22 and 78 at index 23.
    ASSERT_EQ(record.size(), 25u);
    EXPECT_EQ(record[22].code, 77);
    EXPECT_EQ(record[22].value.ToText(), "C:\\Badges\\photo.jpg");
    EXPECT_EQ(record[23].code, 78);
}

// The picture file is the exception to attributes keeping their values when their tag is missing:
// a record without tag 77 clears an earlier choice, because absence is how the standard picture is
// stored.
TEST(ImageElementTest, RecordWithoutPictureFileGivesTheStandardPictureBack)
{
    ImageElement image;
    ChoosePicture(image, "/pictures/photo.jpg");
    ASSERT_FALSE(image.UsesStandardPicture());
    TagList tags;
    Fill(tags, {{0, I32(1)}, {54, Variant("Visitor")}, Empty(1)});
    ErrorDetails errors;
    tags.StartIterator();
    tags.GetNextTag();
    image.Element_Decode(tags, errors);
    EXPECT_TRUE(image.UsesStandardPicture());
    for (const Entry& entry : RecordOf(image))
        EXPECT_NE(entry.code, 77);
}

TEST(ImageElementTest, UnknownTagsAreCollectedAndValuesConverted)
{
    TagList tags;
    // Apart from the unknown 115, the values come in another type than the property holds: the
    // text "1" becomes clip mode 1, the number 12 becomes the field name "12" and the number 0
    // turns the top flag off. The tag 0 behind the end tag opens a further record that must stay
    // unread.
    Fill(tags, {{0, I32(1)},
                {75, I16(2)},
                {78, Variant("1")},
                {54, I32(12)},
                {115, Variant(true)},
                {65, I32(0)},
                Empty(1),
                {0, I32(0)}});
    ErrorDetails errors;
    const std::shared_ptr<ImageElement> image = DecodeRecord<ImageElement>(tags, errors);
    EXPECT_EQ(errors.ErrorMsg(), "Unknown tag: 115\r\n");
    EXPECT_EQ(image->SourceType(), 2);
    EXPECT_EQ(image->ClipMode(), 1);
    EXPECT_EQ(image->PictavoField(), "12");
    EXPECT_FALSE(image->OurShadow()->Top());
    // Decoding left the cursor on the end tag, so one step leads to the next record's tag 0.
    EXPECT_EQ(tags.GetNextTag(), 0) << "reading stops at the record's end";

    // A text that is no number is an error that ends the reading, not an entry in the error list
    // as an unknown tag is.
    TagList damaged;
    Fill(damaged, {{0, I32(1)}, {78, Variant("crop")}, Empty(1)});
    EXPECT_THROW(DecodeRecord<ImageElement>(damaged, errors), LbxError);
}

TEST(ImageElementTest, CloneCopiesEverythingAndIsIndependent)
{
    ImageElement image;
    SetEverything(image);
    ChoosePicture(image, "/pictures/photo.jpg");
    const std::shared_ptr<Element> clone = image.Element_Clone();
    auto* copy = dynamic_cast<ImageElement*>(clone.get());
    ASSERT_NE(copy, nullptr);
    ExpectRecordIs(*copy, {RecordOf(image)});
    EXPECT_EQ(copy->PictureFile(), "/pictures/photo.jpg");
    EXPECT_FALSE(copy->UsesStandardPicture());

    // Changes the shadow, the common attributes, the image's own field and the picture file in
    // turn. If the clone shared one of them with the original, the matching check below would
    // fail.
    copy->OurShadow()->SetEnabled(false);
    copy->Element_Attribs()->SetIdString("Other");
    copy->SetPictavoField("Visitor");
    copy->PickStandardImage();
    EXPECT_TRUE(image.OurShadow()->Enabled());
    EXPECT_EQ(image.Element_Attribs()->IdString(), "Name");
    EXPECT_EQ(image.PictavoField(), "Staff");
    EXPECT_EQ(image.PictureFile(), "/pictures/photo.jpg");
}

} // namespace

#include "PictureFixture.h"
#include "layout/CommonAttrbutes.h"
#include "layout/DefaultEngineHost.h"

#include <QFile>
#include "rendering/QorImage.h"

namespace {

using namespace PictureTesting;

// The main program's photo holders, one of which may hold the visitor's photo.
class PhotoHost : public DefaultEngineHost
{
public:
    // An empty picture here means a visitor without a photo. That is a different case from
    // hasHolder being false, where the host returns null and a sample may be drawn instead.
    QorImage visitor;
    bool hasHolder = true;

protected:
    QorImage* VisitorPhoto() override { return hasHolder ? &visitor : nullptr; }
};

// The surface has 10 pixels to the millimetre here: the image at 2, 2 mm with 8 x 10 mm covers the
// pixels from 20, 20 with a size of 80 x 100.
class ImageDrawingTest : public PictureFixture
{
protected:
    void SetUp() override
    {
        PictureFixture::SetUp();
        EngineHost::Install(&m_host);
        m_image.Element_Attribs()->SetX(2);
        m_image.Element_Attribs()->SetY(2);
        m_image.Element_Attribs()->SetWidthValue(8);
        m_image.Element_Attribs()->SetHeightValue(10);
        m_image.Element_Attribs()->SetPenColour(0x00FF00);
        // Thickness 0 still draws a border one pixel wide, which is why the tests look for the
        // picture in QRect(21, 21, 78, 98).
        m_image.Element_Attribs()->SetBorderThickness(0);
        // Colour and direction keep their defaults: black, and to the top right.
        m_image.OurShadow()->SetEnabled(true);
    }
    void TearDown() override
    {
        // The host is a member of the fixture, so it is uninstalled before it is destroyed and no
        // later test meets a dangling pointer.
        EngineHost::Install(nullptr);
        PictureFixture::TearDown();
    }

    // Nothing but white, the black shadow (which shows through the empty picture) and the green
    // border, and both of those present.
    void ExpectOnlyBorderAndShadow(const char* name)
    {
        // The three counts must add up to all 40000 pixels; a single pixel of another colour makes
        // the sum too small.
        EXPECT_EQ(CountOf(0xFFFFFFFF, m_picture.rect()) + CountOf(0xFF000000, m_picture.rect()) +
                      CountOf(0xFF00FF00, m_picture.rect()),
                  200 * 200)
            << name;
        EXPECT_FALSE(BoundsOf(0xFF000000).isNull()) << name << ": shadow";
        EXPECT_FALSE(BoundsOf(0xFF00FF00).isNull()) << name << ": border";
    }

    PhotoHost m_host;
    ImageElement m_image;
};

TEST_F(ImageDrawingTest, ThePhotoIsCroppedIntoTheRectangleWithShadowAndBorder)
{
    // A square photo in an upright rectangle tells cropping from fitting: cropped, it fills 78 x
    // 98 pixels, while fitted whole it would reach only 78 x 78.
    m_host.visitor.SetPicture(Flat(300, 300, 0xFFFF00FF));
    m_image.Element_Draw(*m_surface);
    EXPECT_EQ(BoundsOf(0xFF00FF00), QRect(20, 20, 80, 100)) << "border";
    EXPECT_EQ(BoundsOf(0xFFFF00FF), QRect(21, 21, 78, 98)) << "photo inside the border";
    // The photo covers most of the shadow, but the strips left visible above and to the right
    // still span its full rectangle.
    EXPECT_EQ(BoundsOf(0xFF000000), QRect(30, 10, 80, 100)) << "shadow 1 mm up and right";
}

// The holder exists and is empty, so no sample takes the photo's place.
TEST_F(ImageDrawingTest, AVisitorWithoutAPhotoLeavesOnlyBorderAndShadow)
{
    m_image.Element_Draw(*m_surface);
    ExpectOnlyBorderAndShadow("blank photo");
}

// A drawn value of 0 means that no sample may appear and only border and shadow are expected.
struct SampleCase
{
    const char* name;
    qint32 aspect;
    bool askSample;
    QRgb drawn;
};

TEST_F(ImageDrawingTest, WithoutAHolderTheSampleFollowsTheAspectWhereSamplesAreAskedFor)
{
    m_host.hasHolder = false;
    const SampleCase cases[] = {
        {"portrait", CommonAttrbutes::Portrait, true, PortraitColour},
        {"square", CommonAttrbutes::Square, true, SquareColour},
        {"free", CommonAttrbutes::Free, true, FreeColour},
        {"a printed card shows no sample", CommonAttrbutes::Portrait, false, 0},
    };
    for (const SampleCase& c : cases) {
        // The same image is drawn in each case, so the sample has to be picked again whenever the
        // aspect changes. The picture is attached anew first, since the last case allows no colour
        // left from an earlier sample.
        Attach(200, 200);
        m_surface->SetIfRequiredUseSample(c.askSample);
        m_image.Element_Attribs()->SetResizeInfo(c.aspect);
        m_image.Element_Draw(*m_surface);
        if (c.drawn != 0)
            EXPECT_GT(CountOf(c.drawn, QRect(21, 21, 78, 98)), 0) << c.name;
        else
            ExpectOnlyBorderAndShadow(c.name);
    }
    // Drawing a sample does not count as choosing a file.
    EXPECT_TRUE(m_image.UsesStandardPicture());
}

TEST_F(ImageDrawingTest, AChosenFileMissingHereDrawsTheStandardPictureAndIsKept)
{
    m_host.hasHolder = false;
    m_surface->SetIfRequiredUseSample(true);
    ChoosePicture(m_image, "C:\\Photos\\me.jpg");
    m_image.Element_Draw(*m_surface);
    EXPECT_GT(CountOf(PortraitColour, QRect(21, 21, 78, 98)), 0);
    EXPECT_EQ(m_image.PictureFile(), "C:\\Photos\\me.jpg");
    EXPECT_FALSE(m_image.UsesStandardPicture());
}

TEST_F(ImageDrawingTest, SaveAdditionalFilesCopiesAChosenPictureOnce)
{
    WritePicture(Folder() + "me.jpg", Flat(4, 4, 0xFF112233));
    ChoosePicture(m_image, Folder() + "me.jpg");
    // The folder in capitals counts as the one the picture is already in, so the path keeps its
    // spelling.
    m_image.Element_SaveAdditionalFilesTo(Folder().toUpper() == Folder() ? Folder() : Folder().toUpper());
    EXPECT_EQ(m_image.PictureFile(), Folder() + "me.jpg") << "same folder in another letter case";
    QTemporaryDir other;
    // The folder is passed with its trailing separator, which path() does not supply. After the
    // copy the image refers to the new file, no longer to the one it was chosen from.
    m_image.Element_SaveAdditionalFilesTo(other.path() + "/");
    EXPECT_EQ(m_image.PictureFile(), other.path() + "/me.jpg");
    EXPECT_TRUE(QFile::exists(other.path() + "/me.jpg"));
}

// A new image has neither field nor shadow, so its description is the aspect alone; the other
// parts are added once they are set. The space at the end of the longer text belongs to the
// expected result.
TEST(ImageElementTest, DescriptionNamesAspectFieldAndShadow)
{
    ImageElement image;
    EXPECT_EQ(image.Element_GetAdditionalDescription(), "Portrait");
    image.Element_Attribs()->SetResizeInfo(CommonAttrbutes::Free);
    image.SetPictavoField("Visitor");
    image.OurShadow()->SetEnabled(true);
    EXPECT_EQ(image.Element_GetAdditionalDescription(), "Free, Field: Visitor, 0 Shadow ");
}

} // namespace
