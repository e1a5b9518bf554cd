/*
 * Holds one picture, taken from stored bytes, a file or an image, and paints, crops, converts or
 * saves it. Stored bytes go through Read to StoredPictureReader, and ShowRead turns the outcome
 * into a picture, a crossed-out placeholder or no change. m_picture, m_hasImage and m_showsNoPhoto
 * together decide what is shown, so they are changed together and the redraw callback follows.
 * Painting crops the picture to the control's proportions at drawing time and leaves the held
 * picture as it is.
 */
#include "rendering/QorImage.h"

#include "foundation/ImageExpress.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsFileBytes.h"
#include "rendering/StoredPictureReader.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QtEndian>

namespace {

// SaveJPGToField writes one more byte than this before the picture, so the file's bytes begin at
// offset 31, with the record type at offset 16.
constexpr int RecordHeaderSize = 30;
constexpr quint16 JpegRecordType = 4;
constexpr quint16 BitmapRecordType = 5;

// A frame crossed out: the picture that stands where a stored photo could not be read.
QImage DrawNoImage()
{
    // The coordinates below are fixed, not derived from NoImageSize: the frame runs from 20 to 180
    // and the cross meets at 100, 100. A change of the size has to change them too.
    QImage picture(QorImage::NoImageSize, QImage::Format_RGB32);
    picture.fill(QColor(240, 240, 240));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(128, 128, 128), 6));
    painter.drawRect(QRectF(20, 20, 160, 160));
    painter.setPen(QPen(QColor(192, 0, 0), 10, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(50, 50), QPointF(150, 150));
    painter.drawLine(QPointF(150, 50), QPointF(50, 150));
    return picture;
}

QImage DrawNoPhoto()
{
    QImage picture(QorImage::NoPhotoSize, QImage::Format_RGB32);
    picture.fill(QColor(226, 229, 234));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(160, 168, 180));
    // Head and shoulders, centred, the shoulders running off the bottom edge.
    painter.drawEllipse(QRectF(64, 36, 72, 86));
    QPainterPath shoulders;
    shoulders.moveTo(18, 221);
    shoulders.cubicTo(22, 160, 60, 136, 100, 136);
    shoulders.cubicTo(140, 136, 178, 160, 182, 221);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
    return picture;
}

// The report of stored photos that cannot be shown, and the photos reported so far (by a digest
// of their bytes), program-wide: the same photo is shown by several holders again and again.
struct FailureReporting
{
    // While this is empty, failures go to the program's warning log instead.
    QorImage::FailureReport report;
    QSet<QByteArray> reported;
};

FailureReporting& Reporting()
{
    // Created at first use, so it does not depend on the order in which other static objects are
    // set up.
    static FailureReporting reporting;
    return reporting;
}

} // namespace

void QorImage::RequirePicture() const
{
    if (IsBlank())
        throw LbxError(NoPictureError, QStringLiteral("Invalid picture"));
}

void QorImage::RedrawImage() const
{
    if (m_redraw)
        m_redraw();
}

// The flags are set before the redraw, since the callback may paint at once and must find them
// matching the picture.
void QorImage::ShowPicture(const QImage& picture)
{
    m_picture = picture;
    m_hasImage = true;
    m_showsNoPhoto = false;
    RedrawImage();
}

void QorImage::Blank()
{
    m_picture = QImage();
    m_hasImage = false;
    m_showsNoPhoto = false;
    RedrawImage();
}

void QorImage::ShowRead(const StoredPicture& read)
{
    switch (read.outcome) {
    case StoredPicture::Outcome::Picture:
        ShowPicture(read.picture);
        break;
    case StoredPicture::Outcome::Message:
    case StoredPicture::Outcome::Failure:
        ShowUnreadable(read.text);
        break;
    // These outcomes leave the picture and the flags untouched, so whatever was shown before
    // stays.
    case StoredPicture::Outcome::Empty:
    case StoredPicture::Outcome::Declined:
        break;
    }
}

void QorImage::SetFailureReport(FailureReport report)
{
    FailureReporting& reporting = Reporting();
    reporting.report = std::move(report);
    // Forgotten so that the new report also hears of photos the former one was already told about.
    reporting.reported.clear();
}

void QorImage::ShowUnreadable(const QString& why)
{
    // Clears both flags; the placeholder is then put into m_picture alone, so it is painted while
    // m_hasImage stays false.
    Blank();
    m_picture = QorImage::NoImagePicture();
    RedrawImage();
    FailureReporting& reporting = Reporting();
    // Digests the bytes that Read has just stored, so Read must set m_imageBytes before it
    // decodes.
    const QByteArray photo = QCryptographicHash::hash(m_imageBytes, QCryptographicHash::Sha1);
    if (reporting.reported.contains(photo))
        return;
    // Noted before reporting: if the report causes the same photo to be shown again, it is not
    // reported a second time.
    reporting.reported.insert(photo);
    const QString description = QStringLiteral("This image cannot be loaded: ") + why;
    if (reporting.report)
        reporting.report(description);
    else
        qWarning().noquote() << description;
}

void QorImage::Read(const QByteArray& bytes, bool recordsOnly)
{
    m_imageBytes = bytes;
    ShowRead(StoredPictureReader::Read(bytes, recordsOnly ? StoredPictureReader::Kinds::RecordsOnly
                                                          : StoredPictureReader::Kinds::Every));
}

// Accepts every kind of stored picture and shows nothing for an empty field, whereas DisplayField
// reads records only and shows the silhouette.
void QorImage::DisplayADOField(const std::optional<QByteArray>& field)
{
    if (!field || field->isEmpty()) {
        Blank();
        return;
    }
    Read(*field, false);
}

void QorImage::DisplayField(const std::optional<QByteArray>& field)
{
    if (!field || field->isEmpty()) {
        Blank();
        // Has to follow Blank, which clears this flag, and needs a redraw of its own.
        m_showsNoPhoto = true;
        RedrawImage();
        return;
    }
    // Cleared here because Read can end without touching the flag, and the silhouette would then
    // stay.
    m_showsNoPhoto = false;
    Read(*field, true);
}

void QorImage::LoadImage(const QString& fileName)
{
    // The old picture goes first, so that after a failed load it is no longer painted.
    m_picture = QImage();
    m_showsNoPhoto = false;
    QImage loaded;
    if (!ImageExpress::LoadFileIntoImage(fileName, loaded)) {
        RedrawImage();
        // Looked up only after the load has failed, to choose between the two errors.
        if (!QFileInfo::exists(fileName))
            throw LbxError(LbxError::FileNotFound, QStringLiteral("File not found: ") + fileName);
        throw LbxError(NoPictureError, QStringLiteral("Invalid picture: ") + fileName);
    }
    ShowPicture(loaded);
}

void QorImage::SetPicture(const QImage& picture)
{
    ShowPicture(picture);
}

qint16 QorImage::ImageWidth() const
{
    RequirePicture();
    // Limited to what the return type holds: a picture 40000 pixels wide reports 32767.
    return qint16(qMin(m_picture.width(), 32767));
}

qint16 QorImage::ImageHeight() const
{
    RequirePicture();
    return qint16(qMin(m_picture.height(), 32767));
}

const QImage& QorImage::Picture() const
{
    RequirePicture();
    return m_picture;
}

// Packs the colour with red in the lowest byte, unlike QRgb: pure red gives 255, pure blue
// 16711680. Results never go below 0, so -1 clearly marks a point outside the picture or a missing
// picture.
qint32 QorImage::GetPixelCol(qint32 x, qint32 y) const
{
    if (!m_picture.valid(x, y))
        return -1;
    const QRgb pixel = m_picture.pixel(x, y);
    return qint32(qRed(pixel) | (qGreen(pixel) << 8) | (qBlue(pixel) << 16));
}

void QorImage::StretchBltTo(QPainter& painter, qint32 x, qint32 y, qint32 width, qint32 height) const
{
    // The last two columns and rows are left out: a picture of 200 by 221 is drawn from its first
    // 198 by 219 pixels. One that is 2 pixels wide or less draws nothing, and a blank one throws.
    StrechBltSection(painter, x, y, width, height, 0, 0, ImageWidth() - 2, ImageHeight() - 2);
}

void QorImage::StretchBltToXOR(QPainter& painter, qint32 x, qint32 y, qint32 width, qint32 height) const
{
    // The mode set here carries into the save and restore that StrechBltSection does itself.
    // Drawing the same picture twice at the same place brings back what was there.
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    StretchBltTo(painter, x, y, width, height);
    painter.restore();
}

void QorImage::StrechBltSection(QPainter& painter, qint32 dstX, qint32 dstY, qint32 dstW, qint32 dstH, qint32 srcX,
                                qint32 srcY, qint32 srcW, qint32 srcH) const
{
    // Qt takes a source width or height of zero as the rest of the picture, so an empty section
    // has to be turned away here.
    if (m_picture.isNull() || dstW <= 0 || dstH <= 0 || srcW <= 0 || srcH <= 0)
        return;
    painter.save();
    // Colour-on-colour stretching: whole pixels repeated or dropped, never blended.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(dstX, dstY, dstW, dstH), m_picture, QRect(srcX, srcY, srcW, srcH));
    painter.restore();
}

// Appends the record to the field, so a caller who wants to replace the old photo must clear the
// field first.
void QorImage::SaveJPGToField(const QString& fileName, QByteArray& field)
{
    QByteArray record(RecordHeaderSize + 1, '\0');
    // Just the last three letters count, in either case; every name that does not end in bmp is
    // recorded as JPEG.
    const bool bitmap = fileName.right(3).compare(QStringLiteral("bmp"), Qt::CaseInsensitive) == 0;
    qToLittleEndian<quint16>(bitmap ? BitmapRecordType : JpegRecordType, record.data() + 16);
    record += RUtils::ReadFileBytes(fileName);
    field += record;
}

namespace {

void SaveBitmap(const QImage& picture, const QString& fileName)
{
    if (!picture.save(fileName, "BMP"))
        throw LbxError(75, QStringLiteral("Cannot save the picture to ") + fileName);
}

} // namespace

void QorImage::SaveSection(qint16 x, qint16 y, qint16 width, qint16 height, const QString& fileName, qint16 newWidth,
                           qint16 newHeight, bool oneBit) const
{
    if (m_picture.isNull())
        throw LbxError(NoPictureError, QStringLiteral("Invalid picture"));
    QImage section = m_picture.copy(x, y, width, height)
                         .scaled(newWidth, newHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Reduced to one bit after the scaling, because smooth scaling blends pixels and would bring
    // back shades between black and white.
    if (oneBit)
        section = section.convertToFormat(QImage::Format_Mono);
    SaveBitmap(section, fileName);
}

void QorImage::SaveSection(qint16 x, qint16 y, qint16 width, qint16 height, const QString& fileName) const
{
    if (m_picture.isNull())
        throw LbxError(NoPictureError, QStringLiteral("Invalid picture"));
    // At least 1 by 1, as an image without area cannot be saved. The black filling remains where
    // the section reaches past the picture: 100 columns from x 150 of a picture 200 wide leave 50
    // black ones.
    QImage aux(qMax<qint16>(width, 1), qMax<qint16>(height, 1), QImage::Format_RGB32);
    aux.fill(Qt::black);
    QPainter painter(&aux);
    painter.drawImage(QPoint(0, 0), m_picture, QRect(x, y, width, height));
    // Painting has to be finished before the image is saved.
    painter.end();
    SaveBitmap(aux, fileName);
}

void QorImage::SaveToFile(const QString& fileName) const
{
    SaveBitmap(Picture(), fileName);
}

// Width and height come in as the picture's size and go out as the size of the largest centred
// part with the target's proportions; x and y give its corner. A 300 by 200 picture for a 200 by
// 100 target has ratio 1.5 against 2, so the height becomes 200 * 0.75 = 150 and y 25. Both
// heights must be above zero unless the target is square.
void QorImage::RetainAspectRatio(double targetWidth, double targetHeight, double& x, double& y, double& width,
                                 double& height)
{
    x = 0;
    y = 0;
    // A square target needs no division: 300 by 200 becomes 200 by 200 at x 50.
    if (targetWidth == targetHeight) {
        if (width > height) {
            x = (width - height) / 2;
            width = height;
        } else if (width < height) {
            y = (height - width) / 2;
            height = width;
        }
        return;
    }
    const double target = targetWidth / targetHeight;
    const double picture = width / height;
    if (picture > target) {
        const double cropped = width * (target / picture);
        x = (width - cropped) / 2;
        width = cropped;
    } else if (picture < target) {
        const double cropped = height * (picture / target);
        y = (height - cropped) / 2;
        height = cropped;
    }
}

namespace {

// Sets every pixel of the box to the colour that the function makes of its old colour.
template <typename Change> void ChangeEveryPixel(QImage& box, Change change)
{
    if (box.isNull())
        return;
    // The rows are read as QRgb below, which needs 32 bits per pixel with colours not
    // premultiplied by alpha. Transparency is kept if the picture has it.
    if (box.format() != QImage::Format_RGB32 && box.format() != QImage::Format_ARGB32)
        box = box.convertToFormat(box.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < box.height(); ++y) {
        // Asking for a writable row detaches the image, so other copies that share its pixels stay
        // as they are.
        QRgb* row = reinterpret_cast<QRgb*>(box.scanLine(y));
        for (int x = 0; x < box.width(); ++x) {
            const int value = change(row[x]);
            // One value serves all three channels, so the result is a grey whatever the function
            // gives; alpha is carried over.
            row[x] = qRgba(value, value, value, qAlpha(row[x]));
        }
    }
}

} // namespace

void QorImage::GreyImage(QImage& box)
{
    // A plain mean, not weighted by brightness: pure red, green and blue all become 85.
    ChangeEveryPixel(box, [](QRgb colour) { return (qRed(colour) + qGreen(colour) + qBlue(colour)) / 3; });
}

void QorImage::DitherImage(QImage& box)
{
    GreyImage(box);
    // After the greying all channels are equal, so red stands for the brightness. It is a fixed
    // threshold without spreading the error: 127 turns black, 128 white.
    ChangeEveryPixel(box, [](QRgb colour) { return qRed(colour) < 128 ? 0 : 255; });
}

void QorImage::Resize(const QSize& controlSize)
{
    // Just the size is stored; SourceRect works out the crop from it at each painting.
    m_controlSize = controlSize;
    RedrawImage();
}

QRectF QorImage::SourceRect() const
{
    double x = 0;
    double y = 0;
    double width = m_picture.width();
    double height = m_picture.height();
    // Without a picture or a control area there are no proportions to compare, and the division
    // could be by zero; the whole picture is then the source.
    if (!m_picture.isNull() && !m_controlSize.isEmpty())
        RetainAspectRatio(m_controlSize.width(), m_controlSize.height(), x, y, width, height);
    return QRectF(x, y, width, height);
}

void QorImage::Paint(QPainter& painter) const
{
    const QRect control(QPoint(0, 0), m_controlSize);
    // Comes before the picture check, because m_picture is null in this state. The silhouette is
    // stretched to the control, not cropped.
    if (m_showsNoPhoto) {
        painter.drawImage(control, NoPhotoPicture());
        return;
    }
    // Tests the picture and not m_hasImage, so the crossed-out placeholder is painted as well.
    if (m_picture.isNull() || control.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRectF(control), m_picture, SourceRect());
    painter.restore();
}

const QImage& QorImage::NoPhotoPicture()
{
    // Drawn at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const QImage picture = DrawNoPhoto();
    return picture;
}

const QImage& QorImage::NoImagePicture()
{
    static const QImage picture = DrawNoImage();
    return picture;
}
