#include "shell/MainMenuState.h"

QHash<QString, bool> MainMenuState::PersonItems() const
{
    const bool v = VisitorShown;
    const bool s = StaffShown;
    return {
        {QStringLiteral("Login"), v && s},
        {QStringLiteral("BookIn"), v && s},
        {QStringLiteral("LogHimOut"), v},
        {QStringLiteral("GrabImage"), v},
        {QStringLiteral("AttachMessage"), v},
        {QStringLiteral("VisitorLoadImage"), v},
        {QStringLiteral("VisitorSaveImage"), v},
        {QStringLiteral("DeleteVisitorsRecord"), v && OperatorIsSupervisor},
        {QStringLiteral("SVisitorReport"), v},
        {QStringLiteral("VisitorsFromCompany"), v},
        {QStringLiteral("mnuReprintPass"), v && VisitorSignedIn},
        {QStringLiteral("GrabStaff"), s},
        {QStringLiteral("PrintStaffPass"), s},
        {QStringLiteral("StaffLoadImage"), s},
        {QStringLiteral("StaffSaveImage"), s},
        {QStringLiteral("mnuBlankImage"), s},
        {QStringLiteral("RequestID"), s && BureauEnabled},
        {QStringLiteral("DeleteMember"), s && OperatorIsSupervisor},
        {QStringLiteral("StaffVisitorReport"), s},
        {QStringLiteral("DeptVisitorReport"), s},
    };
}

QHash<QString, bool> MainMenuState::SupervisorItems() const
{
    return {
        {QStringLiteral("mnuSelectTWAINSource"), OperatorIsSupervisor},
        {QStringLiteral("VisitorSupervisorMenu"), OperatorIsSupervisor},
        {QStringLiteral("StaffSupervisorMenu"), OperatorIsSupervisor},
    };
}
