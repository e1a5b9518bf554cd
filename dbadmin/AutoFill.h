// A list of recently used entries, most recent first, kept in the settings store between runs:
// in the section's key, one text value per entry named "<key>-<position>" (1 the most recent).
// The database window keeps its where conditions this way. The box that shows the list takes
// Entries() after Init and after each Add, keeping its own text.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class AutoFill
{
public:
    // Reads the stored entries; numMaxMRUs is the most that the list keeps (0 keeps none).
    void Init(const QString& section, const QString& key, qint16 numMaxMRUs = 0);

    // Makes the text the most recent entry (an empty text is ignored, and one that is already
    // first, in any letter case, changes nothing); with saveIt the list is also stored.
    void Add(const QString& str, bool saveIt = false);
    // Writes the entries and deletes the values numbered after them, up to 20.
    void SaveMRU() const;

    // The entry at a 1-based position.
    QString Item(int index) const { return m_entries.at(index - 1); }
    QStringList Entries() const { return m_entries; }

private:
    void LoadMRU();
    void TrimToMax();

    QString m_section;
    QString m_key;
    qint16 m_numMaxMRUs = 0;
    QStringList m_entries;
};
