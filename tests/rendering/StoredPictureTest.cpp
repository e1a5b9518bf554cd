// Stored photos of every form read into an image holder: the picture each shows, the message of
// each form that is known but not shown, and the failure path for every short or lying length;
// a JPEG record is found by its start of image, wherever the Exif segment's length puts a "J".
#include "PictureFixture.h"
#include "StoredPictureSamples.h"

#include "foundation/RUtilsPaths.h"
#include "rendering/QorImage.h"
#include "rendering/StoredPictureReader.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <cstdlib>

namespace {

using namespace PictureTesting;
using namespace StoredPictureSamples;

constexpr int Width = 64;
constexpr int Height = 48;

enum class Shows
{
    Quarters,  // the four quarters, within JPEG's tolerance
    Halves,    // left and right halves of the given colours
    Message,   // a known form not shown: the failure path, reported with the message
    NotLoaded, // the failure path: the no-image picture, reported once and in no box
};

struct Case
{
    const char* name;
    QByteArray bytes;
    Shows shows;
    QString message = QString();
    // An image record, which DisplayField reads the same way.
    bool record = false;
    QRgb left = 0;
    QRgb right = 0;
};

QByteArray Jpeg()
{
    return JpegFile(Quarters(Width, Height));
}

std::vector<Case> Cases()
{
    const QByteArray jpeg = Jpeg();
    const QByteArray exif = ExifJpegFile(Quarters(Width, Height));
    const QByteArray exifJ = ExifJpegFile(Quarters(Width, Height), 0x14A);
    const QByteArray package = Package("Photo.JPG", jpeg);
    const QByteArray shortRecord = Record(4, jpeg).left(29);
    const qint16 exifType = qint16(quint8(exif[16]) | (quint8(exif[17]) << 8));
    return {
        {"bare JPEG", jpeg, Shows::Quarters},
        {"Exif JPEG read as a record", exif, Shows::Message, QStringLiteral("Unknown image type %1").arg(exifType)},
        {"package labelled .JPG", package, Shows::Quarters},
        {"package of a .png", Package("photo.png", jpeg), Shows::Message, QStringLiteral("Cannot show png files.")},
        {"package label without a dot", Package("photo", jpeg), Shows::Message, QStringLiteral("Cannot show  files.")},
        {"bitmap image", WrappedObject("Bitmap Image", "PBrush", BitmapFile(Quarters(Width, Height))), Shows::Quarters},
        {"24-bit picture", WrappedObject("Picture", "StaticDib", DeviceIndependentBitmap(Quarters(Width, Height))),
         Shows::Quarters},
        {"8-bit picture",
         WrappedObject("PICTURE", "StaticDib", DeviceIndependentBitmap(EightBitPicture(Quarters(Width, Height)))),
         Shows::Quarters},
        {"unknown object", WrappedObject("Paint Shop Pro Image", "PSP", jpeg), Shows::Message,
         QStringLiteral("Do not know what to do with OLE type Paint Shop Pro Image")},
        {"type 1", Record(1, QByteArray(40, '\1')), Shows::Message, QStringLiteral("Unknown image type 1"), true},
        {"type -2", Record(-2, jpeg), Shows::Message, QStringLiteral("Unknown image type -2"), true},
        {"type 2", GreyDeltaRecord(), Shows::Halves, QString(), true, GreyLeft, GreyRight},
        {"type 3", PaletteRecord(), Shows::Halves, QString(), true, PaletteLeft, PaletteRight},
        {"type 4 at 30", Record(4, jpeg), Shows::Quarters, QString(), true},
        {"type 4 at 31", Record(4, jpeg, true), Shows::Quarters, QString(), true},
        // The segment length 0x14A puts its low byte, a "J", at 36 when the file starts at 31.
        {"type 4 Exif at 31 with a J at 36", Record(4, exifJ, true), Shows::Quarters, QString(), true},
        {"type 4 Exif at 30", Record(4, exifJ), Shows::Quarters, QString(), true},
        {"type 5", Record(5, BitmapFile(Quarters(Width, Height)), true), Shows::Quarters, QString(), true},
        // Short values and lying lengths.
        {"record under 30 bytes", shortRecord, Shows::NotLoaded, QString(), true},
        {"type 4 without byte 36", Record(4, jpeg).left(36), Shows::NotLoaded, QString(), true},
        {"type 5 without data", Record(5, QByteArray()), Shows::NotLoaded, QString(), true},
        {"type 4 of no picture", Record(4, QByteArray(100, 'x')), Shows::NotLoaded, QString(), true},
        {"object header cut short", package.left(19), Shows::NotLoaded},
        {"header size past the end", WithU16(package, WrappedOffsets::HeaderSize, 0xFFF0), Shows::NotLoaded},
        {"object name too long", WithU16(package, WrappedOffsets::ObjectNameLength, 0xFFFF), Shows::NotLoaded},
        {"class name too long", WithU16(package, WrappedOffsets::ClassNameLength, 0xFFFF), Shows::NotLoaded},
        {"object name past the end", WithU16(package, WrappedOffsets::ObjectNameOffset, 0xFFFF), Shows::NotLoaded},
        {"class name past the end", WithU16(package, WrappedOffsets::ClassNameOffset, 0xFFFF), Shows::NotLoaded},
        {"stream class name too long", WithU32(package, StreamClassLengthAt(package), 0xFFFFFFF0), Shows::NotLoaded},
        {"native data too long", WithU32(package, NativeSizeAt(package), 0x7FFFFFFF), Shows::NotLoaded},
        {"package content too long", Package("Photo.jpg", jpeg, 0xFFFFFFFF), Shows::NotLoaded},
        {"package label without its zero", WrappedObject("Package", "Package", QByteArray("\x02\x00Photo.jpg", 11)),
         Shows::NotLoaded},
        {"picture shorter than its header", WrappedObject("Picture", "StaticDib", QByteArray(20, '\0')),
         Shows::NotLoaded},
    };
}

class StoredPictureTest : public PictureFixture
{
protected:
    StoredPictureTest() { RecordReports(); }
    ~StoredPictureTest() override { QorImage::SetFailureReport(nullptr); }

    // From now on the failure reports go to m_reported, and no photo counts as reported yet.
    void RecordReports()
    {
        m_reported.clear();
        QorImage::SetFailureReport([this](const QString& description) { m_reported.append(description); });
    }

    // The holder shows a flat picture first, so that a test can see whether a read changed it.
    void Prime(QorImage& holder) { holder.SetPicture(Flat(10, 10, 0xFF123456)); }

    void Check(const Case& c, QorImage& holder)
    {
        const auto& shown = m_notifier.Messages();
        switch (c.shows) {
        case Shows::Quarters:
        case Shows::Halves: {
            ASSERT_FALSE(holder.IsBlank());
            EXPECT_TRUE(shown.empty()) << m_notifier.Shown().toStdString();
            const QImage& picture = holder.Picture();
            const int width = c.shows == Shows::Quarters ? Width : 8;
            const int height = c.shows == Shows::Quarters ? Height : 4;
            ASSERT_EQ(picture.size(), QSize(width, height));
            for (const QPoint point : {QPoint(width / 4, height / 4), QPoint(3 * width / 4, height / 4),
                                       QPoint(width / 4, 3 * height / 4), QPoint(3 * width / 4, 3 * height / 4)}) {
                const QRgb expected = c.shows == Shows::Halves ? (point.x() < width / 2 ? c.left : c.right)
                                                               : QuarterColour(width, height, point.x(), point.y());
                const QRgb actual = picture.pixel(point);
                const int tolerance = c.shows == Shows::Quarters ? 24 : 0;
                EXPECT_LE(std::abs(qRed(actual) - qRed(expected)), tolerance) << point.x() << "," << point.y();
                EXPECT_LE(std::abs(qGreen(actual) - qGreen(expected)), tolerance) << point.x() << "," << point.y();
                EXPECT_LE(std::abs(qBlue(actual) - qBlue(expected)), tolerance) << point.x() << "," << point.y();
            }
            break;
        }
        case Shows::Message:
        case Shows::NotLoaded: {
            EXPECT_TRUE(shown.empty()) << m_notifier.Shown().toStdString();
            ASSERT_EQ(m_reported.size(), 1);
            const QString prefix = QStringLiteral("This image cannot be loaded: ");
            if (c.shows == Shows::Message)
                EXPECT_EQ(m_reported.first(), prefix + c.message);
            else
                EXPECT_TRUE(m_reported.first().startsWith(prefix)) << m_reported.first().toStdString();
            EXPECT_TRUE(holder.IsBlank());
            // The built-in no-image picture, 200 x 200, fills the control.
            ASSERT_EQ(QorImage::NoImagePicture().size(), QSize(200, 200));
            holder.Resize(QSize(200, 200));
            QImage control = Flat(200, 200, 0xFFFFFFFF);
            QPainter painter(&control);
            holder.Paint(painter);
            EXPECT_EQ(control, QorImage::NoImagePicture().convertToFormat(control.format()));
            break;
        }
        }
    }

    QStringList m_reported;
};

TEST_F(StoredPictureTest, EveryStoredFormShowsItsPictureOrItsMessage)
{
    ASSERT_EQ(DeviceIndependentBitmap(EightBitPicture(Quarters(Width, Height))).at(14), 8)
        << "the palette picture has 8 bits a pixel";
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        QorImage holder;
        Prime(holder);
        m_notifier.Clear();
        RecordReports();
        holder.DisplayADOField(c.bytes);
        Check(c, holder);
        EXPECT_EQ(holder.ImageBytes(), c.bytes);
        EXPECT_EQ(holder.ImageHeader(), c.bytes.left(30));
        if (c.record) {
            SCOPED_TRACE("DisplayField");
            QorImage older;
            Prime(older);
            m_notifier.Clear();
            RecordReports();
            older.DisplayField(c.bytes);
            Check(c, older);
        }
    }
}

// An Exif photo stored by the photo writer, whose segment length puts a "J" at 36, shows again
// through both readers.
TEST_F(StoredPictureTest, AnExifPhotoStoredByThePhotoWriterShowsAgain)
{
    QFile file(Folder() + "exif.jpg");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ExifJpegFile(Quarters(Width, Height), 0x14A));
    file.close();
    QByteArray field;
    QorImage::SaveJPGToField(file.fileName(), field);
    ASSERT_EQ(field.at(36), 'J');
    const Case stored{"stored Exif photo", field, Shows::Quarters, QString(), true};
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "DisplayField" : "DisplayADOField");
        QorImage holder;
        Prime(holder);
        m_notifier.Clear();
        RecordReports();
        if (older)
            holder.DisplayField(field);
        else
            holder.DisplayADOField(field);
        Check(stored, holder);
    }
}

TEST_F(StoredPictureTest, TheRecordReaderReadsBareJpegsAndObjectsAsRecords)
{
    // Their bytes 16 and 17 are taken for the record type: a JPEG's quantisation table, the
    // object header's unused field (FF FF in these objects).
    std::vector<QString> expected;
    for (const QByteArray& bytes : {Jpeg(), Package("Photo.jpg", Jpeg())}) {
        QorImage holder;
        holder.DisplayField(bytes);
        const qint16 type = qint16(quint8(bytes[16]) | (quint8(bytes[17]) << 8));
        expected.push_back(QStringLiteral("This image cannot be loaded: Unknown image type %1").arg(type));
    }
    EXPECT_EQ(m_reported, QStringList(expected.cbegin(), expected.cend()));
    EXPECT_EQ(expected.back(), QStringLiteral("This image cannot be loaded: Unknown image type -1"));
}

// The rogues gallery and the tiles show the same photos again at every pass: a photo that cannot
// be shown is reported the first time only, whichever holder shows it; another one is reported too.
TEST_F(StoredPictureTest, APhotoThatCannotBeShownIsReportedOnceHoweverOftenItIsShown)
{
    const QByteArray bareJpeg = Jpeg();
    const QByteArray damaged = Record(4, QByteArray(100, 'x'));
    for (int pass = 0; pass < 3; ++pass) {
        for (const QByteArray& bytes : {bareJpeg, damaged}) {
            QorImage holder;
            holder.DisplayField(bytes);
            EXPECT_TRUE(holder.IsBlank());
        }
    }
    EXPECT_EQ(m_reported.size(), 2) << m_reported.join(u'\n').toStdString();
    EXPECT_TRUE(m_notifier.Messages().empty()) << m_notifier.Shown().toStdString();
}

TEST_F(StoredPictureTest, EmptyFieldsBlankTheHolderAndTheRecordReaderShowsTheNoPhotograph)
{
    for (const std::optional<QByteArray>& field : {std::optional<QByteArray>(), std::optional(QByteArray())}) {
        QorImage holder;
        holder.SetPicture(Flat(10, 10, 0xFF123456));
        holder.DisplayADOField(field);
        EXPECT_TRUE(holder.IsBlank());
        EXPECT_FALSE(holder.ShowsNoPhoto());

        holder.Resize(QSize(100, 110));
        holder.DisplayField(field);
        EXPECT_TRUE(holder.IsBlank());
        ASSERT_TRUE(holder.ShowsNoPhoto());
        QImage control = Flat(100, 110, 0xFFFFFFFF);
        {
            QPainter painter(&control);
            holder.Paint(painter);
        }
        // The picture is stretched over the whole control: its corner and its head where they fall.
        EXPECT_EQ(control.pixel(1, 1), QorImage::NoPhotoPicture().pixel(2, 2));
        EXPECT_EQ(control.pixel(50, 40), QorImage::NoPhotoPicture().pixel(100, 80));
        EXPECT_NE(control.pixel(1, 1), control.pixel(50, 40));

        // The next picture takes its place.
        holder.DisplayField(Record(4, Jpeg()));
        EXPECT_FALSE(holder.ShowsNoPhoto());
        EXPECT_FALSE(holder.IsBlank());
    }
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(QorImage::NoPhotoPicture().size(), QSize(200, 221));
}

TEST_F(StoredPictureTest, CompressedRecordsLeaveNoFileBehind)
{
    const QDir temporary(RUtils::TempFilePath(QString()));
    const QStringList before = temporary.entryList(QDir::Files);
    QorImage holder;
    holder.DisplayADOField(GreyDeltaRecord());
    holder.DisplayADOField(PaletteRecord());
    EXPECT_FALSE(holder.IsBlank());
    EXPECT_EQ(temporary.entryList(QDir::Files), before);
    EXPECT_TRUE(QDir::current().entryList({QStringLiteral("Norvale.*")}, QDir::Files).isEmpty());
}

TEST_F(StoredPictureTest, TheSupportLibraryDecliningARecordChangesNothing)
{
    // A grey delta record of 8 x 4 pixels without data: the library answers -1.
    QByteArray declined = Record(2, QByteArray());
    declined = WithU16(declined, 8, 8);
    declined = WithU16(declined, 10, 4);
    QorImage holder;
    holder.SetPicture(Flat(10, 10, 0xFF123456));
    holder.DisplayADOField(declined);
    EXPECT_FALSE(holder.IsBlank());
    EXPECT_EQ(holder.Picture(), Flat(10, 10, 0xFF123456));
    EXPECT_TRUE(Messages().empty());
}

TEST(StoredPictureReaderTest, PicturesOverSixtyFourMegapixelsAreRefusedUndecoded)
{
    // A bitmap file header and information header claiming 8193 x 8192 pixels, and no pixels.
    QByteArray huge = BitmapFile(QImage(1, 1, QImage::Format_RGB32));
    huge = WithU32(huge, 18, 8193);
    huge = WithU32(huge, 22, 8192);
    const StoredPicture read = StoredPictureReader::Read(Record(5, huge, true), StoredPictureReader::Kinds::Every);
    EXPECT_EQ(read.outcome, StoredPicture::Outcome::Failure);
    EXPECT_EQ(read.text, QStringLiteral("The picture is larger than 64 megapixels"));
}

} // namespace
