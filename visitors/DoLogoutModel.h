// The sign-out window "Log-out Visitor" without its widgets: who is leaving, whom they visited,
// when they came, the time the window opened, the visit's comment and the visitor's photo.
// Confirming signs the visit out; the answer is True when the visit is out, by this desk or,
// as it turned out, by another.
#pragma once

#include "rendering/QorImage.h"

#include <QString>
#include <functional>

class EventData;

class DoLogoutModel
{
public:
    // The modal step: True when the operator pressed "Log-out".
    using ShowModal = std::function<bool(DoLogoutModel& model)>;

    QString VisitorName;
    QString StaffMember;
    QString LoginTime;
    QString LogoutTime;
    QString Comment;
    QorImage VImage;

    // Fills the model from the visit, the log-out time being now.
    void Fill(const EventData& visit, double now);
    // Fills, shows and, when confirmed, signs the visit out. True when confirmed and the visit is
    // out, also when another desk had signed it out first; a failed sign-out and an error
    // (reported under "DoModal") answer False.
    bool DoModal(EventData& visit, const ShowModal& show);
};
