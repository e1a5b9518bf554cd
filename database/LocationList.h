// An ordered list of locations, numbered from 1; ids need not be unique. The program keeps one
// for the whole run, filled at start-up from the stored procedure GetLocations.
#pragma once

#include "database/Location.h"

#include <QList>
#include <QtGlobal>
#include <memory>

class LocationList
{
public:
    LocationList();

    // The program-wide list.
    static LocationList& Program();

    void Add(std::shared_ptr<Location> location);
    void AddValue(qint32 id, const QString& name);
    // The first location with the id, searched from index 1; none when the id is not listed.
    std::shared_ptr<Location> Find(qint32 id) const;
    // Grows the storage to the count plus 5 when it holds fewer than count entries.
    void EnsureCanHold(qint16 count);
    qint16 Count() const { return m_count; }
    // How many entries fit before the storage grows again.
    int Capacity() const { return m_items.size(); }
    // Drops every entry; the storage keeps its size.
    void Clear();

    // Indexes run from 1 to Count; any other index throws LbxError (subscript out of range).
    std::shared_ptr<Location> Items(qint16 index) const;
    void SetItems(qint16 index, std::shared_ptr<Location> location);
    // Moves every later entry one place down.
    void Remove(qint16 index);

private:
    void CheckIndex(qint16 index) const;

    QList<std::shared_ptr<Location>> m_items;
    qint16 m_count = 0;
};
