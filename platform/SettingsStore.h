// A settings hive kept in one file (format: SettingsHive.h), shared by every program that runs at
// the same time. A read always answers from the file as it is now: the parsed hive is reused only
// while the file is the very same one (device, inode, size, modification and change times). A
// write takes an exclusive lock on "<file>.lock" (flock), reads the current file, applies its one
// change, writes a temporary file in the same folder, syncs it and renames it over the hive, so a
// reader sees the old file or the new one, never a part, and two programs writing at once both
// keep their values. A hive file that exists but cannot be read or is damaged reads as empty and
// refuses writes, so it is never replaced by an empty one.
//
// The per-user hive is "$XDG_CONFIG_HOME/Qor/settings.json" (by default under "~/.config"),
// private to the user (mode 0600). The machine-wide hive is "settings.json" in the folder named
// by the environment variable LBX_MACHINE_CONFIG, by default "etc/qor" under the installation
// prefix; it holds the connection string, so it is written with mode 0640 and given the group of
// the existing file or, for a new file, of its folder: the site's users read it through that
// group, and nobody else can.
//
// One store object serves one thread; several objects on the same file are fine.
#pragma once

#include "platform/SettingsHive.h"

#include <QString>
#include <functional>
#include <sys/types.h>

class SettingsStore
{
public:
    enum class Access
    {
        Private, // 0600: the user alone
        Group    // 0640: the user writes, the file's group reads
    };

    SettingsStore(const QString& filePath, Access access);

    QString FilePath() const { return m_filePath; }

    // Nothing when the key or the value is missing, holds another kind, or the file is unreadable.
    std::optional<SettingsHive::Value> Read(const QString& keyPath, const QString& valueName) const;
    bool KeyExists(const QString& keyPath) const;
    // Every value of the key (SettingsHive::Values); nothing when the file is unreadable.
    std::vector<std::pair<QString, SettingsHive::Value>> Values(const QString& keyPath) const;

    // Each gives True when the file holds the change afterwards (a change that changes nothing
    // writes nothing and succeeds); False when the file could not be written, which leaves it as
    // it was. Missing folders of the file are created.
    bool Write(const QString& keyPath, const QString& valueName, const SettingsHive::Value& value);
    bool CreateKey(const QString& keyPath);
    bool DeleteValue(const QString& keyPath, const QString& valueName);
    // Reads the hive, lets the change edit it and writes it back, all under the lock, so that a
    // decision taken on what the hive holds cannot race another program's. The change answers
    // whether it changed anything.
    bool Modify(const std::function<bool(SettingsHive&)>& change);

    static QString UserHiveFile();
    static QString MachineHiveFile();

private:
    struct FileIdentity
    {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        qint64 modified = 0; // nanoseconds
        qint64 changed = 0;
        bool operator==(const FileIdentity&) const = default;
    };

    // The hive as the file holds it now; nothing when the file is unreadable or damaged.
    std::optional<SettingsHive> Load() const;
    template <typename Change> bool Update(Change change);
    bool Replace(const SettingsHive& hive) const;

    QString m_filePath;
    Access m_access;
    mutable std::optional<FileIdentity> m_cachedIdentity;
    mutable SettingsHive m_cachedHive;
};
