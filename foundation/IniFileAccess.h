// Reads and writes INI files with the lookup rules of the classic private-profile functions:
// section and key names match without regard to case, a missing file reads as empty, texts are
// stored in Windows-1252, and results are character counts. Used for "MagEncoding.ini", the
// launcher's "Config.ini" and the designer's settings fallback.
//
// A file argument may use "\" or "/"; a bare file name (no folder) refers to the per-user
// settings folder "$XDG_CONFIG_HOME/Qor". Writes replace the file in one step (a temporary file
// in the same folder, then a rename) and keep the file's section order, comments (lines
// beginning with ";", which look-ups skip) and spelling.
#pragma once

#include <QString>
#include <QtGlobal>

class IniFileAccess
{
public:
    // Replaces the section's lines with the given ones, which are separated by NUL characters
    // (trailing NULs allowed). The file argument is used as given, without the default path.
    // Nonzero on success; 0 when nothing was written: the file cannot be written, or a text would
    // not read back as written (an empty section name, a "]" in it, a line break, a line that
    // reads as a section header).
    qint32 WriteSection(const QString& section, const QString& lines, const QString& file) const;

    // The section's lines (key, equals sign, value) separated by one NUL each, without a NUL after
    // the last; at most 32,765 characters. The result counts the text plus the NUL after the last
    // line (0 when the section is missing or empty, and then the text is empty).
    qint32 ReadSection(const QString& section, QString& text, const QString& file = QString()) const;

    // The key's value, at most 254 characters, and their count. A missing file, section or key,
    // or an empty stored value, gives the caller's default and 0.
    qint32 ReadSetting(const QString& section, const QString& key, QString& value, const QString& defaultValue,
                       const QString& file = QString()) const;

    // Writes "key=value" into the section, creating file, section and key as needed; nonzero on
    // success. Nothing is written and the result is 0 when the key or the value has 256 or more
    // characters, when the file cannot be written, or when a text would not read back as written:
    // an empty name, a line break, a "]" in the section name, a key with "=" or beginning with
    // "[" or ";".
    qint32 WriteSetting(const QString& section, const QString& key, const QString& value,
                        const QString& file = QString()) const;

    // The names of all sections, each followed by a comma; empty when the file has none or does
    // not exist. The file argument is used as given, without the default path.
    QString ReadSectionNames(const QString& file) const;

    // The default file of the members that fall back to it when their file argument is empty.
    QString INIFullFilePath() const { return m_iniFullFilePath; }
    void SetINIFullFilePath(const QString& path) { m_iniFullFilePath = path; }

private:
    QString FileOrDefault(const QString& file) const;

    QString m_iniFullFilePath;
};
