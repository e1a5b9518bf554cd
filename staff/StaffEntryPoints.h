// The main screen's staff commands, which other windows call before the main screen exists:
// each is a slot that the main screen fills at start-up. Calling an empty slot does nothing, so
// what calls it is present and harmless until then.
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

// Takes a photo of the member of staff with the id and stores it.
EntryPoint<qint32>& TakeStaffPicture();
// Adds a new member of staff through the staff editor.
EntryPoint<>& AddStaff();

// The bureau batch of staff cards: adding a member's card, removing it, emptying the batch and
// exporting it to a chosen file.
EntryPoint<qint32>& BureauAdd();
EntryPoint<qint32>& BureauDelete();
EntryPoint<>& BureauDeleteAll();
EntryPoint<>& ExportToAccess();

} // namespace StaffEntryPoints
