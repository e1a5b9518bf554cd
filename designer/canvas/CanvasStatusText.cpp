/*
 * Keeps a copy of each panel's text while passing it to the window; panels count from 1, the array
 * from 0.
 */
#include "designer/canvas/CanvasStatusText.h"

#include "designer/canvas/CanvasWindow.h"

CanvasStatusText::CanvasStatusText(CanvasWindow& host) : m_host(host) {}

void CanvasStatusText::Set(int panel, const QString& text)
{
    m_panels[panel - 1] = text;
    m_host.SetStatusPanel(panel, text);
}

void CanvasStatusText::Message(const QString& text)
{
    Set(3, text + QLatin1Char('.'));
}

void CanvasStatusText::NoMessage()
{
    Set(3, QString());
}
