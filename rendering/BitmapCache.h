// The program-wide cache of picture files that layouts draw (logos, backgrounds, sample pictures,
// "NoImage.gif"): each file is decoded once into an image holder of the device-host window and
// drawn from there on every later card. The main program empties it after each pass print; the
// designer's background timer drops what has not been drawn for two minutes.
#pragma once

#include "rendering/BitmapCacheEntry.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

class BitmapCache
{
public:
    // The program-wide cache, created on first use.
    static BitmapCache& Instance();

    // The entry of the file: the first whose Name equals the name without regard to letter case,
    // else a new entry loaded from the file and appended. Fetching counts no hit. A file that
    // cannot be loaded throws LbxError and leaves no entry behind.
    BitmapCacheEntry& GetCachedEntry(const QString& fileName);
    // One line per entry, Name, a space and Hits, in a message box under the program's title.
    void ShowContents() const;
    // The text ShowContents shows.
    QString Contents() const;
    // Removes every entry last drawn (or loaded) at or before the cutoff, so that Clear(now) just
    // after drawing empties the cache.
    void Clear(const QDateTime& cutoff);
    // Removes every entry of the file, letter case ignored.
    void ExpireEntry(const QString& fileName);

    int Count() const { return int(m_entries.size()); }
    // Holders created so far; the index of the newest holder. Never goes down.
    qint16 HolderCount() const { return m_holderCount; }

private:
    template<typename Predicate>
    void RemoveWhere(Predicate qualifies);

    std::vector<std::unique_ptr<BitmapCacheEntry>> m_entries;
    qint16 m_holderCount = 0;
};
