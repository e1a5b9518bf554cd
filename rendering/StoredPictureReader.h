// Reads the photo kept in a binary database field, in whichever form its writer left it: a bare
// JPEG file; an object wrapped the way a desktop database wraps embedded objects (a packaged
// file, a paint bitmap, a device-independent bitmap); or an image record, a 30-byte header with
// its type at offset 16 followed by a JPEG, a bitmap file or a picture that the support library
// decompresses. Everything is decoded in memory except the compressed pictures, which the
// support library writes to a file of its own in the private temporary folder.
//
// Every offset and length read from the bytes is checked against them before it is used, so any
// damaged or hostile value ends as a failure, never as a read outside the buffer.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>

struct StoredPicture
{
    enum class Outcome
    {
        Empty,    // the field holds no bytes
        Picture,  // picture holds what the field shows
        Message,  // a form that is known but not shown; text is the operator's message
        Failure,  // the bytes cannot be shown; text says why
        Declined, // the support library refused a compressed record: nothing to show or say
    };

    Outcome outcome = Outcome::Empty;
    QImage picture;
    QString text;
};

class StoredPictureReader
{
public:
    enum class Kinds
    {
        Every,      // every form above
        RecordsOnly // image records only: bare JPEGs and wrapped objects are read as records too
    };

    // Pictures with more pixels than this are refused before they are decoded (as the support
    // library refuses them).
    static constexpr qint64 MaxPixels = qint64(1) << 26;

    static StoredPicture Read(const QByteArray& bytes, Kinds kinds);
};
