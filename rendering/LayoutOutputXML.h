// The card definition of a layout for a card bureau: the card's size and resolution, and for each
// side its background colour, its orientation, a JPEG picture of everything on it that is not
// data-bound, and the XML of each of its elements, which the bureau fills with its own data.
#pragma once

#include "foundation/XMLStringList.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class BureauConverter;
class Layout;
class QImage;

namespace LayoutDrawing {

// The "carddef" document of the layout. Each side is drawn into the picture box at dpi dots per
// inch (the box takes the side's size) and written as "<name> Side <n>.jpg"; its Base64 text
// goes into the side's "background". nullptr, after the box "WebBureau not registered", when
// the JPEG converter is missing; no file is written then. Every other failure throws and the
// partial document is dropped: LbxError for the layout's own errors (a third side has no fill
// colour), for a resolution below 1 and for files that cannot be written or read, and whatever
// the converter or an element throws. JPEG files already written stay. The layout's current
// side is the same afterwards, whether the call returned or threw.
std::unique_ptr<XMLStringList> OutputXML(Layout& layout, const QString& name, QImage& pictureBox, qint16 dpi,
                                         BureauConverter& converter);

} // namespace LayoutDrawing
