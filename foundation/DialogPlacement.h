// Keeps the program's windows where the operator can use them: each dialog, as it is shown, is
// made large enough for all its controls, centred on the main window and kept wholly inside the
// main window's screen; another top-level window is kept inside the screen it opens on, and
// centred too unless the program placed it. Frameless windows (the second monitor's) and
// maximised ones are left where they are.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

class DialogPlacement : public QObject
{
public:
    // Watches every window of the application for as long as the main window lives.
    explicit DialogPlacement(QWidget* mainWindow);

    // Places one window by the rules above; the main window itself is left alone.
    void Place(QWidget* window) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_mainWindow;
};
