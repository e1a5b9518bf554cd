// Text comparisons, padding, capitalising, character classes, number parsing and byte copying.
#include "foundation/TextHelpers.h"
#include "ErrorNumber.h"

#include "foundation/LbxError.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

// The number of the LbxError that the call throws, or 0 when it throws none.
} // namespace

// Only case is folded: a trailing space still makes two texts differ.
TEST(TextHelpers, ComparisonsIgnoreCaseOnly)
{
    const struct
    {
        QString a;
        QString b;
        bool same;
    } cases[] = {
        {"abc", "ABC", true},
        {QStringLiteral("\u00E9mile"), QStringLiteral("\u00C9MILE"), true}, // letters beyond ASCII fold too
        {"", "", true},
        {"abc", "abd", false},
        {"abc", "abc ", false},
        {"a", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RUtils::SameText(c.a, c.b), c.same) << c.a.toStdString() << " / " << c.b.toStdString();
}

// An empty part matches at both ends, even in an empty text, while a part longer than the text
// matches at neither. "abcabc" with "ABC" shows that both answers can be true for one text.
TEST(TextHelpers, StartsAndEndsWithText)
{
    const struct
    {
        QString text;
        QString part;
        bool starts;
        bool ends;
    } cases[] = {
        {"Visitor", "vis", true, false}, {"Vi", "Visitor", false, false},
        {"Visitor", "", true, true},     {"", "", true, true},
        {"", "x", false, false},         {"Report.BNL", ".bnl", false, true},
        {"abcabc", "ABC", true, true},   {"Visitor", "isi", false, false},
        {"bnl", "x.bnl", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RUtils::StartsWithText(c.text, c.part), c.starts)
            << c.text.toStdString() << " / " << c.part.toStdString();
        EXPECT_EQ(RUtils::EndsWithText(c.text, c.part), c.ends)
            << c.text.toStdString() << " / " << c.part.toStdString();
    }
}

TEST(TextHelpers, AppendWithCommaSeparatesOnlyNonEmptyLists)
{
    QString list;
    RUtils::AppendWithComma(list, "a");
    RUtils::AppendWithComma(list, "b");
    RUtils::AppendWithComma(list, "c");
    EXPECT_EQ(list, "a, b, c");

    // An empty item still gets its separator; an empty list takes the item as it is.
    RUtils::AppendWithComma(list, "");
    EXPECT_EQ(list, "a, b, c, ");
    QString empty;
    // What counts is whether the list is empty so far, not how many items were added. After "" the
    // list is still empty, so "x" arrives without a leading comma.
    RUtils::AppendWithComma(empty, "");
    RUtils::AppendWithComma(empty, "x");
    EXPECT_EQ(empty, "x");
}

// Each bar is replaced on its own, so "||" gives two line ends and thus a blank line between the
// texts.
TEST(TextHelpers, PipesBecomeCarriageReturnLineFeed)
{
    EXPECT_EQ(RUtils::PipesToNewLines("Saved.|Print now?||Yes"), "Saved.\r\nPrint now?\r\n\r\nYes");
    EXPECT_EQ(RUtils::PipesToNewLines("no bars"), "no bars");
    EXPECT_EQ(RUtils::PipesToNewLines("|"), "\r\n");
}

// The length is the total width wanted, not the number of characters to add: "7" at length 3 gets
// two zeros. Of a longer pad only the first character is repeated, so "ab" at length 4 with "xyz"
// becomes "xxab" or "abxx".
TEST(TextHelpers, PaddingUsesTheFirstPadCharacterAndNeverCuts)
{
    const struct
    {
        QString text;
        int length;
        QString pad;
        QString left;
        QString right;
    } cases[] = {
        {"7", 3, "0", "007", "700"},     {"12345", 3, "0", "12345", "12345"}, {"ab", 4, "xyz", "xxab", "abxx"},
        {"", 2, "*", "**", "**"},        {"ab", 2, "", "ab", "ab"}, // no padding needed, so an empty pad is fine
        {"ab", -5, "", "ab", "ab"},                                 // a negative length never pads
        {"ab", -32768, "0", "ab", "ab"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RUtils::PadLeft(c.text, c.length, c.pad), c.left) << c.text.toStdString() << " " << c.length;
        EXPECT_EQ(RUtils::PadRight(c.text, c.length, c.pad), c.right) << c.text.toStdString() << " " << c.length;
    }
    // The largest length that a 16-bit value can hold still works.
    EXPECT_EQ(RUtils::PadLeft("x", 32767, "0").size(), 32767);
}

// An empty pad is an error only when something has to be added: "ab" fails at length 3, but passes
// at length 2 in the test above.
TEST(TextHelpers, PaddingFailures)
{
    EXPECT_EQ(ErrorNumberOf([] { RUtils::PadLeft("ab", 3, ""); }), LbxError::InvalidCall);
    EXPECT_EQ(ErrorNumberOf([] { RUtils::PadRight("ab", 3, ""); }), LbxError::InvalidCall);
    // The length is a 16-bit value.
    EXPECT_EQ(ErrorNumberOf([] { RUtils::PadLeft("ab", 32768, "0"); }), LbxError::Overflow);
    // One below the lowest 16-bit value. The limit itself, -32768, is accepted and simply adds
    // nothing.
    EXPECT_EQ(ErrorNumberOf([] { RUtils::PadRight("ab", -32769, "0"); }), LbxError::Overflow);
}

// A letter is raised at the start and after a space, comma, full stop or apostrophe. A hyphen does
// not count, so "smith-jones" becomes "Smith-jones". Capitals already inside a word stay, as in
// "McDONALD".
TEST(TextHelpers, ProperCaseCapitalisesAfterSeparatorsAndNeverLowers)
{
    const struct
    {
        QString text;
        QString expected;
    } cases[] = {
        {"john smith-jones", "John Smith-jones"},
        {"mcDONALD o'neil", "McDONALD O'Neil"},
        {"j.r.r. tolkien", "J.R.R. Tolkien"},
        {"smith,john", "Smith,John"},
        {"  x", "  X"},
        {"a..b", "A..B"},
        {QStringLiteral("\u00E9lan vital"), QStringLiteral("\u00C9lan Vital")},
        {"", ""},
    };
    for (const auto& c : cases) {
        // The function changes its argument as well as returning the result, so it needs a copy of
        // the constant table entry.
        QString text = c.text;
        EXPECT_EQ(RUtils::ProperCase(text), c.expected) << c.text.toStdString();
        EXPECT_EQ(text, c.expected) << "the argument itself is changed";
    }
}

// The signs @, [, ` and { stand directly beside the ASCII letter ranges, so a range that is one
// too wide would let them through. Accented letters are dropped, not turned into their base
// letter.
TEST(TextHelpers, LettersOnlyKeepsAsciiLettersInOrder)
{
    EXPECT_EQ(RUtils::LettersOnly(QStringLiteral("a1-B \u00E9_c@[`{Z")), "aBcZ");
    EXPECT_EQ(RUtils::LettersOnly("2024"), "");
    EXPECT_EQ(RUtils::LettersOnly(""), "");
}

TEST(TextHelpers, TrimAtNullCutsAtTheFirstNul)
{
    const QString path = "/home/desk/Passes/";
    EXPECT_EQ(UTIL::TrimAtNull(path + QString(5, QChar(0))), path);
    // The text after the first NUL is lost even though more letters follow. The NUL is added as a
    // QChar because a plain literal would already end there when it is converted to QString.
    EXPECT_EQ(UTIL::TrimAtNull(QString("ab") + QChar(0) + "cd" + QChar(0)), "ab");
    EXPECT_EQ(UTIL::TrimAtNull(QString(QChar(0)) + "ab"), "");
    EXPECT_EQ(UTIL::TrimAtNull("abc"), "abc");
}

// The letter and digit tests ignore what follows the first character, so "9x" counts as a digit.
// The identifier test accepts whatever either of those accepts, plus a text that is exactly one
// underscore.
TEST(TextHelpers, CharacterClassesAreAsciiAndLookAtTheFirstCharacter)
{
    const struct
    {
        QString text;
        bool letter;
        bool digit;
        bool identifier;
    } cases[] = {
        {"", false, false, false},
        {"a", true, false, true},
        {"Z", true, false, true},
        {"x9", true, false, true},
        {"9x", false, true, true},
        {"0", false, true, true},
        {"_", false, false, true},
        {"__", false, false, false}, // the underscore test compares the whole text
        {"_a", false, false, false},
        {QStringLiteral("\u00E9"), false, false, false},
        {QStringLiteral("\u0663"), false, false, false}, // an Arabic-Indic digit is no digit
        // The neighbours of the letter and digit ranges.
        {"@", false, false, false},
        {"[", false, false, false},
        {"`", false, false, false},
        {"{", false, false, false},
        {"/", false, false, false},
        {":", false, false, false},
        {" a", false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UTIL::IsLetterChar(c.text), c.letter) << c.text.toStdString();
        EXPECT_EQ(UTIL::IsDigitChar(c.text), c.digit) << c.text.toStdString();
        EXPECT_EQ(RUtils::IsIdentifierChar(c.text), c.identifier) << c.text.toStdString();
    }
}

// Positions count from 1, and on success the position ends just behind the last digit. In
// "/site=42" the 4 is character 7 and the 2 is character 8, so reading from 7 gives 42 and leaves
// 9. Reading stops at the first character that is not an ASCII digit. A start beyond the end is no
// error: it gives 0 and leaves the position alone.
TEST(TextHelpers, ParseSignedIntegerReadsAndMovesThePosition)
{
    const struct
    {
        QString text;
        int start;
        qint32 value;
        int position;
    } cases[] = {
        {"/site=42", 7, 42, 9},
        {"/site=42", 1, 0, 1}, // no sign and no digit: 0, position kept
        {"+12", 1, 12, 4},
        {"-7;", 1, -7, 3},
        {"12 34", 1, 12, 3},
        {"007", 1, 7, 4},
        {"2147483647", 1, std::numeric_limits<qint32>::max(), 11},
        {"x-2147483648", 2, std::numeric_limits<qint32>::min(), 13},
        {"00000000000000000001", 1, 1, 21}, // many digits, small value
        {"abc", 4, 0, 4},                   // just past the end
        {"abc", 100, 0, 100},
        {QStringLiteral("\u0663"), 1, 0, 1},
    };
    for (const auto& c : cases) {
        int position = c.start;
        // A value that no case expects, so a result of 0 proves that the parser wrote it.
        qint32 value = 99;
        UTIL::ParseSignedInteger(c.text, position, value);
        EXPECT_EQ(value, c.value) << c.text.toStdString() << " from " << c.start;
        EXPECT_EQ(position, c.position) << c.text.toStdString() << " from " << c.start;
    }
}

// The position after a failure tells how far the reading got. A lone sign is already consumed, so
// "x-" from 2 stops at 3, and a number that is too large is consumed to its last digit, so the ten
// digits of 2147483648 leave 11. A start that is itself out of range stays as it was: below 1 it
// is an invalid call, above 32767 an overflow.
TEST(TextHelpers, ParseSignedIntegerFailures)
{
    const struct
    {
        QString text;
        int start;
        int error;
        int position; // where the position stands after the failure
    } cases[] = {
        {"x-", 2, LbxError::TypeMismatch, 3},
        {"+a", 1, LbxError::TypeMismatch, 2},
        {"2147483648", 1, LbxError::Overflow, 11},
        {"-2147483649;", 1, LbxError::Overflow, 12},
        {"99999999999999999999", 1, LbxError::Overflow, 21},
        {"1", 0, LbxError::InvalidCall, 0},
        {"1", -3, LbxError::InvalidCall, -3},
        {"1", 32768, LbxError::Overflow, 32768},
        {QString(40000, u'0'), 1, LbxError::Overflow, 32767}, // positions are 16-bit values
    };
    for (const auto& c : cases) {
        int position = c.start;
        qint32 value = 99;
        // The lambda captures by reference so that the position and value can be examined after
        // the exception.
        EXPECT_EQ(ErrorNumberOf([&] { UTIL::ParseSignedInteger(c.text, position, value); }), c.error)
            << c.text.toStdString() << " from " << c.start;
        EXPECT_EQ(position, c.position) << c.text.toStdString();
        EXPECT_EQ(value, 99) << "the value is not written on failure";
    }
}

// At most one byte less than the buffer's size is copied, and no terminator is written: "ab" over
// six X leaves "abXXXX". A caller who needs a terminated text must therefore fill the buffer with
// zeros first. Buffers of one byte or none stay unchanged. Each character becomes a single byte,
// with "?" for one that has no code.
TEST(TextHelpers, StringToBytesLeavesTheLastByteAndTheRestAlone)
{
    const struct
    {
        QByteArray before;
        QString text;
        // Expected bytes that contain a NUL are built with an explicit size, because QByteArray
        // would otherwise stop at the NUL.
        QByteArray after;
    } cases[] = {
        {QByteArray(4, '\0'), "abcdef", QByteArray("abc\0", 4)},
        {"XXXXXX", "ab", "abXXXX"},
        {"XXX", "", "XXX"},
        {QByteArray(3, '\0'), QStringLiteral("\u20AC\u00E9"), QByteArray("\x80\xE9\0", 3)},
        {"XX", QStringLiteral("\u03A9"), "?X"}, // a character that the code page lacks
        {"X", "abc", "X"},
        {QByteArray(), "abc", QByteArray()},
    };
    for (const auto& c : cases) {
        QByteArray bytes = c.before;
        UTIL::StringToBytes(bytes, c.text);
        EXPECT_EQ(bytes, c.after) << c.text.toStdString();
    }

    // A font's 32-byte face name: at most 31 characters and always a terminating zero.
    QByteArray faceName(32, '\0');
    UTIL::StringToBytes(faceName, QString(40, u'W'));
    // The last zero is the one from the fill, since the copy stops after 31 of the 40 letters.
    EXPECT_EQ(faceName, QByteArray(31, 'W') + QByteArray(1, '\0'));
}

// A key that may pass comes back unchanged and a refused one becomes 0. The codes 8 and 9 are
// backspace and tab; carriage return, 13, is refused. The signs / and : are the direct neighbours
// of the digits, and 0x0663 is a digit outside ASCII.
TEST(TextHelpers, FilterDigitKeyKeepsDigitsBackspaceAndTab)
{
    const struct
    {
        int key;
        int result;
    } cases[] = {
        {'a', 0}, {'5', '5'}, {'0', '0'}, {'9', '9'}, {8, 8}, {9, 9},      {'/', 0},
        {':', 0}, {13, 0},    {10, 0},    {7, 0},     {0, 0}, {0x0663, 0}, {-1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LbxUtils::FilterDigitKey(c.key), c.result) << c.key;
}

// It is not enough that a variant is of the object kind: the reference inside must also be set.
// Other kinds give false and raise no error, even Null and error values.
TEST(TextHelpers, IsAssignedTellsSetObjectReferences)
{
    EXPECT_TRUE(RUtils::IsAssigned(Variant(std::make_shared<VariantObject>())));
    EXPECT_FALSE(RUtils::IsAssigned(Variant(std::shared_ptr<VariantObject>())));
    for (const Variant& value : {Variant(), Variant::Null(), Variant(qint32(1)), Variant("object"), Variant::Error(91),
                                 Variant::FromArray({Variant(qint32(1))})})
        EXPECT_FALSE(RUtils::IsAssigned(value));

    // The same question asked of bare pointers, shared and raw, without a variant around them.
    const auto object = std::make_shared<VariantObject>();
    EXPECT_TRUE(RUtils::IsAssigned(object));
    EXPECT_TRUE(RUtils::IsAssigned(object.get()));
    EXPECT_FALSE(RUtils::IsAssigned(std::shared_ptr<VariantObject>()));
    // The cast gives the null a type, so a raw object pointer is what gets passed.
    EXPECT_FALSE(RUtils::IsAssigned(static_cast<VariantObject*>(nullptr)));
}

// The length counts UTF-16 units, and a cut that would fall inside a surrogate pair moves back to
// before it. A negative length gives an empty text.
TEST(TextHelpers, LeftWholeNeverPartsACharacter)
{
    // This character lies beyond U+FFFF and takes two units. In "ab" + clef + "c" they are units 3
    // and 4, so length 3 keeps only "ab" while length 4 keeps the clef whole.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    const struct
    {
        QString text;
        qsizetype length;
        QString kept;
    } cases[] = {
        {"abcdef", 4, "abcd"},
        {"abc", 4, "abc"},
        {"abc", 0, ""},
        {"ab" + clef + "c", 3, "ab"},
        {"ab" + clef + "c", 4, "ab" + clef},
        {clef, 1, ""},
        {"x", -1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RUtils::LeftWhole(c.text, c.length), c.kept) << c.text.toStdString() << " " << c.length;
}
