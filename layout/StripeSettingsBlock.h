// The magnetic-stripe block of a layout as the layout sees it: a settings block that also answers
// the layout's check of whether a printer can encode it.
#pragma once

#include "layout/LayoutSettingsBlock.h"

#include <QString>

class StripeSettingsBlock : public LayoutSettingsBlock
{
public:
    // Whether stripe encoding is on and some track that is on has a text.
    virtual bool AnyData() const = 0;
    // Whether the printer can encode the stripe.
    virtual bool CanWeEncodeTo(const QString& printerName) const = 0;
    // The program's dialog on the stripe data; the data changes only when it is confirmed.
    virtual void Edit() {}
};
