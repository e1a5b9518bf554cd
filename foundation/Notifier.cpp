#include "foundation/Notifier.h"

#include <QDebug>

#include <utility>

namespace {

// Where boxes go until a program sets its notifier: the window-free layers have no window to
// show one in, so the box is logged and a question answered No.
class LogNotifier final : public Notifier
{
public:
    bool Show(Kind kind, const QString& title, const QString& text) override
    {
        qWarning().noquote() << title << ":" << text;
        return kind != Kind::YesNo;
    }
};

Notifier* g_current = nullptr;

} // namespace

Notifier::~Notifier() = default;

Notifier& Notifier::Current()
{
    static LogNotifier logNotifier;
    return g_current != nullptr ? *g_current : logNotifier;
}

Notifier* Notifier::SetCurrent(Notifier* notifier)
{
    return std::exchange(g_current, notifier);
}
