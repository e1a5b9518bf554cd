// The parameters of one print job: the printer, how many cards, which sides, sample mode, the
// document title, the layout to print and where the job's errors and notifications go. The caller
// fills it in; a print run carries it out (PrintRun::Run). The fields the run does not
// read are carried for the callers.
#pragma once

#include "foundation/ErrorDetails.h"
#include "foundation/Variant.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class ExpressionAdapter;
class Layout;
class LayoutAdapter;
class PrintJobEvents;
class StatusPipe;

class PrintJob
{
public:
    PrintJob();
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // The device name of the printer to print on.
    const QString& PrinterName() const { return m_printerName; }
    void SetPrinterName(const QString& name) { m_printerName = name; }
    // The number of cards (with Sample: the printer's copy count of the one card).
    qint16 Copies() const { return m_copies; }
    void SetCopies(qint16 copies) { m_copies = copies; }
    bool BothSides() const { return m_bothSides; }
    void SetBothSides(bool bothSides) { m_bothSides = bothSides; }
    // The layout to print, not owned; set by the layout when it prints the job.
    Layout* Design() const { return m_design; }
    void SetDesign(Layout* design) { m_design = design; }
    const QString& DesignFilename() const { return m_designFilename; }
    void SetDesignFilename(const QString& name) { m_designFilename = name; }
    bool Encode() const { return m_encode; }
    void SetEncode(bool encode) { m_encode = encode; }
    // One printer document whose copies the printer makes; serial numbers stay.
    bool Sample() const { return m_sample; }
    void SetSample(bool sample) { m_sample = sample; }
    // The side printed when only one is.
    qint16 Side() const { return m_side; }
    void SetSide(qint16 side) { m_side = side; }
    // Names the printer documents "Lobbrix - " and the title; empty keeps the program's title.
    const QString& Title() const { return m_title; }
    void SetTitle(const QString& title) { m_title = title; }
    std::shared_ptr<ExpressionAdapter> ExprAdapter() const { return m_exprAdapter; }
    void SetExprAdapter(std::shared_ptr<ExpressionAdapter> adapter) { m_exprAdapter = std::move(adapter); }
    // Not owned.
    LayoutAdapter* LayAdapter() const { return m_layAdapter; }
    void SetLayAdapter(LayoutAdapter* adapter) { m_layAdapter = adapter; }
    std::shared_ptr<StatusPipe> Pipe() const { return m_pipe; }
    void SetPipe(std::shared_ptr<StatusPipe> pipe) { m_pipe = std::move(pipe); }
    // The job's error lines.
    ErrorDetails& errDet() { return m_errDet; }
    qint32 PrintReasonCode() const { return m_printReasonCode; }
    void SetPrintReasonCode(qint32 code) { m_printReasonCode = code; }
    const QString& PrintReasonComment() const { return m_printReasonComment; }
    void SetPrintReasonComment(const QString& comment) { m_printReasonComment = comment; }
    const Variant& JobExtender() const { return m_jobExtender; }
    void SetJobExtender(const Variant& extender) { m_jobExtender = extender; }
    PrintJobEvents& Events() const { return *m_events; }
    void SetEvents(std::shared_ptr<PrintJobEvents> events);
    const QString& MifareIdField() const { return m_mifareIdField; }
    void SetMifareIdField(const QString& field) { m_mifareIdField = field; }
    bool EndDocDone() const { return m_endDocDone; }
    void SetEndDocDone(bool done) { m_endDocDone = done; }

private:
    QString m_printerName;
    qint16 m_copies = 1;
    bool m_bothSides = true;
    Layout* m_design = nullptr;
    QString m_designFilename;
    bool m_encode = false;
    bool m_sample = false;
    qint16 m_side = 0;
    QString m_title;
    std::shared_ptr<ExpressionAdapter> m_exprAdapter;
    LayoutAdapter* m_layAdapter = nullptr;
    std::shared_ptr<StatusPipe> m_pipe;
    ErrorDetails m_errDet;
    qint32 m_printReasonCode = -1;
    QString m_printReasonComment;
    Variant m_jobExtender;
    std::shared_ptr<PrintJobEvents> m_events;
    QString m_mifareIdField;
    bool m_endDocDone = false;
};
