// The main screen's photo and add commands, which the other section windows offer too: taking a
// visitor's or a member's photo and adding a visitor or a member. The main window fills them
// from its main screen and hands them to each section window it opens; a command nobody filled
// does nothing and answers "not done".
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

struct MainScreenCommands
{
    // Takes a photo and stores it; True when stored.
    std::function<bool(qint32 visitorId)> takeVisitorPicture;
    std::function<bool(qint32 staffId)> takeStaffPicture;
    // Adds a new visitor from a typed name (may be empty) and shows it; the new id, 0 when none.
    std::function<qint32(const QString& typedName)> addVisitor;
    // Adds a new member through the staff editor.
    std::function<void()> addStaff;

    bool TakeVisitorPicture(qint32 visitorId) const { return takeVisitorPicture && takeVisitorPicture(visitorId); }
    bool TakeStaffPicture(qint32 staffId) const { return takeStaffPicture && takeStaffPicture(staffId); }
    qint32 AddVisitor(const QString& typedName) const { return addVisitor ? addVisitor(typedName) : 0; }
    void AddStaff() const
    {
        if (addStaff)
            addStaff();
    }
};
