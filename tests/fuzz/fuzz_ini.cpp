// The INI reader on any file: it loads, its sections and keys are looked up, and a value set
// (through IniFile and through IniFileAccess, which refuses what would not read back) reads
// back as written, before and after the file is saved and loaded again.
#include "FuzzSupport.h"
#include "foundation/IniFile.h"
#include "foundation/IniFileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const QString NewValue = QStringLiteral("fuzzed value");

// In memory where the system has a memory file system: saving syncs the file to disk, which on a
// real disk would hold each run up for milliseconds.
const QTemporaryDir& Folder()
{
    static const QTemporaryDir folder(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                          ? QStringLiteral("/dev/shm/fuzz_ini-XXXXXX")
                                          : QDir::tempPath() + QStringLiteral("/fuzz_ini-XXXXXX"));
    FuzzSupport::Check(folder.isValid(), "a scratch folder can be made");
    return folder;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    FuzzSupport::Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
                       "the input file can be written");
}

// The first section and the first key in it, or made-up names when the file has none.
void PickNames(const IniFile& ini, QString& section, QString& key)
{
    section = QStringLiteral("Fuzz");
    key = QStringLiteral("Key");
    const QStringList sections = ini.SectionNames();
    if (sections.isEmpty()) {
        return;
    }
    section = sections.first();
    for (const QString& line : ini.SectionLines(section)) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0 && !line.left(equals).trimmed().isEmpty()) {
            key = line.left(equals).trimmed();
            return;
        }
    }
}

void ReadEverything(const IniFile& ini)
{
    int looked = 0;
    for (const QString& section : ini.SectionNames()) {
        for (const QString& line : ini.SectionLines(section)) {
            if (++looked > 200) {
                return;
            }
            ini.Value(section, line.section(u'=', 0, 0));
        }
    }
}

void CheckIniFile(const QString& input, const QString& output)
{
    IniFile ini = IniFile::Load(input);
    ReadEverything(ini);
    QString section;
    QString key;
    PickNames(ini, section, key);
    ini.SetValue(section, key, NewValue);
    FuzzSupport::Check(ini.Value(section, key) == NewValue, "a value set reads back");
    ini.ReplaceSection(QStringLiteral("Replaced"), {QStringLiteral("a=1"), QStringLiteral("; note")});
    FuzzSupport::Check(ini.Value(section, key) == NewValue || section.compare(QStringLiteral("Replaced"),
                                                                              Qt::CaseInsensitive) == 0,
                       "replacing another section keeps the value");
    FuzzSupport::Check(ini.Save(output), "the document can be saved");
    const IniFile saved = IniFile::Load(output);
    FuzzSupport::Check(saved.SectionNames() == ini.SectionNames(), "a saved file keeps its sections");
    FuzzSupport::Check(saved.Value(QStringLiteral("Replaced"), QStringLiteral("a")) == QStringLiteral("1"),
                       "a replaced section reads back");
}

void CheckIniFileAccess(const QString& input, const QString& output, const QByteArray& bytes)
{
    const IniFileAccess access;
    access.ReadSectionNames(input);
    const IniFile ini = IniFile::Load(input);
    QString section;
    QString key;
    PickNames(ini, section, key);
    QString text;
    access.ReadSection(section, text, input);
    access.ReadSetting(section, key, text, QStringLiteral("default"), input);

    WriteFile(output, bytes);
    if (access.WriteSetting(section, key, NewValue, output) != 0) {
        QString value;
        access.ReadSetting(section, key, value, QString(), output);
        FuzzSupport::Check(value == NewValue, "a setting written reads back");
    }
    WriteFile(output, bytes);
    if (access.WriteSection(section, QStringLiteral("x=1") + QChar(u'\0') + QStringLiteral("y=2"), output) != 0) {
        QString value;
        access.ReadSetting(section, QStringLiteral("y"), value, QString(), output);
        FuzzSupport::Check(value == QStringLiteral("2"), "a section written reads back");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input = Folder().filePath(QStringLiteral("input.ini"));
    const QString output = Folder().filePath(QStringLiteral("output.ini"));
    const QByteArray bytes = FuzzSupport::Bytes(data, size);
    WriteFile(input, bytes);
    CheckIniFile(input, output);
    CheckIniFileAccess(input, output, bytes);
    return 0;
}
