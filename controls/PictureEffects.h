// Picture changes that the buttons make before drawing: the embossed look of a disabled picture
// and the replacement of a picture's key colour.
#pragma once

#include <QColor>
#include <QImage>

namespace PictureEffects {

// The disabled look of a picture: its ink (every pixel that is neither transparent nor white)
// drawn in the light colour one pixel down and to the right, then in the shadow colour in place;
// everything else transparent. The result has the picture's size.
QImage Embossed(const QImage& picture, const QColor& light, const QColor& shadow);

// Sets every pixel whose colour equals the top-left pixel's to the replacement. Nothing for an
// empty picture.
void ReplaceKeyColour(QImage& picture, const QColor& replacement);

} // namespace PictureEffects
