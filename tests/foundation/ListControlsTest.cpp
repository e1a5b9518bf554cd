/*
 * Checks the helpers that fill, search and select in list boxes and combo boxes, and those that
 * turn check box values into flags and back. Each entry carries a number as item data, which is
 * what selection by data compares. The same calls are made on both kinds of control, as both must
 * behave alike: text is matched in any case, and a search without a match answers -1 or leaves no
 * entry current.
 */
#include "foundation/LbxUtilsLists.h"
#include "foundation/RUtilsLists.h"
#include "foundation/UTILControls.h"
#include "foundation/UTILControlsWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <gtest/gtest.h>

TEST(ListControls, EntriesCarryTheirItemDataAndAreFoundByTextInAnyCase)
{
    QListWidget list;
    RUtils::AddListItemWithData(list, QStringLiteral("Jones"), 10);
    RUtils::AddListItemWithData(list, QStringLiteral("SMITH"), 20);
    EXPECT_EQ(RUtils::FindListItem(list, QStringLiteral("smith")), 1);
    EXPECT_EQ(RUtils::FindListItem(list, QStringLiteral("Smyth")), -1);
    EXPECT_EQ(list.item(1)->data(Qt::UserRole).toInt(), 20);

    QListWidget sorted;
    // In a sorted list the new entry need not land in the last row. Alpha is added second but
    // stands in row 0, and its number must have gone there with it.
    sorted.setSortingEnabled(true);
    RUtils::AddListItemWithData(sorted, QStringLiteral("Zeta"), 1);
    RUtils::AddListItemWithData(sorted, QStringLiteral("Alpha"), 2);
    EXPECT_EQ(sorted.item(0)->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(sorted.item(0)->data(Qt::UserRole).toInt(), 2);

    QComboBox combo;
    RUtils::AddComboItemWithData(combo, QStringLiteral("Reception"), 7);
    // A negative number must come back as it is and not be taken for a missing one.
    RUtils::AddComboItemWithData(combo, QStringLiteral("Goods In"), -3);
    EXPECT_EQ(RUtils::FindListItem(combo, QStringLiteral("GOODS IN")), 1);
    EXPECT_EQ(combo.itemData(1).toInt(), -3);
}

TEST(ListControls, SelectingByTextOrDataLeavesNoEntryCurrentWhenNoneMatches)
{
    QListWidget list;
    QComboBox combo;
    for (const auto& [text, data] : {std::pair{"Red", 255}, std::pair{"Blue", 16711680}}) {
        RUtils::AddListItemWithData(list, QString::fromLatin1(text), data);
        RUtils::AddComboItemWithData(combo, QString::fromLatin1(text), data);
    }
    UTIL::SelectListItemByText(list, QStringLiteral("blue"));
    UTIL::SelectListItemByText(combo, QStringLiteral("BLUE"));
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(combo.currentIndex(), 1);
    // Both controls stand on Blue at this point, so -1 shows that a failed search clears the old
    // choice.
    UTIL::SelectListItemByText(list, QStringLiteral("Green"));
    UTIL::SelectListItemByText(combo, QStringLiteral("Green"));
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_EQ(combo.currentIndex(), -1);

    // A Double of 255 matches the whole number 255, as the two are compared by value.
    LbxUtils::SelectListItemByData(list, Variant(255.0));
    LbxUtils::SelectListItemByData(combo, Variant(qint32{16711680}));
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_EQ(combo.currentIndex(), 1);
    // 1 is a valid row but no entry's data, so a match by position would show up here.
    LbxUtils::SelectListItemByData(list, Variant(qint32{1}));
    // The text 255 does not match the number 255, unlike the Double above.
    LbxUtils::SelectListItemByData(combo, Variant("255"));
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_EQ(combo.currentIndex(), -1);

    QListWidget empty;
    EXPECT_EQ(RUtils::FindListItem(empty, QStringLiteral("x")), -1);
    UTIL::SelectListItemByText(empty, QStringLiteral("x"));
    EXPECT_EQ(empty.currentRow(), -1);
}

TEST(ListControls, SelectingAllEntriesOfAMultiSelectList)
{
    QListWidget list;
    // The mode has to allow several selected entries at once, or the three below could not all be
    // selected.
    list.setSelectionMode(QAbstractItemView::MultiSelection);
    list.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    UTIL::SelectAllListItems(list, true);
    EXPECT_EQ(list.selectedItems().size(), 3);
    UTIL::SelectAllListItems(list, false);
    EXPECT_TRUE(list.selectedItems().isEmpty());
}

TEST(ListControls, CheckBoxValuesAndFlags)
{
    EXPECT_FALSE(UTIL::CheckValueToBool(0));
    EXPECT_TRUE(UTIL::CheckValueToBool(1));
    // 2 counts as set, just like 1, but a set flag is turned back into 1. These are not the
    // numbers of Qt::CheckState, where Checked is 2.
    EXPECT_TRUE(UTIL::CheckValueToBool(2));
    EXPECT_EQ(UTIL::BoolToCheckValue(true), 1);
    EXPECT_EQ(UTIL::BoolToCheckValue(false), 0);
    QCheckBox box;
    UTIL::SetCheckBox(box, true);
    EXPECT_EQ(box.checkState(), Qt::Checked);
    UTIL::SetCheckBox(box, false);
    EXPECT_EQ(box.checkState(), Qt::Unchecked);

    EXPECT_EQ(UTIL::FieldOrDefault(Variant::Null(), Variant(qint32{0})).ToLong(), 0);
    EXPECT_EQ(UTIL::FieldOrDefault(Variant("x"), Variant(qint32{0})).Text(), QStringLiteral("x"));
    // Only Null is replaced by the default; an Empty value is passed on as it is.
    EXPECT_TRUE(UTIL::FieldOrDefault(Variant(), Variant(qint32{0})).IsEmpty());
}
