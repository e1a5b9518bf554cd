// The text list: splitting and joining, case-insensitive search, insertion and removal, growth,
// the five-digit encoding (round trip and refusal of malformed input) and Windows-1252 files.
#include "foundation/StringList.h"
#include "ErrorNumber.h"
#include "foundation/LbxError.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Fills the list through Add, one string at a time, so the tests that use it also depend on Add
// keeping the order.
StringList ListOf(const QStringList& strings)
{
    StringList list;
    for (const QString& s : strings)
        list.Add(s);
    return list;
}

// Positions in the list run from 1 to Count. The copy is a QStringList so that whole contents can
// be compared at once.
QStringList StringsOf(const StringList& list)
{
    QStringList strings;
    for (int i = 1; i <= list.Count(); ++i)
        strings.append(list.Items(i));
    return strings;
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed when the QFile goes out of scope, so the bytes can be read back as soon as
// this returns.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(StringListTest, SplitsCommaListsKeepingEveryItemAsWritten)
{
    struct Case
    {
        QString text;
        QStringList strings;
    };
    // A comma ends an item, and nothing after the last comma means no further item: "a," gives one
    // item and "," gives one empty item. Spaces are kept, and quotes do not protect a comma.
    const Case cases[] = {
        {QStringLiteral("a,,b"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("a,"), {QStringLiteral("a")}},
        {QString(), {}},
        {QStringLiteral(" ,b"), {QStringLiteral(" "), QStringLiteral("b")}},
        {QStringLiteral(",a"), {QString(), QStringLiteral("a")}},
        {QStringLiteral("\"x,y\""), {QStringLiteral("\"x"), QStringLiteral("y\"")}},
        {QStringLiteral(","), {QString()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        StringList list;
        list.AddFromCommaList(c.text);
        EXPECT_EQ(StringsOf(list), c.strings);
    }
}

TEST(StringListTest, SplitsLinesAtCarriageReturnLineFeedOnly)
{
    struct Case
    {
        QString text;
        QStringList strings;
    };
    // Only the pair of carriage return and line feed ends a line; either one alone stays inside
    // the item. A pair at the very end adds no empty item, while the two leading pairs in the
    // fifth case give two empty items.
    const Case cases[] = {
        {QStringLiteral("a\r\nb\r\n"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\r\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\nb\n"), {QStringLiteral("a\nb\n")}},
        {QStringLiteral("a\rb"), {QStringLiteral("a\rb")}},
        {QStringLiteral("\r\n\r\nx"), {QString(), QString(), QStringLiteral("x")}},
        {QString(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The list starts with an item to show that the split lines are appended and do not
        // replace it.
        StringList list = ListOf({QStringLiteral("first")});
        list.AddFromString(c.text);
        EXPECT_EQ(StringsOf(list), QStringList{QStringLiteral("first")} + c.strings);
    }
}

TEST(StringListTest, JoinsAsCommaListAndText)
{
    struct Case
    {
        QStringList strings;
        QString pretty;
        QString plain;
        QString text;
    };
    // The spaced form loses an empty first item, so an empty string and "a" give just "a", where
    // the plain form gives ",a". An empty item in the middle keeps its separators in both. Text
    // ends every item with a line end, the last one too.
    const Case cases[] = {
        {{QStringLiteral("a"), QString(), QStringLiteral("b")},
         QStringLiteral("a, , b"),
         QStringLiteral("a,,b"),
         QStringLiteral("a\r\n\r\nb\r\n")},
        {{QString(), QStringLiteral("a")}, QStringLiteral("a"), QStringLiteral(",a"), QStringLiteral("\r\na\r\n")},
        {{QStringLiteral("x")}, QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x\r\n")},
        {{}, QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain.toStdString());
        const StringList list = ListOf(c.strings);
        EXPECT_EQ(list.AsCommaList(), c.pretty);
        EXPECT_EQ(list.AsCommaList(false), c.plain);
        EXPECT_EQ(list.Text(), c.text);
    }
}

TEST(StringListTest, SearchesIgnoreCase)
{
    StringList list = ListOf({QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("ALPHA")});
    // The first and third items both match; the lower position is returned. A trailing space, as
    // in the third search, prevents a match.
    EXPECT_EQ(list.Find(QStringLiteral("alpha")), 1);
    EXPECT_EQ(list.Find(QStringLiteral("BETA")), 2);
    EXPECT_EQ(list.Find(QStringLiteral("alpha ")), -1);
    EXPECT_TRUE(list.IsPresent(QStringLiteral("Beta")));
    EXPECT_FALSE(list.AddIfUnique(QStringLiteral("bEtA")));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.AddIfUnique(QStringLiteral("gamma")));
    EXPECT_EQ(list.Items(4), QStringLiteral("gamma"));
}

TEST(StringListTest, InsertAndRemoveMoveTheOtherItems)
{
    StringList list = ListOf({QStringLiteral("a"), QStringLiteral("b")});
    // Position 3 in a list of two is Count + 1, the highest allowed, and appends.
    list.Insert(QStringLiteral("end"), 3);
    list.Insert(QStringLiteral("start"), 1);
    EXPECT_EQ(StringsOf(list),
              (QStringList{QStringLiteral("start"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("end")}));
    // Removing from the back first leaves the earlier positions as they were, so 2 still names
    // "a".
    list.Remove(4);
    list.Remove(2);
    EXPECT_EQ(StringsOf(list), (QStringList{QStringLiteral("start"), QStringLiteral("b")}));
    list.SetItems(2, QStringLiteral("B"));
    EXPECT_EQ(list.Items(2), QStringLiteral("B"));
}

TEST(StringListTest, RefusesIndexesOutsideTheItems)
{
    StringList list = ListOf({QStringLiteral("a"), QStringLiteral("b")});
    struct Case
    {
        const char* name;
        std::function<void()> action;
    };
    // With two items, reading, writing and removing are refused from 3 on, but inserting only from
    // 4, as 3 would append.
    const Case cases[] = {
        {"read 0", [&] { list.Items(0); }},
        {"read past count", [&] { list.Items(3); }},
        {"write past count", [&] { list.SetItems(3, QString()); }},
        {"insert at 0", [&] { list.Insert(QString(), 0); }},
        {"insert past count + 1", [&] { list.Insert(QString(), 4); }},
        {"remove past count", [&] { list.Remove(3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorNumberOf(c.action), LbxError::SubscriptOutOfRange);
    }
    EXPECT_EQ(StringsOf(list), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(StringListTest, GrowthClearAndOverflow)
{
    StringList list;
    for (int i = 1; i <= 11; ++i)
        list.Add(QString::number(i));
    // The eleventh item no longer fits the first 10 slots, and the list grows to 11 + 10 = 21.
    // Clear drops the items but keeps the slots.
    EXPECT_EQ(list.UpperBound(), 21);
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.UpperBound(), 21);

    // A text of more lines than the list can take is refused whole.
    QString lines;
    for (int i = 0; i < 32758; ++i)
        lines += QStringLiteral("x\r\n");
    list.Add(QStringLiteral("kept"));
    EXPECT_EQ(ErrorNumberOf([&] { list.AddFromString(lines); }), LbxError::Overflow);
    EXPECT_EQ(StringsOf(list), QStringList{QStringLiteral("kept")});
    // Each line takes 3 characters, so this drops two lines and leaves 32756. With "kept" that
    // makes 32757 items, and ten more slots on growth make 32767, the largest signed 16-bit
    // number.
    lines.chop(3 * 2);
    list.AddFromString(lines);
    EXPECT_EQ(list.Count(), 32757);
}

TEST(StringListTest, CopyAndAddFromStringListAppend)
{
    StringList target = ListOf({QStringLiteral("x"), QStringLiteral("y")});
    const StringList source = ListOf({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // Despite its name, Copy appends unless its second argument is true: 2 + 3 items give 5. With
    // true the old items go first.
    target.Copy(source);
    EXPECT_EQ(target.Count(), 5);
    EXPECT_EQ(target.Items(1), QStringLiteral("x"));
    EXPECT_EQ(target.Items(5), QStringLiteral("3"));
    target.Copy(source, true);
    EXPECT_EQ(StringsOf(target), StringsOf(source));
    // Source and target are the same list here. The number of items to add must be fixed before
    // the first is added, or the loop would chase its own growth; 3 items become 6.
    target.AddFromStringList(target);
    EXPECT_EQ(target.Count(), 6);
    EXPECT_EQ(target.Items(4), QStringLiteral("1"));
}

TEST(StringListTest, EncodesInTheFiveDigitForm)
{
    // The parts are 00002 for the number of strings, 00002 and "ab" for the first string, and
    // 00000 for the empty second one.
    EXPECT_EQ(ListOf({QStringLiteral("ab"), QString()}).Encode(), QStringLiteral("0000200002ab00000"));
    EXPECT_EQ(StringList().Encode(), QStringLiteral("00000"));

    QString empty = QStringLiteral("00000");
    StringList list;
    // Decode takes its text by reference and cuts off what it has read, here the whole of it.
    list.Decode(empty);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(empty.isEmpty());
}

TEST(StringListTest, EncodingRoundTrips)
{
    // Strings such as "00005" look like length fields, and others hold commas or line ends, so
    // decoding must go by the counted length alone. 99999 characters is the most a five-digit
    // length can state.
    const QStringList cases[] = {
        {},
        {QString()},
        {QStringLiteral("00005"), QStringLiteral("12345abc"), QString()},
        {QStringLiteral("a,b\r\nc"), QStringLiteral("  "), QStringLiteral("é€\U0001F600")},
        {QString(99999, u'z'), QStringLiteral("after")},
    };
    for (const QStringList& strings : cases) {
        SCOPED_TRACE(strings.size());
        QString encoded = ListOf(strings).Encode();
        // The two items already there must stay in front, since Decode appends.
        StringList decoded = ListOf({QStringLiteral("p"), QStringLiteral("q")});
        decoded.Decode(encoded);
        EXPECT_EQ(StringsOf(decoded), QStringList({QStringLiteral("p"), QStringLiteral("q")}) + strings);
        EXPECT_TRUE(encoded.isEmpty());
    }
}

TEST(StringListTest, DecodeLeavesWhatFollowsTheEncoding)
{
    // Encodings can be chained without a separator because each states its own length. The first
    // Decode stops before the second encoding, and the second before "tail".
    QString text = ListOf({QStringLiteral("one")}).Encode() +
                   ListOf({QStringLiteral("two"), QStringLiteral("three")}).Encode() + QStringLiteral("tail");
    StringList first;
    first.Decode(text);
    StringList second;
    second.Decode(text);
    EXPECT_EQ(StringsOf(first), QStringList{QStringLiteral("one")});
    EXPECT_EQ(StringsOf(second), (QStringList{QStringLiteral("two"), QStringLiteral("three")}));
    EXPECT_EQ(text, QStringLiteral("tail"));
}

TEST(StringListTest, DecodeRefusesMalformedInputAndChangesNothing)
{
    struct Case
    {
        QString text;
        int error;
    };
    // This text is well formed, with 32758 empty strings of five digits each, so it is refused for
    // its count and not for its form.
    QString tooMany = QStringLiteral("32758");
    for (int i = 0; i < 32758; ++i)
        tooMany += QStringLiteral("00000");
    // A field must be five digits. Ordinary number conversion would take the leading space or
    // minus sign of " 0001" and "-0001", so it is not enough as a check. In "000010000+abc" the
    // length field is "0000+".
    const Case cases[] = {
        {QStringLiteral("0000"), 0}, // too short: ignored
        {QStringLiteral("0000x"), LbxError::TypeMismatch},
        {QStringLiteral(" 0001"), LbxError::TypeMismatch},
        {QStringLiteral("-0001"), LbxError::TypeMismatch},
        {QStringLiteral("00001"), LbxError::TypeMismatch},           // count without strings
        {QStringLiteral("000010003"), LbxError::TypeMismatch},       // length field cut short
        {QStringLiteral("0000100005abc"), LbxError::TypeMismatch},   // string cut short
        {QStringLiteral("0000200001a0000"), LbxError::TypeMismatch}, // second string cut short
        {QStringLiteral("000010000+abc"), LbxError::TypeMismatch},
        {tooMany, LbxError::Overflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.left(20).toStdString());
        StringList list = ListOf({QStringLiteral("kept")});
        // Decode may change its argument, so it gets a copy, which is compared with the original
        // below.
        QString text = c.text;
        EXPECT_EQ(ErrorNumberOf([&] { list.Decode(text); }), c.error);
        // Strings decoded before the fault is found must not reach the list: in the case with two
        // strings, the first one, "a", is complete.
        EXPECT_EQ(StringsOf(list), QStringList{QStringLiteral("kept")});
        EXPECT_EQ(text, c.text);
    }
}

TEST(StringListTest, EncodeRefusesAStringTooLongForItsLengthField)
{
    // 100000 needs six digits, one more than the field has; the round trip above covers 99999.
    const StringList list = ListOf({QString(100000, u'z')});
    EXPECT_EQ(ErrorNumberOf([&] { list.Encode(); }), LbxError::Overflow);
}

TEST(StringListTest, SavesWindows1252WithCarriageReturnLineFeed)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("list.txt"));
    // The old content is longer than the 14 bytes saved below, so any of it left behind would show
    // in the comparison.
    WriteBytes(path, QByteArray(100, 'o'));

    const StringList list = ListOf({QStringLiteral("héllo €"), QString(), QStringLiteral("x")});
    EXPECT_TRUE(list.SaveToFile(path));
    // In Windows-1252 é is the single byte E9 and the euro sign the single byte 80.
    EXPECT_EQ(ReadBytes(path), QByteArray("h\xE9llo \x80\r\n\r\nx\r\n"));

    StringList loaded = ListOf({QStringLiteral("before")});
    // Loading appends as well, so "before" stays the first item.
    EXPECT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ(StringsOf(loaded), QStringList{QStringLiteral("before")} + StringsOf(list));

    EXPECT_TRUE(StringList().SaveToFile(path));
    EXPECT_EQ(ReadBytes(path), QByteArray());
}

TEST(StringListTest, LoadsLinesEndedEitherWay)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("lines.txt"));
    struct Case
    {
        QByteArray bytes;
        QStringList strings;
    };
    // Unlike AddFromString, loading splits at a lone line feed or carriage return too, yet counts
    // the two together as one line end. A line end at the close of the file starts no further
    // item, so "\n" gives one empty item and an empty file none.
    const Case cases[] = {
        {"a\nb\r\nc\rd", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}},
        {"a\r\n\r\n", {QStringLiteral("a"), QString()}},
        {"\n", {QString()}},
        {"", {}},
        {"caf\xE9\x80", {QStringLiteral("café€")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        WriteBytes(path, c.bytes);
        StringList list;
        EXPECT_TRUE(list.LoadFromFile(path));
        EXPECT_EQ(StringsOf(list), c.strings);
    }
}

TEST(StringListTest, FileFailures)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    StringList list = ListOf({QStringLiteral("kept")});
    // A missing file is reported by the return value, not by an error, and the list stays as it
    // was.
    EXPECT_FALSE(list.LoadFromFile(folder.filePath(QStringLiteral("missing.txt"))));
    EXPECT_EQ(StringsOf(list), QStringList{QStringLiteral("kept")});
    // Saving into a folder that does not exist throws instead of returning false.
    EXPECT_EQ(ErrorNumberOf([&] { list.SaveToFile(folder.filePath(QStringLiteral("no/such/list.txt"))); }),
              LbxError::PathNotFound);
    // The path names a folder, not a file. Some error must come, but the test does not fix its
    // number.
    EXPECT_NE(ErrorNumberOf([&] { list.SaveToFile(folder.path()); }), 0);
}

} // namespace
