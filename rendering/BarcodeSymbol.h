// One barcode symbol built by zint as vector output and painted with QPainter into a device
// rectangle: the bars (and the dots and rings of the symbologies that have them) are stretched
// to fill the rectangle, the human-readable text is written in the element's own font. A
// two-width symbology may have its wide bars and spaces drawn at a chosen multiple of the narrow
// ones: the bars then follow zint's module pattern with each wide element scaled.
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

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
        // Wide elements of a two-width symbology this many times as wide as the narrow ones;
        // 0 keeps zint's own widths, as does every other symbology.
        double wideToNarrow = 0;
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
    // Where the pattern's module edges are drawn when wide elements take the chosen ratio.
    struct WideScaling
    {
        double origin = 0;         // x of the pattern's first module in zint's vector
        double unit = 0;           // vector units per module
        std::vector<double> edges; // the drawn place of each module edge, in modules
        // An x of zint's vector moved with the module under it; the parts beside the pattern
        // (quiet zones, bearer bars) keep their widths.
        double Map(double x) const;
    };
    // From the pattern's first row and the bars of the vector, which zint lists first, one per
    // run of dark modules; nothing when the two do not agree.
    static std::optional<WideScaling> ScalingFor(const zint_symbol& symbol, int wideModules, double wideToNarrow);

    struct Deleter
    {
        void operator()(zint_symbol* symbol) const;
    };
    std::unique_ptr<zint_symbol, Deleter> m_symbol;
    QString m_error;
    QString m_humanReadable;
    std::optional<WideScaling> m_scaling;
};
