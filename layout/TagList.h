// The ordered list of tagged values in which every persistent object of a layout writes itself,
// and its text form: the body of a layout file, the designer's clipboard and the payload of the
// message channel. Entries are numbered from 1; codes may repeat and their order is the meaning.
#pragma once

#include "foundation/Variant.h"

#include <QString>
#include <QtGlobal>
#include <vector>

class TagList
{
public:
    // Counts and the read cursor are 16-bit numbers in the format.
    static constexpr qint16 MaxCount = 32767;

    qint16 Count() const { return static_cast<qint16>(m_entries.size()); }
    // Removes all entries; the read cursor keeps its value.
    void Clear();
    // Appends an entry; the value is copied. Throws LbxError (overflow) when the list is full.
    void AddTag(qint16 code, const Variant& value);
    // Appends the 32-bit integer 0, which opens and closes blocks.
    void AddEmptyTag(qint16 code);

    // Code and value of entry 1 to Count; throws LbxError (subscript out of range) otherwise.
    qint16 tag(qint16 index) const;
    Variant Value(qint16 index) const;

    // The text form of all entries, one character per byte of the Windows-1252 code page: texts
    // are held in the code page's characters, so the length stored before a text always equals
    // the number of bytes written for it. Numbers and dates are written in an invariant form
    // ("." decimals, yyyy-MM-dd HH:mm:ss). Throws LbxError for a tag code outside 0 to 255
    // (invalid call), a value with no text form (type mismatch: object, error value, array) and
    // a number or date that cannot be written (overflow: infinite, NaN, a date outside years
    // 100 to 9999).
    QString Serialise() const;
    // Appends the entries decoded from the text. Numbers are read with either "." or "," as the
    // decimal point and dates by the regional settings as well as in the invariant form, so
    // files written in any locale load. Malformed text (unknown type code, a record cut short, a
    // length that runs past the end, bad digits, more than 8 hexadecimal digits) throws LbxError
    // whose description begins "DeSerialise error" and says where; the list is then left as it
    // was before the call. A byte record comes back as a 16-bit integer, an empty value as the
    // 32-bit integer 0.
    void DeSerialise(const QString& text);

    // Reading with the cursor: 0 is before the first entry, k is at entry k.
    void StartIterator() { m_cursor = 0; }
    // Advances the cursor; the code of the entry now under it, or -1 beyond the last entry.
    qint16 GetNextTag();
    // Value under the cursor; null when the cursor is at no entry.
    Variant GetValue() const;
    // Code under the cursor; -1 when the cursor is at no entry.
    qint16 GetTag() const;
    // True while the cursor is before the last entry.
    bool MoreTags() const { return m_cursor < Count(); }
    // Steps the cursor back one entry; throws LbxError ("pushback to far") when it is already
    // before the first entry, leaving it there.
    void PushBack();

private:
    struct Entry
    {
        qint16 code;
        Variant value;
    };

    bool CursorAtEntry() const { return m_cursor >= 1 && m_cursor <= Count(); }

    std::vector<Entry> m_entries;
    qint16 m_cursor = 0;
};
