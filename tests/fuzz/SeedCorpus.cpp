// Writes the harnesses' seed corpora with the system's own encoders: seed_corpus <folder> fills
// <folder>/<harness>/ with a few small, valid inputs each (records, tag lists, scrambled settings,
// encoded string lists, INI files), so that fuzzing starts from the formats' real shapes.
#include "foundation/DateSerial.h"
#include "foundation/IniFile.h"
#include "foundation/LoaderScramblers.h"
#include "foundation/StringList.h"
#include "foundation/Windows1252.h"
#include "layout/TagList.h"
#include "support/NorvaleRecords.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using NorvaleRecords::Bytes;

class CorpusWriter
{
public:
    CorpusWriter(const QString& folder, const QString& harness) : m_folder(folder + u'/' + harness)
    {
        QDir().mkpath(m_folder);
    }

    void Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_folder + u'/' + name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            std::exit(1);
        }
    }
    void Write(const QString& name, const Bytes& bytes)
    {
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
        gradient.push_back(static_cast<std::uint8_t>((i * 7 + i / 32) % 16));
    }
    Bytes palette;
    for (int i = 0; i < 16; ++i) {
        palette.insert(palette.end(), {static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i * 16), 0});
    }
    out.Write(QStringLiteral("palette-widening"), NorvaleRecords::PaletteRecord(32, 32, palette, gradient));
    std::vector<std::uint8_t> ramp;
    for (int i = 0; i < 24 * 8; ++i) {
        ramp.push_back(static_cast<std::uint8_t>((i / 3) % 64));
    }
    out.Write(QStringLiteral("delta-runs"), NorvaleRecords::DeltaRecord(24, 8, ramp));
    out.Write(QStringLiteral("unknown-type"), NorvaleRecords::Record({.type = 4, .width = 4, .height = 4}, {1, 2, 3}));
}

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
    nested.AddEmptyTag(10);
    nested.AddTag(8, Variant(12.5));
    nested.AddEmptyTag(10);
    nested.AddEmptyTag(1);
    out.WriteText(QStringLiteral("nested-blocks"), nested.Serialise());
    // Forms that only other writers produce: a locale's decimal comma and date, lower-case hex,
    // a byte record and a zero-padded text length.
    QString foreign;
    for (const auto& [frame, payload] : std::initializer_list<std::pair<std::vector<int>, QString>>{
             {{2, 5, 4}, QStringLiteral("85,6")},
             {{71, 1, 2}, QStringLiteral("ff")},
             {{5, 6, 200}, QString()},
             {{26, 4, 3}, QStringLiteral("003abc")},
             {{73, 8, 16}, QStringLiteral("05.03.2024 14:30")},
             {{73, 8, 10}, QStringLiteral("05/03/2024")}}) {
        for (const int code : frame) {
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
    out.WriteText(QStringLiteral("plain"), QStringLiteral("not scrambled"));
}

void WriteStringLists(const QString& folder)
{
    CorpusWriter out(folder, QStringLiteral("stringlist"));
    StringList list;
    out.WriteText(QStringLiteral("empty"), list.Encode());
    list.Add(QStringLiteral("Reception"));
    list.Add(QString());
    list.Add(QStringLiteral("Main gate, north \u00e9"));
    out.WriteText(QStringLiteral("three"), list.Encode());
    out.WriteText(QStringLiteral("with-rest"), list.Encode() + QStringLiteral("00001"));
    StringList lines;
    lines.AddFromString(QStringLiteral("one\r\ntwo\r\n\r\nthree"));
    out.WriteText(QStringLiteral("lines"), lines.Encode() + lines.Text());
}

void WriteIniFiles(const QString& folder)
{
    CorpusWriter out(folder, QStringLiteral("ini"));
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("made.ini"));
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
    out.Write(QStringLiteral("made"), made.readAll());
    out.Write(QStringLiteral("unix-breaks"),
              QByteArray("; settings\n[Config]\nServer = lobby \nPort=5432\n\n[ Empty ]\n\n[config]\nPort=1\n"));
    out.Write(QStringLiteral("odd-lines"), QByteArray("key before any section=1\r\n[Open\r\nx=\xe9\x80\r\n=no key\r\n"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: seed_corpus <corpus folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    WriteNorvale(folder);
    WriteTagLists(folder);
    WriteSettings(folder);
    WriteStringLists(folder);
    WriteIniFiles(folder);
    return 0;
}
