// The recent-files list of a design window: the most recently opened or saved layout files,
// entry 1 the newest, kept in a settings section as text values named 1, 2, ... and shown as
// numbered menu items. Each window has its own copy; every Add reads the stored list again (other
// windows and other Brinlays write it too) and rewrites it. No path is listed twice.
#pragma once

#include <QString>
#include <QStringList>

class MRUList
{
public:
    // Keeps the section and capacity and loads the stored list: values 1 to capacity, empty ones
    // and repeats skipped so that gaps close up, then written back.
    void Setup(const QString& section, int capacity);
    // Moves an entry (compared exactly, letter case included) to the top, or puts a new one
    // there, dropping the oldest from a full list; then saves.
    void Add(const QString& fileName);
    // Writes entries 1 to Count and empties the values beyond it, up to the capacity.
    void Save() const;
    // Moves entry index (from 1) to the top; entry 1 stays where it is.
    void Chosen(int index);
    QString Entry(int index) const { return m_items.value(index - 1); }
    int Count() const { return static_cast<int>(m_items.size()); }
    int Capacity() const { return m_capacity; }

    // The menu captions "&1. path" ...; an "&" of the path is doubled so that it shows as itself.
    QStringList Captions() const;
    bool SeparatorVisible() const { return !m_items.isEmpty(); }

private:
    void Reload();

    QString m_section;
    int m_capacity = 0;
    QStringList m_items;
};
