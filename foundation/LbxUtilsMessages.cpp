/*
 * Joins its four arguments into a message and a title for RUtils::ShowError; action and
 * description form the message, number and routine the title.
 */
#include "foundation/LbxUtilsMessages.h"

#include "foundation/RUtilsMessages.h"

namespace LbxUtils {

void ShowRoutineError(qint32 number, const QString& description, const QString& action, const QString& routine)
{
    RUtils::ShowError(QStringLiteral("The following error occured ") + action + QStringLiteral(": ") + description,
                      QStringLiteral("Error ") + QString::number(number) + QStringLiteral(" in ") + routine);
}

} // namespace LbxUtils
