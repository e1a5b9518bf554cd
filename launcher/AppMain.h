// How Fennick was asked to run: interactively, when the main program's "Online Updates" command
// (or a user) starts it with "/UserStart", or automatically in front of the application.
#pragma once

#include <QStringList>

namespace AppMain {

enum class StartMode
{
    Interactive = 1,
    Automatic = 2
};

// Interactive when one of the program's arguments equals "/UserStart" in any letter case. The
// arguments come already split, quotes removed, as the system passes them to a program.
StartMode GetStartMode(const QStringList& arguments);

} // namespace AppMain
