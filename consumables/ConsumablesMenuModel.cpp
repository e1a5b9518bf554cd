/*
 * Builds a flat list of entries from the catalogue, each heading followed by its products, and
 * lays out the part of it that the scroll value selects. Scrolling, selecting and choosing a
 * category all end in SetScrollValue, which runs Redraw again with the last frame. Redraw first
 * settles how many entries fit and the scroll range, and only then places entries, since their
 * width depends on the scroll bar's left edge.
 */
#include "consumables/ConsumablesMenuModel.h"

#include "consumables/CatalogueDownload.h"
#include "database/ErrorLogging.h"

#include <cmath>

namespace Consumables {

void ConsumablesMenuModel::LoadAuto(PleaseWait* pleaseWait)
{
    auto catalogue = std::make_shared<ConsumablesCategoryList>();
    CatalogueDownload download(*catalogue, pleaseWait);
    // Both attempts fill the same catalogue object, and the stored copy is read only when the
    // download reports failure.
    if (!download.DownloadCatalogue())
        download.LoadCachedCatalogue();
    Fill(std::move(catalogue));
}

void ConsumablesMenuModel::Fill(std::shared_ptr<ConsumablesCategoryList> catalogue)
{
    m_catalogue = std::move(catalogue);
    for (const ConsumablesCategoryList::Element& category : *m_catalogue) {
        Entry heading;
        heading.item.InitByCategoryItem(*category);
        // The size is read before the heading is added, so it is the index the heading is about to
        // get. ChooseCategoryLine relies on it.
        m_categoryLines.append({heading.item.CaptionTxt, int(m_entries.size())});
        AddEntry(std::move(heading));
        for (const ConsumablesItemList::Element& product : category->Products()) {
            // The guard surrounds a single product, so one that throws costs only its own entry
            // and the loop goes on.
            try {
                Entry entry;
                entry.item.InitByItem(product);
                AddEntry(std::move(entry));
            } catch (const std::exception& error) {
                ErrorLogging::LogError(0, QString::fromUtf8(error.what()), QStringLiteral("LoadAuto"));
            }
        }
    }
    if (!m_categoryLines.isEmpty())
        ChooseCategoryLine(0);
}

void ConsumablesMenuModel::AddEntry(Entry entry)
{
    entry.rect.height = m_entryHeight;
    m_entries.append(std::move(entry));
}

// Counts the entries that fit whole, starting from the top of the list. With the header's bottom
// at 400, a height of 2500 and entries of 600, the positions are 1100, 1800 and 2500; the third
// reaches the height, so two fit. Ten entries then give a scroll maximum of 8.
void ConsumablesMenuModel::Redraw(const Frame& frame)
{
    m_frame = frame;
    qint32 position = frame.headerBottom;
    m_fitting = 0;
    for (const Entry& entry : m_entries) {
        position += entry.rect.height + Gap;
        if (position >= frame.height)
            break;
        ++m_fitting;
    }
    // At least one entry counts as fitting even in a tiny frame, which keeps the scroll maximum
    // below the number of entries and the page step above zero.
    m_fitting = std::max(m_fitting, 1);
    if (m_fitting < Count()) {
        m_scroll.visible = true;
        m_scroll.rect.Move(frame.width - frame.scrollBarWidth, frame.headerBottom, frame.scrollBarWidth,
                           std::max(frame.height - frame.headerBottom, 1));
        m_scroll.maximum = Count() - m_fitting;
        m_scroll.largeChange = m_fitting;
        m_scroll.value = std::min(m_scroll.value, m_scroll.maximum);
    } else {
        m_scroll.visible = false;
        // LayoutEntries ends the entries at this edge, so moving it to the frame's width lets them
        // use the room of the hidden bar.
        m_scroll.rect.left = frame.width;
        m_scroll.value = 0;
    }
    LayoutEntries();
}

void ConsumablesMenuModel::LayoutEntries()
{
    const int first = m_scroll.value;
    m_connectors.clear();
    m_lineBottom = 0;
    const Entry* previous = nullptr;
    for (int index = 0; index < m_entries.size(); ++index) {
        Entry& entry = m_entries[index];
        // One entry more than the fitting number is shown, so the last one may be cut off by the
        // bottom edge.
        entry.visible = index >= first && index <= first + m_fitting;
        if (!entry.visible)
            continue;
        const qint32 top = previous ? previous->rect.Bottom() + Gap : m_frame.headerBottom;
        const qint32 left =
            HeaderLeft + (entry.item.MenuType == ConsumablesMenuItemModel::ProductEntry ? ProductIndent : 0);
        entry.rect.Move(left, top, std::max(m_scroll.rect.left - left, 0), entry.rect.height);
        m_lineBottom = top + entry.rect.height / 2;
        m_connectors.append({m_lineBottom, left + 100});
        previous = &entry;
    }
}

void ConsumablesMenuModel::SetScrollValue(int value)
{
    m_scroll.value = std::clamp(value, 0, m_scroll.maximum);
    Redraw(m_frame);
}

bool ConsumablesMenuModel::IsEntryInView(int index) const
{
    return index > m_scroll.value && index < m_scroll.value + m_fitting;
}

// Brings an entry near the middle of the view. With 20 entries and 5 fitting, the maximum is 15:
// entry 10 gives 10 - 2 = 8, entry 16 gives 15 and entry 3 gives 0.
void ConsumablesMenuModel::ScrollIntoView(int index)
{
    if (IsEntryInView(index))
        return;
    int value = 0;
    if (index > m_scroll.maximum)
        value = m_scroll.maximum;
    else if (index >= m_fitting)
        // The default rounding mode rounds halves to even.
        value = index - int(std::nearbyint(m_fitting / 2.0));
    SetScrollValue(value);
}

void ConsumablesMenuModel::SelectEntry(int index)
{
    ScrollIntoView(index);
    // The old flag goes off before the new one goes on, so choosing the same entry again leaves it
    // down.
    if (m_selected >= 0 && m_selected < m_entries.size())
        m_entries[m_selected].item.SetDown(false);
    m_selected = index;
    m_entries[index].item.SetDown(true);
}

std::shared_ptr<ConsumablesItem> ConsumablesMenuModel::ClickEntry(int index)
{
    // A click on a heading returns before SelectEntry, so it changes neither the choice nor the
    // scroll position.
    if (!m_entries.at(index).item.RaisesClick())
        return nullptr;
    SelectEntry(index);
    return m_entries.at(index).item.ItemInfo;
}

void ConsumablesMenuModel::ChooseCategoryLine(int line)
{
    ScrollIntoView(m_categoryLines.at(line).entry);
}

QString ConsumablesMenuModel::SelectedItem() const
{
    if (m_selected < 0 || m_selected >= m_entries.size())
        return {};
    const auto& item = m_entries.at(m_selected).item.ItemInfo;
    return item ? item->UniqueName() : QString();
}

void ConsumablesMenuModel::SetSelectedItem(const QString& itemName)
{
    for (int index = 0; index < m_entries.size(); ++index) {
        const auto& item = m_entries.at(index).item.ItemInfo;
        if (item && item->UniqueName() == itemName) {
            SelectEntry(index);
            return;
        }
    }
}

void ConsumablesMenuModel::ClearSelection()
{
    if (m_selected >= 0 && m_selected < m_entries.size())
        m_entries[m_selected].item.SetDown(false);
}

} // namespace Consumables
