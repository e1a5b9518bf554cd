// What the designer's canvas hands to an element while a new element is placed or an element is
// resized or moved: the points placed so far, what the canvas is doing, the grab point being
// dragged, the surface the outlines go on, the shift-key state and a status text.
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

class PointSet;
class Surface;

class RubberInfo
{
public:
    // What the canvas is doing (Mode).
    enum ModeCode : qint32
    {
        WaitingForFirstCorner = 1, // box, image, barcode
        FirstCornerPlaced = 2,
        WaitingForPlacingClick = 3, // text, bitmap: placed at their current size
        PlacingFinished = 4,
        Resizing = 9,
        Moving = 10,
    };

    RubberInfo();
    ~RubberInfo();

    // The points placed so far; an empty set is created the first time they are read.
    std::shared_ptr<PointSet> Points();
    void SetPoints(std::shared_ptr<PointSet> points) { m_points = std::move(points); }
    qint32 Mode() const { return m_mode; }
    void SetMode(qint32 mode) { m_mode = mode; }
    // The grab point being dragged, 0 to 8.
    qint16 Index() const { return m_index; }
    void SetIndex(qint16 index) { m_index = index; }
    // The canvas surface, not owned; nullptr until the canvas sets it.
    Surface* Canvas() const { return m_canvas; }
    void SetCanvas(Surface* canvas) { m_canvas = canvas; }
    qint16 Shift() const { return m_shift; }
    void SetShift(qint16 shift) { m_shift = shift; }
    // The status text for the canvas; empty when there is none.
    QString Message() const { return m_message; }
    void SetMessage(const QString& message) { m_message = message; }

    // The size readout of the points' bounds, "Width=<length>  Height=<length>  Aspect=<ratio>"
    // in the host's length and ratio texts, or "Invalid Size" for an empty set.
    void SetResizeMessage(const PointSet& points);

private:
    std::shared_ptr<PointSet> m_points;
    qint32 m_mode = 0;
    qint16 m_index = 0;
    Surface* m_canvas = nullptr;
    qint16 m_shift = 0;
    QString m_message;
};
