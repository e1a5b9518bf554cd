// The drawing surface on pictures and printers: millimetres to pixels with their rounding and
// overflow, the origin, exclusive rectangle edges, borders growing outwards, lines without their
// end pixel, XOR outlines that erase themselves, gradients, painting white, and taking the printer
// with its orientation and driver cases.
#include "RecordingPrinter.h"
#include "foundation/LbxError.h"
#include "rendering/GDIBrush.h"
#include "rendering/GDIPen.h"
#include "rendering/Surface.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// QRgb holds alpha in its top byte, and reading a pixel of an RGB32 picture gives alpha 0xFF. Both
// constants therefore carry 0xFF there; without it no comparison with a read pixel would match.
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

// The fill is needed because a QImage of a given size starts with undefined pixels, and the tests
// read untouched pixels as white. In the tests the picture is declared before the surface that
// draws into it, so it is destroyed after the surface.
QImage WhitePicture(int width = 80, int height = 80)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

// A surface on the picture at the given pixels per millimetre.
void Attach(Surface& surface, QImage& picture, qint16 pixelsPer10mm)
{
    // The scale is a number of pixels over 10.0 mm, so 100 gives 10 pixels per mm and 118 gives
    // 11.8. The scale is set before the picture is attached.
    surface.Init(pixelsPer10mm, pixelsPer10mm, 10.0, 10.0);
    surface.SetPictureBox(picture);
}

// Colours hold red in the lowest byte and blue in the third, the reverse of QRgb: 0x0000FF is
// drawn as qRgb(255, 0, 0) and 0xFF0000 as blue. The pen is shared because the surface keeps a
// selected pen alive.
std::shared_ptr<GDIPen> SolidPen(qint32 colour)
{
    auto pen = std::make_shared<GDIPen>();
    pen->CreateSolidPen(colour);
    return pen;
}

std::shared_ptr<GDIBrush> SolidBrush(qint32 colour)
{
    auto brush = std::make_shared<GDIBrush>();
    brush->CreateSolidBrush(colour);
    return brush;
}

// With this brush selected a figure gets its outline and its inside keeps the pixels it had.
std::shared_ptr<GDIBrush> HollowBrush()
{
    auto brush = std::make_shared<GDIBrush>();
    brush->CreateHollowBrush();
    return brush;
}

QRgb Pixel(const QImage& picture, int x, int y)
{
    return picture.pixel(x, y);
}

TEST(SurfaceTest, MillimetresRoundToPixelsHalvesToEven)
{
    Surface surface;
    surface.Init(100, 100, 10.0, 10.0);
    struct Case
    {
        double mm;
        qint32 pixels;
    };
    // At 10 pixels per mm 0.25 is 2.5 and goes down to 2, 0.35 is 3.5 and goes up to 4, 0.45 is
    // 4.5 and goes down to 4. Rounding halves up would give 3 and 5 for the first and third,
    // cutting off would give 3 for the second.
    for (const Case& c : {Case{0.25, 2}, Case{0.35, 4}, Case{0.45, 4}, Case{-0.25, -2}, Case{1.0, 10}}) {
        EXPECT_EQ(surface.ToPixelX(c.mm), c.pixels) << c.mm;
        EXPECT_EQ(surface.ToPixelY(c.mm), c.pixels) << c.mm;
        EXPECT_EQ(surface.ToPixelSizeX(c.mm), c.pixels) << c.mm;
    }
    // The variant returning a double keeps the fraction that the integer conversions round away.
    EXPECT_DOUBLE_EQ(surface.dToPixelSizeX(0.25), 2.5);
    qint16 pw = 0;
    qint16 ph = 0;
    surface.mmToPixelSize(0.25, 0.35, pw, ph);
    EXPECT_EQ(pw, 2);
    EXPECT_EQ(ph, 4);
}

TEST(SurfaceTest, OriginShiftsEveryPositionButNoSize)
{
    Surface surface;
    surface.Init(118, 118, 10.0, 10.0);
    // The origin is rounded to whole pixels: -2 mm is -23.6 and becomes -24, -1.5 mm is -17.7 and
    // becomes -18. Positions have this origin subtracted, so 0 mm lands on pixel 24.
    surface.SetOrigin(-2, -1.5);
    EXPECT_EQ(surface.OriginX(), -24);
    EXPECT_EQ(surface.OriginY(), -18);
    EXPECT_EQ(surface.ToPixelX(0), 24);
    EXPECT_EQ(surface.ToPixelY(0), 18);
    EXPECT_EQ(surface.ToPixelSizeX(2), 24);
    double mx = 0;
    double my = 0;
    // The way back must use the rounded pixel origin. Adding the -2 mm instead would give 24 /
    // 11.8 - 2 = 0.034 mm, far outside the tolerance.
    surface.PixelTomm(24, 18, mx, my);
    EXPECT_NEAR(mx, 0, 1e-12);
    EXPECT_NEAR(my, 0, 1e-12);
    // Sizes ignore the origin in this direction too: 118 pixels are 10 mm wherever the origin
    // lies.
    surface.PixelSizeTomm(118, 59, mx, my);
    EXPECT_DOUBLE_EQ(mx, 10);
    EXPECT_DOUBLE_EQ(my, 5);
}

TEST(SurfaceTest, PositionsOutsideTheirRangeOverflow)
{
    Surface surface;
    surface.Init(100, 100, 10.0, 10.0);
    qint16 px = 0;
    qint16 py = 0;
    // 4000 mm are 40000 pixels, more than the 32767 a qint16 output can hold. The call has to
    // throw rather than hand back a wrapped value.
    EXPECT_THROW(surface.mmToPixel(4000, 0, px, py), LbxError);
    // 1e9 mm are 1e10 pixels, which do not even fit 32 bits.
    EXPECT_THROW(surface.ToPixelX(1e9), LbxError);
    // The origin is held to the same 16-bit limit: 40000 would fit 32 bits and is refused all the
    // same.
    EXPECT_THROW(surface.SetOrigin(4000, 0), LbxError);
    // The millimetre extent divides the pixel count, so an extent of zero is refused when the
    // scale is set and not at the first conversion.
    EXPECT_THROW(surface.Init(10, 10, 0, 10), LbxError);
    // 30000 and -30000 pixels still fit, so the earlier exceptions come from the range and not
    // from large values as such. The call also shows that the surface keeps its scale after the
    // failed calls.
    surface.mmToPixel(3000, -3000, px, py);
    EXPECT_EQ(px, 30000);
    EXPECT_EQ(py, -30000);
}

TEST(SurfaceTest, RectangleRightAndBottomEdgesAreExclusive)
{
    QImage picture = WhitePicture();
    Surface surface;
    Attach(surface, picture, 100);
    surface.SetPenBrush(SolidPen(0), SolidBrush(0x0000FF));
    // From pixel 10 up to ToPixelX(2) + 1 = 21, exclusive: the outline on 10 and 20.
    surface.DrawRect(1, 1, 1, 1);
    EXPECT_EQ(Pixel(picture, 10, 10), Black);
    EXPECT_EQ(Pixel(picture, 20, 20), Black);
    // The middle of the right side is checked as well as the corners, so a figure with only its
    // corners in place would fail.
    EXPECT_EQ(Pixel(picture, 20, 15), Black);
    EXPECT_EQ(Pixel(picture, 15, 15), qRgb(255, 0, 0));
    EXPECT_EQ(Pixel(picture, 21, 21), White);
    EXPECT_EQ(Pixel(picture, 9, 9), White);
}

TEST(SurfaceTest, NullPenFillsWithoutOutlineAndHollowBrushOutlinesOnly)
{
    QImage picture = WhitePicture();
    Surface surface;
    Attach(surface, picture, 100);
    auto nullPen = std::make_shared<GDIPen>();
    nullPen->CreateNullPen();
    surface.SetPenBrush(nullPen, SolidBrush(0x00FF00));
    // This call takes pixels where DrawRect takes millimetres, and it adds no extra pixel: with a
    // pen, 10 pixels from 40 end on 49, while 1 mm from pixel 10 in DrawRect ends on 20.
    surface.pDrawRect(10, 10, 10, 10);
    // Without a pen the figure is one pixel smaller: 10 to 18.
    EXPECT_EQ(Pixel(picture, 10, 10), qRgb(0, 255, 0));
    EXPECT_EQ(Pixel(picture, 18, 18), qRgb(0, 255, 0));
    EXPECT_EQ(Pixel(picture, 19, 19), White);

    surface.SetPenBrush(SolidPen(0), HollowBrush());
    surface.pDrawRect(40, 40, 10, 10);
    EXPECT_EQ(Pixel(picture, 40, 45), Black);
    EXPECT_EQ(Pixel(picture, 49, 45), Black);
    EXPECT_EQ(Pixel(picture, 45, 45), White);
}

TEST(SurfaceTest, BorderGrowsOutwardsOneOutlinePerPixelOfThickness)
{
    // One thickness and the number of nested outlines expected from it. Thickness 0 still gives
    // one outline; a negative thickness gives none.
    struct Case
    {
        qint16 thickness;
        int outlines;
    };
    // 4 quarter points are one point, 0.3528 mm, 4.16 pixels at 11.8 pixels per mm.
    for (const Case& c : {Case{-1, 0}, Case{0, 1}, Case{4, 4}, Case{8, 8}}) {
        QImage picture = WhitePicture();
        Surface surface;
        Attach(surface, picture, 118);
        // The hollow brush keeps the inside white, so the black pixels counted along the row
        // belong to the outlines.
        surface.SetBrush(HollowBrush());
        surface.DrawBorder(2, 2, 2, 2, c.thickness, GDIPen::Solid, 0);
        // The first outline runs on pixels 24 and 47 (24 + 24 - 1); each further one a pixel out.
        const int row = 35;
        int left = 0;
        int right = 0;
        // The row number also serves as the dividing column. The box is square and starts at the
        // same distance from both edges, so 35 is the middle of 24 to 47 in both directions, and
        // black pixels before it belong to the left side.
        for (int x = 0; x < picture.width(); ++x) {
            if (Pixel(picture, x, row) == Black)
                (x < row ? left : right) += 1;
        }
        EXPECT_EQ(left, c.outlines) << c.thickness;
        EXPECT_EQ(right, c.outlines) << c.thickness;
        // With no outlines pixel 24 stays white, so these checks are left out. For 8 outlines they
        // expect black from 17 to 24 on the left and up to 54 on the right, with 16 white.
        if (c.outlines > 0) {
            EXPECT_EQ(Pixel(picture, 24, row), Black);
            EXPECT_EQ(Pixel(picture, 24 - (c.outlines - 1), row), Black);
            EXPECT_EQ(Pixel(picture, 24 - c.outlines, row), White);
            EXPECT_EQ(Pixel(picture, 47 + (c.outlines - 1), row), Black);
            // The pixel just inside the first outline stays white, which shows that no outline
            // grows inwards.
            EXPECT_EQ(Pixel(picture, 25, row), White);
        }
    }
}

TEST(SurfaceTest, LinesLeaveOutTheirEndPixelAndNegativeThicknessDrawsNothing)
{
    QImage picture = WhitePicture();
    Surface surface;
    Attach(surface, picture, 100);
    // This must run before the visible line, because both use the same end points and the check on
    // pixel 15 needs a row nobody has drawn on.
    surface.DrawLine(1, 1, 3, 1, -1, GDIPen::Solid, 0);
    EXPECT_EQ(Pixel(picture, 15, 10), White);
    surface.DrawLine(1, 1, 3, 1, 5, GDIPen::Solid, 0);
    EXPECT_EQ(Pixel(picture, 10, 10), Black);
    EXPECT_EQ(Pixel(picture, 29, 10), Black);
    EXPECT_EQ(Pixel(picture, 30, 10), White);
    // A thickness of 5 still gives a line one pixel high: the rows above and below remain white.
    EXPECT_EQ(Pixel(picture, 20, 11), White);
    EXPECT_EQ(Pixel(picture, 20, 9), White);
}

TEST(SurfaceTest, DottedPenLeavesGaps)
{
    QImage picture = WhitePicture();
    Surface surface;
    Attach(surface, picture, 100);
    surface.DrawLine(0, 1, 6, 1, 0, GDIPen::Dot, 0);
    // Three on, three off.
    EXPECT_EQ(Pixel(picture, 0, 10), Black);
    EXPECT_EQ(Pixel(picture, 2, 10), Black);
    EXPECT_EQ(Pixel(picture, 3, 10), White);
    EXPECT_EQ(Pixel(picture, 5, 10), White);
    // The pattern has a period of six pixels, so pixel 6 starts the next dash.
    EXPECT_EQ(Pixel(picture, 6, 10), Black);
}

TEST(SurfaceTest, XorOutlinesAndMarqueesEraseThemselves)
{
    QImage picture = WhitePicture();
    // Each pixel gets its own red and green so that an outline erased with one fixed colour would
    // be noticed. 79 * 3 = 237 keeps the values within a byte.
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 3, y * 3, 90));
    }
    // A deep copy, so that drawing into the picture cannot change what it is compared with.
    const QImage original = picture.copy();
    Surface surface;
    Attach(surface, picture, 100);
    surface.DrawOutlineRect(1, 1, 5, 5);
    // A black pen in not-XOR mode inverts what lies under it.
    EXPECT_EQ(Pixel(picture, 10, 30), qRgb(255 - 30, 255 - 90, 255 - 90));
    // The right side lies on pixel 50, which is 5 mm from the edge of the picture: the last two
    // arguments are the far corner here, not a width and height as in DrawRect.
    EXPECT_EQ(Pixel(picture, 50, 30), qRgb(255 - 150, 255 - 90, 255 - 90));
    EXPECT_EQ(Pixel(picture, 30, 30), original.pixel(30, 30));
    surface.DrawOutlineRect(1, 1, 5, 5);
    EXPECT_EQ(picture, original);

    surface.DrawMarqueeRect(1, 1, 5, 5);
    // Without this check a marquee that draws nothing would pass the comparison below.
    EXPECT_NE(picture, original);
    surface.DrawMarqueeRect(1, 1, 5, 5);
    EXPECT_EQ(picture, original);
    // The temporary pen and brush are gone again: the default pen draws on.
    EXPECT_EQ(surface.SelectedPen().color(), QColor(Qt::black));
}

TEST(SurfaceTest, GradientRunsFromColourToColourWithTransparentAsWhite)
{
    QImage picture = WhitePicture(100, 20);
    Surface surface;
    // One pixel per mm, so the millimetres of the gradient calls are pixel numbers.
    Attach(surface, picture, 10);
    // The last argument true runs the gradient from left to right, so that a column has one
    // colour; false runs it from top to bottom, so that a row has one. The colour -1 counts as
    // white.
    surface.DrawGradientRect(0, 0, 100, 20, -1, 0, true);
    EXPECT_GT(qRed(Pixel(picture, 0, 10)), 245);
    EXPECT_LT(qRed(Pixel(picture, 99, 10)), 10);
    EXPECT_NEAR(qRed(Pixel(picture, 50, 10)), 128, 6);
    EXPECT_EQ(Pixel(picture, 50, 0), Pixel(picture, 50, 19));

    surface.DrawGradientRect(0, 0, 100, 20, 0x0000FF, 0xFF0000, false);
    EXPECT_GT(qRed(Pixel(picture, 50, 0)), 240);
    // Twenty rows spread the 255 levels in steps of about 13, against about 2.5 for a hundred
    // columns, so the bounds at the ends are wider than above.
    EXPECT_GT(qBlue(Pixel(picture, 50, 19)), 220);
    EXPECT_EQ(Pixel(picture, 0, 10), Pixel(picture, 99, 10));
}

TEST(SurfaceTest, SelectionsRestoreWhatTheTargetHadBefore)
{
    QImage picture = WhitePicture();
    Surface surface;
    Attach(surface, picture, 100);
    const QPen before = surface.SelectedPen();
    auto red = SolidPen(0x0000FF);
    surface.SetPen(red);
    // Selecting the pen already selected must not record it as the one to go back to. Otherwise
    // the release below would restore red instead of the pen from before.
    surface.SetPen(red);
    surface.ReleasePen(*red);
    EXPECT_EQ(surface.SelectedPen(), before);

    // A pen dropped by its creator stays selected until another replaces it, then goes.
    std::weak_ptr<GDIPen> dropped;
    {
        auto pen = SolidPen(0x00FF00);
        // The weak pointer watches the pen without keeping it alive, so it shows when the surface
        // lets go of it.
        dropped = pen;
        surface.SetPen(pen);
    }
    ASSERT_FALSE(dropped.expired());
    EXPECT_EQ(surface.SelectedPen().color(), QColor(0, 255, 0));
    // The new pen is a temporary, so the surface is its only owner after this line. Selecting it
    // gives up the green pen, whose last owner was the surface.
    surface.SetPen(SolidPen(0xFF0000));
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(surface.SelectedPen().color(), QColor(0, 0, 255));
    // Finishing goes back to the pen the target had at the start, not to the one selected just
    // before.
    surface.Finished();
    EXPECT_EQ(surface.SelectedPen(), before);

    // A wrapper that was never created selects nothing.
    auto empty = std::make_shared<GDIBrush>();
    const QBrush brushBefore = surface.SelectedBrush();
    surface.SetBrush(empty);
    EXPECT_EQ(surface.SelectedBrush(), brushBefore);
    // Releasing a brush that was never selected has to leave the selection as it is.
    surface.ReleaseBrush(*empty);
    EXPECT_EQ(surface.SelectedBrush(), brushBefore);
}

TEST(SurfaceTest, FontNameIsUnknownWithoutAFont)
{
    Surface surface;
    GDIFont font;
    EXPECT_EQ(font.GetFontName(surface), QStringLiteral("Unknown"));
    LogFont logFont;
    logFont.SetFaceName(QStringLiteral("Courier New"));
    auto made = std::make_shared<GDIFont>();
    made->CreateFromLogFont(logFont);
    surface.SetFont(made);
    EXPECT_EQ(made->GetFontName(surface), QStringLiteral("Courier New"));
    EXPECT_NE(made->Handle(), 0);
}

TEST(SurfaceTest, PicturesPaintWhiteAndPrintersDoNot)
{
    QImage picture = WhitePicture();
    // Starting from blue shows that white is really painted and not left over.
    picture.fill(Qt::blue);
    Surface surface;
    Attach(surface, picture, 100);
    EXPECT_EQ(surface.DeviceName(), QStringLiteral("Screen"));
    EXPECT_FALSE(surface.IsTargetPrinter());
    // The colour passed in does not reach the picture: red is asked for, the middle turns white
    // and the corner pixel black.
    surface.Cls(0x0000FF);
    EXPECT_EQ(Pixel(picture, 40, 40), White);
    EXPECT_EQ(Pixel(picture, 0, 0), Black);

    RecordingPrinter printer(QStringLiteral("Card Printer"));
    Surface printed;
    printed.SetPrinter(printer, false, false);
    printed.Cls(0);
    printed.Clear(0);
    // The lookup needs a document with a page. Taking the printer starts one here, before anything
    // is drawn.
    EXPECT_EQ(printer.Documents().at(0).m_pages.at(0).m_image.pixel(40, 40), White);
}

TEST(SurfaceTest, TakingThePrinterSetsOrientationOnlyWhenItDiffers)
{
    // The printer's state before, the surface's flag, the two orientation arguments of SetPrinter,
    // and the printer's state expected afterwards.
    struct Case
    {
        bool printerLandscape;
        bool orientIsSet;
        bool landscape;
        bool currentLandscape;
        bool expected;
    };
    // The wanted orientation is compared with the current one passed in, not with the printer's
    // own. In the first case both arguments are portrait, so a landscape printer stays landscape.
    // In the fourth they differ, but the orientation is marked as set and the printer is left
    // alone.
    for (const Case& c : {Case{true, false, false, false, true}, Case{false, false, true, false, true},
                          Case{false, false, false, true, false}, Case{false, true, true, false, false},
                          Case{true, true, false, true, true}}) {
        RecordingPrinter printer(QStringLiteral("Card Printer"));
        printer.SetLandscape(c.printerLandscape);
        Surface surface;
        surface.SetOrientIsSet(c.orientIsSet);
        surface.SetUsePrecisionFonts(true);
        surface.SetPrinter(printer, c.landscape, c.currentLandscape);
        EXPECT_EQ(printer.Landscape(), c.expected);
        // Taking the printer clears both flags, whatever they were, so a caller that needs them
        // has to set them again before the next SetPrinter.
        EXPECT_FALSE(surface.OrientIsSet());
        EXPECT_FALSE(surface.UsePrecisionFonts());
        EXPECT_TRUE(surface.IsTargetPrinter());
        EXPECT_EQ(surface.DeviceName(), QStringLiteral("Card Printer"));
        // 300 dots per inch are 118 pixels in 10 mm.
        EXPECT_DOUBLE_EQ(surface.ResolutionX(), 11.8);
    }
}

TEST(SurfaceTest, DriverCasesStartThePageByCaseSensitiveNames)
{
    // The first two fields describe the printer and the third the surface. The texts are those
    // expected in the first document, and the font name is the one left on the printer, empty if
    // none was set.
    struct Case
    {
        const char* name;
        const char* makeAndModel;
        bool orientIsSet;
        QStringList printed;
        const char* fontName;
    };
    // A Datacard is recognised by its name or by its make and model, as the third case shows with
    // a neutral queue name. It gets an empty text unless the orientation is already set.
    // SmartDriver gets a font and no text. Other names get a single space, among them smartdriver
    // in small letters.
    const Case cases[] = {
        {"Datacard SP35", "", true, {}, ""},
        {"Datacard SP35", "", false, {QString()}, ""},
        {"card-queue", "Datacard SP75 Plus", true, {}, ""},
        {"SmartDriver 51", "", false, {}, "Arial"},
        {"smartdriver 51", "", false, {QStringLiteral(" ")}, ""},
        {"Plain Printer", "", false, {QStringLiteral(" ")}, ""},
    };
    for (const Case& c : cases) {
        RecordingPrinter printer(QString::fromLatin1(c.name), QString::fromLatin1(c.makeAndModel));
        Surface surface;
        surface.SetOrientIsSet(c.orientIsSet);
        surface.SetPrinter(printer, false, false);
        // A printer on which no document was started counts as one with no texts, since there is
        // no first document to look into.
        const QStringList printed =
            printer.Documents().empty() ? QStringList() : printer.Documents().at(0).m_printedTexts;
        EXPECT_EQ(printed, c.printed) << c.name;
        EXPECT_EQ(printer.FontName(), QString::fromLatin1(c.fontName)) << c.name;
    }
    RecordingPrinter printer(QStringLiteral("Plain Printer"));
    Surface surface;
    // With this set, a printer that would otherwise get its single space is taken without starting
    // a document.
    surface.SetMinimisePrinterObject(true);
    surface.SetPrinter(printer, false, false);
    EXPECT_TRUE(printer.Documents().empty());
}

} // namespace
