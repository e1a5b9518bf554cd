// The tag list: the records of each value kind worked out by hand, reading of files written under
// other locales, exact round trips, nested blocks read through the shared cursor, the cursor's
// edge cases and the refusal of malformed or unwritable input.
#include "layout/TagList.h"
#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/RegionalSettings.h"
#include "foundation/Windows1252.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// A record as characters: the frame's codes (tag, type, length) in the code page, then the
// payload's characters.
QString R(std::initializer_list<int> codes, const QString& payload = QString())
{
    QString text;
    for (const int code : codes)
        text.append(Windows1252::CharOf(code));
    return text + payload;
}

// Control characters shown as {code}, so that a mismatch reads.
std::string Visible(const QString& text)
{
    std::string out;
    for (const QChar c : text) {
        // Only codes 32 to 126 are shown as they are. The start of a record for tag 6, type 0,
        // length 1 thus reads {6}{0}{1} in a failure message.
        if (c.unicode() < 32 || c.unicode() > 126)
            out += "{" + std::to_string(c.unicode()) + "}";
        else
            out += static_cast<char>(c.unicode());
    }
    return out;
}

// The cast decides the record written: a qint16 makes a 16-bit value and record type 0, while a
// plain int would become the 32-bit type 1.
Variant I16(int value)
{
    return Variant(static_cast<qint16>(value));
}

Variant I32(qint32 value)
{
    return Variant(value);
}

// Leaving out the time gives midnight, and a date at midnight is written without its time part.
Variant DateAt(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return Variant::FromDate(DateSerial::FromDateAndTime(QDate(year, month, day), QTime(hour, minute, second)));
}

// Decimal point, and numeric dates with the month first.
QLocale English()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

// Shares the decimal point with the US locale but puts the day first, which is what tells the two
// date cases apart.
QLocale British()
{
    return QLocale(QLocale::English, QLocale::UnitedKingdom);
}

// Supplies the decimal comma, so a number formatted by the current locale would show up in the
// text.
QLocale German()
{
    return QLocale(QLocale::German, QLocale::Germany);
}

// Types are compared as well as values, since a date and a double can hold the same number. The
// cast to int lets a mismatch print as a number.
void ExpectSameValue(const Variant& actual, const Variant& expected)
{
    EXPECT_EQ(static_cast<int>(actual.Type()), static_cast<int>(expected.Type()));
    if (actual.Type() == VariantType::String)
        EXPECT_EQ(actual.Text(), expected.Text());
    else
        EXPECT_EQ(actual.NumericValue(), expected.NumericValue());
}

class TagListTest : public ::testing::Test
{
protected:
    // The current locale is shared by all tests in the process, so it is put back even when a test
    // stops at a failed ASSERT.
    void TearDown() override { RegionalSettings::ResetToSystem(); }
};

// The value read back is held apart from the value written because some kinds are not kept:
// singles and currency return as doubles, and empty and null values return as a 32-bit 0.
struct WriteCase
{
    const char* name;
    qint16 tag;
    Variant value;
    QString text;     // the record
    Variant readBack; // what decoding the record gives
};

// A record is a tag, a type and, for most types, a length, followed by that many payload
// characters. Types 2, 3 and 9 (true, false, empty) stop after the type. In type 4 the length
// counts digits, not text: ten characters give length 2, then "10", then the text.
std::vector<WriteCase> WriteCases()
{
    // Code 128 of the code page is U+20AC, not U+0080, so a frame code above 127 has to go through
    // the code page and cannot simply be used as a character number.
    const QString euro(QChar(0x20AC));
    // Integers are hex in two's complement, so 16-bit -1 is "FFFF"; the same digits in a 32-bit
    // record mean 65535, and only the type tells them apart. Doubles turn to exponent form at
    // 1E+15 and below 0.0001. For the date -1.25 the whole part goes back one day from 1899-12-30
    // and the fraction 0.25 still counts forward, giving 06:00 on the 29th.
    return {
        {"16-bit 1", 6, I16(1), R({6, 0, 1}, "1"), I16(1)},
        {"16-bit 0", 17, I16(0), R({17, 0, 1}, "0"), I16(0)},
        {"16-bit -1", 6, I16(-1), R({6, 0, 4}, "FFFF"), I16(-1)},
        {"16-bit minimum", 25, I16(-32768), R({25, 0, 4}, "8000"), I16(-32768)},
        {"32-bit 1", 67, I32(1), R({67, 1, 1}, "1"), I32(1)},
        {"32-bit -1", 13, I32(-1), R({13, 1, 8}, "FFFFFFFF"), I32(-1)},
        {"32-bit 65535 stays positive", 71, I32(65535), R({71, 1, 4}, "FFFF"), I32(65535)},
        {"32-bit colour", 14, I32(0xABCDEF), R({14, 1, 6}, "ABCDEF"), I32(0xABCDEF)},
        {"32-bit minimum", 68, I32(std::numeric_limits<qint32>::min()), R({68, 1, 8}, "80000000"),
         I32(std::numeric_limits<qint32>::min())},
        {"empty tag", 10, I32(0), R({10, 1, 1}, "0"), I32(0)},
        {"true", 4, Variant(true), R({4, 2}), Variant(true)},
        {"false", 5, Variant(false), R({5, 3}), Variant(false)},
        {"text abc", 26, Variant("abc"), R({26, 4, 1}, "3abc"), Variant("abc")},
        {"empty text", 26, Variant(""), R({26, 4, 1}, "0"), Variant("")},
        {"ten-character text", 69, Variant("0123456789"), R({69, 4, 2}, "100123456789"), Variant("0123456789")},
        {"double 85.6", 2, Variant(85.6), R({2, 5, 4}, "85.6"), Variant(85.6)},
        {"negative double", 8, Variant(-2.5), R({8, 5, 4}, "-2.5"), Variant(-2.5)},
        {"double zero", 29, Variant(0.0), R({29, 5, 1}, "0"), Variant(0.0)},
        {"fifteen digits stay fixed", 3, Variant(123456789012345.0), R({3, 5, 15}, "123456789012345"),
         Variant(123456789012345.0)},
        {"large double in exponent form", 3, Variant(1e15), R({3, 5, 5}, "1E+15"), Variant(1e15)},
        {"small double fixed", 3, Variant(0.0001), R({3, 5, 6}, "0.0001"), Variant(0.0001)},
        {"small double in exponent form", 3, Variant(0.00001), R({3, 5, 5}, "1E-05"), Variant(0.00001)},
        {"tiny double", 3, Variant(1.5e-300), R({3, 5, 8}, "1.5E-300"), Variant(1.5e-300)},
        {"double needing 17 digits", 3, Variant(0.1 + 0.2), R({3, 5, 19}, "0.30000000000000004"), Variant(0.1 + 0.2)},
        {"single keeps its own digits", 11, Variant(85.6f), R({11, 5, 4}, "85.6"), Variant(85.6)},
        {"currency", 12, Variant::FromCurrency(12.5), R({12, 5, 4}, "12.5"), Variant(12.5)},
        {"currency smallest unit", 12, Variant::FromCurrencyUnits(-1), R({12, 5, 7}, "-0.0001"), Variant(-0.0001)},
        {"date and time", 73, DateAt(2024, 3, 5, 14, 30), R({73, 8, 19}, "2024-03-05 14:30:00"),
         DateAt(2024, 3, 5, 14, 30)},
        {"date at midnight", 73, DateAt(2024, 12, 31), R({73, 8, 10}, "2024-12-31"), DateAt(2024, 12, 31)},
        {"time of day 0", 73, Variant::FromDate(0.5), R({73, 8, 8}, "12:00:00"), Variant::FromDate(0.5)},
        {"date before 1899-12-30", 73, Variant::FromDate(-1.25), R({73, 8, 19}, "1899-12-29 06:00:00"),
         Variant::FromDate(-1.25)},
        {"empty value", 30, Variant(), R({30, 9}), I32(0)},
        {"null value", 30, Variant::Null(), R({30, 9}), I32(0)},
        {"tag 128 is the euro sign's character", 128, Variant(true), euro + R({2}), Variant(true)},
        {"tag 255", 255, Variant(true), R({255, 2}), Variant(true)},
    };
}

TEST_F(TagListTest, WritesEachValueKindAsWorkedOutAndReadsItBackInAnyLocale)
{
    for (const WriteCase& c : WriteCases()) {
        // Both locales must produce the same text, since a file may be opened on a machine with
        // other regional settings.
        for (const QLocale& writer : {English(), German()}) {
            SCOPED_TRACE(std::string(c.name) + " written under " + writer.name().toStdString());
            RegionalSettings::SetCurrent(writer);
            TagList list;
            list.AddTag(c.tag, c.value);
            EXPECT_EQ(Visible(list.Serialise()), Visible(c.text));
        }
        for (const QLocale& reader : {English(), German()}) {
            SCOPED_TRACE(std::string(c.name) + " read under " + reader.name().toStdString());
            RegionalSettings::SetCurrent(reader);
            TagList list;
            // Decodes the text worked out by hand and not the output of the loop above, so an
            // error shared by writer and reader cannot cancel itself out.
            list.DeSerialise(c.text);
            // ASSERT stops here because tag(1) would throw on an empty list.
            ASSERT_EQ(list.Count(), 1);
            EXPECT_EQ(list.tag(1), c.tag);
            ExpectSameValue(list.Value(1), c.readBack);
        }
    }
}

// One hand-made record, the locale in force while it is read, and the value expected from it;
// nothing is written in these cases.
struct ReadCase
{
    const char* name;
    QLocale reader;
    QString text;
    Variant expected;
};

TEST_F(TagListTest, ReadsTheFormsThatOtherWritersAndLocalesProduce)
{
    // Numbers take a point or a comma in either locale. Hex longer than 16 bits keeps its low
    // half: "10001" gives 1 and "FFFFFFFF" gives -1. Type 6 has no length; its third character is
    // the byte itself. Slashed dates follow the reader, so "05/03/2024" is 5 March in British and
    // 3 May in US settings, while the year-first form reads the same anywhere.
    const ReadCase cases[] = {
        {"comma decimal under a point locale", English(), R({2, 5, 4}, "85,6"), Variant(85.6)},
        {"point decimal under a comma locale", German(), R({2, 5, 4}, "85.6"), Variant(85.6)},
        {"comma decimal with exponent", English(), R({2, 5, 7}, "1,5E+20"), Variant(1.5e20)},
        {"lower-case exponent", German(), R({2, 5, 5}, "1e-05"), Variant(0.00001)},
        {"blanks around a number", German(), R({2, 5, 6}, " 85,6 "), Variant(85.6)},
        {"16-bit keeps the low 16 bits of longer hex", English(), R({6, 0, 5}, "10001"), I16(1)},
        {"16-bit with leading zeros", English(), R({6, 0, 4}, "0001"), I16(1)},
        {"lower-case hex", English(), R({71, 1, 2}, "ff"), I32(255)},
        {"eight hex digits in a 16-bit record", English(), R({6, 0, 8}, "FFFFFFFF"), I16(-1)},
        {"byte 0 as a NUL character", English(), R({5, 6, 0}), I16(0)},
        {"byte 200", English(), R({5, 6, 200}), I16(200)},
        {"byte 128 as the euro sign", English(), R({5, 6, 128}), I16(128)},
        {"British locale date", British(), R({73, 8, 19}, "05/03/2024 14:30:00"), DateAt(2024, 3, 5, 14, 30)},
        {"the same text under a US locale", English(), R({73, 8, 10}, "05/03/2024"), DateAt(2024, 5, 3)},
        {"German locale date", German(), R({73, 8, 16}, "05.03.2024 14:30"), DateAt(2024, 3, 5, 14, 30)},
        {"invariant date under a US locale", English(), R({73, 8, 10}, "2024-03-05"), DateAt(2024, 3, 5)},
        {"text with a leading-zero length", English(), R({26, 4, 3}, "003abc"), Variant("abc")},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        RegionalSettings::SetCurrent(c.reader);
        TagList list;
        list.DeSerialise(c.text);
        ASSERT_EQ(list.Count(), 1);
        ExpectSameValue(list.Value(1), c.expected);
    }
}

TEST_F(TagListTest, NumbersRoundTripExactlyBetweenPointAndCommaLocales)
{
    // With a fixed seed the generator gives the same sequence on each run, so a failing entry
    // number can be reproduced.
    std::mt19937_64 random(20240305);
    std::vector<Variant> values;
    for (int i = 0; i < 2000; ++i) {
        const quint64 bits = random();
        double number = 0;
        // Copying the raw bits reaches the whole exponent range, including subnormal numbers.
        // Patterns that form infinities or NaN are left out because Serialise refuses them.
        std::memcpy(&number, &bits, sizeof number);
        if (std::isfinite(number))
            values.push_back(Variant(number));
        const quint32 singleBits = static_cast<quint32>(bits >> 16);
        float single = 0;
        std::memcpy(&single, &singleBits, sizeof single);
        if (std::isfinite(single))
            values.push_back(Variant(single));
        // Shifting by 11 leaves 53 bits, which a double holds exactly, and ldexp divides by 2 to
        // the power of 0 to 79. This adds numbers of more ordinary size, many of which need 17
        // digits.
        values.push_back(Variant(std::ldexp(static_cast<double>(bits >> 11), -(i % 80))));
    }
    // The extremes are added by hand, as random bits are unlikely to hit them: the largest double,
    // the smallest subnormal and the negative of the smallest normal number.
    values.push_back(Variant(std::numeric_limits<double>::max()));
    values.push_back(Variant(std::numeric_limits<double>::denorm_min()));
    values.push_back(Variant(-std::numeric_limits<double>::min()));

    // Writer first, reader second.
    const QLocale pairs[][2] = {{English(), German()}, {German(), German()}, {German(), English()}};
    for (const auto& pair : pairs) {
        RegionalSettings::SetCurrent(pair[0]);
        TagList written;
        // At most 3 × 2000 + 3 = 6003 values, well below the 32767 entries a list can hold.
        for (const Variant& value : values)
            written.AddTag(2, value);
        const QString text = written.Serialise();
        RegionalSettings::SetCurrent(pair[1]);
        TagList read;
        read.DeSerialise(text);
        ASSERT_EQ(read.Count(), written.Count());
        for (qint16 i = 1; i <= read.Count(); ++i) {
            // Entries count from 1 and the vector from 0.
            const Variant& original = values[static_cast<std::size_t>(i - 1)];
            ASSERT_EQ(read.Value(i).Type(), VariantType::Double);
            // A single comes back as the double of its decimal text, which is the same single.
            if (original.Type() == VariantType::Single)
                ASSERT_EQ(static_cast<float>(read.Value(i).ToDouble()), static_cast<float>(original.NumericValue()))
                    << "entry " << i;
            else
                ASSERT_EQ(read.Value(i).ToDouble(), original.NumericValue()) << "entry " << i;
        }
    }
}

TEST_F(TagListTest, TextsRoundTripWithAnyCharacterOfTheCodePage)
{
    QString everyCode;
    for (int code = 0; code < 256; ++code)
        everyCode.append(Windows1252::CharOf(code));
    // Because a text is read by its length, NUL, line ends and control codes need no escaping. The
    // last text is written with the length "300", three digits, and the single NUL must come back
    // as one character and not as an empty text.
    const QString texts[] = {everyCode, QStringLiteral("[x]\r\n\t|"), QString(QChar(0)), QString(300, u'z')};
    TagList written;
    for (const QString& text : texts)
        written.AddTag(26, Variant(text));
    TagList read;
    read.DeSerialise(written.Serialise());
    ASSERT_EQ(read.Count(), 4);
    for (qint16 i = 1; i <= 4; ++i)
        EXPECT_EQ(read.Value(i).Text(), texts[i - 1]);
}

TEST_F(TagListTest, CharactersOutsideTheCodePageAreStoredAsTheFileWillHoldThem)
{
    // The length before a text must count the bytes written for it, so an emoji (two UTF-16
    // units, one '?' byte) and a character the code page lacks are stored as '?'.
    TagList list;
    // The source has six UTF-16 units, but the emoji's pair becomes one '?', so five characters
    // are stored and the length says 5. A length of 6 would make the reader take a character of
    // the next record.
    list.AddTag(26, Variant(QStringLiteral("a\U0001F600b\u0100c")));
    const QString text = list.Serialise();
    EXPECT_EQ(Visible(text), Visible(R({26, 4, 1}, "5a?b?c")));
    // One byte for each character: the lengths counted in the text also hold in the encoded file.
    EXPECT_EQ(Windows1252::Encode(text).size(), text.size());
}

TEST_F(TagListTest, NestedBlocksAreReadByTheirOwnersThroughTheSharedCursor)
{
    RegionalSettings::SetCurrent(English());
    TagList list;
    // Tag 0 opens an element that lasts until tag 1, and inside it tags 7 and 37 open blocks that
    // each end with tag 10. The layer at tag 21 also ends with 10, and tag 6 stands alone.
    list.AddTag(0, I32(2)); // a text element
    list.AddEmptyTag(7);    // its common attributes
    list.AddTag(8, Variant(12.5));
    list.AddTag(17, I16(3));
    list.AddEmptyTag(10);
    list.AddEmptyTag(37); // its text attributes
    list.AddTag(38, Variant("Arial"));
    list.AddEmptyTag(10);
    list.AddEmptyTag(1);
    list.AddTag(21, I16(11)); // a layer
    list.AddTag(24, Variant(true));
    list.AddEmptyTag(10);
    list.AddTag(6, I16(1));

    const QString text = list.Serialise();
    const QString expectedStart = R({0, 1, 1}, "2") + R({7, 1, 1}, "0") + R({8, 5, 4}, "12.5") + R({17, 0, 1}, "3") +
                                  R({10, 1, 1}, "0") + R({37, 1, 1}, "0") + R({38, 4, 1}, "5Arial") +
                                  R({10, 1, 1}, "0") + R({1, 1, 1}, "0");
    EXPECT_EQ(Visible(text.left(expectedStart.size())), Visible(expectedStart));

    TagList read;
    read.DeSerialise(text);
    QString trace;
    // Starts with the cursor on the opening tag and consumes everything up to and including tag
    // 10. The outer loop can then go on with GetNextTag without knowing how long the block was.
    auto readBlock = [&](const QString& name) {
        trace += name + u'{';
        // Guards against a block without its closing tag: past the end GetNextTag keeps returning
        // -1, and a loop waiting only for 10 would not finish.
        while (read.MoreTags()) {
            const qint16 code = read.GetNextTag();
            if (code == 10)
                break;
            trace += QStringLiteral("%1=%2 ").arg(code).arg(read.GetValue().ToText());
        }
        trace += u'}';
    };
    read.StartIterator();
    while (read.MoreTags()) {
        switch (read.GetNextTag()) {
        case 0:
            trace += QStringLiteral("element %1 ").arg(read.GetValue().ToLong());
            while (read.MoreTags()) {
                const qint16 code = read.GetNextTag();
                if (code == 1)
                    break;
                readBlock(code == 7 ? QStringLiteral("common") : QStringLiteral("text"));
            }
            trace += QStringLiteral(" end; ");
            break;
        case 21:
            // The layer number is fetched while building the argument, before readBlock moves the
            // cursor; afterwards GetValue would return the value of the closing tag.
            readBlock(QStringLiteral("layer %1").arg(read.GetValue().ToInteger()));
            trace += QStringLiteral("; ");
            break;
        default:
            // GetTag repeats the current code without moving on, so it can be used again after the
            // switch has already advanced.
            trace += QStringLiteral("%1=%2").arg(read.GetTag()).arg(read.GetValue().ToText());
        }
    }
    EXPECT_EQ(trace, QStringLiteral("element 2 common{8=12.5 17=3 }text{38=Arial } end; layer 11{24=True }; 6=1"));
}

TEST_F(TagListTest, DecodingAppendsAndConcatenatedListsGiveBothInOrder)
{
    TagList first;
    first.AddTag(2, Variant(85.6));
    first.AddTag(26, Variant("notes"));
    TagList second;
    second.AddEmptyTag(10);
    second.AddTag(4, Variant(false));

    TagList read;
    // Put in before decoding, to show that DeSerialise adds behind existing entries and does not
    // replace them.
    read.AddTag(99, Variant(true));
    // No separator is needed, as each record states where it ends. There is no header or count in
    // the text either, so joining two texts joins the lists.
    read.DeSerialise(first.Serialise() + second.Serialise());
    ASSERT_EQ(read.Count(), 5);
    const qint16 codes[] = {99, 2, 26, 10, 4};
    for (qint16 i = 1; i <= 5; ++i)
        EXPECT_EQ(read.tag(i), codes[i - 1]);
    EXPECT_EQ(read.Value(3).Text(), QStringLiteral("notes"));

    TagList empty;
    EXPECT_TRUE(empty.Serialise().isEmpty());
    empty.DeSerialise(QString());
    EXPECT_EQ(empty.Count(), 0);
}

TEST_F(TagListTest, CursorAnswersNoEntryBeforeTheFirstAndBeyondTheLast)
{
    TagList list;
    list.StartIterator();
    EXPECT_FALSE(list.MoreTags());
    // Running out of entries is reported as -1 and a null value, not as an error, so a reading
    // loop has to test for it.
    EXPECT_EQ(list.GetNextTag(), -1);
    EXPECT_TRUE(list.GetValue().IsNull());

    list.AddTag(6, I16(1));
    list.AddTag(26, Variant("abc"));
    list.StartIterator();
    // StartIterator places the cursor before the first entry, so there is no current tag until
    // GetNextTag has been called.
    EXPECT_EQ(list.GetTag(), -1);
    EXPECT_TRUE(list.GetValue().IsNull());
    EXPECT_TRUE(list.MoreTags());
    EXPECT_EQ(list.GetNextTag(), 6);
    EXPECT_TRUE(list.MoreTags());
    EXPECT_EQ(list.GetNextTag(), 26);
    EXPECT_EQ(list.GetValue().Text(), QStringLiteral("abc"));
    EXPECT_FALSE(list.MoreTags());
    // Steps back one entry, from 26 to 6, so that the next GetNextTag delivers 26 again. A reader
    // can use this to return a tag it does not handle.
    list.PushBack();
    EXPECT_EQ(list.GetTag(), 6);
    EXPECT_EQ(list.GetNextTag(), 26);
    // This call moves the cursor past the last entry and does not leave it on 26, which is why
    // GetTag also answers -1 afterwards.
    EXPECT_EQ(list.GetNextTag(), -1);
    EXPECT_EQ(list.GetTag(), -1);
    EXPECT_TRUE(list.GetValue().IsNull());
}

TEST_F(TagListTest, PushBackBeforeTheFirstEntryFailsAndLeavesTheCursorThere)
{
    TagList list;
    list.AddTag(6, I16(1));
    list.StartIterator();
    try {
        list.PushBack();
        // FAIL returns from the test, so the check after the try block runs only when PushBack has
        // thrown.
        FAIL() << "PushBack before the first entry succeeded";
    } catch (const LbxError& error) {
        EXPECT_EQ(error.Description(), QStringLiteral("pushback to far"));
    }
    // Receiving the first entry shows that the refused step did not move the cursor.
    EXPECT_EQ(list.GetNextTag(), 6);
}

TEST_F(TagListTest, ClearKeepsTheCursor)
{
    TagList list;
    for (qint16 code : {2, 3, 4})
        list.AddTag(code, Variant(true));
    list.StartIterator();
    list.GetNextTag();
    list.GetNextTag();
    // The cursor stands on entry 2 and stays there. It has no entry while the list is empty, but
    // after refilling it points at the new second entry, 8, so a reused list needs StartIterator
    // to be read from the beginning.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetTag(), -1);
    EXPECT_FALSE(list.MoreTags());
    for (qint16 code : {7, 8, 9})
        list.AddTag(code, Variant(true));
    EXPECT_EQ(list.GetTag(), 8);
    EXPECT_EQ(list.GetNextTag(), 9);
    list.StartIterator();
    EXPECT_EQ(list.GetNextTag(), 7);
}

TEST_F(TagListTest, EntryNumbersOutsideOneToCountAreRefused)
{
    TagList list;
    list.AddTag(6, I16(1));
    list.AddTag(7, I16(2));
    EXPECT_EQ(list.tag(2), 7);
    EXPECT_EQ(list.Value(2).ToInteger(), 2);
    // Access by number throws outside 1 to Count, whereas the cursor calls answer -1 or null in
    // the same situation.
    for (const qint16 index : {0, 3, -1}) {
        SCOPED_TRACE(index);
        try {
            list.tag(index);
            FAIL() << "tag accepted entry " << index;
        } catch (const LbxError& error) {
            EXPECT_EQ(error.Number(), LbxError::SubscriptOutOfRange);
        }
        EXPECT_THROW(list.Value(index), LbxError);
    }
}

TEST_F(TagListTest, HoldsAtMost32767Entries)
{
    TagList list;
    // The limit is the largest qint16, the type used for entry numbers. Unlike the point and shape
    // lists, no spare room is taken off it.
    for (int i = 0; i < TagList::MaxCount; ++i)
        list.AddEmptyTag(10);
    EXPECT_EQ(list.Count(), 32767);
    try {
        list.AddEmptyTag(10);
        FAIL() << "entry 32768 was added";
    } catch (const LbxError& error) {
        EXPECT_EQ(error.Number(), LbxError::Overflow);
    }
    const QString text = list.Serialise();
    TagList read;
    read.DeSerialise(text);
    EXPECT_EQ(read.Count(), 32767);
    // Decoding obeys the same limit as AddTag: a full list refuses even one valid record and keeps
    // its count.
    EXPECT_THROW(read.DeSerialise(R({10, 1, 1}, "0")), LbxError);
    EXPECT_EQ(read.Count(), 32767);
}

// The text of one faulty record and the error number it must raise; the test puts a good record in
// front.
struct MalformedCase
{
    const char* name;
    QString text;
    int error;
};

TEST_F(TagListTest, MalformedTextFailsAndLeavesTheListAsItWas)
{
    // Four characters long (tag, type, length, "1"), so the faulty record starts at character 5 as
    // record 2, the position the error description must name.
    const QString good = R({6, 0, 1}, "1");
    // The error number tells the kind of fault. Text that ends early or has an unknown frame code
    // is InvalidCall, content that cannot be read as its type is TypeMismatch, and too much
    // content is Overflow. "000000001" overflows although its value is 1, because the digits are
    // counted. A text length of thirty nines is reported like any other text cut short.
    const MalformedCase cases[] = {
        {"tag without type", R({6}), LbxError::InvalidCall},
        {"missing length character", R({6, 0}), LbxError::InvalidCall},
        {"missing text length digits", R({26, 4, 2}, "1"), LbxError::InvalidCall},
        {"missing byte", R({5, 6}), LbxError::InvalidCall},
        {"hex digits cut short", R({6, 0, 3}, "1"), LbxError::InvalidCall},
        {"number cut short", R({2, 5, 4}, "85."), LbxError::InvalidCall},
        {"text cut short", R({26, 4, 1}, "5abc"), LbxError::InvalidCall},
        {"text length past the end", R({26, 4, 9}, "999999999ab"), LbxError::InvalidCall},
        {"huge text length", R({26, 4, 30}, QString(30, u'9')), LbxError::InvalidCall},
        {"unknown type 7", R({6, 7, 1}, "1"), LbxError::InvalidCall},
        {"unknown type 200", R({6, 200}), LbxError::InvalidCall},
        {"frame character outside the code page", QString(QChar(0x0100)) + R({1, 1}, "0"), LbxError::InvalidCall},
        {"bad hex digit", R({6, 0, 2}, "1G"), LbxError::TypeMismatch},
        {"hex with a sign", R({6, 1, 2}, "-1"), LbxError::TypeMismatch},
        {"empty hex", R({6, 0, 0}), LbxError::TypeMismatch},
        {"nine hex digits", R({67, 1, 9}, "000000001"), LbxError::Overflow},
        {"bad text length digit", R({26, 4, 1}, "x"), LbxError::TypeMismatch},
        {"empty text length", R({26, 4, 0}), LbxError::TypeMismatch},
        {"bad number", R({2, 5, 3}, "1.x"), LbxError::TypeMismatch},
        {"two decimal points", R({2, 5, 5}, "1.2,3"), LbxError::TypeMismatch},
        {"empty number", R({2, 5, 0}), LbxError::TypeMismatch},
        {"number too large", R({2, 5, 6}, "1E+400"), LbxError::Overflow},
        {"not a number", R({2, 5, 3}, "nan"), LbxError::TypeMismatch},
        {"bad date", R({73, 8, 5}, "hello"), LbxError::TypeMismatch},
        {"impossible date", R({73, 8, 10}, "2024-02-30"), LbxError::TypeMismatch},
        {"empty date", R({73, 8, 0}), LbxError::TypeMismatch},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.name);
        TagList list;
        list.AddTag(99, Variant(true));
        try {
            list.DeSerialise(good + c.text);
            // ADD_FAILURE lets the loop go on, so one wrong case does not hide the others.
            ADD_FAILURE() << "decoded " << list.Count() << " entries";
        } catch (const LbxError& error) {
            EXPECT_EQ(error.Number(), c.error) << error.Description().toStdString();
            EXPECT_TRUE(error.Description().startsWith(QStringLiteral("DeSerialise error")))
                << error.Description().toStdString();
            EXPECT_TRUE(error.Description().contains(QStringLiteral("record 2 at character 5")))
                << error.Description().toStdString();
        }
        // Only the entry added beforehand remains. The good first record is dropped too, so a
        // failed decode adds nothing at all.
        EXPECT_EQ(list.Count(), 1);
    }
}

TEST_F(TagListTest, CutOrDamagedTextNeverGivesAHalfResult)
{
    TagList source;
    source.AddTag(2, Variant(85.6));
    source.AddTag(26, Variant("abc"));
    source.AddTag(6, I16(-1));
    source.AddTag(67, I32(123456));
    source.AddTag(73, DateAt(2024, 3, 5, 14, 30));
    source.AddTag(4, Variant(true));
    source.AddEmptyTag(10);
    const QString text = source.Serialise();

    // Every prefix either ends on a record boundary or fails as a whole.
    int complete = 0;
    // The upper end is included, so the uncut text is tried as well.
    for (qsizetype length = 0; length <= text.size(); ++length) {
        TagList list;
        try {
            list.DeSerialise(text.left(length));
            ++complete;
        } catch (const LbxError&) {
            EXPECT_EQ(list.Count(), 0) << length;
        }
    }
    EXPECT_EQ(complete, 8); // the empty text and the seven record ends

    // Any one damaged character decodes or fails cleanly.
    for (qsizetype position = 0; position < text.size(); ++position) {
        // The first six codes are valid record types, so damage can turn one kind of record into
        // another. The others are a comma, the digit 9, the letter F and the last code of the
        // page, which upset numbers, lengths and hex.
        for (const int code : {0, 1, 4, 5, 8, 9, 44, 57, 70, 255}) {
            QString damaged = text;
            damaged[position] = Windows1252::CharOf(code);
            TagList list;
            try {
                // Damaged text may still decode to other values, so success is not checked
                // further. Any exception other than LbxError leaves the try block and fails the
                // test.
                list.DeSerialise(damaged);
            } catch (const LbxError&) {
                EXPECT_EQ(list.Count(), 0);
            }
        }
    }
}

// An entry that AddTag accepts but that has no record form, with the error Serialise must raise
// for it.
struct UnwritableCase
{
    const char* name;
    qint16 tag;
    Variant value;
    int error;
};

TEST_F(TagListTest, SerialiseRefusesWhatTheTextFormCannotHold)
{
    // A tag is written as one code-page character, so only 0 to 255 fit. Objects, error values and
    // arrays have no record type, and NaN and infinities have no decimal text. Day 3,000,000 after
    // 1899-12-30 falls in the year 10113, beyond a four-digit year.
    const UnwritableCase cases[] = {
        {"tag 256", 256, Variant(true), LbxError::InvalidCall},
        {"negative tag", -1, Variant(true), LbxError::InvalidCall},
        {"object", 5, Variant(std::make_shared<VariantObject>()), LbxError::TypeMismatch},
        {"error value", 5, Variant::Error(13), LbxError::TypeMismatch},
        {"array", 5, Variant::FromArray({Variant(1.0)}), LbxError::TypeMismatch},
        {"NaN", 5, Variant(std::numeric_limits<double>::quiet_NaN()), LbxError::Overflow},
        {"infinite single", 5, Variant(std::numeric_limits<float>::infinity()), LbxError::Overflow},
        {"date beyond 9999", 73, Variant::FromDate(3e6), LbxError::Overflow},
    };
    for (const UnwritableCase& c : cases) {
        SCOPED_TRACE(c.name);
        TagList list;
        // A writable first entry makes the faulty one number 2, so the description has to name the
        // real position and not just the first.
        list.AddTag(6, I16(1));
        list.AddTag(c.tag, c.value);
        try {
            // The refusal comes here and not in AddTag, so a list can hold such a value in memory
            // and fails only when it is turned into text.
            list.Serialise();
            ADD_FAILURE() << "serialised";
        } catch (const LbxError& error) {
            EXPECT_EQ(error.Number(), c.error);
            EXPECT_TRUE(error.Description().contains(QStringLiteral("entry 2"))) << error.Description().toStdString();
        }
    }
}

} // namespace
