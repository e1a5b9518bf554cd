// What a print run asks of whoever watches it (the print status window, or a test): whether the
// operator wants the run held or ended, and a moment for the operator to act.
#pragma once

class PrintRunControl
{
public:
    virtual ~PrintRunControl() = default;

    // A run begins: any earlier pause or stop request is forgotten, and pausing is offered only
    // when the run has more than one card.
    virtual void RunStarting(bool pauseOffered) = 0;
    // Hold the run before the next card.
    virtual bool PauseRequested() = 0;
    // End the run: before the next card, or the card in hand when asked while it is printed.
    virtual bool StopRequested() = 0;
    // Lets the operator act: between cards and, over and over, while the run is held.
    virtual void Wait() = 0;
};
