// Helpers shared by the control tests: a palette whose roles all differ, so that a pixel tells
// which system colour was drawn, the colour of a pixel as the control draws it, and a shown,
// active window to host a control.
#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>

namespace ControlTest {

// Distinct colours for the roles the controls draw with.
inline QPalette DistinctPalette()
{
    QPalette palette = QApplication::palette();
    const struct
    {
        QPalette::ColorRole role;
        QColor colour;
    } roles[] = {
        {QPalette::Window, QColor(200, 200, 190)},        {QPalette::Button, QColor(210, 205, 195)},
        {QPalette::Light, QColor(250, 250, 250)},         {QPalette::Midlight, QColor(230, 230, 225)},
        {QPalette::Dark, QColor(120, 120, 115)},          {QPalette::Shadow, QColor(20, 20, 20)},
        {QPalette::Base, QColor(255, 255, 245)},          {QPalette::Text, QColor(5, 5, 60)},
        {QPalette::WindowText, QColor(10, 10, 10)},       {QPalette::Highlight, QColor(30, 60, 200)},
        {QPalette::HighlightedText, QColor(255, 255, 0)}, {QPalette::ToolTipBase, QColor(255, 255, 200)},
        {QPalette::ToolTipText, QColor(40, 0, 0)},        {QPalette::ButtonText, QColor(0, 0, 30)},
    };
    for (const auto& entry : roles) {
        palette.setColor(QPalette::All, entry.role, entry.colour);
    }
    return palette;
}

// Installs the distinct palette for the life of the object.
class PaletteScope
{
public:
    PaletteScope() : m_before(QApplication::palette()) { QApplication::setPalette(DistinctPalette()); }
    ~PaletteScope() { QApplication::setPalette(m_before); }
    PaletteScope(const PaletteScope&) = delete;
    PaletteScope& operator=(const PaletteScope&) = delete;

private:
    QPalette m_before;
};

inline QColor Role(QPalette::ColorRole role)
{
    return QApplication::palette().color(QPalette::Active, role);
}

inline QImage Grab(QWidget& widget)
{
    return widget.grab().toImage();
}

inline QColor PixelAt(QWidget& widget, QPoint point)
{
    return Grab(widget).pixelColor(point);
}

// Shows the window and waits until it is active, so that focus and activation work.
inline bool ShowActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

inline QImage SolidPicture(QSize size, QColor colour)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

} // namespace ControlTest
