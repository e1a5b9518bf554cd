// The design window's two drop-down palettes: "Colours" (ColourSelector: one swatch button per
// named colour and "More...") and "Align" (AlignSelector: the ten align buttons in a row). They
// are frames over the window, below the tool bar, shown while the canvas model has them open;
// every click goes to the model.
#pragma once

#include <QObject>

class DesignCanvasModel;
class QFrame;
class QToolBar;
class QWidget;

class ToolPalettes : public QObject
{
    Q_OBJECT

public:
    // Builds both frames as children of the window, hidden, from the model's quick palette.
    ToolPalettes(DesignCanvasModel& canvas, QWidget& window, QToolBar& bar);

    // Shows and places the frames as the model has them open, the drop buttons latched with them.
    void Show();

private:
    void BuildColourSelector();
    void BuildAlignSelector();
    void Place(QFrame& frame, const char* dropButton);

    DesignCanvasModel& m_canvas;
    QWidget& m_window;
    QToolBar& m_bar;
    QFrame* m_colourSelector = nullptr;
    QFrame* m_alignSelector = nullptr;
};
