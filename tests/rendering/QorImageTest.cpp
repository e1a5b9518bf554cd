// The image holder as a control: the centred crop that fills it, the copies into other pictures,
// the two pixel conversions, saving sections, files and field records, and its state.
#include "PictureFixture.h"

#include "foundation/LbxError.h"
#include "rendering/QorImage.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

namespace {

using namespace PictureTesting;

// Written as 0xAARRGGBB with full alpha, so the values compare directly with what QImage::pixel
// returns for an opaque picture.
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;

// The picture with the outer band of the given width in blue on every side, red inside.
QImage Framed(int width, int height, int band)
{
    QImage picture = Flat(width, height, Red);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x < band || y < band || x >= width - band || y >= height - band)
                picture.setPixel(x, y, Blue);
    return picture;
}

// Gives the number of the LbxError the action throws, or 0 when it returns normally. An exception
// of another type is not caught here and fails the test that called.
int ErrorNumberOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const LbxError& error) {
        return error.Number();
    }
    return 0;
}

class QorImageTest : public PictureFixture
{
protected:
    // What the holder paints over a white control of the size.
    QImage Painted(QorImage& holder, const QSize& size)
    {
        // Paint takes no size of its own, so the holder must be resized to the control before it
        // paints.
        holder.Resize(size);
        // The white ground shows which pixels Paint left alone, which is how the empty picture is
        // checked.
        QImage control = Flat(size.width(), size.height(), 0xFFFFFFFF);
        QPainter painter(&control);
        holder.Paint(painter);
        return control;
    }
};

// The crop keeps the control's proportions at the largest size the picture allows and halves the
// surplus. For 300 x 400 in a 200 x 100 control the full width of 300 stays, the height becomes
// 300 * 100 / 200 = 150, and the top is (400 - 150) / 2 = 125.
TEST_F(QorImageTest, ThePictureFillsTheControlCroppedEquallyAtBothEnds)
{
    struct Case
    {
        QSize picture;
        QSize control;
        QRectF source;
    };
    const Case cases[] = {
        {{400, 300}, {100, 100}, {50, 0, 300, 300}},
        {{300, 400}, {100, 100}, {0, 50, 300, 300}},
        {{300, 400}, {200, 100}, {0, 125, 300, 150}},
        {{400, 300}, {40, 30}, {0, 0, 400, 300}},
        // Fractions are kept: 301 x 100 in a 2:1 control keeps a width of 200 from 50.5.
        {{301, 100}, {200, 100}, {50.5, 0, 200, 100}},
    };
    for (const Case& c : cases) {
        QorImage holder;
        holder.SetPicture(Flat(c.picture.width(), c.picture.height(), Red));
        holder.Resize(c.control);
        EXPECT_EQ(holder.SourceRect(), c.source) << c.picture.width() << "x" << c.picture.height();
    }

    // A 400 x 300 picture with 50-pixel blue bands left and right paints red only in a square.
    QImage banded = Flat(400, 300, Red);
    // A square control keeps columns 50 to 349. Columns 49 and 350 are the nearest ones outside,
    // so blue there guards both edges of the crop.
    for (int y = 0; y < 300; ++y)
        for (int x : {0, 49, 350, 399})
            banded.setPixel(x, y, Blue);
    QorImage holder;
    holder.SetPicture(banded);
    const QImage control = Painted(holder, QSize(60, 60));
    // QImage equality also compares the pixel format, so the expected picture is converted before
    // the comparison.
    EXPECT_EQ(control, Flat(60, 60, Red).convertToFormat(control.format()));
}

TEST_F(QorImageTest, ABlankHolderHasNoSizeNorPictureAndAnEmptyPictureIsNotBlank)
{
    QorImage holder;
    EXPECT_TRUE(holder.IsBlank());
    EXPECT_EQ(ErrorNumberOf([&] { holder.ImageWidth(); }), QorImage::NoPictureError);
    EXPECT_EQ(ErrorNumberOf([&] { holder.ImageHeight(); }), QorImage::NoPictureError);
    EXPECT_EQ(ErrorNumberOf([&] { holder.Picture(); }), QorImage::NoPictureError);
    QImage target = Flat(10, 10, 0xFFFFFFFF);
    QPainter painter(&target);
    EXPECT_EQ(ErrorNumberOf([&] { holder.StretchBltTo(painter, 0, 0, 10, 10); }), QorImage::NoPictureError);
    // Reading a pixel is the exception among these calls: without a picture it answers -1 and does
    // not throw, the same answer as for a point outside the picture.
    EXPECT_EQ(holder.GetPixelCol(0, 0), -1);

    // Being blank depends on whether a picture was set, not on its size. A null QImage therefore
    // counts as a picture of width 0, and painting it draws nothing and raises no error.
    holder.SetPicture(QImage());
    EXPECT_FALSE(holder.IsBlank());
    EXPECT_EQ(holder.ImageWidth(), 0);
    EXPECT_EQ(Painted(holder, QSize(8, 8)), Flat(8, 8, 0xFFFFFFFF).convertToFormat(target.format()));

    holder.SetPicture(Flat(5, 4, 0xFF102030));
    // The colour comes back with red in the lowest byte, so red 10, green 20, blue 30 (hex) reads
    // as 0x302010. Coordinates start at 0, which makes (4, 3) the last pixel of a 5 x 4 picture.
    EXPECT_EQ(holder.GetPixelCol(4, 3), 0x302010);
    EXPECT_EQ(holder.GetPixelCol(5, 0), -1);
    EXPECT_EQ(holder.GetPixelCol(0, -1), -1);
    holder.Blank();
    EXPECT_TRUE(holder.IsBlank());
}

TEST_F(QorImageTest, ChangesAndResizesAskForARepaintAndResizingKeepsThePictureSize)
{
    // Declared before the holder because the handler keeps a reference to it. Setting a picture,
    // resizing and blanking ask for one repaint each, hence 3.
    int redraws = 0;
    QorImage holder;
    holder.SetRedrawHandler([&] { ++redraws; });
    holder.SetPicture(Flat(30, 20, Red));
    holder.Resize(QSize(300, 300));
    holder.Blank();
    EXPECT_EQ(redraws, 3);
    holder.SetPicture(Flat(30, 20, Red));
    holder.Resize(QSize(1000, 50));
    EXPECT_EQ(holder.ImageWidth(), 30);
    EXPECT_EQ(holder.ImageHeight(), 20);
}

TEST_F(QorImageTest, StretchBltToLeavesOutTheLastTwoColumnsAndRows)
{
    QorImage holder;
    holder.SetPicture(Framed(200, 221, 2));
    // The target is two pixels smaller than the picture each way, the same size as the part
    // copied, so nothing is scaled and the pixels can be compared exactly.
    QImage target = Flat(198, 219, 0xFFFFFFFF);
    {
        // The inner block ends the painter before the target is read.
        QPainter painter(&target);
        holder.StretchBltTo(painter, 0, 0, 198, 219);
    }
    // The source is (0, 0, 198, 219): the left and top bands come across, the others do not.
    EXPECT_EQ(target, Framed(200, 221, 2).copy(0, 0, 198, 219).convertToFormat(target.format()));
}

TEST_F(QorImageTest, StretchBltToXORTwiceLeavesTheTargetAsItWas)
{
    QorImage holder;
    holder.SetPicture(Framed(40, 30, 3));
    QImage target = Framed(60, 50, 7).convertToFormat(QImage::Format_RGB32);
    // QImage shares its data until one copy changes, so this one keeps the old pixels once
    // painting starts on the target.
    const QImage before = target;
    {
        QPainter painter(&target);
        holder.StretchBltToXOR(painter, 5, 4, 50, 40);
    }
    // Blue over blue and red over red cancel out; the rest changes.
    EXPECT_NE(target, before);
    // The middle of the rectangle is red in both pictures, and a value XORed with itself is 0,
    // which leaves opaque black.
    EXPECT_EQ(target.pixel(30, 25), 0xFF000000);
    EXPECT_EQ(target.pixel(1, 1), before.pixel(1, 1)) << "outside the rectangle";
    {
        QPainter painter(&target);
        // The rectangle must be the same as before: only then does the scaled picture give the
        // same pixel values, which cancel the first pass.
        holder.StretchBltToXOR(painter, 5, 4, 50, 40);
    }
    EXPECT_EQ(target, before);
}

TEST_F(QorImageTest, GreyAndDitherWorkOnEveryPixelOfTheBox)
{
    // The grey values fit the mean of the three channels rounded down: (127 + 128 + 128) / 3 gives
    // 127. Dithering turns a grey of 128 or more white and a lower one black, so 127 and 128 test
    // both sides of the limit.
    struct Case
    {
        QRgb colour;
        int grey;
        int dithered;
    };
    const Case cases[] = {
        {qRgb(200, 100, 0), 100, 0},
        {qRgb(128, 128, 128), 128, 255},
        {qRgb(127, 128, 128), 127, 0},
        {qRgb(255, 255, 254), 254, 255},
    };
    for (const Case& c : cases) {
        // Both conversions change the picture they are given, so each starts from a fresh one.
        QImage grey = Flat(3, 2, c.colour);
        QorImage::GreyImage(grey);
        EXPECT_EQ(grey, Flat(3, 2, qRgb(c.grey, c.grey, c.grey))) << std::hex << c.colour;
        QImage dithered = Flat(3, 2, c.colour);
        QorImage::DitherImage(dithered);
        EXPECT_EQ(dithered, Flat(3, 2, qRgb(c.dithered, c.dithered, c.dithered))) << std::hex << c.colour;
    }
}

TEST_F(QorImageTest, SaveSectionWritesACroppedResizedBitmapOfOneBitWhenAsked)
{
    // Black on the left half, white on the right.
    QImage picture = Flat(40, 20, 0xFFFFFFFF);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            picture.setPixel(x, y, 0xFF000000);
    QorImage holder;
    holder.SetPicture(picture);
    for (const bool oneBit : {false, true}) {
        const QString file = Folder() + (oneBit ? "mono.bmp" : "colour.bmp");
        // The section covers picture columns 10 to 29, so the change from black to white at 20
        // falls in its middle, at x 20 of the 40 written. The pixels checked at 5 and 35 lie far
        // enough from it that smoothing while scaling does not matter.
        holder.SaveSection(10, 0, 20, 20, file, 40, 30, oneBit);
        QFile saved(file);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        EXPECT_TRUE(bytes.startsWith("BM"));
        // The 16-bit depth stands at byte 28 of a bitmap file, low byte first. It is read from the
        // bytes because a loaded QImage may have another depth than the file.
        EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), oneBit ? 1 : 24) << "bits a pixel";
        const QImage back(file);
        ASSERT_EQ(back.size(), QSize(40, 30));
        EXPECT_EQ(back.pixel(5, 15), 0xFF000000);
        EXPECT_EQ(back.pixel(35, 15), 0xFFFFFFFF);
    }
    QorImage blank;
    EXPECT_EQ(ErrorNumberOf([&] { blank.SaveSection(0, 0, 1, 1, Folder() + "x.bmp", 1, 1, false); }),
              QorImage::NoPictureError);
}

TEST_F(QorImageTest, TheUnscaledSectionIsABitmapWhateverTheFileIsCalled)
{
    QorImage holder;
    holder.SetPicture(Framed(40, 20, 2));
    const QString file = Folder() + "section.jpg";
    // 30 x 10 from (20, 5): the right band shows at x 18 and 19, the part past the picture black.
    holder.SaveSection(20, 5, 30, 10, file);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith("BM"));
    // The format is named because the file's extension says JPEG while its content is a bitmap.
    const QImage back = QImageReader(file, "BMP").read();
    ASSERT_EQ(back.size(), QSize(30, 10));
    EXPECT_EQ(back.pixel(0, 0), Red);
    EXPECT_EQ(back.pixel(18, 0), Blue);
    EXPECT_EQ(back.pixel(25, 0), 0xFF000000);
    QorImage blank;
    EXPECT_EQ(ErrorNumberOf([&] { blank.SaveSection(0, 0, 1, 1, file); }), QorImage::NoPictureError);
}

TEST_F(QorImageTest, SaveJPGToFieldWritesTheHeaderAZeroByteAndTheFile)
{
    struct Case
    {
        const char* name;
        int size;
        quint16 type;
    };
    // The type follows the extension in either letter case: 4 for jpg and jpeg, 5 for bmp. The
    // size of 65000 is beyond a signed 16-bit count.
    const Case cases[] = {{"photo.jpg", 100, 4}, {"PHOTO.BMP", 100, 5}, {"photo.jpeg", 100, 4}, {"big.jpg", 65000, 4}};
    for (const Case& c : cases) {
        QByteArray file(c.size, '\0');
        // The bytes run from 1 to 251 and are never zero, so they cannot be confused with the
        // zeros of the header. They form no picture either, so the type cannot come from the
        // content.
        for (int i = 0; i < c.size; ++i)
            file[i] = char(i * 31 % 251 + 1);
        QFile out(Folder() + c.name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file);
        // Closing flushes the bytes to disk before SaveJPGToField opens the file by its name.
        out.close();

        QByteArray field;
        QorImage::SaveJPGToField(out.fileName(), field);
        ASSERT_EQ(field.size(), c.size + 31) << c.name;
        // All 31 bytes before the file are zero except the type, a 16-bit number at byte 16, low
        // byte first.
        QByteArray header(31, '\0');
        qToLittleEndian<quint16>(c.type, header.data() + 16);
        EXPECT_EQ(field.left(31), header) << c.name;
        EXPECT_EQ(field.mid(31), file) << c.name;
    }

    // A missing file must raise the error before the field is touched, so the old content is still
    // there afterwards.
    QByteArray field("kept");
    EXPECT_EQ(ErrorNumberOf([&] { QorImage::SaveJPGToField(Folder() + "missing.jpg", field); }),
              LbxError::FileNotFound);
    EXPECT_EQ(field, QByteArray("kept"));
}

TEST_F(QorImageTest, PicturesAreSavedToFilesAndLoadedFromThem)
{
    QorImage holder;
    holder.SetPicture(Framed(12, 9, 1));
    // An uncompressed bitmap loses nothing, so the loaded picture can be compared pixel by pixel,
    // which a JPEG would not allow.
    holder.SaveToFile(Folder() + "saved.bmp");
    QorImage loaded;
    loaded.LoadImage(Folder() + "saved.bmp");
    EXPECT_FALSE(loaded.IsBlank());
    EXPECT_EQ(loaded.Picture().convertToFormat(QImage::Format_RGB32), Framed(12, 9, 1));
    EXPECT_EQ(QImageReader(Folder() + "saved.bmp").format(), QByteArray("bmp"));

    EXPECT_EQ(ErrorNumberOf([&] { loaded.LoadImage(Folder() + "missing.jpg"); }), LbxError::FileNotFound);
    EXPECT_EQ(ErrorNumberOf([&] { QorImage().SaveToFile(Folder() + "blank.bmp"); }), QorImage::NoPictureError);
}

} // namespace
