// The canvas half of a design window without the window: the editing state machine driven by the
// canvas's three mouse events, the selection with its favoured element and grab points, the
// selection rectangle, the view rectangle and zoom, grid and snap, the rulers and their markers,
// the status texts, and undo and redo through the window's one undo queue (BrlMainModel's).
// The mouse's state machine (CanvasMouse), the selection and grab points (CanvasSelection), the
// rulers (CanvasRulers) and the status texts (CanvasStatusText) are collaborators the model owns;
// the colour and align tools, the commands and the object list's requests are in the
// DesignCanvas*.cpp files beside this one. CanvasWindow is what the canvas asks of its window.
//
// Everything is drawn through Surface into three back buffers (the canvas and the two rulers)
// that the widgets only copy to the screen. Grid lines and ruler markers use the NOT-XOR mix and
// outlines and the marquee XOR, on the back buffers only, so that drawing one twice restores
// what was there. During a drag only outlines change; the full Redraw comes at the release.
#pragma once

#include "designer/canvas/CanvasMouse.h"
#include "designer/canvas/CanvasRulers.h"
#include "designer/canvas/CanvasSelection.h"
#include "designer/canvas/CanvasStatusText.h"
#include "designer/canvas/CanvasWindow.h"
#include "designer/documents/BrlMainModel.h"
#include "foundation/RList.h"
#include "layout/RubberInfo.h"
#include "layout/ShapeRList.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QtGlobal>
#include <memory>

class BitmapElement;
class BrlMainModel;
class Element;
class GrabPoint;
class Layout;
class Surface;
class TagList;

class DesignCanvasModel
{
public:
    enum Mode : qint32
    {
        SelectNothing = 0,
        AddFirstCorner = 1,
        AddSecondCorner = 2,
        AddOneClick = 3,
        ElementsSelected = 7,
        MarqueeDrag = 8,
        ResizeOne = 9,
        MoveSelection = 10,
        PickColour = 12,
    };
    // Mouse buttons and keys as bits.
    static constexpr int LeftButton = 1;
    static constexpr int RightButton = 2;
    static constexpr int ShiftKey = 1;
    static constexpr int CtrlKey = 2;
    static constexpr int AltKey = 4;
    static constexpr int CrosshairPointer = 99;
    static constexpr int DropperPointer = 100;

    DesignCanvasModel(BrlMainModel& window, CanvasWindow& host);
    ~DesignCanvasModel();

    // The window's load: zoom unset, mode 0, markers off, grid and snap from the settings.
    void Form_Load();
    // The canvas and the rulers have these sizes in pixels: the back buffers follow, the zoom is
    // kept (ChangeOfZoom with False) and, with autoSize, the card is fitted.
    void SetSizes(const QSize& view, int topRulerHeight, int leftRulerWidth, bool autoSize);
    const QImage& View() const { return m_view; }
    const QImage& TopRuler() const { return m_rulers.Top(); }
    const QImage& LeftRuler() const { return m_rulers.Left(); }
    // The back buffer's colour at the pixel (0x00BBGGRR), -1 outside it.
    qint32 Point(float x, float y) const;

    // The view rectangle (mm) and the zoom (pixels per mm, -1 while unset).
    QRectF ViewRect() const { return m_viewRect; }
    double Zoom() const { return m_zoom; }
    Surface& CanvasSurface() { return *m_canvasSurface; }
    void ChangeOfZoom(bool reset);
    // Fits the card to the canvas, then ChangeOfZoom(True) and Redraw.
    void mZoomToFit_Click();

    bool ShowGrid() const { return m_showGrid; }
    bool SnapGrid() const { return m_snapGrid; }
    // Toggle and store "General"\"ShowGrid" (then Redraw) and "General"\"SnapGrid".
    void mGrid_Click();
    void mSnapGrid_Click();
    // The card side of the selected tab (1 front, 2 back).
    void PageSelector_Click(qint16 side);

    // The canvas's mouse; x, y in canvas pixels. The rulers' moves are forwarded to the canvas
    // just outside its edge.
    void View_MouseDown(int button, int shift, float x, float y);
    void View_MouseMove(int button, int shift, float x, float y);
    void View_MouseUp(int button, int shift, float x, float y);
    void TopRuler_MouseMove(int button, int shift, float x, float y);
    void LeftRuler_MouseMove(int button, int shift, float x, float y);

    qint32 CanvasMode() const { return m_canvasMode; }
    RubberInfo& Rubber() { return m_rubber; }
    const std::shared_ptr<Element>& AddingElement() const { return m_addingElement; }
    double PointerX() const { return m_mouse.PointerX(); }
    double PointerY() const { return m_mouse.PointerY(); }
    double PressX() const { return m_mouse.PressX(); }
    double PressY() const { return m_mouse.PressY(); }
    void ZeroRubber();
    void AddMode();
    void SelectMode();
    void CancelMode();
    void CancelAnyActiveModes();
    void SetCrosshairCursor();
    void MarkEdited(bool edited);

    // The tool buttons built so far.
    void Arrow_Click();
    void Box_Click();
    void Barcode_Click();
    // The text tool: the new text's dialog first; a confirmed text sized to it follows the pointer.
    void Txt_Click();
    // The image tool: its dialog first when no peer program is installed, then the peer is asked
    // for the photo's proportion (request 4) and two corners place it.
    void Img_Click();
    // The picture tool: a picture file chosen in the dialog, placed by one click.
    void Bitmap_Click();
    // A bitmap element for the picture file (changed to the file the element uses), or nothing
    // when the picture cannot be used. addNow appends it to the layout, else it is AddingElement.
    std::shared_ptr<BitmapElement> AddBitmap(QString& file, bool addNow);
    // A picture file dropped at the view's pixel: a bitmap element whose corner sits at that point
    // of the card (on the grid when snapping), moved in as far as it must to stay on the card.
    std::shared_ptr<BitmapElement> DropBitmap(QString file, float x, float y);

    // Properties (the element menu's "Properties..."): the first selected element's dialog, one
    // undo step "Edit" when it changed the design, then the canvas redrawn.
    void mContextEdit_Click();

    // The selection: 1-based element positions in the order selected.
    const QList<int>& Selection() const;
    qint16 FavouredIndex() const { return m_selection.FavouredIndex(); }
    ShapeRList GetObjectsAt(double x, double y) const;
    void SelectOne(const std::shared_ptr<Element>& element);
    void SelectAdd(const std::shared_ptr<Element>& element);
    void Deselect(const std::shared_ptr<Element>& element);
    void SelectNone();
    bool IsObjectSelected(const std::shared_ptr<Element>& element) const;
    std::shared_ptr<Element> GetSelectedObject(int position) const;
    bool AnySelectedObjectsLocked() const;
    // When a selected element is locked, the "Lock" box: nothing may move or resize.
    bool RefusedAsLocked() const;
    ShapeRList ProduceSelectedShapeRList() const;
    void mSelectAll_Click();
    const RList& GrabPoints() const { return m_selection.GrabPoints(); }
    std::shared_ptr<GrabPoint> WhichGrabPoint(qint16 x, qint16 y) const;

    void StartMarquee(double x1, double y1, double x2, double y2);
    void MarqueeMove(double x, double y);

    // The card, the grid, the rulers and the grab points drawn afresh.
    void Redraw();
    void DrawGrabPoints();
    void DrawHRuler();
    void DrawVRuler();
    void DrawRulerBars(qint16 x, qint16 y);
    qint16 LastRulerX() const { return m_rulers.LastX(); }
    qint16 LastRulerY() const { return m_rulers.LastY(); }

    // Undo and redo of the window's queue, with the selection and side each step restores.
    void Undo(int& count);
    void Redo(int& count);

    // Panel 3: the text and a full stop; NoMessage empties it.
    void Message(const QString& text);
    void NoMessage();
    void ShowSelectedObjInfo();
    QString PanelText(int panel) const { return m_status.Text(panel); }
    void DoPrecisionPlacement();

    // Colour tools and the quick palette (DesignCanvasColours.cpp). The current colour and its
    // name are the program's (DesignerSettings' LastColour and LastColourName).
    struct Swatch
    {
        QRect place;
        qint32 colour = 0;
        QString name;
    };
    // The palette frame's layout in pixels at design size: as many swatches of the first one's
    // size, one pixel (gx, gy) apart, as fit between the frame's margins and above "More...";
    // then the frame and "More..." shrunk round them.
    struct QuickPalette
    {
        int columns = 0;
        int rows = 0;
        QSize frame;
        QRect moreColours;
        QList<Swatch> swatches;
    };
    static QuickPalette LayOutQuickPalette(int frameWidth, const QRect& firstSwatch, const QRect& moreColours, int gx,
                                           int gy);
    // The design geometry filled from the named colour table, from its first entry on.
    void CreateQuickPalette();
    const QuickPalette& Palette() const { return m_palette; }
    // Makes the colour current and shows it on bFill; an empty name becomes the colour's text.
    void SetDefaultColourTool(qint32& colour, QString& name);
    const QImage& FillPicture() const { return m_fillPicture; }
    const QString& FillToolTip() const { return m_fillToolTip; }
    bool ColourSelectorOpen() const { return m_colourSelectorOpen; }
    bool AlignSelectorOpen() const { return m_alignSelectorOpen; }
    void bFill_Click();
    void bFillDrop_Click();
    // Swatch i, from 1.
    void ColourPalette_Click(int swatch);
    void MoreColours_Click();
    // shift: the click's keys as bits; with Ctrl the first selected element's fill is taken.
    void bPickColour_Click(int shift);

    // Alignment (DesignCanvasAlign.cpp): codes 0 to 9, the palette's buttons left to right.
    struct AlignButton
    {
        const char* name;
        const char* toolTip;
    };
    static const AlignButton AlignButtons[10];
    bool CanAlignOpWork(qint32 operation) const;
    void DoAlign(qint32 operation);
    void SetDefaultAlignTool(qint32 operation);
    void bAlign_Click();
    void bAlignDrop_Click();
    // After every change: closes a palette that has too few elements to work on, and answers the
    // align buttons' looks.
    BrlMainModel::Looks DoToolStatus();

    // The object list's requests (DesignCanvasObjectList.cpp): 1-based layout positions.
    void SetElementSelected(qint16 index, bool selected);
    void SetFavouredObject(qint16 index);

    // Commands on the selection (clipboard, duplicate, delete), the element menu's commands and
    // the keys. Each that changes the design is one undo step and redraws; the status line says
    // what was done.
    // The records of the selected elements in selection order.
    TagList EncodeSelectedObjects() const;
    // Appends the recorded elements on the side shown, at their own places, and selects them.
    void PasteAndSelect(TagList& tags);
    // Removes the selected elements; nothing is selected afterwards.
    void DeleteSelectedObjects();
    void mCopy_Click();
    void mCut_Click();
    // The designer's block, else plain text as a new text element. A block that does not read
    // shows why and adds nothing.
    void mPaste_Click();
    void mDuplicate_Click();
    void mDelete_Click();
    void mContextGrab_Click();
    void mContextLayerNum_Click(int layer);
    void mContextLock_Click();
    void mContextResizeFillCard_Click();
    // Moves the selection; refused with the "Lock" box while a selected element is locked.
    void Nudge(double dx, double dy);
    // Moves the selection delta layers, kept within 1 to 10.
    void LayerNudge(qint16 delta);
    // The typed character (Esc and the letter keys) and the released key (a Qt::Key) with the
    // modifier bits; True when the key is the canvas's.
    bool Form_KeyPress(QChar key);
    bool Form_KeyUp(int key, int shift);
    static constexpr double PlainNudge = 0.5;
    static constexpr double FineNudge = 0.1;

private:
    // The mouse's state machine works the canvas's modes, selection and drawing directly.
    friend class CanvasMouse;

    // Applies the colour to every selected element's fill as one step "Fill Colour".
    void FillSelection(qint32 colour);
    void ClosePalettes();
    // "Text copied to clipboard", "3 objects deleted": n of the first selected element's kind.
    void CountMessage(int count, const QString& kindName, const char* singular, const char* plural);
    void AppendAndSelect(Layout& decoded);
    void KeyboardMove();

    // Keeps the canvas surface drawing into the view's back buffer while outlines are drawn; the
    // outermost guard lets go of the buffer again, so that a redraw can paint it.
    class ViewPainting
    {
    public:
        explicit ViewPainting(DesignCanvasModel& canvas);
        ~ViewPainting();
        ViewPainting(const ViewPainting&) = delete;
        ViewPainting& operator=(const ViewPainting&) = delete;

    private:
        DesignCanvasModel& m_canvas;
    };
    // Where every handler starts: the surface's geometry brought up to date, the pointer in mm
    // (snapped while snap is on) and in whole pixels.
    struct Pointer
    {
        double mmX = 0;
        double mmY = 0;
        qint16 px = 0;
        qint16 py = 0;
    };
    Pointer PointerPosition(float x, float y);
    double Snap(double mm) const;
    void SetPanel(int panel, const QString& text);
    void SetPointer(int shape);
    void MapSurface();
    void CompleteMarquee(int shift);
    void DrawMarquee();
    void DrawRuler(bool horizontal);
    // The view's changed area after outlines were drawn, passed to the window.
    void RefreshOutlines();
    void ShowRestored(bool restored, qint16 sideBefore);
    Layout& Design() const;
    std::shared_ptr<Element> Shown(int position) const;

    BrlMainModel& m_window;
    CanvasWindow& m_host;
    QImage m_view;
    CanvasRulers m_rulers;
    CanvasSelection m_selection;
    std::unique_ptr<Surface> m_canvasSurface;
    int m_painting = 0;
    CanvasMouse m_mouse;
    CanvasStatusText m_status;

    qint32 m_canvasMode = SelectNothing;
    std::shared_ptr<Element> m_addingElement;
    RubberInfo m_rubber;
    double m_marquee[4] = {0, 0, 0, 0};

    double m_zoom = -1;
    QRectF m_viewRect;
    bool m_showGrid = false;
    bool m_snapGrid = false;

    QuickPalette m_palette;
    QImage m_fillPicture;
    QString m_fillToolTip;
    bool m_colourSelectorOpen = false;
    bool m_alignSelectorOpen = false;
};
