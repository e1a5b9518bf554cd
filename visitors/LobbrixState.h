// The program-wide state of the main program that its start-up fills and the front desk reads:
// folders, the signed-on operator, the site's own terms and a few switches. It lives in the
// lowest library of the front desk so that the visit operations and the shell read the same
// object. One instance for the whole run (Program()). The program folder and the site code are
// ProgramValues' own: this object only reads and sets them there.
#pragma once

#include <QString>
#include <QtGlobal>

class LobbrixState
{
public:
    static LobbrixState& Program();

    QString TempFolder;
    // The folder of the pass layout files, with a trailing separator.
    QString PassFolder;

    QString OperatorName;
    qint16 OperatorId = 0;
    bool OperatorIsSupervisor = false;

    QString StaffCaption = QStringLiteral("Staff");
    QString MemberOfStaffCaption = QStringLiteral("Member of Staff");
    QString DepartmentCaption = QStringLiteral("Department");

    bool UppercaseNames = false;
    bool PictavoIsMaster = false;
    bool BureauEnabled = false;
    // False until the start-up has shown the main screen.
    bool StartupComplete = false;

    // The program-wide site code (ProgramValues), which records and error reports carry.
    qint16 SiteCode() const;
    void SetSiteCode(qint16 siteCode);

    // Back to the state of a program that has not started (for a new start in the same process):
    // no site code (-1).
    void Reset();
};
