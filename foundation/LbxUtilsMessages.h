// The error box of a routine that trapped an unexpected error (the picture-scanning routine).
#pragma once

#include <QString>
#include <QtGlobal>

namespace LbxUtils {

// Shows "The following error occured <action>: <description>" as an error box titled
// "Error <number> in <routine>".
void ShowRoutineError(qint32 number, const QString& description, const QString& action, const QString& routine);

} // namespace LbxUtils
