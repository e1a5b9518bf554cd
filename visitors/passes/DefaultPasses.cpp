/*
 * Builds the two shipped passes from plain descriptions. VisitorPassDesign and StaffPassDesign
 * only fill in a PassDesign with positions, colours and field texts; MakePass turns either one
 * into a Layout through the small element builders above it, and WriteAll saves both. A change to
 * the look of one pass therefore belongs in its design function, while a change in the builders
 * affects both.
 */
#include "visitors/passes/DefaultPasses.h"

#include "foundation/RUtilsPaths.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Layout.h"
#include "rendering/BarcodeElement.h"
#include "rendering/BoxElement.h"
#include "rendering/ImageElement.h"
#include "rendering/TextElement.h"

namespace DefaultPasses {

namespace {

// CR80 plastic, the size of a bank card.
constexpr double LongEdge = 85.6;
constexpr double ShortEdge = 53.98;

// Colours are 0x00BBGGRR, so the bytes read backwards from the usual notation: this one is red
// 0x14, green 0x32, blue 0x6E.
constexpr qint32 Navy = 0x6E3214;
constexpr qint32 White = 0xFFFFFF;
constexpr qint32 Black = 0x000000;
constexpr qint32 DarkGrey = 0x404040;
constexpr qint16 Centred = 2;
constexpr qint16 Right = 1;
// The barcode renderer's number of Code 128.
constexpr qint16 Code128 = 9;
// The face every Debian desk has: the engine draws Arial with Liberation Sans's metrics.
const QString Face = QStringLiteral("Arial");

// The box is in millimetres on the card, and its four values go into the element's shared
// attributes, so every kind of element is positioned the same way.
void Place(Element& element, const QRectF& box)
{
    CommonAttrbutes& attribs = *element.Element_Attribs();
    attribs.SetX(box.x());
    attribs.SetY(box.y());
    attribs.SetWidthValue(box.width());
    attribs.SetHeightValue(box.height());
}

std::shared_ptr<Element> Band(const PassDesign& design)
{
    auto band = std::make_shared<BoxElement>();
    Place(*band, design.band);
    band->Element_Attribs()->SetFillColour(design.bandColour);
    band->Element_Attribs()->SetBorderThickness(-1);
    return band;
}

// The picture comes from a named field and not from a file, so each pass shows its own holder.
// Both designs use a box in the ratio 4 to 5 (24 by 30 and 30 by 37.5 mm); keep that ratio if the
// box is resized, or Crop will cut the photo differently.
std::shared_ptr<Element> Photo(const PassDesign& design)
{
    auto photo = std::make_shared<ImageElement>();
    photo->Element_Attribs()->SetResizeInfo(CommonAttrbutes::Free);
    Place(*photo, design.photo);
    photo->SetPictavoField(design.photoField);
    photo->SetClipMode(ImageElement::Crop);
    photo->Element_Attribs()->SetPenColour(DarkGrey);
    photo->Element_Attribs()->SetBorderThickness(2);
    return photo;
}

// A fixed box that keeps its size on screen and shrinks a long text until it fits.
std::shared_ptr<Element> Text(const PassText& line)
{
    auto text = std::make_shared<TextElement>();
    Place(*text, line.box);
    text->SetText(line.text);
    TextAttributes& look = text->Text();
    look.SetFontName(Face);
    look.SetSize(line.size);
    look.SetBold(line.bold);
    look.SetJustify(line.justify);
    look.SetAutoAdjustSize(false);
    look.SetAutoShrink(true);
    look.SetClipLimits(true);
    // The colour of the lettering is stored as the element's fill colour; the text attributes
    // above do not carry it.
    text->Element_Attribs()->SetFillColour(line.colour);
    return text;
}

// The barcode holds a field text such as [TRANSACTIONSWIPE], so its content is settled for each
// pass and not when the layout is made.
std::shared_ptr<Element> Barcode(const PassDesign& design)
{
    auto barcode = std::make_shared<BarcodeElement>();
    Place(*barcode, design.barcode);
    barcode->Text().SetText(design.barcodeText);
    barcode->Barcode().SetCodeType(Code128);
    return barcode;
}

} // namespace

PassDesign VisitorPassDesign()
{
    PassDesign design;
    design.comments = QStringLiteral("The visitor pass that ships with Lobbrix: photo, name, company, host, expiry "
                                     "and the visit's scanned code as a Code 128 barcode.");
    design.band = QRectF(0, 0, LongEdge, 11);
    design.bandColour = Navy;
    design.photoField = QStringLiteral("Visitor");
    // The photo ends at 4 + 24 = 28 mm, and the column to its right starts at 31 and is 51 wide,
    // so it ends at 82 of the 85.6 mm. Widening the photo means moving that column and the barcode
    // too.
    design.photo = QRectF(4, 14.5, 24, 30);
    // The first two lines are white because they lie inside the band, 2 to 9 mm down of its 11.
    // They meet at x = 58 without overlapping, so a long location shrinks instead of running into
    // the type.
    design.texts = {
        {QStringLiteral("[LOCATION]"), QRectF(4, 2, 54, 7), 11, true, 0, White},
        {QStringLiteral("[UCase(VISITORTYPE)]"), QRectF(58, 2, 24, 7), 11, true, Right, White},
        {QStringLiteral("[NAME]"), QRectF(31, 14, 51, 7.5), 14, true, 0, Black},
        {QStringLiteral("[COMPANY]"), QRectF(31, 21.5, 51, 5.5), 10, false, 0, Black},
        {QStringLiteral("Visiting [STAFFNAME]"), QRectF(31, 27.5, 51, 5), 9, false, 0, Black},
        {QStringLiteral("Expires [EXPIRYDATE]"), QRectF(31, 32.5, 51, 5), 9, true, 0, Black},
    };
    design.barcodeText = QStringLiteral("[TRANSACTIONSWIPE]");
    design.barcode = QRectF(31, 39, 51, 11);
    return design;
}

PassDesign StaffPassDesign()
{
    PassDesign design;
    // The card stands upright, so x runs along the short edge: the band is 53.98 wide, and the
    // photo, from 12 to 42, leaves about 12 mm on either side.
    design.portrait = true;
    design.comments = QStringLiteral("The staff pass that ships with Lobbrix: photo, name, department and the card's "
                                     "number, which rises with every card printed.");
    design.band = QRectF(0, 0, ShortEdge, 12);
    design.bandColour = Navy;
    design.photoField = QStringLiteral("Staff");
    design.photo = QRectF(12, 16, 30, 37.5);
    design.texts = {
        {QStringLiteral("STAFF"), QRectF(3, 2.5, 48, 7), 14, true, Centred, White},
        {QStringLiteral("[NAME]"), QRectF(3, 57, 48, 8), 13, true, Centred, Black},
        {QStringLiteral("[STAFFDEPT]"), QRectF(3, 65.5, 48, 6), 10, false, Centred, Black},
        {QStringLiteral("Card No. [SerialNumber]"), QRectF(3, 75, 48, 5), 8, false, Centred, DarkGrey},
    };
    // This design sets no barcode text, so MakePass adds no barcode; the serial number, padded to
    // six digits, is printed as text.
    design.serialPattern = QStringLiteral("000000");
    return design;
}

std::unique_ptr<Layout> MakePass(const PassDesign& design)
{
    auto layout = std::make_unique<Layout>();
    // Width and height are the long and short edges for both designs; the orientation alone turns
    // the card upright, so the sizes must not be swapped for a portrait pass.
    layout->SetPlasticWidth(LongEdge);
    layout->SetPlasticHeight(ShortEdge);
    layout->SetOrientation(1, !design.portrait);
    layout->SetComments(design.comments);
    layout->SetSerialPattern(design.serialPattern);
    // The band goes in ahead of the texts because the white heading lines share its area and need
    // it behind them.
    layout->AddElement(Band(design));
    layout->AddElement(Photo(design));
    for (const PassText& line : design.texts)
        layout->AddElement(Text(line));
    if (!design.barcodeText.isEmpty())
        layout->AddElement(Barcode(design));
    return layout;
}

void WriteAll(const QString& folder)
{
    // The visitor pass is written first, so if the staff pass fails, the visitor pass is already
    // in the folder.
    MakePass(VisitorPassDesign())->SaveTo(RUtils::JoinPath(folder, VisitorPassFile));
    MakePass(StaffPassDesign())->SaveTo(RUtils::JoinPath(folder, StaffPassFile));
}

} // namespace DefaultPasses
