#include "rendering/QtPrinter.h"

#include "foundation/LbxError.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>

#include <algorithm>

namespace {

// The run-time error a printer that cannot start a document raises.
constexpr int PrinterError = 482;

constexpr double MmPerInch = 25.4;

// How far a queue's page may be from the card's size and still be the card's page: page sizes
// are given in whole points or tenths of a millimetre.
constexpr double CardPageTolerance = 1.0;

bool IsSize(const QSizeF& size, double longEdge, double shortEdge)
{
    const double pageLong = qMax(size.width(), size.height());
    const double pageShort = qMin(size.width(), size.height());
    return qAbs(pageLong - longEdge) <= CardPageTolerance && qAbs(pageShort - shortEdge) <= CardPageTolerance;
}

} // namespace

QtPrinter::QtPrinter(const QPrinterInfo& info)
    : m_printer(info, QPrinter::HighResolution), m_info(info), m_makeAndModel(info.makeAndModel())
{}

QtPrinter::~QtPrinter()
{
    AbortDoc();
}

QString QtPrinter::DeviceName() const
{
    return m_printer.printerName();
}

bool QtPrinter::Landscape() const
{
    if (m_pageTurn == PageTurn::Kept)
        return m_keptLandscape;
    return m_printer.pageLayout().orientation() == QPageLayout::Landscape;
}

void QtPrinter::SetLandscape(bool landscape)
{
    if (m_pageTurn == PageTurn::Kept) {
        m_keptLandscape = landscape;
        return;
    }
    m_printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void QtPrinter::SetCardPage(double longEdge, double shortEdge)
{
    // Cards are printed to the edge, so drawing starts at the paper's corner whatever margins the
    // queue declares; and in colour, which a queue that does not declare colour would not be sent.
    m_printer.setFullPage(true);
    m_printer.setColorMode(QPrinter::Color);
    const QList<QPageSize> offered = m_info.supportedPageSizes();
    const auto cardPage = std::find_if(offered.begin(), offered.end(), [&](const QPageSize& page) {
        return IsSize(page.size(QPageSize::Millimeter), longEdge, shortEdge);
    });
    if (cardPage != offered.end()) {
        m_pageTurn = PageTurn::Turns;
        m_printer.setPageSize(*cardPage);
        return;
    }
    // The card lies on the queue's page as it lies on the canvas, from the corner.
    if (m_pageTurn == PageTurn::Turns)
        m_keptLandscape = Landscape();
    m_printer.setPageOrientation(QPageLayout::Portrait);
    m_pageTurn = PageTurn::Kept;
}

void QtPrinter::SetCopies(int copies)
{
    m_printer.setCopyCount(copies);
}

void QtPrinter::SetDocumentName(const QString& name)
{
    m_printer.setDocName(name);
}

double QtPrinter::PixelsPer10mmX() const
{
    return 10.0 * m_printer.logicalDpiX() / MmPerInch;
}

double QtPrinter::PixelsPer10mmY() const
{
    return 10.0 * m_printer.logicalDpiY() / MmPerInch;
}

void QtPrinter::Print(const QString& text)
{
    QPainter& painter = Painter();
    if (!text.trimmed().isEmpty())
        painter.drawText(0, painter.fontMetrics().ascent(), text);
}

QPainter& QtPrinter::Painter()
{
    if (!m_painter) {
        auto painter = std::make_unique<QPainter>();
        if (m_printer.printerName().isEmpty() || !painter->begin(&m_printer))
            throw LbxError(PrinterError, QStringLiteral("Printer error"));
        m_painter = std::move(painter);
    }
    if (m_pageBreakPending) {
        m_pageBreakPending = false;
        if (!m_printer.newPage())
            throw LbxError(PrinterError, QStringLiteral("Printer error"));
    }
    return *m_painter;
}

void QtPrinter::NewPage()
{
    // A page break already asked for starts its page before this one is asked for.
    Painter();
    m_pageBreakPending = true;
}

void QtPrinter::EndDoc()
{
    if (!m_painter)
        return;
    // A page asked for but never drawn on is still printed, empty.
    Painter();
    std::unique_ptr<QPainter> painter = std::move(m_painter);
    if (!painter->end())
        throw LbxError(PrinterError, QStringLiteral("Printer error"));
}

void QtPrinter::AbortDoc()
{
    if (!m_painter)
        return;
    std::unique_ptr<QPainter> painter = std::move(m_painter);
    m_pageBreakPending = false;
    m_printer.abort();
    painter->end();
}
