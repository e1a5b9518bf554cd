// A design window's key preview: the keys typed anywhere in the window, whichever of its controls
// has the focus (also controls made after the window, such as a tool bar's extension), reach the
// window's preview before that control. Keys typed in a menu, a dialog or another window never do.
#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

class DesignKeyPreview : public QObject
{
public:
    // Answers True when it takes the key, which then does not reach the control.
    using Preview = std::function<bool(QKeyEvent* key)>;

    // Watches the application's keys while the window lives.
    DesignKeyPreview(QWidget& window, Preview preview);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the key goes to a control of the window, and this is its first delivery (a key that
    // a control leaves goes on to its parents, which the preview does not see again).
    bool IsForWindow(QObject* watched) const;

    QWidget& m_window;
    Preview m_preview;
};
