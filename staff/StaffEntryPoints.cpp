/*
 * Defines the functions that hand out the bureau batch's command slots, each returning a reference
 * to its own static object, so that filling and calling a command reach the same slot.
 */
#include "staff/StaffEntryPoints.h"

namespace StaffEntryPoints {

// Each slot is one program-wide object, filled by the window that owns the command.
#define LBX_ENTRY_POINT(Name, ...)                                                                                     \
    EntryPoint<__VA_ARGS__>& Name()                                                                                    \
    {                                                                                                                  \
        static EntryPoint<__VA_ARGS__> slot;                                                                           \
        return slot;                                                                                                   \
    }

// The types after the name are the command's parameters; BureauDeleteAll has none and gets an
// EntryPoint<>.
LBX_ENTRY_POINT(BureauAdd, qint32)
LBX_ENTRY_POINT(BureauDelete, qint32)
LBX_ENTRY_POINT(BureauDeleteAll)
LBX_ENTRY_POINT(ExportToAccess)

#undef LBX_ENTRY_POINT

} // namespace StaffEntryPoints
