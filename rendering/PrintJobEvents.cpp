/*
 * Default answers to a print job's notifications, for receivers that override only some of them.
 */
#include "rendering/PrintJobEvents.h"

PrintJobEvents::~PrintJobEvents() = default;

// PrintRun::StartSide treats false as a refusal and gives the card up, so the default must be
// true.
bool PrintJobEvents::JobStarted(PrintJob&, Surface&)
{
    return true;
}

void PrintJobEvents::JobEnded(PrintJob&) {}

void PrintJobEvents::PrintingComplete(PrintJob&) {}

void PrintJobEvents::JobComplete(PrintJob&) {}

void PrintJobEvents::Page2Started(PrintJob&, Surface&) {}

bool PrintJobEvents::Page1Started(PrintJob&, Surface&)
{
    return false;
}
