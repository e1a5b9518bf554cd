/*
 * Prints into a PDF file and reads the text of its pages back through the pdftotext tool. The
 * document begins with the first call that needs the painter, and drawing goes through Painter,
 * which also carries out a page break still due. EndDoc completes the file; AbortDoc, which the
 * destructor calls too, deletes a document still open.
 */
#include "PdfFilePrinter.h"

#include "foundation/LbxError.h"

#include <QFile>
#include <QPageLayout>
#include <QProcess>

PdfFilePrinter::PdfFilePrinter(const QString& fileName, const std::optional<QPageSize>& page, int dotsPerInch)
    : m_fileName(fileName), m_printer(fileName)
{
    m_printer.setResolution(dotsPerInch);
    m_printer.setPageSize(page.value_or(QPageSize(QPageSize::A4)));
    // Only a page size given by the caller loses its margins; the A4 default keeps the device's
    // own.
    if (page)
        m_printer.setPageMargins(QMarginsF(0, 0, 0, 0));
}

PdfFilePrinter::~PdfFilePrinter()
{
    AbortDoc();
}

bool PdfFilePrinter::Landscape() const
{
    return m_printer.pageLayout().orientation() == QPageLayout::Landscape;
}

void PdfFilePrinter::SetLandscape(bool landscape)
{
    m_printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void PdfFilePrinter::Print(const QString& text)
{
    QPainter& painter = Painter();
    // Blank text draws nothing, but the Painter call above has already started the page. The
    // ascent is added because drawText places the baseline.
    if (!text.trimmed().isEmpty())
        painter.drawText(0, painter.fontMetrics().ascent(), text);
}

QPainter& PdfFilePrinter::Painter()
{
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(&m_printer)) {
            // Without the reset the next call would return a painter that never began.
            m_painter.reset();
            throw LbxError(482, QStringLiteral("Printer error"));
        }
    }
    // As on a print queue, a page asked for starts when it is first drawn on.
    if (std::exchange(m_newPageDue, false))
        m_printer.newPage();
    return *m_painter;
}

void PdfFilePrinter::NewPage()
{
    // Starts a page still due, so two calls in a row leave an empty page between them.
    Painter();
    m_newPageDue = true;
}

void PdfFilePrinter::EndDoc()
{
    if (!m_painter)
        return;
    // A page asked for but never drawn on still gets into the file.
    Painter();
    m_painter->end();
    m_painter.reset();
}

void PdfFilePrinter::AbortDoc()
{
    if (!m_painter)
        return;
    m_newPageDue = false;
    m_painter->end();
    m_painter.reset();
    QFile::remove(m_fileName);
}

QStringList PdfFilePrinter::PageTexts() const
{
    return PdfText::PagesOf(m_fileName);
}

QStringList PdfText::PagesOf(const QString& pdfFile)
{
    if (!QFile::exists(pdfFile))
        return {};
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfFile, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000))
        return {};
    // pdftotext ends every page, an empty one too, with a form feed.
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f');
    pages.removeLast();
    return pages;
}
