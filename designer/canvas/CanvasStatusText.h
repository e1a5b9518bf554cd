// The design canvas's status texts: panels 1 and 2 show the pointer position, panel 3 the message
// line. Each text is kept for the asking and shown through the canvas's window.
#pragma once

#include <QString>

class CanvasWindow;

class CanvasStatusText
{
public:
    explicit CanvasStatusText(CanvasWindow& host);

    // Panels 1 to 3.
    void Set(int panel, const QString& text);
    QString Text(int panel) const { return m_panels[panel - 1]; }
    // Panel 3: the text and a full stop; NoMessage empties it.
    void Message(const QString& text);
    void NoMessage();

private:
    CanvasWindow& m_host;
    QString m_panels[3];
};
