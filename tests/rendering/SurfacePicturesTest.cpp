// The surface's pictures: the clip modes' arithmetic, the tiles of transparent copies, pictures
// from a holder cropped, fitted and stretched into real pixels, transparent colours, and picture
// files with their stand-ins and refusals (missing files, metafiles, unreadable pictures).
#include "PictureFixture.h"
#include "foundation/LbxError.h"
#include "rendering/QorImage.h"

#include <QFile>

namespace {

using namespace PictureTesting;

// One call of Surface::ModifyForClipMode: source and destination as x, y, width and height, and
// the values each must hold afterwards.
struct ClipCase
{
    const char* name;
    qint16 src[4];
    qint16 dst[4];
    qint32 mode;
    qint16 srcAfter[4];
    qint16 dstAfter[4];
};

TEST(SurfacePicturesTest, ClipModesFitSourceAndDestination)
{
    // Cropping trims the source: 400 x 300 into a 200 x 200 square keeps 300 of the width, and the
    // 100 left over puts x at 50. Fitting shrinks the destination: 200 * 300 / 400 gives a height
    // of 150, and half of the spare 50 moves y from 20 to 45. A zero width or height leaves both
    // rectangles as they were, so no proportion is taken from it.
    const ClipCase cases[] = {
        {"crop wide", {0, 0, 400, 300}, {10, 20, 200, 200}, 0, {50, 0, 300, 300}, {10, 20, 200, 200}},
        {"crop tall", {0, 0, 300, 400}, {10, 20, 200, 200}, 0, {0, 50, 300, 300}, {10, 20, 200, 200}},
        {"fit wide", {0, 0, 400, 300}, {10, 20, 200, 200}, 2, {0, 0, 400, 300}, {10, 45, 200, 150}},
        {"fit tall", {0, 0, 300, 400}, {10, 20, 200, 200}, 2, {0, 0, 300, 400}, {35, 20, 150, 200}},
        {"stretch", {0, 0, 400, 300}, {10, 20, 200, 200}, 1, {0, 0, 400, 300}, {10, 20, 200, 200}},
        {"other modes stretch", {0, 0, 400, 300}, {10, 20, 200, 200}, 7, {0, 0, 400, 300}, {10, 20, 200, 200}},
        {"no source width", {0, 0, 0, 300}, {10, 20, 200, 200}, 0, {0, 0, 0, 300}, {10, 20, 200, 200}},
        {"no destination height", {0, 0, 400, 300}, {10, 20, 200, 0}, 2, {0, 0, 400, 300}, {10, 20, 200, 0}},
        // 1.333 against 1.34: nearly equal proportions change nothing.
        {"nearly equal", {0, 0, 1333, 1000}, {0, 0, 134, 100}, 0, {0, 0, 1333, 1000}, {0, 0, 134, 100}},
        // 1 + 25.5 = 26.5 rounds to the even 26.
        {"halves to even", {0, 0, 400, 300}, {0, 1, 200, 201}, 2, {0, 0, 400, 300}, {0, 26, 200, 150}},
    };
    for (const ClipCase& c : cases) {
        // ModifyForClipMode changes its arguments in place, so it works on copies and the constant
        // case keeps its input.
        qint16 s[4] = {c.src[0], c.src[1], c.src[2], c.src[3]};
        qint16 d[4] = {c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
        Surface::ModifyForClipMode(s[0], s[1], s[2], s[3], d[0], d[1], d[2], d[3], c.mode);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(s[i], c.srcAfter[i]) << c.name << " source " << i;
            EXPECT_EQ(d[i], c.dstAfter[i]) << c.name << " destination " << i;
        }
    }
}

TEST(SurfacePicturesTest, TransparentCopiesGoInTilesOfAtMostAHundred)
{
    // The list is compared in order: row by row, left to right. 250 splits into 100, 100 and 50,
    // and 120 into 100 and 20; the remainders go into the last column and row.
    const std::vector<QRect> tiles = Surface::TransparentTiles(QRect(5, 7, 250, 120));
    const std::vector<QRect> expected{QRect(5, 7, 100, 100),   QRect(105, 7, 100, 100),  QRect(205, 7, 50, 100),
                                      QRect(5, 107, 100, 20), QRect(105, 107, 100, 20), QRect(205, 107, 50, 20)};
    EXPECT_EQ(tiles, expected);
    // An area without width has no tiles, so there is nothing to copy.
    EXPECT_TRUE(Surface::TransparentTiles(QRect(0, 0, 0, 50)).empty());
}

class SurfacePictureDrawingTest : public PictureFixture
{
protected:
    // A 400 x 300 picture: red with a blue band of 50 pixels at the left and the right.
    QorImage BandedPicture()
    {
        // The red part between the bands is 300 x 300, exactly what a centred crop to a square
        // keeps. A crop that is off by a few pixels would let blue in.
        QImage picture = Flat(400, 300, 0xFFFF0000);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                if (x < 50 || x >= 350)
                    picture.setPixel(x, y, 0xFF0000FF);
        QorImage holder;
        holder.SetPicture(picture);
        return holder;
    }
};

TEST_F(SurfacePictureDrawingTest, CropTakesTheMiddleOfAWidePicture)
{
    // The rectangle of 20 x 20 mm at (1, 1) ends at pixel 210, past the 200 x 200 picture that the
    // fixture starts with.
    Attach(300, 300);
    const QorImage holder = BandedPicture();
    m_surface->DrawPictureFromCtrl(1, 1, 20, 20, holder, Surface::CropToFill, false, false, 0);
    // The source (50, 0, 300, 300) leaves both blue bands out and fills the 200 x 200 pixels.
    EXPECT_EQ(BoundsOf(0xFFFF0000), QRect(10, 10, 200, 200));
    EXPECT_EQ(CountOf(0xFF0000FF, m_picture.rect()), 0);
}

TEST_F(SurfacePictureDrawingTest, FitDrawsTheWholePictureCentredDown)
{
    Attach(300, 300);
    const QorImage holder = BandedPicture();
    m_surface->DrawPictureFromCtrl(1, 1, 20, 20, holder, Surface::FitInside, false, false, 0);
    // The destination becomes (x, y + 25, 200, 150); the bands are 25 pixels wide at that scale.
    EXPECT_EQ(BoundsOf(0xFFFF0000), QRect(35, 35, 150, 150));
    EXPECT_EQ(BoundsOf(0xFF0000FF), QRect(10, 35, 200, 150));
    // Rows 34 and 185 lie just outside the fitted rows 35 to 184: the spare strips keep the white
    // background.
    EXPECT_EQ(Pixel(100, 34), 0xFFFFFFFF);
    EXPECT_EQ(Pixel(100, 185), 0xFFFFFFFF);
}

TEST_F(SurfacePictureDrawingTest, StretchFillsTheRectangleAndABlankHolderThrows)
{
    Attach(300, 300);
    const QorImage holder = BandedPicture();
    m_surface->DrawPictureFromCtrl(1, 1, 20, 20, holder, Surface::StretchToFill, false, false, 0);
    // Blue spans the full width because a band lies at each edge. The width is halved, so a band
    // of 50 becomes 25 and red starts at 35, while the height of 300 shrinks to 200 independently.
    EXPECT_EQ(BoundsOf(0xFF0000FF), QRect(10, 10, 200, 200));
    EXPECT_EQ(BoundsOf(0xFFFF0000), QRect(35, 10, 150, 200));

    const QorImage blank;
    // A holder without a picture raises LbxError to the caller, whereas DrawPicture reports an
    // unreadable file as a message.
    EXPECT_THROW(m_surface->DrawPictureFromCtrl(1, 1, 20, 20, blank, 1, false, false, 0), LbxError);
}

TEST_F(SurfacePictureDrawingTest, PrinterPathAndMinimisedPathGiveTheSamePixels)
{
    const QorImage holder = BandedPicture();
    m_surface->DrawPictureFromCtrl(1, 1, 10, 10, holder, Surface::CropToFill, false, false, 0);
    // QImage shares its pixels until one copy is written to, so this keeps the first result while
    // m_picture is drawn anew. The next Attach must use the same size, or the two images could not
    // be equal.
    const QImage direct = m_picture;
    Attach(200, 200);
    m_surface->SetMinimisePrinterObject(true);
    m_surface->DrawPictureFromCtrl(1, 1, 10, 10, holder, Surface::CropToFill, false, false, 0);
    EXPECT_EQ(m_picture, direct);
}

TEST_F(SurfacePictureDrawingTest, TransparentColourLeavesThoseCoveredPixelsAlone)
{
    // Automatic colour: the top-left pixel is white, so every white pixel is left out.
    QImage picture = Flat(20, 20, 0xFFFFFFFF);
    // The diagonal starts at 1 to keep the top-left pixel white; from 0, black would become the
    // automatic transparent colour.
    for (int i = 1; i < 20; ++i)
        picture.setPixel(i, i, 0xFF000000);
    QorImage holder;
    holder.SetPicture(picture);
    // Green occurs nowhere in the picture, so white pixels found afterwards can only have been
    // drawn.
    m_picture.fill(0xFF00FF00);
    // The 150 x 120 pixels exceed a hundred both ways, which TransparentTiles splits into four
    // tiles. The last argument, black, does not count here, since the automatic colour is asked
    // for.
    m_surface->DrawPictureFromCtrl(0, 0, 15, 12, holder, Surface::StretchToFill, true, true, 0);
    EXPECT_EQ(CountOf(0xFFFFFFFF, m_picture.rect()), 0);
    EXPECT_GT(CountOf(0xFF000000, QRect(0, 0, 150, 120)), 100);

    // A given colour: black is left out and white is drawn.
    m_picture.fill(0xFF00FF00);
    m_surface->DrawPictureFromCtrl(0, 0, 15, 12, holder, Surface::StretchToFill, true, false, 0);
    EXPECT_EQ(CountOf(0xFF000000, m_picture.rect()), 0);
    // Each source pixel covers about 7.5 x 6 = 45 pixels, so the 381 white ones come to some
    // 17000; the bound leaves room for rounding.
    EXPECT_GT(CountOf(0xFFFFFFFF, QRect(0, 0, 150, 120)), 10000);
}

TEST_F(PictureFixture, PictureFilesAreDrawnThroughTheCache)
{
    WritePicture(Folder() + "Logo.png", Flat(10, 10, 0xFFFF0000));
    m_surface->DrawPicture(1, 1, 5, 5, Folder() + "Logo.png", Surface::StretchToFill, false, false, 0);
    EXPECT_EQ(BoundsOf(0xFFFF0000), QRect(10, 10, 50, 50));
    // The same name in capitals must find the first draw's entry: the count stays 1 and the two
    // draws give 2 hits.
    m_surface->DrawPicture(1, 1, 5, 5, Folder() + "LOGO.PNG", Surface::StretchToFill, false, false, 0);
    EXPECT_EQ(BitmapCache::Instance().Count(), 1);
    EXPECT_EQ(BitmapCache::Instance().GetCachedEntry(Folder() + "Logo.png").Hits, 2);
    EXPECT_TRUE(Messages().empty());
}

struct StandInCase
{
    const char* name;
    QString fileName;
    qint32 clipMode;
    QRect noImageBounds;
};

TEST_F(PictureFixture, MissingPicturesAndMetafilesDrawNoImage)
{
    // NoImage.gif is 40 x 40; the rectangle 10 x 5 mm is 100 x 50 pixels at (10, 10).
    const StandInCase cases[] = {
        {"empty name keeps the caller's clip mode", QString(), Surface::FitInside, QRect(35, 10, 50, 50)},
        {"missing picture", "/nowhere/a.bmp", Surface::FitInside, QRect(35, 10, 50, 50)},
        {"a Windows path", "C:\\Logos\\a.bmp", Surface::StretchToFill, QRect(10, 10, 100, 50)},
        {"missing metafile is stretched", "/nowhere/logo.EMF", Surface::FitInside, QRect(10, 10, 100, 50)},
    };
    for (const StandInCase& c : cases) {
        Attach(200, 200);
        m_surface->DrawPicture(1, 1, 10, 5, c.fileName, c.clipMode, false, false, 0);
        EXPECT_EQ(BoundsOf(NoImageColour), c.noImageBounds) << c.name;
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PictureFixture, MetafilesThatExistAreRefused)
{
    // Opening for writing creates the file, and the temporary closes it at once. Empty files are
    // enough, as the refusal rests on the extension, in whatever case it is written.
    QFile(Folder() + "old.wMf").open(QIODevice::WriteOnly);
    QFile(Folder() + "logo.emf").open(QIODevice::WriteOnly);
    m_surface->DrawPicture(1, 1, 10, 5, Folder() + "old.wMf", 1, false, false, 0);
    m_surface->DrawPicture(1, 1, 10, 5, Folder() + "logo.emf", 1, false, false, 0);
    // The two kinds answer differently: a fixed text for WMF, the file's own path for EMF.
    EXPECT_EQ(Messages(), (std::vector<QString>{"WMF not supported", Folder() + "logo.emf"}));
    EXPECT_EQ(CountOf(0xFFFFFFFF, m_picture.rect()), 200 * 200);
}

TEST_F(PictureFixture, AnUnreadablePictureIsReportedAndLeftOut)
{
    QFile broken(Folder() + "broken.jpg");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    // Closing flushes the buffered bytes, so that the draw reads the text and not an empty file.
    broken.close();
    m_surface->DrawPicture(1, 1, 10, 5, Folder() + "broken.jpg", 1, false, false, 0);
    // This must stop the test on failure, because the next line reads the first message.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].startsWith("Error drawing image " + Folder() + "broken.jpg: "));
    // A failed read leaves no entry behind in the cache.
    EXPECT_EQ(BitmapCache::Instance().Count(), 0);
    EXPECT_EQ(CountOf(0xFFFFFFFF, m_picture.rect()), 200 * 200);
}

} // namespace
