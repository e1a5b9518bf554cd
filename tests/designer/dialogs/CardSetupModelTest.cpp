// The card setup dialog's model: what it shows in either unit system, what OK refuses or asks
// and where the focus goes, and what reaches the layout.
#include "designer/dialogs/CardSetupModel.h"

#include "../expressions/ExpressionTestSupport.h"
#include "DesignerTestSupport.h"
#include "layout/BrlDummyDefs.h"

using DesignerTesting::UnitsGuard;
using ExpressionTestSupport::BritishEnglish;
using ExpressionTestSupport::German;
using ExpressionTestSupport::PinnedLocale;

namespace {

class CardSetupModelTest : public DesignerTesting::DesignerFixture
{
protected:
    CardSetupModelTest()
    {
        m_layout.SetPlasticWidth(85.6);
        m_layout.SetPlasticHeight(53.98);
    }

    // Pins the decimal sign, so that texts such as "85.6" are shown and read alike on every
    // machine.
    PinnedLocale m_locale{BritishEnglish()};
    Layout m_layout;
};

TEST_F(CardSetupModelTest, ShowsTheLengthsInTheChosenUnits)
{
    m_layout.SetLeftOffset(Variant(-1.25));
    struct Case
    {
        bool metric;
        QString width, height, left, top, unit;
    };
    // Millimetres show one decimal and inches three: 53.98 becomes 54.0 or 53.98 / 25.4 = 2.125,
    // and -1.25 becomes -1.3 or -0.049. The half in -1.25 is rounded away from zero.
    for (const Case& c :
         {Case{true, "85.6", "54.0", "-1.3", "0.0", "mm"}, Case{false, "3.370", "2.125", "-0.049", "0.000", "in."}}) {
        SCOPED_TRACE(c.unit.toStdString());
        // The units are set before the model is built, since it is the model that turns the
        // lengths into text.
        UnitsGuard units(c.metric);
        const CardSetupModel model(m_layout, 0);
        EXPECT_EQ(model.Value("CardWidth").toString(), c.width);
        EXPECT_EQ(model.Value("CardHeight").toString(), c.height);
        EXPECT_EQ(model.Value("LeftOffset").toString(), c.left);
        EXPECT_EQ(model.Value("TopOffset").toString(), c.top);
        EXPECT_EQ(model.ControlNamed("CardWidth").suffix, c.unit);
        EXPECT_EQ(model.ControlNamed("TopOffset").suffixName, QStringLiteral("Units3"));
    }
}

TEST_F(CardSetupModelTest, UnchangedFieldsKeepTheStoredLengthAndEditedOnesConvert)
{
    for (const bool metric : {true, false}) {
        SCOPED_TRACE(metric);
        UnitsGuard units(metric);
        Layout layout;
        layout.SetPlasticWidth(85.6);
        layout.SetPlasticHeight(53.98);
        // Too small to survive the display: 0.04 mm shows as 0.0, and 53.98 shows as 54.0. Were
        // Store to read back the shown text of untouched fields, both lengths would change.
        layout.SetTopOffset(Variant(0.04));
        CardSetupModel model(layout, 0);
        model.SetValue("LeftOffset", metric ? QStringLiteral("2.5") : QStringLiteral("0.1"));
        ASSERT_TRUE(model.TryOkay()) << m_notifier.Shown().toStdString();
        model.Store(layout);
        EXPECT_DOUBLE_EQ(layout.PlasticWidth(), 85.6);
        EXPECT_DOUBLE_EQ(layout.PlasticHeight(), 53.98);
        EXPECT_DOUBLE_EQ(layout.TopOffset().ToDouble(), 0.04);
        // The edited field is converted from the shown unit to millimetres: 0.1 inch * 25.4 =
        // 2.54.
        EXPECT_NEAR(layout.LeftOffset().ToDouble(), metric ? 2.5 : 2.54, 1e-9);
    }
    // Retyping the text as shown is an edit like any other.
    UnitsGuard inches(false);
    CardSetupModel model(m_layout, 0);
    // The field shows 3.370, rounded from 85.6 / 25.4. Typing that value makes it an edit, so 3.37
    // * 25.4 = 85.598 replaces the stored 85.6.
    model.SetValue("CardWidth", QStringLiteral("3.37"));
    ASSERT_TRUE(model.TryOkay());
    model.Store(m_layout);
    EXPECT_NEAR(m_layout.PlasticWidth(), 85.598, 1e-9);
}

TEST_F(CardSetupModelTest, OkRefusesOrAsksInOrder)
{
    struct Case
    {
        QString field;
        QString text;
        bool answerYes;
        bool accepted;
        QString shown; // the boxes, "title: text" a line each
        QString focus;
    };
    const QString range =
        QStringLiteral("Card Setup: The value you have given for %1 is outside the acceptable range.");
    const QString small = QStringLiteral("Card Setup: Are you sure you want to set the %1 to such a small value?");
    // The cases pin the limits. A card side is refused at 2.9, asked about at 3 and 14, and taken
    // silently from 15 to 500; an offset may run from -400 to 400. Refusals with answerYes set
    // show that a yes cannot override them. 1e999 overflows a double and counts as not valid
    // instead of out of range.
    const Case cases[] = {
        {"CardWidth", "abc", true, false, "Card Setup: Card width not valid", "CardWidth"},
        {"CardHeight", "", true, false, "Card Setup: Card height not valid", "CardHeight"},
        {"LeftOffset", "1..2", true, false, "Card Setup: Left offset not valid", "LeftOffset"},
        {"TopOffset", "x", true, false, "Card Setup: Top offset not valid", "TopOffset"},
        {"CardWidth", "2.9", true, false, range.arg("card width"), "CardWidth"},
        {"CardWidth", "501", true, false, range.arg("card width"), "CardWidth"},
        {"CardWidth", "3", true, true, small.arg("card width"), ""},
        {"CardWidth", "14", false, false, small.arg("card width"), "CardWidth"},
        {"CardWidth", "14", true, true, small.arg("card width"), ""},
        {"CardWidth", "15", false, true, "", ""},
        {"CardWidth", "500", false, true, "", ""},
        {"CardHeight", "14", false, false, small.arg("card height"), "CardHeight"},
        {"CardHeight", "500.1", true, false, range.arg("card height"), "CardHeight"},
        {"LeftOffset", "-400", false, true, "", ""},
        {"LeftOffset", "-400.1", false, false, range.arg("left offset"), "LeftOffset"},
        {"TopOffset", "400", false, true, "", ""},
        {"TopOffset", "400.1", false, false, range.arg("top offset"), "TopOffset"},
        {"TopOffset", "1e999", false, false, "Card Setup: Top offset not valid", "TopOffset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.field + QStringLiteral(" = ") + c.text).toStdString());
        // The notifier keeps its messages, so without this the text of earlier cases would appear
        // in Shown.
        m_notifier.Clear();
        m_notifier.SetAnswer(c.answerYes);
        CardSetupModel model(m_layout, 0);
        model.SetValue(c.field, c.text);
        EXPECT_EQ(model.TryOkay(), c.accepted);
        EXPECT_EQ(model.Confirmed(), c.accepted);
        EXPECT_EQ(m_notifier.Shown().toStdString(), c.shown.toStdString());
        // Focus moves to the field at fault on a refusal or a no, and stays empty when OK is
        // accepted.
        EXPECT_EQ(model.FocusedControl(), c.focus);
    }
    // An invalid width is told before an invalid height, and a small width asks before the
    // height's range is looked at.
    m_notifier.Clear();
    CardSetupModel model(m_layout, 0);
    model.SetValue("CardWidth", QStringLiteral("10"));
    model.SetValue("CardHeight", QStringLiteral("600"));
    // The yes to the small width lets the checks go on to the height, where 600 is refused; hence
    // two boxes in this order.
    m_notifier.SetAnswer(true);
    EXPECT_FALSE(model.TryOkay());
    EXPECT_EQ(m_notifier.Shown().toStdString(),
              (small.arg("card width") + "\n" + range.arg("card height")).toStdString());
}

TEST_F(CardSetupModelTest, NumbersFollowTheRegionalFormat)
{
    // Shown and read alike: a comma is the German decimal sign and the English thousands sign.
    struct Case
    {
        QLocale locale;
        QString shown;
        double stored;
    };
    // The same text "42,5" is 42.5 in German, but 425 in British English, where the comma is
    // skipped as a thousands sign. Both lie between 15 and 500, so OK neither asks nor refuses.
    for (const Case& c : {Case{German(), "54,0", 42.5}, Case{BritishEnglish(), "54.0", 425}}) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // Overrides the fixture's British locale for this pass and must come before the model,
        // which formats its texts when built or asked.
        PinnedLocale locale(c.locale);
        UnitsGuard metric(true);
        Layout layout;
        CardSetupModel model(layout, 0);
        EXPECT_EQ(model.Value("CardHeight").toString(), c.shown);
        model.SetValue("CardWidth", QStringLiteral("42,5"));
        ASSERT_TRUE(model.TryOkay());
        model.Store(layout);
        EXPECT_DOUBLE_EQ(layout.PlasticWidth(), c.stored);
        // The height was only shown as 54, not edited, so the layout's default of 53.98 stays.
        EXPECT_DOUBLE_EQ(layout.PlasticHeight(), 53.98);
    }
}

TEST_F(CardSetupModelTest, SidesColoursAndTheTextSwitchReachTheLayoutOnStore)
{
    m_layout.SetSides(2);
    m_layout.SetOrientation(2, false);
    m_layout.SetFillColour(1, -1);
    m_layout.SetFillColour(2, 0x00FF00);
    CardSetupModel model(m_layout, CardSetupModel::BackTab);
    EXPECT_EQ(model.StartPage(), 2);
    EXPECT_EQ(model.Pages(), QStringList({"General", "Front", "Back", "Options", "Info"}));
    EXPECT_TRUE(model.PageEnabled("Back"));
    // Position 0 stands for an orientation of false and 1 for true, as the back was set to false
    // above.
    EXPECT_EQ(model.Position("BackOrient"), 0);
    EXPECT_EQ(model.Position("FrontOrient"), 1);
    // The colour controls count from 0 and the layout's sides from 1, so FillColour0 belongs to
    // side 1 and FillColour1 to side 2. The value -1 means transparent.
    EXPECT_EQ(model.ShownColour("FillColour0"), BrlDummyDefs::TransparentToButtonFace(-1));
    EXPECT_EQ(model.ToolTip("FillColour0"), BrlDummyDefs::ColourToText(-1));
    EXPECT_FALSE(model.Value("UseNewFontDrawer").toBool());
    EXPECT_EQ(model.Value("Info").toString(), m_layout.DocInfo());

    model.SetValue("HasTwoSides", false);
    EXPECT_FALSE(model.PageEnabled("Back")) << "the Back tab goes with the tick at once";
    // The back's controls still take values after the tab is disabled, and Store writes them.
    model.Pick("BackOrient", 1);
    model.SetValue("FillColour1", 0x0000FF);
    model.SetValue("UseNewFontDrawer", true);
    EXPECT_EQ(m_layout.Sides(), 2) << "nothing written before Store";
    ASSERT_TRUE(model.TryOkay());
    model.Store(m_layout);
    EXPECT_EQ(m_layout.Sides(), 1);
    EXPECT_TRUE(m_layout.Orientation(2)) << "the back is still written from its tab";
    EXPECT_EQ(m_layout.FillColour(2), 0x0000FF);
    EXPECT_EQ(m_layout.FillColour(1), -1) << "transparent stays transparent";
    EXPECT_TRUE(m_layout.UsePrecisionFonts());
    // A start tab beyond the five pages falls back to the first one.
    EXPECT_EQ(CardSetupModel(m_layout, 9).StartPage(), 0);
}

} // namespace
