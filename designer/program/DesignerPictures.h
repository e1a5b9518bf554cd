// The designer's own pictures, drawn rather than stored: the splash and About pictures.
#pragma once

#include <QImage>
#include <QSize>

namespace DesignerPictures {

// A card on a blue gradient with the program's name.
QImage Splash(const QSize& size);

} // namespace DesignerPictures
