/*
 * Sends messages to the current notifier after turning their bars into line breaks, and builds
 * error reporting on top of that. ReportErrors runs a piece of work and passes what it catches to
 * ReportUnexpectedError, which logs first and then asks through AskYesNo.
 */
#include "foundation/RUtilsMessages.h"

#include "foundation/LbxError.h"
#include "foundation/Notifier.h"
#include "foundation/TextHelpers.h"

#include <QClipboard>
#include <QGuiApplication>

#include <exception>

#include <syslog.h>

namespace {

// The answer matters only for the YesNo kind; the other callers drop it.
bool Show(Notifier::Kind kind, const QString& message, const QString& title)
{
    return Notifier::Current().Show(kind, title, RUtils::PipesToNewLines(message));
}

} // namespace

namespace RUtils {

void ShowInfo(const QString& message, const QString& title)
{
    Show(Notifier::Kind::Info, message, title);
}

void ShowNotice(const QString& message, const QString& title)
{
    Show(Notifier::Kind::Notice, message, title);
}

void ShowError(const QString& message, const QString& title)
{
    Show(Notifier::Kind::Error, message, title);
}

bool AskYesNo(const QString& message, const QString& title)
{
    return Show(Notifier::Kind::YesNo, message, title);
}

void ReportUnexpectedError(qint32 number, const QString& description, const QString& action)
{
    const QString report = QStringLiteral("An unexpected error occured whilst ") + action +
                           QStringLiteral(". The error is (") + QString::number(number) + QStringLiteral(") ") +
                           description;
    // Logged before the box opens, so the record does not wait for an answer. The "%s" keeps
    // percent signs in the report from being read as formats.
    syslog(LOG_USER | LOG_ERR, "%s", report.toUtf8().constData());
    // The question and its bars are added for the box alone; the log and the clipboard get the
    // bare report.
    if (AskYesNo(report + QStringLiteral("||Would you like this message putting on the clipboard?"),
                 QStringLiteral("Error"))) {
        QGuiApplication::clipboard()->setText(report);
    }
}

bool ReportErrors(const QString& action, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const LbxError& error) {
        ReportUnexpectedError(error.Number(), error.Description(), action);
    } catch (const std::exception& error) {
        // A standard exception carries no number, so 0 is reported, with its text read in the
        // local 8-bit encoding.
        ReportUnexpectedError(0, QString::fromLocal8Bit(error.what()), action);
    }
    return false;
}

} // namespace RUtils
