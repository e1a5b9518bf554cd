// The print dialog ("Print Card Design") and the printer choice dialog ("Choose Card Printer")
// without their windows: the printer entries, the copies, the check boxes, what Print accepts and
// the job it builds; and the options of the designer's print runs.
#pragma once

#include "rendering/PrintRun.h"

#include <QString>
#include <QStringList>
#include <memory>

class Layout;
class Printers;
class PrintJob;

class PrintOutCardModel
{
public:
    static constexpr int MaxListedCopies = 500;

    // The entries: "Default (<current printer>)", then every installed printer; the stored card
    // printer (ignoring case) is selected, else the default. The copies setting limited to 1..500.
    PrintOutCardModel(Printers& printers, const QString& cardPrinter, qint32 storedCopies);

    const QStringList& Entries() const { return m_entries; }
    int Selected() const { return m_selected; }
    void Select(int index) { m_selected = index; }
    // "1" to "500".
    static QStringList CopiesEntries();
    QString CopiesText;

    // The check boxes for the layout: both sides (enabled only for two sides) and sample mode.
    bool BothSides = false;
    bool BothSidesEnabled = false;
    bool UseSample = false;
    void Prepare(Layout& layout);

    // Whether a character typed into the copies box is kept: digits, control characters and
    // anything above "z"; other printable characters are dropped.
    static bool KeyPasses(QChar character);

    // The device name the job prints on: the current printer for the default entry.
    QString DeviceName() const;
    // The card printer to remember: empty for the default entry.
    QString ChosenCardPrinter() const;

    // Print: the box that refuses it (copies not a count, encoding the printer cannot do), or,
    // when accepted, the job for the side: PrinterName, Copies, BothSides, Encode, Sample, Side.
    struct Outcome
    {
        std::unique_ptr<PrintJob> job;
        QString title;
        QString message;
        bool critical = false;
    };
    Outcome Print(Layout& layout, qint16 side) const;

    // "Brinlay - " and the layout's file name.
    static QString JobTitle(const Layout& layout);
    // The designer's runs: documents named by the title alone, the copy count always set, Pause
    // offered for one card, done after Stop, errors kept in the job.
    static PrintRun::Options RunOptions();

private:
    Printers& m_printers;
    QStringList m_entries;
    int m_selected = 0;
};
