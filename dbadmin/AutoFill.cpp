/*
 * Keeps a most-recent-first list in memory and mirrors it to numbered values in the settings store
 * and to an optional list box. Init reads the store once; from then on Add changes the list,
 * writes it when asked and refills the box. FillControl also cuts the list to its maximum, so it
 * has to run after each change, even with no box bound.
 */
#include "dbadmin/AutoFill.h"

#include "foundation/RList.h"
#include "foundation/Registry.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int Positions = 50;
// SaveMRU deletes stale values up to this number.
constexpr int HighestCleared = 20;

// The position that a value name stands for: "<key>-<number>", the key in any letter case and the
// number rounded to a whole one (halves to even) and kept within 1 to 50; nothing for any other
// name.
std::optional<int> PositionOf(const QString& name, const QString& key)
{
    if (!name.startsWith(key + u'-', Qt::CaseInsensitive))
        return std::nullopt;
    bool ok = false;
    const double number = QLocale::c().toDouble(name.mid(key.size() + 1), &ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    // Clamped first, then rounded: 0.2 becomes 1, 2.5 becomes 2, 3.5 becomes 4 and 70 becomes 50.
    return static_cast<int>(std::nearbyint(std::clamp(number, 1.0, static_cast<double>(Positions))));
}

} // namespace

void AutoFill::Init(TextListControl* ctl, const QString& section, const QString& key, qint16 numMaxMRUs)
{
    m_ctl = ctl;
    m_section = section;
    m_key = key;
    m_numMaxMRUs = numMaxMRUs;
    // Needs the section and key set above; FillControl then needs the maximum to trim by.
    LoadMRU();
    FillControl();
}

void AutoFill::SetCtl(TextListControl* ctl)
{
    m_ctl = ctl;
    FillControl();
}

void AutoFill::ShowAnyDefault()
{
    if (m_ctl != nullptr)
        m_ctl->SetText(Registry::GetString(m_section, DefaultName(), QString()));
}

void AutoFill::EditsComplete(bool saveAsDefault)
{
    if (m_ctl == nullptr)
        return;
    const QString text = m_ctl->Text();
    // An empty text is not added to the list, yet below it can still be stored as the default.
    Add(text, true);
    if (saveAsDefault)
        Registry::SaveString(m_section, DefaultName(), text);
}

void AutoFill::FillControl()
{
    TrimToMax();
    if (m_ctl == nullptr)
        return;
    // Read before the box is cleared and put back at the end, so that refilling does not lose what
    // the user typed.
    const QString text = m_ctl->Text();
    m_ctl->Clear();
    for (const QString& entry : std::as_const(m_entries))
        m_ctl->AddItem(entry);
    m_ctl->SetText(text);
}

void AutoFill::LoadMRU()
{
    RList names;
    RList values;
    Registry::EnumSectionValues(m_section, names, values);
    // One slot more than there are positions, so that a position is its own index; slot 0 stays
    // unused.
    QStringList byPosition(Positions + 1);
    QList<bool> recorded(Positions + 1, false);
    for (int i = 1; i <= names.Count(); ++i) {
        if (const std::optional<int> position = PositionOf(names.Items(i).ToText(), m_key)) {
            // When two names round to one position, such as "where-2" and "where-2.4", the one
            // enumerated later wins.
            byPosition[*position] = values.Items(i).ToText();
            recorded[*position] = true;
        }
    }
    m_entries.clear();
    for (int position = 1; position <= Positions; ++position) {
        // Gaps in the numbering close up here, and of entries that differ just in letter case the
        // one with the lowest position stays.
        if (recorded.at(position) && !m_entries.contains(byPosition.at(position), Qt::CaseInsensitive))
            m_entries.append(byPosition.at(position));
    }
}

void AutoFill::TrimToMax()
{
    // Removes the first entry past the limit until the size fits: with 12 entries and a maximum of
    // 10, index 10 is removed twice. The maximum must not be negative.
    while (m_entries.size() > m_numMaxMRUs)
        m_entries.removeAt(m_numMaxMRUs);
}

void AutoFill::Add(const QString& str, bool saveIt)
{
    if (str.isEmpty())
        return;
    const auto same = std::find_if(m_entries.cbegin(), m_entries.cend(),
                                   [&](const QString& entry) { return entry.compare(str, Qt::CaseInsensitive) == 0; });
    const qsizetype found = same == m_entries.cend() ? -1 : same - m_entries.cbegin();
    if (found == 0)
        return;
    // The old copy goes before the new one is put in front, so the entry moves up and takes the
    // letter case just typed.
    if (found > 0)
        m_entries.removeAt(found);
    m_entries.prepend(str);
    // Saved before it is cut: a full list is stored with one entry more, which the next load cuts.
    if (saveIt)
        SaveMRU();
    FillControl();
}

void AutoFill::SaveMRU() const
{
    for (int i = 0; i < m_entries.size(); ++i)
        Registry::SaveString(m_section, m_key + u'-' + QString::number(i + 1), m_entries.at(i));
    // With 11 entries this deletes the values numbered 12 to 20, left from a longer list;
    // otherwise the next load would bring them back.
    for (int i = static_cast<int>(m_entries.size()) + 1; i <= HighestCleared; ++i)
        Registry::DeleteValue(m_section, m_key + u'-' + QString::number(i));
}
