// The main screen's scanned codes: what a staff, visitor or visit code does at the desk.
#include "shell/OverviewSwipe.h"

#include "database/EventData.h"
#include "shell/OverviewModel.h"

#include "database/ErrorLogging.h"
#include "foundation/RUtilsMessages.h"
#include "visitors/LbxBASADO.h"
#include "visitors/ReportedRoutine.h"
#include "visitors/SwipeControl.h"

// Turns scanned text into a kind and an id, then either shows the person through Screen or follows
// the visit path in SwipeEvent. That path first settles which visit counts, then lets SwipeControl
// choose between signing out and signing in, and checks the refusals only before a sign-in. Both
// entry points do their work in a lambda run by ReportedRoutine::Run, so a return inside it ends
// just that work. The status line is emptied before the kind is acted on, so an earlier scan's
// text cannot stand beside the new result.
void OverviewSwipe::ProcessSwipeRequest(const QString& scanned)
{
    ErrorLogging::ResetTrace(QStringLiteral("ProcessSwipeRequest ") + scanned);
    ReportedRoutine::Run(QStringLiteral("ProcessSwipeRequest"), [&] {
        qint32 id = 0;
        const qint32 kind = SwipeControl::ParseSwipeCode(scanned, id);
        // Each scan's word replaces the last one's.
        m_screen.ShowStatus(QString());
        switch (kind) {
        case 0:
            // A blank scan gets no message; it only leaves the status line empty.
            if (!scanned.trimmed().isEmpty())
                m_screen.ShowStatus(QStringLiteral("The code scanned (%1) is not a pass").arg(scanned.trimmed()));
            return;
        case SwipeControl::StaffCode:
            m_screen.LoadInStaff(id);
            return;
        case SwipeControl::VisitorCode:
            m_screen.LoadInVisitor(id);
            return;
        case SwipeControl::VisitCode:
            SwipeEvent(id);
            return;
        default:
            RUtils::ShowInfo(QStringLiteral("Swipe Event [%1] Not Supported").arg(kind), QStringLiteral("Lobbrix"));
        }
    });
}

void OverviewSwipe::SwipeEvent(qint32 visitId)
{
    ReportedRoutine::Run(QStringLiteral("SwipeEvent"), [&] {
        EventData visit;
        if (!visit.Load(visitId)) {
            m_screen.ShowStatus(QStringLiteral("The event scanned (%1) is not valid").arg(visitId));
            return;
        }
        // The code may be that of an old visit: the visitor's open visit is the one to act on.
        const qint32 current = OverviewModel::CurrentVisitOf(visit.Visitor.VisitorId);
        // With no open visit the id is -1 and the scanned visit stands. If visit 40 is scanned
        // while the visitor's open visit is 52, visit 52 is loaded and replaces it for the steps
        // below.
        if (current > 0 && current != visitId) {
            EventData open;
            if (!open.Load(current)) {
                m_screen.ShowStatus(QStringLiteral("The new event (%1) is not valid").arg(current));
                return;
            }
            visit = open;
        }
        const SwipeControl::VisitAction action = SwipeControl::ActionForVisit(visit, m_screen.Now().date());
        if (action == SwipeControl::VisitAction::AutoLogout || action == SwipeControl::VisitAction::LogoutDialog) {
            if (action == SwipeControl::VisitAction::AutoLogout) {
                if (LbxBASADO::LogoutEvent(visit))
                    m_screen.ShowStatus(visit.Visitor.FormattedName() + QStringLiteral(" has been logged-out"));
            } else {
                m_screen.HandleLogout(visit);
            }
            // The beep and the refresh follow even when LogoutEvent returned false; only the
            // status text depends on its result.
            m_window.Beep();
            m_screen.RefreshScreen();
            return;
        }
        // A scan does only what the operator could do by hand: the sign-in refusals come first.
        if (const std::optional<LbxBASADO::LoginRefusal> refusal = LbxBASADO::RefuseLogin(visit)) {
            m_window.Beep();
            RUtils::ShowInfo(refusal->text, refusal->title);
            return;
        }
        // SignInWindow leaves the sign-in to the operator; the actions that remain sign in
        // directly, and the flag passed is true only for AutoLoginKeepingExpiry.
        if (action != SwipeControl::VisitAction::SignInWindow) {
            LbxBASADO::LoginVisitorFromPastEvent(visit, action == SwipeControl::VisitAction::AutoLoginKeepingExpiry,
                                                 m_screen.Now());
        } else if (m_window.SignInWindowAllowed()) {
            const bool signedIn = m_window.SignIn(visit);
            m_window.Beep();
            if (signedIn)
                m_screen.RefreshScreen();
            return;
        }
        // Reached after a direct sign-in, and also when the sign-in window is not allowed at the
        // moment.
        m_window.Beep();
        m_screen.ReloadLoggedInList();
    });
}

QString OverviewSwipe::BarcodeBoxCode(const QString& text)
{
    return text.right(11).toUpper();
}
