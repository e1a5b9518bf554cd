#include "foundation/IniFileAccess.h"

#include "foundation/IniFile.h"
#include "foundation/RUtilsPaths.h"
#include "foundation/Windows1252.h"

#include <QDir>
#include <QStandardPaths>
#include <algorithm>
#include <optional>

namespace {

// The classic buffers: 255 characters for a value, 32,767 for a section or the section names,
// each ending in a NUL (two for the lists).
constexpr qsizetype ValueBufferSize = 255;
constexpr qsizetype ListBufferSize = 32767;
constexpr qsizetype MaxWritableLength = 255;

bool HasLineBreak(const QString& text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

enum class Use
{
    Read,
    Write
};

// The path on this system, or nothing when the argument cannot name a file here. A bare file
// name lies in the per-user settings folder, which a write creates when needed.
std::optional<QString> Resolve(const QString& file, Use use)
{
    if (file.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<QString> local = RUtils::LocalFilePath(file);
    if (!local || !RUtils::FolderOf(*local).isEmpty()) {
        return local;
    }
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Qor");
    if (use == Use::Write) {
        QDir().mkpath(folder);
    }
    return folder + u'/' + *local;
}

// Texts go into the file as Windows-1252, so a text is used as it would be stored.
QString Ansi(const QString& text)
{
    return Windows1252::Decode(Windows1252::Encode(text));
}

// A name or value as the NUL-terminated platform interface takes it: cut at its first NUL.
QString CText(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return Ansi(nul < 0 ? text : text.left(nul));
}

// A section name that the file can hold and give back: no line break, no closing bracket.
bool IsWritableSection(const QString& name)
{
    return !name.trimmed().isEmpty() && !HasLineBreak(name) && !name.contains(u']');
}

// A line that reads back as a line of its section: no line break, not a section header.
bool IsWritableLine(const QString& line)
{
    return !HasLineBreak(line) && !line.trimmed().startsWith(u'[');
}

// A key that reads back as itself: not empty, no equals sign, not a comment.
bool IsWritableKey(const QString& key)
{
    const QString trimmed = key.trimmed();
    return !trimmed.isEmpty() && IsWritableLine(key) && !key.contains(u'=') && !trimmed.startsWith(u';');
}

// A NUL-terminated list cut to the buffer, as the platform fills it: the count excludes the
// final NUL of the buffer, and a list that does not fit is cut to the buffer size less two.
QString FitList(const QStringList& items, qsizetype& count)
{
    QString list;
    for (const QString& item : items) {
        list += item + QChar(u'\0');
    }
    if (list.size() > ListBufferSize - 2) {
        list.truncate(ListBufferSize - 2);
    }
    count = list.size();
    return list;
}

} // namespace

qint32 IniFileAccess::WriteSection(const QString& section, const QString& lines, const QString& file) const
{
    const QString name = CText(section);
    QStringList newLines = Ansi(lines).split(QChar(u'\0'));
    while (!newLines.isEmpty() && newLines.last().isEmpty()) {
        newLines.removeLast();
    }
    if (!IsWritableSection(name) || !std::all_of(newLines.cbegin(), newLines.cend(), IsWritableLine)) {
        return 0;
    }
    const std::optional<QString> path = Resolve(file, Use::Write);
    if (!path) {
        return 0;
    }
    IniFile ini = IniFile::Load(*path);
    ini.ReplaceSection(name, newLines);
    return ini.Save(*path) ? 1 : 0;
}

qint32 IniFileAccess::ReadSection(const QString& section, QString& text, const QString& file) const
{
    text.clear();
    const std::optional<QString> path = Resolve(FileOrDefault(file), Use::Read);
    if (!path) {
        return 0;
    }
    qsizetype count = 0;
    text = FitList(IniFile::Load(*path).SectionLines(CText(section)), count);
    if (text.endsWith(QChar(u'\0'))) {
        text.chop(1);
    }
    return static_cast<qint32>(count);
}

qint32 IniFileAccess::ReadSetting(const QString& section, const QString& key, QString& value,
                                  const QString& defaultValue, const QString& file) const
{
    value = defaultValue;
    const std::optional<QString> path = Resolve(FileOrDefault(file), Use::Read);
    if (!path) {
        return 0;
    }
    const std::optional<QString> stored = IniFile::Load(*path).Value(CText(section), CText(key));
    if (!stored || stored->isEmpty()) {
        return 0;
    }
    value = stored->left(ValueBufferSize - 1);
    return static_cast<qint32>(value.size());
}

qint32 IniFileAccess::WriteSetting(const QString& section, const QString& key, const QString& value,
                                   const QString& file) const
{
    if (key.size() > MaxWritableLength || value.size() > MaxWritableLength) {
        return 0;
    }
    const QString sectionName = CText(section);
    const QString keyName = CText(key);
    const QString text = CText(value);
    if (!IsWritableSection(sectionName) || !IsWritableKey(keyName) || HasLineBreak(text)) {
        return 0;
    }
    const std::optional<QString> path = Resolve(FileOrDefault(file), Use::Write);
    if (!path) {
        return 0;
    }
    IniFile ini = IniFile::Load(*path);
    ini.SetValue(sectionName, keyName.trimmed(), text);
    return ini.Save(*path) ? 1 : 0;
}

QString IniFileAccess::ReadSectionNames(const QString& file) const
{
    const std::optional<QString> path = Resolve(file, Use::Read);
    if (!path) {
        return QString();
    }
    qsizetype count = 0;
    return FitList(IniFile::Load(*path).SectionNames(), count).replace(QChar(u'\0'), u',');
}

QString IniFileAccess::FileOrDefault(const QString& file) const
{
    return file.isEmpty() ? m_iniFullFilePath : file;
}
