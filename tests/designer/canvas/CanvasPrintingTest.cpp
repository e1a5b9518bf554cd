// What the canvas shows is what prints: a design drawn by the canvas at 10 pixels per millimetre
// and printed through the print run at 254 dots per inch (10 per millimetre) has the same pixels
// on the card, apart from the canvas's own marks; printed to PDF and rasterised at 254 dpi, every
// element's ink lies where the canvas put it, within one pixel. Both text paths are tried.
#include "designer/canvas/DesignCanvasModel.h"
#include "designer/canvas/DesignerEngineHost.h"
#include "designer/canvas/GrabPoint.h"
#include "designer/dialogs/PrintOutCardModel.h"
#include "designer/documents/BrlMainModel.h"

#include "../layout/ElementTestSupport.h"
#include "../rendering/PdfFilePrinter.h"
#include "../rendering/PrintRunTesting.h"
#include "../rendering/RecordingPrinter.h"
#include "DesignerTestSupport.h"
#include "foundation/StatusPipe.h"
#include "rendering/BarcodeElement.h"
#include "rendering/BitmapElement.h"
#include "rendering/BoxElement.h"
#include "rendering/ImageElement.h"
#include "rendering/PrintJob.h"
#include "rendering/Shadow.h"
#include "rendering/Surface.h"
#include "rendering/TextElement.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

namespace {

using ElementTesting::PlaceAt;

// The design's elements, each in a region of its own (mm) that holds all its ink.
struct Placed
{
    // Printed with a failed check, so that the log says which element is out of place.
    const char* name;
    QRectF region;
};
// Each region is the element's box in BuildDesign with a margin. The gradient box ends at 32 by 18
// and its region at 36 by 22, which leaves room for the shadow. The regions must not overlap, or
// one element's ink would stretch another's box.
const Placed Regions[] = {
    {"gradient box with shadow", QRectF(2, 2, 34, 20)},
    {"text", QRectF(40, 2, 44, 12)},
    {"barcode", QRectF(2, 26, 44, 24)},
    {"transparent bitmap", QRectF(50, 26, 30, 24)},
};

// Called once for the design on the canvas and again for the one to be printed, so it must give
// the same result each time for the same arguments. A change to an element's place has to be
// matched in Regions.
void BuildDesign(Layout& layout, const QString& picture, bool precisionFonts)
{
    // This property chooses between the two text paths that the suite's parameter runs through.
    layout.SetNamedProperty(QStringLiteral("NewFontDrawer"), Variant(precisionFonts));
    auto box = std::make_shared<BoxElement>();
    PlaceAt(*box, 4, 4, 28, 14);
    box->Element_Attribs()->SetFillColour(0x0000FF);
    box->SetGradientFill(true);
    box->SetGradientDestColour(0xFF8000);
    box->SetGradientLeftRight(true);
    box->GetShadowObject()->SetEnabled(true);
    box->GetShadowObject()->SetColour(0x404040);
    layout.AddElement(box);

    auto text = std::make_shared<TextElement>();
    text->Text().SetText(QStringLiteral("Ada Visitor"));
    text->Text().SetFontName(QStringLiteral("Liberation Sans"));
    PlaceAt(*text, 42, 4, 40, 8);
    layout.AddElement(text);

    auto barcode = std::make_shared<BarcodeElement>();
    barcode->Text().SetText(QStringLiteral("B221-0042"));
    barcode->Barcode().SetCodeType(9);
    PlaceAt(*barcode, 4, 28, 40, 20);
    layout.AddElement(barcode);

    // A green disc on white; the white top-left pixel is made transparent.
    QImage disc(120, 90, QImage::Format_RGB32);
    disc.fill(Qt::white);
    for (int y = 0; y < disc.height(); ++y) {
        for (int x = 0; x < disc.width(); ++x) {
            // A disc of radius 40 about the middle of a 120 by 90 picture, clear of the top and
            // bottom edges by 5 pixels, so the corner pixel stays white. The element is 26 by 19.5
            // mm, the same 4 to 3 shape, so the disc is not distorted.
            if ((x - 60) * (x - 60) + (y - 45) * (y - 45) < 40 * 40) {
                disc.setPixelColor(x, y, QColor(0, 160, 60));
            }
        }
    }
    // BMP keeps the pixels exactly, so the white around the disc stays one single colour for the
    // transparency to match.
    ASSERT_TRUE(disc.save(picture, "BMP"));
    auto bitmap = std::make_shared<BitmapElement>();
    bitmap->SetFilename(picture);
    bitmap->SetTransparency(true);
    PlaceAt(*bitmap, 52, 28, 26, 19.5);
    layout.AddElement(bitmap);
}

// Prints side 1 of the layout on the printers' first printer through the print run.
void PrintFront(Layout& layout, Printers& printers, const QString& deviceName)
{
    PrintOutCardModel model(printers, deviceName, 1);
    model.Prepare(layout);
    PrintOutCardModel::Outcome outcome = model.Print(layout, 1);
    // A print that could not be prepared has no job, and its message then explains the failure.
    // The job is dereferenced below, so the test helper must stop here.
    ASSERT_TRUE(outcome.job) << outcome.message.toStdString();
    TestRunControl control;
    RecordingSink sink;
    StatusPipe pipe;
    // The pipe is given its sink before the run starts writing to it.
    pipe.Init(&sink);
    EXPECT_TRUE(PrintRun(control, sink, &printers, PrintOutCardModel::RunOptions()).Run(*outcome.job, pipe));
}

// The installed printers while it lives: one printer alone.
template <class Kind> class OnePrinter final : public Printers
{
public:
    // Constructing the object installs it and destroying it leaves no printers installed, whatever
    // was there before. Use one at a time, in a block that encloses the whole print.
    template <class... Arguments> explicit OnePrinter(Arguments&&... arguments) : m_printer(arguments...)
    {
        Printers::Install(this);
    }
    ~OnePrinter() override { Printers::Install(nullptr); }
    QStringList DeviceNames() override { return {m_printer.DeviceName()}; }
    // Any name but the printer's own is refused, so PrintFront has to be given the exact device
    // name.
    bool SelectPrinter(const QString& deviceName) override { return deviceName == m_printer.DeviceName(); }
    Printer& Current() override { return m_printer; }
    Kind& Only() { return m_printer; }

private:
    Kind m_printer;
};

// The box of the pixels in the region (in pixels at 10 per mm) that are not the background.
QRect InkBox(const QImage& picture, const QRectF& regionMm, const QColor& background)
{
    QRect ink;
    // Millimetres become pixels by a factor of 10. QRect's right and bottom are the last pixels
    // inside, hence the inclusive loops: a region from 2 mm and 34 mm wide covers columns 20 to
    // 359.
    const QRect region(int(regionMm.left() * 10), int(regionMm.top() * 10), int(regionMm.width() * 10),
                       int(regionMm.height() * 10));
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            const int difference = std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                                   std::abs(c.blue() - background.blue());
            // The differences of the three channels are added up and must exceed 60, so faint
            // smoothing at an edge is not taken for ink: on white, a grey of 235 gives exactly 60
            // and is passed over.
            if (difference > 60) {
                // Uniting with a null rectangle gives the other one, so the first inked pixel
                // starts the box. With no ink the result stays empty, which the caller can test.
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

class CanvasPrintingTest : public DesignerTesting::DesignerFixture, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        EngineHost::Install(&m_engine);
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) << "pdftoppm is missing";
        BuildDesign(m_window.Design(), PathIn(QStringLiteral("disc.bmp")), GetParam());
        m_canvas.Form_Load();
        // 856 by 540 pixels for a card of 85.6 by 54 mm gives 10 pixels per millimetre. The tests
        // rely on that scale throughout, so it is asserted at once.
        m_canvas.SetSizes(QSize(856, 540), 33, 33, true);
        ASSERT_DOUBLE_EQ(m_canvas.Zoom(), 10);
    }
    // TearDown runs before the members are destroyed, so the engine is uninstalled while it still
    // exists.
    void TearDown() override { EngineHost::Install(nullptr); }

    // The canvas's marks: the card's outline and rounded corners, the grid lines, the handles.
    bool IsMark(int x, int y) const
    {
        // Three pixels are left out along each edge: columns 0 to 2 and 853 to 855, and rows
        // likewise. The corner squares of 18 pixels cover the rounding.
        constexpr int Frame = 3;
        constexpr int Corner = 18;
        const int right = 855;
        const int bottom = 539;
        if (x < Frame || y < Frame || x > right - Frame || y > bottom - Frame) {
            return true;
        }
        const bool cornerX = x < Corner || x > right - Corner;
        const bool cornerY = y < Corner || y > bottom - Corner;
        if (cornerX && cornerY) {
            return true;
        }
        // At zoom 10 the grid lines fall on every tenth pixel, one for each millimetre.
        if (m_canvas.ShowGrid() && (x % 10 == 0 || y % 10 == 0)) {
            return true;
        }
        // The collection counts from 1. Around each handle a square of 11 by 11 pixels is left
        // out, 5 to either side of its centre.
        for (int i = 1; i <= m_canvas.GrabPoints().Count(); ++i) {
            const auto point = std::static_pointer_cast<GrabPoint>(m_canvas.GrabPoints().ItemsReference(i).Object());
            if (std::abs(x - point->x) <= 5 && std::abs(y - point->y) <= 5) {
                return true;
            }
        }
        return false;
    }

    DesignerEngineHost m_engine;
    CanvasWindow m_host;
    BrlMainModel m_window;
    // The canvas takes references to the window and the host, so it must be declared after both:
    // members are built in order and destroyed in reverse.
    DesignCanvasModel m_canvas{m_window, m_host};
};

TEST_P(CanvasPrintingTest, TheCanvasShowsThePrintedPixels)
{
    // With a selection and the grid on, so that their marks are left out of the comparison.
    m_canvas.mGrid_Click();
    m_canvas.SelectOne(m_window.Design().GetElement(1));
    m_canvas.Redraw();
    ASSERT_EQ(m_canvas.GrabPoints().Count(), 9);
    // A separate copy, so nothing drawn later can alter the picture being compared.
    const QImage shown = m_canvas.View().copy();

    QImage page;
    {
        // At 254 dots per inch the printer has 10 dots per millimetre, the canvas's own scale, so
        // pixels can be compared one to one without resampling.
        OnePrinter<RecordingPrinter> printers(QStringLiteral("Card Printer"), QString(), 254);
        Layout printed;
        // A second layout is built for printing, so the run cannot change the one the canvas
        // shows.
        BuildDesign(printed, PathIn(QStringLiteral("disc.bmp")), GetParam());
        PrintFront(printed, printers, QStringLiteral("Card Printer"));
        ASSERT_EQ(printers.Only().Documents().size(), 1u);
        page = printers.Only().Documents().front().m_pages.front().m_image;
    }

    int compared = 0;
    int inked = 0;
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < 540; ++y) {
        for (int x = 0; x < 856; ++x) {
            if (IsMark(x, y)) {
                continue;
            }
            ++compared;
            inked += shown.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
            // The comparison is exact, with no tolerance. The position of the first difference is
            // kept for the message, as the best hint to which element is off.
            if (shown.pixel(x, y) != page.pixel(x, y)) {
                if (differing++ == 0) {
                    first = QPoint(x, y);
                }
            }
        }
    }
    // With the frame, grid, corners and nine handles left out, a little over 366,000 pixels
    // remain. The lower bounds here and below guard against a comparison that passes because
    // IsMark excludes too much or the card is blank.
    EXPECT_GT(compared, 300000);
    EXPECT_GT(inked, 50000) << "the elements are among the pixels compared";
    EXPECT_EQ(differing, 0) << "first at " << first.x() << "," << first.y();
}

TEST_P(CanvasPrintingTest, ThePdfRasterHasEveryElementsInkWhereTheCanvasShowsIt)
{
    // Nothing is selected here, because InkBox, unlike the test above, has no way to leave out the
    // handles.
    m_canvas.Redraw();
    const QImage shown = m_canvas.View().copy();
    const QString pdf = PathIn(QStringLiteral("card.pdf"));
    {
        // A page of the card's size without margins.
        OnePrinter<PdfFilePrinter> printers(pdf, QPageSize(QSizeF(53.98, 85.6), QPageSize::Millimeter), 254);
        Layout printed;
        BuildDesign(printed, PathIn(QStringLiteral("disc.bmp")), GetParam());
        PrintFront(printed, printers, QStringLiteral("PDF file"));
    }
    const QString stem = PathIn(QStringLiteral("card"));
    QProcess render;
    // At 254 dpi the raster has the canvas's scale. The -singlefile option makes pdftoppm write
    // the stem plus .png with no page number, which is the name loaded below.
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf, stem});
    ASSERT_TRUE(render.waitForFinished(60000));
    const QImage page(stem + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    for (const Placed& placed : Regions) {
        const QRect onCanvas = InkBox(shown, placed.region, Qt::white);
        const QRect onPaper = InkBox(page, placed.region, Qt::white);
        // Without ink on the canvas there would be nothing to compare. Ink missing from the paper
        // needs no check of its own: an empty box has its left and top at 0, while each region
        // starts at pixel 20 or later, so the edge checks fail.
        ASSERT_FALSE(onCanvas.isEmpty()) << placed.name;
        EXPECT_LE(std::abs(onCanvas.left() - onPaper.left()), 1) << placed.name;
        EXPECT_LE(std::abs(onCanvas.top() - onPaper.top()), 1) << placed.name;
        EXPECT_LE(std::abs(onCanvas.right() - onPaper.right()), 1) << placed.name;
        EXPECT_LE(std::abs(onCanvas.bottom() - onPaper.bottom()), 1) << placed.name;
    }
}

// The pixels of the region (mm, at 10 pixels per mm) near the colour.
int PixelsNear(const QImage& picture, const QRectF& regionMm, const QColor& colour)
{
    int count = 0;
    // The end bounds are exclusive, so 11 to 33 mm covers columns 110 to 329, which is 220 of them
    // and agrees with the area the test works out.
    for (int y = int(regionMm.top() * 10); y < int(regionMm.bottom() * 10); ++y) {
        for (int x = int(regionMm.left() * 10); x < int(regionMm.right() * 10); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                60)
                ++count;
        }
    }
    return count;
}

// A design window whose peer program does not run: an image element shows its own picture on the
// canvas, and the print of the same design carries it too.
class ImageElementPrintingTest : public DesignerTesting::DesignerFixture
{
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        EngineHost::Install(&m_engine);
    }
    void TearDown() override { EngineHost::Install(nullptr); }

    DesignerEngineHost m_engine;
    CanvasWindow m_host;
    BrlMainModel m_window;
    DesignCanvasModel m_canvas{m_window, m_host};
};

TEST_F(ImageElementPrintingTest, WithoutAPeerThePrintCarriesThePictureTheCanvasShows)
{
    QImage picture(60, 80, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 200));
    const QString file = PathIn(QStringLiteral("own.bmp"));
    ASSERT_TRUE(picture.save(file, "BMP"));
    auto image = std::make_shared<ImageElement>();
    image->SetPictureFile(file);
    // A picture of 60 by 80 in a box of 24 by 32 mm has the same 3 to 4 shape, so it can fill the
    // box without bars or cropping.
    PlaceAt(*image, 10, 10, 24, 32);
    m_window.Design().AddElement(image);
    DesignerTesting::OfferFields(m_window.Design(), {});

    m_canvas.Form_Load();
    m_canvas.SetSizes(QSize(856, 540), 33, 33, true);
    ASSERT_DOUBLE_EQ(m_canvas.Zoom(), 10);
    m_canvas.Redraw();
    const QImage shown = m_canvas.View().copy();
    QImage page;
    {
        OnePrinter<RecordingPrinter> printers(QStringLiteral("Card Printer"), QString(), 254);
        // Here the canvas's own design is printed, after the canvas has been copied, and not a
        // second one built alike.
        PrintFront(m_window.Design(), printers, QStringLiteral("Card Printer"));
        ASSERT_EQ(printers.Only().Documents().size(), 1u);
        page = printers.Only().Documents().front().m_pages.front().m_image;
    }
    // Inside the element's box, clear of its edges.
    const QRectF inside(11, 11, 22, 30);
    // The box inside is 22 by 30 mm, 66,000 pixels. At least nine tenths, more than 59,400, must
    // be near the picture's blue, which leaves a little room for differences in scaling.
    const int area = 220 * 300;
    EXPECT_GT(PixelsNear(shown, inside, QColor(0, 0, 200)), area * 9 / 10) << "the canvas shows the picture";
    EXPECT_GT(PixelsNear(page, inside, QColor(0, 0, 200)), area * 9 / 10) << "the print carries it";
}

INSTANTIATE_TEST_SUITE_P(BothTextPaths, CanvasPrintingTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // The names replace the default numbering, so a failure tells which
                             // text path it came from. GoogleTest wants them unique and made of
                             // plain letters and digits.
                             return info.param ? std::string("PrecisionFonts") : std::string("SystemFonts");
                         });

} // namespace
