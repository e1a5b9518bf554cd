/*
 * Goes through a fixed list of desktop settings programs and returns the first one for which the
 * caller's lookup gives a path; the search itself starts nothing.
 */
#include "shell/DateTimeSettings.h"

namespace DateTimeSettings {

std::optional<Program> Find(const std::function<QString(const QString& name)>& lookup)
{
    // GNOME, Plasma 6 and 5, Cinnamon, MATE, LXQt, then the older system tools' time window.
    const struct
    {
        const char* name;
        QStringList arguments;
    } known[] = {
        {"gnome-control-center", {QStringLiteral("datetime")}},
        {"systemsettings", {QStringLiteral("kcm_clock")}},
        {"kcmshell5", {QStringLiteral("clock")}},
        {"cinnamon-settings", {QStringLiteral("calendar")}},
        {"mate-time-admin", {}},
        {"lxqt-admin-time", {}},
        {"time-admin", {}},
    };
    // The order decides when several are installed: with both systemsettings and kcmshell5
    // present, systemsettings is returned with kcm_clock and kcmshell5 is not looked up.
    for (const auto& candidate : known) {
        const QString path = lookup(QString::fromLatin1(candidate.name));
        if (!path.isEmpty())
            return Program{path, candidate.arguments};
    }
    return std::nullopt;
}

QString SetBySystemText()
{
    return QStringLiteral("The date and time of this computer are set by the system.||"
                          "No date and time settings program of the desktop is installed.");
}

} // namespace DateTimeSettings
