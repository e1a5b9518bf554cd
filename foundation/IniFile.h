// An INI file held as its lines: sections headed by their names in square brackets, holding lines
// of a key, an equals sign and a value. Changes touch only the lines they concern, so section
// order, comments, blank lines and the spelling of names stay as the file had them. The file is
// read and written in Windows-1252 and saved by writing a temporary file in the same folder and
// renaming it over the old one.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class IniFile
{
public:
    // The file's lines; a missing or unreadable file gives an empty document.
    static IniFile Load(const QString& path);

    // Writes the document to the path in one step; False when that fails (the old file stays).
    bool Save(const QString& path) const;

    // Section names as the headers spell them, in file order.
    QStringList SectionNames() const;

    // The value of the first line of the key in the first section of the name, both matched
    // without regard to case and trimmed of blanks; empty when the section or key is missing.
    std::optional<QString> Value(const QString& section, const QString& key) const;

    // The section's lines, trimmed, without blank lines and comments (lines beginning with ";").
    QStringList SectionLines(const QString& section) const;

    // Replaces the key's line with "key=value", or adds it after the section's last line; a
    // missing section is added at the end of the file.
    void SetValue(const QString& section, const QString& key, const QString& value);

    // Replaces the section's lines (comments included, trailing blank lines kept) with the given
    // ones; a missing section is added at the end of the file.
    void ReplaceSection(const QString& section, const QStringList& lines);

private:
    struct Section
    {
        QString name;
        qsizetype header = 0; // index of the header line in m_lines
    };

    void Parse();
    std::optional<std::size_t> FindSection(const QString& name) const;
    // The index after the section's last non-blank line.
    qsizetype EndOfContent(std::size_t section) const;
    std::size_t AppendSection(const QString& name);

    QStringList m_lines;
    std::vector<Section> m_sections;
    QString m_lineBreak = QStringLiteral("\r\n");
};
