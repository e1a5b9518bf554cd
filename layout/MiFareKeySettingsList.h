// The key settings of the sectors of a layout's MIFARE settings, numbered from 1 to Count. The
// list owns its settings; Items hands out references that stay valid until the setting is
// removed or the list is cleared. Copying a list copies its settings.
#pragma once

#include "layout/MiFareKeySettings.h"

#include <QtGlobal>
#include <memory>
#include <vector>

class MiFareKeySettingsList
{
public:
    MiFareKeySettingsList() = default;
    MiFareKeySettingsList(const MiFareKeySettingsList& other);
    MiFareKeySettingsList& operator=(const MiFareKeySettingsList& other);
    MiFareKeySettingsList(MiFareKeySettingsList&&) noexcept = default;
    MiFareKeySettingsList& operator=(MiFareKeySettingsList&&) noexcept = default;

    // Appends the setting and returns it; a null setting throws LbxError (object not set).
    MiFareKeySettings& Add(std::unique_ptr<MiFareKeySettings> settings);
    // Makes room for n settings without further growth.
    void EnsureCanHold(int n);
    qint16 Count() const { return static_cast<qint16>(m_items.size()); }
    void Clear() { m_items.clear(); }
    // Settings 1 to Count; any other index throws LbxError (subscript out of range).
    MiFareKeySettings& Items(int index) const;
    // The first setting for the sector whose trailer is the block, or nullptr.
    MiFareKeySettings* FindSequence(qint16 trailerBlock) const;
    // Removes setting index (1 to Count, else LbxError); later settings move down one place.
    void Remove(int index);
    // Replaces the settings with copies of the other list's.
    void Clone(const MiFareKeySettingsList& other);

private:
    std::vector<std::unique_ptr<MiFareKeySettings>> m_items;
};
