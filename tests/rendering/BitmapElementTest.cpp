// The bitmap element's record: the tags of a new bitmap worked out by hand, the transparency
// tags written only when set, every attribute through the file and back, unknown tags, the
// independent clone, and the places the picture is looked for when the file list is made.
#include "rendering/BitmapElement.h"
#include "expressions/ExpressionAdapter.h"
#include "foundation/LbxError.h"
#include "foundation/ProgramValues.h"
#include "foundation/StringList.h"
#include "layout/ElementTestSupport.h"
#include "layout/Layout.h"
#include "layout/SettingsBlocks.h"
#include "rendering/MagData.h"
#include "rendering/PrintSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace ElementTesting;

// These three entries are written in this order after the common block, even when the names are
// empty. The transparency entries come after them.
std::vector<Entry> OwnTags(const QString& filename, bool linked, const QString& lastLoadedFrom)
{
    return {{18, Variant(filename)}, {30, Variant(linked)}, {70, Variant(lastLoadedFrom)}};
}

TEST(BitmapElementTest, NewBitmapKeepsItsAspectAndIsLinked)
{
    BitmapElement bitmap;
    EXPECT_EQ(bitmap.Element_ElementName(), "Bitmap");
    EXPECT_EQ(bitmap.Element_ElementType(), 4);
    EXPECT_TRUE(bitmap.Element_HasEditor());
    EXPECT_FALSE(bitmap.Element_ResinBlack());
    // A new box is resized freely; a bitmap starts out proportional, so that a drag does not
    // distort the picture.
    EXPECT_EQ(bitmap.Element_Attribs()->ResizeInfo(), CommonAttrbutes::Proportional);
    EXPECT_TRUE(bitmap.LinkedToFile());
    EXPECT_FALSE(bitmap.Transparency());
    EXPECT_FALSE(bitmap.UseFillAsTransparentColour());

    // The record is the type entry, the common block, the bitmap's own entries and the empty end
    // entry, compared in that order.
    ExpectRecordIs(
        bitmap, {{{0, I32(4)}}, DefaultCommonBlock(CommonAttrbutes::Proportional), OwnTags("", true, ""), {Empty(1)}});
}

TEST(BitmapElementTest, TransparencyTagsAreWrittenAsTrueOnlyWhenSet)
{
    struct Case
    {
        bool transparency, useFill;
        std::vector<Entry> tags;
    };
    // The two flags are written independently: 118 appears for the fill colour even while
    // transparency itself is off.
    const std::vector<Case> cases{
        {false, false, {}},
        {true, false, {{110, Variant(true)}}},
        {false, true, {{118, Variant(true)}}},
        {true, true, {{110, Variant(true)}, {118, Variant(true)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.transparency) + std::to_string(c.useFill));
        BitmapElement bitmap;
        bitmap.SetFilename("logo.bmp");
        bitmap.SetTransparency(c.transparency);
        bitmap.SetUseFillAsTransparentColour(c.useFill);
        ExpectRecordIs(bitmap, {{{0, I32(4)}},
                                DefaultCommonBlock(CommonAttrbutes::Proportional),
                                OwnTags("logo.bmp", true, ""),
                                c.tags,
                                {Empty(1)}});
        // Reading back proves that a left-out tag means false. Without that default, leaving it
        // out would lose the value.
        ErrorDetails errors;
        const std::shared_ptr<BitmapElement> read = ThroughFile<BitmapElement>(bitmap, errors);
        EXPECT_EQ(read->Transparency(), c.transparency);
        EXPECT_EQ(read->UseFillAsTransparentColour(), c.useFill);
    }
}

// The values differ from those of a new bitmap, such as linked being false here, so a tag that is
// dropped on the way shows up as a default.
TEST(BitmapElementTest, EveryAttributeSurvivesTheFile)
{
    BitmapElement bitmap;
    // Sets Square among others, where a new bitmap has Proportional; the check further down relies
    // on that difference.
    SetEveryAttribute(*bitmap.Element_Attribs());
    bitmap.SetFilename("C:\\Logos\\a.bmp");
    bitmap.SetLastLoadedFrom("/srv/layouts/a.bmp");
    bitmap.SetLinkedToFile(false);
    bitmap.SetTransparency(true);
    bitmap.SetUseFillAsTransparentColour(true);
    ErrorDetails errors;
    const std::shared_ptr<BitmapElement> read = ThroughFile<BitmapElement>(bitmap, errors);
    EXPECT_TRUE(errors.IsEmpty());
    EXPECT_EQ(read->Filename(), "C:\\Logos\\a.bmp");
    EXPECT_EQ(read->LastLoadedFrom(), "/srv/layouts/a.bmp");
    EXPECT_FALSE(read->LinkedToFile());
    EXPECT_TRUE(read->Transparency());
    EXPECT_TRUE(read->UseFillAsTransparentColour());
    EXPECT_EQ(read->Element_Attribs()->ResizeInfo(), CommonAttrbutes::Square);
    // Writing the read element again and comparing whole records also covers the common attributes
    // that are not checked by name above.
    ExpectRecordIs(*read, {RecordOf(bitmap)});
}

TEST(BitmapElementTest, UnknownTagsAreCollectedAndValuesConverted)
{
    TagList tags;
    // A 16-bit 0 becomes false, a 32-bit 1 becomes true and the number 7 becomes the text "7". Tag
    // 62 belongs to the shadow of a box and is unknown here. It is noted and passed over, since
    // the 18 after it is still read.
    Fill(tags, {{0, I32(4)}, {30, I16(0)}, {110, I32(1)}, {62, Variant(true)}, {18, I32(7)}, Empty(1)});
    ErrorDetails errors;
    const std::shared_ptr<BitmapElement> bitmap = DecodeRecord<BitmapElement>(tags, errors);
    EXPECT_EQ(errors.ErrorMsg(), "Unknown tag: 62\r\n");
    EXPECT_FALSE(bitmap->LinkedToFile());
    EXPECT_TRUE(bitmap->Transparency());
    EXPECT_EQ(bitmap->Filename(), "7");

    TagList damaged;
    // Text that is no truth value cannot be converted. Unlike an unknown tag, which only adds a
    // line to the errors, it ends the read with an exception.
    Fill(damaged, {{0, I32(4)}, {30, Variant("perhaps")}, Empty(1)});
    EXPECT_THROW(DecodeRecord<BitmapElement>(damaged, errors), LbxError);
}

TEST(BitmapElementTest, CloneCopiesEverythingAndIsIndependent)
{
    BitmapElement bitmap;
    SetEveryAttribute(*bitmap.Element_Attribs());
    bitmap.SetFilename("a.bmp");
    bitmap.SetLastLoadedFrom("/x/a.bmp");
    bitmap.SetLinkedToFile(false);
    bitmap.SetTransparency(true);
    const std::shared_ptr<Element> clone = bitmap.Element_Clone();
    // The clone comes back as a plain Element; the cast checks that it is of the same kind.
    auto* copy = dynamic_cast<BitmapElement*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // The equality is checked before the copy is changed below.
    ExpectRecordIs(*copy, {RecordOf(bitmap)});
    copy->SetFilename("b.bmp");
    // A copy that only shared the attributes pointer would change the original's width here as
    // well.
    copy->Element_Attribs()->SetWidthValue(1);
    EXPECT_EQ(bitmap.Filename(), "a.bmp");
    EXPECT_EQ(bitmap.Element_Attribs()->Width(), 44.4);
}

// Finds files by name in one folder, as a host adapter may.
class FolderAdapter : public ExpressionAdapter
{
public:
    explicit FolderAdapter(const QString& folder) : m_folder(folder) {}
    // The name goes both ways: on success it is replaced by the full path, on failure it is left
    // as it was.
    bool ExpressionAdapter_FindFile(QString& fileName) override
    {
        // The name is joined to the folder as it stands. A hit therefore shows that the adapter
        // was asked for the bare "a.bmp" and not for the stored path with its folders.
        const QString path = QDir(m_folder).filePath(fileName);
        if (!QFile::exists(path))
            return false;
        fileName = path;
        return true;
    }

private:
    QString m_folder;
};

// Three separate folders stand for the program, the layout and the adapter, so a test can put the
// picture in one place at a time.
class BitmapPictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_layoutFolder.isValid() && m_programFolder.isValid() && m_adapterFolder.isValid());
        // The program folder is a setting of the whole process; it is kept here so that TearDown
        // can put it back for the tests that follow.
        m_savedProgramFolder = ProgramValues::ProgramFolder();
        ProgramValues::SetProgramFolder(m_programFolder.path());
        // Done here so that the blocks are in place before a test creates or saves a layout.
        SettingsBlocks::Install<MagData, PrintSettings>();
    }
    void TearDown() override { ProgramValues::SetProgramFolder(m_savedProgramFolder); }

    // Two bytes are enough, because the file list only needs the file to exist and these tests do
    // not draw it. The path is returned for comparing with the list.
    static QString Touch(const QTemporaryDir& folder, const QString& name)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("BM");
        return path;
    }

    QStringList FilesOf(BitmapElement& bitmap)
    {
        StringList files;
        bitmap.Element_GetFileList(files);
        QStringList paths;
        // The list counts from 1 and includes Count itself.
        for (qint16 i = 1; i <= files.Count(); ++i)
            paths << files.Items(i);
        return paths;
    }

    QTemporaryDir m_layoutFolder;
    QTemporaryDir m_programFolder;
    QTemporaryDir m_adapterFolder;
    QString m_savedProgramFolder;
};

// The files are created from the last place searched to the first, so each new one has to displace
// the one before. Read backwards, this gives the search order: the stored name, the path last
// loaded from, the adapter, the layout's folder, the program folder.
TEST_F(BitmapPictureTest, FileListNamesThePictureWhereItIsFoundFirst)
{
    Layout layout;
    // Saving gives the layout a path, and with it a folder that can be searched.
    layout.SaveTo(m_layoutFolder.filePath("card.bnl"));
    FolderAdapter adapter(m_adapterFolder.path());
    auto bitmap = std::make_shared<BitmapElement>();
    layout.AddElement(bitmap);
    bitmap->SetFilename("C:\\Logos\\a.bmp");
    // The folder "old" does not exist yet, so this path leads nowhere until it is created further
    // down.
    bitmap->SetLastLoadedFrom(m_layoutFolder.filePath("old/a.bmp"));

    // Found nowhere: the bare file name.
    EXPECT_EQ(FilesOf(*bitmap), QStringList{"a.bmp"});
    // Each place found in turn takes the lead over the ones after it.
    const QString inProgramFolder = Touch(m_programFolder, "a.bmp");
    EXPECT_EQ(FilesOf(*bitmap), QStringList{inProgramFolder});
    const QString besideLayout = Touch(m_layoutFolder, "a.bmp");
    EXPECT_EQ(FilesOf(*bitmap), QStringList{besideLayout});
    const QString byAdapter = Touch(m_adapterFolder, "a.bmp");
    EXPECT_EQ(FilesOf(*bitmap), QStringList{besideLayout}) << "no adapter attached yet";
    layout.SetExpressionAdapter(&adapter);
    EXPECT_EQ(FilesOf(*bitmap), QStringList{byAdapter});
    // Opening a file for writing does not create its folder, so the folder has to be made first.
    ASSERT_TRUE(QDir(m_layoutFolder.path()).mkdir("old"));
    const QString lastLoaded = Touch(m_layoutFolder, "old/a.bmp");
    EXPECT_EQ(FilesOf(*bitmap), QStringList{lastLoaded});
    const QString chosen = Touch(m_layoutFolder, "chosen.bmp");
    // The stored name is now a full path to an existing file, which wins although all the other
    // places still hold their a.bmp.
    bitmap->SetFilename(chosen);
    EXPECT_EQ(FilesOf(*bitmap), QStringList{chosen});
}

TEST_F(BitmapPictureTest, OutsideALayoutOnlyTheElementsOwnPathsAndTheProgramFolderCount)
{
    BitmapElement bitmap;
    bitmap.SetFilename("/gone/a.bmp");
    // With nothing found, the folder part is dropped and only the file name is listed.
    EXPECT_EQ(FilesOf(bitmap), QStringList{"a.bmp"});
    const QString inProgramFolder = Touch(m_programFolder, "a.bmp");
    EXPECT_EQ(FilesOf(bitmap), QStringList{inProgramFolder});

    // A layout that was never saved has no folder of its own to look in, and the working folder
    // does not stand in for it.
    Layout unsaved;
    auto inLayout = std::make_shared<BitmapElement>();
    unsaved.AddElement(inLayout);
    inLayout->SetFilename("/gone/b.bmp");
    EXPECT_EQ(FilesOf(*inLayout), QStringList{"b.bmp"});
    // The working folder belongs to the whole process. It is put back right after the list is made
    // and before the result is checked, so that later tests do not run in a temporary folder.
    const QString workingFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_adapterFolder.path()));
    // No adapter is attached here; the folder serves only as the working folder. If the empty
    // layout folder were joined to the name, the relative "b.bmp" would be found in it.
    Touch(m_adapterFolder, "b.bmp");
    const QString bInProgramFolder = Touch(m_programFolder, "b.bmp");
    const QStringList found = FilesOf(*inLayout);
    QDir::setCurrent(workingFolder);
    // The program folder is the only permitted place that holds the file, so its path proves that
    // the copy in the working folder was passed over.
    EXPECT_EQ(found, QStringList{bInProgramFolder});
}

} // namespace

#include "PictureFixture.h"
#include "layout/CommonAttrbutes.h"
#include "layout/RubberInfo.h"

namespace {

using namespace PictureTesting;

class BitmapDrawingTest : public PictureFixture
{
protected:
    // The layout is saved so that it has a folder to search, and the bitmap is added to it so that
    // it can reach that folder. At 10 pixels per millimetre the rectangle covers 100 by 50 pixels,
    // starting at (10, 10).
    void SetUp() override
    {
        PictureFixture::SetUp();
        SettingsBlocks::Install<MagData, PrintSettings>();
        ASSERT_TRUE(m_layoutFolder.isValid());
        m_layout.SaveTo(m_layoutFolder.filePath("card.bnl"));
        m_bitmap = std::make_shared<BitmapElement>();
        m_layout.AddElement(m_bitmap);
        CommonAttrbutes& attribs = *m_bitmap->Element_Attribs();
        attribs.SetX(1);
        attribs.SetY(1);
        attribs.SetWidthValue(10);
        attribs.SetHeightValue(5);
    }

    // White with a red square in the middle.
    static QImage Logo()
    {
        // The logo has the 2 to 1 shape of the rectangle, so it is enlarged five times both ways.
        // The red square is 4 by 4 and starts at (8, 3).
        QImage logo = Flat(20, 10, 0xFFFFFFFF);
        for (int y = 3; y < 7; ++y)
            for (int x = 8; x < 12; ++x)
                logo.setPixel(x, y, 0xFFFF0000);
        return logo;
    }

    QTemporaryDir m_layoutFolder;
    Layout m_layout;
    std::shared_ptr<BitmapElement> m_bitmap;
};

TEST_F(BitmapDrawingTest, AWindowsPathIsFoundBesideTheLayoutInAnyLetterCase)
{
    // The file is stored in capitals and asked for in small letters, which also matters where the
    // file system tells them apart.
    WritePicture(m_layoutFolder.filePath("A.BMP"), Logo());
    m_bitmap->SetFilename("C:\\Logos\\a.bmp");
    m_bitmap->Element_Draw(*m_surface);
    // 10 + 8 * 5 = 50 and 10 + 3 * 5 = 25, with sides of 4 * 5 = 20.
    EXPECT_EQ(BoundsOf(0xFFFF0000), QRect(50, 25, 20, 20)) << "stretched to the rectangle";
    // The path is remembered with the letter case the file has on disk, not the one in the stored
    // name.
    EXPECT_EQ(m_bitmap->LastLoadedFrom(), m_layoutFolder.filePath("A.BMP"));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(BitmapDrawingTest, TransparencyLeavesOutTheTopLeftOrTheFillColour)
{
    WritePicture(Folder() + "logo.png", Logo());
    m_bitmap->SetFilename(Folder() + "logo.png");
    // A green ground makes a pixel that was left out differ from one drawn white.
    m_picture.fill(0xFF00FF00);
    m_bitmap->SetTransparency(true);
    m_bitmap->Element_Draw(*m_surface);
    EXPECT_EQ(CountOf(0xFFFFFFFF, m_picture.rect()), 0) << "the top-left white is left out";
    // The red square is 20 by 20 pixels after stretching, none of them lost to the transparency.
    EXPECT_EQ(CountOf(0xFFFF0000, m_picture.rect()), 400);

    // The fill colour wins over the top-left pixel: red is left out, white drawn.
    m_picture.fill(0xFF00FF00);
    // Attribute colours hold red in the lowest byte, so 0x0000FF matches the picture's 0xFFFF0000.
    m_bitmap->Element_Attribs()->SetFillColour(0x0000FF);
    m_bitmap->SetUseFillAsTransparentColour(true);
    m_bitmap->Element_Draw(*m_surface);
    EXPECT_EQ(CountOf(0xFFFF0000, m_picture.rect()), 0);
    // The whole rectangle of 5000 pixels less the 400 red ones that are now left out.
    EXPECT_EQ(CountOf(0xFFFFFFFF, m_picture.rect()), 100 * 50 - 400);
}

TEST_F(BitmapDrawingTest, AMissingPictureDrawsNoImageAndAnEditedOneNothing)
{
    m_bitmap->SetFilename("C:\\Logos\\gone.bmp");
    m_bitmap->Element_Draw(*m_surface);
    // The substitute covers the element's whole rectangle, so a missing picture still shows its
    // place and size.
    EXPECT_EQ(BoundsOf(NoImageColour), QRect(10, 10, 100, 50));
    // A failed search leaves no path behind, so later searches are not led to a place where
    // nothing was found.
    EXPECT_TRUE(m_bitmap->LastLoadedFrom().isEmpty());

    // Starts a new white picture, so the substitute drawn above does not count in the check.
    Attach(200, 200);
    m_bitmap->Element_SetEdited(true);
    m_bitmap->Element_Draw(*m_surface);
    EXPECT_EQ(CountOf(0xFFFFFFFF, m_picture.rect()), 200 * 200);
}

TEST_F(BitmapDrawingTest, SaveAdditionalFilesCopiesOnceAndKeepsAnExistingFile)
{
    WritePicture(Folder() + "logo.png", Logo());
    m_bitmap->SetFilename(Folder() + "logo.png");
    // The picture already lies in this folder, so the name stays as it is.
    m_bitmap->Element_SaveAdditionalFilesTo(Folder());
    EXPECT_EQ(m_bitmap->Filename(), Folder() + "logo.png");
    // The separator is part of the argument, because the file name is appended to it directly.
    const QString target = m_layoutFolder.path() + "/";
    m_bitmap->Element_SaveAdditionalFilesTo(target);
    // After copying, the element points to the copy in both paths, so it no longer depends on the
    // place it came from.
    EXPECT_EQ(m_bitmap->Filename(), target + "logo.png");
    EXPECT_EQ(m_bitmap->LastLoadedFrom(), target + "logo.png");

    auto other = std::make_shared<BitmapElement>();
    other->SetFilename(Folder() + "logo.png");
    other->Element_SaveAdditionalFilesTo(target);
    // The copy made for the first bitmap occupies the name. It is not overwritten, and this
    // element keeps its old path.
    EXPECT_EQ(other->Filename(), Folder() + "logo.png") << "a file of that name is there already";
    EXPECT_EQ(other->Element_GetAdditionalDescription(), "logo.png");
}

TEST_F(BitmapDrawingTest, OneClickCentresTheBitmap)
{
    RubberInfo rubber;
    m_bitmap->Element_Attribs()->SetWidthValue(20);
    m_bitmap->Element_Attribs()->SetHeightValue(10);
    // The click is the centre: 40 - 20 / 2 = 30 and 20 - 10 / 2 = 15. The size is already set, so
    // a single click finishes the placing, where a box needs two corners.
    m_bitmap->Element_AddClick(40, 20, rubber);
    EXPECT_EQ(m_bitmap->Element_Attribs()->X(), 30.0);
    EXPECT_EQ(m_bitmap->Element_Attribs()->Y(), 15.0);
    EXPECT_EQ(rubber.Mode(), RubberInfo::PlacingFinished);
}

} // namespace
