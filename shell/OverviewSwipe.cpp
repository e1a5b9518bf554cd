// The main screen's scanned codes: what a staff, visitor or visit code does at the desk.
#include "shell/OverviewModel.h"

#include "database/ErrorLogging.h"
#include "foundation/RUtilsMessages.h"
#include "visitors/LbxBASADO.h"
#include "visitors/ReportedRoutine.h"
#include "visitors/SwipeControl.h"

void OverviewModel::ProcessSwipeRequest(const QString& scanned)
{
    ErrorLogging::ResetTrace(QStringLiteral("ProcessSwipeRequest ") + scanned);
    ReportedRoutine::Run(QStringLiteral("ProcessSwipeRequest"), [&] {
        qint32 id = 0;
        const qint32 kind = SwipeControl::ParseSwipeCode(scanned, id);
        switch (kind) {
        case 0:
            return;
        case SwipeControl::StaffCode:
            LoadInStaff(id);
            return;
        case SwipeControl::VisitorCode:
            LoadInVisitor(id);
            return;
        case SwipeControl::VisitCode:
            SwipeEvent(id);
            return;
        default:
            RUtils::ShowInfo(QStringLiteral("Swipe Event [%1] Not Supported").arg(kind), QStringLiteral("Lobbrix"));
        }
    });
}

void OverviewModel::SwipeEvent(qint32 visitId)
{
    ReportedRoutine::Run(QStringLiteral("SwipeEvent"), [&] {
        EventData visit;
        if (!visit.Load(visitId)) {
            ShowStatus(QStringLiteral("The event scanned (%1) is not valid").arg(visitId));
            return;
        }
        // The code may be that of an old visit: the visitor's open visit is the one to act on.
        const qint32 current = CurrentVisitOf(visit.Visitor.VisitorId);
        if (current > 0 && current != visitId) {
            EventData open;
            if (!open.Load(current)) {
                ShowStatus(QStringLiteral("The new event (%1) is not valid").arg(current));
                return;
            }
            visit = open;
        }
        const SwipeControl::VisitAction action = SwipeControl::ActionForVisit(visit, Now().date());
        if (action == SwipeControl::VisitAction::AutoLogout || action == SwipeControl::VisitAction::LogoutDialog) {
            if (action == SwipeControl::VisitAction::AutoLogout)
                LbxBASADO::LogoutEvent(visit);
            else
                HandleLogout(visit);
            m_host.Beep();
            RefreshScreen();
            return;
        }
        // A scan does only what the operator could do by hand: the sign-in refusals come first.
        if (const std::optional<LbxBASADO::LoginRefusal> refusal = LbxBASADO::RefuseLogin(visit)) {
            m_host.Beep();
            RUtils::ShowInfo(refusal->text, refusal->title);
            return;
        }
        if (action != SwipeControl::VisitAction::SignInWindow) {
            LbxBASADO::LoginVisitorFromPastEvent(visit, action == SwipeControl::VisitAction::AutoLoginKeepingExpiry,
                                                 Now());
        } else if (m_host.SignInWindowAllowed()) {
            const bool signedIn = m_host.SignIn(visit);
            m_host.Beep();
            if (signedIn)
                RefreshScreen();
            return;
        }
        m_host.Beep();
        ReloadLoggedInList();
    });
}

QString OverviewModel::BarcodeBoxCode(const QString& text)
{
    return text.right(11).toUpper();
}
