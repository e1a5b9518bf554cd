/*
 * Checks SettingsStore, which keeps a settings hive in a file that several stores and programs may
 * share. A store sees the writes of another on the same path at its next read, and a write leaves
 * the file with the mode that belongs to the store's Access value. The stores work in temporary
 * folders, so the user's own settings stay untouched. The last two tests look only at paths
 * derived from environment variables, which are set through a scoped object and put back when it
 * goes.
 */
#include "platform/SettingsStore.h"

#include "platform/MachineSettingsFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QString Key = QStringLiteral("Software\\Qor\\Lobbrix\\General");

// Sets a variable for the life of the object. Objects on the same variable must end in reverse
// order of their making, as scopes do, or an earlier value comes back too late.
class EnvironmentVariable
{
public:
    EnvironmentVariable(const char* name, const QByteArray& value)
        : m_name(name), m_saved(qgetenv(name)), m_wasSet(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~EnvironmentVariable()
    {
        if (m_wasSet) {
            qputenv(m_name, m_saved);
        } else {
            qunsetenv(m_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    QByteArray m_saved;
    // Tells an unset variable from an empty one, since qgetenv returns an empty array for both.
    bool m_wasSet;
};

// The permission bits of the file, without the file type bits that st_mode also holds; 0 when stat
// fails, which matches none of the expected modes.
unsigned ModeOf(const QString& path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

TEST(SettingsStore, EveryReadSeesWhatAnotherStoreOnTheFileWrote)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Qor/settings.json"));
    SettingsStore first(path, SettingsStore::Access::Private);
    SettingsStore second(path, SettingsStore::Access::Private);
    EXPECT_FALSE(first.Read(Key, QStringLiteral("V")).has_value());
    // The stores swap roles on each turn: at n = 0 the first writes and the second reads, at n = 1
    // the other way round. A store that answered from an old copy of its own would return n - 1 or
    // less.
    for (qint32 n = 0; n < 50; ++n) {
        SettingsStore& writer = n % 2 == 0 ? first : second;
        const SettingsStore& reader = n % 2 == 0 ? second : first;
        ASSERT_TRUE(writer.Write(Key, QStringLiteral("V"), n));
        ASSERT_EQ(reader.Read(Key, QStringLiteral("v")), SettingsHive::Value(n));
        ASSERT_EQ(writer.Read(Key, QStringLiteral("V")), SettingsHive::Value(n));
    }
    ASSERT_TRUE(second.DeleteValue(Key, QStringLiteral("V")));
    EXPECT_FALSE(first.Read(Key, QStringLiteral("V")).has_value());
}

TEST(SettingsStore, WritesReplaceTheFileWholeWithTheModeOfItsHive)
{
    QTemporaryDir folder;
    const QString user = folder.filePath(QStringLiteral("user/settings.json"));
    const QString machine = folder.filePath(QStringLiteral("machine/settings.json"));
    SettingsStore userStore(user, SettingsStore::Access::Private);
    SettingsStore machineStore(machine, SettingsStore::Access::Group);
    ASSERT_TRUE(userStore.Write(Key, QStringLiteral("A"), QStringLiteral("1")));
    ASSERT_TRUE(machineStore.Write(Key, QStringLiteral("ConnStr"), QStringLiteral("secret")));
    // Opens the file to others, 0640 becoming 0644, so that the 0640 expected below can only come
    // from the write that follows.
    QFile::setPermissions(machine, QFile::permissions(machine) | QFile::ReadOther);
    ASSERT_TRUE(machineStore.Write(Key, QStringLiteral("Version"), qint32{3}));

    EXPECT_EQ(ModeOf(user), 0600u);
    EXPECT_EQ(ModeOf(machine), 0640u);
    // Besides the settings only the lock file stays behind; a leftover temporary file would show
    // up in this list.
    const QStringList left = QDir(folder.filePath(QStringLiteral("machine"))).entryList(QDir::Files);
    EXPECT_EQ(left, QStringList({QStringLiteral("settings.json"), QStringLiteral("settings.json.lock")}));
    EXPECT_TRUE(machineStore.KeyExists(QStringLiteral("Software\\Qor")));
}

TEST(SettingsStore, AHiveThatIsNoFileReadsAsEmptyAndRefusesWrites)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.json"));
    // Makes a folder where the settings file should be, so the path exists but cannot be read or
    // replaced as a file.
    ASSERT_TRUE(QDir().mkpath(path));
    SettingsStore store(path, SettingsStore::Access::Private);
    EXPECT_FALSE(store.Read(Key, QStringLiteral("A")).has_value());
    EXPECT_FALSE(store.Write(Key, QStringLiteral("A"), qint32{1}));
    EXPECT_FALSE(store.CreateKey(Key));
}

TEST(SettingsStore, TwoProgramsWritingAtOnceLoseNothing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Qor/settings.json"));
    constexpr int Count = 60;
    QProcess writers[2];
    const QString prefixes[2] = {QStringLiteral("Left"), QStringLiteral("Right")};
    for (int i = 0; i < 2; ++i) {
        // The helper program's path comes from the build as a macro. It gets the file, the key,
        // its own name prefix and the number of values to write.
        writers[i].start(QStringLiteral(SETTINGS_STORE_WRITER), {path, Key, prefixes[i], QString::number(Count)});
    }
    for (QProcess& writer : writers) {
        ASSERT_TRUE(writer.waitForStarted(10000));
    }
    // This process writes too, and reads while the others write: no read may fail.
    SettingsStore store(path, SettingsStore::Access::Private);
    // The names differ between the writers, so no write overwrites another's value on purpose. A
    // value can only vanish if a writer puts back a hive it read before someone else's change.
    for (qint32 n = 0; n < Count; ++n) {
        ASSERT_TRUE(store.Write(Key, QStringLiteral("Here") + QString::number(n), n));
        ASSERT_EQ(store.Read(Key, QStringLiteral("Here") + QString::number(n)), SettingsHive::Value(n));
    }
    // The writers must have ended before the count below, or values still to come would look lost.
    for (QProcess& writer : writers) {
        ASSERT_TRUE(writer.waitForFinished(60000));
        EXPECT_EQ(writer.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
    }
    // Three prefixes with 60 values each: all 180 must be in the file.
    for (const QString& prefix : {prefixes[0], prefixes[1], QStringLiteral("Here")}) {
        for (qint32 n = 0; n < Count; ++n) {
            EXPECT_EQ(store.Read(Key, prefix + QString::number(n)), SettingsHive::Value(n))
                << prefix.toStdString() << n;
        }
    }
}

TEST(SettingsStore, TheHivesAreFoundThroughTheEnvironment)
{
    {
        const EnvironmentVariable home("XDG_CONFIG_HOME", "/srv/desk/config");
        const EnvironmentVariable machine("LBX_MACHINE_CONFIG", "/srv/desk/etc");
        EXPECT_EQ(SettingsStore::UserHiveFile(), QStringLiteral("/srv/desk/config/Qor/settings.json"));
        EXPECT_EQ(SettingsStore::MachineHiveFile(), QStringLiteral("/srv/desk/etc/settings.json"));
    }
    // A relative XDG_CONFIG_HOME is passed over, and the user's hive falls back to .config in the
    // home folder.
    const EnvironmentVariable relative("XDG_CONFIG_HOME", "relative/config");
    // An empty machine folder counts as none given, so the default place is used.
    const EnvironmentVariable machine("LBX_MACHINE_CONFIG", "");
    EXPECT_EQ(SettingsStore::UserHiveFile(), QDir::homePath() + QStringLiteral("/.config/Qor/settings.json"));
    EXPECT_TRUE(SettingsStore::MachineHiveFile().endsWith(QStringLiteral("etc/qor/settings.json")));
}

// A relative machine-wide folder (the README's "LBX_MACHINE_CONFIG=build/etc/qor") is the folder
// below the current one, and a program settles it as that absolute folder for the programs it
// starts elsewhere.
TEST(SettingsStore, ARelativeMachineFolderIsTakenFromTheCurrentFolder)
{
    const QString here = QDir::currentPath();
    // The paths are also cleaned: "./etc/../etc/qor/" becomes etc/qor below the current folder,
    // without the trailing slash. An absolute folder stays as it is, and an empty value gives an
    // empty folder.
    const struct
    {
        const char* value;
        QString folder;
    } cases[] = {
        {"build/etc/qor", here + QStringLiteral("/build/etc/qor")},
        {"./etc/../etc/qor/", here + QStringLiteral("/etc/qor")},
        {"/srv/desk/etc", QStringLiteral("/srv/desk/etc")},
        {"", QString()},
    };
    for (const auto& c : cases) {
        // Made anew on each turn, so its destructor also undoes what Settle writes to the
        // environment.
        const EnvironmentVariable machine("LBX_MACHINE_CONFIG", c.value);
        EXPECT_EQ(MachineSettingsFolder::OfEnvironment(), c.folder) << c.value;
        if (!c.folder.isEmpty()) {
            EXPECT_EQ(SettingsStore::MachineHiveFile(), c.folder + QStringLiteral("/settings.json")) << c.value;
        }
        // Settle stores the absolute folder in the variable itself, where child processes inherit
        // it.
        MachineSettingsFolder::Settle();
        EXPECT_EQ(qEnvironmentVariable("LBX_MACHINE_CONFIG"), c.folder) << c.value;
    }
}
