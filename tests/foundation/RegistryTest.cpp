/*
 * Saves, reads and deletes settings through the Registry functions and checks the results against
 * the hive files behind them. Each test first creates a SettingsSandbox, which supplies the paths
 * of the user and machine-wide hives. Calls that take a section name work below BaseKey, while the
 * absolute and HKLM calls take a whole key path. The current root and base key are shared state,
 * so several tests check that a call puts the root back or that a changed base redirects later
 * reads. Some tests read or write a hive directly to see what was stored or to plant unusual
 * content.
 */
#include "SettingsSandbox.h"

#include "foundation/LbxError.h"
#include "foundation/RecordingNotifier.h"
#include "foundation/Registry.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives the same empty result as an empty one, so callers compare
// against content they expect to find.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The old content is replaced as a whole, and the bytes are on disk when the function returns
// because the file closes with its scope. A failed assertion ends only this helper, not the
// calling test.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

TEST(Registry, TextsAndNumbersKeepTheirKindAndMissingValuesGiveTheDefault)
{
    SettingsSandbox sandbox;
    EXPECT_EQ(Registry::GetString(QStringLiteral("General"), QStringLiteral("Missing"), QStringLiteral("dflt")),
              QStringLiteral("dflt"));
    EXPECT_EQ(Registry::GetLong(QStringLiteral("General"), QStringLiteral("Missing"), -5), -5);
    // The default comes back with its kind intact, so a numeric default is still a whole number
    // and not its text.
    EXPECT_TRUE(
        Registry::GetVariant(QStringLiteral("General"), QStringLiteral("Missing"), Variant(qint32{3})).IsWholeNumber());

    ASSERT_TRUE(Registry::SaveString(QStringLiteral("General"), QStringLiteral("Name"), QStringLiteral("Łódź desk")));
    ASSERT_TRUE(Registry::SaveLong(QStringLiteral("General"), QStringLiteral("Count"), Variant(qint32{7})));
    EXPECT_EQ(Registry::GetString(QStringLiteral("General"), QStringLiteral("Name"), QString()),
              QStringLiteral("Łódź desk"));
    // A number read as text gives its digits; the stored kind stays a number.
    EXPECT_EQ(Registry::GetString(QStringLiteral("General"), QStringLiteral("Count"), QString()), QStringLiteral("7"));
    // Reading the number as text above must not have converted the stored value.
    EXPECT_EQ(Registry::GetVariant(QStringLiteral("General"), QStringLiteral("Count"), Variant()).Type(),
              VariantType::Long);
    EXPECT_EQ(Registry::GetVariant(QStringLiteral("General"), QStringLiteral("Name"), Variant()).Type(),
              VariantType::String);
    EXPECT_EQ(Registry::GetLong(QStringLiteral("General"), QStringLiteral("Count"), 0), 7);
}

TEST(Registry, TextValuesReadAsNumbersRoundHalfToEvenOrGiveTheDefault)
{
    SettingsSandbox sandbox;
    struct Case
    {
        const char* stored;
        qint32 expected;
    };
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Text that is no number,
    // empty text and 1e12, which is beyond 32 bits, all give the default 99.
    const Case cases[] = {{"12", 12}, {"2.5", 2}, {"3.5", 4}, {"-7", -7}, {"abc", 99}, {"", 99}, {"1e12", 99}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Registry::SaveString(QStringLiteral("Numbers"), QStringLiteral("V"), QString::fromUtf8(c.stored)));
        EXPECT_EQ(Registry::GetLong(QStringLiteral("Numbers"), QStringLiteral("V"), 99), c.expected) << c.stored;
    }
    // A stored empty text is a value: the text getter gives it rather than the default.
    ASSERT_TRUE(Registry::SaveString(QStringLiteral("Numbers"), QStringLiteral("V"), QString()));
    EXPECT_EQ(Registry::GetString(QStringLiteral("Numbers"), QStringLiteral("V"), QStringLiteral("dflt")), QString());
    // The empty text is no number either, so a flag read falls back to its default, in contrast to
    // the text read above.
    EXPECT_TRUE(Registry::GetBool(QStringLiteral("Numbers"), QStringLiteral("V"), true));
    EXPECT_FALSE(Registry::GetBool(QStringLiteral("Numbers"), QStringLiteral("V"), false));
}

TEST(Registry, FlagsUse99999AsTheNotSetSentinel)
{
    SettingsSandbox sandbox;
    struct Case
    {
        qint32 stored;
        bool defaultValue;
        bool expected;
    };
    // A stored 99999 counts as not set, so the default decides. Of the other numbers 0 is false,
    // and 1, -1 and 10 are all true.
    const Case cases[] = {{99999, true, true}, {99999, false, false}, {0, true, false},
                          {1, false, true},    {-1, false, true},     {10, false, true}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Registry::SaveLong(QStringLiteral("Flags"), QStringLiteral("F"), Variant(c.stored)));
        EXPECT_EQ(Registry::GetBool(QStringLiteral("Flags"), QStringLiteral("F"), c.defaultValue), c.expected)
            << c.stored;
    }
    EXPECT_TRUE(Registry::GetBool(QStringLiteral("Flags"), QStringLiteral("Missing"), true));
    // GetCheckValue gives the flag as 0 or 1, for a default as well.
    EXPECT_EQ(Registry::GetCheckValue(QStringLiteral("Flags"), QStringLiteral("Missing"), true), 1);

    ASSERT_TRUE(Registry::SaveBool(QStringLiteral("Flags"), QStringLiteral("B"), true));
    // Flags are stored as the numbers 1 and 0, not as a separate kind.
    EXPECT_EQ(Registry::GetVariant(QStringLiteral("Flags"), QStringLiteral("B"), Variant()).ToLong(), 1);
    ASSERT_TRUE(Registry::SaveBool(QStringLiteral("Flags"), QStringLiteral("B"), false));
    // A stored 0 is a real answer and must win over the default of true.
    EXPECT_EQ(Registry::GetCheckValue(QStringLiteral("Flags"), QStringLiteral("B"), true), 0);
}

TEST(Registry, SaveLongRoundsAndRefusesValuesThatAreNoNumber)
{
    SettingsSandbox sandbox;
    // Rounding happens on saving and follows the same half-to-even rule, so 2.5 is stored as 2.
    ASSERT_TRUE(Registry::SaveLong(QStringLiteral("S"), QStringLiteral("Half"), Variant(2.5)));
    EXPECT_EQ(Registry::GetLong(QStringLiteral("S"), QStringLiteral("Half"), 0), 2);
    // Unlike the getters, which fall back to a default, saving a value that does not fit a 32-bit
    // number raises an error.
    EXPECT_THROW(Registry::SaveLong(QStringLiteral("S"), QStringLiteral("Bad"), Variant("abc")), LbxError);
    EXPECT_THROW(Registry::SaveLong(QStringLiteral("S"), QStringLiteral("Bad"), Variant(1e12)), LbxError);
    // Neither failed save may leave anything behind. ReadKeyValue takes the whole key path, and
    // BaseKey already ends in a backslash, so the section name is simply appended.
    EXPECT_TRUE(Registry::ReadKeyValue(Registry::BaseKey() + QStringLiteral("S"), QStringLiteral("Bad")).IsEmpty());
    // This refusal comes back as false and not as an LbxError.
    EXPECT_FALSE(Registry::WriteKeyValue(QStringLiteral("Software\\X"), QStringLiteral("V"), Variant("a"), 3));
}

TEST(Registry, KeyPathsAndValueNamesMatchWithoutRegardToCase)
{
    SettingsSandbox sandbox;
    ASSERT_TRUE(Registry::SaveString(QStringLiteral("Printing"), QStringLiteral("PrinterName"), QStringLiteral("A")));
    EXPECT_EQ(Registry::GetString(QStringLiteral("printing"), QStringLiteral("printername"), QString()),
              QStringLiteral("A"));
    // The absolute read spells the whole path, parents included, in another case and must still
    // reach the same value.
    EXPECT_EQ(Registry::GetStringAbs(QStringLiteral("SOFTWARE\\qor\\LOBBRIX\\PRINTING"), QStringLiteral("PRINTERNAME"),
                                     QString()),
              QStringLiteral("A"));
    // Writing under another spelling replaces the one value; the first spelling stays.
    ASSERT_TRUE(Registry::SaveString(QStringLiteral("PRINTING"), QStringLiteral("printerNAME"), QStringLiteral("B")));
    EXPECT_EQ(Registry::GetString(QStringLiteral("Printing"), QStringLiteral("PrinterName"), QString()),
              QStringLiteral("B"));
    // The getters would hide a duplicate, so the raw file is searched: the name must occur once,
    // in its first spelling.
    const QByteArray hive = ReadFile(sandbox.UserHive());
    EXPECT_EQ(hive.count("\"PrinterName\""), 1);
    EXPECT_EQ(hive.count("printerNAME"), 0);
    // The hive text doubles each backslash of the key path, and the C++ literal doubles it once
    // more.
    EXPECT_TRUE(hive.contains("Software\\\\Qor\\\\Lobbrix\\\\Printing"));
}

TEST(Registry, SavingCreatesTheKeyWithItsParentsAndDeletingMissingValuesChangesNothing)
{
    SettingsSandbox sandbox;
    // Deleting what is not there counts as success, and it must not create a hive file as a side
    // effect.
    EXPECT_TRUE(Registry::DeleteValue(QStringLiteral("Nowhere"), QStringLiteral("V")));
    EXPECT_FALSE(QFileInfo::exists(sandbox.UserHive()));

    ASSERT_TRUE(Registry::SaveString(QStringLiteral("Recent Files"), QStringLiteral("File1"), QStringLiteral("a.bnl")));
    const SettingsStore store(sandbox.UserHive(), SettingsStore::Access::Private);
    // Saving one value creates each missing level of its key path, and no neighbouring key such as
    // Brinlay.
    EXPECT_TRUE(store.KeyExists(QStringLiteral("Software\\Qor")));
    EXPECT_TRUE(store.KeyExists(QStringLiteral("Software\\Qor\\Lobbrix\\Recent Files")));
    EXPECT_FALSE(store.KeyExists(QStringLiteral("Software\\Qor\\Brinlay")));
    // The user's hive must not be readable by the group or by others.
    EXPECT_FALSE(QFileInfo(sandbox.UserHive()).permissions().testAnyFlags(QFile::ReadGroup | QFile::ReadOther));

    // Deleting another name under an existing key also succeeds, and the next delete finds File1
    // despite the different case.
    EXPECT_TRUE(Registry::DeleteValue(QStringLiteral("Recent Files"), QStringLiteral("Other")));
    EXPECT_TRUE(Registry::DeleteValue(QStringLiteral("Recent Files"), QStringLiteral("FILE1")));
    EXPECT_EQ(Registry::GetString(QStringLiteral("Recent Files"), QStringLiteral("File1"), QStringLiteral("gone")),
              QStringLiteral("gone"));
    EXPECT_TRUE(
        Registry::CreateKey(QStringLiteral("Software\\Qor\\Tabulon\\Where"), Registry::RootKey::HKEY_CURRENT_USER));
    // CreateKey was asked only for the level below, so finding this key shows that parents are
    // created. The store was opened before that call and must still see the new key.
    EXPECT_TRUE(store.KeyExists(QStringLiteral("software\\qor\\tabulon")));
}

TEST(Registry, MachineWideValuesLiveInTheirOwnGroupReadableHive)
{
    SettingsSandbox sandbox;
    const QString key = QStringLiteral("Software\\Qor\\Lobbrix\\General");
    // The HKLM calls take the full key path and switch to the machine root for this one call only.
    // If the root stayed switched, later section reads would look in the wrong hive.
    ASSERT_TRUE(Registry::SaveStringHKLM(key, QStringLiteral("ConnStr"), QStringLiteral("Driver=SQLite;Database=x")));
    EXPECT_EQ(Registry::CurrentRoot(), Registry::RootKey::HKEY_CURRENT_USER);
    EXPECT_EQ(Registry::GetStringHKLM(key, QStringLiteral("connstr"), QString()),
              QStringLiteral("Driver=SQLite;Database=x"));
    // The next section read goes to the user's hive, which does not hold the value.
    EXPECT_EQ(Registry::GetString(QStringLiteral("General"), QStringLiteral("ConnStr"), QStringLiteral("none")),
              QStringLiteral("none"));
    // The root has to be put back after a read that finds nothing, too.
    EXPECT_EQ(Registry::GetStringFromRoot(Registry::RootKey::HKEY_LOCAL_MACHINE, key, QStringLiteral("Missing"),
                                          QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(Registry::CurrentRoot(), Registry::RootKey::HKEY_CURRENT_USER);

    // The group may read the machine-wide hive but not write to it, and others may not read it.
    const QFile::Permissions mode = QFileInfo(sandbox.MachineHive()).permissions();
    EXPECT_TRUE(mode.testFlag(QFile::ReadGroup));
    EXPECT_FALSE(mode.testFlag(QFile::WriteGroup));
    EXPECT_FALSE(mode.testFlag(QFile::ReadOther));
    // The section read above found nothing, and a read must not create the user's hive.
    EXPECT_FALSE(QFileInfo::exists(sandbox.UserHive()));
}

TEST(Registry, FullPathReadsSeeOtherProgramsSettings)
{
    // The sandbox starts with Brinlay as the program, so this save goes below that program's key.
    SettingsSandbox sandbox(QStringLiteral("Brinlay"));
    ASSERT_TRUE(Registry::SaveString(QStringLiteral("General"), QStringLiteral("AppPath"), QStringLiteral("/opt/b")));
    // From here on section names resolve below Lobbrix. The value stays where it was and can be
    // reached only by its full path, as the last read shows.
    Registry::SetRegistryRoot(QStringLiteral("Lobbrix"));
    EXPECT_EQ(Registry::BaseKey(), QStringLiteral("Software\\Qor\\Lobbrix\\"));
    EXPECT_EQ(
        Registry::GetStringAbs(QStringLiteral("Software\\Qor\\Brinlay\\General"), QStringLiteral("AppPath"), QString()),
        QStringLiteral("/opt/b"));
    EXPECT_EQ(Registry::GetString(QStringLiteral("General"), QStringLiteral("AppPath"), QStringLiteral("-")),
              QStringLiteral("-"));
}

TEST(Registry, FailedWritesAreReportedAndDamagedHivesAreNeverReplaced)
{
    SettingsSandbox sandbox;
    // The recorder is declared first and so outlives the ScopedNotifier that refers to it.
    RecordingNotifier notifier;
    const ScopedNotifier useNotifier(notifier);
    // A file where the machine-wide folder should be: nothing can be written there.
    WriteFile(sandbox.MachineFolder(), "not a folder");
    EXPECT_FALSE(Registry::SaveStringHKLM(QStringLiteral("Software\\Qor"), QStringLiteral("V"), QStringLiteral("x")));
    // A failed write must restore the root just like a successful one.
    EXPECT_EQ(Registry::CurrentRoot(), Registry::RootKey::HKEY_CURRENT_USER);

    ASSERT_TRUE(Registry::SaveString(QStringLiteral("General"), QStringLiteral("A"), QStringLiteral("1")));
    // From here the user's hive is not readable as settings, although it held a good value a
    // moment ago.
    WriteFile(sandbox.UserHive(), "{ damaged");
    // A damaged hive reads as if the value were missing, so the caller gets the default and no
    // exception.
    EXPECT_EQ(Registry::GetString(QStringLiteral("General"), QStringLiteral("A"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_FALSE(Registry::SaveString(QStringLiteral("General"), QStringLiteral("B"), QStringLiteral("2")));
    // The failed save must leave the damaged bytes exactly as they are. Starting over with a fresh
    // hive would wipe out whatever could still be recovered.
    EXPECT_EQ(ReadFile(sandbox.UserHive()), QByteArray("{ damaged"));

    // Each file's failure is told once, naming the file and why.
    EXPECT_FALSE(Registry::SaveString(QStringLiteral("General"), QStringLiteral("C"), QStringLiteral("3")));
    // Four calls failed, one on the machine-wide hive and three on the user's, yet only two
    // messages are due. The check stops the test here because the lines below read both entries.
    ASSERT_EQ(notifier.Messages().size(), 2u) << notifier.Shown().toStdString();
    EXPECT_TRUE(notifier.Messages().at(0).text.contains(SettingsStore::MachineHiveFile()));
    EXPECT_TRUE(notifier.Messages().at(0).text.contains(QStringLiteral("cannot be written")));
    EXPECT_TRUE(notifier.Messages().at(1).text.contains(sandbox.UserHive()));
    EXPECT_TRUE(notifier.Messages().at(1).text.contains(QStringLiteral("is damaged")));
}

TEST(Registry, ValuesOfOtherKindsReadAsMissingAndSurviveWrites)
{
    SettingsSandbox sandbox;
    // The hive is written directly here, before any save, so its folder must be made first.
    QDir().mkpath(QFileInfo(sandbox.UserHive()).absolutePath());
    // In the raw literal the doubled backslashes reach the file as they are, and JSON reads each
    // pair as one. Big is 2 to the power of 32, which does not fit a 32-bit number.
    WriteFile(sandbox.UserHive(), R"({"QorSettings": 1, "Keys": {"Software\\Qor\\Lobbrix\\Odd":
        {"List": ["a", "b"], "Fraction": 1.5, "Flag": true, "Binary": {"hex": "00ff"}, "Big": 4294967296}}})");
    // None of these is a text or a 32-bit number, so both getters give the default instead of
    // converting or failing.
    for (const char* name : {"List", "Fraction", "Flag", "Binary", "Big"}) {
        EXPECT_EQ(Registry::GetString(QStringLiteral("Odd"), QString::fromLatin1(name), QStringLiteral("d")),
                  QStringLiteral("d"))
            << name;
        EXPECT_EQ(Registry::GetLong(QStringLiteral("Odd"), QString::fromLatin1(name), 3), 3) << name;
    }
    ASSERT_TRUE(Registry::SaveString(QStringLiteral("Odd"), QStringLiteral("Text"), QStringLiteral("t")));
    const QByteArray hive = ReadFile(sandbox.UserHive());
    // Saving one value writes the hive anew, and the values that the getters cannot use must be
    // carried over into it.
    EXPECT_TRUE(hive.contains("\"List\"") && hive.contains("1.5") && hive.contains("\"hex\""));
}

TEST(Registry, TheDesignersIniFallbackAnswersForMissingValues)
{
    // The sandbox is set up for Brinlay, whose sections are matched against those of an INI file.
    SettingsSandbox sandbox(QStringLiteral("Brinlay"));
    const QString ini = sandbox.Folder() + QStringLiteral("/Brinlay.ini");
    WriteFile(ini, "[Locations]\r\nCards=/srv/cards\r\nGrid=12\r\nEmpty=\r\n");

    // The INI file already exists, but it plays no part until its path has been set.
    EXPECT_EQ(Registry::GetString(QStringLiteral("Locations"), QStringLiteral("Cards"), QStringLiteral("d")),
              QStringLiteral("d"));
    Registry::SetIniFallbackPath(ini);
    EXPECT_EQ(Registry::GetString(QStringLiteral("Locations"), QStringLiteral("Cards"), QStringLiteral("d")),
              QStringLiteral("/srv/cards"));
    // An entry without a value counts as missing in the INI file, whereas an empty text stored in
    // the hive is returned as it is.
    EXPECT_EQ(Registry::GetString(QStringLiteral("Locations"), QStringLiteral("Empty"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(Registry::GetLong(QStringLiteral("Locations"), QStringLiteral("Grid"), 5), 12);
    // A path is no number, so the numeric read gives the default even though the entry exists.
    EXPECT_EQ(Registry::GetLong(QStringLiteral("Locations"), QStringLiteral("Cards"), 5), 5);
    EXPECT_EQ(Registry::GetLong(QStringLiteral("Locations"), QStringLiteral("Missing"), 5), 5);
    // The variant read does not consult the INI file, so it returns its own default although Cards
    // has an entry there.
    EXPECT_TRUE(Registry::GetVariant(QStringLiteral("Locations"), QStringLiteral("Cards"), Variant()).IsEmpty());
    // A stored value wins over the INI file.
    ASSERT_TRUE(Registry::SaveLong(QStringLiteral("Locations"), QStringLiteral("Grid"), Variant(qint32{4})));
    // The hive is asked first, so the stored 4 hides the 12 from the INI file.
    EXPECT_EQ(Registry::GetLong(QStringLiteral("Locations"), QStringLiteral("Grid"), 5), 4);
}
