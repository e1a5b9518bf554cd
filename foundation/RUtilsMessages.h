// The message boxes through which every window tells the operator of expected conditions, and
// the report of an unexpected error. A vertical bar in a message text stands for a line break, so
// "||" makes an empty line; titles are shown unchanged. Boxes go to Notifier::Current().
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace RUtils {

void ShowInfo(const QString& message, const QString& title);

// The same box as ShowInfo; callers use it for warnings.
void ShowNotice(const QString& message, const QString& title);

void ShowError(const QString& message, const QString& title);

// Yes and No, Yes the default; True when the operator chose Yes.
bool AskYesNo(const QString& message, const QString& title);

// Reports "An unexpected error occured whilst <action>. The error is (<number>) <description>":
// writes it to the system log as an error, asks under the title "Error" whether to put it on the
// clipboard and, on Yes, replaces the clipboard's text with it.
void ReportUnexpectedError(qint32 number, const QString& description, const QString& action);

// Runs the work; an error it raises is reported as above and does not go further. True when the
// work ended without one.
bool ReportErrors(const QString& action, const std::function<void()>& work);

} // namespace RUtils
