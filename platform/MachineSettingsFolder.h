// The folder of the machine-wide settings as the environment names it: LBX_MACHINE_CONFIG, where
// a relative folder (the README's "LBX_MACHINE_CONFIG=build/etc/qor") is the one below the current
// folder, never ignored.
#pragma once

#include <QString>

namespace MachineSettingsFolder {

inline constexpr const char* Variable = "LBX_MACHINE_CONFIG";

// The absolute folder the variable names; empty when it is unset or empty.
QString OfEnvironment();

// Puts the variable back as the absolute folder it names, so that the program and every program
// it starts, in whatever folder, use the same machine-wide settings. Each program calls it first
// in main, before it starts a thread.
void Settle();

} // namespace MachineSettingsFolder
