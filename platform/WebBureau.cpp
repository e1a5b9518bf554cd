/*
 * Re-encodes a BMP file as a JPEG through Qt's image reader and writer, and hands out the
 * converter only while a process-wide flag is set and Qt lists a JPEG writer.
 */
#include "platform/WebBureau.h"

#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <stdexcept>

namespace {

constexpr int JpegQuality = 90;

bool g_registered = true;

[[noreturn]] void Fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

} // namespace

std::unique_ptr<WebBureau> WebBureau::Create()
{
    if (!g_registered || !QImageWriter::supportedImageFormats().contains("jpeg"))
        return nullptr;
    // std::make_unique cannot reach the private constructor, so the object is made with new.
    return std::unique_ptr<WebBureau>(new WebBureau());
}

void WebBureau::SetRegistered(bool registered)
{
    g_registered = registered;
}

void WebBureau::ConvertBmpJpg(const QString& bitmapPath, const QString& jpegPath)
{
    QImageReader reader(bitmapPath, "bmp");
    const QImage picture = reader.read();
    // This check comes before the writer touches the target, so an unreadable bitmap leaves an
    // existing JPEG as it was.
    if (picture.isNull())
        Fail(QStringLiteral("Cannot read the bitmap \"%1\": %2").arg(bitmapPath, reader.errorString()));
    QImageWriter writer(jpegPath, "jpeg");
    writer.setQuality(JpegQuality);
    if (!writer.write(picture))
        Fail(QStringLiteral("Cannot write the JPEG file \"%1\": %2").arg(jpegPath, writer.errorString()));
}
