/*
 * Draws shapes and text given in millimetres or pixels onto either a picture in memory or a
 * printer page, following the pixel rules of Windows GDI. Init sets the scale and clears the
 * target, so SetPictureBox must come after it, while the printer setters call it themselves. Pens,
 * brushes and fonts are chosen through wrappers, and the surface keeps what was selected before
 * the first of them so that Finished or a release can put it back. The drawing methods convert
 * their coordinates, get a painter from Prepared and do nothing when there is no target.
 * Coordinates that leave the range of their integer type raise an Overflow error.
 */
#include "rendering/Surface.h"

#include "foundation/LbxError.h"
#include "foundation/Variant.h"
#include "layout/BrlDummyDefs.h"
#include "rendering/GDIBrush.h"
#include "rendering/GDIPen.h"
#include "rendering/Printer.h"
#include "rendering/Printers.h"

#include <QColorSpace>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <cmath>
#include <utility>

namespace {

// Corner ellipses of round-cornered rectangles, in device pixels.
constexpr int RoundCornerSize = 32;

// The sum is formed in 64 bits so that 2147483647 + 1 is seen as too large and throws, where
// 32-bit arithmetic would be undefined.
qint32 CheckedSum(qint32 a, qint32 b)
{
    const qint64 sum = qint64(a) + b;
    if (sum < INT32_MIN || sum > INT32_MAX)
        throw LbxError(LbxError::Overflow);
    return qint32(sum);
}

// Keeps the 16-bit coordinate range: 32767 passes and 32768 throws Overflow instead of wrapping to
// a negative position.
qint16 Narrow16(qint64 value)
{
    if (value < -32768 || value > 32767)
        throw LbxError(LbxError::Overflow);
    return qint16(value);
}

// The pixels of a colour's three channels, without system colours: what gradient vertices take.
QColor ChannelColour(qint32 colour)
{
    // Red sits in the lowest byte and blue in the third, so 0x0000FF is pure red; the top byte is
    // ignored.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Fills count pixels from (x, y) in the direction (dx, dy), one of them 0, with the pen's colour,
// following its dash pattern from phase on; phase moves on by count.
void PlotRun(QPainter& painter, const QPen& pen, int& phase, int x, int y, int dx, int dy, int count)
{
    if (count <= 0)
        return;
    const QColor colour = pen.color();
    // A rectangle needs its left or top end, which is the far end of a run going left or up: three
    // pixels leftwards from x = 10 start at 10 - 3 + 1 = 8.
    auto fill = [&](int from, int length) {
        const int startX = x + from * dx;
        const int startY = y + from * dy;
        if (dy == 0) {
            const int left = dx >= 0 ? startX : startX - length + 1;
            painter.fillRect(QRect(left, startY, length, 1), colour);
        } else {
            const int top = dy >= 0 ? startY : startY - length + 1;
            painter.fillRect(QRect(startX, top, 1, length), colour);
        }
    };
    const QList<qreal> dashes = pen.style() == Qt::SolidLine ? QList<qreal>() : pen.dashPattern();
    if (dashes.isEmpty()) {
        fill(0, count);
        phase += count;
        return;
    }
    // Each dash or gap counts as at least one pixel, so the period cannot be zero and the
    // remainder taken below is defined.
    int period = 0;
    for (qreal dash : dashes)
        period += qMax(1, qRound(dash));
    // Each turn handles the rest of one dash or gap. With dashes 3 and 2 the period is 5; phase 4
    // falls in segment 1, which ends at 5, so one pixel is skipped, and at phase 5 a new dash of 3
    // begins.
    for (int done = 0; done < count;) {
        int position = phase % period;
        int segment = 0;
        int segmentEnd = qMax(1, qRound(dashes[0]));
        while (position >= segmentEnd) {
            ++segment;
            segmentEnd += qMax(1, qRound(dashes[segment]));
        }
        const int length = qMin(segmentEnd - position, count - done);
        // Even segments are dashes and odd ones gaps; a gap leaves the picture untouched but still
        // moves the phase on.
        if (segment % 2 == 0)
            fill(done, length);
        done += length;
        phase += length;
    }
}

// Selects a wrapper into the surface, keeping the object the surface had first so that it can be
// put back when the wrapper is let go.
template <class Wrapper, class Initial>
void TakeUp(Surface& surface, std::shared_ptr<Wrapper>& current, std::optional<Initial>& initial,
            const std::shared_ptr<Wrapper>& wrapper)
{
    // Selecting the current wrapper again must change nothing, and a null wrapper leaves the
    // selection as it is.
    if (!wrapper || wrapper == current)
        return;
    const std::optional<Initial> previous = wrapper->Use(surface);
    // Only the first replaced object is kept. Wrappers selected later replace other wrappers, and
    // those must not become the state that is put back.
    if (!initial && previous)
        initial = previous;
    current = wrapper;
}

// Selects the object the surface had before a wrapper was selected, if one is kept, and lets go of
// the wrapper; the wrapper may be deleted at once and finds itself no longer current.
template <class Wrapper, class Initial, class Select>
void PutBack(std::shared_ptr<Wrapper>& current, std::optional<Initial>& initial, Select select)
{
    // The kept object is cleared as it is taken, so the next wrapper selected records a fresh one.
    if (initial)
        select(*std::exchange(initial, std::nullopt));
    std::shared_ptr<Wrapper> released = std::move(current);
}

} // namespace

// The link is a shared holder of this surface's own address, which the destructor drops. Black pen
// and white brush are set here so that drawing has defined tools before any wrapper is selected.
Surface::Surface() : m_link(std::make_shared<Surface*>(this))
{
    m_dcPen = GDIPen::MakePen(GDIPen::Solid, 0);
    m_dcBrush = QBrush(Qt::white);
}

Surface::~Surface()
{
    // Wrappers that outlive the surface must not call back into it.
    m_link.reset();
    // These come after the link is dropped, because letting go of the last reference to a wrapper
    // destroys it on the spot.
    m_currentPen.reset();
    m_currentBrush.reset();
    m_currentFont.reset();
}

// The scale is pixels per millimetre, from a pixel count and the length it spans: 40 pixels over
// 10 mm give 4. The origin returns to zero and the former target is forgotten, but the selected
// tools stay.
void Surface::Init(qint16 pxX, qint16 pxY, double mmX, double mmY)
{
    // The check stands before the first assignment, so a refused call leaves the surface as it
    // was.
    if (mmX == 0 || mmY == 0)
        throw LbxError(LbxError::DivisionByZero);
    m_resolutionX = pxX / mmX;
    m_resolutionY = pxY / mmY;
    m_originX = 0;
    m_originY = 0;
    m_picturePainter.reset();
    m_pictureBox = nullptr;
    m_printer = nullptr;
    m_isPrinter = false;
    m_usePrecisionFonts = false;
    m_optimiseForKPanel = false;
    m_ifRequiredUseSample = false;
}

void Surface::SetPrinter(bool landscape, bool currentLandscape)
{
    SetPrinter(Printers::Installed().Current(), landscape, currentLandscape);
}

void Surface::SetPrinter(Printer& printer, bool landscape, bool currentLandscape)
{
    // The flag means that the orientation has already been dealt with. It holds for one call only:
    // it is read here, keeps the printer's orientation untouched and is cleared below.
    const bool orientWasSet = m_orientIsSet;
    if (!orientWasSet && landscape != currentLandscape)
        printer.SetLandscape(landscape);
    m_orientIsSet = false;
    // Asked before the Print calls below, so that the answer describes the printer as this call
    // found it; TakePrinter resets the tools only for a new document.
    const bool newDocument = !printer.IsDocumentOpen();
    // The pixel count is rounded to a whole number first: 118.11 pixels per 10 mm become 118, a
    // scale of 11.8 pixels per millimetre.
    Init(RoundToInteger(printer.PixelsPer10mmX()), RoundToInteger(printer.PixelsPer10mmY()), 10.0, 10.0);
    if (!m_minimisePrinterObject) {
        // The driver cases look at the name with letter case counting.
        if (printer.DeviceNameContains(QStringLiteral("SmartDriver"), Qt::CaseSensitive))
            printer.SetFontName(QStringLiteral("Arial"));
        else if (printer.DeviceNameContains(QStringLiteral("Datacard"), Qt::CaseSensitive)) {
            if (!orientWasSet)
                printer.Print(QString());
        } else
            printer.Print(QStringLiteral(" "));
    }
    TakePrinter(printer, newDocument);
}

void Surface::SetPrinterRaw()
{
    SetPrinterRaw(Printers::Installed().Current());
}

// Leaves the orientation and its flag alone and prints the space whatever the device is called.
void Surface::SetPrinterRaw(Printer& printer)
{
    const bool newDocument = !printer.IsDocumentOpen();
    Init(RoundToInteger(printer.PixelsPer10mmX()), RoundToInteger(printer.PixelsPer10mmY()), 10.0, 10.0);
    printer.Print(QStringLiteral(" "));
    TakePrinter(printer, newDocument);
}

void Surface::TakePrinter(Printer& printer, bool newDocument)
{
    m_picturePainter.reset();
    m_pictureBox = nullptr;
    m_printer = &printer;
    m_isPrinter = true;
    m_initialPen.reset();
    // In a document that is already open, the pen, brush, font and text settings carry on from the
    // earlier drawing.
    if (newDocument)
        ResetDeviceContext();
}

// The picture is borrowed, not copied, so it must outlive this surface's painter, which stays
// active on it until the target changes. The scale is left as Init set it.
void Surface::SetPictureBox(QImage& pictureBox)
{
    // The old painter must end before the new one begins, since a picture takes only one active
    // painter and the same picture may be set again.
    m_picturePainter.reset();
    m_printer = nullptr;
    m_isPrinter = false;
    m_pictureBox = &pictureBox;
    m_picturePainter = std::make_unique<QPainter>(&pictureBox);
    m_initialPen.reset();
    ResetDeviceContext();
}

void Surface::ResetDeviceContext()
{
    m_dcPen = GDIPen::MakePen(GDIPen::Solid, 0);
    m_dcBrush = QBrush(Qt::white);
    m_dcFont = DeviceFont();
    m_textColour = 0;
    m_textOpaque = true;
    m_textBackground = 0xFFFFFF;
    m_charExtra = 0;
    m_xorMode = false;
}

// Only a picture can take a profile. On a printer, or with a file that cannot be read or is no
// valid profile, nothing happens and no error is raised. The profile labels the picture's colours
// without converting its pixels.
void Surface::SetColourProfile(const QString& profilePath)
{
    if (m_pictureBox == nullptr)
        return;
    QFile file(profilePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QColorSpace space = QColorSpace::fromIccProfile(file.readAll());
    if (space.isValid())
        m_pictureBox->setColorSpace(space);
}

// Positions count from the origin: at 4 pixels per millimetre with the origin at pixel 10, x = 5
// gives 20 - 10 = 10. When y overflows, px has already been written.
void Surface::mmToPixel(double x, double y, qint16& px, qint16& py) const
{
    px = Narrow16(ToPixelX(x));
    py = Narrow16(ToPixelY(y));
}

// Sizes ignore the origin, so 5 mm at 4 pixels per millimetre are 20 pixels wherever the origin
// lies.
void Surface::mmToPixelSize(double w, double h, qint16& pw, qint16& ph) const
{
    pw = RoundToInteger(w * m_resolutionX);
    ph = RoundToInteger(h * m_resolutionY);
}

// Undoes mmToPixel apart from its rounding: the origin is added back before dividing, so pixel 10
// with origin 10 and scale 4 is 5 mm.
void Surface::PixelTomm(float x, float y, double& mx, double& my) const
{
    mx = (m_originX + double(x)) / m_resolutionX;
    my = (m_originY + double(y)) / m_resolutionY;
}

void Surface::PixelSizeTomm(float w, float h, double& mw, double& mh) const
{
    mw = double(w) / m_resolutionX;
    mh = double(h) / m_resolutionY;
}

void Surface::pSetOrigin(qint16 x, qint16 y)
{
    m_originX = x;
    m_originY = y;
}

// Converts with the scale of the moment, so it must follow Init, which also sets the origin back
// to zero. pSetOrigin takes pixels as they are.
void Surface::SetOrigin(double x, double y)
{
    m_originX = RoundToInteger(m_resolutionX * x);
    m_originY = RoundToInteger(m_resolutionY * y);
}

qint32 Surface::ToPixelX(double x) const
{
    return RoundToLong(x * m_resolutionX - m_originX);
}

qint32 Surface::ToPixelY(double y) const
{
    return RoundToLong(y * m_resolutionY - m_originY);
}

// A size rounded by itself can differ from the distance between two rounded edges. At 3 pixels per
// millimetre, x = 0.15 and w = 0.4 put the edges at 0 and 2, yet the width alone gives 1.
qint32 Surface::ToPixelSizeX(double w) const
{
    return RoundToLong(w * m_resolutionX);
}

qint32 Surface::ToPixelSizeY(double h) const
{
    return RoundToLong(h * m_resolutionY);
}

double Surface::dPointToPixelSizeX(qint16 points) const
{
    return dToPixelSizeX(BrlDummyDefs::InchesToMm(Variant(points / 72.0)).ToDouble());
}

double Surface::dPointToPixelSizeY(qint16 points) const
{
    return dToPixelSizeY(BrlDummyDefs::InchesToMm(Variant(points / 72.0)).ToDouble());
}

// The surface shares ownership of both wrappers, so they stay selected after this method's own
// pointers are gone.
void Surface::SelectBlackPenWhiteBrush()
{
    auto pen = std::make_shared<GDIPen>();
    pen->CreateSolidPen(0);
    auto brush = std::make_shared<GDIBrush>();
    brush->CreateSolidBrush(0xFFFFFF);
    SetPen(pen);
    SetBrush(brush);
}

void Surface::Clear(qint32)
{
    if (m_isPrinter)
        return;
    SelectBlackPenWhiteBrush();
    QPainter* painter = Prepared();
    if (painter == nullptr)
        return;
    const int left = ToPixelX(0);
    const int top = ToPixelY(0);
    painter->setPen(m_dcPen);
    painter->setBrush(m_dcBrush);
    // Qt's outline reaches one pixel past the rectangle's size, hence the - 1. For a picture 100
    // wide and left at -10 the width is 109, and the outline ends at column 99, the picture's
    // last.
    painter->drawRoundedRect(QRect(left, top, m_pictureBox->width() - left - 1, m_pictureBox->height() - top - 1),
                             RoundCornerSize / 2, RoundCornerSize / 2);
}

void Surface::Cls(qint32)
{
    if (m_isPrinter)
        return;
    SelectBlackPenWhiteBrush();
    if (m_pictureBox == nullptr)
        return;
    // Square corners here, unlike Clear. The far edges are left out by GdiRectangle, so with the
    // origin at zero a picture 100 wide gets its frame at columns 0 and 99. A side above 32767
    // throws Overflow.
    pDrawRect(Narrow16(ToPixelX(0)), Narrow16(ToPixelY(0)), Narrow16(m_pictureBox->width()),
              Narrow16(m_pictureBox->height()));
}

void Surface::SetPen(const std::shared_ptr<GDIPen>& pen)
{
    TakeUp(*this, m_currentPen, m_initialPen, pen);
}

void Surface::SetBrush(const std::shared_ptr<GDIBrush>& brush)
{
    TakeUp(*this, m_currentBrush, m_initialBrush, brush);
}

void Surface::SetFont(const std::shared_ptr<GDIFont>& font)
{
    TakeUp(*this, m_currentFont, m_initialFont, font);
}

void Surface::SetPenBrush(const std::shared_ptr<GDIPen>& pen, const std::shared_ptr<GDIBrush>& brush)
{
    SetPen(pen);
    SetBrush(brush);
}

// Puts back what was selected before the first wrapper of each kind. A second call in a row
// changes nothing, because the kept objects are used up.
void Surface::Finished()
{
    // Each wrapper let go here may be deleted at once; it finds itself no longer current.
    if (m_initialPen)
        PutBack(m_currentPen, m_initialPen, [this](const QPen& pen) { SelectPen(pen); });
    if (m_initialBrush)
        PutBack(m_currentBrush, m_initialBrush, [this](const QBrush& brush) { SelectBrush(brush); });
    if (m_initialFont)
        PutBack(m_currentFont, m_initialFont, [this](const DeviceFont& font) { SelectFont(font); });
}

// A wrapper that has since been replaced is ignored, so a late release cannot undo a newer
// selection. The state put back is the one before the first wrapper: after selecting A and then B,
// releasing B does not bring A back. DrawLine and DrawBorder therefore end a pen selection their
// caller had made.
void Surface::ReleasePen(const GDIPen& pen)
{
    if (m_currentPen.get() == &pen)
        PutBack(m_currentPen, m_initialPen, [this](const QPen& initial) { SelectPen(initial); });
}

void Surface::ReleaseBrush(const GDIBrush& brush)
{
    if (m_currentBrush.get() == &brush)
        PutBack(m_currentBrush, m_initialBrush, [this](const QBrush& initial) { SelectBrush(initial); });
}

void Surface::ReleaseFont(const GDIFont& font)
{
    if (m_currentFont.get() == &font)
        PutBack(m_currentFont, m_initialFont, [this](const DeviceFont& initial) { SelectFont(initial); });
}

void Surface::ReleasePenBrush(const GDIPen& pen, const GDIBrush& brush)
{
    ReleasePen(pen);
    ReleaseBrush(brush);
}

QPainter* Surface::Handle()
{
    return Painter();
}

// Only the stored pen changes; the painter receives it at the next drawing. The former pen is
// returned so that the caller can restore it, and the brush and font work alike.
QPen Surface::SelectPen(const QPen& pen)
{
    return std::exchange(m_dcPen, pen);
}

QBrush Surface::SelectBrush(const QBrush& brush)
{
    return std::exchange(m_dcBrush, brush);
}

DeviceFont Surface::SelectFont(const DeviceFont& font)
{
    return std::exchange(m_dcFont, font);
}

void Surface::SetTextBackground(bool opaque, qint32 colour)
{
    m_textOpaque = opaque;
    m_textBackground = colour;
}

QRect Surface::ClipBox()
{
    QPainter* painter = Painter();
    if (painter == nullptr)
        return QRect();
    // The clip's bounds may be fractional and are widened outwards to whole pixels. Without
    // clipping the whole device counts.
    if (painter->hasClipping())
        return painter->clipBoundingRect().toAlignedRect();
    return QRect(0, 0, painter->device()->width(), painter->device()->height());
}

void Surface::SelectClipRect(const QRect& rectangle)
{
    // Replaces an earlier clip, whereas DrawTextClipped narrows it.
    if (QPainter* painter = Painter())
        painter->setClipRect(rectangle, Qt::ReplaceClip);
}

void Surface::DrawRoundRect(double x1, double y1, double x2, double y2)
{
    QPainter* painter = Prepared();
    if (painter == nullptr)
        return;
    const int left = ToPixelX(x1);
    const int top = ToPixelY(y1);
    const int right = ToPixelX(x2);
    const int bottom = ToPixelY(y2);
    painter->setPen(m_dcPen);
    painter->setBrush(m_dcBrush);
    // Qt draws an outline one pixel beyond the size, so with a pen the rectangle shrinks by one.
    // From 10 to 20, both cases cover pixels 10 to 19.
    const int shrink = m_dcPen.style() == Qt::NoPen ? 0 : 1;
    painter->drawRoundedRect(QRect(left, top, right - left - shrink, bottom - top - shrink), RoundCornerSize / 2,
                             RoundCornerSize / 2);
}

// Drawing the same frame a second time removes it, because the pixels are inverted rather than
// overwritten. DrawMarqueeRect does the same with a dotted pen.
void Surface::DrawOutlineRect(double x1, double y1, double x2, double y2)
{
    auto pen = std::make_shared<GDIPen>();
    pen->CreateSolidPen(0);
    DrawXorFrame(pen, x1, y1, x2, y2);
}

void Surface::DrawMarqueeRect(double x1, double y1, double x2, double y2)
{
    auto pen = std::make_shared<GDIPen>();
    pen->CreateDottedPen(GDIPen::Dot, 0);
    DrawXorFrame(pen, x1, y1, x2, y2);
}

void Surface::DrawXorFrame(const std::shared_ptr<GDIPen>& pen, double x1, double y1, double x2, double y2)
{
    // Must come before Prepared, which passes the mode on to the painter. The hollow brush keeps
    // the inside out of the inversion.
    SetXorMode();
    auto brush = std::make_shared<GDIBrush>();
    brush->CreateBrush(GDIBrush::HollowStyle, 0, 0);
    SetPenBrush(pen, brush);
    if (QPainter* painter = Prepared()) {
        const int left = ToPixelX(x1);
        const int top = ToPixelY(y1);
        // GdiRectangle leaves out the far edges, so one is added to make the frame include the
        // second corner's pixel.
        const int right = CheckedSum(ToPixelX(x2), 1);
        const int bottom = CheckedSum(ToPixelY(y2), 1);
        GdiRectangle(*painter, left, top, right, bottom);
        // Gathers the area of successive frames until TakeOutlineArea hands it over and empties
        // it. Normalising covers corners given in reverse order.
        m_outlineArea |= QRect(QPoint(left, top), QPoint(right, bottom)).normalized();
    }
    SetCopyMode();
    ReleasePenBrush(*pen, *brush);
}

QRect Surface::TakeOutlineArea()
{
    return std::exchange(m_outlineArea, QRect());
}

void Surface::DrawRect(double x, double y, double w, double h)
{
    QPainter* painter = Prepared();
    if (painter == nullptr)
        return;
    // The far edge is rounded from x + w and then included. At 4 pixels per millimetre, a
    // rectangle from 0 with width 10 covers columns 0 to 40, and a neighbour starting at 10 shares
    // column 40 with it.
    GdiRectangle(*painter, ToPixelX(x), ToPixelY(y), CheckedSum(ToPixelX(x + w), 1), CheckedSum(ToPixelY(y + h), 1));
}

void Surface::DrawGradientRect(double x, double y, double w, double h, qint32 fromColour, qint32 toColour,
                               bool horizontal)
{
    if (fromColour == -1)
        fromColour = 0xFFFFFF;
    if (toColour == -1)
        toColour = 0xFFFFFF;
    QPainter* painter = Prepared();
    if (painter == nullptr)
        return;
    const int left = ToPixelX(x);
    const int top = ToPixelY(y);
    const int right = ToPixelX(x + w);
    const int bottom = ToPixelY(y + h);
    // The colours run from the left or top edge to the opposite one. The fill stops before the far
    // edge, so 10 mm at 4 pixels per millimetre are 40 pixels, and the selected pen and brush play
    // no part.
    QLinearGradient gradient(QPointF(left, top), horizontal ? QPointF(right, top) : QPointF(left, bottom));
    gradient.setColorAt(0, ChannelColour(fromColour));
    gradient.setColorAt(1, ChannelColour(toColour));
    painter->fillRect(QRect(left, top, right - left, bottom - top), gradient);
}

// Thickness counts quarter points: 8 is 2 points or 0.706 mm, which at 4 pixels per millimetre is
// 2.82 and so 3 nested outlines. Zero means one outline and a negative value none; 1 rounds to no
// pixels at that scale and draws nothing.
void Surface::DrawBorder(double x, double y, double w, double h, qint16 thickness, qint16 penStyle, qint32 colour)
{
    if (thickness < 0)
        return;
    qint16 outlines = 1;
    if (thickness != 0) {
        const double mm = BrlDummyDefs::PointsToMm(Variant(thickness / 4.0)).ToDouble();
        outlines = Narrow16(ToPixelSizeX(mm));
    }
    if (outlines <= 0)
        return;
    qint16 left = Narrow16(ToPixelX(x));
    qint16 top = Narrow16(ToPixelY(y));
    // The sums are formed in 64 bits so that the range check sees the true value.
    qint16 right = Narrow16(qint64(ToPixelX(x)) + ToPixelSizeX(w));
    qint16 bottom = Narrow16(qint64(ToPixelY(y)) + ToPixelSizeY(h));
    auto pen = std::make_shared<GDIPen>();
    pen->CreateDottedPen(penStyle, colour);
    SetPen(pen);
    if (QPainter* painter = Prepared()) {
        // The first outline lies on the given rectangle and each further one a pixel outside it.
        // The brush is the caller's: unless it is hollow, each larger rectangle fills over the
        // outlines already drawn.
        for (int i = 1; i <= outlines; ++i) {
            GdiRectangle(*painter, left, top, right, bottom);
            left = Narrow16(left - 1);
            top = Narrow16(top - 1);
            right = Narrow16(right + 1);
            bottom = Narrow16(bottom + 1);
        }
    }
    ReleasePen(*pen);
}

// A negative thickness draws nothing, and all other values give the same line.
void Surface::DrawLine(double x1, double y1, double x2, double y2, qint16 thickness, qint16 penStyle, qint32 colour)
{
    if (thickness < 0)
        return;
    const qint16 fromX = Narrow16(ToPixelX(x1));
    const qint16 fromY = Narrow16(ToPixelY(y1));
    const qint16 toX = Narrow16(ToPixelX(x2));
    const qint16 toY = Narrow16(ToPixelY(y2));
    auto pen = std::make_shared<GDIPen>();
    pen->CreateDottedPen(penStyle, colour);
    SetPen(pen);
    if (QPainter* painter = Prepared())
        GdiLine(*painter, fromX, fromY, toX, toY);
    ReleasePen(*pen);
}

// The far edges are excluded, so x = 5 with w = 3 covers columns 5 to 7.
void Surface::pDrawRect(qint16 x, qint16 y, qint16 w, qint16 h)
{
    const qint16 right = Narrow16(qint32(x) + w);
    const qint16 bottom = Narrow16(qint32(y) + h);
    if (QPainter* painter = Prepared())
        GdiRectangle(*painter, x, y, right, bottom);
}

void Surface::DrawText(qint32 x, qint32 y, const QString& text)
{
    QPainter* painter = Prepared();
    if (painter == nullptr || text.isEmpty())
        return;
    // The font is set before the metrics are read, because the painter's metrics follow its
    // current font and device.
    painter->setFont(OutputFont());
    const QFontMetrics metrics = painter->fontMetrics();
    const bool turned = m_dcFont.m_escapement != 0;
    int left = x;
    int top = y;
    // The painter is moved to the text's corner first so that the text turns about that point. The
    // angle is in tenths of a degree against the clock while Qt turns with it, hence the minus:
    // 900 becomes -90 and the text reads upwards.
    if (turned) {
        painter->save();
        painter->translate(x, y);
        painter->rotate(-m_dcFont.m_escapement / 10.0);
        left = 0;
        top = 0;
    }
    if (m_textOpaque)
        painter->fillRect(QRect(left, top, metrics.horizontalAdvance(text), metrics.height()),
                          ToColour(m_textBackground));
    painter->setPen(ToColour(m_textColour));
    // Qt places text by its baseline, while x and y give the top left corner, so the ascent is
    // added.
    painter->drawText(QPoint(left, top + metrics.ascent()), text);
    if (turned)
        painter->restore();
}

void Surface::DrawTextClipped(qint32 x, qint32 y, const QString& text, const QRect& rectangle, bool clip)
{
    if (!clip) {
        DrawText(x, y, text);
        return;
    }
    QPainter* painter = Painter();
    if (painter == nullptr)
        return;
    // Saving and restoring confines the narrower clip to this text.
    painter->save();
    painter->setClipRect(rectangle, Qt::IntersectClip);
    DrawText(x, y, text);
    painter->restore();
}

// Measures with the painter's device when there is a target, since a font's pixel size depends on
// the device's resolution. Without one, Qt's default metrics serve.
qint32 Surface::TextWidth(const QString& text)
{
    if (QPainter* painter = Painter()) {
        painter->setFont(OutputFont());
        return painter->fontMetrics().horizontalAdvance(text);
    }
    return QFontMetrics(OutputFont()).horizontalAdvance(text);
}

// The height comes from the font alone; the text, with any line breaks in it, has no influence.
qint32 Surface::TextHeight(const QString&)
{
    if (QPainter* painter = Painter()) {
        painter->setFont(OutputFont());
        return painter->fontMetrics().height();
    }
    return QFontMetrics(OutputFont()).height();
}

void Surface::SetXorMode()
{
    m_xorMode = true;
}

void Surface::SetCopyMode()
{
    m_xorMode = false;
}

QString Surface::DeviceName() const
{
    return m_isPrinter ? m_printer->DeviceName() : QStringLiteral("Screen");
}

qint32 Surface::RoundToLong(double value)
{
    const double rounded = RoundHalfEven(value);
    // The test is written as a negated range so that a NaN, for which every comparison is false,
    // also throws; RoundToInteger does the same for 16 bits.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        throw LbxError(LbxError::Overflow);
    return qint32(rounded);
}

qint16 Surface::RoundToInteger(double value)
{
    const double rounded = RoundHalfEven(value);
    if (!(rounded >= -32768.0 && rounded <= 32767.0))
        throw LbxError(LbxError::Overflow);
    return qint16(rounded);
}

QColor Surface::ToColour(qint32 colour)
{
    // Must precede the system colour test: -1 has the top bit set too and would otherwise end in
    // the default case as the window colour.
    if (colour == -1)
        return QColor(Qt::white);
    // The top bit marks a system colour whose number is in the low byte, so 0x8000000F is number
    // 15, the button face. Numbers not listed give the window colour.
    if (quint32(colour) & 0x80000000u) {
        const QPalette palette = QGuiApplication::palette();
        switch (colour & 0xFF) {
        case 5: // window background
            return palette.color(QPalette::Base);
        case 8: // window text
            return palette.color(QPalette::Text);
        case 13: // selection
            return palette.color(QPalette::Highlight);
        case 14: // selected text
            return palette.color(QPalette::HighlightedText);
        case 16: // button shadow
            return palette.color(QPalette::Dark);
        case 18: // button text
            return palette.color(QPalette::ButtonText);
        case 20: // button highlight
            return palette.color(QPalette::Light);
        case 15: // button face
            return palette.color(QPalette::Button);
        default:
            return palette.color(QPalette::Window);
        }
    }
    return ChannelColour(colour);
}

QPainter* Surface::Painter()
{
    if (m_isPrinter)
        return &m_printer->Painter();
    return m_picturePainter.get();
}

QPainter* Surface::Prepared()
{
    QPainter* painter = Painter();
    if (painter == nullptr)
        return nullptr;
    painter->setRenderHint(QPainter::Antialiasing, false);
    // Set anew for each drawing, so a mode left on the painter does not linger. In XOR mode a
    // black pen inverts what lies beneath, and inverting twice restores it; a printer gets plain
    // drawing instead.
    painter->setCompositionMode(m_xorMode && !m_isPrinter ? QPainter::RasterOp_NotSourceXorDestination
                                                          : QPainter::CompositionMode_SourceOver);
    return painter;
}

// The right and bottom edges are excluded. From 10 to 20 with a pen, the outline lies on 10 and 19
// and the fill covers 11 to 18; without a pen the far edges move in by one more and the fill
// covers 10 to 18.
void Surface::GdiRectangle(QPainter& painter, int left, int top, int right, int bottom)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    const bool hasPen = m_dcPen.style() != Qt::NoPen;
    if (!hasPen) {
        --right;
        --bottom;
    }
    if (right <= left || bottom <= top)
        return;
    if (m_dcBrush.style() != Qt::NoBrush) {
        const QRect inside = hasPen ? QRect(left + 1, top + 1, right - left - 2, bottom - top - 2)
                                    : QRect(left, top, right - left, bottom - top);
        if (inside.isValid())
            painter.fillRect(inside, m_dcBrush);
    }
    if (!hasPen)
        return;
    // The outline pixel by pixel round the edge, each pixel once, so that XOR drawing of the same
    // outline twice restores the picture.
    int phase = 0;
    // The walk goes clockwise from the top left corner, carrying the dash phase round the corners.
    // A rectangle of 4 by 3 pixels takes 4 + 2 + 3 + 1 = 10, its whole edge.
    PlotRun(painter, m_dcPen, phase, left, top, 1, 0, right - left);
    PlotRun(painter, m_dcPen, phase, right - 1, top + 1, 0, 1, bottom - top - 1);
    // In a rectangle one pixel high the bottom row is the top row, and drawing it again would undo
    // the XOR; the next test does the same for a single column.
    if (bottom - 1 > top)
        PlotRun(painter, m_dcPen, phase, right - 2, bottom - 1, -1, 0, right - left - 1);
    if (right - 1 > left)
        PlotRun(painter, m_dcPen, phase, left, bottom - 2, 0, -1, bottom - top - 2);
}

void Surface::GdiLine(QPainter& painter, int x1, int y1, int x2, int y2)
{
    if (m_dcPen.style() == Qt::NoPen)
        return;
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    int phase = 0;
    // The end point itself is not drawn.
    if (dy == 0) {
        // From 10 to 20 this fills 10 to 19. Equal points give a count of zero and draw nothing.
        PlotRun(painter, m_dcPen, phase, x1, y1, dx > 0 ? 1 : -1, 0, std::abs(dx));
        return;
    }
    if (dx == 0) {
        PlotRun(painter, m_dcPen, phase, x1, y1, 0, dy > 0 ? 1 : -1, std::abs(dy));
        return;
    }
    // The painter includes its end point, so slanted lines stop one step short along the longer
    // axis: from (0, 0) to (10, 4) the last pixel is (9, 4), as 3.6 rounds to 4.
    const int steps = qMax(std::abs(dx), std::abs(dy));
    const QPoint last(x1 + qRound(double(dx) * (steps - 1) / steps), y1 + qRound(double(dy) * (steps - 1) / steps));
    painter.setPen(m_dcPen);
    painter.drawLine(QPoint(x1, y1), last);
}

// Measuring and drawing both take their font from here, so the extra letter spacing counts in the
// widths as well. The stored font itself is not changed.
QFont Surface::OutputFont() const
{
    QFont font = m_dcFont.m_font;
    if (m_charExtra != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, m_charExtra);
    return font;
}
