// Why a settings hive file (platform/SettingsStore.h) cannot serve: it exists but cannot be read,
// or what it holds is no settings hive. Such a file reads as empty and refuses writes, so that it
// is never replaced; the programs say so, naming it, instead of taking it for a first run.
#pragma once

#include <QString>
#include <optional>

namespace SettingsFileCheck {

// Nothing when the file is missing (a first run) or holds a readable hive; otherwise the text
// for the operator, which names the file.
std::optional<QString> Problem(const QString& file);

// The text for a save that the file did not take: its Problem when it has one, otherwise that
// its folder cannot be written.
QString SaveFailure(const QString& file);

} // namespace SettingsFileCheck
