// The design canvas's two rulers: their back buffers, the ticks, labels and unit caption drawn for
// the view rectangle (with the grid lines on the canvas at the same places), and the marker bars
// that follow the pointer. Ticks, grid lines and bars are drawn in the surface's XOR mode, so that
// drawing a bar twice takes it away again.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QtGlobal>

class Surface;

class CanvasRulers
{
public:
    // The top ruler is as wide as the canvas, the left one as high; each at least one pixel.
    void SetSizes(const QSize& canvas, int topHeight, int leftWidth);
    const QImage& Top() const { return m_top; }
    const QImage& Left() const { return m_left; }

    // Draws one ruler afresh for the view rectangle (mm) at the zoom (pixels per mm), placed by
    // the canvas surface's mapping; with grid, the grid lines on that picture too. The ruler's
    // marker bar is gone afterwards.
    void Draw(bool horizontal, const Surface& canvas, const QRectF& viewRect, double zoom, QImage* grid);
    // Moves the marker bars to the pixel position; True when either moved.
    bool MoveBars(qint16 x, qint16 y);
    // Forgets the bars without drawing (the window's load).
    void ForgetBars();
    qint16 LastX() const { return m_lastX; }
    qint16 LastY() const { return m_lastY; }

private:
    QImage m_top;
    QImage m_left;
    qint16 m_lastX = -1;
    qint16 m_lastY = -1;
};
