#include "rendering/QorImage.h"

#include "foundation/LbxError.h"

#include <QPainter>

void QorImage::RequirePicture() const
{
    if (IsBlank())
        throw LbxError(NoPictureError, QStringLiteral("Invalid picture"));
}

qint16 QorImage::ImageWidth() const
{
    RequirePicture();
    return qint16(qMin(m_picture.width(), 32767));
}

qint16 QorImage::ImageHeight() const
{
    RequirePicture();
    return qint16(qMin(m_picture.height(), 32767));
}

qint32 QorImage::GetPixelCol(qint32 x, qint32 y) const
{
    RequirePicture();
    if (!m_picture.valid(x, y))
        throw LbxError(LbxError::SubscriptOutOfRange);
    const QRgb pixel = m_picture.pixel(x, y);
    return qint32(qRed(pixel) | (qGreen(pixel) << 8) | (qBlue(pixel) << 16));
}

void QorImage::StrechBltSection(QPainter& painter, qint32 dstX, qint32 dstY, qint32 dstW, qint32 dstH, qint32 srcX,
                                qint32 srcY, qint32 srcW, qint32 srcH) const
{
    if (IsBlank() || dstW <= 0 || dstH <= 0 || srcW <= 0 || srcH <= 0)
        return;
    painter.save();
    // Colour-on-colour stretching: whole pixels repeated or dropped, never blended.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(dstX, dstY, dstW, dstH), m_picture, QRect(srcX, srcY, srcW, srcH));
    painter.restore();
}
