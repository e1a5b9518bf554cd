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
{
}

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
    return *m_painter;
}

void QtPrinter::NewPage()
{
    Painter();
    m_printer.newPage();
}

void QtPrinter::EndDoc()
{
    if (!m_painter)
        return;
    std::unique_ptr<QPainter> painter = std::move(m_painter);
    if (!painter->end())
        throw LbxError(PrinterError, QStringLiteral("Printer error"));
}

void QtPrinter::AbortDoc()
{
    if (!m_painter)
        return;
    std::unique_ptr<QPainter> painter = std::move(m_painter);
    m_printer.abort();
    painter->end();
}
