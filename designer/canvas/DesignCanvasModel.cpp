/*
 * Turns tool, menu and mouse actions into changes of mode, selection and design, and paints the
 * card into an image for the host window to show. m_viewRect holds the visible part in millimetres
 * and m_zoom the pixels per millimetre; MapSurface passes this mapping to the surface that
 * converts between the two. m_canvasMode decides what a cancel does and whether grab points are
 * drawn. Redraw repaints the image from the design and rebuilds the grab points, so it follows a
 * change to either design or selection. Form_Load comes first, then SetSizes, which creates the
 * image; before that Redraw returns at once.
 */
#include "designer/canvas/DesignCanvasModel.h"

#include "designer/canvas/DrawingHelpers.h"
#include "designer/canvas/GrabPoint.h"
#include "designer/documents/BrlHelpers.h"
#include "designer/documents/BrlMainModel.h"
#include "designer/documents/DesignerSettings.h"
#include "designer/documents/DesignerUtilities.h"
#include "designer/documents/PicturePlacement.h"
#include "foundation/LbxError.h"
#include "foundation/Notifier.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/RUtilsPaths.h"
#include "foundation/Registry.h"
#include "layout/BrlDummyDefs.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Element.h"
#include "layout/Layout.h"
#include "layout/PointSet.h"
#include "layout/TagList.h"
#include "rendering/BarcodeElement.h"
#include "rendering/BitmapElement.h"
#include "rendering/BoxElement.h"
#include "rendering/GDIBrush.h"
#include "rendering/GDIPen.h"
#include "rendering/ImageElement.h"
#include "rendering/LayoutDrawing.h"
#include "rendering/Surface.h"
#include "rendering/TextElement.h"

#include <algorithm>
#include <cmath>

namespace {

const QString GeneralSection = QStringLiteral("General");
const QString ArrowButton = QStringLiteral("Arrow");
// Colours as 0x00BBGGRR.
constexpr qint32 Black = 0;
constexpr qint32 Green = 0x00FF00;
constexpr qint32 Grey = 0xC0C0C0;
constexpr qint32 Blue = 0xFF0000;

} // namespace

// Scopes can be nested. Only the outermost attaches the image to the surface, and while the count
// is above 0 MapSurface does nothing, so the surface is not set up anew in the middle of painting.
DesignCanvasModel::ViewPainting::ViewPainting(DesignCanvasModel& canvas) : m_canvas(canvas)
{
    if (m_canvas.m_painting++ == 0) {
        m_canvas.m_canvasSurface->SetPictureBox(m_canvas.m_view);
        m_canvas.m_canvasSurface->SetUsePrecisionFonts(m_canvas.Design().UsePrecisionFonts());
    }
}

DesignCanvasModel::ViewPainting::~ViewPainting()
{
    // The count drops before the call, because MapSurface returns early while it is above 0.
    if (--m_canvas.m_painting == 0) {
        m_canvas.MapSurface();
    }
}

DesignCanvasModel::DesignCanvasModel(BrlMainModel& window, CanvasWindow& host)
    : m_window(window), m_host(host), m_selection(window), m_canvasSurface(std::make_unique<Surface>()), m_mouse(*this),
      m_status(host)
{
    // The rubber gets a plain pointer; the surface stays owned by m_canvasSurface.
    m_rubber.SetCanvas(m_canvasSurface.get());
}

// Defaulted here, where Surface is a complete type, as the unique_ptr needs in order to delete it.
DesignCanvasModel::~DesignCanvasModel() = default;

Layout& DesignCanvasModel::Design() const
{
    return m_window.Design();
}

// The position is the element's place in the design, counted from 1. GetSelectedObject instead
// takes a place within the selection.
std::shared_ptr<Element> DesignCanvasModel::Shown(int position) const
{
    return Design().GetElement(position);
}

void DesignCanvasModel::Form_Load()
{
    // -1 stands for a zoom not worked out yet, and the empty rectangle makes the next SetSizes fit
    // the card to the view.
    m_zoom = -1;
    m_viewRect = QRectF();
    m_canvasMode = SelectNothing;
    m_rulers.ForgetBars();
    m_showGrid = Registry::GetBool(GeneralSection, QStringLiteral("ShowGrid"), false);
    m_snapGrid = Registry::GetBool(GeneralSection, QStringLiteral("SnapGrid"), false);
    CreateQuickPalette();
    DesignerSettings& settings = DesignerSettings::Program();
    SetDefaultAlignTool(settings.AlignTool);
    SetDefaultColourTool(settings.LastColour, settings.LastColourName);
}

// Adapts the view to a new window size. The first call fits the card; later ones keep the zoom and
// show more or less of the card, unless autoSize asks for a new fit.
void DesignCanvasModel::SetSizes(const QSize& view, int topRulerHeight, int leftRulerWidth, bool autoSize)
{
    // A view of zero width or height would give a null image, so each side is at least 1 pixel.
    const QSize canvas = view.expandedTo(QSize(1, 1));
    if (m_view.size() != canvas) {
        m_view = QImage(canvas, QImage::Format_RGB32);
    }
    m_rulers.SetSizes(canvas, topRulerHeight, leftRulerWidth);
    if (m_viewRect.isEmpty()) {
        m_viewRect = LayoutDrawing::ZoomToFitContainer(Design(), m_view);
    }
    ChangeOfZoom(false);
    if (autoSize) {
        mZoomToFit_Click();
    } else {
        Redraw();
    }
}

// Returns the colour at a view pixel with red in the lowest byte, as the fill colours have it, or
// -1 when the point is outside the image.
qint32 DesignCanvasModel::Point(float x, float y) const
{
    const int px = static_cast<int>(std::nearbyint(x));
    const int py = static_cast<int>(std::nearbyint(y));
    if (!m_view.valid(px, py)) {
        return -1;
    }
    const QRgb pixel = m_view.pixel(px, py);
    return qRed(pixel) | (qGreen(pixel) << 8) | (qBlue(pixel) << 16);
}

// Sets the surface to convert between view pixels and the millimetres of m_viewRect. It leaves the
// surface alone during a ViewPainting scope, and an empty rectangle would give no usable scale.
void DesignCanvasModel::MapSurface()
{
    if (m_painting > 0 || m_viewRect.isEmpty()) {
        return;
    }
    m_canvasSurface->Init(Surface::RoundToInteger(m_view.width()), Surface::RoundToInteger(m_view.height()),
                          m_viewRect.width(), m_viewRect.height());
    m_canvasSurface->SetOrigin(m_viewRect.left(), m_viewRect.top());
    m_canvasSurface->SetUsePrecisionFonts(Design().UsePrecisionFonts());
}

// Recalculates the visible area from the zoom, or first the zoom from the visible area if it is
// unknown or reset is true. A view of 800 by 600 over a width of 200 mm gives a zoom of 4 and a
// height of 150 mm; widening the view to 1000 without reset then shows 250 mm.
void DesignCanvasModel::ChangeOfZoom(bool reset)
{
    if (m_view.isNull() || m_viewRect.isEmpty()) {
        return;
    }
    if (m_zoom == -1 || reset) {
        m_zoom = m_view.width() / m_viewRect.width();
    }
    m_viewRect.setWidth(m_view.width() / m_zoom);
    // The height uses the zoom taken from the width, so both directions have the same scale.
    m_viewRect.setHeight(m_view.height() / m_zoom);
    MapSurface();
    m_rubber.SetCanvas(m_canvasSurface.get());
}

void DesignCanvasModel::mZoomToFit_Click()
{
    if (m_view.isNull()) {
        return;
    }
    m_viewRect = LayoutDrawing::ZoomToFitContainer(Design(), m_view);
    // Without the reset the old zoom would be applied to the new rectangle and undo the fit.
    ChangeOfZoom(true);
    Redraw();
}

void DesignCanvasModel::mGrid_Click()
{
    m_showGrid = !m_showGrid;
    Registry::SaveBool(GeneralSection, QStringLiteral("ShowGrid"), m_showGrid);
    Redraw();
}

void DesignCanvasModel::mSnapGrid_Click()
{
    m_snapGrid = !m_snapGrid;
    Registry::SaveBool(GeneralSection, QStringLiteral("SnapGrid"), m_snapGrid);
    // Snapping affects only later pointer positions, so the status is refreshed but the picture is
    // not redrawn.
    m_host.DoStatus();
}

void DesignCanvasModel::PageSelector_Click(qint16 side)
{
    if (side == m_window.CurrentSide()) {
        return;
    }
    m_window.SetCurrentSide(side);
    SelectNone();
    Redraw();
    // The other side's selection is gone, and with it what the message line said about it.
    ShowSelectedObjInfo();
    m_host.Form_Resize();
}

double DesignCanvasModel::Snap(double mm) const
{
    if (DesignerSettings::Program().UnitsMetric) {
        return std::nearbyint(mm);
    }
    return DrawingHelpers::InchesToMm(std::nearbyint(DrawingHelpers::MmToInches(mm) * 32) / 32);
}

// Gives a view position in both millimetres and whole pixels. With snapping on, the pixels are
// calculated back from the snapped millimetres, so that both describe the same grid point.
DesignCanvasModel::Pointer DesignCanvasModel::PointerPosition(float x, float y)
{
    MapSurface();
    Pointer pointer;
    m_canvasSurface->PixelTomm(x, y, pointer.mmX, pointer.mmY);
    if (m_snapGrid) {
        pointer.mmX = Snap(pointer.mmX);
        pointer.mmY = Snap(pointer.mmY);
        m_canvasSurface->mmToPixel(pointer.mmX, pointer.mmY, pointer.px, pointer.py);
    } else {
        pointer.px = Surface::RoundToInteger(x);
        pointer.py = Surface::RoundToInteger(y);
    }
    return pointer;
}

void DesignCanvasModel::SetPanel(int panel, const QString& text)
{
    m_status.Set(panel, text);
}

void DesignCanvasModel::SetPointer(int shape)
{
    m_host.SetPointerShape(shape);
}

void DesignCanvasModel::View_MouseDown(int button, int shift, float x, float y)
{
    m_mouse.Down(button, shift, x, y);
}

void DesignCanvasModel::View_MouseMove(int button, int shift, float x, float y)
{
    m_mouse.Move(button, shift, x, y);
}

void DesignCanvasModel::View_MouseUp(int button, int shift, float x, float y)
{
    m_mouse.Up(button, shift, x, y);
}

// The ruler lies above the view, so taking off its height turns its own y into a view y: with a
// height of 20, y = 5 becomes -15. The ruler marks can then follow the pointer outside the view as
// well.
void DesignCanvasModel::TopRuler_MouseMove(int button, int shift, float x, float y)
{
    View_MouseMove(button, shift, x, y - m_rulers.Top().height());
}

void DesignCanvasModel::LeftRuler_MouseMove(int button, int shift, float x, float y)
{
    View_MouseMove(button, shift, x - m_rulers.Left().width(), y);
}

void DesignCanvasModel::ZeroRubber()
{
    m_rubber.SetIndex(0);
    m_rubber.SetMode(0);
    m_rubber.Points()->Clear();
}

// Ends what was going on before a new element is added. SelectMode drops m_addingElement and sets
// the mode to SelectNothing, so callers set the element and the mode after this call, not before.
void DesignCanvasModel::AddMode()
{
    SelectMode();
    SetCrosshairCursor();
}

void DesignCanvasModel::SelectMode()
{
    m_addingElement.reset();
    SetPointer(GrabPoint::Arrow);
    m_canvasMode = SelectNothing;
    if (m_window.DrawingOpen()) {
        // MarkEdited goes through the selection, so it has to come before the selection is
        // emptied.
        MarkEdited(false);
        m_window.SetSelection({});
        m_selection.SetFavouredIndex(-1);
        Redraw();
    }
    m_host.SelectModeIcon(ArrowButton);
}

// Leaves the present mode. Breaking off a move, a resize or a colour pick keeps the selection; in
// the remaining modes, ElementsSelected included, SelectMode clears it.
void DesignCanvasModel::CancelMode()
{
    switch (m_canvasMode) {
    case ResizeOne:
    case MoveSelection:
        m_canvasMode = ElementsSelected;
        MarkEdited(false);
        SetPointer(GrabPoint::Arrow);
        Redraw();
        break;
    case PickColour:
        m_canvasMode = Selection().isEmpty() ? SelectNothing : ElementsSelected;
        SetPointer(GrabPoint::Arrow);
        break;
    default:
        SelectMode();
        NoMessage();
        break;
    }
    m_host.SelectModeIcon(ArrowButton);
}

void DesignCanvasModel::CancelAnyActiveModes()
{
    // A plain selection is not a mode to be cancelled: CancelMode would drop it.
    if (m_canvasMode != ElementsSelected) {
        CancelMode();
    }
}

void DesignCanvasModel::SetCrosshairCursor()
{
    SetPointer(CrosshairPointer);
}

void DesignCanvasModel::MarkEdited(bool edited)
{
    for (int position = 1; position <= Selection().size(); ++position) {
        if (const std::shared_ptr<Element> element = GetSelectedObject(position)) {
            element->Element_SetEdited(edited);
        }
    }
}

void DesignCanvasModel::Arrow_Click()
{
    SelectMode();
    m_host.SelectModeIcon(ArrowButton);
}

void DesignCanvasModel::Box_Click()
{
    ZeroRubber();
    AddMode();
    m_rubber.SetMode(RubberInfo::WaitingForFirstCorner);
    m_canvasMode = AddFirstCorner;
    Message(QStringLiteral("Mark first corner"));
    m_addingElement = std::make_shared<BoxElement>();
    m_addingElement->Element_Attribs()->SetSide(m_window.CurrentSide());
    m_host.SelectModeIcon(QStringLiteral("Box"));
}

void DesignCanvasModel::Barcode_Click()
{
    ZeroRubber();
    AddMode();
    m_rubber.SetMode(RubberInfo::WaitingForFirstCorner);
    m_canvasMode = AddFirstCorner;
    m_addingElement = std::make_shared<BarcodeElement>();
    m_addingElement->Element_Attribs()->SetSide(m_window.CurrentSide());
    m_host.SelectModeIcon(QStringLiteral("Barcode"));
    Message(QStringLiteral("Mark first corner"));
}

// The text is edited before it is placed. SizeToText then gives the element its size, so one click
// is enough to place it, where a box needs corners.
void DesignCanvasModel::Txt_Click()
{
    auto text = std::make_shared<TextElement>();
    text->Element_Attribs()->SetSide(m_window.CurrentSide());
    text->Element_Attribs()->SetCardDesign(&Design());
    m_addingElement = text;
    if (!text->EditNew()) {
        m_addingElement.reset();
        return;
    }
    // The text is measured on the view's own image with the design's font setting, which is how
    // ViewPainting sets up the surface as well.
    m_canvasSurface->SetPictureBox(m_view);
    m_canvasSurface->SetUsePrecisionFonts(Design().UsePrecisionFonts());
    text->SizeToText(*m_canvasSurface, true);
    m_rubber.SetMode(RubberInfo::WaitingForPlacingClick);
    m_canvasMode = AddOneClick;
    m_host.SelectModeIcon(QStringLiteral("Txt"));
}

void DesignCanvasModel::Img_Click()
{
    ZeroRubber();
    auto image = std::make_shared<ImageElement>();
    const DesignerSettings& settings = DesignerSettings::Program();
    // The editor opens only when neither setting is on. Cancelling it returns before AddMode, so
    // the selection and the mode stay as they were.
    if (!settings.PictavoInstalled && !settings.LobbrixInstalled && !image->EditNew(true))
        return;
    AddMode();
    m_rubber.SetMode(RubberInfo::WaitingForFirstCorner);
    m_canvasMode = AddFirstCorner;
    m_addingElement = image;
    TagList request;
    request.AddEmptyTag(4);
    TagList reply;
    // The resize setting is taken over only from a reply with exactly one tag; otherwise the new
    // element keeps the one it has.
    if (m_host.SendTagList(request, &reply) && reply.Count() == 1) {
        reply.StartIterator();
        reply.GetNextTag();
        image->Element_Attribs()->SetResizeInfo(reply.GetValue().ToLong());
    }
    Message(QStringLiteral("Mark first corner"));
    image->Element_Attribs()->SetSide(m_window.CurrentSide());
    m_host.SelectModeIcon(QStringLiteral("Img"));
}

// The chooser opens in the last folder a picture came from, else in the designs folder from the
// registry, else in the one from the settings. Cancelling changes nothing.
void DesignCanvasModel::Bitmap_Click()
{
    const QString designs = Registry::GetString(QStringLiteral("Locations"), QStringLiteral("Designs"),
                                                DesignerSettings::Program().DesignsFolder);
    QString file = m_host.ChoosePicture(
        Registry::GetString(QStringLiteral("Locations"), QStringLiteral("BitmapLocation"), designs));
    if (file.isEmpty())
        return;
    Registry::SaveString(QStringLiteral("Locations"), QStringLiteral("BitmapLocation"), RUtils::FolderOf(file));
    ZeroRubber();
    AddMode();
    // Called after AddMode, which would otherwise drop the new element again. The picture brings
    // its own size, so it then needs a single click.
    if (!AddBitmap(file, false))
        return;
    m_rubber.SetMode(RubberInfo::WaitingForPlacingClick);
    m_canvasMode = AddOneClick;
    m_host.SelectModeIcon(QStringLiteral("Bitmap"));
}

// Loads a picture and makes an element of it, scaled by FitToCard for this card. On return file
// holds the path the element uses, which may differ from the one passed in. Returns null, after
// telling the user, when the picture cannot be loaded.
std::shared_ptr<BitmapElement> DesignCanvasModel::AddBitmap(QString& file, bool addNow)
{
    const std::optional<PicturePlacement::Picture> picture = PicturePlacement::Load(file);
    if (!picture) {
        RUtils::ShowInfo(QStringLiteral("Could not load ") + file, QStringLiteral("Note"));
        m_addingElement.reset();
        return nullptr;
    }
    auto bitmap = std::make_shared<BitmapElement>();
    m_addingElement = bitmap;
    CommonAttrbutes& attribs = *bitmap->Element_Attribs();
    const QSizeF size = PicturePlacement::FitToCard(PicturePlacement::NaturalSize(picture->pixels), Design().Width(),
                                                    Design().Height());
    attribs.SetWidthValue(size.width());
    attribs.SetHeightValue(size.height());
    attribs.SetSide(m_window.CurrentSide());
    file = picture->file;
    bitmap->SetFilename(file);
    const QString designFile = m_window.DesignFile();
    // Copying is offered only for a picture that is not large and a design that has been saved,
    // and only when their folders differ in more than letter case.
    if (!picture->large && !designFile.isEmpty()) {
        const QString from = RUtils::FolderOf(file);
        const QString to = RUtils::FolderOf(designFile);
        if (from.compare(to, Qt::CaseInsensitive) != 0 &&
            RUtils::AskYesNo(QStringLiteral("Do you want to copy this picture into the same directory as the card "
                                            "design file (i.e. from ") +
                                 from + QStringLiteral(" to ") + to + QStringLiteral(")?"),
                             QStringLiteral("New Picture"))) {
            // If the copy fails, the element keeps pointing to the original file.
            if (const std::optional<QString> copy = PicturePlacement::CopyBeside(file, to)) {
                file = *copy;
                bitmap->SetFilename(file);
            }
        }
    }
    if (addNow)
        Design().AddElement(bitmap);
    return bitmap;
}

// Adds a dropped picture with its top left corner at the pointer. This method neither redraws nor
// makes an undo step.
std::shared_ptr<BitmapElement> DesignCanvasModel::DropBitmap(QString file, float x, float y)
{
    const Pointer at = PointerPosition(x, y);
    std::shared_ptr<BitmapElement> bitmap = AddBitmap(file, true);
    if (bitmap != nullptr) {
        CommonAttrbutes& attribs = *bitmap->Element_Attribs();
        // Moves the picture back onto the card: on a card 86 mm wide, a picture of 30 mm dropped
        // at 70 goes to 56. One as wide as the card or wider goes to 0, since the outer max has
        // the last word.
        attribs.SetX(std::max(0.0, std::min(at.mmX, Design().Width() - attribs.Width())));
        attribs.SetY(std::max(0.0, std::min(at.mmY, Design().Height() - attribs.Height())));
    }
    return bitmap;
}

const QList<int>& DesignCanvasModel::Selection() const
{
    return m_window.Selection();
}

ShapeRList DesignCanvasModel::GetObjectsAt(double x, double y) const
{
    return Design().GetElementsAt(x, y);
}

void DesignCanvasModel::SelectOne(const std::shared_ptr<Element>& element)
{
    m_selection.SelectOne(element);
    m_canvasMode = ElementsSelected;
}

// Unlike SelectOne this leaves m_canvasMode alone, so callers set ElementsSelected themselves once
// they have added everything.
void DesignCanvasModel::SelectAdd(const std::shared_ptr<Element>& element)
{
    m_selection.SelectAdd(element);
}

void DesignCanvasModel::Deselect(const std::shared_ptr<Element>& element)
{
    m_selection.Deselect(element);
}

// Clears the selection and the mode but does not redraw; the old grab points stay on screen until
// the caller does.
void DesignCanvasModel::SelectNone()
{
    m_selection.SelectNone();
    m_canvasMode = SelectNothing;
}

bool DesignCanvasModel::IsObjectSelected(const std::shared_ptr<Element>& element) const
{
    return m_selection.IsSelected(element);
}

std::shared_ptr<Element> DesignCanvasModel::GetSelectedObject(int position) const
{
    return m_selection.Selected(position);
}

bool DesignCanvasModel::AnySelectedObjectsLocked() const
{
    return m_selection.AnyLocked();
}

ShapeRList DesignCanvasModel::ProduceSelectedShapeRList() const
{
    return m_selection.Shapes();
}

void DesignCanvasModel::mSelectAll_Click()
{
    if (Design().ElementCount() == 0) {
        return;
    }
    SelectNone();
    for (int position = 1; position <= Design().ElementCount(); ++position) {
        SelectAdd(Shown(position));
    }
    m_selection.SetFavouredIndex(1);
    m_canvasMode = ElementsSelected;
    Redraw();
    ShowSelectedObjInfo();
}

std::shared_ptr<GrabPoint> DesignCanvasModel::WhichGrabPoint(qint16 x, qint16 y) const
{
    return m_selection.GrabPointAt(x, y);
}

// The first two values are the fixed corner, the last two the corner that follows the pointer.
void DesignCanvasModel::StartMarquee(double x1, double y1, double x2, double y2)
{
    m_marquee[0] = x1;
    m_marquee[1] = y1;
    m_marquee[2] = x2;
    m_marquee[3] = y2;
    DrawMarquee();
}

// Drawing the rectangle a second time in the same place takes it off again, so the old one is
// drawn before the corner changes and the new one after.
void DesignCanvasModel::MarqueeMove(double x, double y)
{
    DrawMarquee();
    m_marquee[2] = x;
    m_marquee[3] = y;
    DrawMarquee();
}

void DesignCanvasModel::DrawMarquee()
{
    {
        // The inner block ends this scope before RefreshOutlines, so the surface has its normal
        // mapping back by then.
        ViewPainting painting(*this);
        m_canvasSurface->DrawMarqueeRect(m_marquee[0], m_marquee[1], m_marquee[2], m_marquee[3]);
    }
    RefreshOutlines();
}

// Selects the selectable elements contained in the marquee. With Ctrl the earlier selection stays
// and each element found is toggled; without it the selection starts empty, so each one found is
// added.
void DesignCanvasModel::CompleteMarquee(int shift)
{
    if (!(shift & CtrlKey)) {
        SelectNone();
    }
    double x1 = m_marquee[0];
    double y1 = m_marquee[1];
    double x2 = m_marquee[2];
    double y2 = m_marquee[3];
    // The marquee may have been dragged up or to the left, so its corners are put in order before
    // the comparison.
    BrlHelpers::NormaliseCorners(x1, y1, x2, y2);
    for (int position = 1; position <= Design().ElementCount(); ++position) {
        const std::shared_ptr<Element> element = Shown(position);
        if (element->Element_Attribs()->ContainedWithin(x1, y1, x2, y2) && Design().IsElementSelectable(*element)) {
            if (IsObjectSelected(element)) {
                Deselect(element);
            } else {
                SelectAdd(element);
            }
        }
    }
    ShowSelectedObjInfo();
    if (Selection().isEmpty()) {
        m_canvasMode = SelectNothing;
        NoMessage();
    } else {
        m_canvasMode = ElementsSelected;
    }
    Redraw();
}

void DesignCanvasModel::RefreshOutlines()
{
    // Only the area touched by the outlines is passed to the host, which spares it a refresh of
    // the whole view during a drag.
    const QRect area = m_canvasSurface->TakeOutlineArea();
    if (!area.isEmpty()) {
        m_host.RefreshView(area);
    }
}

// Paints in a fixed order: card, grid with the rulers, then grab points, so that each lies on top
// of the one before. The host is told to refresh only when the image is complete.
void DesignCanvasModel::Redraw()
{
    if (m_view.isNull() || m_viewRect.isEmpty()) {
        return;
    }
    if (!m_window.DrawingOpen()) {
        m_view.fill(QColor(0xF0, 0xF0, 0xF0));
        // With no drawing open the old grab points must go too, or WhichGrabPoint could still find
        // them.
        m_selection.GrabPoints().Clear();
        m_host.RefreshView(m_view.rect());
        m_host.DoStatus();
        return;
    }
    try {
        LayoutDrawing::DrawPreview(Design(), m_view, m_viewRect, m_window.CurrentSide(), false, false, true, false);
    } catch (const LbxError&) {
        // An element far off the card lies beyond the pixel range: the elements drawn so far
        // stay, and the grid, rulers and handles still come.
    }
    // The card was painted over whatever outline was on screen.
    if (m_addingElement) {
        m_addingElement->Element_OutlineHidden();
    }
    for (int position = 1; position <= Selection().size(); ++position) {
        GetSelectedObject(position)->Element_OutlineHidden();
    }
    MapSurface();
    m_selection.GrabPoints().Clear();
    // In the other modes, such as a move or a resize, the list stays empty and no grab points are
    // drawn.
    if (m_canvasMode == ElementsSelected || m_canvasMode == MarqueeDrag) {
        const int count = Selection().size();
        for (int position = 1; position <= count; ++position) {
            // A favoured element is marked only among two or more; a single selected element needs
            // no distinction.
            const bool favoured = count >= 2 && position == m_selection.FavouredIndex();
            GetSelectedObject(position)->Element_FillGrabPoints(*m_canvasSurface, m_selection.GrabPoints(),
                                                                favoured ? 1 : 0);
        }
    }
    DrawHRuler();
    DrawVRuler();
    if (m_selection.GrabPoints().Count() > 0) {
        DrawGrabPoints();
    }
    // Discards the collected outline area, since the whole view is refreshed next.
    m_canvasSurface->TakeOutlineArea();
    m_host.RefreshView(m_view.rect());
    m_host.RefreshRulers();
    m_host.DoStatus();
}

// Draws on a surface that works in pixels, so the grab points keep their size at each zoom.
void DesignCanvasModel::DrawGrabPoints()
{
    std::unique_ptr<Surface> surface = DrawingHelpers::PixelSurface(m_view);
    auto pen = std::make_shared<GDIPen>();
    pen->CreateSolidPen(Black);
    surface->SetPen(pen);
    const auto brushOf = [](qint32 colour) {
        auto brush = std::make_shared<GDIBrush>();
        brush->CreateSolidBrush(colour);
        return brush;
    };
    const std::shared_ptr<GDIBrush> green = brushOf(Green);
    const std::shared_ptr<GDIBrush> grey = brushOf(Grey);
    // Resize points are blue for a single element. With several selected they have the same green
    // as the move points.
    const std::shared_ptr<GDIBrush> resize = Selection().size() < 2 ? brushOf(Blue) : green;
    for (int i = 1; i <= m_selection.GrabPoints().Count(); ++i) {
        const auto point = std::static_pointer_cast<GrabPoint>(m_selection.GrabPoints().ItemsReference(i).Object());
        surface->SetBrush(point->CursorType == GrabPoint::Move    ? green
                          : point->CursorType == GrabPoint::Arrow ? grey
                                                                  : resize);
        try {
            // Flags is set for the favoured element. The larger square goes first and the normal
            // one over its middle, which leaves a second outline around the point.
            if (point->Flags != 0) {
                surface->pDrawRect(static_cast<qint16>(point->x - 4), static_cast<qint16>(point->y - 4), 10, 10);
            }
            surface->pDrawRect(static_cast<qint16>(point->x - 3), static_cast<qint16>(point->y - 3), 8, 8);
        } catch (const LbxError&) {
            // A handle at the edge of the pixel range is left out.
        }
    }
    surface->ReleasePen(*pen);
}

void DesignCanvasModel::DrawHRuler()
{
    DrawRuler(true);
}

void DesignCanvasModel::DrawVRuler()
{
    DrawRuler(false);
}

void DesignCanvasModel::DrawRuler(bool horizontal)
{
    // The view image is passed only while the grid is shown; otherwise the ruler gets null in its
    // place.
    m_rulers.Draw(horizontal, *m_canvasSurface, m_viewRect, m_zoom, m_showGrid ? &m_view : nullptr);
}

void DesignCanvasModel::DrawRulerBars(qint16 x, qint16 y)
{
    if (m_rulers.MoveBars(x, y)) {
        m_host.RefreshRulers();
    }
}

// Compares the undo position before and after to see whether anything was undone. The side is
// noted first because the undo may switch to the other one.
void DesignCanvasModel::Undo(int& count)
{
    const int before = m_window.Undos().Position();
    const qint16 side = m_window.CurrentSide();
    m_window.Undo(count);
    ShowRestored(m_window.Undos().Position() != before, side);
}

void DesignCanvasModel::Redo(int& count)
{
    const int before = m_window.Undos().Position();
    const qint16 side = m_window.CurrentSide();
    m_window.Redo(count);
    ShowRestored(m_window.Undos().Position() != before, side);
}

// Brings the canvas in line with a restored design: the first selected element becomes the
// favoured one, or none when the selection is empty.
void DesignCanvasModel::ShowRestored(bool restored, qint16 sideBefore)
{
    if (!restored) {
        return;
    }
    m_selection.SetFavouredIndex(Selection().isEmpty() ? -1 : 1);
    // Only the two resting modes are adjusted to the restored selection; a mode such as adding an
    // element goes on.
    if (m_canvasMode == SelectNothing || m_canvasMode == ElementsSelected) {
        m_canvasMode = Selection().isEmpty() ? SelectNothing : ElementsSelected;
    }
    if (m_window.CurrentSide() != sideBefore) {
        Redraw();
        m_host.Form_Resize();
    }
    Redraw();
    Message(m_window.StatusMessage());
}

void DesignCanvasModel::Message(const QString& text)
{
    m_status.Message(text);
}

void DesignCanvasModel::NoMessage()
{
    m_status.NoMessage();
}

void DesignCanvasModel::mContextEdit_Click()
{
    if (Selection().isEmpty())
        return;
    const std::shared_ptr<Element> element = GetSelectedObject(1);
    // The edit returns true in each case, so RecordEdit is not told whether the user changed
    // anything.
    m_window.RecordEdit(QStringLiteral("Edit"), [&element] {
        element->Element_Edit();
        return true;
    });
    Redraw();
    ShowSelectedObjInfo();
    m_host.DoStatus();
}

// Shows the box that encloses the whole selection. Elements from 10 to 30 and from 25 to 60 give
// Left 10, Right 60 and Width 50.
void DesignCanvasModel::ShowSelectedObjInfo()
{
    const int count = Selection().size();
    if (count == 0) {
        Message(QString());
        return;
    }
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    for (int position = 1; position <= count; ++position) {
        const CommonAttrbutes& a = *GetSelectedObject(position)->Element_Attribs();
        // The first element supplies the starting values; beginning from 0 would give a Left of 0
        // for elements further to the right.
        left = position == 1 ? a.X() : qMin(left, a.X());
        top = position == 1 ? a.Y() : qMin(top, a.Y());
        right = position == 1 ? a.Right() : qMax(right, a.Right());
        bottom = position == 1 ? a.Bottom() : qMax(bottom, a.Bottom());
    }
    const QString prefix = count == 1 ? GetSelectedObject(1)->Element_ElementName() + QStringLiteral(": ")
                                      : QString::number(count) + QStringLiteral(" objects: ");
    // A barcode drawn crossed out says why.
    if (auto* barcode = count == 1 ? dynamic_cast<BarcodeElement*>(GetSelectedObject(1).get()) : nullptr) {
        const QString problem = barcode->Barcode().Problem(*barcode->Element_Attribs(), barcode->Text());
        if (!problem.isEmpty()) {
            Message(prefix + QStringLiteral("this text cannot be made into this barcode: ") + problem);
            return;
        }
    }
    const auto length = [](double mm) { return DrawingHelpers::FormatLength(mm); };
    Message(prefix + QStringLiteral("Left=") + length(left) + QStringLiteral("  Top=") + length(top) +
            QStringLiteral("  Right=") + length(right) + QStringLiteral("  Bottom=") + length(bottom) +
            QStringLiteral("  Width=") + length(right - left) + QStringLiteral("  Height=") + length(bottom - top) +
            QStringLiteral("  Aspect=") + DrawingHelpers::FormatRatio(right - left, bottom - top));
}

// Shows the message itself, so callers need only return when the answer is true. One locked
// element among those selected is enough.
bool DesignCanvasModel::RefusedAsLocked() const
{
    if (!AnySelectedObjectsLocked()) {
        return false;
    }
    Notifier::Current().Show(Notifier::Kind::Info, QStringLiteral("Lock"),
                             QStringLiteral("You cannot move or resize items that are locked.\r\n"
                                            "Locked items are shown with grey grab points."));
    return true;
}

void DesignCanvasModel::DoPrecisionPlacement()
{
    if (Selection().isEmpty() || RefusedAsLocked()) {
        return;
    }
    ShapeRList elements = ProduceSelectedShapeRList();
    // Prepared before the dialog, which works on the selected elements. If it is cancelled, the
    // step is dropped without being recorded and nothing is redrawn.
    auto step = m_window.PrepareUndoStep();
    if (m_host.PrecisionControlDoModal(elements, Design())) {
        m_window.CookUndoItem(std::move(step), QStringLiteral("Precision Control"));
        Redraw();
        m_host.DoStatus();
        ShowSelectedObjInfo();
    }
}
