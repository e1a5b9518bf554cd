// A printer for tests that keeps every document it was given: its name, copy count, pages (each
// drawn into a picture, with the orientation it was printed in), the texts printed on it and
// whether it was sent or thrown away. RecordingPrinters is a set of them by device name.
//
// Like a real print queue, a page takes the orientation in effect when it starts, and a page asked
// for with NewPage starts when it is first drawn on (or when the document ends).
#pragma once

#include "rendering/Printer.h"
#include "rendering/Printers.h"

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

struct RecordedPage
{
    bool m_landscape = false;
    QImage m_image;
};

struct RecordedDocument
{
    QString m_name;
    int m_copies = 1;
    std::vector<RecordedPage> m_pages;
    QStringList m_printedTexts;
    bool m_sent = false;
    bool m_aborted = false;
};

class RecordingPrinter final : public Printer
{
public:
    explicit RecordingPrinter(const QString& deviceName, const QString& makeAndModel = QString(), int dpi = 300);
    ~RecordingPrinter() override;

    QString DeviceName() const override { return m_deviceName; }
    QString MakeAndModel() const override { return m_makeAndModel; }
    bool Landscape() const override { return m_landscape; }
    void SetLandscape(bool landscape) override;
    void SetCopies(int copies) override { m_copies = copies; }
    void SetDocumentName(const QString& name) override { m_documentName = name; }
    void SetFontName(const QString& name) override { m_fontName = name; }
    double PixelsPer10mmX() const override { return 10.0 * m_dpi / 25.4; }
    double PixelsPer10mmY() const override { return 10.0 * m_dpi / 25.4; }
    void Print(const QString& text) override;
    QPainter& Painter() override;
    bool IsDocumentOpen() const override { return m_open; }
    void NewPage() override;
    void EndDoc() override;
    void AbortDoc() override;

    const std::vector<RecordedDocument>& Documents() const { return m_documents; }
    int OrientationChanges() const { return m_orientationChanges; }
    const QString& FontName() const { return m_fontName; }
    // Called when a document is sent, before EndDoc returns (a test may press buttons there).
    std::function<void(const RecordedDocument&)> m_onSent;
    // When set, EndDoc throws LbxError with this description.
    QString m_failEndDoc;
    // When set, opening a document throws LbxError, as a printer that cannot start one does.
    bool m_failOpen = false;

private:
    void Open();
    // Starts the page asked for by NewPage, if any.
    void StartPendingPage();
    void FinishPage();
    void StartPage();

    QString m_deviceName;
    QString m_makeAndModel;
    int m_dpi;
    bool m_landscape = false;
    int m_copies = 1;
    QString m_documentName;
    QString m_fontName;
    int m_orientationChanges = 0;
    bool m_open = false;
    bool m_pageBreakPending = false;
    std::vector<RecordedDocument> m_documents;
    std::unique_ptr<QPainter> m_painter;
};

class RecordingPrinters final : public Printers
{
public:
    // The first printer is current.
    explicit RecordingPrinters(const QStringList& deviceNames);

    QStringList DeviceNames() override { return m_names; }
    bool SelectPrinter(const QString& deviceName) override;
    Printer& Current() override { return *m_printers.at(m_current); }

    RecordingPrinter& PrinterNamed(const QString& deviceName);
    QStringList SelectionLog() const { return m_selections; }

private:
    QStringList m_names;
    std::vector<std::unique_ptr<RecordingPrinter>> m_printers;
    int m_current = 0;
    QStringList m_selections;
};
