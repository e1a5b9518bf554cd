// The symbology settings of a barcode element: symbology code, wide-to-narrow ratio and the
// check-digit and human-readable-text options, stored as the attribute block 48 of the barcode
// element record. A plain value: copying it (CopyOf) gives an independent set of settings.
//
// Public API for the barcode element:
//   - the fields, each read by a member of its own name and written by Set<Name>;
//   - CopyOf: a copy of all fields;
//   - Encode(tags): appends the block, empty tag 48 ... empty tag 10;
//   - Decode(tags, errors): reads from the list's cursor, just behind the opening 48, up to and
//     including the closing 10 (or to the end of the list); each unknown tag adds the line
//     "Unknown tag" to errors and is skipped; a value that does not convert throws LbxError;
//   - Draw(surface, attribs, text): the symbol, made by zint (BarcodeSymbology, BarcodeSymbol).
//
// The wide-to-narrow ratio applies to the two-width symbologies (BarcodeSymbology::WideModules);
// the others, and a Ratio code other than 1 to 3, keep zint's own widths.
#pragma once

#include <QString>
#include <QtGlobal>

class BureauConverter;
class BarcodeSymbol;
class CommonAttrbutes;
class ErrorDetails;
class Surface;
class TagList;
class TextAttributes;
class XMLStringList;

class BarcodeAttributes
{
public:
    static constexpr qint16 BlockTag = 48;

    bool ShowCheckDigit() const { return m_showCheckDigit; }
    void SetShowCheckDigit(bool showCheckDigit) { m_showCheckDigit = showCheckDigit; }
    // The symbology number of the barcode renderer (8 "Code 39", 9 "Code 128", ...).
    qint16 CodeType() const { return m_codeType; }
    void SetCodeType(qint16 codeType) { m_codeType = codeType; }
    // 1 = 3.0, 2 = 2.5, 3 = 2.0; any other value leaves the renderer's own ratio.
    qint16 Ratio() const { return m_ratio; }
    void SetRatio(qint16 ratio) { m_ratio = ratio; }
    bool CheckDigit() const { return m_checkDigit; }
    void SetCheckDigit(bool checkDigit) { m_checkDigit = checkDigit; }
    bool PrintText() const { return m_printText; }
    void SetPrintText(bool printText) { m_printText = printText; }

    BarcodeAttributes CopyOf() const { return *this; }
    void Encode(TagList& tags) const;
    void Decode(TagList& tags, ErrorDetails& errors);
    // Appends the "barcodeattr" block of the card definition: the symbology and ratio, then a
    // tag for the check digit and one for the printed text when each is on. The bureau measures
    // nothing here, so the converter is not asked.
    void OutputXML(XMLStringList& xml, BureauConverter& converter) const;

    // Renders the barcode of the expanded element text into the element's rectangle, stretched
    // to fill it; a symbol that cannot be built (data the symbology cannot hold, a symbology the
    // barcode library lacks) is drawn as the failure mark instead: the rectangle's outline with
    // both diagonals. Returns whether the symbol was drawn. On a printer such a symbol throws
    // LbxError with the reason instead, so that no card is printed with it.
    bool Draw(Surface& surface, CommonAttrbutes& attribs, TextAttributes& text);
    // Why the barcode of the expanded element text cannot be built; empty when it can.
    QString Problem(CommonAttrbutes& attribs, TextAttributes& text) const;
    // The text that is encoded: Code 39 (8) takes it in upper case.
    QString SymbolText(const QString& expanded) const;
    // The wide-to-narrow ratio of a Ratio code: 1 = 3.0, 2 = 2.5, 3 = 2.0; 0 for any other code,
    // which keeps zint's own.
    static double WideToNarrow(qint16 ratio);
    // The turn of the symbol for the text angle: 90, 180 and 270 turn it, any other angle none.
    static int Orientation(qint16 angle);

private:
    bool Build(BarcodeSymbol& symbol, CommonAttrbutes& attribs, TextAttributes& text) const;
    static void DrawFailureMark(Surface& surface, const CommonAttrbutes& attribs);

    bool m_showCheckDigit = false;
    qint16 m_codeType = 8;
    qint16 m_ratio = 0;
    bool m_checkDigit = true;
    bool m_printText = false;
};
