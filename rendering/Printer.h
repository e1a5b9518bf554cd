// The printer object as the card engine drives it: one installed printer, its settings for the
// next document (orientation, copies, document name) and its open document, whose pages a
// Surface draws on. Cards are printed through this interface only, so that a recording printer
// can stand in for a real one in tests; QtPrinter prints through the system's print queues.
#pragma once

#include <QString>

class QPainter;

class Printer
{
public:
    virtual ~Printer();

    // The queue's name, and the make and model its driver reports (empty when unknown).
    virtual QString DeviceName() const = 0;
    virtual QString MakeAndModel() const = 0;

    virtual bool Landscape() const = 0;
    // Takes effect from the page that is drawn next.
    virtual void SetLandscape(bool landscape) = 0;
    // Makes the next document a card's: printed in colour on the whole paper, from its corner,
    // on the printer's page of the plastic's size (its long and short edge in mm) when it offers
    // one, where the orientation then turns the page with the card; on any other page the card
    // lies at the corner as it is drawn, and the orientation leaves the page as it is. A printer
    // without pages of its own keeps what it has.
    virtual void SetCardPage(double longEdge, double shortEdge);
    // For the next document.
    virtual void SetCopies(int copies) = 0;
    virtual void SetDocumentName(const QString& name) = 0;
    // The printer's font for text it prints itself.
    virtual void SetFontName(const QString& name) = 0;

    // Device pixels in 10 mm, across and down, as the device measures them.
    virtual double PixelsPer10mmX() const = 0;
    virtual double PixelsPer10mmY() const = 0;

    // Prints the text at the top of the page, opening a document when none is open.
    virtual void Print(const QString& text) = 0;
    // The painter of the open document's current page, opening a document when none is open.
    // Throws LbxError when the printer cannot start one.
    virtual QPainter& Painter() = 0;
    virtual bool IsDocumentOpen() const = 0;
    // Starts the next page of the open document.
    virtual void NewPage() = 0;
    // Ends the open document, which sends it to the printer; nothing when none is open.
    virtual void EndDoc() = 0;
    // Throws the open document away unprinted; nothing when none is open.
    virtual void AbortDoc() = 0;

    // Whether the device name or the make and model contains the fragment; an empty fragment
    // matches nothing.
    bool DeviceNameContains(const QString& fragment, Qt::CaseSensitivity sensitivity) const;
};
