// Painting shared by the diary's views: fonts of a size in points at the surface's resolution,
// and text that shrinks a point at a time (down to 5 points) until it fits a width.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;

namespace DiaryPainting {

// A font of -(points x dpi / 72) pixels.
QFont Font(const QString& family, double points, int weight, double dotsPerInch);
// Draws the text with its top-left corner at the point, turned by the angle (90 reads upward),
// starting at the size and going down a point at a time until it is no wider than the limit; a
// size below 6 is the last tried, fitting or not.
void FittedText(QPainter& painter, const QString& text, QPointF topLeft, int angle, int weight, const QColor& colour,
                double limit, const QString& family, int points, double dotsPerInch);

} // namespace DiaryPainting
