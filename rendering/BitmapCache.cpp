/*
 * Looks a picture up by name, loads it into a newly numbered holder on a miss, and on removal
 * gives the holder back to Storage by its index. An entry does not own its holder, so RemoveWhere,
 * which serves both Clear and ExpireEntry, unloads the holder before it erases the entry. A
 * reference from GetCachedEntry stays good until that entry is removed, because the vector stores
 * pointers.
 */
#include "rendering/BitmapCache.h"

#include "foundation/RUtilsMessages.h"
#include "rendering/QorImage.h"
#include "rendering/Storage.h"

#include <QCoreApplication>

BitmapCache& BitmapCache::Instance()
{
    static BitmapCache cache;
    return cache;
}

BitmapCacheEntry& BitmapCache::GetCachedEntry(const QString& fileName)
{
    for (const auto& entry : m_entries) {
        if (entry->Name.compare(fileName, Qt::CaseInsensitive) == 0)
            return *entry;
    }
    // Holder numbers are never reused within a run, even when the load below fails.
    if (m_holderCount < 32767)
        ++m_holderCount;
    Storage& storage = Storage::Instance();
    auto entry = std::make_unique<BitmapCacheEntry>();
    entry->SetHolder(storage.LoadBmpCache(m_holderCount));
    try {
        entry->Load(fileName);
    } catch (...) {
        // The entry joins the list only after a good load, so RemoveWhere could never reach this
        // holder.
        storage.UnloadBmpCache(m_holderCount);
        throw;
    }
    m_entries.push_back(std::move(entry));
    return *m_entries.back();
}

QString BitmapCache::Contents() const
{
    QString text;
    for (const auto& entry : m_entries)
        text += entry->Name + QLatin1Char(' ') + QString::number(entry->Hits) + QStringLiteral("\r\n");
    return text;
}

void BitmapCache::ShowContents() const
{
    RUtils::ShowInfo(Contents(), QCoreApplication::applicationName());
}

template<typename Predicate>
void BitmapCache::RemoveWhere(Predicate qualifies)
{
    Storage& storage = Storage::Instance();
    for (auto it = m_entries.end(); it != m_entries.begin();) {
        --it;
        // The test must come before Bitmap, which sets LastCacheHit to now.
        if (!qualifies(**it))
            continue;
        if (QorImage* holder = (*it)->Bitmap())
            storage.UnloadBmpCache(holder->Index());
        // erase returns the place behind the removed entry and the next --it steps in front of it,
        // so no entry is skipped.
        it = m_entries.erase(it);
    }
}

void BitmapCache::Clear(const QDateTime& cutoff)
{
    RemoveWhere([&](const BitmapCacheEntry& entry) { return entry.LastCacheHit <= cutoff; });
}

void BitmapCache::ExpireEntry(const QString& fileName)
{
    RemoveWhere([&](const BitmapCacheEntry& entry) { return entry.Name.compare(fileName, Qt::CaseInsensitive) == 0; });
}
