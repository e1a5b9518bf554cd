// The stored photo reader on any field value, with every form recognised and with image records
// only: each value gives a picture within the size limit, a message, a failure with its reason,
// or the support library's refusal, and reads no byte outside the value. The support library
// beside the harness decodes the compressed records.
#include "FuzzSupport.h"
#include "rendering/StoredPictureReader.h"

#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of exactly the input's size, so that the sanitizers see any read beyond it.
    const QByteArray bytes = FuzzSupport::Bytes(data, size);
    for (const auto kinds : {StoredPictureReader::Kinds::Every, StoredPictureReader::Kinds::RecordsOnly}) {
        const StoredPicture read = StoredPictureReader::Read(bytes, kinds);
        switch (read.outcome) {
        case StoredPicture::Outcome::Empty:
            FuzzSupport::Check(size == 0, "only a value without bytes is empty");
            break;
        case StoredPicture::Outcome::Picture:
            FuzzSupport::Check(!read.picture.isNull(), "a shown picture has pixels");
            FuzzSupport::Check(qint64(read.picture.width()) * read.picture.height() <= StoredPictureReader::MaxPixels,
                               "a shown picture keeps the size limit");
            break;
        case StoredPicture::Outcome::Message:
        case StoredPicture::Outcome::Failure:
            FuzzSupport::Check(!read.text.isEmpty(), "a message or failure says something");
            break;
        case StoredPicture::Outcome::Declined:
            break;
        }
    }
    return 0;
}
