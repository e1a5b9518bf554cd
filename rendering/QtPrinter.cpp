#include "rendering/QtPrinter.h"

#include "foundation/LbxError.h"

#include <QPageLayout>
#include <QPainter>

namespace {

// The run-time error a printer that cannot start a document raises.
constexpr int PrinterError = 482;

constexpr double MmPerInch = 25.4;

} // namespace

QtPrinter::QtPrinter(const QPrinterInfo& info)
    : m_printer(info, QPrinter::HighResolution), m_makeAndModel(info.makeAndModel())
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
    return m_printer.pageLayout().orientation() == QPageLayout::Landscape;
}

void QtPrinter::SetLandscape(bool landscape)
{
    m_printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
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
