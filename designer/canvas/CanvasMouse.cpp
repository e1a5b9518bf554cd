/*
 * Turns presses, moves and releases on the design canvas into selecting, adding, moving, resizing
 * and picking colours. The canvas's mode decides what each event means: Down only records the
 * press, Move turns it into a drag once it has gone far enough, and Up completes the action. Move
 * and Up also call each other: Move can replay a click at the press point through Up, and Up can
 * start a drag that runs Move at once. Elements are changed in Up, between PrepareUndoStep and
 * CookUndoItem.
 */
#include "designer/canvas/CanvasMouse.h"

#include "designer/canvas/DesignCanvasModel.h"
#include "designer/canvas/DrawingHelpers.h"
#include "designer/canvas/GrabPoint.h"
#include "designer/documents/BrlHelpers.h"
#include "designer/documents/BrlMainModel.h"
#include "designer/documents/DesignerUtilities.h"
#include "layout/BrlDummyDefs.h"
#include "layout/Element.h"
#include "layout/Layout.h"
#include "layout/PointSet.h"
#include "rendering/Surface.h"

#include <cmath>

namespace {

// A press becomes a drag beyond this many pixels.
constexpr double DragThreshold = 4;

} // namespace

CanvasMouse::CanvasMouse(DesignCanvasModel& canvas) : m_canvas(canvas) {}

// Decides nothing yet, since the press may become a click or a drag. Two positions are kept: the
// one PointerPosition reports, for marquees and new elements, and the one converted straight from
// the pixel, for finding the handle that was pressed.
void CanvasMouse::Down(int, int, float x, float y)
{
    const DesignCanvasModel::Pointer pointer = m_canvas.PointerPosition(x, y);
    m_canvas.m_canvasSurface->PixelTomm(x, y, m_pressRawX, m_pressRawY);
    m_pressX = pointer.mmX;
    m_pressY = pointer.mmY;
}

void CanvasMouse::Move(int button, int shift, float x, float y)
{
    const DesignCanvasModel::Pointer pointer = m_canvas.PointerPosition(x, y);
    const double mmX = pointer.mmX;
    const double mmY = pointer.mmY;
    // Remembered so that DragFromPointer can later start a drag from the latest pointer position.
    m_pointerX = mmX;
    m_pointerY = mmY;
    m_canvas.SetPanel(1, QStringLiteral("x: ") + DrawingHelpers::FormatLength(mmX));
    m_canvas.SetPanel(2, QStringLiteral("y: ") + DrawingHelpers::FormatLength(mmY));

    const bool leftDown = (button & DesignCanvasModel::LeftButton) != 0;
    // Measures in pixels, so the drag threshold feels the same at any zoom. A distance of exactly
    // 4 is still a click.
    const auto fromPress = [&](double pressX, double pressY) {
        return BrlHelpers::PointDistance(pointer.px, pointer.py, m_canvas.m_canvasSurface->ToPixelX(pressX),
                                         m_canvas.m_canvasSurface->ToPixelY(pressY));
    };
    // Cleared where the pointer is on a handle or a handle drag has just been started; the ruler
    // bars are then left alone at the end.
    bool moveMarkers = true;
    switch (m_canvas.m_canvasMode) {
    case DesignCanvasModel::SelectNothing:
        if (leftDown && fromPress(m_pressX, m_pressY) > DragThreshold) {
            // The marquee starts from the press point and not from where the threshold was
            // crossed, so its first corner is where the operator aimed.
            m_canvas.m_canvasMode = DesignCanvasModel::MarqueeDrag;
            m_canvas.StartMarquee(m_pressX, m_pressY, mmX, mmY);
        }
        break;
    case DesignCanvasModel::AddFirstCorner:
        if (leftDown && fromPress(m_pressX, m_pressY) > DragThreshold) {
            // Dragging instead of clicking twice: the press point is replayed as the first click,
            // and the release then places the second corner. Up also switches the mode, so the
            // next move is handled as a later corner.
            Up(button, shift, m_canvas.m_canvasSurface->ToPixelX(m_pressX),
               m_canvas.m_canvasSurface->ToPixelY(m_pressY));
        }
        break;
    case DesignCanvasModel::AddSecondCorner:
    case DesignCanvasModel::AddOneClick: {
        // Emptied before the element is asked, so that the test below can tell whether the element
        // supplied a message of its own.
        m_canvas.m_rubber.SetMessage(QString());
        {
            // The extra scope ends the view painting before the message and the outlines are
            // refreshed.
            DesignCanvasModel::ViewPainting painting(m_canvas);
            m_canvas.m_addingElement->Element_MouseMove(mmX, mmY, m_canvas.m_rubber);
        }
        // Default message, measured from the first point: with that at 10, 10 and the pointer at
        // 40, 25 the width is 30 and the height 15. Without any point there is nothing to measure
        // from.
        if (m_canvas.m_rubber.Message().isEmpty() && m_canvas.m_rubber.Points()->Count() >= 1) {
            const double a = mmX - m_canvas.m_rubber.Points()->X(0);
            const double b = mmY - m_canvas.m_rubber.Points()->Y(0);
            m_canvas.m_rubber.SetMessage(QStringLiteral("Width=") + DrawingHelpers::FormatLength(std::fabs(a)) +
                                         QStringLiteral("  Height=") + DrawingHelpers::FormatLength(std::fabs(b)) +
                                         QStringLiteral("  Aspect=") + DrawingHelpers::FormatRatio(a, b));
        }
        m_canvas.Message(m_canvas.m_rubber.Message());
        m_canvas.RefreshOutlines();
        break;
    }
    case DesignCanvasModel::ElementsSelected: {
        const std::shared_ptr<GrabPoint> over =
            m_canvas.WhichGrabPoint(Surface::RoundToInteger(x), Surface::RoundToInteger(y));
        if (over) {
            // Shows what StartDragOfGrabPoint would do: with several elements selected or Shift
            // held, every handle moves instead of resizing. The two conditions have to be kept in
            // step.
            m_canvas.SetPointer(m_canvas.Selection().size() >= 2 || (shift & DesignCanvasModel::ShiftKey)
                                    ? int(GrabPoint::Move)
                                    : int(over->CursorType));
            moveMarkers = false;
            break;
        }
        m_canvas.SetPointer(GrabPoint::Arrow);
        // Uses the unadjusted press position, because the question is whether the button went down
        // on a handle.
        if (leftDown && fromPress(m_pressRawX, m_pressRawY) > DragThreshold) {
            const qint32 pressX = m_canvas.m_canvasSurface->ToPixelX(m_pressRawX);
            const qint32 pressY = m_canvas.m_canvasSurface->ToPixelY(m_pressRawY);
            // The pointer has already left the handle, so the press point is tested instead. If it
            // was on one, Up is replayed there and starts the handle's drag; otherwise the drag
            // draws a marquee.
            if (m_canvas.WhichGrabPoint(Surface::RoundToInteger(pressX), Surface::RoundToInteger(pressY))) {
                moveMarkers = false;
                Up(button, shift, pressX, pressY);
            } else {
                m_canvas.m_canvasMode = DesignCanvasModel::MarqueeDrag;
                m_canvas.StartMarquee(m_pressX, m_pressY, mmX, mmY);
            }
        }
        break;
    }
    case DesignCanvasModel::MarqueeDrag:
        m_canvas.MarqueeMove(mmX, mmY);
        break;
    case DesignCanvasModel::ResizeOne:
    case DesignCanvasModel::MoveSelection: {
        // The shift is measured from the drag's origin and not from the previous move, so rounding
        // does not build up. With the origin at 50 and the pointer at 53, dx is 3.
        const double dx = m_pointerX - m_dragOriginX;
        const double dy = m_pointerY - m_dragOriginY;
        const bool moving = m_canvas.m_canvasMode == DesignCanvasModel::MoveSelection;
        if (moving) {
            m_canvas.m_rubber.SetMode(RubberInfo::Moving);
        }
        // Cleared once per move, ahead of the loop, since all moved elements are given the same
        // rubber object.
        m_canvas.m_rubber.Points()->Clear();
        m_canvas.m_rubber.SetShift(static_cast<qint16>(shift));
        m_canvas.m_rubber.SetMessage(QString());
        {
            DesignCanvasModel::ViewPainting painting(m_canvas);
            // Resizing works on the first selected element only, and an empty selection gives a
            // count of 0.
            const int count = moving ? m_canvas.Selection().size() : qMin(1, int(m_canvas.Selection().size()));
            for (int position = 1; position <= count; ++position) {
                m_canvas.GetSelectedObject(position)->Element_MouseMove(dx, dy, m_canvas.m_rubber);
            }
        }
        if (moving) {
            m_canvas.Message(QStringLiteral("DeltaX=") + DrawingHelpers::FormatLength(dx) +
                             QStringLiteral("  DeltaY=") + DrawingHelpers::FormatLength(dy));
        } else if (!m_canvas.m_rubber.Message().isEmpty()) {
            m_canvas.Message(m_canvas.m_rubber.Message());
        }
        m_canvas.RefreshOutlines();
        break;
    }
    case DesignCanvasModel::PickColour: {
        // A colour of -1 marks the ruler, which has no colour to pick.
        const qint32 colour = m_canvas.Point(x, y);
        m_canvas.Message(colour == -1 ? QStringLiteral("Colour: (Ruler)")
                                      : QStringLiteral("Colour: ") + Colours::ColourToText(colour));
        break;
    }
    default:
        break;
    }
    // The bars are skipped after a handle drag was started above, because BeginDrag has then
    // already run Move once for its starting point.
    if (moveMarkers) {
        m_canvas.DrawRulerBars(pointer.px, pointer.py);
    }
}

void CanvasMouse::Up(int button, int shift, float x, float y)
{
    const DesignCanvasModel::Pointer pointer = m_canvas.PointerPosition(x, y);
    const double mmX = pointer.mmX;
    const double mmY = pointer.mmY;
    switch (m_canvas.m_canvasMode) {
    case DesignCanvasModel::AddFirstCorner:
        m_canvas.m_addingElement->Element_AddClick(mmX, mmY, m_canvas.m_rubber);
        // The element decides how it is placed: the mode its first click leaves in the rubber
        // becomes the canvas's mode.
        m_canvas.m_canvasMode = m_canvas.m_rubber.Mode();
        break;
    case DesignCanvasModel::AddSecondCorner:
    case DesignCanvasModel::AddOneClick: {
        m_canvas.m_addingElement->Element_AddClick(mmX, mmY, m_canvas.m_rubber);
        // The element wants more clicks, so the mode and the element being added stay as they are.
        if (m_canvas.m_rubber.Mode() != RubberInfo::PlacingFinished) {
            break;
        }
        // The local pointer keeps the element at hand for selecting and for the undo text,
        // independently of m_addingElement, which is reset at the end.
        const std::shared_ptr<Element> added = m_canvas.m_addingElement;
        // The step is prepared before the design changes and turned into an undo item, with its
        // name, only after the change.
        auto step = m_canvas.m_window.PrepareUndoStep();
        m_canvas.Design().AddElement(added);
        m_canvas.SelectMode();
        m_canvas.SelectOne(added);
        m_canvas.m_window.CookUndoItem(std::move(step), QStringLiteral("Add ") + added->Element_ElementName());
        m_canvas.Redraw();
        m_canvas.ShowSelectedObjInfo();
        m_canvas.m_addingElement.reset();
        break;
    }
    case DesignCanvasModel::MarqueeDrag:
        m_canvas.CompleteMarquee(shift);
        break;
    case DesignCanvasModel::ResizeOne: {
        auto step = m_canvas.m_window.PrepareUndoStep();
        const std::shared_ptr<Element> element = m_canvas.GetSelectedObject(1);
        // When the element refuses the size, or none is selected, the prepared step is dropped, a
        // beep sounds and the resize mode goes on, so the operator can try another position.
        if (element && element->Element_Resize(mmX - m_dragOriginX, mmY - m_dragOriginY, m_canvas.m_rubber)) {
            m_canvas.m_window.CookUndoItem(std::move(step), QStringLiteral("Resize"));
            m_canvas.m_canvasMode = DesignCanvasModel::ElementsSelected;
            m_canvas.MarkEdited(false);
            m_canvas.Redraw();
            m_canvas.ShowSelectedObjInfo();
        } else {
            m_canvas.m_host.Beep();
        }
        break;
    }
    case DesignCanvasModel::MoveSelection: {
        auto step = m_canvas.m_window.PrepareUndoStep();
        // The elements are moved by the distance from the drag's origin to the release point;
        // until now only the outlines followed the pointer.
        for (int position = 1; position <= m_canvas.Selection().size(); ++position) {
            m_canvas.GetSelectedObject(position)->Element_DeltaMove(mmX - m_dragOriginX, mmY - m_dragOriginY);
        }
        m_canvas.m_window.CookUndoItem(std::move(step), QStringLiteral("Move"));
        m_canvas.m_canvasMode = DesignCanvasModel::ElementsSelected;
        m_canvas.ShowSelectedObjInfo();
        m_canvas.MarkEdited(false);
        m_canvas.Redraw();
        break;
    }
    case DesignCanvasModel::PickColour: {
        qint32 colour = m_canvas.Point(x, y);
        // A click on the ruler is ignored and picking goes on; a real colour ends the mode.
        if (colour != -1) {
            QString name;
            m_canvas.SetDefaultColourTool(colour, name);
            m_canvas.CancelAnyActiveModes();
            m_canvas.Message(QStringLiteral("Picked up colour: ") + Colours::ColourToText(colour));
        }
        break;
    }
    case DesignCanvasModel::SelectNothing:
    case DesignCanvasModel::ElementsSelected:
        ClickRules(button, shift, x, y, mmX, mmY);
        break;
    default:
        break;
    }
}

// Decides what a click does when nothing is being added or dragged. The order of the tests
// matters: the context menu of a single selection comes first, then the handles, then a right
// click with no selection, and last the plain, Ctrl and Shift clicks.
void CanvasMouse::ClickRules(int button, int shift, float x, float y, double mmX, double mmY)
{
    const ShapeRList hits = m_canvas.GetObjectsAt(mmX, mmY);
    // These lists count from 1. The first hit is null when the click met no element.
    const std::shared_ptr<Element> first = hits.Count() > 0 ? hits.ItemsReference(1) : nullptr;
    const bool right = (button & DesignCanvasModel::RightButton) != 0;
    // Callers must have checked that there is a hit.
    const auto selectFirstHit = [&] {
        m_canvas.SelectOne(first);
        m_canvas.Redraw();
        m_canvas.ShowSelectedObjInfo();
    };

    if (m_canvas.m_canvasMode == DesignCanvasModel::ElementsSelected && right && m_canvas.Selection().size() == 1) {
        // The selection changes only if the click missed the selected element and met another. A
        // right click on empty canvas therefore still opens the selected element's menu.
        if (!m_canvas.GetSelectedObject(1)->Element_IsAt(mmX, mmY) && first) {
            selectFirstHit();
        }
        m_canvas.m_host.DoContext(m_canvas.GetSelectedObject(1));
        return;
    }
    if (m_canvas.m_canvasMode == DesignCanvasModel::ElementsSelected) {
        // Handles come before the elements under them, so a handle lying over another element can
        // still be grabbed. The drag starts on release, which also allows click, move and click
        // again; the next release ends it.
        if (const std::shared_ptr<GrabPoint> point =
                m_canvas.WhichGrabPoint(Surface::RoundToInteger(x), Surface::RoundToInteger(y))) {
            if (m_canvas.RefusedAsLocked()) {
                return;
            }
            StartDragOfGrabPoint(*point, shift);
            return;
        }
    }
    if (right && m_canvas.Selection().isEmpty()) {
        if (!first) {
            m_canvas.m_host.DoCardContext();
        } else {
            selectFirstHit();
        }
        return;
    }
    // Any held key, not only Ctrl or Shift, skips this plain click.
    if (shift == 0) {
        if (first) {
            selectFirstHit();
            if (right && m_canvas.Selection().size() == 1) {
                m_canvas.m_host.DoContext(m_canvas.GetSelectedObject(1));
            }
        } else if (!m_canvas.Selection().isEmpty()) {
            m_canvas.SelectNone();
            m_canvas.Redraw();
            m_canvas.NoMessage();
        }
        return;
    }
    // Tested before Shift, so Ctrl and Shift together act as Ctrl. A click that meets no element
    // leaves the selection alone.
    if (shift & DesignCanvasModel::CtrlKey) {
        if (first) {
            if (m_canvas.IsObjectSelected(first)) {
                m_canvas.Deselect(first);
            } else {
                m_canvas.SelectAdd(first);
            }
            // A selection always shows its handles: the mode follows it.
            m_canvas.m_canvasMode =
                m_canvas.Selection().isEmpty() ? DesignCanvasModel::SelectNothing : DesignCanvasModel::ElementsSelected;
            m_canvas.Redraw();
            m_canvas.ShowSelectedObjInfo();
        }
        return;
    }
    if ((shift & DesignCanvasModel::ShiftKey) && first) {
        if (m_canvas.Selection().isEmpty()) {
            selectFirstHit();
        } else if (m_canvas.Selection().size() == 1) {
            // Repeated Shift clicks step through overlapping elements. With hits A, B and C and B
            // selected, the position is 2 and C comes next; with C selected, 3 is not below the
            // count of 3, so it starts again at A. A selected element that is not among the hits
            // also leads to A.
            const qint16 at = hits.Find(m_canvas.GetSelectedObject(1));
            m_canvas.SelectOne(at >= 1 && at < hits.Count() ? hits.ItemsReference(at + 1) : first);
            m_canvas.Redraw();
            m_canvas.ShowSelectedObjInfo();
        }
    }
}

// Shift, the middle handle or a selection of several elements means a move; anything else resizes
// the one element by the handle whose index goes to the rubber.
void CanvasMouse::StartDragOfGrabPoint(const GrabPoint& point, int shift)
{
    const bool move = (shift & DesignCanvasModel::ShiftKey) || point.CursorType == GrabPoint::Move ||
                      m_canvas.Selection().size() >= 2;
    // The origin is the handle's own position and not the pointer's, so the handle lands where the
    // pointer is released rather than keeping the small gap of the grab.
    m_dragOriginX = point.XPos;
    m_dragOriginY = point.YPos;
    if (move) {
        m_canvas.m_canvasMode = DesignCanvasModel::MoveSelection;
        m_canvas.MarkEdited(true);
        m_canvas.SetPointer(GrabPoint::Move);
    } else {
        m_canvas.m_canvasMode = DesignCanvasModel::ResizeOne;
        m_canvas.m_rubber.SetIndex(point.Index);
        m_canvas.m_rubber.SetMode(RubberInfo::Resizing);
        m_canvas.MarkEdited(true);
    }
    BeginDrag();
}

// Starts moving the selection without a handle, from the position the last Move recorded.
void CanvasMouse::DragFromPointer()
{
    m_canvas.m_canvasMode = DesignCanvasModel::MoveSelection;
    m_canvas.MarkEdited(true);
    m_canvas.SetPointer(GrabPoint::Move);
    m_dragOriginX = m_pointerX;
    m_dragOriginY = m_pointerY;
    BeginDrag();
}

void CanvasMouse::BeginDrag()
{
    m_canvas.Redraw();
    // Runs one move at the origin so that the outlines and the message appear before the mouse
    // moves. The mode and the origin must already be set, since Move reads both.
    Move(0, 0, m_canvas.m_canvasSurface->ToPixelX(m_dragOriginX), m_canvas.m_canvasSurface->ToPixelY(m_dragOriginY));
}
