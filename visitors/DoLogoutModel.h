// The sign-out window "Log-out Visitor" without its widgets: who is leaving, whom they visited,
// when they came, the time the window opened, the visit's comment and the visitor's photo.
// Confirming signs the visit out; the answer is True only when the visit is out.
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
    // Fills, shows and, when confirmed, signs the visit out. True only when this call signed it
    // out; an error is reported under "DoModal" and answers False.
    bool DoModal(EventData& visit, const ShowModal& show);
};
