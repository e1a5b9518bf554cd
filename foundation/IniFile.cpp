/*
 * Keeps the file as a list of lines and, beside it, an index with the name and line number of each
 * section header. Parse rebuilds the index from the lines, so it must run after lines are added or
 * removed; SetValue skips it when it overwrites a line in place, as the positions still hold.
 * Reads and writes look at the same range, from the line after the header to EndOfContent. Changes
 * stay in memory until Save.
 */
#include "foundation/IniFile.h"

#include "foundation/Windows1252.h"

#include <QFile>
#include <QSaveFile>

namespace {

bool IsHeader(const QString& trimmed)
{
    return trimmed.startsWith(u'[');
}

bool IsContent(const QString& trimmed)
{
    return !trimmed.isEmpty() && !trimmed.startsWith(u';');
}

QString HeaderName(const QString& trimmed)
{
    const qsizetype close = trimmed.indexOf(u']');
    // A length of -1 means the rest of the text, so "[Spec1" without its closing bracket gives
    // "Spec1", just as "[Spec1]" does.
    return trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

// A name read from the file (always trimmed) against one given by a caller, which is trimmed the
// same way: a caller's " Spec1\t" is the file's [Spec1], or its writes would never read back.
bool SameName(const QString& stored, const QString& given)
{
    return stored.compare(given.trimmed(), Qt::CaseInsensitive) == 0;
}

// The key of a "key=value" line, trimmed; empty for a line without an equals sign.
std::optional<QString> KeyOf(const QString& trimmed)
{
    const qsizetype equals = trimmed.indexOf(u'=');
    if (equals < 0) {
        return std::nullopt;
    }
    return trimmed.left(equals).trimmed();
}

} // namespace

IniFile IniFile::Load(const QString& path)
{
    IniFile ini;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return ini;
    }
    const QString text = Windows1252::Decode(file.readAll());
    const qsizetype firstBreak = text.indexOf(u'\n');
    // The first line break decides for the whole file. Save writes that kind after each line, so a
    // file with mixed breaks comes out uniform.
    if (firstBreak >= 0 && (firstBreak == 0 || text.at(firstBreak - 1) != u'\r')) {
        ini.m_lineBreak = QStringLiteral("\n");
    }
    ini.m_lines = text.split(u'\n');
    // A final line break makes split() return an empty last item. If it stayed, each load and save
    // would add one blank line.
    if (!ini.m_lines.isEmpty() && ini.m_lines.last().isEmpty()) {
        ini.m_lines.removeLast();
    }
    for (QString& line : ini.m_lines) {
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
    }
    ini.Parse();
    return ini;
}

bool IniFile::Save(const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    QString text;
    for (const QString& line : m_lines) {
        text += line + m_lineBreak;
    }
    const QByteArray bytes = Windows1252::Encode(text);
    // QSaveFile replaces the old file in commit(), so a short write must be cancelled before that.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QStringList IniFile::SectionNames() const
{
    QStringList names;
    for (const Section& section : m_sections) {
        names.append(section.name);
    }
    return names;
}

std::optional<QString> IniFile::Value(const QString& section, const QString& key) const
{
    for (const QString& line : SectionLines(section)) {
        if (const std::optional<QString> lineKey = KeyOf(line); lineKey && SameName(*lineKey, key)) {
            // The cut is at the first equals sign: "a=b=c" has the key "a" and the value "b=c".
            // "a=" gives an empty text, which differs from the missing key's nullopt.
            return line.mid(line.indexOf(u'=') + 1).trimmed();
        }
    }
    return std::nullopt;
}

QStringList IniFile::SectionLines(const QString& section) const
{
    QStringList lines;
    const std::optional<std::size_t> found = FindSection(section);
    if (!found) {
        return lines;
    }
    const qsizetype end = EndOfContent(*found);
    for (qsizetype i = m_sections[*found].header + 1; i < end; ++i) {
        const QString trimmed = m_lines.at(i).trimmed();
        if (IsContent(trimmed)) {
            lines.append(trimmed);
        }
    }
    return lines;
}

void IniFile::SetValue(const QString& section, const QString& key, const QString& value)
{
    const QString line = key + u'=' + value;
    const std::optional<std::size_t> found = FindSection(section);
    const std::size_t index = found ? *found : AppendSection(section);
    const qsizetype end = EndOfContent(index);
    for (qsizetype i = m_sections[index].header + 1; i < end; ++i) {
        const QString trimmed = m_lines.at(i).trimmed();
        if (const std::optional<QString> lineKey = KeyOf(trimmed);
            IsContent(trimmed) && lineKey && SameName(*lineKey, key)) {
            m_lines[i] = line;
            return;
        }
    }
    // With a header at 0, a key at 1, a blank line at 2 and the next header at 3, end is 2: the
    // new line goes in before the blank one. Later headers move down, so the index is rebuilt.
    m_lines.insert(end, line);
    Parse();
}

void IniFile::ReplaceSection(const QString& section, const QStringList& lines)
{
    const std::optional<std::size_t> found = FindSection(section);
    const std::size_t index = found ? *found : AppendSection(section);
    const qsizetype first = m_sections[index].header + 1;
    const qsizetype end = EndOfContent(index);
    m_lines.remove(first, end - first);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        m_lines.insert(first + i, lines.at(i));
    }
    Parse();
}

void IniFile::Parse()
{
    m_sections.clear();
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString trimmed = m_lines.at(i).trimmed();
        if (IsHeader(trimmed)) {
            m_sections.push_back(Section{HeaderName(trimmed), i});
        }
    }
}

std::optional<std::size_t> IniFile::FindSection(const QString& name) const
{
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        // The first match wins, so the lines of a later section with the same name are not
        // reached.
        if (SameName(m_sections[i].name, name)) {
            return i;
        }
    }
    return std::nullopt;
}

qsizetype IniFile::EndOfContent(std::size_t section) const
{
    qsizetype end = section + 1 < m_sections.size() ? m_sections[section + 1].header : m_lines.size();
    // The loop stops at the header, so the result is at least header + 1, and a section of blank
    // lines alone gives an empty range.
    while (end - 1 > m_sections[section].header && m_lines.at(end - 1).trimmed().isEmpty()) {
        --end;
    }
    return end;
}

std::size_t IniFile::AppendSection(const QString& name)
{
    m_lines.append(u'[' + name + u']');
    Parse();
    // The new header is the last line and Parse runs from top to bottom, so its section is the
    // last entry.
    return m_sections.size() - 1;
}
