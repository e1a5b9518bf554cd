// Moving pictures into and out of the program's image holders, which are QImage values here:
// loading a file, copying a picture at a given pixel size, saving as JPEG, and rotating.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>

namespace ImageExpress {

// Loads the picture file into the image, its format told by the file name's extension or, when
// that fails, by the file's contents. True when a picture was loaded; otherwise the image is left
// as it was.
bool LoadFileIntoImage(const QString& filePath, QImage& image);

// The source's picture scaled to the target's own size in pixels (the size of the control that
// shows it), aspect not kept.
void CopyPictureIntoImage(const QImage& source, QImage& target, const QSize& targetSize);

// Writes the image to the file as a JPEG, whatever the file's extension. Throws LbxError when the
// file cannot be written.
void SaveImageToFile(const QImage& image, const QString& filePath);

// Puts the picture into the image rotated clockwise by the angle in degrees; the image grows to
// hold the whole rotated picture.
void RotatePicture(const QImage& picture, qint16 angle, QImage& image);

// Puts the picture into the image.
void SetImagePicture(const QImage& picture, QImage& image);

} // namespace ImageExpress
