/*
 * Turns text into a zint vector symbol and paints that symbol scaled, turned and captioned into a
 * rectangle. Build has to succeed before Paint draws anything: it encodes the data, settles the
 * caption and, when a ratio is asked for, derives the scaling, and Paint then reads these members
 * without changing them. ScalingFor compares zint's module pattern with its list of rectangles and
 * yields a table of module edges, through which Paint sends horizontal positions by way of Map. A
 * failed Build leaves no symbol behind, just the error text.
 */
#include "rendering/BarcodeSymbol.h"

#include "rendering/BarcodeSymbology.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <optional>
#include <zint.h>

namespace {

using SymbolPointer = std::unique_ptr<zint_symbol, void (*)(zint_symbol*)>;

// Returns the symbol even when encoding fails, because the caller reads the error text from it;
// success has to be judged by result. A negative checkOption leaves option_2 as ZBarcode_Create
// set it.
SymbolPointer Encode(const BarcodeSymbology& symbology, const QByteArray& data, int inputMode, int checkOption,
                     bool printText, int& result)
{
    SymbolPointer symbol(ZBarcode_Create(), ZBarcode_Delete);
    symbol->symbology = symbology.ZintSymbology();
    symbol->input_mode = inputMode;
    symbol->show_hrt = printText ? 1 : 0;
    if (checkOption >= 0)
        symbol->option_2 = checkOption;
    result = ZBarcode_Encode_and_Buffer_Vector(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                                               static_cast<int>(data.size()), 0);
    return symbol;
}

bool ModuleIsDark(const zint_symbol& symbol, int row, int column)
{
    // Modules are packed eight to a byte, lowest bit first: column 10 is bit 2 of byte 1.
    return (symbol.encoded_data[row][column / 8] >> (column % 8)) & 1;
}

// The runs of equal modules in the row: start and length of each, dark and light alternating.
struct Run
{
    int start;
    int length;
    bool dark;
};

// A colour change opens a run of length 0, which the increment below then counts up. Dark, dark,
// light, dark gives (0, 2, dark), (2, 1, light), (3, 1, dark). The lengths add up to the symbol's
// width.
std::vector<Run> RunsOf(const zint_symbol& symbol, int row)
{
    std::vector<Run> runs;
    for (int column = 0; column < symbol.width; ++column) {
        const bool dark = ModuleIsDark(symbol, row, column);
        if (runs.empty() || runs.back().dark != dark)
            runs.push_back(Run{column, 0, dark});
        ++runs.back().length;
    }
    return runs;
}

QString StringText(const zint_vector_string& string)
{
    // The length counts bytes of UTF-8, not characters, so it has to go in before the conversion.
    return QString::fromUtf8(reinterpret_cast<const char*>(string.text), string.length);
}

} // namespace

void BarcodeSymbol::Deleter::operator()(zint_symbol* symbol) const
{
    ZBarcode_Delete(symbol);
}

// Works in modules and interpolates between the two edges around x. With origin 10, unit 2 and
// edges 0, 1, 2.5, 4, 5, an x of 15 is module 2.5, drawn at 2.5 + 0.5 * 1.5 = 3.25, which gives
// 16.5.
double BarcodeSymbol::WideScaling::Map(double x) const
{
    const double module = (x - origin) / unit;
    const int last = int(edges.size()) - 1;
    if (module <= 0)
        return x;
    // Beyond the pattern x shifts by the whole growth: in the same example x = 20 becomes 20 + (5
    // - 4) * 2 = 22. Leaving here also keeps edges[whole + 1] below within the table.
    if (module >= last)
        return x + (edges[last] - last) * unit;
    const int whole = int(module);
    const double drawn = edges[whole] + (module - whole) * (edges[whole + 1] - edges[whole]);
    return origin + drawn * unit;
}

std::optional<BarcodeSymbol::WideScaling> BarcodeSymbol::ScalingFor(const zint_symbol& symbol, int wideModules,
                                                                    double wideToNarrow)
{
    // The edge table describes a single row, and a wide element of one module could not be told
    // from a narrow one.
    if (symbol.rows != 1 || symbol.vector == nullptr || wideModules <= 1)
        return std::nullopt;
    std::vector<Run> bars;
    for (const Run& run : RunsOf(symbol, 0)) {
        if (run.dark)
            bars.push_back(run);
    }
    // Collecting stops at the number of dark runs, so rectangles listed after the bars are left
    // out. Too few rectangles mean that the list does not match the pattern.
    std::vector<const zint_vector_rect*> rects;
    for (const zint_vector_rect* rect = symbol.vector->rectangles; rect != nullptr && rects.size() < bars.size();
         rect = rect->next)
        rects.push_back(rect);
    if (bars.empty() || rects.size() != bars.size())
        return std::nullopt;

    WideScaling scaling;
    const Run& first = bars.front();
    const Run& last = bars.back();
    // Measured from the left side of the first bar to the right side of the last, so light modules
    // at either end do not distort the unit. The divisor is at least 1, as a run holds at least
    // one module.
    scaling.unit =
        (rects.back()->x + rects.back()->width - rects.front()->x) / (last.start + last.length - first.start);
    // Steps back over light modules before the first bar, so that module 0 lies at the origin.
    scaling.origin = rects.front()->x - first.start * scaling.unit;
    // Each bar has to lie within a hundredth of a module of its expected place and width. A single
    // mismatch gives up the scaling, and the symbol keeps zint's widths.
    const double tolerance = scaling.unit / 100;
    for (size_t i = 0; i < bars.size(); ++i) {
        const double left = scaling.origin + bars[i].start * scaling.unit;
        if (std::abs(rects[i]->x - left) > tolerance ||
            std::abs(rects[i]->width - bars[i].length * scaling.unit) > tolerance)
            return std::nullopt;
    }

    // A run of more than one module is a wide element: each of its modules grows so that a run of
    // zint's wide width takes the ratio.
    const double wideModule = wideToNarrow / wideModules;
    // Holds one entry more than there are modules, because both ends of the pattern are edges.
    // With wideModules 3 and a ratio of 2.5 each wide module grows by 0.833, so three of them span
    // 2.5 narrow ones; light runs are treated in the same way.
    scaling.edges.push_back(0);
    for (const Run& run : RunsOf(symbol, 0)) {
        const double step = run.length > 1 ? wideModule : 1.0;
        for (int module = 0; module < run.length; ++module)
            scaling.edges.push_back(scaling.edges.back() + step);
    }
    return scaling;
}

BarcodeSymbol::BarcodeSymbol() = default;
BarcodeSymbol::~BarcodeSymbol() = default;

bool BarcodeSymbol::Build(const BarcodeSymbology& symbology, const QString& text, const Options& options)
{
    // Everything from an earlier Build is dropped first, so that a failure cannot leave an old
    // symbol or caption to be painted.
    m_symbol.reset();
    m_error.clear();
    m_humanReadable.clear();
    m_scaling.reset();
    if (!symbology.Supported()) {
        m_error = QStringLiteral("The symbology has no equivalent in the barcode library");
        return false;
    }
    const QByteArray data = symbology.Data(text);
    const int mode = symbology.InputMode(text);
    const int checkOption = symbology.CheckDigitOption(options.checkDigit);
    int result = 0;
    SymbolPointer built = Encode(symbology, data, mode, checkOption, options.printText, result);
    // Results below ZINT_ERROR are warnings and carry on with the symbol.
    if (result >= ZINT_ERROR) {
        m_error = QString::fromUtf8(built->errtxt);
        return false;
    }
    if (options.printText && built->vector != nullptr && built->vector->strings != nullptr) {
        m_humanReadable = StringText(*built->vector->strings);
        // An added check digit that is not to be shown: the text of the symbol without it.
        if (options.checkDigit && !options.showCheckDigit && symbology.HasOptionalCheckDigit()) {
            // The text without the digit comes from encoding the same data a second time with the
            // check option off. The bars are still those of the first symbol, and if the second
            // encoding fails its text stays, check digit included.
            int plainResult = 0;
            const SymbolPointer plain =
                Encode(symbology, data, mode, symbology.CheckDigitOption(false), true, plainResult);
            if (plainResult < ZINT_ERROR && plain->vector != nullptr && plain->vector->strings != nullptr)
                m_humanReadable = StringText(*plain->vector->strings);
        }
    }
    if (options.wideToNarrow > 0)
        m_scaling = ScalingFor(*built, symbology.WideModules(), options.wideToNarrow);
    // Ownership moves by release because the two smart pointers have different deleter types.
    m_symbol.reset(built.release());
    return true;
}

void BarcodeSymbol::Paint(QPainter& painter, const QRectF& target, int angle, const QFont& font) const
{
    if (!m_symbol || m_symbol->vector == nullptr)
        return;
    const zint_vector& vector = *m_symbol->vector;
    if (vector.width <= 0 || vector.height <= 0)
        return;
    const auto mapX = [this](double x) { return m_scaling ? m_scaling->Map(x) : x; };
    // The width is taken after mapping, so a pattern with widened bars still fills the target
    // exactly.
    const double width = mapX(vector.width);
    // On a quarter turn the sides change roles: a target of 200 by 80 at 90 degrees has length 80
    // and breadth 200.
    const bool across = angle == 90 || angle == 270;
    const double length = across ? target.height() : target.width();
    const double breadth = across ? target.width() : target.height();
    const double scaleX = length / width;
    // The printed text takes the room its font needs under the bars, which fill the rest: zint
    // leaves room for text of its own size only, and a larger font would cover the bars' ends.
    double barsHeight = vector.height;
    double textRoom = 0;
    std::optional<QFontMetricsF> metrics;
    if (!m_humanReadable.isEmpty()) {
        metrics.emplace(font, painter.device());
        double barsBottom = 0;
        for (const zint_vector_rect* rect = vector.rectangles; rect != nullptr; rect = rect->next)
            barsBottom = std::max(barsBottom, double(rect->y + rect->height));
        if (barsBottom > 0) {
            barsHeight = barsBottom;
            // Capping the room at half the breadth keeps space for the bars with a very large
            // font. With breadth 80, font height 20 and bars 50 units high, scaleY is (80 - 20) /
            // 50 = 1.2.
            textRoom = std::min(metrics->height(), breadth / 2.0);
        }
    }
    const double scaleY = (breadth - textRoom) / barsHeight;

    // The symbol's centre sits on the target's centre; a counterclockwise turn on the card is a
    // negative angle for the painter, whose y axis points down.
    QTransform frame;
    frame.translate(target.center().x(), target.center().y());
    frame.rotate(-angle);
    // Points pass through the translation first and the scaling after it, which is why the offset
    // is divided by scaleY. With the numbers above the top of the bars lands at -40 and their foot
    // at 20, leaving 20 to 40 for the text.
    QTransform bars = frame;
    bars.scale(scaleX, scaleY);
    bars.translate(-width / 2.0, -breadth / 2.0 / scaleY);

    painter.save();
    // Without smoothing the bars keep hard edges; it is switched on below for the hexagons and
    // circles.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    // Combined with the painter's present transform rather than replacing it, so a caller's own
    // offset or scale still holds.
    painter.setTransform(bars, true);
    for (const zint_vector_rect* rect = vector.rectangles; rect != nullptr; rect = rect->next) {
        const QColor colour = rect->colour == 8 ? Qt::white : Qt::black; // 8 is zint's white
        // Both sides are mapped separately, since the width changes with the modules beneath it.
        const double left = mapX(rect->x);
        painter.fillRect(QRectF(left, rect->y, mapX(rect->x + rect->width) - left, rect->height), colour);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const zint_vector_hexagon* hexagon = vector.hexagons; hexagon != nullptr; hexagon = hexagon->next) {
        QPolygonF shape;
        const double radius = hexagon->diameter / 2.0;
        for (int corner = 0; corner < 6; ++corner) {
            // Corner 0 with no rotation points straight up, as sin 0 is 0 and cos 0 is 1; the
            // others follow clockwise in steps of 60 degrees.
            const double turn = (60.0 * corner + hexagon->rotation) * M_PI / 180.0;
            shape << QPointF(mapX(hexagon->x) + radius * std::sin(turn), hexagon->y - radius * std::cos(turn));
        }
        painter.setBrush(Qt::black);
        painter.drawPolygon(shape);
    }
    for (const zint_vector_circle* circle = vector.circles; circle != nullptr; circle = circle->next) {
        const QColor colour = circle->colour != 0 ? Qt::white : Qt::black;
        const double radius = circle->diameter / 2.0;
        // A positive line width means a ring, drawn with the pen alone; otherwise the circle is a
        // filled disc.
        if (circle->width > 0) {
            painter.setPen(QPen(colour, circle->width));
            painter.setBrush(Qt::NoBrush);
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
        }
        painter.drawEllipse(QPointF(mapX(circle->x), circle->y), radius, radius);
    }
    painter.restore();

    // Text in the element's font at its own size; zint places each string by its baseline.
    if (m_humanReadable.isEmpty())
        return;
    // metrics holds a value from here on, because it was set under the same test for a non-empty
    // caption.
    painter.save();
    // The frame without the bars' scaling keeps the letters from being stretched, so string
    // positions are multiplied by the scales by hand.
    painter.setTransform(frame, true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    bool first = true;
    for (const zint_vector_string* string = vector.strings; string != nullptr; string = string->next) {
        // The caption settled by Build replaces the first string; later strings keep zint's text.
        const QString text = first ? m_humanReadable : StringText(*string);
        first = false;
        const double x = (mapX(string->x) - width / 2.0) * scaleX;
        // Each text stands on the foot of the room under the bars.
        const double y = textRoom > 0 ? breadth / 2.0 - metrics->descent() : (string->y - vector.height / 2.0) * scaleY;
        // The advance is measured in the element's font, as zint's alignment point says nothing of
        // its width. With x = 0 and an advance of 60, text starts at 0 for halign 1, at -60 for 2
        // and at -30 when centred.
        const double advance = metrics->horizontalAdvance(text);
        const double left = string->halign == 1 ? x : string->halign == 2 ? x - advance : x - advance / 2.0;
        painter.drawText(QPointF(left, y), text);
    }
    painter.restore();
}
