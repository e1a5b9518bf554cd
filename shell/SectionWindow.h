// What the main window needs of a section window (main screen, visitors, staff, appointments,
// diary, reports, consumables): it takes routed record commands, and says whether the main
// window's Visitor and Staff menus are shown while it is the active one.
#pragma once

#include <QtGlobal>

class SectionWindow
{
public:
    virtual ~SectionWindow() = default;

    // The command number may be changed by the window (the caller passes it by reference).
    virtual void MenuRequest(qint32& command) = 0;
    virtual bool ShowsVisitorMenu() const = 0;
    virtual bool ShowsStaffMenu() const = 0;
    // True for a window that shows nobody: while it is the active one no visitor and no member of
    // staff is current, so the items about them are closed.
    virtual bool ShowsNobody() const { return false; }
    // The window became the active one; after the main window has set its menus.
    virtual void Activated() {}
};
