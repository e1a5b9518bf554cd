// The window-free lists shown in list boxes and combo boxes: each item's text, in order.
#include "foundation/RList.h"
#include "foundation/StringList.h"
#include "foundation/ValueLookup.h"

#include <QComboBox>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

TEST(RListTest, FillsListControlsInOrder)
{
    RList list;
    // Three kinds of value, to show that each is turned into text on its way into the control.
    for (const Variant& item : {Variant(qint32(5)), Variant("abc"), Variant(true)})
        list.Add(item);
    QListWidget listBox;
    QComboBox comboBox;
    list.AddToListControl(&listBox);
    list.AddToListControl(&comboBox);
    // A true value is shown as the word True with a capital, not as 1 or -1.
    const QStringList expected = {QStringLiteral("5"), QStringLiteral("abc"), QStringLiteral("True")};
    // The counts must be right before the loop, since item() returns null past the end and the
    // test would crash.
    ASSERT_EQ(listBox.count(), 3);
    ASSERT_EQ(comboBox.count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(listBox.item(i)->text(), expected[i]);
        EXPECT_EQ(comboBox.itemText(i), expected[i]);
    }
}

TEST(StringListTest, FillsAListControl)
{
    // Only texts go in here, so they must come out unchanged and in the order they were added.
    QComboBox comboBox;
    StringList list;
    list.Add(QStringLiteral("a"));
    list.Add(QStringLiteral("b"));
    list.AddToListControl(&comboBox);
    ASSERT_EQ(comboBox.count(), 2);
    EXPECT_EQ(comboBox.itemText(0), QStringLiteral("a"));
    EXPECT_EQ(comboBox.itemText(1), QStringLiteral("b"));
}

TEST(ValueLookupTest, ListControlsShowTheTexts)
{
    ValueLookup lookup;
    lookup.Add(Variant(qint32(1)), QStringLiteral("a"));
    lookup.Add(Variant(qint32(2)), QStringLiteral("b"));
    // The value 1 is used a second time with another text. Neither entry replaces the other, so
    // the controls must show all three.
    lookup.Add(Variant(qint32(1)), QStringLiteral("c"));
    QListWidget listBox;
    QComboBox comboBox;
    lookup.AddToListControl(&listBox);
    lookup.AddToListControl(&comboBox);
    // The texts are shown and not the values, in the order added and not sorted by value.
    const QStringList expected = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    ASSERT_EQ(listBox.count(), 3);
    ASSERT_EQ(comboBox.count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(listBox.item(i)->text(), expected[i]);
        EXPECT_EQ(comboBox.itemText(i), expected[i]);
    }
}

} // namespace
