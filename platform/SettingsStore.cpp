/*
 * Keeps a settings hive in a file that several programs may read and change at once. Reads go
 * through Load, which parses the file again only when its identity has changed. Changes go through
 * Update, which takes a lock, loads the current hive, applies the change and hands the result to
 * Replace. Replace writes a new file beside the old one and renames it into place, so readers need
 * no lock: they see either the old hive or the new one, whole.
 */
#include "platform/SettingsStore.h"

#include "platform/MachineSettingsFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef LBX_DEFAULT_MACHINE_CONFIG
#define LBX_DEFAULT_MACHINE_CONFIG "/etc/qor"
#endif

namespace {

const QString HiveFileName = QStringLiteral("settings.json");

// Closes its descriptor when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    // Closes now and tells whether the close succeeded (it reports late write errors).
    bool Close()
    {
        const int fd = m_fd;
        // Cleared first, so that the destructor does not close the same number again, which might
        // by then belong to another file.
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

std::optional<QByteArray> ReadAll(int fd)
{
    QByteArray bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) {
            return bytes;
        }
        if (count < 0) {
            // A signal interrupted the call before any data came; this is no failure, so the read
            // is repeated.
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        bytes.append(buffer, count);
    }
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t count = ::write(fd, next, static_cast<size_t>(left));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // One write may take only part of the bytes, so the rest is offered again from where it
        // stopped.
        next += count;
        left -= count;
    }
    return true;
}

int OpenLockFile(const QByteArray& path, mode_t mode)
{
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, mode);
    if (fd < 0 && errno == EACCES) {
        // A lock file made by another member of the group may be read-only for us; flock works
        // on any open descriptor.
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    }
    return fd;
}

bool LockExclusive(int fd)
{
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

QString EnvironmentFolder(const char* name)
{
    const QString folder = qEnvironmentVariable(name);
    // A relative folder counts as unset, and the caller then falls back to its default.
    return QDir::isAbsolutePath(folder) ? folder : QString();
}

} // namespace

SettingsStore::SettingsStore(const QString& filePath, Access access) : m_filePath(filePath), m_access(access) {}

std::optional<SettingsHive::Value> SettingsStore::Read(const QString& keyPath, const QString& valueName) const
{
    const std::optional<SettingsHive> hive = Load();
    // A file that cannot be loaded reads like a missing value; SettingsFileCheck can tell the two
    // apart.
    return hive ? hive->Read(keyPath, valueName) : std::nullopt;
}

bool SettingsStore::KeyExists(const QString& keyPath) const
{
    const std::optional<SettingsHive> hive = Load();
    return hive && hive->KeyExists(keyPath);
}

std::vector<std::pair<QString, SettingsHive::Value>> SettingsStore::Values(const QString& keyPath) const
{
    const std::optional<SettingsHive> hive = Load();
    return hive ? hive->Values(keyPath) : std::vector<std::pair<QString, SettingsHive::Value>>();
}

bool SettingsStore::Write(const QString& keyPath, const QString& valueName, const SettingsHive::Value& value)
{
    return Update([&](SettingsHive& hive) { return hive.Write(keyPath, valueName, value); });
}

bool SettingsStore::CreateKey(const QString& keyPath)
{
    return Update([&](SettingsHive& hive) { return hive.CreateKey(keyPath); });
}

bool SettingsStore::DeleteValue(const QString& keyPath, const QString& valueName)
{
    return Update([&](SettingsHive& hive) { return hive.DeleteValue(keyPath, valueName); });
}

QString SettingsStore::UserHiveFile()
{
    QString folder = EnvironmentFolder("XDG_CONFIG_HOME");
    if (folder.isEmpty()) {
        folder = QDir::homePath() + QStringLiteral("/.config");
    }
    // With the variable unset and a home of /home/desk this gives
    // /home/desk/.config/Qor/settings.json.
    return folder + QStringLiteral("/Qor/") + HiveFileName;
}

QString SettingsStore::MachineHiveFile()
{
    QString folder = MachineSettingsFolder::OfEnvironment();
    if (folder.isEmpty()) {
        folder = QStringLiteral(LBX_DEFAULT_MACHINE_CONFIG);
    }
    return folder + u'/' + HiveFileName;
}

std::optional<SettingsHive> SettingsStore::Load() const
{
    Descriptor file(::open(QFile::encodeName(m_filePath).constData(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen()) {
        // Only a missing file counts as an empty hive. Any other failure gives nothing, which
        // makes Update refuse instead of replacing a file it could not read.
        if (errno == ENOENT) {
            m_cachedIdentity.reset();
            return SettingsHive();
        }
        return std::nullopt;
    }
    struct stat info = {};
    if (::fstat(file.Get(), &info) != 0) {
        return std::nullopt;
    }
    // Both times are in nanoseconds, so 5 s and 7 ns become 5000000007. A replaced file normally
    // differs by its inode, and one edited in place by its size or times.
    const FileIdentity identity{info.st_dev, info.st_ino, info.st_size,
                                info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec,
                                info.st_ctim.tv_sec * 1000000000LL + info.st_ctim.tv_nsec};
    if (m_cachedIdentity == identity) {
        // The caller gets a copy, so a change made by Update does not touch the cache, even when
        // saving then fails.
        return m_cachedHive;
    }
    const std::optional<QByteArray> bytes = ReadAll(file.Get());
    std::optional<SettingsHive> hive = bytes ? SettingsHive::Parse(*bytes) : std::nullopt;
    // A failed read or parse is not remembered: the file is tried again next time, and the older
    // identity and hive remain a matching pair.
    if (hive) {
        m_cachedIdentity = identity;
        m_cachedHive = *hive;
    }
    return hive;
}

// The callback runs with the lock held and must not change the same file through a store itself:
// that would open the lock file again and wait for a lock this call does not release until it
// returns.
template <typename Change> bool SettingsStore::Update(Change change)
{
    if (!QDir().mkpath(QFileInfo(m_filePath).absolutePath())) {
        return false;
    }
    const mode_t lockMode = m_access == Access::Group ? 0660 : 0600;
    // The lock is on a file of its own, because the rename puts a new file in the hive's place and
    // a lock on the old one would no longer keep others out. It is left in place afterwards, and
    // closing the descriptor releases it.
    Descriptor lock(OpenLockFile(QFile::encodeName(m_filePath + QStringLiteral(".lock")), lockMode));
    if (!lock.IsOpen() || !LockExclusive(lock.Get())) {
        return false;
    }
    // Read under the lock, so that a change made by another program just before is kept.
    std::optional<SettingsHive> hive = Load();
    if (!hive) {
        return false;
    }
    // Nothing changed, so the file is not rewritten. True therefore means the file already holds
    // the wanted state, as when a missing value is deleted.
    if (!change(*hive)) {
        return true;
    }
    return Replace(*hive);
}

bool SettingsStore::Replace(const SettingsHive& hive) const
{
    const QByteArray path = QFile::encodeName(m_filePath);
    const QByteArray folder = QFile::encodeName(QFileInfo(m_filePath).absolutePath());
    // Made in the hive's own folder, since rename replaces a file in one step only within one file
    // system.
    QByteArray temporary = path + ".XXXXXX";
    Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.IsOpen()) {
        return false;
    }
    bool written = ::fchmod(file.Get(), m_access == Access::Group ? 0640 : 0600) == 0;
    if (written && m_access == Access::Group) {
        // The group of the file as it was, or of the installation's folder for a new file. We may
        // not belong to that group; the file then keeps ours, still closed to everyone else.
        struct stat owner = {};
        if (::stat(path.constData(), &owner) == 0 || ::stat(folder.constData(), &owner) == 0) {
            [[maybe_unused]] const int ignored = ::fchown(file.Get(), static_cast<uid_t>(-1), owner.st_gid);
        }
    }
    // The data is forced to disk before the rename; otherwise a crash could leave the hive's name
    // on an incomplete file.
    written = written && WriteAll(file.Get(), hive.Serialise()) && ::fsync(file.Get()) == 0;
    // Close stands first so that it runs even after a failed write.
    written = file.Close() && written;
    if (!written || ::rename(temporary.constData(), path.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    // Syncing the folder makes the rename itself last through a crash. The hive is already in
    // place, so a failure here does not change the result.
    Descriptor directory(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.IsOpen()) {
        ::fsync(directory.Get());
    }
    return true;
}

// Lets a caller make several changes under one lock and one file replacement; the callback gives
// False to leave the file as it is.
bool SettingsStore::Modify(const std::function<bool(SettingsHive&)>& change)
{
    return Update(change);
}
