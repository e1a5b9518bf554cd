// The handles of a selected element: a move handle in the middle, edge handles for an element
// that resizes freely, and corner handles; the length and ratio texts of the canvas's readouts;
// millimetres and inches; and a surface for drawing on a picture in pixels.
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

class Element;
class QImage;
class RList;
class Surface;

namespace DrawingHelpers {

// Appends the element's handles to the list (which may hold other elements' already): index 0
// in the middle; 1 to 4 in the middles of the top, right, bottom and left edges when the resize
// rule is free; 5 to 8 at the top-left, top-right, bottom-right and bottom-left corners. A locked
// element's handles all show the arrow pointer. A handle whose pixel position lies outside the
// 16-bit range (an element far off the card) is left out.
void FillElementGrabPoints(Element& element, Surface& surface, RList& list, qint16 flags);

// Metric units: "#0.00" and "mm" (12.50mm); inch units: the inches as "0.000" and "in.".
QString FormatLength(double mm);
// Pixels of a 300 dots-per-inch picture as millimetres, the same in both directions.
double PixelsToMmX(double pixels);
double PixelsToMmY(double pixels);

// Millimetres and inches through the card engine's own conversion.
double MmToInches(double mm);
double InchesToMm(double inches);
// The ratio of the two lengths as the canvas's readouts show it.
QString FormatRatio(double a, double b);

// A surface over the picture at one pixel per unit, for drawing in pixels.
std::unique_ptr<Surface> PixelSurface(QImage& picture);

} // namespace DrawingHelpers
