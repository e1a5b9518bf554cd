// An image holder: the picture that an image field shows (a visitor's or a staff member's photo)
// or that a bitmap-cache entry keeps, with the members that the drawing surface calls on it. It
// has no window of its own; the capture windows show its picture.
#pragma once

#include <QImage>
#include <QtGlobal>

class QPainter;

class QorImage
{
public:
    // Error number of the size and pixel members on a holder without a picture.
    static constexpr int NoPictureError = 481;

    explicit QorImage(qint16 index = 0) : m_index(index) {}

    // The holder's index among the holders of its kind (the bitmap cache numbers them).
    qint16 Index() const { return m_index; }

    // True while no picture is held.
    bool IsBlank() const { return m_picture.isNull(); }
    // Takes the picture; a null picture makes the holder blank again.
    void SetPicture(const QImage& picture) { m_picture = picture; }
    const QImage& Picture() const { return m_picture; }

    // The picture's size in pixels; throw LbxError (481) when the holder is blank.
    qint16 ImageWidth() const;
    qint16 ImageHeight() const;
    // The colour of the pixel at (x, y) as 0x00BBGGRR; throws LbxError (481) when blank and
    // (subscript out of range) outside the picture.
    qint32 GetPixelCol(qint32 x, qint32 y) const;

    // Copies the source section of the picture (picture pixels) into the destination rectangle
    // of the painter's device, stretched without smoothing, as a plain source copy.
    void StrechBltSection(QPainter& painter, qint32 dstX, qint32 dstY, qint32 dstW, qint32 dstH, qint32 srcX,
                          qint32 srcY, qint32 srcW, qint32 srcH) const;

private:
    void RequirePicture() const;

    qint16 m_index;
    QImage m_picture;
};
