/*
 * Redirects both settings hives by pointing two environment variables into a temporary folder,
 * then naming the registry root. The earlier values are saved in the initializer list, before the
 * constructor body overwrites them, and the destructor puts them back and clears the INI fallback
 * path.
 */
#include "SettingsSandbox.h"

#include "foundation/Registry.h"

#include <QFile>

SettingsSandbox::SettingsSandbox(const QString& productName)
    : m_savedConfigHome(qgetenv("XDG_CONFIG_HOME")), m_savedMachineConfig(qgetenv("LBX_MACHINE_CONFIG")),
      m_hadConfigHome(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")),
      m_hadMachineConfig(qEnvironmentVariableIsSet("LBX_MACHINE_CONFIG"))
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder.path() + QStringLiteral("/user")));
    qputenv("LBX_MACHINE_CONFIG", QFile::encodeName(MachineFolder()));
    Registry::SetRegistryRoot(productName);
}

SettingsSandbox::~SettingsSandbox()
{
    // qgetenv gives an empty array for an unset variable and for an empty one; the flag keeps them
    // apart.
    if (m_hadConfigHome) {
        qputenv("XDG_CONFIG_HOME", m_savedConfigHome);
    } else {
        qunsetenv("XDG_CONFIG_HOME");
    }
    if (m_hadMachineConfig) {
        qputenv("LBX_MACHINE_CONFIG", m_savedMachineConfig);
    } else {
        qunsetenv("LBX_MACHINE_CONFIG");
    }
    Registry::SetIniFallbackPath(QString());
}

QString SettingsSandbox::UserHive() const
{
    return m_folder.path() + QStringLiteral("/user/Qor/settings.json");
}

QString SettingsSandbox::MachineFolder() const
{
    return m_folder.path() + QStringLiteral("/machine");
}

QString SettingsSandbox::MachineHive() const
{
    return MachineFolder() + QStringLiteral("/settings.json");
}
