// A container that draws a 3-D edge of a chosen style along any of its sides, centres the controls
// placed on it and enables or disables them all at once.
#pragma once

#include <QList>
#include <QWidget>

class RaisedPanel : public QWidget
{
    Q_OBJECT
    // Persisted properties and their defaults: Edges 15 (all four sides), Style 0 (raised).
    Q_PROPERTY(qint32 Edges READ Edges WRITE SetEdges)
    Q_PROPERTY(qint32 Style READ Style WRITE SetStyle)

public:
    // Edge styles; any other value draws no edge.
    enum EdgeStyle
    {
        RaisedStyle = 0,
        SunkenStyle = 1,
        EtchedStyle = 2,
        BumpStyle = 3,
    };

    explicit RaisedPanel(QWidget* parent = nullptr);

    // Repaints at once.
    void Refresh();
    // The inner width in pixels.
    qint32 ScaleWidth() const { return width(); }
    bool LeftEdge() const;
    void SetLeftEdge(bool on);
    bool RightEdge() const;
    void SetRightEdge(bool on);
    bool TopEdge() const;
    void SetTopEdge(bool on);
    bool BottomEdge() const;
    void SetBottomEdge(bool on);
    qint32 Style() const { return m_style; }
    void SetStyle(qint32 style);
    // The sides with an edge: 1 left, 2 top, 4 right, 8 bottom.
    qint32 Edges() const { return m_edges; }
    void SetEdges(qint32 edges);

    // Move every control placed on the panel to the middle of its height (width); sizes stay, and
    // a control larger than the panel gets a negative position.
    void CentreContainedVertically();
    void CentreContainedHorizontally();
    // The controls placed directly on the panel, in the order they were placed.
    QList<QWidget*> ContainedControls() const;
    // Enables or disables every control placed on the panel; the panel itself stays as it is.
    void SetContainedEnabled(bool enabled);

signals:
    // The panel itself, not a control on it, was clicked.
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetEdge(int side, bool on);

    qint32 m_edges = 15;
    qint32 m_style = RaisedStyle;
    bool m_pressed = false;
};
