// The pass layouts that ship beside the programs, so that a new desk prints a real pass before
// anyone has drawn one: "lbx.bnl", the visitor pass of the built-in visitor type, and
// "staff.bnl", the staff pass. Both come from one generator: a card with a coloured heading band,
// the holder's photo, texts made of pass fields and, on the visitor pass, the visit's scanned code
// as a Code 128 barcode. The build writes them with make_default_passes.
#pragma once

#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

class Layout;

namespace DefaultPasses {

inline const QString VisitorPassFile = QStringLiteral("lbx.bnl");
inline const QString StaffPassFile = QStringLiteral("staff.bnl");

// One line of card text: a field text (fixed words and [FIELD] expressions) in a box in mm.
struct PassText
{
    QString text;
    QRectF box;
    qint16 size = 10;
    bool bold = false;
    // 0 left, 1 right, 2 centred, as the text attributes store it.
    qint16 justify = 0;
    // 0x00BBGGRR.
    qint32 colour = 0;
};

// What one pass shows; the card is CR80 plastic, landscape or portrait.
struct PassDesign
{
    bool portrait = false;
    QString comments;
    // The heading band across the top of the card, and its colour (0x00BBGGRR).
    QRectF band;
    qint32 bandColour = 0;
    // The image field of the holder's photo ("Visitor", "Staff") and where it goes.
    QString photoField;
    QRectF photo;
    std::vector<PassText> texts;
    // The barcode's field text and its box; no barcode when the text is empty.
    QString barcodeText;
    QRectF barcode;
    // The digits that the layout's own "SerialNumber" fills from the right ("000000" gives 000001).
    QString serialPattern;
};

PassDesign VisitorPassDesign();
PassDesign StaffPassDesign();

// The layout of the design, ready to be saved.
std::unique_ptr<Layout> MakePass(const PassDesign& design);

// Writes both pass layouts into the folder; throws LbxError when one cannot be written.
void WriteAll(const QString& folder);

} // namespace DefaultPasses
