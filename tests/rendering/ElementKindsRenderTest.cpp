// A whole card of the drawn element kinds rendered at 300 dpi: the photo, the logo, the text
// fields and both boxes each leave their colours where they stand, and the card is written as a
// PNG (to LBX_CARD_PNG when set) for a person to look at.
#include "CardSample.h"
#include "PictureFixture.h"
#include "layout/EngineHost.h"

#include <QFileInfo>

namespace {

using namespace PictureTesting;

class ElementKindsRenderTest : public PictureFixture
{
};

TEST_F(ElementKindsRenderTest, ACardOfEveryKindRendersToAPng)
{
    CardSample::PhotoHost host;
    EngineHost::Install(&host);
    const auto elements = CardSample::Make(Folder(), host);
    QImage card(1011, 638, QImage::Format_RGB32);
    CardSample::Render(card, elements);
    EngineHost::Install(nullptr);

    Surface surface; // for the conversions only
    CardSample::Init300Dpi(surface);
    auto at = [&](double x, double y) { return card.pixelColor(surface.ToPixelX(x), surface.ToPixelY(y)); };
    EXPECT_EQ(at(0, 7), QColor(0, 64, 128)) << "gradient starts at the fill colour";
    EXPECT_GT(at(84, 7).red(), 180) << "and runs to the light colour";
    EXPECT_EQ(at(16, 42), QColor(230, 180, 150)) << "photo";
    EXPECT_EQ(at(65, 7), QColor(200, 20, 30)) << "logo disc";
    EXPECT_EQ(at(55, 49), QColor(255, 240, 192)) << "panel fill";
    EXPECT_EQ(at(55, 50.3), QColor(128, 128, 128)) << "panel shadow below";
    int ink = 0;
    for (int y = surface.ToPixelY(18); y < surface.ToPixelY(24); ++y)
        for (int x = surface.ToPixelX(31); x < surface.ToPixelX(80); ++x)
            ink += card.pixel(x, y) == 0xFF000000 ? 1 : 0;
    EXPECT_GT(ink, 500) << "the name";
    EXPECT_TRUE(Messages().empty());

    const QString out = qEnvironmentVariableIsSet("LBX_CARD_PNG") ? qEnvironmentVariable("LBX_CARD_PNG")
                                                                  : Folder() + "card.png";
    ASSERT_TRUE(card.save(out, "PNG"));
    EXPECT_GT(QFileInfo(out).size(), 1000);
}

} // namespace
