// The card setup, precise control, options and new-design windows: controls named as their
// models name them, and what a click, a key or OK does.
#include "designer/program/DesignerDialogs.h"

#include "designer/dialogs/PrecisionControlModel.h"
#include "designer/documents/DesignerSettings.h"
#include "foundation/RecordingNotifier.h"
#include "foundation/RegionalSettings.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Layout.h"
#include "layout/ShapeRList.h"
#include "rendering/BoxElement.h"
#include "rendering/RenderingElementKinds.h"

#include "DesignerWidgetsSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using DesignerTesting::OnNextModal;

namespace {

// Each test opens one dialog through DesignerDialogs, works its controls from a handler queued
// beforehand, and then checks the returned value and the layout or settings behind it. The call
// returns only when the dialog has closed, so all looks at the controls happen inside the handler.
// The fixture fixes the units and the regional format, because both decide the texts the fields
// show.
template <typename Widget> Widget* Find(QWidget& dialog, const char* name)
{
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Selecting everything first makes the typed keys replace the old text. Real key presses also pass
// the field's validator, which setText would bypass.
void Retype(QLineEdit* box, const QString& text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
}

class DesignerDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RenderingElementKinds::Install();
        // The British format gives a decimal point, so texts such as "54.0" do not depend on the
        // machine's settings.
        RegionalSettings::SetCurrent(QLocale(QLocale::English, QLocale::UnitedKingdom));
        DesignerSettings::Program().UnitsMetric = true;
    }
    void TearDown() override { RegionalSettings::ResetToSystem(); }

    RecordingNotifier m_notifier;
    // Declared after the notifier it points to, so it is destroyed first and never outlives it.
    ScopedNotifier m_useNotifier{m_notifier};
};

TEST_F(DesignerDialogsTest, CardSetupKeepsOkUntilTheFieldsPassAndFollowsTheTwoSidedBox)
{
    Layout layout;
    layout.SetSides(2);
    // Set at the end of the handler, so a dialog that never came up fails the test.
    bool checked = false;
    OnNextModal([&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Page Setup and Information"));
        auto* tabs = Find<QTabWidget>(dialog, "Tabset");
        EXPECT_EQ(tabs->currentIndex(), 2) << "opened on the back";
        EXPECT_EQ(Find<QLabel>(dialog, "Units3")->text(), QStringLiteral("mm"));
        // The height of 53.98 is shown rounded to one decimal.
        EXPECT_EQ(Find<QLineEdit>(dialog, "CardHeight")->text(), QStringLiteral("54.0"));
        tabs->setCurrentIndex(0);
        Find<QCheckBox>(dialog, "HasTwoSides")->click();
        EXPECT_FALSE(tabs->isTabEnabled(2));
        auto* width = Find<QLineEdit>(dialog, "CardWidth");
        Retype(width, QStringLiteral("abc"));
        Find<QPushButton>(dialog, "Okay")->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(m_notifier.Shown(), QStringLiteral("Card Setup: Card width not valid"));
        // The refused field gets the focus, even though the dialog has other fields and tabs.
        EXPECT_EQ(dialog.focusWidget(), width);
        Retype(width, QStringLiteral("90"));
        Find<QPushButton>(dialog, "Okay")->click();
        EXPECT_FALSE(dialog.isVisible());
        checked = true;
    });
    EXPECT_TRUE(DesignerDialogs::CardSetup(layout, 2));
    EXPECT_TRUE(checked);
    EXPECT_DOUBLE_EQ(layout.PlasticWidth(), 90);
    // The height was not retyped, so the exact 53.98 stays and the rounded 54.0 of the field is
    // not written back.
    EXPECT_DOUBLE_EQ(layout.PlasticHeight(), 53.98);
    EXPECT_EQ(layout.Sides(), 1);

    OnNextModal([](QWidget& dialog) { Retype(Find<QLineEdit>(dialog, "CardWidth"), QStringLiteral("70")); });
    EXPECT_FALSE(DesignerDialogs::CardSetup(layout, 0)) << "cancelled";
    // The 70 typed before cancelling is dropped, and the 90 from the first round stays.
    EXPECT_DOUBLE_EQ(layout.PlasticWidth(), 90);
}

TEST_F(DesignerDialogsTest, PreciseControlRefusesLettersAndADoubleClickActsAsOk)
{
    Layout layout;
    auto box = std::make_shared<BoxElement>();
    box->Attribs().SetX(10);
    box->Attribs().SetY(5);
    box->Attribs().SetWidthValue(20);
    box->Attribs().SetHeightValue(10);
    layout.AddElement(box);
    ShapeRList selection;
    selection.AddReference(box);
    OnNextModal([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Precise Control"));
        auto* tabs = Find<QTabWidget>(dialog, "Tabset");
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("Positon"));
        auto* x = Find<QLineEdit>(dialog, "MoveX");
        x->clear();
        QTest::keyClicks(x, QStringLiteral("1e2"));
        // The letter is refused as it is typed and the digits around it are kept: "1e2" leaves
        // "12".
        EXPECT_EQ(x->text(), QStringLiteral("12"));
        tabs->setCurrentIndex(1);
        auto* sizes = Find<QListWidget>(dialog, "ShortCutSizeList");
        EXPECT_EQ(sizes->currentRow(), -1);
        QListWidgetItem* doubled = sizes->item(2);
        // The item's place is worked out after its tab is shown, and the clicks go to the
        // viewport, which is the widget that receives a list's mouse events.
        const QRect place = sizes->visualItemRect(doubled);
        QTest::mouseClick(sizes->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseDClick(sizes->viewport(), Qt::LeftButton, {}, place.center());
    });
    EXPECT_TRUE(DesignerDialogs::PrecisionControl(selection, layout));
    // The chosen size doubles the box, from 20 by 10 to 40 by 20.
    EXPECT_DOUBLE_EQ(box->Attribs().Width(), 40);
    EXPECT_DOUBLE_EQ(box->Attribs().Height(), 20);
    // The 12 is a distance and not a position: 10 plus 12 gives 22. It is applied along with the
    // size, although it was typed on the other page.
    EXPECT_DOUBLE_EQ(box->Attribs().X(), 22);
    EXPECT_EQ(PrecisionControlModel::Memory().page, 1) << "the page shown last opens next time";
    // The memory is shared by the whole process, so it is reset to keep later tests from opening
    // on page 1.
    PrecisionControlModel::Memory() = {};
}

TEST_F(DesignerDialogsTest, OptionsShowTheirPagesAndCancelStoresNothing)
{
    OnNextModal([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Options"));
        auto* tabs = Find<QTabWidget>(dialog, "Tabset");
        ASSERT_EQ(tabs->count(), 3);
        EXPECT_EQ(tabs->tabText(1), QStringLiteral("Locations"));
        EXPECT_EQ(Find<QPushButton>(dialog, "MakeXPManifest")->text(), QStringLiteral("Create .Manifest File"));
        EXPECT_EQ(Find<QPushButton>(dialog, "BrowseDesignDir")->toolTip(),
                  QStringLiteral("Browse for Card Design Directory"));
        EXPECT_EQ(Find<QComboBox>(dialog, "COMPort")->count(), 4);
        // Units start as metric, so this click would switch them off if the dialog stored it.
        Find<QCheckBox>(dialog, "UseMetric")->click();
    });
    EXPECT_FALSE(DesignerDialogs::Options());
    EXPECT_TRUE(DesignerSettings::Program().UnitsMetric);
}

TEST_F(DesignerDialogsTest, NewCardListsTheTemplatesAndNamesTheChoice)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Layout normal;
    normal.SaveTo(folder.filePath(QStringLiteral("Normal.bnl")));
    OnNextModal([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New Card Design"));
        auto* list = Find<QListWidget>(dialog, "TemplateList");
        // One saved template gives two rows, as "(None)" stands above it. The template's row is
        // the one chosen at first.
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->currentRow(), 1);
        EXPECT_EQ(Find<QGroupBox>(dialog, "Detail")->title(), QStringLiteral("Normal"));
        list->setCurrentRow(0);
        EXPECT_EQ(Find<QGroupBox>(dialog, "Detail")->title(), QStringLiteral("(None)"));
        Find<QPushButton>(dialog, "Okay")->click();
    });
    // Choosing no template returns a dot, which keeps it apart from the empty text of a cancelled
    // dialog.
    EXPECT_EQ(DesignerDialogs::NewCard(folder.path()), QStringLiteral("."));
    OnNextModal();
    EXPECT_EQ(DesignerDialogs::NewCard(folder.path()), QString()) << "cancelled";
}

} // namespace
