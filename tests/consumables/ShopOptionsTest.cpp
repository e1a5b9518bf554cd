// The option tabs: the first choices made and reported when a product is shown, clicks on
// option buttons and check boxes, every option a tab, and the values flowing into columns.
#include "ShopTestSupport.h"
#include "consumables/ConsumablesOptionsList.h"

#include <QAbstractButton>
#include <QTabWidget>
#include <QTest>

using namespace Consumables;

namespace {

// The model reports each choice through a callback with selected, group and tag; the fixture
// gathers these in m_reports, and comparing whole lists makes order and surplus reports count.
// Init itself makes and reports the first choices, so the click test clears the list after it. The
// tab test looks at the widget and its Selected signal instead, and the column test calls the
// static FlowColumns with a text measure of its own. Values made with Box act as check boxes,
// those without it as option buttons.
constexpr int Box = ConsumablesItemOptionValue::CheckBox;

// One call of the model's callback. The defaulted comparison lets whole lists be compared with
// EXPECT_EQ.
struct Reported
{
    bool selected;
    QString group;
    qint32 tag;
    bool operator==(const Reported&) const = default;
};

// Takes its value by copy, so the same red or clips can appear unmarked in one case and marked in
// another.
ConsumablesItemOptionValue Marked(ConsumablesItemOptionValue value)
{
    value.IsSelected = true;
    return value;
}

class ShopOptionsTest : public testing::Test
{
protected:
    // The captions contain formatted money, so the pound sign and decimal point depend on this
    // locale.
    LocaleGuard m_locale{"en_GB"};
    QList<Reported> m_reports;
    // Declared after m_reports, which the callback writes to, so the list exists before the model
    // and outlives it.
    ConsumablesOptionsListModel m_model{[this](bool selected, const QString& group, qint32 tag) {
        m_reports.append({selected, group, tag});
    }};
};

TEST_F(ShopOptionsTest, TheFirstChoicesAreMadeAndReported)
{
    const auto red = MakeValue(1, "Red", 0);
    const auto blue = MakeValue(2, "Blue", 25000);
    const auto clips = MakeValue(3, "Clips", 10000, "+", Box);
    const auto cards = MakeValue(4, "Cards", 0, "+", Box);
    // Buttons and boxes get their first choice separately. Marked values are reported first, in
    // list order; then a kind without a mark gets its first value, buttons before boxes. With
    // marked clips and unmarked red that gives 3, then 1; with neither marked, 1, then 3.
    const struct
    {
        const char* what;
        QList<ConsumablesItemOptionValue> values;
        QList<Reported> reports;
        QList<bool> checked;
    } cases[] = {
        {"buttons, none marked: the first", {red, blue}, {{true, "Colour", 1}}, {true, false}},
        {"buttons, the second marked", {red, Marked(blue)}, {{true, "Colour", 2}}, {false, true}},
        {"boxes, none marked: the first ticked", {clips, cards}, {{true, "Colour", 3}}, {true, false}},
        {"boxes, the second marked: only it, reported", {clips, Marked(cards)}, {{true, "Colour", 4}}, {false, true}},
        {"boxes, both marked: both reported",
         {Marked(clips), Marked(cards)},
         {{true, "Colour", 3}, {true, "Colour", 4}},
         {true, true}},
        {"a marked box, then the button",
         {Marked(clips), red},
         {{true, "Colour", 3}, {true, "Colour", 1}},
         {true, true}},
        {"buttons before boxes", {clips, red}, {{true, "Colour", 1}, {true, "Colour", 3}}, {true, true}},
    };
    for (const auto& c : cases) {
        m_reports.clear();
        // The model is reused, so the single panel checked below also shows that Init replaces the
        // earlier product's panels.
        m_model.Init(MakeProduct(1, "Ribbon", "RIB", 100000, {MakeOption(7, "Colour", c.values)}));
        EXPECT_EQ(m_reports, c.reports) << c.what;
        ASSERT_EQ(m_model.Panels().size(), 1);
        QList<bool> checked;
        for (const auto& control : m_model.Panels().first().controls)
            checked.append(control.checked);
        EXPECT_EQ(checked, c.checked) << c.what;
    }
    m_model.Init(MakeProduct(1, "Ribbon", "RIB", 100000, {MakeOption(7, "Colour", {red, blue})}));
    const auto& controls = m_model.Panels().first().controls;
    EXPECT_EQ(controls.at(0).caption, QStringLiteral("Red "));
    // Prices are in ten-thousandths of a pound: 25000 is £2.5. A price of zero leaves just the
    // name and a space, as with "Red ".
    EXPECT_EQ(controls.at(1).caption, QStringLiteral("Blue + £2.5"));
}

TEST_F(ShopOptionsTest, ClicksReportChoicesAndWithdrawnTicks)
{
    m_model.Init(MakeProduct(
        1, "Kit", "KIT", 100000,
        {MakeOption(7, "Colour", {MakeValue(1, "Red", 0), MakeValue(2, "Blue", 0)}),
         MakeOption(8, "Extras", {MakeValue(3, "Clips", 0, "+", Box), MakeValue(4, "Cards", 0, "+", Box)})}));
    // Init has already chosen Red and Clips and reported both; without clearing, those reports
    // would come before the clicks.
    m_reports.clear();
    m_model.Click(0, 1);
    m_model.Click(1, 1);
    m_model.Click(1, 0);
    // Choosing Blue releases Red without a report for it, while taking the tick off Clips is
    // reported with false.
    const QList<Reported> expected = {{true, "Colour", 2}, {true, "Extras", 4}, {false, "Extras", 3}};
    EXPECT_EQ(m_reports, expected);
    EXPECT_FALSE(m_model.Panels().at(0).controls.at(0).checked) << "one option button at a time";
    EXPECT_TRUE(m_model.Panels().at(1).controls.at(1).checked);
}

TEST_F(ShopOptionsTest, EveryOptionGetsATab)
{
    QList<ConsumablesItemOption> options;
    for (int n = 0; n < 8; ++n)
        options.append(MakeOption(n, QStringLiteral("Option %1").arg(n).toUtf8().constData(), {MakeValue(n, "V", 0)}));
    // Eight tabs in a width of 500 pixels, so an option must keep its tab however little room
    // there is.
    ConsumablesOptionsList list;
    list.resize(500, 150);
    list.Init(MakeProduct(1, "Kit", "KIT", 1, options));
    ASSERT_EQ(list.Tabs()->count(), 8);
    EXPECT_EQ(list.Tabs()->tabText(7), QStringLiteral("Option 7"));
    EXPECT_FALSE(list.Tabs()->isHidden());

    // A click on screen goes through the model; a product without options shows no tabs.
    list.Init(
        MakeProduct(1, "Kit", "KIT", 1, {MakeOption(7, "Colour", {MakeValue(1, "Red", 0), MakeValue(2, "Blue", 0)})}));
    QList<std::pair<QString, qint32>> selected;
    // Connected after Init, so the first choice made there is not collected and the list holds the
    // click alone.
    QObject::connect(&list, &ConsumablesOptionsList::Selected, [&](const QString& group, qint32 tag) {
        selected.append({group, tag});
    });
    list.show();
    // The button has to be on the page shown for the mouse to reach it.
    list.Tabs()->setCurrentIndex(0);
    // The point is 5 pixels in from the left, at the indicator's end of the control, as the middle
    // of a wide button may lie beyond its text.
    QTest::mouseClick(list.Button(0, 1), Qt::LeftButton, {}, QPoint(5, list.Button(0, 1)->height() / 2));
    EXPECT_EQ(selected, (QList<std::pair<QString, qint32>>{{QStringLiteral("Colour"), 2}}));
    EXPECT_FALSE(list.Button(0, 0)->isChecked());
    list.Init(MakeProduct(2, "Card", "CARD", 1));
    EXPECT_TRUE(list.Tabs()->isHidden());
}

TEST_F(ShopOptionsTest, ValuesFlowIntoColumns)
{
    // Each caption is 100 twips per character; each control 300 high, the panel 1300: tops 100,
    // 500 and 900 fit (900 is not below 1300 - 300 - 100), the fourth starts a new column.
    QList<ConsumablesOptionsListModel::Control> controls;
    for (const char* caption : {"aaaa", "aaaaaaaaaa", "aa", "aaaaa", "a", "a", "aaaaaaaaaaaaaaaaaaaa"})
        controls.append({false, QString::fromLatin1(caption), 0, false, {}});
    // A fixed measure in place of font metrics keeps the expected numbers the same on every
    // machine.
    ConsumablesOptionsListModel::FlowColumns(
        controls, [](const QString& text) { return qint32(text.size() * 100); }, 300, 1300);
    // Each width is the caption's plus 500, so "aaaa" gives 400 + 500 = 900. Tops go up by 400,
    // the height of 300 and a gap of 100.
    const QList<TwipsRect> expected = {
        {100, 100, 900, 300},
        {100, 500, 1500, 300},
        {100, 900, 700, 300},
        // The second column starts at the widest value's right edge: 100 + 1500.
        {1600, 100, 1000, 300},
        {1600, 500, 600, 300},
        {1600, 900, 600, 300},
        // The third column starts right of the widest value so far (1600 + 1000).
        {2600, 100, 2500, 300},
    };
    for (int index = 0; index < controls.size(); ++index)
        EXPECT_EQ(controls.at(index).rect, expected.at(index)) << index;
}

} // namespace
