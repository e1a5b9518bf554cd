/*
 * Holds a barcode element's settings and carries them into three forms: the tagged record, the
 * card definition XML and the drawn symbol. Encode and Decode mirror each other over the tag
 * numbers below. Drawing and checking share Build, which expands the element's text, prepares it
 * for the symbology and asks BarcodeSymbol for the symbol. Problem therefore reports the same
 * build errors that make Draw throw on a printer or fall back to the failure mark elsewhere.
 */
#include "rendering/BarcodeAttributes.h"

#include "expressions/LoaderFieldText.h"
#include "foundation/ErrorDetails.h"
#include "foundation/LbxError.h"
#include "foundation/XMLStringList.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Layout.h"
#include "layout/TagList.h"
#include "rendering/BarcodeSymbol.h"
#include "rendering/BarcodeSymbology.h"
#include "rendering/Surface.h"
#include "rendering/TextAttributes.h"

#include <QPainter>

namespace {

// These numbers are what the stored record contains. Changing one makes Decode treat the tag in
// existing records as unknown.
enum Tag : qint16
{
    TagEnd = 10,
    TagCodeType = 49,
    TagRatio = 50,
    TagCheckDigit = 51,
    TagPrintText = 52,
    TagShowCheckDigit = 109,
};

} // namespace

void BarcodeAttributes::Encode(TagList& tags) const
{
    tags.AddEmptyTag(BlockTag);
    tags.AddTag(TagCodeType, Variant(m_codeType));
    tags.AddTag(TagRatio, Variant(m_ratio));
    tags.AddTag(TagCheckDigit, Variant(m_checkDigit));
    tags.AddTag(TagPrintText, Variant(m_printText));
    tags.AddTag(TagShowCheckDigit, Variant(m_showCheckDigit));
    tags.AddEmptyTag(TagEnd);
}

// A setting whose tag is absent keeps the value it had, so a new object keeps its defaults: a
// block with only code type 9 leaves the ratio at 0 and the check digit on. When a tag occurs
// twice, the later value wins.
void BarcodeAttributes::Decode(TagList& tags, ErrorDetails& errors)
{
    while (tags.MoreTags()) {
        const qint16 tag = tags.GetNextTag();
        const Variant value = tags.GetValue();
        switch (tag) {
        case TagEnd:
            return;
        case TagCodeType:
            m_codeType = value.ToInteger();
            break;
        case TagRatio:
            m_ratio = value.ToInteger();
            break;
        case TagCheckDigit:
            m_checkDigit = value.ToBoolean();
            break;
        case TagPrintText:
            m_printText = value.ToBoolean();
            break;
        case TagShowCheckDigit:
            m_showCheckDigit = value.ToBoolean();
            break;
        default:
            errors.AddLine(QStringLiteral("Unknown tag"));
            break;
        }
    }
}

double BarcodeAttributes::WideToNarrow(qint16 ratio)
{
    switch (ratio) {
    case 1:
        return 3.0;
    case 2:
        return 2.5;
    case 3:
        return 2.0;
    default:
        return 0;
    }
}

// The angle must match exactly and is not normalised: 270 turns the symbol, while -90 and 360 both
// give 0.
int BarcodeAttributes::Orientation(qint16 angle)
{
    switch (angle) {
    case 90:
    case 180:
    case 270:
        return angle;
    default:
        return 0;
    }
}

QString BarcodeAttributes::SymbolText(const QString& expanded) const
{
    // Code 39 has no lower-case letters in its basic set, so "ab-12" is encoded as "AB-12"; under
    // any other code type it stays "ab-12".
    return m_codeType == 8 ? expanded.toUpper() : expanded;
}

void BarcodeAttributes::OutputXML(XMLStringList& xml, BureauConverter&) const
{
    xml.AddOpenTag(QStringLiteral("barcodeattr"));
    xml.AddTagAndValue(QStringLiteral("type"), Variant(m_codeType));
    xml.AddTagAndValue(QStringLiteral("ratio"), Variant(m_ratio));
    // The setting for showing the check digit has no tag in this block; of the two output forms,
    // only Encode carries it.
    xml.AddTag(QStringLiteral("checkdigit"), m_checkDigit);
    xml.AddTag(QStringLiteral("printcode"), m_printText);
    xml.AddCloseTag(QStringLiteral("barcodeattr"));
}

bool BarcodeAttributes::Build(BarcodeSymbol& symbol, CommonAttrbutes& attribs, TextAttributes& text) const
{
    // A field without a value expands to its name in italics, which a text element shows as such;
    // a barcode encodes and prints the name itself.
    QString expanded = Loader::ExpandFieldText(text.Text(), attribs.CardDesign(), true, false);
    // An empty field called Name arrives as "<i>Name</i>" and leaves here as "Name", which Code 39
    // then encodes as "NAME".
    expanded.remove(QStringLiteral("<i>")).remove(QStringLiteral("</i>"));
    BarcodeSymbol::Options options;
    options.checkDigit = m_checkDigit;
    options.showCheckDigit = m_showCheckDigit;
    options.printText = m_printText;
    options.wideToNarrow = WideToNarrow(m_ratio);
    // Upper-casing comes last on purpose: done before the italic marks are removed, it would turn
    // them into "<I>", which the case-sensitive removal would miss, and they would end up in the
    // barcode.
    return symbol.Build(BarcodeSymbology::ForCode(m_codeType), SymbolText(expanded), options);
}

QString BarcodeAttributes::Problem(CommonAttrbutes& attribs, TextAttributes& text) const
{
    // The symbol is built only for its error text and then dropped, so the check needs no surface.
    BarcodeSymbol symbol;
    return Build(symbol, attribs, text) ? QString() : symbol.Error();
}

bool BarcodeAttributes::Draw(Surface& surface, CommonAttrbutes& attribs, TextAttributes& text)
{
    BarcodeSymbol symbol;
    const bool built = Build(symbol, attribs, text);
    // A card is not printed with a barcode that cannot be read: the job stops with the reason.
    if (!built && surface.IsTargetPrinter())
        throw LbxError(LbxError::InvalidCall, QStringLiteral("The barcode cannot be printed: ") + symbol.Error());
    // A surface without a painter is handled like a symbol that could not be built: the mark is
    // drawn and the caller gets False.
    QPainter* painter = built ? surface.Handle() : nullptr;
    if (painter == nullptr) {
        DrawFailureMark(surface, attribs);
        return false;
    }
    // QPainter works in device pixels, so the element's position and size are converted by the
    // surface first.
    const QRectF target(surface.ToPixelX(attribs.X()), surface.ToPixelY(attribs.Y()),
                        surface.dToPixelSizeX(attribs.Width()), surface.dToPixelSizeY(attribs.Height()));
    QFont font(text.FontName());
    // The size is set in pixels so that the printed text follows the surface's resolution like the
    // rectangle does. QFont rejects a pixel size below 1, so a very small text, say 0.4 pixels,
    // which rounds to 0, is raised to 1.
    font.setPixelSize(std::max(1, qRound(surface.dPointToPixelSizeY(text.Size()))));
    font.setBold(text.Bold());
    font.setItalic(text.Italic());
    font.setUnderline(text.Underline());
    symbol.Paint(*painter, target, Orientation(text.Angle()), font);
    return true;
}

// Passes the element's own coordinates to the surface unconverted, unlike Draw, which computes
// pixels for the painter.
void BarcodeAttributes::DrawFailureMark(Surface& surface, const CommonAttrbutes& attribs)
{
    const double x = attribs.X();
    const double y = attribs.Y();
    const double w = attribs.Width();
    const double h = attribs.Height();
    surface.DrawBorder(x, y, w, h, 1, 0, 0);
    // For an element at 10, 5 that is 40 wide and 20 high, the diagonals run from 10, 5 to 50, 25
    // and from 10, 25 to 50, 5.
    surface.DrawLine(x, y, x + w, y + h, 1, 0, 0);
    surface.DrawLine(x, y + h, x + w, y, 1, 0, 0);
}
