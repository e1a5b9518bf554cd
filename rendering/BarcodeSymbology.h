// How one of the layout's barcode symbology codes (BarcodeAttributes::CodeType) is made by zint:
// the zint symbology, the option that switches the optional check digit, an add-on length for
// EAN/UPC codes, fixed data for the facing identification marks and the input mode. Codes that
// zint cannot make (and unknown codes) are unsupported; a barcode of such a code is drawn as the
// failure mark.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class BarcodeSymbology
{
public:
    static BarcodeSymbology ForCode(qint16 codeType);

    bool Supported() const { return m_zint != 0; }
    int ZintSymbology() const { return m_zint; }
    // Whether the symbology's check digit is optional, and zint's option_2 for on and off.
    bool HasOptionalCheckDigit() const { return m_checkOn >= 0; }
    int CheckDigitOption(bool on) const { return on ? m_checkOn : m_checkOff; }
    // The modules of a wide bar or space in zint's pattern of a two-width symbology (Code 39,
    // the 2 of 5 family, Codabar, Code 11, MSI, Plessey), whose wide-to-narrow ratio can be
    // chosen; 0 for every other symbology. A narrow element is one module.
    int WideModules() const;
    // zint input_mode for the text.
    int InputMode(const QString& text) const;
    // The bytes zint encodes for the expanded element text: fixed data, the add-on split off
    // with "+" when the text has none, UTF-8 otherwise.
    QByteArray Data(const QString& text) const;

private:
    int m_zint = 0;
    int m_checkOn = -1;
    int m_checkOff = -1;
    int m_addOnDigits = 0;
    const char* m_fixedData = nullptr;
    bool m_gs1 = false;
};
