/*
 * Exercises SettingsHive in memory, with no file involved. Values written under
 * backslash-separated keys leave through Serialise and return through Parse, and the copy must
 * answer as the original would. Key and value names match whatever their case, while the kind of a
 * value, text or qint32, is part of the value itself. Every test fills its own hive, so they can
 * run in any order.
 */
#include "platform/SettingsHive.h"

#include <gtest/gtest.h>

TEST(SettingsHive, ValuesRoundTripThroughTheDocumentWithTheirKinds)
{
    SettingsHive hive;
    EXPECT_TRUE(hive.Write(QStringLiteral("Software\\Qor\\Lobbrix\\General"), QStringLiteral("Name"),
                           QStringLiteral("Desk \"A\"\n\u00e9\u4e2d")));
    EXPECT_TRUE(hive.Write(QStringLiteral("Software\\Qor\\Lobbrix\\General"), QStringLiteral("Count"), qint32{-7}));
    // An empty name is a valid value name beside the named ones. 2147483647 is the largest qint32,
    // so a narrower number on the way through the document would show.
    EXPECT_TRUE(hive.Write(QStringLiteral("Software\\Qor\\Lobbrix\\General"), QString(), qint32{2147483647}));
    EXPECT_TRUE(hive.CreateKey(QStringLiteral("Software\\Qor\\Empty")));

    const std::optional<SettingsHive> copy = SettingsHive::Parse(hive.Serialise());
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->Read(QStringLiteral("software\\qor\\lobbrix\\general"), QStringLiteral("NAME")),
              SettingsHive::Value(QStringLiteral("Desk \"A\"\n\u00e9\u4e2d")));
    EXPECT_EQ(copy->Read(QStringLiteral("Software\\Qor\\Lobbrix\\General"), QStringLiteral("Count")),
              SettingsHive::Value(qint32{-7}));
    EXPECT_EQ(copy->Read(QStringLiteral("Software\\Qor\\Lobbrix\\General"), QString()),
              SettingsHive::Value(qint32{2147483647}));
    EXPECT_TRUE(copy->KeyExists(QStringLiteral("Software\\Qor\\Empty")));
    // Extra backslashes at the start, the end or between parts are ignored: this path comes down
    // to Software and Qor.
    EXPECT_TRUE(copy->KeyExists(QStringLiteral("\\Software\\\\Qor\\")));
    // Keys match by whole parts, so the beginning of a part's name finds nothing.
    EXPECT_FALSE(copy->KeyExists(QStringLiteral("Software\\Qo")));
    EXPECT_FALSE(copy->Read(QStringLiteral("Software\\Qor\\Empty"), QStringLiteral("x")).has_value());
}

TEST(SettingsHive, ChangesReportWhetherTheyChangedAnything)
{
    SettingsHive hive;
    EXPECT_TRUE(hive.Write(QStringLiteral("K"), QStringLiteral("V"), qint32{1}));
    EXPECT_FALSE(hive.Write(QStringLiteral("k"), QStringLiteral("v"), qint32{1}));
    // The text "1" is not the number 1: a change of kind alone counts as a change.
    EXPECT_TRUE(hive.Write(QStringLiteral("k"), QStringLiteral("v"), QStringLiteral("1")));
    EXPECT_FALSE(hive.CreateKey(QStringLiteral("K")));
    EXPECT_FALSE(hive.DeleteValue(QStringLiteral("K"), QStringLiteral("Other")));
    EXPECT_FALSE(hive.DeleteValue(QStringLiteral("Missing"), QStringLiteral("V")));
    EXPECT_TRUE(hive.DeleteValue(QStringLiteral("K"), QStringLiteral("V")));
    // A key outlives its last value.
    EXPECT_TRUE(hive.KeyExists(QStringLiteral("K")));
}

TEST(SettingsHive, DocumentsThatAreNoHiveAreRefused)
{
    const char* refused[] = {
        "{ damaged",
        "[1, 2]",
        R"({"Keys": {}})",
        R"({"QorSettings": 2, "Keys": {}})",
        R"({"QorSettings": 1, "Keys": []})",
        R"({"QorSettings": 1, "Keys": {"A": 5}})",
    };
    for (const char* document : refused) {
        EXPECT_FALSE(SettingsHive::Parse(document).has_value()) << document;
    }
    // An empty or blank document is accepted, unlike the damaged ones above.
    EXPECT_TRUE(SettingsHive::Parse("").has_value());
    EXPECT_TRUE(SettingsHive::Parse(" \n").has_value());
}

TEST(SettingsHive, NamesThatDifferOnlyInCaseMergeIntoOneKey)
{
    const std::optional<SettingsHive> hive =
        SettingsHive::Parse(R"({"QorSettings": 1, "Keys": {"A\\B": {"x": 1}, "a\\b": {"y": "t"}}})");
    ASSERT_TRUE(hive.has_value());
    EXPECT_EQ(hive->Read(QStringLiteral("A\\B"), QStringLiteral("X")), SettingsHive::Value(qint32{1}));
    EXPECT_EQ(hive->Read(QStringLiteral("A\\B"), QStringLiteral("Y")), SettingsHive::Value(QStringLiteral("t")));
    // Both spellings of the key end up as one, and x appears once in the output.
    EXPECT_EQ(hive->Serialise().count("\"x\""), 1);
}
