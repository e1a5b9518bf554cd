/*
 * Keeps one program-wide set of settable functions and forwards each dialog request to its entry,
 * answering with a fixed "cancelled" value while that entry is empty.
 */
#include "visitors/DeskEntryPoints.h"

namespace DeskEntryPoints {

namespace {

// The entry's answer, or the "cancelled" answer when nobody set it.
template <typename Result, typename... Args>
Result Call(const std::function<Result(Args...)>& entry, Result cancelled, Args... args)
{
    return entry ? entry(std::forward<Args>(args)...) : cancelled;
}

} // namespace

Entries& Program()
{
    static Entries entries;
    return entries;
}

// The old entries are moved out before the body puts in the new ones, so nested scopes must end in
// reverse order.
ScopedEntries::ScopedEntries(Entries entries) : m_saved(std::move(Program()))
{
    Program() = std::move(entries);
}

ScopedEntries::~ScopedEntries()
{
    Program() = std::move(m_saved);
}

bool EditVisitor(qint32 visitorId, QWidget* owner)
{
    return Call<bool, qint32, QWidget*>(Program().EditVisitor, false, visitorId, owner);
}

qint32 NewVisitor(const QString& typedName, QWidget* owner, const QString& company)
{
    // The entry takes the owner last, unlike this function, whose defaulted company must come
    // last.
    return Call<qint32, const QString&, const QString&, QWidget*>(Program().NewVisitor, -1, typedName, company, owner);
}

} // namespace DeskEntryPoints
