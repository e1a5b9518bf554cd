// Scanning into a photo element of a saved design with the scanner the designer installs, on
// SANE's "test" backend, and with no scanner device at all.
#include "designer/documents/ImageScanning.h"

#include "../platform/SaneConfiguration.h"
#include "DesignerTestSupport.h"
#include "DesignerWidgetsSupport.h"
#include "rendering/ImageElement.h"

#include <QDir>
#include <QImage>

namespace {

class DesignerScanningTest : public DesignerTesting::DesignerFixture
{
protected:
    // The designer started under the SANE configuration, with a saved design holding one photo
    // element, in a folder whose name has a dot of its own.
    void Start()
    {
        m_program = DesignerTesting::StartDesigner(PathIn(QStringLiteral("brinlay")));
        Layout& design = m_program->GetDesignWindows().front()->Model().Design();
        design.AddElement(m_image);
        ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("cards.v2")));
        design.SaveTo(PathIn(QStringLiteral("cards.v2/pass.bnl")));
    }
    void TearDown() override
    {
        m_program.reset();
        DesignerFixture::TearDown();
    }

    std::shared_ptr<ImageElement> m_image = std::make_shared<ImageElement>();
    std::unique_ptr<DesignerProgram> m_program;
};

TEST_F(DesignerScanningTest, TheTestBackendsPictureGoesBesideTheDesign)
{
    SaneConfiguration configuration("test\n");
    Start();
    ASSERT_TRUE(ImageScanning::ScanImage(*m_image));
    const QString scanned = PathIn(QStringLiteral("cards.v2/pass.Scanned.jpg"));
    EXPECT_EQ(m_image->PictureFile(), scanned);
    const QImage picture(scanned);
    EXPECT_NEAR(picture.width(), 236, 2);
    EXPECT_FALSE(picture.allGray());
    EXPECT_TRUE(m_notifier.Messages().empty());
}

TEST_F(DesignerScanningTest, WithoutAScannerTheElementIsUnchanged)
{
    SaneConfiguration configuration("");
    Start();
    EXPECT_FALSE(ImageScanning::ScanImage(*m_image));
    EXPECT_TRUE(m_image->UsesStandardPicture());
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages()[0].text, QStringLiteral("No scanner devices found."));
    EXPECT_EQ(m_notifier.Messages()[0].title, QStringLiteral("Scan"));
    EXPECT_FALSE(QFileInfo::exists(PathIn(QStringLiteral("cards.v2/pass.Scanned.jpg"))));
}

} // namespace
