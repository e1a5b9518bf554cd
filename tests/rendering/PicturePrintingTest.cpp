// Pictures printed card after card into one PDF document: a picture drawn whole is stored once
// per document, however many cards show it, so that a job of many cards stays about the size of
// one card. The test prints the figures of a 100-card job (bytes and time per card).
#include "PdfFilePrinter.h"
#include "PictureFixture.h"
#include "foundation/LbxError.h"
#include "layout/ElementTestSupport.h"
#include "layout/Layout.h"
#include "rendering/BitmapElement.h"
#include "rendering/LayoutDrawing.h"
#include "rendering/Printer.h"
#include "rendering/Surface.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>

namespace {

// A photo-like picture: a gradient with noise, which no encoder shrinks to nothing.
QImage PhotoLike(int width, int height, quint32 seed)
{
    QImage picture(width, height, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int noise = int(random.bounded(48));
            line[x] = qRgb((x * 255 / width + noise) % 256, (y * 255 / height + noise) % 256, (x + y + noise) % 256);
        }
    }
    return picture;
}

class PicturePrintingTest : public PictureTesting::PictureFixture
{
protected:
    void SetUp() override
    {
        PictureFixture::SetUp();
        PictureTesting::WritePicture(Folder() + "photo.png", PhotoLike(300, 400, 1));
        PictureTesting::WritePicture(Folder() + "logo.png", PhotoLike(400, 150, 2));
        AddPicture(Folder() + "photo.png", 4, 12, 25, 33);
        AddPicture(Folder() + "logo.png", 32, 4, 50, 18);
    }

    void AddPicture(const QString& file, double x, double y, double width, double height)
    {
        auto bitmap = std::make_shared<BitmapElement>();
        bitmap->SetFilename(file);
        ElementTesting::PlaceAt(*bitmap, x, y, width, height);
        m_layout.AddElement(bitmap);
    }

    struct Job
    {
        qint64 bytes = 0;
        double millisecondsPerCard = 0;
    };

    // Prints the card the number of times into a new PDF file, one page each.
    Job PrintCards(int cards)
    {
        const QString path = Folder() + QStringLiteral("job%1.pdf").arg(cards);
        QElapsedTimer timer;
        timer.start();
        {
            PdfFilePrinter printer(path, QPageSize(QSizeF(85.6, 53.98), QPageSize::Millimeter), 300);
            for (int card = 0; card < cards; ++card) {
                if (card > 0)
                    printer.NewPage();
                Surface surface;
                surface.SetPrinter(printer, false, false);
                LayoutDrawing::DrawIntoSurface(m_layout, surface, 1);
                surface.Finished();
            }
            printer.EndDoc();
        }
        return Job{QFileInfo(path).size(), double(timer.elapsed()) / cards};
    }

    Layout m_layout;
};

TEST_F(PicturePrintingTest, PicturesAreStoredOncePerDocument)
{
    const Job one = PrintCards(1);
    const Job hundred = PrintCards(100);
    std::cout << "[ figures  ] 1 card: " << one.bytes << " bytes; 100 cards: " << hundred.bytes << " bytes, "
              << hundred.millisecondsPerCard << " ms per card\n";
    ASSERT_GT(one.bytes, 0);
    // A page without its pictures takes well under 4 KB: the drawing commands and the page object.
    EXPECT_LT(hundred.bytes, 2 * one.bytes + 99 * 4096) << "each card stored its pictures again";
}

} // namespace
