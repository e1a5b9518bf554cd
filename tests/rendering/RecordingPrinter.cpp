/*
 * Stands in for a printer by drawing each page into a picture in memory. Print, Painter and
 * NewPage open a document when none is open and begin a page still waiting; EndDoc and AbortDoc
 * close it. The painter draws on the last page's picture inside the document list, so it is
 * released before that list or its pages grow. RecordingPrinters finds these printers by device
 * name and logs each selection.
 */
#include "RecordingPrinter.h"

#include "foundation/LbxError.h"

namespace {

// Pages are squares big enough for a card side either way round.
constexpr double PageMm = 90.0;

} // namespace

RecordingPrinter::RecordingPrinter(const QString& deviceName, const QString& makeAndModel, int dpi)
    : m_deviceName(deviceName), m_makeAndModel(makeAndModel), m_dpi(dpi)
{}

RecordingPrinter::~RecordingPrinter()
{
    m_painter.reset();
}

void RecordingPrinter::SetLandscape(bool landscape)
{
    // Counts real changes only; setting the same orientation again adds nothing. A page already
    // started keeps its own.
    if (landscape != m_landscape)
        ++m_orientationChanges;
    m_landscape = landscape;
}

void RecordingPrinter::Print(const QString& text)
{
    Open();
    StartPendingPage();
    m_documents.back().m_printedTexts << text;
}

QPainter& RecordingPrinter::Painter()
{
    Open();
    StartPendingPage();
    return *m_painter;
}

// A second call in a row first starts the waiting page, so Print, NewPage, NewPage, Print gives
// three pages with a blank one in the middle.
void RecordingPrinter::NewPage()
{
    Open();
    StartPendingPage();
    FinishPage();
    m_pageBreakPending = true;
}

void RecordingPrinter::EndDoc()
{
    if (!m_open)
        return;
    // A page still waiting is recorded as a blank last page.
    StartPendingPage();
    FinishPage();
    m_open = false;
    // The document is already closed when this throws, so a later AbortDoc does nothing and the
    // next Print opens a new document.
    if (!m_failEndDoc.isEmpty()) {
        m_documents.back().m_aborted = true;
        throw LbxError(482, m_failEndDoc);
    }
    m_documents.back().m_sent = true;
    if (m_onSent)
        m_onSent(m_documents.back());
}

void RecordingPrinter::AbortDoc()
{
    if (!m_open)
        return;
    // Unlike EndDoc, drops a waiting page without recording it.
    m_pageBreakPending = false;
    FinishPage();
    m_open = false;
    m_documents.back().m_aborted = true;
}

void RecordingPrinter::Open()
{
    if (m_open)
        return;
    // Thrown before a document is added, so a failed opening leaves no record.
    if (m_failOpen)
        throw LbxError(482, QStringLiteral("Printer error"));
    m_open = true;
    RecordedDocument document;
    document.m_name = m_documentName;
    document.m_copies = m_copies;
    m_documents.push_back(document);
    StartPage();
}

void RecordingPrinter::StartPendingPage()
{
    if (!m_pageBreakPending)
        return;
    m_pageBreakPending = false;
    StartPage();
}

void RecordingPrinter::StartPage()
{
    // At 300 dots per inch, 90 mm is 1062.99, rounded to 1063 pixels.
    const int side = qRound(PageMm * m_dpi / 25.4);
    RecordedPage page;
    page.m_landscape = m_landscape;
    page.m_image = QImage(side, side, QImage::Format_RGB32);
    page.m_image.fill(Qt::white);
    m_documents.back().m_pages.push_back(page);
    m_painter = std::make_unique<QPainter>(&m_documents.back().m_pages.back().m_image);
}

void RecordingPrinter::FinishPage()
{
    m_painter.reset();
}

RecordingPrinters::RecordingPrinters(const QStringList& deviceNames) : m_names(deviceNames)
{
    for (const QString& name : deviceNames)
        m_printers.push_back(std::make_unique<RecordingPrinter>(name));
}

bool RecordingPrinters::SelectPrinter(const QString& deviceName)
{
    m_selections << deviceName;
    for (int i = 0; i < int(m_names.size()); ++i) {
        if (m_names.at(i) == deviceName) {
            m_current = i;
            return true;
        }
    }
    // An unknown name leaves the current printer as it was, though the attempt has been logged.
    return false;
}

RecordingPrinter& RecordingPrinters::PrinterNamed(const QString& deviceName)
{
    // The name must be one of those given at construction; for another, indexOf gives -1 and at
    // throws.
    return *m_printers.at(m_names.indexOf(deviceName));
}
