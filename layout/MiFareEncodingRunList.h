// The data runs of a layout's MIFARE settings, numbered from 1 to Count in the order they are
// written to the chip. The list owns its runs; Items hands out references that stay valid until
// the run is removed or the list is cleared. Copying a list copies its runs.
#pragma once

#include "layout/MiFareEncodingRun.h"

#include <QtGlobal>
#include <memory>
#include <vector>

class MiFareEncodingRunList
{
public:
    MiFareEncodingRunList() = default;
    MiFareEncodingRunList(const MiFareEncodingRunList& other);
    MiFareEncodingRunList& operator=(const MiFareEncodingRunList& other);
    MiFareEncodingRunList(MiFareEncodingRunList&&) noexcept = default;
    MiFareEncodingRunList& operator=(MiFareEncodingRunList&&) noexcept = default;

    // Appends the run and returns it; a null run throws LbxError (object not set).
    MiFareEncodingRun& Add(std::unique_ptr<MiFareEncodingRun> run);
    // Makes room for n runs without further growth.
    void EnsureCanHold(int n);
    qint16 Count() const { return static_cast<qint16>(m_items.size()); }
    void Clear() { m_items.clear(); }
    // Runs 1 to Count; any other index throws LbxError (subscript out of range).
    MiFareEncodingRun& Items(int index) const;
    // Removes run index (1 to Count, else LbxError); later runs move down one place.
    void Remove(int index);
    // The first run for the block, or nullptr.
    MiFareEncodingRun* Find(qint16 block) const;
    // Replaces the runs with copies of the other list's.
    void Clone(const MiFareEncodingRunList& other);

private:
    std::vector<std::unique_ptr<MiFareEncodingRun>> m_items;
};
