// A list of recently used entries, most recent first, kept in the settings store between runs:
// in the section's key, one text value per entry named "<key>-<position>" (1 the most recent),
// and a default text named "<key>Default". The database window keeps its where conditions this
// way. A box bound to the list (Ctl) is filled again after Init and after each Add, keeping its
// own text.
#pragma once

#include "foundation/ListControl.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

class AutoFill
{
public:
    // Reads the stored entries and fills the box, when there is one; numMaxMRUs is the most that
    // the list keeps (0 keeps none).
    void Init(TextListControl* ctl, const QString& section, const QString& key, qint16 numMaxMRUs = 0);
    // The box the entries fill (none: the list is kept without one); a new box is filled at once.
    TextListControl* Ctl() const { return m_ctl; }
    void SetCtl(TextListControl* ctl);

    // The box's text becomes the stored default, or empty when there is none.
    void ShowAnyDefault();
    // The box's text becomes the most recent entry and the list is stored; with saveAsDefault the
    // text is also stored as the default.
    void EditsComplete(bool saveAsDefault = false);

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
    // Cuts the list to its most, then puts the entries into the box's list, keeping its text.
    void FillControl();
    QString DefaultName() const { return m_key + QStringLiteral("Default"); }

    TextListControl* m_ctl = nullptr;
    QString m_section;
    QString m_key;
    qint16 m_numMaxMRUs = 0;
    QStringList m_entries;
};
