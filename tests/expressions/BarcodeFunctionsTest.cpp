// The barcode text functions: the Telepen font string, the modulus-11 check character and the
// Code 128 break, compared character code by character code.
#include "ErrorNumber.h"
#include "expressions/DrawingUtils.h"
#include "expressions/FunctionCall.h"

#include "foundation/LbxError.h"
#include "foundation/Windows1252.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

enum Id
{
    AlternativeCode128 = 64,
    SBTelepen = 68,
    Mod11 = 69
};

FunctionCall Call(int id, const Variant& value)
{
    FunctionCall call;
    call.Id = id;
    call.Arguments.append({value, QString()});
    return call;
}

QString Perform(int id, const Variant& value)
{
    const std::optional<Variant> result = PerformBarcodeFunction(Call(id, value));
    if (!result)
        throw std::logic_error("no barcode function");
    EXPECT_EQ(result->Type(), VariantType::String);
    return result->ToText();
}

std::vector<int> CodesOf(const QString& text)
{
    std::vector<int> codes;
    for (const QChar c : text)
        codes.push_back(Windows1252::CodeOf(c));
    return codes;
}

TEST(BarcodeFunctionsTest, TelepenFontStrings)
{
    struct Case
    {
        Variant code;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"1234", {95, 39, 61, 219, 122}},       // start, pair 12, pair 34, check 27 drawn as 219, stop
        {qint32(1234), {95, 39, 61, 219, 122}}, // a number is taken as its text form
        {"123X", {95, 39, 212, 68, 122}},       // the pair 3X has code 20, drawn as 212
        {"00", {95, 219, 100, 122}},
        {"AB", {95, 65, 66, 123, 122}},
        {"", {95, 192, 122}},                     // the check of an empty body is code 0, drawn as 192
        {"12 34", {95, 39, 176, 61, 122, 122}},   // a blank is drawn as 176 and counts 32
        {"XX", {95, 57, 70, 122}},                // X opening a pair counts as code 40
        {"A12B", {95, 65, 39, 66, 84, 122}},      // digits pair within a run
        {QString(QChar(0)), {95, 192, 192, 122}}, // a control code drawn as 192 counts 0 again
        {QString(QChar(127)), {95, 177, 192, 122}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodesOf(Perform(SBTelepen, c.code)), c.expected) << c.code.ToText().toStdString();
}

TEST(BarcodeFunctionsTest, TelepenRefusesDigitsWithoutPartner)
{
    // An unpaired digit would otherwise be dropped or moved behind the characters after it.
    for (const char* code : {"123", "1A2", "1 ", "X1"})
        EXPECT_EQ(ErrorNumberOf([&] { Perform(SBTelepen, code); }), LbxError::InvalidCall) << code;
    EXPECT_EQ(ErrorNumberOf([] { Perform(SBTelepen, QString(300, u'~')); }), LbxError::Overflow);
}

TEST(BarcodeFunctionsTest, Mod11CheckCharacters)
{
    struct Case
    {
        Variant digits;
        const char* expected;
    };
    const Case cases[] = {
        {"12345678", "123456781"},
        {"00000000", "000000000"},
        {"1", "13"},
        {"0000001", "00000019"},
        {"00000001", "00000001X"},     // remainder 1: check 10
        {qint32(1), "13"},             // a number is taken as its text form
        {"0000000009", "00000000099"}, // negative weights from the tenth digit: sum -9, remainder 2
        {"", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Perform(Mod11, c.digits), QString::fromLatin1(c.expected)) << c.digits.ToText().toStdString();
    for (const char* digits : {"987654321", "99999999999", "5050505050505"}) {
        const QChar check = DrawingUtils::Mod11CheckDigit(digits);
        EXPECT_TRUE((check >= u'0' && check <= u'9') || check == u'X') << digits;
    }
    EXPECT_EQ(ErrorNumberOf([] { Perform(Mod11, QString(300, u'9')); }), LbxError::Overflow);
}

TEST(BarcodeFunctionsTest, Code128BreaksAnOddRunOfTrailingDigits)
{
    const QChar shift = Windows1252::CharOf(202);
    struct Case
    {
        Variant text;
        QString expected;
    };
    const Case cases[] = {
        {"AB123", QStringLiteral("AB12") + shift + u'3'},
        {"7", QString(shift) + u'7'},
        {qint32(12345), QStringLiteral("1234") + shift + u'5'},
        {"AB12", "AB12"},
        {"AB1C", "AB1C"},
        {"ABC", "ABC"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Perform(AlternativeCode128, c.text), c.expected) << c.text.ToText().toStdString();
}

TEST(BarcodeFunctionsTest, OtherIdsAreNotBarcodeFunctions)
{
    for (int id : {0, 17, 63, 65, 67, 70})
        EXPECT_FALSE(PerformBarcodeFunction(Call(id, "x")).has_value()) << id;
}

} // namespace
