// The program-wide state of the main program that its start-up fills and the front desk reads:
// folders, the site code of this reception PC, the signed-on operator, the site's own terms and
// a few switches. It lives in the lowest library of the front desk so that the visit operations
// and the shell read the same object. One instance for the whole run (Program()).
#pragma once

#include <QString>
#include <QtGlobal>

class LobbrixState
{
public:
    static LobbrixState& Program();

    // The program's folder with a trailing separator, and as the system reports it.
    QString ProgramFolder;
    QString ProgramPath;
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

    qint16 SiteCode() const { return m_siteCode; }
    // Also tells the database layer and the foundation, whose records and error reports carry it.
    void SetSiteCode(qint16 siteCode);

    // Back to the state of a program that has not started (for a new start in the same process).
    void Reset();

private:
    qint16 m_siteCode = -1;
};
