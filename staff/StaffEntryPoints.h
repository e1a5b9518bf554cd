// The bureau batch's commands, which the staff window calls before the bureau batch exists: each
// is a slot that the batch fills when it is built. Calling an empty slot does nothing, so what
// calls it is present and harmless until then.
#pragma once

#include <QtGlobal>
#include <functional>

template <typename... Arguments> class EntryPoint
{
public:
    void Set(std::function<void(Arguments...)> call) { m_call = std::move(call); }
    bool IsSet() const { return bool(m_call); }
    void operator()(Arguments... arguments) const
    {
        if (m_call)
            m_call(arguments...);
    }

private:
    std::function<void(Arguments...)> m_call;
};

namespace StaffEntryPoints {

// The bureau batch of staff cards: adding a member's card, removing it, emptying the batch and
// exporting it to a chosen file.
EntryPoint<qint32>& BureauAdd();
EntryPoint<qint32>& BureauDelete();
EntryPoint<>& BureauDeleteAll();
EntryPoint<>& ExportToAccess();

} // namespace StaffEntryPoints
