// A layout drawn into pictures and printers: which layers reach a printer and which the screen,
// the preview's card and its options, the fitted view, the separate panels and the record that
// carries them, and a preview of text and boxes written as a PNG file to look at.
#include "rendering/LayoutDrawing.h"

#include "PrintTestSupport.h"
#include "RecordingPrinter.h"
#include "foundation/RecordingNotifier.h"
#include "layout/Layer.h"
#include "layout/Layout.h"
#include "rendering/SurfaceRenderDetails.h"
#include "rendering/TextElement.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace PrintTesting;

// A preview picture of 400 by 300 pixels over a view of the whole ID-1 card: the view and its
// 2 mm margin fill the picture, and the card lies 1.2 mm inside it.
constexpr int PictureWidth = 400;
constexpr int PictureHeight = 300;
const QRectF CardView(0, 0, 85.6, 53.98);

QRgb PreviewPixel(const QImage& picture, double x, double y)
{
    const double scaleX = PictureWidth / (CardView.width() + 2);
    const double scaleY = PictureHeight / (CardView.height() + 2);
    return picture.pixel(int((x + 1.2) * scaleX), int((y + 1.2) * scaleY));
}

// The middle of a 10 mm mark at (x, y) is dark.
bool PreviewMarked(const QImage& picture, double x, double y)
{
    return qGray(PreviewPixel(picture, x + 5, y + 5)) < 64;
}

class LayoutDrawingTest : public ::testing::Test
{
protected:
    QImage Preview(bool showAll = false, bool drawMarquees = false)
    {
        QImage picture(PictureWidth, PictureHeight, QImage::Format_RGB32);
        LayoutDrawing::DrawPreview(m_layout, picture, CardView, 1, drawMarquees, showAll, false);
        return picture;
    }

    RecordingNotifier m_notifier;
    ScopedNotifier m_useNotifier{m_notifier};
    Layout m_layout;
};

TEST_F(LayoutDrawingTest, PrinterGetsPrintableLayersAndTheScreenVisibleOnes)
{
    // Layer 0 is visible and not printable on a new layout; layer 11 is the overlay, 12 UV.
    AddMark(m_layout, 1, 5, 5, 10, 10, 0);
    AddMark(m_layout, 1, 20, 5, 10, 10, 1);
    AddMark(m_layout, 1, 35, 5, 10, 10, 11);
    AddMark(m_layout, 1, 50, 5, 10, 10, 12);
    AddMark(m_layout, 1, 65, 5, 10, 10, 2)->Attribs().SetVisible(false);
    m_layout.GetLayer(3).SetVisible(false);
    AddMark(m_layout, 1, 5, 30, 10, 10, 3);
    AddMark(m_layout, 2, 20, 30, 10, 10, 1);

    RecordingPrinter printer(QStringLiteral("Card Printer"));
    Surface onPrinter;
    onPrinter.SetPrinter(printer, false, false);
    LayoutDrawing::DrawIntoSurface(m_layout, onPrinter, 1);
    printer.EndDoc();
    const QImage& page = printer.Documents().at(0).m_pages.at(0).m_image;

    QImage picture(1010, 640, QImage::Format_RGB32);
    picture.fill(Qt::white);
    Surface onScreen;
    onScreen.Init(1010, 640, 101, 64);
    onScreen.SetPictureBox(picture);
    LayoutDrawing::DrawIntoSurface(m_layout, onScreen, 1);

    struct Case
    {
        double x;
        double y;
        bool printed;
        bool shown;
    };
    const Case cases[] = {
        {5, 5, false, true},   {20, 5, true, true},  {35, 5, false, false},  {50, 5, false, false},
        {65, 5, false, false}, {5, 30, true, false}, {20, 30, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mark at " << c.x << ", " << c.y);
        EXPECT_EQ(IsMarkedAt(page, c.x, c.y, 10, 10, 11.8), c.printed);
        EXPECT_EQ(IsMarkedAt(picture, c.x, c.y, 10, 10, 10), c.shown);
    }
}

TEST_F(LayoutDrawingTest, BackgroundIsDrawnOnlyForAFillColour)
{
    QImage picture(856, 540, QImage::Format_RGB32);
    picture.fill(Qt::white);
    Surface surface;
    surface.Init(856, 540, 85.6, 54);
    surface.SetPictureBox(picture);
    m_layout.SetFillColour(1, -1);
    LayoutDrawing::DrawIntoSurface(m_layout, surface, 1);
    EXPECT_EQ(picture.pixel(400, 250), qRgb(255, 255, 255));
    m_layout.SetFillColour(1, 0x0000FF);
    LayoutDrawing::DrawIntoSurface(m_layout, surface, 1);
    EXPECT_EQ(picture.pixel(400, 250), qRgb(255, 0, 0));
}

TEST_F(LayoutDrawingTest, PreviewShowsHiddenAndOverlayElementsOnlyWhenAskedTo)
{
    AddMark(m_layout, 1, 10, 10, 10, 10, 1);
    AddMark(m_layout, 1, 30, 10, 10, 10, 1)->Attribs().SetVisible(false);
    AddMark(m_layout, 1, 50, 10, 10, 10, 11);
    m_layout.SetFillColour(1, -1);

    const QImage plain = Preview();
    EXPECT_TRUE(PreviewMarked(plain, 10, 10));
    EXPECT_FALSE(PreviewMarked(plain, 30, 10));
    EXPECT_FALSE(PreviewMarked(plain, 50, 10));
    // The card is white inside its outline when it has no fill colour.
    EXPECT_EQ(PreviewPixel(plain, 70, 40), qRgb(255, 255, 255));

    const QImage everything = Preview(true);
    EXPECT_TRUE(PreviewMarked(everything, 10, 10));
    EXPECT_TRUE(PreviewMarked(everything, 30, 10));
    EXPECT_TRUE(PreviewMarked(everything, 50, 10));
}

TEST_F(LayoutDrawingTest, ZoomToFitKeepsThePicturesShape)
{
    struct Case
    {
        int width;
        int height;
        QRectF view;
    };
    const Case cases[] = {
        {200, 200, QRectF(0, 0, 85.6, 85.6)},
        {200, 100, QRectF(0, 0, 107.96, 53.98)},
    };
    for (const Case& c : cases) {
        const QImage picture(c.width, c.height, QImage::Format_RGB32);
        const QRectF view = LayoutDrawing::ZoomToFitContainer(m_layout, picture);
        EXPECT_NEAR(view.left(), c.view.left(), 1e-9);
        EXPECT_NEAR(view.top(), c.view.top(), 1e-9);
        EXPECT_NEAR(view.width(), c.view.width(), 1e-9);
        EXPECT_NEAR(view.height(), c.view.height(), 1e-9);
    }
}

TEST_F(LayoutDrawingTest, SeparatePanelsTakeResinBlackOrColourAsAsked)
{
    AddMark(m_layout, 1, 10, 10, 10, 10, 1);
    AddMark(m_layout, 1, 30, 10, 10, 10, 11);
    struct Case
    {
        bool printK;
        bool printCMY;
        bool kHasData;
        bool cmyHasData;
    };
    for (const Case c :
         {Case{true, false, true, false}, Case{false, false, false, true}, Case{true, true, false, true}}) {
        SCOPED_TRACE(testing::Message() << "K " << c.printK << ", CMY " << c.printCMY);
        SurfaceRenderDetails details;
        EXPECT_FLOAT_EQ(details.m_dpm, 11.8f);
        details.m_pixelWidth = 1010;
        details.m_pixelHeight = 637;
        details.m_printK = c.printK;
        details.m_printCMY = c.printCMY;
        details.m_printOverlay = true;
        QImage cmy, k, overlay, uv, preview;
        details.EnsureImagesSizedCorrectly(cmy, k, overlay, uv, preview);
        EXPECT_EQ(k.size(), QSize(1010, 637));
        LayoutDrawing::DrawSeparatePanels(m_layout, details, 1, false);

        EXPECT_EQ(details.m_kImageContainsData, c.kHasData);
        EXPECT_EQ(details.m_cmyImageContainsData, c.cmyHasData);
        EXPECT_TRUE(details.m_overlayImageContainsData);
        EXPECT_FALSE(details.m_uvImageContainsData);
        EXPECT_EQ(IsMarkedAt(k, 10, 10, 10, 10, 11.8), c.kHasData);
        EXPECT_EQ(IsMarkedAt(cmy, 10, 10, 10, 10, 11.8), c.cmyHasData);
        EXPECT_TRUE(IsMarkedAt(preview, 10, 10, 10, 10, 11.8));
        EXPECT_FALSE(IsMarkedAt(preview, 30, 10, 10, 10, 11.8));
        EXPECT_TRUE(IsMarkedAt(overlay, 30, 10, 10, 10, 11.8));
        // Only the panels asked for are written, and the preview always.
        EXPECT_EQ(details.m_kBitmap.isEmpty(), !c.printK);
        EXPECT_EQ(details.m_cmyBitmap.isEmpty(), !c.printCMY);
        EXPECT_TRUE(details.m_uvBitmap.isEmpty());
        EXPECT_TRUE(details.m_previewBitmap.endsWith("cardpreview.bmp"));
        EXPECT_EQ(QImage(details.m_previewBitmap).size(), QSize(1010, 637));
    }
}

// A card of boxes and text, written where LBX_PREVIEW_PNG says (or into a temporary folder) so
// that it can be looked at; the boxes and the text must land where the layout puts them.
TEST_F(LayoutDrawingTest, PreviewOfTextAndBoxesAsPng)
{
    m_layout.SetFillColour(1, -1);
    AddMark(m_layout, 1, 4, 4, 24, 30)->m_colour = 0x00804000;
    AddMark(m_layout, 1, 4, 40, 78, 10)->m_colour = 0x000000C0;
    auto name = std::make_shared<TextElement>();
    name->SetText(QStringLiteral("VISITOR"));
    name->Text().SetFontName(QStringLiteral("Arial"));
    name->Text().SetSize(20);
    name->Text().SetBold(true);
    CommonAttrbutes& attribs = *name->Element_Attribs();
    attribs.SetX(32);
    attribs.SetY(6);
    attribs.SetWidthValue(50);
    attribs.SetHeightValue(12);
    attribs.SetSide(1);
    attribs.SetLayerId(1);
    m_layout.AddElement(name);

    const QImage picture = Preview(false, false);
    QTemporaryDir folder;
    const QString path = qEnvironmentVariableIsEmpty("LBX_PREVIEW_PNG") ? folder.filePath("preview.png")
                                                                        : qEnvironmentVariable("LBX_PREVIEW_PNG");
    ASSERT_TRUE(picture.save(path, "PNG"));

    const QImage read(path);
    ASSERT_EQ(read.size(), QSize(PictureWidth, PictureHeight));
    auto at = [&](double x, double y) { return PreviewPixel(read, x, y); };
    EXPECT_EQ(at(15, 20), qRgb(0, 0x40, 0x80));
    EXPECT_EQ(at(40, 45), qRgb(0xC0, 0, 0));
    EXPECT_EQ(at(60, 30), qRgb(255, 255, 255));
    // Some dark ink in the text's box, none below it.
    int inkInText = 0;
    int inkBelow = 0;
    for (double x = 32; x < 82; x += 0.2) {
        for (double y = 6; y < 18; y += 0.2)
            inkInText += qGray(at(x, y)) < 100 ? 1 : 0;
        for (double y = 20; y < 38; y += 0.2)
            inkBelow += qGray(at(x, y)) < 100 ? 1 : 0;
    }
    EXPECT_GT(inkInText, 50);
    EXPECT_EQ(inkBelow, 0);
}

} // namespace
