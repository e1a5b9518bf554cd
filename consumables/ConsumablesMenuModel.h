// The shop's product menu without its widget: the catalogue, one entry per category heading and
// per product, the category lines of the drop-down list, the entries that fit and their places,
// the scroll bar, the chosen entry and scrolling an entry into view. Lengths are twips.
#pragma once

#include "consumables/ConsumablesMenuItemModel.h"
#include "consumables/PleaseWait.h"

namespace Consumables {

class ConsumablesMenuModel
{
public:
    static constexpr qint32 Gap = 100;
    static constexpr qint32 HeaderLeft = 100;
    static constexpr qint32 ProductIndent = 250;

    struct Entry
    {
        ConsumablesMenuItemModel item;
        TwipsRect rect;
        bool visible = false;
    };
    struct CategoryLine
    {
        QString text;
        int entry = 0;
    };
    struct ScrollBar
    {
        bool visible = false;
        TwipsRect rect;
        int value = 0;
        int maximum = 0;
        int largeChange = 1;
    };
    // A blue connecting line from x 0 to x at height y.
    struct Connector
    {
        qint32 y = 0;
        qint32 x = 0;
    };
    // The control's inner size, the header's bottom edge and the scroll bar's width.
    struct Frame
    {
        qint32 width = 0;
        qint32 height = 0;
        qint32 headerBottom = 0;
        qint32 scrollBarWidth = 0;
    };

    // The height every new entry gets, that of the template entry.
    explicit ConsumablesMenuModel(qint32 entryHeight = 600) : m_entryHeight(entryHeight) {}

    // Downloads the catalogue (its stored copy when that fails) and fills the menu from it.
    void LoadAuto(PleaseWait* pleaseWait);
    // One heading per category and one entry per product, then the first category line chosen.
    // A product whose entry cannot be made is logged and left out.
    void Fill(std::shared_ptr<ConsumablesCategoryList> catalogue);

    qint16 Count() const { return qint16(m_entries.size()); }
    const Entry& EntryAt(int index) const { return m_entries.at(index); }
    Entry& EntryAt(int index) { return m_entries[index]; }
    const QList<CategoryLine>& CategoryLines() const { return m_categoryLines; }
    const ConsumablesCategoryList* Catalogue() const { return m_catalogue.get(); }

    // Lays the entries out for the frame; the frame is kept for scrolling.
    void Redraw(const Frame& frame);
    int Fitting() const { return m_fitting; }
    const ScrollBar& Scroll() const { return m_scroll; }
    // The vertical line's bottom: the middle of the last placed entry (0 for none).
    qint32 LineBottom() const { return m_lineBottom; }
    const QList<Connector>& Connectors() const { return m_connectors; }
    // The scroll bar moved: the first shown entry, then the layout again.
    void SetScrollValue(int value);

    bool IsEntryInView(int index) const;
    void ScrollIntoView(int index);
    void SelectEntry(int index);
    int SelectedIndex() const { return m_selected; }
    // A click on an entry: chooses a product entry and gives its product; nothing for a heading.
    std::shared_ptr<ConsumablesItem> ClickEntry(int index);
    void ChooseCategoryLine(int line);

    // The chosen product's SKU, empty for a heading.
    QString SelectedItem() const;
    // Chooses the first product with exactly that SKU and scrolls to it; nothing for none.
    void SetSelectedItem(const QString& itemName);
    void ClearSelection();

    QString RemoteURL;

private:
    void AddEntry(Entry entry);
    void LayoutEntries();

    qint32 m_entryHeight;
    std::shared_ptr<ConsumablesCategoryList> m_catalogue = std::make_shared<ConsumablesCategoryList>();
    QList<Entry> m_entries;
    QList<CategoryLine> m_categoryLines;
    Frame m_frame;
    int m_fitting = 0;
    ScrollBar m_scroll;
    qint32 m_lineBottom = 0;
    QList<Connector> m_connectors;
    int m_selected = 0;
};

} // namespace Consumables
