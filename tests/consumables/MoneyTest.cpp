// Shop amounts: reading decimal text exactly, rounding halves away from zero, and the number,
// price and currency texts.
#include "consumables/Money.h"
#include "ShopTestSupport.h"

using namespace Consumables;

namespace {

// Amounts are whole ten-thousandths, so "12.99" reads as 129900. A fifth decimal is rounded with
// halves away from zero: "1.00005" gives 10001 and "1.00004" gives 10000.
TEST(MoneyTest, DecimalTextIsReadExactlyInCForm)
{
    const struct
    {
        const char* text;
        // Empty means the text is refused, which a caller can tell from the amount 0 that "0"
        // gives.
        std::optional<Money> amount;
    } cases[] = {
        {"12.99", 129900}, {"10.125", 101250}, {" -2.5 ", -25000},   {"+3", 30000},      {".5", 5000},
        {"7.", 70000},     {"1.00005", 10001}, {"-1.00005", -10001}, {"1.00004", 10000}, {"0", 0},
        {"1,5", {}},       {"2,5", {}},        {"abc", {}},          {"", {}},           {"1e3", {}},
        {"-", {}},         {".", {}},          {"123456789012", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseMoney(QString::fromLatin1(c.text)), c.amount) << c.text;
}

TEST(MoneyTest, RoundingToPenceTakesHalvesAwayFromZero)
{
    // A penny is 100 units, so the half lies at 50: 43750 goes up to 43800 while 43749 goes down
    // to 43700.
    const struct
    {
        Money amount;
        Money rounded;
    } cases[] = {
        {101250, 101300}, {10050, 10100}, {-101250, -101300}, {129900, 129900}, {43750, 43800}, {43749, 43700},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundToPence(c.amount), c.rounded) << c.amount;
}

TEST(MoneyTest, TextsOfAmounts)
{
    // MoneyText drops trailing zeros and never rounds to pence: 43750 stays "4.375".
    EXPECT_EQ(MoneyText(389700), QStringLiteral("38.97"));
    EXPECT_EQ(MoneyText(200000), QStringLiteral("20"));
    EXPECT_EQ(MoneyText(-25000), QStringLiteral("-2.5"));
    EXPECT_EQ(MoneyText(43750), QStringLiteral("4.375"));
    EXPECT_EQ(MoneyText(1234567800), QStringLiteral("123456.78"));

    // The locale matters only from here on. FormatPrice gives two decimals without grouping,
    // CurrencyText groups the thousands.
    const LocaleGuard english("en_GB");
    EXPECT_EQ(FormatPrice(0), QStringLiteral("£0.00"));
    EXPECT_EQ(FormatPrice(123455000), QStringLiteral("£12345.50"));
    EXPECT_EQ(FormatPrice(385000), QStringLiteral("£38.50"));
    EXPECT_EQ(FormatPrice(1234567800), QStringLiteral("£123456.78"));
    EXPECT_EQ(CurrencyText(192500), QStringLiteral("£19.25"));
    EXPECT_EQ(CurrencyText(12345000), QStringLiteral("£1,234.50"));
}

TEST(MoneyTest, ShownTextsFollowACommaLocale)
{
    // Only the position of the digits is checked for CurrencyText, since a locale may put the
    // currency sign before or after them.
    const LocaleGuard german("de_DE");
    EXPECT_EQ(FormatPrice(385000), QStringLiteral("£38,50"));
    EXPECT_TRUE(CurrencyText(12345000).contains(QStringLiteral("1.234,50"))) << CurrencyText(12345000).toStdString();
    EXPECT_TRUE(CurrencyText(12345000).contains(QStringLiteral("£")));
    // The catalogue's numbers stay in C form.
    EXPECT_EQ(ParseMoney(QStringLiteral("2.5")), 25000);
    EXPECT_EQ(MoneyText(25000), QStringLiteral("2.5"));
}

} // namespace
