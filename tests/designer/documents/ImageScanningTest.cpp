// Scanning into a photo element: the scanned file's name beside the design, and the element
// taking the picture only when the scan saved one.
#include "DesignerTestSupport.h"

#include "designer/documents/ImageScanning.h"
#include "platform/ScannerDevice.h"
#include "rendering/BitmapCache.h"
#include "rendering/ImageElement.h"
#include "rendering/Storage.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <stdexcept>

using namespace DesignerTesting;

namespace {

// A scanner that hands over one picture of a colour, or fails.
class ColourScanner : public ScannerDevice
{
public:
    bool SelectSource() override { return true; }
    void OpenDSM() override {}
    int DataSourceCount() override { return 1; }
    // The callback runs before this returns, so a scan is complete once StartSession is back. A
    // failing scanner throws before the callback and so never hands over a picture.
    void StartSession(const std::function<void(bool& cancel)>& postScan) override
    {
        if (fails)
            throw std::runtime_error("the scanner is jammed");
        bool cancel = false;
        postScan(cancel);
    }
    void CloseSession() override {}
    void SaveFile(const QString& fileName) override
    {
        // The picture is one flat colour, so the pixel at (20, 15), the middle of 40 by 30, stands
        // for the whole of it.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(colour);
        if (!picture.save(fileName, "JPEG"))
            throw std::runtime_error("cannot save");
    }
    void SetSaveJPGLumFactor(int) override {}
    void SetSaveJPGChromFactor(int) override {}

    QColor colour = Qt::red;
    bool fails = false;
};

class ImageScanningTest : public DesignerFixture
{
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        // Storage takes ownership of the scanner. The plain pointer is kept so that a test can
        // change the colour or make the scanner fail later, and must not be used once Storage has
        // let go of it.
        auto scanner = std::make_unique<ColourScanner>();
        m_scanner = scanner.get();
        Storage::Instance().SetScanner(std::move(scanner));
        // ScanImage is given only the element, so the element has to be in a layout for the
        // design's file to be found.
        m_layout.AddElement(m_image);
    }
    // Storage is shared through Instance(), so what a test put there has to be taken out again.
    void TearDown() override { Storage::Unload(); }

    // The element's design saved in a folder whose name has a dot of its own.
    QString SaveDesign()
    {
        // The folder must exist before the layout can be saved in it.
        EXPECT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("cards.v2")));
        const QString file = PathIn(QStringLiteral("cards.v2/pass.bnl"));
        m_layout.SaveTo(file);
        return file;
    }

    Layout m_layout;
    std::shared_ptr<ImageElement> m_image = std::make_shared<ImageElement>();
    ColourScanner* m_scanner = nullptr;
};

} // namespace

TEST(ImageScanningNames, TheScannedFileSitsBesideTheDesignUnderItsName)
{
    const struct
    {
        const char* design;
        const char* scanned;
    } cases[] = {
        {"/cards/pass.bnl", "/cards/pass.Scanned.jpg"},
        {"/cards.v2/pass.bnl", "/cards.v2/pass.Scanned.jpg"},
        {"/cards.v2/pass", "/cards.v2/pass.Scanned.jpg"},
        {"/cards/staff.pass.bnt", "/cards/staff.pass.Scanned.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImageScanning::ScannedFileFor(QString::fromUtf8(c.design)), QString::fromUtf8(c.scanned)) << c.design;
}

TEST_F(ImageScanningTest, AScanBecomesTheElementsPictureAndReplacesTheLastScan)
{
    // The design is saved first because the scanned file takes its folder and name from the
    // design's file.
    const QString design = SaveDesign();
    const QString scanned = PathIn(QStringLiteral("cards.v2/pass.Scanned.jpg"));
    ASSERT_TRUE(ImageScanning::ScanImage(*m_image));
    EXPECT_EQ(m_image->PictureFile(), scanned);
    EXPECT_FALSE(m_image->UsesStandardPicture());
    // JPEG is lossy, so the red is tested against 200 and not for exactly 255.
    EXPECT_GT(qRed(QImage(scanned).pixel(20, 15)), 200);

    // The cached picture of that name is forgotten, so the next scan is what gets drawn.
    BitmapCache::Instance().GetCachedEntry(scanned);
    // This proves the entry was in the cache; without it the check after the second scan could
    // pass on a cache that never held the picture.
    ASSERT_TRUE(BitmapCache::Instance().Contents().contains(scanned));
    m_scanner->colour = Qt::blue;
    ASSERT_TRUE(ImageScanning::ScanImage(*m_image));
    EXPECT_GT(qBlue(QImage(scanned).pixel(20, 15)), 200);
    EXPECT_FALSE(BitmapCache::Instance().Contents().contains(scanned));
    // Hidden files are listed too, so a working file left behind by a scan would show up. The sort
    // puts "pass.Scanned.jpg" first because capital letters come before small ones.
    QStringList files = QDir(PathIn(QStringLiteral("cards.v2"))).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    EXPECT_EQ(files, (QStringList{QStringLiteral("pass.Scanned.jpg"), QStringLiteral("pass.bnl")}));
    Q_UNUSED(design);
}

TEST_F(ImageScanningTest, AFailedScanKeepsTheElementAndTheOldPicture)
{
    SaveDesign();
    const QString scanned = PathIn(QStringLiteral("cards.v2/pass.Scanned.jpg"));
    ASSERT_TRUE(ImageScanning::ScanImage(*m_image));
    // The element goes back to the standard picture, so a failed scan that still set the file
    // would be noticed.
    m_image->PickStandardImage();
    // The scanner now throws from StartSession, and ScanImage has to turn that into a plain false.
    m_scanner->fails = true;
    EXPECT_FALSE(ImageScanning::ScanImage(*m_image));
    EXPECT_TRUE(m_image->UsesStandardPicture());
    EXPECT_GT(qRed(QImage(scanned).pixel(20, 15)), 200) << "the earlier scan stays";
}

TEST_F(ImageScanningTest, ADesignWithoutAFileIsNotScannedInto)
{
    // The scanner works in this test; the refusal comes from the layout never having been saved,
    // which leaves no name for the scanned file.
    EXPECT_FALSE(ImageScanning::ScanImage(*m_image));
    EXPECT_TRUE(m_image->UsesStandardPicture());
}
