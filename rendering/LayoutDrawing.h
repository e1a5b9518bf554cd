// A layout drawn and printed: one side of the card into a surface (the printer page, or a picture
// for previews), the live previews with the card's rounded outline, the geometry that maps a
// picture to millimetres, the card's separate colour, black, overlay and UV panels, and the stripe
// encoding of a printed card.
//
// Drawing order: the side's background, then layers 0 to 12, within a layer the elements in the
// order of the drawing list (the element list, or what the layout adapter makes of it). Only
// elements on the side and layer in hand are drawn; elements draw themselves (Element_Draw).
#pragma once

#include <QRectF>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class Layout;
class QImage;
class StatusSink;
class Surface;
class SurfaceRenderDetails;

namespace LayoutDrawing {

// The side's background and its printable elements on a printer, its visible ones elsewhere;
// overlay and UV layers never. Side numbers outside the layout's tables throw LbxError.
void DrawIntoSurface(Layout& layout, Surface& surface, qint16 side);

// Makes the side current and draws it into the picture: the card as a white (or its fill colour)
// rounded rectangle with a black outline, then the visible elements, with showAll also hidden
// ones and the overlay and UV layers, with drawMarquees every element's selection frame. The
// view (left, top, width, height in mm) gets a 2 mm margin; without it the view fills the
// picture exactly, as the designer's canvas maps it.
void DrawPreview(Layout& layout, QImage& pictureBox, const QRectF& view, qint16 side, bool drawMarquees, bool showAll,
                 bool useSample, bool withMargin = true);
// The same card without data-bound content: no image elements, no text or barcode whose text
// starts with "[", every other element of every visible layer whether visible or not. Without
// the margin the view fills the picture exactly, at the picture's own scale.
void DrawBackgroundPreview(Layout& layout, QImage& pictureBox, const QRectF& view, qint16 side, bool withMargin = true);
// Sets the surface up over the picture: its pixels over the view plus the margin; with a margin
// the origin lies 1.2 mm above and left of the view's corner.
void ViewGeometry(Layout& layout, QImage& pictureBox, const QRectF& view, Surface& surface, qint16 margin);
// The view with the picture's aspect ratio that shows the whole card at its top left.
QRectF ZoomToFitContainer(Layout& layout, const QImage& pictureBox);
// A surface for the picture and view, not yet attached to the picture.
std::unique_ptr<Surface> CreateSurfaceForPicture(Layout& layout, const QImage& pictureBox, const QRectF& view);
// Renders the side into the record's panels and writes the panels asked for, and the preview,
// as bitmap files in the temporary folder (rotated by 90 degrees when asked).
void DrawSeparatePanels(Layout& layout, SurfaceRenderDetails& details, qint16 side, bool rotate);

// Encodes the card's magnetic stripe on the surface's printer, the status receiving the encoder's
// progress lines; True on success or when there is nothing to encode.
bool ProcessEncoding(Layout& layout, Surface& surface, StatusSink& status);
// The encoder of the stripe data; until one is installed, a layout with stripe data cannot be
// encoded (PrinterCapability::StripeRefusal) and its card is not printed.
using StripeEncoder = std::function<bool(Layout& layout, Surface& surface, StatusSink& status)>;
void SetStripeEncoder(StripeEncoder encoder);

} // namespace LayoutDrawing
