// Receiver of a print job's notifications at fixed points of each card: a card's first side is
// about to be set up (the receiver may refuse, which stops the run), the second side has started,
// the card was sent. The base class goes on everywhere; a caller overrides what it needs.
#pragma once

class PrintJob;
class Surface;

class PrintJobEvents
{
public:
    virtual ~PrintJobEvents();

    // False stops the run before the card is drawn.
    virtual bool JobStarted(PrintJob& job, Surface& surface);
    virtual void JobEnded(PrintJob& job);
    virtual void PrintingComplete(PrintJob& job);
    virtual void JobComplete(PrintJob& job);
    virtual void Page2Started(PrintJob& job, Surface& surface);
    virtual bool Page1Started(PrintJob& job, Surface& surface);
};
