/*
 * Decides the start mode from the whole argument list; a start without the switch counts as
 * automatic.
 */
#include "launcher/AppMain.h"

namespace AppMain {

StartMode GetStartMode(const QStringList& arguments)
{
    return arguments.contains(QStringLiteral("/UserStart"), Qt::CaseInsensitive) ? StartMode::Interactive
                                                                                 : StartMode::Automatic;
}

} // namespace AppMain
