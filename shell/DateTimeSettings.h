// Where the Admin menu's Change Date or Time goes: the desktop's own date and time settings,
// the first installed of a short list of known ones. Without one the clock is the system's
// business and the operator is told so.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace DateTimeSettings {

struct Program
{
    QString path;
    QStringList arguments;
};

// The first known settings program that the lookup finds (a program's name to its full path,
// empty when it is not installed), with the arguments that open its date and time page.
std::optional<Program> Find(const std::function<QString(const QString& name)>& lookup);

// The box shown when there is no settings program to start.
QString SetBySystemText();

} // namespace DateTimeSettings
