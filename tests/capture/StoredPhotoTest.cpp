// A photo stored with a visitor by each writer of image records reads back into the image
// holder, on both engines.
#include "database/DatabaseFixture.h"
#include "rendering/StoredPictureSamples.h"

#include "database/VisitorData.h"
#include "foundation/LbxUtilsImageRecord.h"
#include "rendering/QorImage.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

// Writes one JPEG file, turns it into an image record by two routes, and sends each record through
// the visitor's database row and back into an image holder. The stored bytes must be identical to
// the record, while the displayed picture is compared by size and one colour, as JPEG is lossy.
class StoredPhotoTest : public DatabaseTest
{
};

TEST_P(StoredPhotoTest, APhotoStoredWithSaveVisitorImageReadsBack)
{
    const QImage picture = StoredPictureSamples::Quarters(80, 60);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("lbxtemp.jpg"));
    {
        // The inner block closes the file, so all bytes are on disk before the two writers read
        // it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(StoredPictureSamples::JpegFile(picture));
    }
    QByteArray saved;
    QorImage::SaveJPGToField(file, saved);
    const QByteArray built = LbxUtils::FileToImageRecord(file);

    for (const QByteArray& record : {saved, built}) {
        VisitorData visitor;
        ASSERT_TRUE(visitor.Load(AddVisitor(QStringLiteral("Khan!Imran"))));
        visitor.SaveVisitorImage(record);
        const std::optional<QByteArray> stored = visitor.LoadVisitorImage();
        // Compared as optionals, so a missing image fails here too.
        ASSERT_EQ(stored, std::optional<QByteArray>(record));

        QorImage holder;
        holder.DisplayADOField(stored);
        ASSERT_FALSE(holder.IsBlank()) << Messages().toStdString();
        const QImage shown = holder.Picture();
        ASSERT_EQ(shown.size(), picture.size());
        // In an 80x60 picture (60, 45) is the middle of the lower right quarter, well away from
        // the edges where JPEG blends neighbouring colours. Each channel may be off by 24.
        const QRgb expected = StoredPictureSamples::QuarterColour(80, 60, 60, 45);
        EXPECT_LE(std::abs(qRed(shown.pixel(60, 45)) - qRed(expected)), 24);
        EXPECT_LE(std::abs(qGreen(shown.pixel(60, 45)) - qGreen(expected)), 24);
        EXPECT_LE(std::abs(qBlue(shown.pixel(60, 45)) - qBlue(expected)), 24);
    }
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, StoredPhotoTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
