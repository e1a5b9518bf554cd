/*
 * Draws the parts of a report into an in-memory picture, taking positions in twips. PixelX and
 * PixelY round each coordinate for the drawing methods, while the text measures go the other way,
 * from pixels to twips. Measuring and printing use the same font, so SetFont has to come before
 * both. Each drawing call opens its own painter, which ends with the call.
 */
#include "reports/ReportSurface.h"

#include "controls/ControlColours.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {

constexpr double TwipsPerInch = 1440.0;
constexpr double InchesPerMetre = 1 / 0.0254;

} // namespace

ReportSurface::ReportSurface(QSize pixels, double twipsPerPixelX, double twipsPerPixelY)
    : m_twipsPerPixelX(twipsPerPixelX), m_twipsPerPixelY(twipsPerPixelY)
{
    Resize(pixels);
}

void ReportSurface::Resize(QSize pixels)
{
    if (!m_image.isNull() && m_image.size() == pixels)
        return;
    // At least 1 by 1 pixel, since a QImage without area is null and cannot be painted on.
    m_image = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_image.fill(Qt::white);
    // Fonts given in points take their pixel size from the picture's resolution.
    m_image.setDotsPerMeterX(qRound(TwipsPerInch / m_twipsPerPixelX * InchesPerMetre));
    // At 15 twips per pixel, 1440 / 15 = 96 dots per inch become 3780 per metre.
    m_image.setDotsPerMeterY(qRound(TwipsPerInch / m_twipsPerPixelY * InchesPerMetre));
}

double ReportSurface::TextWidth(const QString& text) const
{
    return QFontMetricsF(m_font, &m_image).horizontalAdvance(text) * m_twipsPerPixelX;
}

double ReportSurface::TextHeight(const QString&) const
{
    return QFontMetricsF(m_font, &m_image).height() * m_twipsPerPixelY;
}

int ReportSurface::PixelX(double twips) const
{
    return int(std::lround(twips / m_twipsPerPixelX));
}

int ReportSurface::PixelY(double twips) const
{
    return int(std::lround(twips / m_twipsPerPixelY));
}

// The corners are rounded before they are subtracted, so that adjoining fills neither overlap nor
// leave a gap: at 15 twips per pixel, 0 to 22 fills pixel 0 and 22 to 45 fills pixels 1 and 2.
void ReportSurface::FillRect(double x1, double y1, double x2, double y2, qint32 colour)
{
    QPainter painter(&m_image);
    // From the first corner up to, not including, the second.
    const QRect box(PixelX(x1), PixelY(y1), PixelX(x2) - PixelX(x1), PixelY(y2) - PixelY(y1));
    if (box.isEmpty())
        return;
    painter.fillRect(box, ControlColours::ToQColor(colour));
}

void ReportSurface::Line(double x1, double y1, double x2, double y2, qint32 colour)
{
    QPainter painter(&m_image);
    painter.setPen(QPen(ControlColours::ToQColor(colour), 0));
    // Unlike a fill, the line includes its end point.
    painter.drawLine(PixelX(x1), PixelY(y1), PixelX(x2), PixelY(y2));
}

void ReportSurface::PrintText(double x, double y, const QString& text, qint32 colour)
{
    QPainter painter(&m_image);
    painter.setFont(m_font);
    painter.setPen(ControlColours::ToQColor(colour));
    painter.drawText(QPointF(PixelX(x), PixelY(y) + QFontMetricsF(m_font, &m_image).ascent()), text);
}

void ReportSurface::DrawPicture(double x, double y, const QImage& picture)
{
    QPainter painter(&m_image);
    painter.drawImage(QPoint(PixelX(x), PixelY(y)), picture);
}
