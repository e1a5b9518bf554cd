// A Printer over one of the system's print queues: the document goes to the queue as the print
// system's own format (PDF pages), one job per document. A new page starts when it is first drawn
// on, so that an orientation set after NewPage still applies to it (the page's size is fixed when
// the underlying printer starts it).
#pragma once

#include "rendering/Printer.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

class QtPrinter final : public Printer
{
public:
    // The queue's printer with its driver's default settings; an empty info gives a printer
    // whose document cannot start.
    explicit QtPrinter(const QPrinterInfo& info);
    ~QtPrinter() override;

    QString DeviceName() const override;
    QString MakeAndModel() const override { return m_makeAndModel; }
    bool Landscape() const override;
    void SetLandscape(bool landscape) override;
    void SetCardPage(double longEdge, double shortEdge) override;
    void SetCopies(int copies) override;
    void SetDocumentName(const QString& name) override;
    void SetFontName(const QString& name) override { m_fontName = name; }
    double PixelsPer10mmX() const override;
    double PixelsPer10mmY() const override;
    void Print(const QString& text) override;
    QPainter& Painter() override;
    bool IsDocumentOpen() const override { return m_painter != nullptr; }
    void NewPage() override;
    void EndDoc() override;
    void AbortDoc() override;

private:
    // Whether the queue's page turns with the orientation: always, until a card page is asked for
    // that the queue does not offer.
    enum class PageTurn
    {
        Turns,
        Kept
    };

    QPrinter m_printer;
    QPrinterInfo m_info;
    PageTurn m_pageTurn = PageTurn::Turns;
    bool m_keptLandscape = false;
    QString m_makeAndModel;
    QString m_fontName;
    std::unique_ptr<QPainter> m_painter;
    bool m_pageBreakPending = false;
};
