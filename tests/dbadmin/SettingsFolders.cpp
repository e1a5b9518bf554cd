/*
 * Saves three environment variables and points them into the temporary folder; the destructor
 * walks the same list in the same order, and unsets those that were not set rather than leaving
 * them empty.
 */
#include "SettingsFolders.h"

namespace {

const char* const Variables[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "LBX_MACHINE_CONFIG"};

} // namespace

SettingsFolders::SettingsFolders()
{
    for (const char* name : Variables) {
        m_saved.append({qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv(name, m_folder.filePath(QString::fromLatin1(name)).toUtf8());
    }
}

SettingsFolders::~SettingsFolders()
{
    int i = 0;
    for (const char* name : Variables) {
        const auto& [value, wasSet] = m_saved.at(i++);
        if (wasSet)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
}
