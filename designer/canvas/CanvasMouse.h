// The design canvas's mouse: the editing state machine that the canvas's three mouse events drive
// through the canvas's modes (adding an element corner by corner, the marquee, moving and resizing
// the selection, picking a colour, the click rules of selecting and the context menus), with the
// positions it keeps between the events: the press, the pointer and the drag's origin, in mm.
#pragma once

class DesignCanvasModel;
class GrabPoint;

class CanvasMouse
{
public:
    explicit CanvasMouse(DesignCanvasModel& canvas);

    // x, y in canvas pixels; button and shift as DesignCanvasModel's bits.
    void Down(int button, int shift, float x, float y);
    void Move(int button, int shift, float x, float y);
    void Up(int button, int shift, float x, float y);
    // Starts moving the selection from the pointer's last position (the keyboard's move).
    void DragFromPointer();

    double PointerX() const { return m_pointerX; }
    double PointerY() const { return m_pointerY; }
    double PressX() const { return m_pressX; }
    double PressY() const { return m_pressY; }

private:
    void ClickRules(int button, int shift, float x, float y, double mmX, double mmY);
    void StartDragOfGrabPoint(const GrabPoint& point, int shift);
    // Redraws and shows the dragged elements' outlines at the drag's origin.
    void BeginDrag();

    DesignCanvasModel& m_canvas;
    double m_dragOriginX = 0;
    double m_dragOriginY = 0;
    double m_pressX = 0;
    double m_pressY = 0;
    double m_pressRawX = 0;
    double m_pressRawY = 0;
    double m_pointerX = 0;
    double m_pointerY = 0;
};
