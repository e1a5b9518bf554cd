// The designer's command line. Arguments arrive split, one word each: a word starting with "-"
// is a switch, and so is "/version" or "/HorvMag" (any other word starting with "/" is a path);
// every other word, an empty one too, names a layout file. Switches act as they are met.
#pragma once

#include <QString>
#include <QStringList>

class DesignerCommandLine
{
public:
    // Reads the words: "version" shows the version box (the text "Brinlay Version " and the
    // version), "HorvMag" sets HorvMag(), any other switch shows "Unknown switch: /" and its word.
    // Switch words match exactly, letter case included.
    DesignerCommandLine(const QStringList& words, const QString& versionText);

    const QStringList& Files() const { return m_files; }
    bool HorvMag() const { return m_horvMag; }

private:
    void Switch(const QString& word, const QString& versionText);

    QStringList m_files;
    bool m_horvMag = false;
};
