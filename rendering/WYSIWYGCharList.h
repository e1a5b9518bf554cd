// An ordered list of placed characters with their running width: the content of a line, and the
// word being collected while the precise layout reads its text. Indexes start at 1. The list
// holds the character objects themselves, so moving a character from a word to a line moves
// the very same object.
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

class WYSIWYGChar;

class WYSIWYGCharList
{
public:
    void Add(const std::shared_ptr<WYSIWYGChar>& ch);
    // Makes room for n characters without changing the content.
    void EnsureCanHold(qint32 n);
    qint32 Count() const { return qint32(m_items.size()); }
    // Empties the list; the room it had stays.
    void Clear();
    // Appends every character of the other list, in order; this list is not emptied first.
    void Copy(const WYSIWYGCharList& other);
    // The character at the index; an index outside 1 to Count throws LbxError.
    const std::shared_ptr<WYSIWYGChar>& Items(qint32 index) const;
    // Whether the very same character object is in the list.
    bool IsPresent(const WYSIWYGChar* item) const;
    // Takes the character at the index out; the ones behind it move down.
    void Remove(qint32 index);
    double GetTotalWidth() const { return m_totalWidth; }
    // 1.1 times the largest character height among the characters' fonts; 0 for an empty list.
    double GetLargestFontHeight() const;
    // How many characters from the first fit into the width: all when the whole list is
    // narrower, else those before the first one that makes the sum exceed it.
    qint32 HowManyWillFit(double width) const;
    const std::shared_ptr<WYSIWYGChar>& LastItem() const { return Items(Count()); }
    QString DebugInfo() const;

private:
    std::vector<std::shared_ptr<WYSIWYGChar>> m_items;
    double m_totalWidth = 0;
};
