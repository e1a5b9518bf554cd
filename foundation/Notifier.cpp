#include "foundation/Notifier.h"

#include "foundation/QtNotifier.h"

namespace {

Notifier* g_current = nullptr;

} // namespace

Notifier::~Notifier() = default;

Notifier& Notifier::Current()
{
    static QtNotifier qtNotifier;
    return g_current != nullptr ? *g_current : qtNotifier;
}

void Notifier::SetCurrent(Notifier* notifier)
{
    g_current = notifier;
}
