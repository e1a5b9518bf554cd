// The main program's error logger and the operations on its activity trail. LogError writes one
// record through the stored procedure "LogError" of the shared database (site code, error
// number, description, trail, routine) and then shows the error to the operator in the note
// titled "Note". When the record cannot be written because of a failure that reaches the logger,
// the report goes on the clipboard instead and the operator is told so.
//
// A call made while the logger is writing its record (the database layer reporting its own
// failure of that write) does nothing at all.
#pragma once

#include <QString>
#include <QtGlobal>

namespace ErrorLogging {

void PushTrace(const QString& step);
void PopTrace();
void ResetTrace(const QString& step);
void ReplaceTrace(const QString& step);
void ClearTrace();
QString GetTraceText();

// Never raises, except when the clipboard fallback itself fails.
void LogError(qint32 number, const QString& description, const QString& routine);

} // namespace ErrorLogging
