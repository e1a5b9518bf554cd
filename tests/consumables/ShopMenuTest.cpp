// The product menu and its entries: which entries fit and where they go, the scroll bar, scrolling
// an entry into view, choosing by SKU, the entry's looks and geometry, and on screen the hover
// and click wiring.
#include "ShopTestSupport.h"
#include "consumables/ConsumablesMenu.h"
#include "consumables/ConsumablesMenuItem.h"
#include "foundation/Twips.h"

#include <QEnterEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace Consumables;

namespace {

// The scroll, placement and choice tests drive ConsumablesMenuModel without a window: Fill takes a
// catalogue made here from XML, Redraw lays it out for a frame, and only then are scroll values
// and rectangles read. The looks test works on a single entry model, and the last test shows the
// real widget and sends it mouse events. Entries are numbered from 0 with the headings counted, so
// sizes {9, 9, 9} put headings at 0, 10 and 20. Model lengths are twips, and EntryHeight plus a
// gap of 100 gives a pitch of 500.
constexpr qint32 EntryHeight = 400;

// Categories of the given sizes; product SKUs are "P<category>-<n>".
std::shared_ptr<ConsumablesCategoryList> Catalogue(const QList<int>& sizes)
{
    // Category and product numbers in the text start at 0, while the catalogue's Items() counts
    // from 1: the SKU "P1-0" is Items(2)->Products().Items(1).
    QString text = QStringLiteral("<products>");
    for (int category = 0; category < sizes.size(); ++category) {
        text += QStringLiteral("<category name=\"C%1\">").arg(category);
        // The first arg() fills every %1 with n and the second fills %2 with the category. Product
        // ids therefore repeat between categories, and only the SKU tells such products apart.
        for (int n = 0; n < sizes.at(category); ++n)
            text += QStringLiteral("<product id=\"%1\"><name>Product %2-%1</name><description/><SKU>P%2-%1</SKU>"
                                   "<image/><baseprice>1</baseprice></product>")
                        .arg(n)
                        .arg(category);
        text += QStringLiteral("</category>");
    }
    auto catalogue = std::make_shared<ConsumablesCategoryList>();
    // EXPECT rather than ASSERT, because the fatal macros need a function returning void and this
    // one returns the catalogue.
    EXPECT_TRUE(catalogue->LoadFromXML(text + QStringLiteral("</products>")));
    return catalogue;
}

// A frame whose entries of 400 twips with gaps of 100 let exactly `fitting` entries fit below a
// header of 300.
ConsumablesMenuModel::Frame FrameFitting(int fitting)
{
    // For 10 entries the height is 300 + 10 * 500 + 50 = 5350. The spare 50 is less than a pitch,
    // so it adds no further entry. The last value, 255, is the width the scroll bar takes from the
    // right.
    return {3000, 300 + fitting * (EntryHeight + 100) + 50, 300, 255};
}

class ShopMenuTest : public testing::Test
{
protected:
    DataFolderGuard m_data;
};

TEST_F(ShopMenuTest, EntriesThatFitAndTheScrollBar)
{
    // room is what the frame is sized for and fitting what the model must answer. They differ
    // where the model limits the number: 5 entries in room for 10 give 5, and room for none still
    // gives 1.
    const struct
    {
        const char* what;
        QList<int> sizes;
        int room;
        int fitting;
        bool scrollBar;
        int maximum;
    } cases[] = {
        // 30 entries: 3 headings with 9 products each.
        {"30 entries, 10 fitting", {9, 9, 9}, 10, 10, true, 20},
        {"every entry fits", {2, 1}, 10, 5, false, 0},
        {"one entry fits at least", {4}, 0, 1, true, 4},
    };
    for (const auto& c : cases) {
        ConsumablesMenuModel menu(EntryHeight);
        menu.Fill(Catalogue(c.sizes));
        menu.Redraw(FrameFitting(c.room));
        const int fitting = c.fitting;
        EXPECT_EQ(menu.Fitting(), fitting) << c.what;
        EXPECT_EQ(menu.Scroll().visible, c.scrollBar) << c.what;
        if (c.scrollBar) {
            // The maximum is the entry count less the fitting ones, 30 - 10 = 20 or 5 - 1 = 4, so
            // at the end of the bar the last entry is still wholly shown.
            EXPECT_EQ(menu.Scroll().maximum, c.maximum) << c.what;
            EXPECT_EQ(menu.Scroll().largeChange, fitting) << c.what;
            EXPECT_EQ(menu.Scroll().rect.left, 3000 - 255) << c.what;
        } else {
            EXPECT_EQ(menu.Scroll().value, 0) << c.what;
            // A hidden bar sits at the frame's full width, so it takes nothing from the entries.
            EXPECT_EQ(menu.Scroll().rect.left, 3000) << c.what;
        }
        // One more entry than fits is placed, the last possibly cut off.
        int placed = 0;
        for (int index = 0; index < menu.Count(); ++index)
            placed += menu.EntryAt(index).visible ? 1 : 0;
        // With 10 of 30 fitting 11 are placed; with all 5 fitting the count itself is the limit.
        EXPECT_EQ(placed, std::min<int>(menu.Count(), fitting + 1)) << c.what;
    }

    // A catalogue without categories has no first entry to read, so layout and selection must cope
    // with a count of zero.
    ConsumablesMenuModel empty(EntryHeight);
    empty.Fill(Catalogue({}));
    empty.Redraw(FrameFitting(10));
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_FALSE(empty.Scroll().visible);
    EXPECT_EQ(empty.LineBottom(), 0);
    EXPECT_TRUE(empty.SelectedItem().isEmpty());
}

TEST_F(ShopMenuTest, PlacesEntriesFromTheFirstShown)
{
    ConsumablesMenuModel menu(EntryHeight);
    menu.Fill(Catalogue({9, 9, 9}));
    menu.Redraw(FrameFitting(10));
    // Setting the value has to lay the entries out again by itself, since no Redraw follows before
    // the rectangles are checked.
    menu.SetScrollValue(5);
    for (int index = 0; index < menu.Count(); ++index)
        EXPECT_EQ(menu.EntryAt(index).visible, index >= 5 && index <= 15) << index;
    // Entry 5 is a product: indented 250 past the header's left, at the header's bottom edge.
    const TwipsRect& first = menu.EntryAt(5).rect;
    // The left edge is the header's 100 plus the indent of 250, and the width, 2395, is what
    // remains up to the scroll bar.
    EXPECT_EQ(first, (TwipsRect{350, 300, 3000 - 255 - 350, EntryHeight}));
    // Entry 10 is the second category heading, at the header's left.
    EXPECT_EQ(menu.EntryAt(10).rect.left, 100);
    // Entry 10 is five places below the first shown one: 300 + 5 * 500 = 2800.
    EXPECT_EQ(menu.EntryAt(10).rect.top, 300 + 5 * (EntryHeight + 100));
    // The line ends at half the height of entry 15, the last one placed: 300 + 5000 + 200 = 5500.
    EXPECT_EQ(menu.LineBottom(), 300 + 10 * (EntryHeight + 100) + EntryHeight / 2);
    // One connector for each placed entry, 5 to 15. Connectors count from the first shown entry,
    // so at(5) belongs to entry 10, a heading.
    ASSERT_EQ(menu.Connectors().size(), 11);
    EXPECT_EQ(menu.Connectors().at(5).x, 100 + 100);
}

TEST_F(ShopMenuTest, ScrollingAnEntryIntoView)
{
    // An entry not in view moves the value to index less half the fitting count, held between 0
    // and the maximum of 30 less the fitting count. For index 17 with 10 fitting that is 17 - 5 =
    // 12.
    const struct
    {
        const char* what;
        int fitting;
        int value;
        int index;
        int expected;
    } cases[] = {
        {"strictly inside the shown range", 10, 5, 8, 5},
        {"the first shown entry is not in view", 10, 5, 5, 0},
        {"beyond the maximum", 10, 0, 25, 20},
        {"below the fitting count", 10, 12, 3, 0},
        {"half of 10 subtracted", 10, 0, 17, 12},
        // 5 / 2 = 2.5 rounds to 2, 7 / 2 = 3.5 to 4.
        {"a half rounds to even (down)", 5, 0, 12, 10},
        {"a half rounds to even (up)", 7, 0, 12, 8},
    };
    for (const auto& c : cases) {
        // A new model for each case, so no scroll value carries over from the one before.
        ConsumablesMenuModel menu(EntryHeight);
        menu.Fill(Catalogue({9, 9, 9}));
        menu.Redraw(FrameFitting(c.fitting));
        menu.SetScrollValue(c.value);
        // The two rounding cases belong together: rounding halves up would turn 12 - 2 into 12 - 3
        // with 5 fitting, and truncating would turn 12 - 4 into 12 - 3 with 7.
        menu.ScrollIntoView(c.index);
        EXPECT_EQ(menu.Scroll().value, c.expected) << c.what;
    }

    // Choosing the category line of a heading that is the first shown entry scrolls.
    ConsumablesMenuModel menu(EntryHeight);
    menu.Fill(Catalogue({9, 9, 9}));
    menu.Redraw(FrameFitting(10));
    menu.SetScrollValue(10);
    menu.ChooseCategoryLine(1);
    EXPECT_EQ(menu.Scroll().value, 5);
    EXPECT_EQ(menu.CategoryLines().at(2).entry, 20);
}

TEST_F(ShopMenuTest, ChoosingEntries)
{
    ConsumablesMenuModel menu(EntryHeight);
    // Entries 0 and 4 are headings, 1 to 3 are P0-0 to P0-2 and 5 to 7 are P1-0 to P1-2.
    menu.Fill(Catalogue({3, 3}));
    menu.Redraw(FrameFitting(10));
    // A heading raises nothing and is not chosen.
    EXPECT_EQ(menu.ClickEntry(4), nullptr);
    EXPECT_FALSE(menu.EntryAt(4).item.Down());
    const auto clicked = menu.ClickEntry(5);
    ASSERT_NE(clicked, nullptr);
    // Comparing the pointers shows that a click hands out the catalogue's object and not a copy of
    // it.
    EXPECT_EQ(clicked.get(), menu.Catalogue()->Items(2)->Products().Items(1).get()) << "the catalogue's own product";
    EXPECT_EQ(menu.SelectedItem(), QStringLiteral("P1-0"));

    // The cases run in order on one menu. The wrong letter case in "p1-1" matches no SKU, so the
    // choice of 3 from the case before must stay.
    const struct
    {
        const char* sku;
        int chosen;
    } cases[] = {{"P0-2", 3}, {"p1-1", 3}, {"", 3}, {"P1-1", 6}};
    for (const auto& c : cases) {
        menu.SetSelectedItem(QString::fromLatin1(c.sku));
        EXPECT_EQ(menu.SelectedIndex(), c.chosen) << c.sku;
        // Checking every entry also proves that the earlier choice was released, as at most one
        // may be down.
        for (int index = 0; index < menu.Count(); ++index)
            EXPECT_EQ(menu.EntryAt(index).item.Down(), index == c.chosen) << c.sku << " entry " << index;
    }
    menu.ClearSelection();
    EXPECT_FALSE(menu.EntryAt(6).item.Down());
    // Clearing lifts the pressed look but not the remembered choice, so Down() and SelectedItem()
    // may disagree afterwards.
    EXPECT_EQ(menu.SelectedItem(), QStringLiteral("P1-1")) << "the remembered index stays";
}

TEST_F(ShopMenuTest, TheEntrysLooksAndGeometry)
{
    using Look = ConsumablesMenuItemModel::Look;
    using Artwork = ConsumablesMenuItemModel::Artwork;
    const auto catalogue = Catalogue({1});
    // Hovering wins over being chosen, so the selected look needs down without hover. A heading
    // follows the hover in its look but keeps its category artwork.
    const struct
    {
        bool heading;
        bool hover;
        bool down;
        Look look;
        Artwork artwork;
    } cases[] = {
        {false, false, false, Look::Normal, Artwork::Product},
        {false, true, false, Look::Hilight, Artwork::ProductHilight},
        {false, true, true, Look::Hilight, Artwork::ProductHilight},
        {false, false, true, Look::Selected, Artwork::Selected},
        {true, true, false, Look::Hilight, Artwork::Category},
        {true, false, false, Look::Normal, Artwork::Category},
    };
    for (const auto& c : cases) {
        ConsumablesMenuItemModel entry;
        if (c.heading)
            entry.InitByCategoryItem(*catalogue->Items(1));
        else
            entry.InitByItem(catalogue->Items(1)->Products().Items(1));
        entry.SetHovered(c.hover);
        entry.SetDown(c.down);
        EXPECT_EQ(entry.Shown(), c.look) << c.heading << c.hover << c.down;
        EXPECT_EQ(entry.ShownArtwork(), c.artwork) << c.heading << c.hover << c.down;
        EXPECT_EQ(entry.RaisesClick(), !c.heading);
        EXPECT_EQ(entry.FontSize, c.heading ? 11 : 10);
        EXPECT_EQ(entry.FontBold, c.heading);
        EXPECT_EQ(entry.Forecolor, 0xFFFFFF);
    }

    ConsumablesMenuItemModel entry;
    entry.Redraw(3000, 600, 200, 15);
    // The last argument is the inset on all four sides: 3000 - 2 * 15 = 2970 and 600 - 2 * 15 =
    // 570.
    EXPECT_EQ(entry.Background(), (TwipsRect{15, 15, 2970, 570}));
    // The icon is a square of the entry's height less 50 above and below, 600 - 100 = 500.
    EXPECT_EQ(entry.IconRect(), (TwipsRect{50, 50, 500, 500}));
    // The caption's height of 200 is centred in the entry: (600 - 200) / 2 = 200 from the top.
    EXPECT_EQ(entry.CaptionRect(), (TwipsRect{560, 200, 2450, 200}));
    // 130 twips or less leave an icon of 30 or less, and the icon keeps its earlier size.
    entry.Redraw(3000, 130, 200, 15);
    EXPECT_EQ(entry.IconRect(), (TwipsRect{50, 50, 500, 500}));
    // 131 - 100 = 31 is the first size above the limit, so the icon is resized again.
    entry.Redraw(3000, 131, 200, 15);
    EXPECT_EQ(entry.IconRect(), (TwipsRect{50, 50, 31, 31}));
}

TEST_F(ShopMenuTest, OnScreenHoverAndClicks)
{
    ConsumablesMenu menu;
    menu.resize(320, 400);
    menu.Fill(Catalogue({2}));
    menu.show();
    QSignalSpy clicks(&menu, &ConsumablesMenu::Click);
    ConsumablesMenuItem* heading = menu.Entry(0);
    ConsumablesMenuItem* product = menu.Entry(1);
    ASSERT_TRUE(product->isVisible());

    // Clicking the caption or the icon of a product raises Click once each; a heading nothing.
    QTest::mouseClick(heading, Qt::LeftButton, {}, QPoint(heading->width() / 2, heading->height() / 2));
    EXPECT_EQ(clicks.count(), 0);
    // The icon's rectangle is in twips and mouse positions are in pixels, hence the conversion.
    // Two pixels more put the point inside the icon's edge.
    const TwipsRect& icon = product->Model().IconRect();
    for (const QPoint point : {QPoint(Twips::ToPixelsX(icon.left) + 2, Twips::ToPixelsY(icon.top) + 2),
                               QPoint(product->width() / 2, product->height() / 2)})
        QTest::mouseClick(product, Qt::LeftButton, {}, point);
    // The second click lands on an entry already chosen and must still raise the signal.
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(menu.SelectedItem(), QStringLiteral("P0-0"));
    EXPECT_TRUE(product->Down());

    // The mouse over a chosen entry shows the highlight; leaving it the selected look.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), product->mapToGlobal(QPointF(5, 5)));
    // Sending the events directly makes the hover independent of where the real pointer is, and
    // sendEvent returns after delivery, so the look can be checked at once.
    QApplication::sendEvent(product, &enter);
    EXPECT_EQ(product->Model().Shown(), ConsumablesMenuItemModel::Look::Hilight);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(product, &leave);
    EXPECT_EQ(product->Model().Shown(), ConsumablesMenuItemModel::Look::Selected);
}

} // namespace
