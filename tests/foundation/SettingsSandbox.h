// Points the settings store's per-user and machine-wide hives into a fresh temporary folder for
// the lifetime of the object, and puts the environment back afterwards.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class SettingsSandbox
{
public:
    // Also sets the settings root for the product.
    explicit SettingsSandbox(const QString& productName = QStringLiteral("Lobbrix"));
    ~SettingsSandbox();
    SettingsSandbox(const SettingsSandbox&) = delete;
    SettingsSandbox& operator=(const SettingsSandbox&) = delete;

    QString Folder() const { return m_folder.path(); }
    QString UserHive() const;
    QString MachineHive() const;
    QString MachineFolder() const;

private:
    QTemporaryDir m_folder;
    QByteArray m_savedConfigHome;
    QByteArray m_savedMachineConfig;
    bool m_hadConfigHome;
    bool m_hadMachineConfig;
};
