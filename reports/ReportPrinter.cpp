/*
 * Lays out a report table on the current printer and draws it row by row. PrintReport checks the
 * columns, picks the printer and wraps Print, so that an exception on the way aborts the document.
 * Print opens the page, measures headings and cells to settle the column edges in m_columns, then
 * draws title, header, rows and page numbers from the top down. The helpers share m_font, so what
 * they measure or draw depends on the last SetFont call. Positions are in the units of the
 * printer's paint device.
 */
#include "reports/ReportPrinter.h"

#include "foundation/LbxError.h"
#include "foundation/Variant.h"
#include "rendering/FontSubstitutes.h"
#include "rendering/Printer.h"
#include "rendering/Printers.h"
#include "reports/ColumnFitting.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double MmPerInch = 25.4;

// d rounded to a whole number, halves to even, then halved dropping the remainder.
double Half(double d)
{
    // 5 gives 2; 6.5 is first rounded to 6 and gives 3.
    return double(qint64(RoundHalfEven(d)) / 2);
}

} // namespace

void ReportPrinter::PrintReport(const ReportFieldInfoList& PrintFieldList, const ReportRowList& Rows,
                                const ReportPrinterSettings& Settings, const ReportFieldInfoList& AllFields)
{
    // An empty column list also sums to 0 but is let through.
    if (PrintFieldList.Count() > 0 && PrintFieldList.SumColumnWidths() == 0)
        throw LbxError(LbxError::DivisionByZero);
    m_printer = &Printers::Installed().Current();
    try {
        Print(PrintFieldList, Rows, Settings, AllFields);
    } catch (...) {
        m_printer->AbortDoc();
        throw;
    }
}

QPainter& ReportPrinter::Painter()
{
    // Asked for each time: a page break asked for starts its page when next drawn on.
    return m_printer->Painter();
}

void ReportPrinter::SetFont(double pointSize, bool bold)
{
    // Qt refuses point sizes of 0 or less, so such a value leaves the size as it is.
    if (pointSize > 0)
        m_font.setPointSizeF(pointSize);
    m_font.setBold(bold);
}

double ReportPrinter::TextWidth(const QString& text)
{
    // Measured for the printer's device, because the pixel size of a font given in points follows
    // the resolution.
    return QFontMetricsF(m_font, Painter().device()).horizontalAdvance(text);
}

double ReportPrinter::TextHeight(const QString&)
{
    return QFontMetricsF(m_font, Painter().device()).height();
}

// A height of 0 puts the top of the text at y; otherwise the text is centred within h. A text at
// least as wide as w starts at the left inset whatever the placement, so that its beginning stays
// inside the cell. With x 100, w 200 and a centred text 81 wide, left is 100 + Half(119) = 159.
void ReportPrinter::PlaceText(const QString& text, double x, double y, double w, double h, Placement placement)
{
    const double textWidth = RoundHalfEven(TextWidth(text));
    const double textHeight = RoundHalfEven(TextHeight(text));
    double left = x + m_inset;
    if (placement == Placement::Centred && w > textWidth)
        left = x + Half(w - textWidth);
    else if (placement == Placement::Right && w > textWidth)
        left = x + w - m_millimetre - textWidth;
    const double top = h == 0 ? y : y + Half(h - textHeight);
    QPainter& painter = Painter();
    painter.setFont(m_font);
    painter.setPen(Qt::black);
    // drawText takes the baseline, so the ascent is added to the top.
    painter.drawText(QPointF(left, top + QFontMetricsF(m_font, painter.device()).ascent()), text);
}

void ReportPrinter::DrawBox(const ColumnLayout& column, double y, double h, const QColor& fill)
{
    QPainter& painter = Painter();
    const QRectF box(column.left, y, column.width, h);
    painter.fillRect(box, fill);
    // A pen of width 0 is cosmetic: one device pixel wide at any scale.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
}

void ReportPrinter::Print(const ReportFieldInfoList& PrintFieldList, const ReportRowList& Rows,
                          const ReportPrinterSettings& Settings, const ReportFieldInfoList& AllFields)
{
    m_printer->SetLandscape(true);
    // The document opens with the landscape page, before any font is chosen.
    m_printer->Print(QStringLiteral(" "));
    const QPaintDevice& device = *Painter().device();
    const double pageWidth = device.width();
    const double pageHeight = device.height();

    m_printer->SetFontName(QStringLiteral("Arial"));
    m_font = Painter().font();
    m_font.setFamily(FontSubstitutes::FaceFor(QStringLiteral("Arial")));
    // At 600 dots per inch this is about 23.6 units.
    m_millimetre = device.logicalDpiX() / MmPerInch;
    m_inset = m_millimetre;

    // Each column gets its field's share of the page, widened where its heading or a cell (in the
    // body's font) would not fit between the column's insets.
    const qint16 n = PrintFieldList.Count();
    std::vector<double> shares;
    std::vector<double> needed;
    // The rows are drawn at 10 points only when there is a title; without one they keep the
    // printer's font. Measuring follows the same condition, and the font is put back afterwards.
    const QFont kept = m_font;
    if (!Settings.Title.isEmpty())
        SetFont(10, false);
    for (qint16 c = 1; c <= n; ++c) {
        const ReportFieldInfo& field = *PrintFieldList.Items(c);
        shares.push_back(field.Width);
        double widest = TextWidth(field.Displayname);
        // The two lists number columns differently: a column printed first may be third in the
        // full list, and its texts are then at cell 3.
        const auto at = AllFields.Find(&field);
        for (qint32 r = 1; r <= Rows.Count(); ++r)
            widest = std::max(widest, TextWidth(Rows.Items(r)->CellText(at)));
        // A widest text of 120.3 with an inset of 20 needs 121 + 40 + 1 = 162.
        needed.push_back(std::ceil(widest) + 2 * m_inset + 1);
    }
    m_font = kept;
    const std::vector<double> widths = ColumnFitting::Fit(shares, needed, pageWidth);
    // One entry more than there are columns, so that they are indexed from 1 like the lists; entry
    // 0 stays unused.
    m_columns.assign(size_t(n) + 1, ColumnLayout());
    double x = 0;
    for (qint16 c = 1; c <= n; ++c) {
        ColumnLayout& column = m_columns[size_t(c)];
        column.left = x;
        // Each right edge becomes the next left edge, so neighbouring boxes share their line.
        x += widths[size_t(c - 1)];
        column.right = x;
        column.width = column.right - column.left;
    }

    double y = 0;
    if (!Settings.Title.isEmpty()) {
        SetFont(16, true);
        PlaceText(Settings.Title, 0, 0, pageWidth, 0, Placement::Centred);
        // Taken while the title's font is still set, so that the gap follows the title's height.
        y = 1.5 * TextHeight(Settings.Title);
        SetFont(10, false);
        PlaceText(QStringLiteral("This report contains %1 rows").arg(Rows.Count()), 0, y, 0, 0, Placement::Left);
        y += 2 * TextHeight(QStringLiteral("|"));
    }

    // Must follow the font changes above, since the row height comes from the font the rows are
    // drawn in.
    const double h = 1.2 * TextHeight(QStringLiteral("|"));
    // A further row that starts above pageHeight - 2h ends above pageHeight - h, where the page
    // number goes.
    const double footReserve = 2 * h;
    qint32 pageNumber = 1;
    bool headerDue = true;
    bool newPageDue = false;
    const QColor headerShade(240, 240, 240);
    // Without rows, neither the header nor a page number is drawn.
    for (qint32 r = 1; r <= Rows.Count(); ++r) {
        // The break waits until there is another row to draw, so the last foot starts no new page.
        if (newPageDue) {
            m_printer->NewPage();
            newPageDue = false;
        }
        if (headerDue) {
            for (qint16 c = 1; c <= n; ++c) {
                const ColumnLayout& column = m_columns[size_t(c)];
                DrawBox(column, y, h, headerShade);
                PlaceText(PrintFieldList.Items(c)->Displayname, column.left, y, column.width, h, Placement::Centred);
            }
            y += h;
            headerDue = false;
        }
        const ReportRow& row = *Rows.Items(r);
        for (qint16 c = 1; c <= n; ++c) {
            const ColumnLayout& column = m_columns[size_t(c)];
            const ReportFieldInfo& field = *PrintFieldList.Items(c);
            DrawBox(column, y, h, Qt::white);
            if (field.Alignment >= 0 && field.Alignment <= 2) {
                // Indexed by the field's Alignment number, whose order differs from the enum's: a
                // plain cast would swap right and centred.
                static constexpr Placement placements[] = {Placement::Left, Placement::Right, Placement::Centred};
                PlaceText(row.CellText(AllFields.Find(&field)), column.left, y, column.width, h,
                          placements[field.Alignment]);
            }
        }
        y += h;
        // The last row closes its page too, however short, so that this page also gets its number.
        if (y >= pageHeight - footReserve || r == Rows.Count()) {
            if (Settings.PageNumbers)
                PlaceText(QStringLiteral("Page %1").arg(pageNumber), 0, pageHeight - h, pageWidth, 0,
                          Placement::Centred);
            ++pageNumber;
            newPageDue = true;
            headerDue = true;
            y = 0;
        }
    }
    m_printer->EndDoc();
}
