// The customer-specific stripe and member-number functions, with the byte-exact track texts and
// member numbers that sites encode and print.
#include "ErrorNumber.h"
#include "expressions/FunctionCall.h"
#include "expressions/TrackCharTable.h"

#include "foundation/LbxError.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

enum Id
{
    // These numbers select the function through FunctionCall::Id, so they have to match those that
    // PerformCustomerFunction answers to.
    Invert10 = 15,
    KZW = 16,
    HorvMag = 17,
    QtlMag = 18,
    PaltoMemberMag = 27,
    PaltoMemberFace = 28,
    PaltoMemberMag2 = 29
};

FunctionCall Call(int id, const QList<Variant>& values)
{
    FunctionCall call;
    call.Id = id;
    for (const Variant& value : values)
        call.Arguments.append({value, QString()});
    return call;
}

QString Perform(int id, const QList<Variant>& values)
{
    const std::optional<Variant> result = PerformCustomerFunction(Call(id, values));
    // Some cases expect an empty text. Throwing here keeps an id that was not recognised apart
    // from a function that returned nothing but "".
    if (!result)
        throw std::logic_error("no customer function");
    EXPECT_EQ(result->Type(), VariantType::String);
    return result->ToText();
}

struct Case
{
    int id;
    // Needs at least one value, because the failure message reads the first.
    QList<Variant> arguments;
    const char* expected;
};

// Positions count from 1. Invert10 on A1234509 with 2 and 3 cuts the text to 1234509, keeps 12 and
// replaces each digit from 1 to 9 after it by 10 minus itself: 1276501. PaltoMemberMag puts a 0
// after the second character of a nine-character number only. PaltoMemberMag2 gives characters 3
// to 8 of that result, so 1203456789 becomes 034567. PaltoMemberFace keeps both blanks even when
// the middle is empty.
const Case Cases[] = {
    {Invert10, {"A1234509", qint32(2), qint32(1)}, "9876501"},
    {Invert10, {"A1234509", qint32(2), qint32(3)}, "1276501"},
    {Invert10, {"A1234509", qint32(9), qint32(1)}, ""},        // start beyond the text
    {Invert10, {"A1234509", qint32(2), qint32(8)}, "1234509"}, // from beyond the cut text
    {Invert10, {"5x0-9", qint32(1), qint32(1)}, "5x0-1"},      // 5, 0 and non-digits stay
    {KZW, {"12", "5", "34"}, "120053416"},
    {KZW, {"1", "1234", "2"}, "11234214"}, // a longer b is kept whole
    {KZW, {"A", "", "C"}, "A000C11"},      // letters count 0
    {HorvMag, {"1234"}, ";2@@@;=@4=2?;"},
    {HorvMag, {"0"}, ";2@@@;=@@@@?@"},
    {HorvMag, {"65535"}, ";2@@@;=OOOO?@"},
    {HorvMag, {"70000"}, ";2@@@;=117@?7"}, // modulo 65536: 1170
    {HorvMag, {"-1"}, ";2@@@;=OOOO?@"},
    {HorvMag, {"no number"}, ";2@@@;=@@@@?@"},
    {HorvMag, {"1234 and more"}, ";2@@@;=@4=2?;"},
    {HorvMag, {"1.5"}, ";2@@@;=@@@2?2"}, // 65537.5 rounds to the even 65538
    {HorvMag, {"0.5"}, ";2@@@;=@@@@?@"}, // 65536.5 rounds to the even 65536
    {PaltoMemberMag, {"123456789"}, "1203456789"},
    {PaltoMemberMag, {"1234567890"}, "1234567890"},
    {PaltoMemberMag, {"12"}, "12"},
    {PaltoMemberMag2, {"123456789"}, "034567"},
    {PaltoMemberMag2, {"12345678"}, "345678"},
    {PaltoMemberMag2, {"1234"}, "34"},
    {PaltoMemberMag2, {"12"}, ""},
    {PaltoMemberFace, {"123456789"}, "12 34567 89"},
    {PaltoMemberFace, {"WXYZ"}, "WX  YZ"},
};

TEST(CustomerFunctionsTest, StripeAndMemberTexts)
{
    for (const Case& c : Cases)
        EXPECT_EQ(Perform(c.id, c.arguments), QString::fromLatin1(c.expected))
            << c.id << " " << c.arguments[0].ToText().toStdString();
}

// The four characters after the frame are the hexadecimal digits of the 16-bit value, each sent
// through the track table and raised by 48. 1234 is 04D2: the codes 16, 4, 13 and 2 give @4=2, and
// the check comes to 11, which is ";".
TEST(CustomerFunctionsTest, HorvMagIsAlwaysThirteenCharactersWithFixedFrame)
{
    for (const char* value : {"0", "1", "999", "4660", "43981", "65535", "123456"}) {
        const QString track = Perform(HorvMag, {value});
        ASSERT_EQ(track.size(), 13) << value;
        EXPECT_EQ(track.left(7), QStringLiteral(";2@@@;=")) << value;
        EXPECT_EQ(track[11], u'?') << value;
        // The last code is the exclusive or of the twelve before it.
        int check = 0;
        for (int i = 0; i < 12; ++i)
            check ^= track[i].unicode() - 48;
        EXPECT_EQ(track[12].unicode() - 48, check) << value;
    }
}

TEST(CustomerFunctionsTest, TrackTableHasOddParity)
{
    // The fifth bit, worth 16, is set where the lower four hold an even number of ones. 3 has two,
    // so it becomes 19; 7 has three and stays 7.
    const std::array<qint16, 16> expected = {16, 1, 2, 19, 4, 21, 22, 7, 8, 25, 26, 11, 28, 13, 14, 31};
    EXPECT_EQ(FunctionTables::TrackCharTable(), expected);
}

TEST(CustomerFunctionsTest, InvalidArguments)
{
    EXPECT_EQ(ErrorNumberOf([] { Perform(Invert10, {"A123", qint32(0), qint32(1)}); }), LbxError::InvalidCall);
    EXPECT_EQ(ErrorNumberOf([] { Perform(Invert10, {"A123", qint32(1), qint32(0)}); }), LbxError::InvalidCall);
    // Three characters are too few for two at each end; the four of WXYZ above are the shortest
    // text tested that works.
    EXPECT_EQ(ErrorNumberOf([] { Perform(PaltoMemberFace, {"ABC"}); }), LbxError::InvalidCall);
    // 3e9 does not fit a signed 32-bit number and is refused, whereas 70000 merely wraps at 65536.
    EXPECT_EQ(ErrorNumberOf([] { Perform(HorvMag, {"3e9"}); }), LbxError::Overflow);
    // QtlMag has no computation; the call fails instead of leaving no value.
    EXPECT_EQ(ErrorNumberOf([] { Perform(QtlMag, {"123"}); }), LbxError::InvalidCall);
}

TEST(CustomerFunctionsTest, OtherIdsAreNotCustomerFunctions)
{
    // 14, 19, 26 and 30 border directly on the two id ranges, 15 to 18 and 27 to 29.
    for (int id : {0, 14, 19, 26, 30, 64, 68})
        EXPECT_FALSE(PerformCustomerFunction(Call(id, {"x"})).has_value()) << id;
}

} // namespace
