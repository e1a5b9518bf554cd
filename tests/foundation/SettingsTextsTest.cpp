/*
 * Checks how stored settings are read back as texts, flags and 16-bit numbers, and when the
 * caller's default takes their place. Each test opens its own sandbox before touching the store,
 * then writes and reads the same section and name, so each write replaces the one before.
 */
#include "SettingsSandbox.h"

#include "foundation/Registry.h"
#include "foundation/UTILSettings.h"

#include <gtest/gtest.h>

namespace {

const QString Section = QStringLiteral("Settings");
const QString Name = QStringLiteral("Value");

// The kind of the Variant decides whether a string or a number is stored. ASSERT_TRUE needs a
// function returning void, and on failure it leaves only this helper, not the calling test.
void Store(const Variant& value)
{
    if (value.IsString()) {
        ASSERT_TRUE(Registry::SaveString(Section, Name, value.Text()));
    } else {
        ASSERT_TRUE(Registry::SaveLong(Section, Name, value));
    }
}

} // namespace

TEST(SettingsTexts, ValuesReadAsTextsWithTheirDefaults)
{
    SettingsSandbox sandbox;
    EXPECT_EQ(UTIL::GetSettingValue(Section, Name, Variant(qint32{4})), QStringLiteral("4"));
    EXPECT_EQ(UTIL::GetSettingOrDefault(Section, Name, QStringLiteral("d")), QStringLiteral("d"));

    ASSERT_TRUE(UTIL::WriteSetting(Section, Name, QString()));
    QString result = QStringLiteral("x");
    // An empty stored text counts as a value for ReadSetting, which overwrites "x" with it, but as
    // missing for ReadSettingOrDefault, which gives "d".
    UTIL::ReadSetting(Section, Name, result);
    EXPECT_EQ(result, QString());
    UTIL::ReadSettingOrDefault(Section, Name, QStringLiteral("d"), result);
    EXPECT_EQ(result, QStringLiteral("d"));

    Store(Variant(qint32{42}));
    EXPECT_EQ(UTIL::GetSettingOrDefault(Section, Name, QStringLiteral("d")), QStringLiteral("42"));
}

TEST(SettingsTexts, FlagsAreTrueForTextsBeginningWithOneOrY)
{
    SettingsSandbox sandbox;
    struct Case
    {
        Variant stored;
        bool expected;
    };
    const Case cases[] = {{Variant("Yes"), true},      {Variant("y"), true},     {Variant("1"), true},
                          {Variant(qint32{10}), true}, {Variant("True"), false}, {Variant("no"), false},
                          {Variant(qint32{0}), false}};
    for (const Case& c : cases) {
        Store(c.stored);
        // The default passed is the opposite of the expected result, so falling back to it would
        // fail the case.
        EXPECT_EQ(UTIL::GetSettingBool(Section, Name, !c.expected), c.expected) << c.stored.ToText().toStdString();
    }
    ASSERT_TRUE(UTIL::WriteSetting(Section, Name, QString()));
    EXPECT_TRUE(UTIL::GetSettingBool(Section, Name, true));
    EXPECT_FALSE(UTIL::GetSettingBool(Section, QStringLiteral("Missing"), false));
}

TEST(SettingsTexts, SixteenBitNumbersRoundHalfToEvenAndFallBackToTheDefault)
{
    SettingsSandbox sandbox;
    struct Case
    {
        Variant stored;
        qint16 expected;
    };
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Text that is no number, empty
    // text and values above 32767, such as 40000, give the default 7.
    const Case cases[] = {{Variant("2.5"), 2},        {Variant("3.5"), 4},       {Variant("abc"), 7},
                          {Variant("99999"), 7},      {Variant(qint32{-3}), -3}, {Variant(""), 7},
                          {Variant(qint32{40000}), 7}};
    for (const Case& c : cases) {
        Store(c.stored);
        EXPECT_EQ(UTIL::GetSettingInt(Section, Name, 7), c.expected) << c.stored.ToText().toStdString();
    }
    EXPECT_EQ(UTIL::GetSettingInt(QStringLiteral("Scanner"), QStringLiteral("Port"), 1), 1);
}
