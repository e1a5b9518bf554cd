// The update server's settings: their defaults, the application's own subkey and the reading of
// UpdatesDisabled.
#include "launcher/ConnectionInfo.h"
#include "foundation/SettingsSandbox.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

TEST(ConnectionInfoTest, SettingsNeverWrittenGiveTheDefaultsAndChecksOff)
{
    SettingsSandbox sandbox(QStringLiteral("Fennick"));
    // No SetKey is called here, so the object is read under the key it starts with.
    Fennick::ConnectionInfo connection;
    EXPECT_EQ(connection.Key(), QStringLiteral("Connection"));
    EXPECT_EQ(connection.HostName(), QStringLiteral("https://updates.qor.invalid/Updates/"));
    EXPECT_EQ(connection.LatestVersionFileName(), QStringLiteral("getLatestVersion.asp?software="));
    EXPECT_EQ(connection.DownloadFileName(), QStringLiteral("getDownload.asp?software="));
    EXPECT_EQ(connection.UploadFileName(), QStringLiteral("updateinfo.asp"));
    // With nothing stored the answer is disabled: updates have to be switched on explicitly.
    EXPECT_TRUE(connection.UpdatesDisabled());
}

TEST(ConnectionInfoTest, EachApplicationReadsItsOwnSubkeyAndAnEmptyValueStaysEmpty)
{
    SettingsSandbox sandbox(QStringLiteral("Fennick"));
    SettingsStore store(SettingsStore::UserHiveFile(), SettingsStore::Access::Private);
    store.Write(QStringLiteral("Software\\Qor\\Fennick\\Lobbrix"), QStringLiteral("HostName"),
                QStringLiteral("http://127.0.0.1:8080/u/"));
    // An empty text that was written is a value and is returned as such; only a value that is
    // absent gives way to the default.
    store.Write(QStringLiteral("Software\\Qor\\Fennick\\Lobbrix"), QStringLiteral("UploadFileName"), QString());
    Fennick::ConnectionInfo connection;
    connection.SetKey(QStringLiteral("Lobbrix"));
    EXPECT_EQ(connection.HostName(), QStringLiteral("http://127.0.0.1:8080/u/"));
    EXPECT_EQ(connection.UploadFileName(), QString());
    // Nothing was written for this name, so the default must come back and not the address read
    // under the previous key.
    connection.SetKey(QStringLiteral("Pictavo"));
    EXPECT_EQ(connection.HostName(), Fennick::ConnectionInfo::DefaultHostName);
}

TEST(ConnectionInfoTest, UpdatesDisabledReadsWordsAndNumbersAndWritesWords)
{
    SettingsSandbox sandbox(QStringLiteral("Fennick"));
    // Among these values only "false" in any letter case and "0" enable updates. Other numbers,
    // the empty text and unknown words all read as disabled.
    const struct
    {
        const char* stored;
        bool disabled;
    } cases[] = {{"True", true}, {"false", false}, {"FALSE", false}, {"0", false},
                 {"-1", true},   {"2", true},      {"", true},       {"maybe", true}};
    Fennick::ConnectionInfo connection;
    connection.SetKey(QStringLiteral("Lobbrix"));
    SettingsStore store(SettingsStore::UserHiveFile(), SettingsStore::Access::Private);
    // The same connection object is asked after each write made through a separate store, so it
    // must read the setting anew and not keep an earlier answer.
    for (const auto& c : cases) {
        store.Write(QStringLiteral("Software\\Qor\\Fennick\\Lobbrix"), QStringLiteral("UpdatesDisabled"),
                    QString::fromLatin1(c.stored));
        EXPECT_EQ(connection.UpdatesDisabled(), c.disabled) << c.stored;
    }
    connection.SetUpdatesDisabled(false);
    // std::get throws unless the stored value is a text, so this checks the type as well as the
    // spelling, capital letter included.
    EXPECT_EQ(std::get<QString>(
                  *store.Read(QStringLiteral("Software\\Qor\\Fennick\\Lobbrix"), QStringLiteral("UpdatesDisabled"))),
              QStringLiteral("False"));
}
