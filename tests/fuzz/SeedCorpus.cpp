// Writes the harnesses' seed corpora with the system's own encoders: seed_corpus <folder> fills
// <folder>/<harness>/ with a few small, valid inputs each (records, tag lists, scrambled settings,
// encoded string lists, INI files, saved layouts, expressions and field texts), so that fuzzing
// starts from the formats' real shapes.
#include "foundation/DateSerial.h"
#include "foundation/IniFile.h"
#include "foundation/LoaderScramblers.h"
#include "foundation/StringList.h"
#include "foundation/Windows1252.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Element.h"
#include "layout/ElementFactory.h"
#include "layout/Layout.h"
#include "layout/LayoutFile.h"
#include "layout/MiFareEncodingRun.h"
#include "layout/MiFareKeySettings.h"
#include "layout/SettingsBlocks.h"
#include "layout/TagList.h"
#include "rendering/BarcodeElement.h"
#include "rendering/MagData.h"
#include "rendering/RClipboard.h"
#include "rendering/RenderingElementKinds.h"
#include "rendering/StoredPictureSamples.h"
#include "rendering/TextAttributes.h"
#include "rendering/TextElement.h"
#include "support/NorvaleRecords.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdio>

namespace {

using NorvaleRecords::Bytes;

// Builds each harness's seeds in memory and stores them one file per seed. Each function called
// from main opens a CorpusWriter on a subfolder of its own, makes its inputs with the program's
// encoders or by hand where those would not produce the form, and hands them over as bytes or as
// Windows-1252 text. The functions share no data, so their order in main is free, but the
// application object and the element kinds must be set up before the first of them. A seed that
// cannot be written ends the whole run with exit code 1.
class CorpusWriter
{
public:
    CorpusWriter(const QString& folder, const QString& harness) : m_folder(folder + u'/' + harness)
    {
        // The result is not looked at here: if the folder cannot be made, opening the first file
        // in it fails and Write ends the run.
        QDir().mkpath(m_folder);
    }

    void Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_folder + u'/' + name);
        // Truncate lets a second run replace the seeds of the first, and a repeated name within a
        // harness would do the same to the earlier seed. The file is opened without text mode, so
        // line breaks are stored exactly as given, and a short write counts as a failure.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            std::exit(1);
        }
    }
    void Write(const QString& name, const Bytes& bytes)
    {
        // Goes through the QByteArray overload, so that both kinds of bytes get the same error
        // handling. The cast is needed because QByteArray holds char.
        Write(name, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    }
    // A text as a file holds it: one Windows-1252 byte per character.
    void WriteText(const QString& name, const QString& text) { Write(name, Windows1252::Encode(text)); }

private:
    QString m_folder;
};

void WriteNorvale(const QString& folder)
{
    CorpusWriter out(folder, QStringLiteral("norvale"));
    // Each list has 4 * 4 = 16 entries, one per pixel, and must keep that length if the size
    // passed below changes. The levels mix runs with single pixels, the values mix small steps
    // with jumps such as 4 to 40 and 63 to 0, and the indices stay within 0 to 3 for a palette of
    // four colours.
    const std::vector<std::uint8_t> levels = {0, 0, 0, 0, 0, 5, 15, 1, 1, 1, 1, 1, 3, 0, 7, 7};
    const std::vector<std::uint8_t> values = {0, 1, 2, 3, 4, 40, 41, 41, 41, 63, 0, 2, 4, 6, 8, 10};
    const std::vector<std::uint8_t> indices = {1, 1, 1, 1, 2, 2, 3, 1, 1, 1, 2, 2, 3, 0, 0, 0};
    out.Write(QStringLiteral("run-length"), NorvaleRecords::RunLengthRecord(4, 4, levels));
    out.Write(QStringLiteral("delta"), NorvaleRecords::DeltaRecord(4, 4, values));
    out.Write(QStringLiteral("palette"),
              NorvaleRecords::PaletteRecord(4, 4, {0, 0, 0, 9, 9, 9, 50, 60, 70, 255, 255, 255}, indices));
    // A larger palette picture whose codes widen past 9 bits.
    std::vector<std::uint8_t> gradient;
    for (int i = 0; i < 32 * 32; ++i) {
        // As 7 and 16 have no common factor, every 16 neighbouring pixels in a row use all 16
        // indices. i / 32 moves each row on by one: row 0 starts 0, 7, 14 and row 1 starts 1, 8,
        // 15.
        gradient.push_back(static_cast<std::uint8_t>((i * 7 + i / 32) % 16));
    }
    Bytes palette;
    for (int i = 0; i < 16; ++i) {
        // Three bytes per entry. The largest i is 15, which gives 240 and 15, so both casts keep
        // the value.
        palette.insert(palette.end(), {static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i * 16), 0});
    }
    out.Write(QStringLiteral("palette-widening"), NorvaleRecords::PaletteRecord(32, 32, palette, gradient));
    std::vector<std::uint8_t> ramp;
    for (int i = 0; i < 24 * 8; ++i) {
        // 24 * 8 = 192 pixels at three per value give exactly 0 to 63, so the ramp ends before the
        // remainder would wrap: 0, 0, 0, 1, 1, 1 and so on up to 63, 63, 63.
        ramp.push_back(static_cast<std::uint8_t>((i / 3) % 64));
    }
    out.Write(QStringLiteral("delta-runs"), NorvaleRecords::DeltaRecord(24, 8, ramp));
    out.Write(QStringLiteral("unknown-type"), NorvaleRecords::Record({.type = 4, .width = 4, .height = 4}, {1, 2, 3}));
}

// Gives the list a value of each kind that the Variant calls here can make: both integer widths,
// both booleans, text, double, float, currency, dates and an empty Variant. 1.5e-300 is too small
// for a float, so it keeps its value only if it is handled as a double. The date 0.5 has a time of
// day but no whole days. Tag 1 stands first and last, as it does in the nested list below.
TagList SampleTags()
{
    TagList tags;
    tags.AddEmptyTag(1);
    tags.AddTag(6, Variant(static_cast<qint16>(-1)));
    tags.AddTag(14, Variant(static_cast<qint32>(0xABCDEF)));
    tags.AddTag(4, Variant(true));
    tags.AddTag(5, Variant(false));
    tags.AddTag(26, Variant(QStringLiteral("Visitor name \u00e9\u20ac")));
    tags.AddTag(2, Variant(85.6));
    tags.AddTag(3, Variant(1.5e-300));
    tags.AddTag(11, Variant(53.98f));
    tags.AddTag(12, Variant::FromCurrency(12.5));
    tags.AddTag(73, Variant::FromDate(DateSerial::FromDateAndTime(QDate(2024, 3, 5), QTime(14, 30))));
    tags.AddTag(74, Variant::FromDate(0.5));
    tags.AddTag(30, Variant());
    tags.AddEmptyTag(1);
    return tags;
}

void WriteTagLists(const QString& folder)
{
    CorpusWriter out(folder, QStringLiteral("taglist"));
    out.WriteText(QStringLiteral("every-kind"), SampleTags().Serialise());
    TagList nested;
    nested.AddEmptyTag(1);
    nested.AddTag(38, Variant(QStringLiteral("Arial")));
    // The empty tag 10 stands on both sides of tag 8, which puts one block inside the pair of tag
    // 1.
    nested.AddEmptyTag(10);
    nested.AddTag(8, Variant(12.5));
    nested.AddEmptyTag(10);
    nested.AddEmptyTag(1);
    out.WriteText(QStringLiteral("nested-blocks"), nested.Serialise());
    // Forms that only other writers produce: a locale's decimal comma and date, lower-case hex,
    // a byte record and a zero-padded text length.
    QString foreign;
    // Built by hand as three codes and a payload. For most entries the third code is the length of
    // the payload: 4 for 85,6 and 16 for the date with its time. For tag 26 it counts only the
    // digits of the length: 3 digits, 003, then the three characters abc. The entry 5, 6, 200 has
    // no payload at all.
    for (const auto& [frame, payload] :
         std::initializer_list<std::pair<std::vector<int>, QString>>{{{2, 5, 4}, QStringLiteral("85,6")},
                                                                     {{71, 1, 2}, QStringLiteral("ff")},
                                                                     {{5, 6, 200}, QString()},
                                                                     {{26, 4, 3}, QStringLiteral("003abc")},
                                                                     {{73, 8, 16}, QStringLiteral("05.03.2024 14:30")},
                                                                     {{73, 8, 10}, QStringLiteral("05/03/2024")}}) {
        for (const int code : frame) {
            // Each code becomes the character that WriteText turns back into the same byte, so 200
            // arrives in the file as the single byte 200.
            foreign.append(Windows1252::CharOf(code));
        }
        foreign += payload;
    }
    out.WriteText(QStringLiteral("foreign-forms"), foreign);
}

void WriteSettings(const QString& folder)
{
    CorpusWriter out(folder, QStringLiteral("setting"));
    out.WriteText(QStringLiteral("password"), Loader::ScrambleSetting(QStringLiteral("s3cret-Pa55")));
    out.WriteText(QStringLiteral("card-key"), Loader::ScrambleSetting(QStringLiteral("FFFFFFFFFFFF \u00e9\u20ac")));
    out.WriteText(QStringLiteral("empty"), Loader::ScrambleSetting(QString()));
    // Stored without ScrambleSetting, so that the corpus also holds a text which the scrambler did
    // not produce.
    out.WriteText(QStringLiteral("plain"), QStringLiteral("not scrambled"));
}

void WriteStringLists(const QString& folder)
{
    CorpusWriter out(folder, QStringLiteral("stringlist"));
    StringList list;
    // Must come before the Add calls, because the same list is filled and encoded again below.
    out.WriteText(QStringLiteral("empty"), list.Encode());
    list.Add(QStringLiteral("Reception"));
    // An empty entry in the middle and a comma inside the next one show whether entries are told
    // apart by something other than their content.
    list.Add(QString());
    list.Add(QStringLiteral("Main gate, north \u00e9"));
    out.WriteText(QStringLiteral("three"), list.Encode());
    // Characters behind a complete list, for a reader that has to find where the list ends. The
    // last seed does the same with the list's own text.
    out.WriteText(QStringLiteral("with-rest"), list.Encode() + QStringLiteral("00001"));
    StringList lines;
    lines.AddFromString(QStringLiteral("one\r\ntwo\r\n\r\nthree"));
    out.WriteText(QStringLiteral("lines"), lines.Encode() + lines.Text());
}

void WriteCsvFiles(const QString& folder)
{
    CorpusWriter out(folder, QStringLiteral("csv"));
    // The literals here become QByteArrays that end at the first NUL, which is enough for text
    // without zero bytes. This one has a quoted comma and empty fields.
    out.Write(QStringLiteral("staff"), "Name,Dept,Tel\r\nSmith!John,Sales,01234\r\n\"Brown, Ann\",,\r\n");
    // Holds a line break and doubled quotes inside quoted fields, then a blank line and a quote
    // that is never closed.
    out.Write(QStringLiteral("quoted-breaks"), "a,b\n\"one\r\ntwo\",\"say \"\"hi\"\"\"\n\n\"open,x\n");
    out.Write(QStringLiteral("utf8-bom"), "\xEF\xBB\xBFName\nDvo\xC5\x99\xC3\xA1k\n");
    // The length must be given because every second byte of this UTF-16 text is zero: two bytes of
    // byte order mark and five characters of two bytes make 12.
    out.Write(QStringLiteral("utf16-bom"), QByteArray("\xFF\xFEN\0,\0\"\0\r\0\n\0", 12));
    // Rows end in a lone carriage return, and the bytes E9 and 80 do not form valid UTF-8 where
    // they stand.
    out.Write(QStringLiteral("windows-1252"), "Name,Note\rCaf\xE9,\x80 5\r");
}

void WriteIniFiles(const QString& folder)
{
    CorpusWriter out(folder, QStringLiteral("ini"));
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("made.ini"));
    // The scratch folder is new, so no file exists at this path yet and the content comes from the
    // calls below.
    IniFile ini = IniFile::Load(path);
    ini.SetValue(QStringLiteral("Encoding"), QStringLiteral("Track1"), QStringLiteral("%B{Name}^"));
    ini.SetValue(QStringLiteral("Encoding"), QStringLiteral("Coercivity"), QStringLiteral("High"));
    ini.ReplaceSection(QStringLiteral("Servers"), {QStringLiteral("; mirrors"), QStringLiteral("1=update.example")});
    if (!ini.Save(path)) {
        std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
        std::exit(1);
    }
    QFile made(path);
    made.open(QIODevice::ReadOnly);
    // The bytes are copied into the corpus while scratch is still alive, since its destructor
    // removes the folder with the file.
    out.Write(QStringLiteral("made"), made.readAll());
    // Has spaces around names and values, a section without keys, and Config a second time in
    // lower case with another Port, 1 after 5432.
    out.Write(QStringLiteral("unix-breaks"),
              QByteArray("; settings\n[Config]\nServer = lobby \nPort=5432\n\n[ Empty ]\n\n[config]\nPort=1\n"));
    // Covers a key ahead of any section, a section header without its closing bracket, a value
    // that stops in the middle of a UTF-8 sequence, and a line with nothing before the equals
    // sign.
    out.Write(QStringLiteral("odd-lines"),
              QByteArray("key before any section=1\r\n[Open\r\nx=\xe9\x80\r\n=no key\r\n"));
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // Ends the run instead of returning an empty array, which would otherwise be stored as a seed.
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    return file.readAll();
}

// A card with one element of every kind, a locked layer, a named property, stripe data, a MIFARE
// run with its keys and smart-card data: every record and block the file can hold.
void FillCard(Layout& layout)
{
    layout.SetSides(2);
    layout.SetSerialPattern(QStringLiteral("V-0000"));
    // Runs over the whole range of kinds, so a kind added between BoxKind and BitmapKind gets an
    // element without further change here.
    for (int kind = BoxKind; kind <= BitmapKind; ++kind) {
        std::shared_ptr<Element> element = ElementFactory::Create(kind);
        CommonAttrbutes& attribs = *element->Element_Attribs();
        // Starts are 10 apart and widths are 9.5, so neighbouring elements leave a gap of 0.5. The
        // bitmap alone goes on side 2, and each kind gets a layer id of its own.
        attribs.SetX(4 + kind * 10);
        attribs.SetY(5);
        attribs.SetWidthValue(9.5);
        attribs.SetHeightValue(6.25);
        attribs.SetSide(kind == BitmapKind ? 2 : 1);
        attribs.SetLayerId(static_cast<qint16>(2 + kind));
        layout.AddElement(element);
    }
    // Positions count from 1 in the order in which the loop added the elements. The calls below
    // rely on that order: position 3 must have text attributes and position 4 must be a
    // BarcodeElement, because the result of the cast is used without a test for null. Reordering
    // the kinds means changing these numbers.
    layout.GetElement(1)->Element_Attribs()->SetVisibleExpression(QStringLiteral("[Company]"));
    layout.GetElement(3)->Element_GetTextAttributes()->SetText(QStringLiteral("Welcome [Forename]\\n[Company]"));
    std::dynamic_pointer_cast<BarcodeElement>(layout.GetElement(4))->Text().SetText(QStringLiteral("[VisitorId]"));
    layout.GetLayer(4).SetLocked(true);
    layout.SetNamedProperty(QStringLiteral("NewFontDrawer"), Variant(true));
    SettingsBlocks::DataOf<MagData>(layout.MagInfo()).SetTrackText(1, QStringLiteral("%[Surname]?"));
    layout.GetPrintSettings();
    MiFareSettings& mifare = layout.MifareInfo();
    mifare.SetEnabled(true);
    // The list takes over the new run, and Init is called on what Add returns, since the
    // unique_ptr has been given away by then.
    mifare.RunList().Add(std::make_unique<MiFareEncodingRun>()).Init(4);
    mifare.KeyList().Add(std::make_unique<MiFareKeySettings>()).SetKeyA(QStringLiteral("A0A1A2A3A4A5"));
    layout.SmartInfo().SetEnabled(true);
    layout.SmartInfo().SetData(QStringLiteral("[Pin]"));
}

void WriteLayouts(const QString& folder)
{
    CorpusWriter out(folder, QStringLiteral("layout"));
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("card.bnl"));
    Layout blank;
    blank.SaveTo(path);
    // Read before the second SaveTo, which writes the other card to the same path.
    out.Write(QStringLiteral("new"), ReadFile(path));
    Layout card;
    FillCard(card);
    card.SaveTo(path);
    const QByteArray saved = ReadFile(path);
    out.Write(QStringLiteral("every-record"), saved);
    // The same card as a version 1 file, whose body is not scrambled.
    const QByteArray body = Windows1252::Encode(card.GetLayoutAsString());
    // Starts from the header of the real file and changes two little-endian fields: the version in
    // bytes 4 and 5, and the body length in bytes 6 to 9. The length has to match the body
    // appended below. The saved bytes stay as they were, since left() gives an array of its own.
    QByteArray plain = saved.left(LayoutFile::HeaderSize);
    qToLittleEndian<qint16>(1, plain.data() + 4);
    qToLittleEndian<qint32>(static_cast<qint32>(body.size()), plain.data() + 6);
    out.Write(QStringLiteral("unscrambled"), plain + body);
}

// Clipboard blocks as Copy writes them: every element kind's record, a pasted plain text, and
// blocks whose count does not fit the bytes behind it.
void WriteClipboardBlocks(const QString& folder)
{
    CorpusWriter out(folder, QStringLiteral("clipboard"));
    Layout card;
    FillCard(card);
    TagList every;
    // All elements go into one list, in the way the clipboard harness writes its decoded elements
    // back out.
    for (int position = 1; position <= card.ElementCount(); ++position) {
        card.GetElement(position)->Element_Encode(every);
    }
    const QByteArray records = Windows1252::Encode(every.Serialise());
    out.Write(QStringLiteral("every-kind"), RClipboard::MakeBlock(records));
    TagList text;
    TextElement pasted;
    pasted.SetText(QStringLiteral("abc \u00e9\u20ac"));
    pasted.Element_Encode(text);
    out.Write(QStringLiteral("plain-text"), RClipboard::MakeBlock(Windows1252::Encode(text.Serialise())));
    // A fresh block of the same records, in which only the leading count is changed. It claims one
    // byte more than there is.
    QByteArray beyond = RClipboard::MakeBlock(records);
    qToLittleEndian<quint32>(static_cast<quint32>(records.size() + 1), beyond.data());
    out.Write(QStringLiteral("count-beyond"), beyond);
    // The six letters behind the four-byte count make the ten bytes of the name. They are not the
    // output of a tag list.
    out.Write(QStringLiteral("ten-bytes"), RClipboard::MakeBlock("abcdef"));
}

// Expressions from the language's tests: operators, literals, variables and objects of the test
// host, each family of functions, and a few errors.
const char* const Expressions[] = {
    "1+2*3",
    "-2*3",
    "1<2 && 2<3 || !True",
    "((((7))))",
    "1.5+1",
    "\"a\\\"b\" & NAME",
    "NAME>9",
    "  Visitor Name  ",
    "Visit.Host & Visit.Badge.Number",
    "SUM*2",
    "SELF",
    "LOOP",
    "BAD",
    "NOTHING & EMPTY",
    "Max(2,12,5)",
    "Min(2.5,3)",
    "IIf(False,1,\"b\")",
    "Int(-2.5)",
    "Mid(\"hello there\", 4,5)",
    "Format(Expiry, \"ddd dd mmm yyyy\")",
    "DateTime(\"dddd\")",
    "SpaceOut(\"1234567\", \"23\")",
    "ZeroSpace(0.5,5)",
    "LeftFill(\"12\", 6, \"9\")",
    "Hex(Asc(\"A\"))",
    "FromHex(\"FFFFFFFF\")",
    "ToDate(\"29.02.2024\") <= AddMonths(Expiry, 1)",
    "DateSerial(2024,2,30) - TimeSerial(1,30,0)",
    "NameCase(\"j.r. smith,jr\")",
    "FullName(Visitor Name)",
    "Replace(NAME, \"B\", \"bb\")",
    "NotEmptyReason(\"x\", EMPTY)",
    "Identity(\"members\",100,2)",
    "Char(256)",
    "*2",
    "1 | 2",
    "5/0",
    "(1]",
    "NAME, x",
};

// Cards of the previous design tool: little-endian numbers, texts with their byte count.
void WriteLegacyCards(const QString& folder)
{
    CorpusWriter out(folder, QStringLiteral("legacycard"));
    // The lambdas below all append to this one buffer, so the order of the calls is the order of
    // the bytes in the file.
    QByteArray card;
    const auto i16 = [&card](qint16 value) {
        char bytes[2];
        qToLittleEndian(value, bytes);
        card.append(bytes, 2);
    };
    const auto f32 = [&card](float value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        card.append(bytes, 4);
    };
    // The count comes first, as 16 bits, so a text must stay below 32768 bytes. Arial is stored as
    // 05 00 followed by its five letters.
    const auto text = [&](const QByteArray& bytes) {
        i16(static_cast<qint16>(bytes.size()));
        card.append(bytes);
    };
    // Appends the 26 bytes that every element here starts with: two 16-bit numbers, four floats
    // and three 16-bit colour channels.
    const auto element = [&](qint16 kind) {
        i16(1);
        i16(kind);
        for (const float value : {0.25f, 0.5f, 1.0f, 0.5f})
            f32(value);
        for (const qint16 channel : {255, 0, 0})
            i16(channel);
    };
    // The length is passed because the zeros would end the literal early.
    card.append("\x93\x19\x02\x28\0\0\0\0", 8);
    f32(3.375f);
    f32(2.125f);
    // Written at this point, while the buffer holds only the first 16 bytes. The elements are
    // appended to the same buffer, so the next seed begins with this one.
    out.Write(QStringLiteral("empty-card"), card);
    // Each element's start is followed by numbered entries of different shape: 6, 7, 13 and 18
    // come before a counted text, the tags in the loop before one 16-bit number. Leaving out a
    // number would shift everything behind it.
    element(3);
    i16(6);
    text("Name:\\\nVisitor");
    i16(7);
    text("Arial");
    for (const qint16 tag : {8, 39, 12, 29, 30}) {
        i16(tag);
        i16(tag == 39 ? 700 : 3);
    }
    element(6);
    i16(14);
    i16(2);
    i16(15);
    element(4);
    i16(18);
    text("Photo");
    element(5);
    i16(13);
    text("logo.bmp");
    i16(23);
    i16(2);
    i16(1);
    text("1234");
    i16(25);
    out.Write(QStringLiteral("every-kind"), card);
}

void WriteExpressions(const QString& folder)
{
    CorpusWriter tokens(folder, QStringLiteral("tokeniser"));
    CorpusWriter expressions(folder, QStringLiteral("expression"));
    int number = 0;
    for (const char* expression : Expressions) {
        // Counts up before formatting and pads to two digits, so the first name is e01. The same
        // name in both folders stands for the same expression.
        const QString name = QStringLiteral("e%1").arg(++number, 2, 10, QChar(u'0'));
        tokens.WriteText(name, QString::fromUtf8(expression));
        expressions.WriteText(name, QString::fromUtf8(expression));
    }
    // Only for the tokeniser: line breaks, a number with two points, one too large for 32 bits,
    // and a quote that is never closed.
    tokens.WriteText(QStringLiteral("lines"), QStringLiteral("a:\r\n@ b <> c >= 1.2.3 \t 99999999999 | \"open"));
}

void WriteFieldTexts(const QString& folder)
{
    CorpusWriter out(folder, QStringLiteral("fieldtext"));
    // Apart from Missing, the plain names are ones that FieldAdapter sets. SUM and BRACKETS have
    // values that contain brackets themselves, and other texts leave a bracket or parenthesis open
    // or end in a lone backslash.
    const char* const texts[] = {
        "Name: [NAME]",
        "[NAME]/[Visitor Name]! [COUNT*PRICE]",
        "A [Missing] B [NAME]",
        "x [1+2",
        "[(1,2)]",
        "[SUM] [CODE] [BRACKETS] [NOTHING]|",
        "\\n\\c\\r\\h\\q\\t\\d\\m\\[ \\065\\300 \\12 \\z \\",
        "[\"\\\\065\"] [Left(\"abc\",2]",
        "Valid to [Format(Expiry, \"dd/mm/yyyy\")]\\n[Visit.Badge.Number]",
    };
    int number = 0;
    for (const char* text : texts) {
        out.WriteText(QStringLiteral("f%1").arg(++number), QString::fromUtf8(text));
    }
}

void WritePreciseTexts(const QString& folder)
{
    CorpusWriter out(folder, QStringLiteral("precisetext"));
    const char16_t* const texts[] = {
        u"Welcome to the north building",
        u"ab<b>cd</B> <i><u>e</u></i>\r\n\nWWWWWWWWWWWWWWWWWWWW",
        u"<<b> x<y <x> <bc <",
        u"\u0141ukasz \U0001F600 caf\u00e9",
    };
    int number = 0;
    for (const char16_t* text : texts) {
        const QString value = QString::fromUtf16(text);
        QByteArray bytes;
        for (const QChar unit : value) {
            // Low byte first, the order in which FuzzSupport::Utf16Text puts units together:
            // U+0141 becomes 41 01. WriteText would not do, because this character and the emoji
            // have no Windows-1252 code. The emoji is stored as its two surrogates.
            bytes.append(char(unit.unicode() & 0xFF));
            bytes.append(char(unit.unicode() >> 8));
        }
        out.Write(QStringLiteral("p%1").arg(++number), bytes);
    }
}

// Stored photos of every form: small pictures, so that the fuzzer spends its time on the forms.
void WriteStoredPictures(const QString& folder)
{
    using namespace StoredPictureSamples;
    CorpusWriter out(folder, QStringLiteral("storedpicture"));
    const QImage picture = Quarters(8, 6);
    // The same JPEG bytes go into several seeds, so those differ only in what is wrapped around
    // them. The package named photo.png holds them too, so there the file name and the content
    // disagree.
    const QByteArray jpeg = JpegFile(picture);
    out.Write(QStringLiteral("jpeg"), jpeg);
    out.Write(QStringLiteral("exif-jpeg"), ExifJpegFile(picture));
    out.Write(QStringLiteral("package-jpg"), Package("Photo.JPG", jpeg));
    out.Write(QStringLiteral("package-png"), Package("photo.png", jpeg));
    out.Write(QStringLiteral("package-no-dot"), Package("photo", jpeg));
    out.Write(QStringLiteral("bitmap-image"), WrappedObject("Bitmap Image", "PBrush", BitmapFile(picture)));
    out.Write(QStringLiteral("picture-24"), WrappedObject("Picture", "StaticDib", DeviceIndependentBitmap(picture)));
    out.Write(QStringLiteral("picture-8"),
              WrappedObject("Picture", "StaticDib", DeviceIndependentBitmap(EightBitPicture(picture))));
    out.Write(QStringLiteral("unknown-object"), WrappedObject("Paint Shop Pro Image", "PSP", jpeg));
    out.Write(QStringLiteral("type-1"), Record(1, QByteArray(8, '\1')));
    out.Write(QStringLiteral("type-2"), GreyDeltaRecord());
    out.Write(QStringLiteral("type-3"), PaletteRecord());
    out.Write(QStringLiteral("type-4-at-30"), Record(4, jpeg));
    out.Write(QStringLiteral("type-4-at-31"), Record(4, jpeg, true));
    out.Write(QStringLiteral("type-5"), Record(5, BitmapFile(picture), true));
}

} // namespace

int main(int argc, char** argv)
{
    // Elements keep fonts and pictures, which need a GUI application (on the offscreen platform).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Takes argc by reference and removes the options that Qt itself handles, so the arguments
    // must be counted after this line and not before.
    QGuiApplication app(argc, argv);
    RenderingElementKinds::Install();
    if (argc != 2) {
        std::fprintf(stderr, "usage: seed_corpus <corpus folder>\n");
        // Exit code 2 marks a wrong call, apart from the 1 used when a file cannot be written or
        // read.
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    WriteNorvale(folder);
    WriteTagLists(folder);
    WriteSettings(folder);
    WriteStringLists(folder);
    WriteIniFiles(folder);
    WriteCsvFiles(folder);
    WriteLayouts(folder);
    WriteLegacyCards(folder);
    WriteClipboardBlocks(folder);
    WriteExpressions(folder);
    WriteFieldTexts(folder);
    WritePreciseTexts(folder);
    WriteStoredPictures(folder);
    return 0;
}
