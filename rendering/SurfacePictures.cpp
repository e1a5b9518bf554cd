// The drawing surface's picture members: clip modes, pictures from an image holder or a file
// (through the bitmap cache), transparent copies in tiles, and metafile files.
#include "rendering/Surface.h"

#include "foundation/LbxError.h"
#include "foundation/NumberHelpers.h"
#include "foundation/ProgramValues.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/UTILFiles.h"
#include "rendering/BitmapCache.h"
#include "rendering/PictureFiles.h"
#include "rendering/QorImage.h"
#include "rendering/Storage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>

namespace {

constexpr int TileSize = 100;

QString NoImageFile()
{
    return ProgramValues::ProgramFolder() + QStringLiteral("NoImage.gif");
}

// The picture file to draw for a name: the file itself, the file in its folder whose name differs
// only in letter case (a folder copied from a system that ignores case), or the no-image picture.
QString ExistingPicture(const QString& fileName)
{
    if (fileName.isEmpty())
        return NoImageFile();
    if (UTIL::FileExists(fileName))
        return fileName;
    const QFileInfo info(fileName);
    const QString found = PictureFiles::FindInFolder(info.path() + u'/', info.fileName());
    return found.isEmpty() ? NoImageFile() : found;
}

bool EndsWithUpper(const QString& fileName, const QString& extension)
{
    return fileName.size() > 4 && fileName.right(4).toUpper() == extension;
}

void ShowMessage(const QString& text)
{
    RUtils::ShowInfo(text, QCoreApplication::applicationName());
}

// The picture with every pixel of the colour made fully transparent.
QImage WithoutColour(const QImage& picture, QRgb colour)
{
    QImage masked = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = colour & RGB_MASK;
    for (int y = 0; y < masked.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x) {
            if ((line[x] & RGB_MASK) == key)
                line[x] = 0;
        }
    }
    return masked;
}

} // namespace

void Surface::ModifyForClipMode(qint16& srcX, qint16& srcY, qint16& srcW, qint16& srcH, qint16& dstX, qint16& dstY,
                                qint16& dstW, qint16& dstH, qint32 clipMode)
{
    if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0)
        return;
    const double rs = double(srcW) / srcH;
    const double rd = double(dstW) / dstH;
    if (RUtils::NearlyEqual(Variant(rs), Variant(rd)))
        return;
    if (clipMode == CropToFill) {
        if (rs > rd) {
            const double newW = srcW * rd / rs;
            srcX = RoundToInteger((srcW - newW) / 2);
            srcW = RoundToInteger(newW);
        } else {
            const double newH = srcH * rs / rd;
            srcY = RoundToInteger((srcH - newH) / 2);
            srcH = RoundToInteger(newH);
        }
    } else if (clipMode == FitInside) {
        if (rs < rd) {
            const double newW = dstW * rs / rd;
            dstX = RoundToInteger(dstX + (dstW - newW) / 2);
            dstW = RoundToInteger(newW);
        } else {
            const double newH = dstH * rd / rs;
            dstY = RoundToInteger(dstY + (dstH - newH) / 2);
            dstH = RoundToInteger(newH);
        }
    }
}

std::vector<QRect> Surface::TransparentTiles(const QRect& destination)
{
    std::vector<QRect> tiles;
    for (int top = 0; top < destination.height(); top += TileSize) {
        const int height = qMin(destination.height() - top, TileSize);
        for (int left = 0; left < destination.width(); left += TileSize) {
            const int width = qMin(destination.width() - left, TileSize);
            tiles.emplace_back(destination.x() + left, destination.y() + top, width, height);
        }
    }
    return tiles;
}

void Surface::DrawPictureFromCtrl(double x, double y, double w, double h, const QorImage& control, qint32 clipMode,
                                  bool transparent, bool automaticColour, qint32 transparentColour)
{
    qint16 dstX = RoundToInteger(ToPixelX(x));
    qint16 dstY = RoundToInteger(ToPixelY(y));
    qint16 dstW = RoundToInteger(ToPixelSizeX(w));
    qint16 dstH = RoundToInteger(ToPixelSizeY(h));
    qint16 srcX = 0;
    qint16 srcY = 0;
    qint16 srcW = control.ImageWidth();
    qint16 srcH = control.ImageHeight();
    ModifyForClipMode(srcX, srcY, srcW, srcH, dstX, dstY, dstW, dstH, clipMode);
    QPainter* painter = Prepared();
    if (painter == nullptr || dstW <= 0 || dstH <= 0)
        return;
    const QRect destination(dstX, dstY, dstW, dstH);
    QImage& scratch = Storage::Instance().BrlTemp();

    if (!transparent) {
        if (!m_isPrinter && !m_minimisePrinterObject) {
            control.StrechBltSection(*painter, dstX, dstY, dstW, dstH, srcX, srcY, srcW, srcH);
            return;
        }
        // The printer gets the unscaled picture and scales it itself. A whole opaque picture goes
        // as the holder's own image, which a PDF document stores once however many cards draw it
        // (it knows the image by its cache key); a section, or a picture with transparency, is
        // copied onto white first.
        const QImage& picture = control.Picture();
        const bool ownImage =
            srcX == 0 && srcY == 0 && srcW == picture.width() && srcH == picture.height() && !picture.hasAlphaChannel();
        if (!ownImage) {
            scratch = QImage(qMax<int>(srcW, 1), qMax<int>(srcH, 1), QImage::Format_RGB32);
            scratch.fill(Qt::white);
            QPainter scratchPainter(&scratch);
            control.StrechBltSection(scratchPainter, 0, 0, srcW, srcH, srcX, srcY, srcW, srcH);
        }
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform, !m_minimisePrinterObject);
        painter->drawImage(destination, ownImage ? picture : scratch);
        painter->restore();
        return;
    }

    const qint32 colour = automaticColour ? control.GetPixelCol(0, 0) : transparentColour;
    scratch = QImage(dstW, dstH, QImage::Format_RGB32);
    scratch.fill(Qt::white);
    {
        QPainter scratchPainter(&scratch);
        control.StrechBltSection(scratchPainter, 0, 0, dstW, dstH, srcX, srcY, srcW, srcH);
    }
    const QImage masked = WithoutColour(scratch, ToColour(colour).rgb());
    for (const QRect& tile : TransparentTiles(destination))
        painter->drawImage(tile.topLeft(), masked, tile.translated(-destination.topLeft()));
}

void Surface::DrawPicture(double x, double y, double w, double h, const QString& fileName, qint32 clipMode,
                          bool transparent, bool automaticColour, qint32 transparentColour)
{
    if (EndsWithUpper(fileName, QStringLiteral(".WMF")) || EndsWithUpper(fileName, QStringLiteral(".EMF"))) {
        DrawMetafile(x, y, w, h, fileName);
        return;
    }
    try {
        const QString source = ExistingPicture(fileName);
        const QorImage* holder = BitmapCache::Instance().GetCachedEntry(source).Bitmap();
        if (holder == nullptr || holder->IsBlank())
            return;
        DrawPictureFromCtrl(x, y, w, h, *holder, clipMode, transparent, automaticColour, transparentColour);
    } catch (const LbxError& error) {
        ShowMessage(QStringLiteral("Error drawing image ") + fileName + QStringLiteral(": ") + error.Description());
    } catch (const std::exception& error) {
        ShowMessage(QStringLiteral("Error drawing image ") + fileName + QStringLiteral(": ") +
                    QString::fromLocal8Bit(error.what()));
    }
}

void Surface::DrawMetafile(double x, double y, double w, double h, const QString& fileName)
{
    if (!UTIL::FileExists(fileName)) {
        DrawPicture(x, y, w, h, NoImageFile(), StretchToFill, false, false, 0);
        return;
    }
    if (EndsWithUpper(fileName, QStringLiteral(".WMF"))) {
        ShowMessage(QStringLiteral("WMF not supported"));
        return;
    }
    // No picture library of this system plays enhanced metafiles, so the file is reported as one
    // that cannot be opened.
    ShowMessage(fileName);
}
