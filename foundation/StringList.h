// The system's growable list of texts: items numbered from 1 to Count, conversions to and from
// line-separated and comma-separated text, whole-file load and save in Windows-1252, and a
// self-delimiting five-digit encoding of the whole list into one text. Storage starts with slots
// 0 to 10 and grows to the requested count plus 10, within the 16-bit bound of 32,767 slots.
// Searches ignore letter case (RUtils::SameText).
#pragma once

#include "foundation/SlotStorage.h"

#include <QList>
#include <QString>

class StringList
{
public:
    StringList();

    void Add(QString v);
    void AddFromStringList(const StringList& s);
    // Appends the lines of s, split at each carriage return + line feed; empty lines between
    // separators are kept, a separator at the very end adds no empty line.
    void AddFromString(const QString& s);
    // Appends the items of s, split at each ","; nothing is trimmed or unquoted.
    void AddFromCommaList(const QString& s);
    // Puts v at index (1 to Count + 1, the latter appending), moving later items up one place.
    void Insert(QString v, int index);
    // Appends v unless a string equal to it ignoring case is present; true when added.
    bool AddIfUnique(const QString& v);
    // Grows the storage to slots 0 to n + 10 when its upper bound is below n; throws
    // LbxError(Overflow) when that bound would pass 32,767.
    void EnsureCanHold(int n) { m_items.EnsureCanHold(n); }
    qint16 Count() const { return m_items.Count(); }
    qint16 UpperBound() const { return m_items.UpperBound(); }
    bool IsEmpty() const { return m_items.Count() == 0; }
    // Count becomes 0; the storage keeps its size.
    void Clear() { m_items.Clear(); }

    // Indexes run from 1 to Count; any other index throws LbxError(SubscriptOutOfRange).
    QString Items(int index) const { return m_items.At(index); }
    void SetItems(int index, const QString& newValue);

    // Adds each string, string 1 first.
    // Any control with addItem(QString), a list box or a combo box; a template, so that this
    // window-free header needs no widget header.
    template <class ListControl> void AddToListControl(ListControl* control) const
    {
        for (const QString& item : m_items)
            control->addItem(item);
    }

    bool IsPresent(const QString& v) const { return Find(v) != -1; }
    // The first string equal to v ignoring case; -1 when none is.
    qint16 Find(const QString& v) const;
    void Remove(int index) { m_items.RemoveAt(index); }
    void Copy(const StringList& r, bool clearFirst = false);

    // Writes one string per line, each ended by carriage return + line feed, in Windows-1252,
    // replacing an existing file. False when an existing file could not be removed; other
    // failures throw LbxError.
    bool SaveToFile(const QString& f) const;
    // Appends the lines of the file, read as Windows-1252; a line ends at carriage return + line
    // feed, a lone carriage return or a lone line feed, and a last line without an end counts.
    // False when the file does not exist; other failures throw LbxError.
    bool LoadFromFile(const QString& f);

    // Every string followed by carriage return + line feed.
    QString Text() const;
    // Pretty: the strings joined with ", ", empty ones leaving no trace before the first
    // non-empty one. Otherwise: joined with "," exactly.
    QString AsCommaList(bool pretty = true) const;

    // The count, then each string's length and characters, counts and lengths as five decimal
    // digits. Throws LbxError(Overflow) for a string longer than 99,999 characters.
    QString Encode() const;
    // Appends the strings encoded at the start of str and leaves in str what follows them. A text
    // shorter than five characters changes nothing. A malformed encoding (a field that is not five
    // digits, a string cut short) throws LbxError(TypeMismatch) and leaves the list and str as
    // they were; too many strings for the list throw LbxError(Overflow), likewise.
    void Decode(QString& str);

private:
    void AddSplit(const QString& s, const QString& separator);
    void AppendAll(const QList<QString>& strings);

    SlotStorage<QString, qint16> m_items;
};
