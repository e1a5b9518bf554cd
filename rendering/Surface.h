// The one drawing target of the card engine: a painter over a picture (screen previews, the
// designer's canvas, panels) or over the current printer's page, on which every element kind
// draws in millimetres. The surface converts millimetres to device pixels around a movable
// origin, selects pen, brush and font wrappers and puts the first ones back when it is done, and
// draws rectangles, lines, borders, gradients, XOR outlines and text.
//
// Whole device positions are rounded to the nearest pixel, halves to the even neighbour; a
// position outside the 32-bit (or, where a member says so, 16-bit) range throws LbxError
// (overflow). Rectangles from millimetres have exclusive right and bottom edges, as the card
// engine has always drawn them. XOR drawing works on picture targets only; on a printer it draws
// as copy would.
#pragma once

#include "rendering/GDIFont.h"

#include <QBrush>
#include <QColor>
#include <QPen>
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

class GDIBrush;
class GDIPen;
class Printer;
class QorImage;
class QImage;
class QPainter;

class Surface
{
public:
    Surface();
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Public switches. Init clears UsePrecisionFonts, OptimiseForKPanel and IfRequiredUseSample.
    bool UsePrecisionFonts() const { return m_usePrecisionFonts; }
    void SetUsePrecisionFonts(bool on) { m_usePrecisionFonts = on; }
    // The drawing is for the black resin panel (text is not antialiased there).
    bool OptimiseForKPanel() const { return m_optimiseForKPanel; }
    void SetOptimiseForKPanel(bool on) { m_optimiseForKPanel = on; }
    // The caller has set the printer's orientation itself; the next SetPrinter leaves it alone
    // and clears this flag.
    bool OrientIsSet() const { return m_orientIsSet; }
    void SetOrientIsSet(bool on) { m_orientIsSet = on; }
    // SetPrinter skips the driver-specific start of the page.
    bool MinimisePrinterObject() const { return m_minimisePrinterObject; }
    void SetMinimisePrinterObject(bool on) { m_minimisePrinterObject = on; }
    // Image elements draw their sample picture when their field has none.
    bool IfRequiredUseSample() const { return m_ifRequiredUseSample; }
    void SetIfRequiredUseSample(bool on) { m_ifRequiredUseSample = on; }

    // Resolution pxX / mmX by pxY / mmY pixels per millimetre; origin (0, 0); no target. A size
    // of 0 mm throws LbxError (division by zero).
    void Init(qint16 pxX, qint16 pxY, double mmX, double mmY);
    // Takes the program's current printer (Printers::Installed()), or the given one, as the
    // target: sets its orientation unless OrientIsSet, measures its resolution over 10 mm and
    // starts the page as its driver expects.
    void SetPrinter(bool landscape, bool currentLandscape);
    void SetPrinter(Printer& printer, bool landscape, bool currentLandscape);
    // The same without orientation and driver cases.
    void SetPrinterRaw();
    void SetPrinterRaw(Printer& printer);
    // Draws into the picture from now on; the caller sets the resolution with Init. The picture
    // must outlive the surface or the next target.
    void SetPictureBox(QImage& pictureBox);
    // Gives a picture target the colour profile in the file; failures are ignored.
    void SetColourProfile(const QString& profilePath);

    // Millimetres to pixels and back.
    void mmToPixel(double x, double y, qint16& px, qint16& py) const;
    void mmToPixelSize(double w, double h, qint16& pw, qint16& ph) const;
    void PixelTomm(float x, float y, double& mx, double& my) const;
    void PixelSizeTomm(float w, float h, double& mw, double& mh) const;
    void pSetOrigin(qint16 x, qint16 y);
    void SetOrigin(double x, double y);
    qint32 ToPixelX(double x) const;
    qint32 ToPixelY(double y) const;
    qint32 ToPixelSizeX(double w) const;
    qint32 ToPixelSizeY(double h) const;
    double dToPixelSizeX(double w) const { return w * m_resolutionX; }
    double dToPixelSizeY(double h) const { return h * m_resolutionY; }
    double dPointToPixelSizeX(qint16 points) const;
    double dPointToPixelSizeY(qint16 points) const;
    qint16 OriginX() const { return m_originX; }
    qint16 OriginY() const { return m_originY; }
    double ResolutionX() const { return m_resolutionX; }
    double ResolutionY() const { return m_resolutionY; }

    // Picture targets only: paints the whole picture white (round-cornered or plain); the colour
    // is not used. The black pen and white brush stay selected.
    void Clear(qint32 colour);
    void Cls(qint32 colour);

    // Selection of wrappers; the first selection of each kind remembers what the target had, and
    // Finished or the release of the current wrapper puts that back. The surface keeps its
    // current wrappers alive.
    void SetPen(const std::shared_ptr<GDIPen>& pen);
    void SetBrush(const std::shared_ptr<GDIBrush>& brush);
    void SetFont(const std::shared_ptr<GDIFont>& font);
    void SetPenBrush(const std::shared_ptr<GDIPen>& pen, const std::shared_ptr<GDIBrush>& brush);
    void Finished();
    void ReleasePen(const GDIPen& pen);
    void ReleaseBrush(const GDIBrush& brush);
    void ReleaseFont(const GDIFont& font);
    void ReleasePenBrush(const GDIPen& pen, const GDIBrush& brush);

    // The painter of the target, or nullptr when there is none; a printer target opens the
    // printer's document when none is open.
    QPainter* Handle();

    // What the wrappers select: each returns what was selected before.
    QPen SelectPen(const QPen& pen);
    QBrush SelectBrush(const QBrush& brush);
    DeviceFont SelectFont(const DeviceFont& font);
    const QPen& SelectedPen() const { return m_dcPen; }
    const QBrush& SelectedBrush() const { return m_dcBrush; }
    const DeviceFont& SelectedFont() const { return m_dcFont; }

    // Text settings of the target, kept until the target changes.
    void SetTextColour(qint32 colour) { m_textColour = colour; }
    // An opaque background fills the text's cell with the colour before the text is written.
    void SetTextBackground(bool opaque, qint32 colour);
    // Extra pixels after every character, in output and measurement.
    void SetTextCharacterExtra(qint32 extra) { m_charExtra = extra; }
    qint32 TextCharacterExtra() const { return m_charExtra; }
    // The clip box of the target in pixels (its whole area when nothing clips).
    QRect ClipBox();
    // Restricts drawing to the rectangle in pixels (edges included), replacing any earlier one.
    void SelectClipRect(const QRect& rectangle);

    void DrawRoundRect(double x1, double y1, double x2, double y2);
    void DrawOutlineRect(double x1, double y1, double x2, double y2);
    void DrawMarqueeRect(double x1, double y1, double x2, double y2);
    // The pixels that XOR outlines and marquees touched since the last call, so that a canvas
    // repaints only what a drag changed; empty when none was drawn.
    QRect TakeOutlineArea();
    void DrawRect(double x, double y, double w, double h);
    void DrawGradientRect(double x, double y, double w, double h, qint32 fromColour, qint32 toColour, bool horizontal);
    // thickness in quarter points: 0 one device pixel, negative nothing; each further outline
    // lies one pixel outside the previous one.
    void DrawBorder(double x, double y, double w, double h, qint16 thickness, qint16 penStyle, qint32 colour);
    void DrawLine(double x1, double y1, double x2, double y2, qint16 thickness, qint16 penStyle, qint32 colour);
    // From (x, y) to (x + w, y + h) in pixels, exclusive; 16-bit overflow throws LbxError.
    void pDrawRect(qint16 x, qint16 y, qint16 w, qint16 h);

    // Text with its cell's top-left at (x, y), in the selected font, text colour and background,
    // turned about (x, y) by the font's escapement.
    void DrawText(qint32 x, qint32 y, const QString& text);
    // The same, clipped to the rectangle (left, top, right, bottom; exclusive) when clip is set.
    void DrawTextClipped(qint32 x, qint32 y, const QString& text, const QRect& rectangle, bool clip);
    qint32 TextWidth(const QString& text);
    qint32 TextHeight(const QString& text);

    // Pictures (SurfacePictures.cpp). Clip modes: 0 crop to fill, 2 fit inside, any other value
    // stretch.
    enum ClipModeCode : qint32
    {
        CropToFill = 0,
        StretchToFill = 1,
        FitInside = 2,
    };
    // Fits the source rectangle (picture pixels) and the destination (device pixels) to each
    // other: crop cuts the source to the destination's proportions, centred (the new origin
    // replaces srcX or srcY); fit inside cuts the destination to the picture's, centred. Nothing
    // changes for other modes, for a size of 0 or less, or when the two proportions differ by
    // less than 0.01. Results round halves to even; a 16-bit overflow throws LbxError.
    static void ModifyForClipMode(qint16& srcX, qint16& srcY, qint16& srcW, qint16& srcH, qint16& dstX, qint16& dstY,
                                  qint16& dstW, qint16& dstH, qint32 clipMode);
    // The holder's picture into the rectangle (mm). Transparent: pixels of the colour (the
    // picture's top-left pixel with automatic colour) are left out. A blank holder throws
    // LbxError (481).
    void DrawPictureFromCtrl(double x, double y, double w, double h, const QorImage& control, qint32 clipMode,
                             bool transparent, bool automaticColour, qint32 transparentColour);
    // A picture file through the program-wide bitmap cache; ".WMF" and ".EMF" names go to
    // DrawMetafile; an empty name or a missing file draws the program folder's "NoImage.gif".
    // Errors are shown as "Error drawing image <name>: <description>" and the picture is given up.
    void DrawPicture(double x, double y, double w, double h, const QString& fileName, qint32 clipMode, bool transparent,
                     bool automaticColour, qint32 transparentColour);
    // A missing file draws "NoImage.gif" stretched; a Windows metafile shows "WMF not supported";
    // an enhanced metafile cannot be read here and shows its file name, as one that does not open.
    void DrawMetafile(double x, double y, double w, double h, const QString& fileName);
    // The tiles of a transparent copy: rows of at most 100 pixels from the top, each cut into
    // columns of at most 100 from the left.
    static std::vector<QRect> TransparentTiles(const QRect& destination);

    // Raster operation not-XOR-pen (a black pen inverts) and back to copy.
    void SetXorMode();
    void SetCopyMode();

    // The printer's device name, or "Screen" for a picture.
    QString DeviceName() const;
    bool IsTargetPrinter() const { return m_isPrinter; }
    // The printer target, or nullptr.
    Printer* TargetPrinter() const { return m_isPrinter ? m_printer : nullptr; }

    // Rounding of device positions, halves to the even neighbour; LbxError (overflow) outside
    // the type's range.
    static qint32 RoundToLong(double value);
    static qint16 RoundToInteger(double value);
    // 0x00BBGGRR to a colour; system colours (0x80000000 and up) through the palette; -1 is
    // white.
    static QColor ToColour(qint32 colour);

    // Lets a wrapper that outlives its surface know that the surface is gone.
    std::weak_ptr<Surface*> Link() const { return m_link; }

private:
    // What clearing leaves selected: a black pen and a white brush.
    void SelectBlackPenWhiteBrush();
    QPainter* Painter();
    // The painter with the raster operation and aliased drawing set, or nullptr.
    QPainter* Prepared();
    void TakePrinter(Printer& printer, bool newDocument);
    // What a new target holds: a black pen, a white brush, the default font, black text on an
    // opaque white background, no extra character spacing, copy mode.
    void ResetDeviceContext();
    // Draws a rectangle as the system does: the outline on the inner edge of (l, t)-(r, b), r and
    // b exclusive, the interior in the brush; with no pen the figure is one pixel smaller.
    void GdiRectangle(QPainter& painter, int left, int top, int right, int bottom);
    void GdiLine(QPainter& painter, int x1, int y1, int x2, int y2);
    // The rectangle's frame in the pen, in XOR mode, its pixels added to the outline area.
    void DrawXorFrame(const std::shared_ptr<GDIPen>& pen, double x1, double y1, double x2, double y2);
    QFont OutputFont() const;

    bool m_usePrecisionFonts = false;
    bool m_optimiseForKPanel = false;
    bool m_orientIsSet = false;
    bool m_minimisePrinterObject = false;
    bool m_ifRequiredUseSample = false;

    double m_resolutionX = 1;
    double m_resolutionY = 1;
    qint16 m_originX = 0;
    qint16 m_originY = 0;

    bool m_isPrinter = false;
    Printer* m_printer = nullptr;
    QImage* m_pictureBox = nullptr;
    std::unique_ptr<QPainter> m_picturePainter;
    bool m_xorMode = false;
    QRect m_outlineArea;

    // The selected objects and text settings of the target.
    QPen m_dcPen;
    QBrush m_dcBrush;
    DeviceFont m_dcFont;
    qint32 m_textColour = 0;
    bool m_textOpaque = true;
    qint32 m_textBackground = 0xFFFFFF;
    qint32 m_charExtra = 0;

    std::optional<QPen> m_initialPen;
    std::optional<QBrush> m_initialBrush;
    std::optional<DeviceFont> m_initialFont;
    std::shared_ptr<GDIPen> m_currentPen;
    std::shared_ptr<GDIBrush> m_currentBrush;
    std::shared_ptr<GDIFont> m_currentFont;

    std::shared_ptr<Surface*> m_link;
};
