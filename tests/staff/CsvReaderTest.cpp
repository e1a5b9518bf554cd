// The CSV reader: quoted fields with commas, doubled quotes and line breaks, the line each record
// begins on, an open quote, the column names of a header, and the text encodings of a file.
#include "staff/CsvReader.h"

#include <gtest/gtest.h>

namespace {

// The same record is passed to every call and copied into the list, so Next has to replace its
// fields, line and open quote mark rather than add to what the last call left.
QList<CsvReader::Record> ReadAll(const QString& text)
{
    CsvReader reader(text);
    QList<CsvReader::Record> records;
    CsvReader::Record record;
    while (reader.Next(record))
        records << record;
    return records;
}

TEST(CsvReaderTest, RecordsAndTheirLines)
{
    // lines holds the line on which each record begins, counted from 1 in the file and not by
    // records.
    struct Case
    {
        const char* name;
        QString text;
        QList<QStringList> fields;
        QList<qint32> lines;
    };
    const Case cases[] = {
        {"plain, kept as text", "a,b\r\n01234,\r\n", {{"a", "b"}, {"01234", ""}}, {1, 2}},
        {"quoted comma", "\"Smith, J\",x\n", {{"Smith, J", "x"}}, {1}},
        {"doubled quote", "\"say \"\"hi\"\"\",y", {{"say \"hi\"", "y"}}, {1}},
        {"line break inside quotes", "\"one\r\ntwo\",z\nnext,1\n", {{"one\r\ntwo", "z"}, {"next", "1"}}, {1, 3}},
        {"empty lines pass", "a\n\n\r\nb\rc", {{"a"}, {"b"}, {"c"}}, {1, 4, 5}},
        {"quote inside a plain field", "ab\"c,d", {{"ab\"c", "d"}}, {1}},
        {"no final line break", "x,y", {{"x", "y"}}, {1}},
    };
    for (const Case& c : cases) {
        const QList<CsvReader::Record> records = ReadAll(c.text);
        QList<QStringList> fields;
        QList<qint32> lines;
        for (const CsvReader::Record& record : records) {
            fields << record.fields;
            lines << record.line;
            EXPECT_FALSE(record.openQuote) << c.name;
        }
        EXPECT_EQ(fields, c.fields) << c.name;
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

TEST(CsvReaderTest, AQuoteLeftOpenEndsAtTheEndOfItsLine)
{
    const QList<CsvReader::Record> records =
        ReadAll(QStringLiteral("a,b\n\"two\nlines\",x\n\"never closed,c\r\nd,e\n"));
    ASSERT_EQ(records.size(), 4);
    const QList<QStringList> fields{{"a", "b"}, {"two\nlines", "x"}, {"never closed,c"}, {"d", "e"}};
    const QList<qint32> lines{1, 2, 4, 5};
    const QList<bool> open{false, false, true, false};
    for (int k = 0; k < records.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(records.at(k).fields, fields.at(k));
        EXPECT_EQ(records.at(k).line, lines.at(k));
        EXPECT_EQ(records.at(k).openQuote, open.at(k));
    }
}

// The number is the position counted from 1, and a name of blanks counts as empty: the fourth
// becomes F4. Other names lose their outer blanks.
TEST(CsvReaderTest, BlankColumnNamesAreNamedByPosition)
{
    EXPECT_EQ(CsvReader::ColumnNames({"Name", "", " Dept ", "  "}), QStringList({"Name", "F2", "Dept", "F4"}));
}

TEST(CsvReaderTest, TheEncodingsOfAFile)
{
    const QString expected = QStringLiteral("Dvo\u0159\u00e1k,caf\u00e9");
    const QByteArray utf8 = expected.toUtf8();
    // The two bytes are the byte order mark, which tells the reader that the text is UTF-16 and
    // which byte comes first.
    QByteArray utf16le("\xFF\xFE", 2);
    QByteArray utf16be("\xFE\xFF", 2);
    // Writes each character's two bytes in both orders: U+0159 becomes 59 01 in the little-endian
    // text and 01 59 in the big-endian one.
    for (const QChar c : expected) {
        utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    EXPECT_EQ(CsvReader::Decode(utf8), expected);
    EXPECT_EQ(CsvReader::Decode(QByteArray("\xEF\xBB\xBF") + utf8), expected);
    EXPECT_EQ(CsvReader::Decode(utf16le), expected);
    EXPECT_EQ(CsvReader::Decode(utf16be), expected);
    // Not UTF-8: one Windows-1252 character per byte (0xE9 e acute, 0x80 the euro sign).
    EXPECT_EQ(CsvReader::Decode(QByteArray("caf\xE9 \x80", 6)), QStringLiteral("caf\u00e9 \u20ac"));
}

TEST(CsvReaderTest, UnreadableBytesOfAUtf8FileAreReportedByLineAndUtf16WithoutAMarkIsRefused)
{
    // Each ASCII character followed by a zero byte is UTF-16 little-endian without a mark.
    // Dropping the first byte and adding a zero at the end shifts the pairs, which makes the
    // big-endian case below.
    QByteArray utf16;
    for (const char c : QByteArray("Name,Dept\r\nSmith,Sales\r\n"))
        utf16.append(c).append('\0');
    // One valid multi-byte character makes the file UTF-8, and bad bytes are then replaced and
    // their lines listed. Without one, the bytes are read as Windows-1252 and no line is listed. A
    // line is listed once however many bad bytes it has: C0 AF gives two replacement characters
    // but a single 4.
    const struct
    {
        const char* name;
        QByteArray bytes;
        QString text;
        QList<qint32> invalidLines;
        bool refused;
    } cases[] = {
        {"UTF-8 with one bad byte",
         "Name\nM\xC3\xBCller\nBad \xFF here\n",
         "Name\nM\u00fcller\nBad \ufffd here\n",
         {3},
         false},
        {"bad bytes on two lines, CR line ends",
         "\xC3\xA9\r\xFE\r\r\xC0\xAF\r",
         "\u00e9\r\ufffd\r\r\ufffd\ufffd\r",
         {2, 4},
         false},
        {"a cut-off character at the end", "Dvo\xC5\x99\xC3", "Dvo\u0159\ufffd", {1}, false},
        {"no UTF-8 character at all", "caf\xE9\n\x80\n", "caf\u00e9\n\u20ac\n", {}, false},
        {"plain ASCII", "a,b\n", "a,b\n", {}, false},
        {"UTF-16 little-endian without a mark", utf16, "", {}, true},
        {"UTF-16 big-endian without a mark", utf16.mid(1) + '\0', "", {}, true},
    };
    for (const auto& c : cases) {
        const CsvReader::Decoded decoded = CsvReader::DecodeFile(c.bytes);
        EXPECT_EQ(decoded.text, c.text) << c.name;
        EXPECT_EQ(decoded.invalidLines, c.invalidLines) << c.name;
        // A refusal is given as a text, so only whether there is one is compared; a refused file
        // has neither text nor listed lines.
        EXPECT_EQ(!decoded.refusal.isEmpty(), c.refused) << c.name;
    }
}

} // namespace
