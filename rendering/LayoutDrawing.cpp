/*
 * Paints one side of a card for three uses: onto a given surface, as an on-screen preview, and as
 * separate pictures for the print panels. These passes work alike: the card or its background
 * first, then the element list that the layout may have altered, layer by layer from the lowest
 * up, with a pre-draw step that can replace or drop an element. The background preview leaves out
 * both of those steps and skips elements that show data. A surface needs its size and picture
 * before anything is drawn, and a panel picture is saved only after its surface has let go of it.
 * Stripe encoding is handed to an installed function when there is one.
 */
#include "rendering/LayoutDrawing.h"

#include "foundation/LbxError.h"
#include "foundation/RUtilsPaths.h"
#include "foundation/StatusSink.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Element.h"
#include "layout/Layout.h"
#include "layout/ShapeRList.h"
#include "layout/SmartCardData.h"
#include "layout/StripeSettingsBlock.h"
#include "rendering/GDIBrush.h"
#include "rendering/GDIPen.h"
#include "rendering/Surface.h"
#include "rendering/SurfaceRenderDetails.h"
#include "rendering/TextAttributes.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTransform>

namespace {

// Both ends are included, so the loops use <= and visit 13 layers. Layers are drawn in rising
// order, so a higher one covers a lower one.
constexpr int FirstLayer = 0;
constexpr int LastLayer = 12;
constexpr double PreviewMargin = 2;
// The card lies this far inside a preview with a margin.
constexpr double MarginOffset = 1.2;

// Hands out a reference to one encoder shared by the program, so SetStripeEncoder can replace it
// in place. It is created empty on the first call, and an empty one counts as none installed.
LayoutDrawing::StripeEncoder& InstalledEncoder()
{
    static LayoutDrawing::StripeEncoder encoder;
    return encoder;
}

std::shared_ptr<GDIPen> NewPen(qint32 colour, bool null = false)
{
    auto pen = std::make_shared<GDIPen>();
    if (null)
        pen->CreateNullPen();
    else
        pen->CreateSolidPen(colour);
    return pen;
}

std::shared_ptr<GDIBrush> NewBrush(qint32 colour)
{
    auto brush = std::make_shared<GDIBrush>();
    brush->CreateSolidBrush(colour);
    return brush;
}

void DrawBackground(Layout& layout, Surface& surface, qint16 side)
{
    const qint32 fill = layout.FillColour(side);
    // -1 means the side has no fill colour, and the surface is left as it is.
    if (fill == -1)
        return;
    // A null pen, so that the filled rectangle gets no outline.
    auto pen = NewPen(0, true);
    auto brush = NewBrush(fill);
    surface.SetPenBrush(pen, brush);
    // The plastic's size as stored, whatever the side's orientation.
    surface.DrawRect(0, 0, layout.PlasticWidth(), layout.PlasticHeight());
    // Released while the local pen and brush still exist; both go away when the function returns.
    surface.ReleasePenBrush(*pen, *brush);
}

// Each element of the list that lies on the side and the layer, in list order.
template <class Visit> void ForEachOnLayer(const ShapeRList& list, qint16 side, int layer, Visit visit)
{
    // The list counts from 1. Empty places are skipped, so visit can rely on getting an element.
    for (int i = 1; i <= list.Count(); ++i) {
        std::shared_ptr<Element> element = list.ItemsReference(i);
        if (!element)
            continue;
        const std::shared_ptr<CommonAttrbutes> attribs = element->Element_Attribs();
        if (attribs->Side() == side && attribs->LayerId() == layer)
            visit(element);
    }
}

// The card as a rounded rectangle of its oriented size: filled, then the outline over all.
void DrawCard(Layout& layout, QImage& pictureBox, const QRectF& view, Surface& surface, qint16 side,
              const std::shared_ptr<GDIPen>& pen, qint16 margin = qint16(PreviewMargin))
{
    // Comes first because it gives the surface its size and its picture, which the painter below
    // fills. The fill covers the whole picture in the window colour, so the area around the card
    // blends in with the window.
    LayoutDrawing::ViewGeometry(layout, pictureBox, view, surface, margin);
    if (QPainter* painter = surface.Handle())
        painter->fillRect(QRect(0, 0, pictureBox.width(), pictureBox.height()),
                          QGuiApplication::palette().color(QPalette::Window));
    surface.SetUsePrecisionFonts(layout.UsePrecisionFonts());
    const qint32 fill = layout.FillColour(side);
    // A card without a fill colour is shown white here, whereas DrawBackground paints nothing for
    // it.
    auto brush = NewBrush(fill == -1 ? 0xFFFFFF : fill);
    surface.SetPenBrush(pen, brush);
    surface.DrawRoundRect(0, 0, layout.Width(), layout.Height());
    surface.ReleasePenBrush(*pen, *brush);
}

// Draws the edge again once the elements are in place, since they may have covered the first one.
// The hollow brush keeps the inside untouched. This ends the drawing on the surface, so it has to
// be the last step.
void DrawCardOutline(Layout& layout, Surface& surface, const std::shared_ptr<GDIPen>& pen)
{
    auto hollow = std::make_shared<GDIBrush>();
    hollow->CreateHollowBrush();
    surface.SetPenBrush(pen, hollow);
    surface.DrawRoundRect(0, 0, layout.Width(), layout.Height());
    surface.Finished();
}

// An image counts as data whatever its field. Text and barcodes count only when their text begins
// with a bracket: "[Name]" does, "Dear [Name]" does not.
bool IsDataBound(Element& element)
{
    const qint32 kind = element.Element_ElementType();
    if (kind == ImageKind)
        return true;
    if (kind == TextKind || kind == BarcodeKind) {
        const TextAttributes* text = element.Element_GetTextAttributes();
        return text != nullptr && text->Text().startsWith(u'[');
    }
    return false;
}

void SavePanel(const QImage& picture, const QString& fileName, bool rotate, QString& bitmapPath)
{
    bitmapPath = RUtils::TempFilePath(fileName);
    // Turns a copy a quarter clockwise, so a picture of 1000 by 600 is saved as 600 by 1000 while
    // the caller's picture keeps its shape.
    const QImage saved = rotate ? picture.transformed(QTransform().rotate(90)) : picture;
    saved.save(bitmapPath, "BMP");
}

} // namespace

namespace LayoutDrawing {

// Draws the side in one pass. Whether the target is a printer decides which layer setting counts,
// Printable or Visible. If the layout gives back no list, only the background is drawn.
void DrawIntoSurface(Layout& layout, Surface& surface, qint16 side)
{
    surface.SetUsePrecisionFonts(layout.UsePrecisionFonts());
    const bool printer = surface.IsTargetPrinter();
    DrawBackground(layout, surface, side);
    ShapeRList* list = layout.LayoutAdapter_ModifyLayout(layout.Elements(), surface, side);
    if (list == nullptr)
        return;
    for (int layer = FirstLayer; layer <= LastLayer; ++layer) {
        const Layer& properties = layout.GetLayer(layer);
        if (!(printer ? properties.Printable() : properties.Visible()))
            continue;
        // Overlay and UV layers have panels of their own in DrawSeparatePanels and must not be
        // mixed into this picture.
        if (properties.Overlay() || properties.UV())
            continue;
        ForEachOnLayer(*list, side, layer, [&](const std::shared_ptr<Element>& element) {
            // May give back another element or none. Side and layer were checked on the listed
            // element, but visibility is checked on the one that will be drawn.
            const std::shared_ptr<Element> drawn = layout.LayoutAdapter_ShapePreDraw(element, surface);
            if (drawn && drawn->Element_Attribs()->Visible())
                drawn->Element_Draw(surface);
        });
    }
}

void DrawPreview(Layout& layout, QImage& pictureBox, const QRectF& view, qint16 side, bool drawMarquees, bool showAll,
                 bool useSample, bool withMargin)
{
    // Set before anything is measured or drawn: the side used from here on is read back with
    // CurrentSide().
    layout.SetSide(side);
    auto pen = NewPen(0);
    Surface surface;
    DrawCard(layout, pictureBox, view, surface, layout.CurrentSide(), pen, withMargin ? qint16(PreviewMargin) : 0);
    // Has to be set before the elements are drawn, because an image element asks the surface for
    // it when it has no picture of its own to show.
    surface.SetIfRequiredUseSample(useSample);
    const qint16 current = layout.CurrentSide();
    if (ShapeRList* list = layout.LayoutAdapter_ModifyLayout(layout.Elements(), surface, current)) {
        for (int layer = FirstLayer; layer <= LastLayer; ++layer) {
            const Layer& properties = layout.GetLayer(layer);
            if (!properties.Visible())
                continue;
            // Overlay and UV layers appear only with showAll, which also brings out hidden
            // elements below. It does not bring out a layer that is itself switched off.
            if ((properties.Overlay() || properties.UV()) && !showAll)
                continue;
            ForEachOnLayer(*list, current, layer, [&](const std::shared_ptr<Element>& element) {
                const std::shared_ptr<Element> drawn = layout.LayoutAdapter_ShapePreDraw(element, surface);
                if (!drawn)
                    return;
                if (drawn->Element_Attribs()->Visible() || showAll)
                    drawn->Element_Draw(surface);
                // The marquee does not depend on visibility, so a hidden element can still be
                // found by its frame.
                if (drawMarquees)
                    drawn->Element_DrawMarquee(surface);
            });
        }
    }
    DrawCardOutline(layout, surface, pen);
}

void DrawBackgroundPreview(Layout& layout, QImage& pictureBox, const QRectF& view, qint16 side, bool withMargin)
{
    layout.SetSide(side);
    auto pen = NewPen(0);
    Surface surface;
    DrawCard(layout, pictureBox, view, surface, layout.CurrentSide(), pen, withMargin ? qint16(PreviewMargin) : 0);
    const qint16 current = layout.CurrentSide();
    for (int layer = FirstLayer; layer <= LastLayer; ++layer) {
        if (!layout.GetLayer(layer).Visible())
            continue;
        // Reads the layout's own list directly, with no altered list and no pre-draw step, since
        // only the fixed parts of the design are wanted.
        ForEachOnLayer(layout.Elements(), current, layer, [&](const std::shared_ptr<Element>& element) {
            if (!IsDataBound(*element))
                element->Element_Draw(surface);
        });
    }
    DrawCardOutline(layout, surface, pen);
}

void ViewGeometry(Layout&, QImage& pictureBox, const QRectF& view, Surface& surface, qint16 margin)
{
    // The margin is added once to each dimension, not once per edge. A view of 86 by 54 at (0, 0)
    // with margin 2 gives 88 by 56 starting at -1.2, which leaves 1.2 free at the left and top and
    // 0.8 at the right and bottom.
    surface.Init(Surface::RoundToInteger(pictureBox.width()), Surface::RoundToInteger(pictureBox.height()),
                 view.width() + margin, view.height() + margin);
    if (margin != 0)
        surface.SetOrigin(view.left() - MarginOffset, view.top() - MarginOffset);
    surface.SetPictureBox(pictureBox);
}

QRectF ZoomToFitContainer(Layout& layout, const QImage& pictureBox)
{
    const double cardWidth = layout.Width();
    const double cardHeight = layout.Height();
    const double boxWidth = pictureBox.width();
    const double boxHeight = pictureBox.height();
    // The side that fills its box more tightly sets the scale, and the other is enlarged to the
    // box's shape. A card of 86 by 54 in a box of 400 by 300 compares 0.18 with 0.215, so the
    // width decides and the view is 86 by 64.5. In a box of 800 by 300 the height decides, giving
    // 144 by 54. The picture must not be empty, as its sides are divisors.
    if (cardHeight / boxHeight < cardWidth / boxWidth)
        return QRectF(0, 0, cardWidth, boxHeight * cardWidth / boxWidth);
    return QRectF(0, 0, boxWidth * cardHeight / boxHeight, cardHeight);
}

// The caller owns the surface. Size, origin and font choice are set, but no picture is attached to
// it. The view is used as it stands, with no margin added.
std::unique_ptr<Surface> CreateSurfaceForPicture(Layout& layout, const QImage& pictureBox, const QRectF& view)
{
    auto surface = std::make_unique<Surface>();
    surface->Init(Surface::RoundToInteger(pictureBox.width()), Surface::RoundToInteger(pictureBox.height()),
                  view.width(), view.height());
    surface->SetOrigin(view.left(), view.top());
    surface->SetUsePrecisionFonts(layout.UsePrecisionFonts());
    return surface;
}

void DrawSeparatePanels(Layout& layout, SurfaceRenderDetails& details, qint16 side, bool rotate)
{
    const bool landscape = layout.Orientation(side);
    // The pixel sizes in details are for landscape, so a portrait side swaps them: 1000 by 600
    // becomes 600 by 1000.
    const qint16 pixelWidth = landscape ? details.m_pixelWidth : details.m_pixelHeight;
    const qint16 pixelHeight = landscape ? details.m_pixelHeight : details.m_pixelWidth;
    // The cast keeps the fraction when both values are whole numbers: 1010 / 20 gives 50.5 and not
    // 50.
    const double mmWidth = pixelWidth / double(details.m_dpm);
    const double mmHeight = pixelHeight / double(details.m_dpm);
    // The order must match the indices given names further down.
    QImage* pictures[] = {details.m_cmyImage, details.m_kImage, details.m_overlayImage, details.m_uvImage,
                          details.m_previewImage};
    Surface surfaces[5];
    // All five pictures are required, even for panels that will not be printed. A missing one
    // stops the work after the pictures before it have already been replaced.
    for (int i = 0; i < 5; ++i) {
        if (pictures[i] == nullptr)
            throw LbxError(LbxError::ObjectNotSet);
        // Each picture takes the side's own shape, so that a portrait side is not cut off.
        *pictures[i] = QImage(qMax<int>(1, pixelWidth), qMax<int>(1, pixelHeight), QImage::Format_RGB32);
        // A new QImage holds undefined pixels until it is filled.
        pictures[i]->fill(Qt::white);
        surfaces[i].Init(pixelWidth, pixelHeight, mmWidth, mmHeight);
        surfaces[i].SetPictureBox(*pictures[i]);
        surfaces[i].SetUsePrecisionFonts(layout.UsePrecisionFonts());
    }
    Surface& cmy = surfaces[0];
    Surface& k = surfaces[1];
    Surface& overlay = surfaces[2];
    Surface& uv = surfaces[3];
    Surface& preview = surfaces[4];
    for (Surface* monochrome : {&k, &uv, &overlay})
        monochrome->SetOptimiseForKPanel(true);
    if (!details.m_colourProfile.isEmpty())
        cmy.SetColourProfile(details.m_colourProfile);
    // The background goes on the colour panel and the preview only, which keeps it off the other
    // three.
    DrawBackground(layout, cmy, side);
    DrawBackground(layout, preview, side);

    if (ShapeRList* list = layout.LayoutAdapter_ModifyLayout(layout.Elements(), cmy, layout.CurrentSide())) {
        for (int layer = FirstLayer; layer <= LastLayer; ++layer) {
            const Layer& properties = layout.GetLayer(layer);
            ForEachOnLayer(*list, side, layer, [&](const std::shared_ptr<Element>& element) {
                if (properties.Printable()) {
                    const std::shared_ptr<Element> drawn = layout.LayoutAdapter_ShapePreDraw(element, cmy);
                    if (drawn && drawn->Element_Attribs()->Visible()) {
                        // An element goes to exactly one of the two panels, and to the preview as
                        // well. With both panels on, resin black elements go to K and the rest to
                        // colour; with K alone, everything goes to K; without K, everything goes
                        // to colour.
                        if (details.m_printK && (drawn->Element_ResinBlack() || !details.m_printCMY)) {
                            drawn->Element_Draw(k);
                            drawn->Element_Draw(preview);
                            // The flags are only raised here, never lowered, so the caller has to
                            // start with them cleared.
                            details.m_kImageContainsData = true;
                        } else {
                            drawn->Element_Draw(cmy);
                            drawn->Element_Draw(preview);
                            details.m_cmyImageContainsData = true;
                        }
                    }
                }
                // Tested apart from Printable, so a layer that is both printable and overlay puts
                // its elements on two panels. The same holds for UV below.
                if (properties.Overlay() && details.m_printOverlay) {
                    element->Element_Draw(overlay);
                    details.m_overlayImageContainsData = true;
                }
                if (properties.UV() && details.m_printUV) {
                    element->Element_Draw(uv);
                    details.m_uvImageContainsData = true;
                }
            });
        }
    }
    // The pictures are complete once their surfaces let go of them.
    for (Surface& surface : surfaces)
        surface.Init(1, 1, 1, 1);
    // Only the panels asked for are written, and the path of one that is left out keeps its
    // earlier value. The preview is saved in every case.
    if (details.m_printCMY)
        SavePanel(*details.m_cmyImage, QStringLiteral("cmy.bmp"), rotate, details.m_cmyBitmap);
    if (details.m_printK)
        SavePanel(*details.m_kImage, QStringLiteral("k.bmp"), rotate, details.m_kBitmap);
    if (details.m_printOverlay)
        SavePanel(*details.m_overlayImage, QStringLiteral("overlay.bmp"), rotate, details.m_overlayBitmap);
    if (details.m_printUV)
        SavePanel(*details.m_uvImage, QStringLiteral("uv.bmp"), rotate, details.m_uvBitmap);
    SavePanel(*details.m_previewImage, QStringLiteral("cardpreview.bmp"), rotate, details.m_previewBitmap);
}

bool ProcessEncoding(Layout& layout, Surface& surface, StatusSink& status)
{
    StripeSettingsBlock& stripe = layout.MagInfo();
    // An installed encoder decides everything, even for a card with no stripe data, because it is
    // asked before that check. Without one, a card with no data succeeds with nothing to do, and a
    // card with data is refused with a status text.
    if (const StripeEncoder& encoder = InstalledEncoder())
        return encoder(layout, surface, status);
    if (!stripe.AnyData())
        return true;
    status.SetStatus(PrinterCapability::StripeRefusal(surface.DeviceName()));
    return false;
}

// Replaces the encoder used until now. Passing an empty one brings back the built-in answer of
// ProcessEncoding.
void SetStripeEncoder(StripeEncoder encoder)
{
    InstalledEncoder() = std::move(encoder);
}

} // namespace LayoutDrawing
