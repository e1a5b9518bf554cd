// One barcode symbol built by zint as vector output and painted with QPainter into a device
// rectangle: the bars (and the dots and rings of the symbologies that have them) are stretched
// to fill the rectangle, the human-readable text is written in the element's own font.
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <memory>

class BarcodeSymbology;
class QPainter;
struct zint_symbol;

class BarcodeSymbol
{
public:
    struct Options
    {
        bool checkDigit = true;     // add the optional check digit
        bool showCheckDigit = true; // and show it in the human-readable text
        bool printText = false;     // human-readable text under the bars
    };

    BarcodeSymbol();
    ~BarcodeSymbol();
    BarcodeSymbol(const BarcodeSymbol&) = delete;
    BarcodeSymbol& operator=(const BarcodeSymbol&) = delete;

    // False when the symbology has no zint equivalent or zint refuses the data (its errors,
    // codes 5 and above); Error then says why. zint's warnings still give a symbol.
    bool Build(const BarcodeSymbology& symbology, const QString& text, const Options& options);
    QString Error() const { return m_error; }
    // The human-readable text as drawn (empty without printText).
    QString HumanReadableText() const { return m_humanReadable; }

    // Paints the built symbol into target (device pixels), turned counterclockwise by angle, which
    // is 0, 90, 180 or 270; at 90 and 270 the symbol's length runs along the target's height.
    void Paint(QPainter& painter, const QRectF& target, int angle, const QFont& font) const;

private:
    struct Deleter
    {
        void operator()(zint_symbol* symbol) const;
    };
    std::unique_ptr<zint_symbol, Deleter> m_symbol;
    QString m_error;
    QString m_humanReadable;
};
