// Points the per-user and machine-wide settings, the password file and the data folder into a
// temporary folder for the object's life, and puts the environment back afterwards. The settings
// store's base key is left alone: the administration tool never sets one.
#pragma once

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>

class SettingsFolders
{
public:
    SettingsFolders();
    ~SettingsFolders();
    SettingsFolders(const SettingsFolders&) = delete;
    SettingsFolders& operator=(const SettingsFolders&) = delete;

    QString Path(const QString& name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
    QList<std::pair<QByteArray, bool>> m_saved;
};
