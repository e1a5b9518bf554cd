/*
 * Turns a scanned code into log lines that say what it stands for and what would be done with it.
 * ProcessSwipeRequest logs the raw text, has SwipeControl split it into a kind and an id, and
 * Decode loads the matching record to word the result. The log is one text that grows at the top,
 * so the lines of one scan read from the bottom up.
 */
#include "shell/TestSwipeModel.h"

#include "database/EventData.h"
#include "database/StaffData.h"
#include "database/VisitorData.h"
#include "foundation/RUtilsMessages.h"
#include "visitors/ReportedRoutine.h"
#include "visitors/SwipeControl.h"

#include <QDate>

const QString TestSwipeModel::Caption = QStringLiteral("Scan your barcodes and the results will be shown below.");

bool TestSwipeModel::Activate(qint32 port)
{
    // Mode 0 ends with a note, and mode 1 switches to mode 2 and starts a fresh log. In any other
    // mode the log is left as it is, so activating again keeps the lines already there.
    switch (SwipeControl::SwipeReaderMode()) {
    case 0:
        RUtils::ShowInfo(QStringLiteral("The barcode scanner is not enabled. This is done using the scanner tab on the "
                                        "default settings dialog"),
                         QStringLiteral("Note"));
        return false;
    case 1:
        SwipeControl::SetSwipeReaderMode(2);
        m_scanLog = QStringLiteral("Test mode entered for COM") + QString::number(port);
        return true;
    default:
        return true;
    }
}

void TestSwipeModel::AddScanLogLine(const QString& text, const QTime& now)
{
    // The new line goes in front, which keeps the "Test mode entered" text at the very end. At
    // 09:05:03 the text "Scanned: X" becomes "09:05:03: Scanned: X".
    m_scanLog =
        now.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(": ") + text + QStringLiteral("\r\n") + m_scanLog;
}

void TestSwipeModel::ProcessSwipeRequest(const QString& scanned, const QTime& now)
{
    // Logged before any decoding, so the scan is on record even when its record cannot be read.
    // The same time is handed to every line of this scan.
    AddScanLogLine(QStringLiteral("Scanned: ") + scanned, now);
    qint32 id = 0;
    const qint32 kind = SwipeControl::ParseSwipeCode(scanned, id);
    // A record that cannot be read is reported and ends this code's lines.
    ReportedRoutine::Run(QStringLiteral("TestSwipe.ProcessSwipeRequest"), [&] { Decode(kind, id, now); });
}

void TestSwipeModel::Decode(qint32 kind, qint32 id, const QTime& now)
{
    const auto log = [&](const QString& line) { AddScanLogLine(line, now); };
    // A person's code: the decoding, then whom the main screen would show.
    const auto person = [&](const QString& decoded, bool found, const QString& name, const QString& missing) {
        log(decoded);
        log(found ? QStringLiteral("Action: Show ") + name : missing);
    };
    if (kind == SwipeControl::StaffCode) {
        StaffData staff;
        // The name is formatted even when nothing was found, but the helper logs it only for a
        // found record.
        const bool found = staff.Load(id);
        person(QStringLiteral("Decoded: Staff Id %1").arg(id), found, staff.FormattedName(),
               QStringLiteral("Action: Staff not found"));
        return;
    }
    if (kind == SwipeControl::VisitorCode) {
        VisitorData visitor;
        const bool found = visitor.Load(id);
        person(QStringLiteral("Decoded: Visitor Id %1").arg(id), found, visitor.FormattedName(),
               QStringLiteral("Action: Visitor not found"));
        return;
    }
    // Staff and visitor codes have returned by now, so whatever is not a visit is logged by its
    // number and no record is loaded.
    if (kind != SwipeControl::VisitCode) {
        log(QStringLiteral("Swipe Event [%1] Not Supported").arg(kind));
        return;
    }
    log(QStringLiteral("Decoded: Event %1").arg(id));
    EventData visit;
    if (!visit.Load(id)) {
        log(QStringLiteral("Action: Event not found in database"));
        return;
    }
    const QString name = visit.Visitor.FormattedName();
    // The cases only put the chosen action into words; none of them carries it out.
    switch (SwipeControl::ActionForVisit(visit, QDate::currentDate())) {
    case SwipeControl::VisitAction::AutoLogout:
        log(QStringLiteral("Action: ") + name + QStringLiteral(" would be automatically logged-out"));
        break;
    case SwipeControl::VisitAction::LogoutDialog:
        log(QStringLiteral("Action: Dialog would be shown for ") + name + QStringLiteral(" to log-out"));
        break;
    case SwipeControl::VisitAction::AutoLoginAnyTime:
        log(QStringLiteral("Action: ") + name + QStringLiteral(" would be logged-in"));
        break;
    case SwipeControl::VisitAction::AutoLoginKeepingExpiry:
        log(QStringLiteral("Action: ") + name +
            QStringLiteral(" still inside the log-in expiry so log-in from this event"));
        break;
    case SwipeControl::VisitAction::SignInWindow:
        break;
    }
}
