#include "foundation/Notifier.h"

#include "foundation/QtNotifier.h"

#include <utility>

namespace {

Notifier* g_current = nullptr;

} // namespace

Notifier::~Notifier() = default;

Notifier& Notifier::Current()
{
    static QtNotifier qtNotifier;
    return g_current != nullptr ? *g_current : qtNotifier;
}

Notifier* Notifier::SetCurrent(Notifier* notifier)
{
    return std::exchange(g_current, notifier);
}
