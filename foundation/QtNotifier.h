// The notifier of the programs: standard Qt message boxes, modal to the whole application.
#pragma once

#include "foundation/Notifier.h"

class QtNotifier : public Notifier
{
public:
    bool Show(Kind kind, const QString& title, const QString& text) override;
};
