// A printer for tests that writes its documents to a PDF file (Qt's PDF writer, A4 at 1200 dpi
// unless the test gives a page and a resolution), installed as the program's only printer, and
// the reading of that file's pages back as text with pdftotext -layout.
#pragma once

#include "rendering/Printer.h"
#include "rendering/Printers.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <memory>
#include <optional>

class PdfFilePrinter final : public Printer
{
public:
    // Without a page size, A4 with the writer's own margins; a page size given comes without
    // margins, as a card printer prints to the edge.
    explicit PdfFilePrinter(const QString& fileName, const std::optional<QPageSize>& page = std::nullopt,
                            int dotsPerInch = 1200);
    ~PdfFilePrinter() override;

    QString DeviceName() const override { return QStringLiteral("PDF file"); }
    QString MakeAndModel() const override { return QString(); }
    bool Landscape() const override;
    void SetLandscape(bool landscape) override;
    void SetCopies(int) override {}
    void SetDocumentName(const QString& name) override { m_printer.setTitle(name); }
    void SetFontName(const QString&) override {}
    double PixelsPer10mmX() const override { return m_printer.logicalDpiX() / 2.54; }
    double PixelsPer10mmY() const override { return m_printer.logicalDpiY() / 2.54; }
    void Print(const QString& text) override;
    QPainter& Painter() override;
    bool IsDocumentOpen() const override { return m_painter != nullptr; }
    void NewPage() override;
    void EndDoc() override;
    void AbortDoc() override;

    // The text of each page of the file, read with pdftotext -layout; empty when there is no file.
    QStringList PageTexts() const;

private:
    QString m_fileName;
    QPdfWriter m_printer;
    std::unique_ptr<QPainter> m_painter;
    bool m_newPageDue = false;
};

// The installed printers while it lives: the PDF file printer alone.
class PdfFilePrinters final : public Printers
{
public:
    explicit PdfFilePrinters(const QString& fileName) : m_printer(fileName) { Printers::Install(this); }
    ~PdfFilePrinters() override { Printers::Install(nullptr); }

    QStringList DeviceNames() override { return {m_printer.DeviceName()}; }
    bool SelectPrinter(const QString& deviceName) override { return deviceName == m_printer.DeviceName(); }
    Printer& Current() override { return m_printer; }
    PdfFilePrinter& Pdf() { return m_printer; }

private:
    PdfFilePrinter m_printer;
};

namespace PdfText {

// pdftotext -layout of the file's pages; one text per page.
QStringList PagesOf(const QString& pdfFile);

} // namespace PdfText
