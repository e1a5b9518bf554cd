// The disc burner over libburn and libisofs, burning to an image file through a "stdio:"
// pseudo-drive: the codes a burn reports come in order and end at 7, and the image read back with
// libisofs holds the file byte for byte under its Joliet name, with the volume label; a drive
// whose media is not blank reports 6 and starts nothing.
#include "staff/LibburnBurner.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <libisofs/libisofs.h>

namespace {

// The codes of one burn, each change once, until the burner is no longer busy.
QList<qint32> BurnCodes(DiscBurner& burner)
{
    QList<qint32> codes{burner.Status()};
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
        qint32 done = 0;
        qint32 total = 0;
        const qint32 code = burner.GetBurnStatus(done, total);
        if (code != codes.last())
            codes << code;
        if (!burner.IsBusy())
            break;
        QThread::msleep(20);
    }
    return codes;
}

struct ImageContent
{
    QString label;
    bool joliet = false;
    QByteArray file;
};

ImageContent ReadImage(const QString& path, const char* fileName)
{
    ImageContent content;
    IsoDataSource* source = nullptr;
    if (iso_data_source_new_from_file(QFile::encodeName(path).constData(), &source) < 0)
        return content;
    IsoReadOpts* options = nullptr;
    iso_read_opts_new(&options, 0);
    iso_read_opts_set_preferjoliet(options, 1);
    IsoImage* image = nullptr;
    iso_image_new("read", &image);
    IsoReadImageFeatures* features = nullptr;
    if (iso_image_import(image, source, options, &features) >= 0) {
        content.label = QString::fromLatin1(iso_image_get_volume_id(image));
        content.joliet = iso_read_image_features_has_joliet(features);
        IsoNode* node = nullptr;
        if (iso_tree_path_to_node(image, fileName, &node) == 1 && iso_node_get_type(node) == LIBISO_FILE) {
            IsoStream* stream = iso_file_get_stream(reinterpret_cast<IsoFile*>(node));
            if (iso_stream_open(stream) >= 0) {
                char buffer[65536];
                int read = 0;
                while ((read = iso_stream_read(stream, buffer, sizeof buffer)) > 0)
                    content.file.append(buffer, read);
                iso_stream_close(stream);
            }
        }
        iso_read_image_features_destroy(features);
    }
    iso_image_unref(image);
    iso_read_opts_free(options);
    iso_data_source_unref(source);
    return content;
}

TEST(LibburnBurnerTest, ABurnToAnImageFileHoldsTheFileAndTheLabel)
{
    QTemporaryDir folder;
    const QString export_ = folder.filePath(QStringLiteral("lbxcd.db"));
    QByteArray bytes;
    for (int k = 0; k < 300000; ++k)
        bytes.append(char(k * 7 % 251));
    {
        QFile file(export_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const QString imagePath = folder.filePath(QStringLiteral("disc.iso"));
    std::unique_ptr<LibburnBurner> burner = LibburnBurner::Open(QStringLiteral("stdio:") + imagePath);
    ASSERT_TRUE(burner);
    EXPECT_TRUE(burner->IsReady());
    burner->AddFile(export_);
    EXPECT_EQ(burner->Status(), DiscBurner::Preparing);
    burner->Burn(QStringLiteral("05MAR2026"));
    QList<qint32> codes{DiscBurner::Preparing};
    codes << BurnCodes(*burner);
    // In order, each at most once: preparing, started, in progress, final steps, complete.
    const QList<qint32> order{4, 1, 5, 3, 7};
    qsizetype at = 0;
    for (qint32 code : codes) {
        const qsizetype found = order.indexOf(code, at);
        ASSERT_GE(found, 0) << "code " << code << " out of order";
        at = found;
    }
    EXPECT_EQ(codes.last(), DiscBurner::Complete);
    burner->Reset();
    qint32 done = 0;
    qint32 total = 0;
    EXPECT_EQ(burner->GetBurnStatus(done, total), DiscBurner::Idle);
    burner.reset();
    const ImageContent content = ReadImage(imagePath, "/lbxcd.db");
    EXPECT_EQ(content.label, QStringLiteral("05MAR2026"));
    EXPECT_TRUE(content.joliet);
    EXPECT_TRUE(content.file == bytes) << content.file.size();

    // A drive whose media is written full is not ready, and a burn there reports 6.
    burner = LibburnBurner::Open(QStringLiteral("stdio:") + imagePath);
    ASSERT_TRUE(burner);
    burner->TreatMediaAsFull();
    EXPECT_FALSE(burner->IsReady());
    burner->AddFile(export_);
    burner->Burn(QStringLiteral("06MAR2026"));
    EXPECT_EQ(burner->GetBurnStatus(done, total), DiscBurner::NoMedia);
    EXPECT_FALSE(burner->IsBusy());
    burner.reset();
    EXPECT_EQ(ReadImage(imagePath, "/lbxcd.db").label, QStringLiteral("05MAR2026")) << "nothing was written";
}

TEST(LibburnBurnerTest, NoDriveAtTheAddressGivesNoBurner)
{
    EXPECT_FALSE(LibburnBurner::Open(QStringLiteral("/dev/no-such-drive")));
}

} // namespace
