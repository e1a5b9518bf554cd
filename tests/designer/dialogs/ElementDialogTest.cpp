// The property dialogs' window: controls built from the model's table and named by it, what a
// click or a key does to the model, and the editor that runs a dialog on an element.
#include "designer/dialogs/ElementDialog.h"
#include "DesignerTestSupport.h"
#include "designer/canvas/DesignerEngineHost.h"
#include "designer/dialogs/DesignerElementEditor.h"
#include "designer/dialogs/EditBarcodeModel.h"
#include "designer/dialogs/EditBoxModel.h"
#include "designer/dialogs/EditImageModel.h"
#include "designer/dialogs/EditMagDataModel.h"
#include "designer/dialogs/EditTextModel.h"
#include "designer/dialogs/FieldCompletionModel.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Layout.h"
#include "rendering/BarcodeAttributes.h"
#include "rendering/BoxElement.h"
#include "rendering/ImageElement.h"
#include "rendering/MagData.h"
#include "rendering/TextAttributes.h"
#include "rendering/TextElement.h"

#include "DesignerWidgetsSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The search covers all descendants, so controls on tab pages that are not showing are found too.
// The type has to match as well as the name, and a failure reports the name that was looked for.
template <typename Widget> Widget* Find(QWidget& dialog, const char* name)
{
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// A click on the indicator of a check box or option button, which the row may stretch far wider.
void ClickIndicator(QAbstractButton* button)
{
    // The point is 8 pixels in from the left edge and halfway down. In a row 400 pixels wide the
    // default click would land at 200, which can lie past the end of a short label, where the
    // button does not react.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

class ElementDialogTest : public ::testing::Test
{
protected:
    // Elements, models and dialogs are all made inside the test bodies, after this call and before
    // TearDown, so they have the host for their whole life.
    void SetUp() override { EngineHost::Install(&m_engine); }
    void TearDown() override { EngineHost::Install(nullptr); }

    DesignerEngineHost m_engine;
};

TEST_F(ElementDialogTest, TheBoxDialogShowsItsControlsAndFollowsGradientFill)
{
    BoxElement box;
    box.Attribs().SetFillColour(-1);
    EditBoxModel model(box);
    ElementDialog dialog(model);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Box Properties");
    auto* tabs = Find<QTabWidget>(dialog, "Tabset");
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->currentIndex(), 0);
    // The label carries the colour swatch, and a stored -1 shows up in its tool tip.
    EXPECT_EQ(Find<QLabel>(dialog, "FillColour")->toolTip(), "(Transparent)");
    EXPECT_EQ(Find<QComboBox>(dialog, "Border")->count(), 42);
    EXPECT_EQ(Find<QComboBox>(dialog, "ShadowOffset")->currentText(), "1.00mm");
    // Qt lets Enter press an auto-default button in a dialog. With that turned off on these
    // buttons, Enter cannot confirm, cancel or open a colour choice by accident.
    for (const char* button : {"Okay", "Cancel", "ChangeFillColour", "ChangeColour", "ChangeShadowColour"})
        EXPECT_FALSE(Find<QPushButton>(dialog, button)->autoDefault()) << button;

    EXPECT_FALSE(Find<QCheckBox>(dialog, "GradientLeftRight")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(dialog, "ChangeGradientDestColour")->isEnabled());
    // The gradient box lies on the first page, and that page has to be showing for the click to
    // reach it.
    tabs->setCurrentIndex(0);
    ClickIndicator(Find<QCheckBox>(dialog, "GradientFill"));
    // The click goes to the model first, and the two dependent controls then follow the model's
    // enabled rules without a separate call to refresh the window.
    EXPECT_TRUE(model.Value("GradientFill").toBool());
    EXPECT_TRUE(Find<QCheckBox>(dialog, "GradientLeftRight")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(dialog, "ChangeGradientDestColour")->isEnabled());
}

TEST_F(ElementDialogTest, ChangeAsksForAColourAndACancelledChoiceChangesNothing)
{
    BoxElement box;
    EditBoxModel model(box);
    ElementDialog dialog(model);
    // One chooser plays both answers: while this is false it acts as a cancelled choice, and once
    // true it picks transparent.
    bool choose = false;
    qint32 asked = 0;
    // The colour chooser is handed the present colour by reference, may overwrite it, and returns
    // whether the choice counts. The directory chooser is left empty because this dialog is not
    // asked to browse.
    dialog.SetChoosers(
        [&](qint32& colour) {
            asked = colour;
            if (choose)
                colour = -1;
            return choose;
        },
        {});
    dialog.show();
    // The shadow button is on the third page, which must be showing before it can be clicked.
    Find<QTabWidget>(dialog, "Tabset")->setCurrentIndex(2);
    model.SetValue("ShadowColour", 0x0000FF);
    // The value was set on the model directly, not through a control, so the window has to be told
    // to show it.
    dialog.ShowModel();
    QTest::mouseClick(Find<QPushButton>(dialog, "ChangeShadowColour"), Qt::LeftButton);
    // The chooser starts from the shadow's current colour. It returned false, so the model still
    // holds that colour on the next line.
    EXPECT_EQ(asked, 0x0000FF);
    EXPECT_EQ(model.Value("ShadowColour").toInt(), 0x0000FF);
    choose = true;
    QTest::mouseClick(Find<QPushButton>(dialog, "ChangeShadowColour"), Qt::LeftButton);
    // The same button now returns true with -1, and both the model and the swatch's tool tip take
    // the new value.
    EXPECT_EQ(model.Value("ShadowColour").toInt(), -1);
    EXPECT_EQ(Find<QLabel>(dialog, "ShadowColour")->toolTip(), "(Transparent)");
}

TEST_F(ElementDialogTest, TheImageDialogDropsRefusedKeysAndOpensOnItsSourcePage)
{
    ImageElement image;
    image.SetSourceDir("/srv/photos");
    EditImageModel model(image, true);
    ElementDialog dialog(model);
    int browsed = 0;
    // Returning false plays a cancelled browse, so the path already in the box must survive. The
    // control passed in carries its own title for the directory window.
    dialog.SetChoosers({}, [&](QWidget*, const ElementDialogModel::Control& box, QString&) {
        EXPECT_EQ(box.browseTitle, "Choose directory for source image.");
        ++browsed;
        return false;
    });
    dialog.show();
    auto* tabs = Find<QTabWidget>(dialog, "Tabset");
    // The model was built with true as its second argument, which makes it start on page 3, the
    // source page.
    EXPECT_EQ(tabs->currentIndex(), 3);
    // Option buttons are named by their control followed by their position, so ImgSource0 and
    // ImgSource2 are two choices of one ImgSource value.
    EXPECT_TRUE(Find<QRadioButton>(dialog, "ImgSource0")->isChecked());
    EXPECT_EQ(Find<QPushButton>(dialog, "BrowseDir")->toolTip(), "Browse for Image Directory");
    QTest::mouseClick(Find<QPushButton>(dialog, "BrowseDir"), Qt::LeftButton);
    EXPECT_EQ(browsed, 1);
    EXPECT_EQ(Find<QLineEdit>(dialog, "ImageDir")->text(), "/srv/photos");
    ClickIndicator(Find<QRadioButton>(dialog, "ImgSource2"));
    EXPECT_EQ(model.Value("ImgSource").toInt(), 2);

    // The field name box is on the first page, so that page is brought up before typing.
    tabs->setCurrentIndex(0);
    auto* field = Find<QLineEdit>(dialog, "PictavoField");
    // The full stop, the colon and the backslash are refused one key at a time and the rest goes
    // through, so these ten keys leave "Staff 1" in both the box and the model.
    QTest::keyClicks(field, "St.a:f\\f 1");
    EXPECT_EQ(field->text(), "Staff 1");
    EXPECT_EQ(model.Value("PictavoField").toString(), "Staff 1");
}

TEST_F(ElementDialogTest, TheEditorStoresOnOkOnlyAndEnterPressesNothing)
{
    struct Case
    {
        const char* what;
        // What the operator does once the dialog is open, ending with the action that closes it.
        std::function<void(QWidget&)> operate;
        bool confirmed;
    };
    // Every case makes the same pick and presses Enter before it finishes in its own way, so the
    // cases differ in nothing but how the dialog is closed.
    const auto pickAndThen = [](std::function<void(QWidget&)> finish) {
        // The finishing step is captured by copy because the returned function runs later, when
        // the parameter it came from is gone.
        return [finish](QWidget& dialog) {
            auto* border = dialog.findChild<QComboBox*>(QStringLiteral("Border"));
            border->setCurrentIndex(3);
            // Qt sends activated for a choice made by the user, not for setCurrentIndex, so the
            // signal is sent by hand to make the pick count as the operator's.
            emit border->activated(3);
            QTest::keyClick(&dialog, Qt::Key_Return);
            // If Enter had closed the dialog, the finishing step would have nothing left to act
            // on, so the case stops here.
            ASSERT_TRUE(dialog.isVisible());
            finish(dialog);
        };
    };
    const Case cases[] = {
        {"OK", pickAndThen([](QWidget& d) { QTest::mouseClick(Find<QPushButton>(d, "Okay"), Qt::LeftButton); }), true},
        {"Cancel", pickAndThen([](QWidget& d) { QTest::mouseClick(Find<QPushButton>(d, "Cancel"), Qt::LeftButton); }),
         false},
        {"Escape", pickAndThen([](QWidget& d) { QTest::keyClick(&d, Qt::Key_Escape); }), false},
        {"title bar", pickAndThen([](QWidget& d) { d.close(); }), false},
    };
    DesignerElementEditor editor;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxElement box;
        // The steps have to be set up before EditBox is called, because by the time it returns its
        // answer the dialog is already over.
        DesignerTesting::OnNextModal(c.operate);
        EXPECT_EQ(editor.EditBox(box), c.confirmed);
        // Border position 3 stores a thickness of 2. For the other three endings the expected
        // value is read from a fresh box, so the test does not depend on what the default is.
        EXPECT_EQ(box.Attribs().BorderThickness(), c.confirmed ? 2 : BoxElement().Attribs().BorderThickness());
    }
}

TEST_F(ElementDialogTest, TheTextDialogTakesEnterAsANewLineAndItsButtonsLatch)
{
    TextAttributes text;
    text.SetText(QStringLiteral("Hi"));
    // An angle of 90 is one of the fixed ones: it shows further down as the AngleMode3 button
    // being pressed, with the angle list disabled.
    text.SetAngle(90);
    CommonAttrbutes common;
    common.SetPenColour(-1);
    EditTextModel model(text, common, {QStringLiteral("DejaVu Sans")}, true);
    ElementDialog dialog(model);
    dialog.show();
    auto* box = Find<QPlainTextEdit>(dialog, "Text");
    // The dialog opens with the whole text selected, so typing at once would replace it. The caret
    // is moved to the end first so that the new line is added after "Hi".
    EXPECT_EQ(box->textCursor().selectedText(), "Hi");
    box->moveCursor(QTextCursor::End);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, "there");
    // Enter is a character in this box and must not reach the dialog as a confirmation.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(model.Value("Text").toString(), "Hi\nthere");
    EXPECT_FALSE(Find<QLabel>(dialog, "Sample")->pixmap().isNull());

    box->clear();
    // An empty text cannot be confirmed. The button follows the box at every edit, and one typed
    // letter brings it back.
    EXPECT_FALSE(Find<QPushButton>(dialog, "Okay")->isEnabled());
    QTest::keyClicks(box, "A");
    EXPECT_TRUE(Find<QPushButton>(dialog, "Okay")->isEnabled());

    auto* tabs = Find<QTabWidget>(dialog, "Tabset");
    // Bold is on the third page and the angle buttons are on the fifth, so each page is shown
    // before its buttons are clicked.
    tabs->setCurrentIndex(2);
    auto* bold = Find<QToolButton>(dialog, "bBold");
    EXPECT_EQ(bold->toolTip(), "Bold");
    QTest::mouseClick(bold, Qt::LeftButton);
    EXPECT_TRUE(model.Value("bBold").toBool());
    tabs->setCurrentIndex(4);
    EXPECT_TRUE(Find<QToolButton>(dialog, "AngleMode3")->isChecked());
    EXPECT_FALSE(Find<QComboBox>(dialog, "Angle")->isEnabled());
    // Mode 5 is the one that opens the angle list for a free choice. Pressing it also releases
    // mode 3, since the mode buttons share a single value.
    QTest::mouseClick(Find<QToolButton>(dialog, "AngleMode5"), Qt::LeftButton);
    EXPECT_TRUE(Find<QComboBox>(dialog, "Angle")->isEnabled());
    EXPECT_FALSE(Find<QToolButton>(dialog, "AngleMode3")->isChecked());

    // Escape still cancels here, unlike Enter, and leaves the model unconfirmed.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(model.Confirmed());
}

TEST_F(ElementDialogTest, DigitsTypedIntoTheSizeListPickTheSizeTheyRead)
{
    // From any size, the keys typed together name one entry, the exact one before a longer one.
    struct Case
    {
        // The size the dialog opens with. It varies because a list search that starts from the
        // current entry could give a different answer for the same keys.
        qint16 from;
        const char* typed;
        qint16 picked;
    };
    // Sizes such as 120 also begin with "12", so typing 12 must stop at the exact entry even from
    // 150 or from 12 itself. "120" shows that a third digit still extends the match, "9" that a
    // smaller size than the current one is found, and "x" that a key matching nothing leaves the
    // size alone.
    const Case cases[] = {{14, "12", 12}, {12, "12", 12},  {150, "12", 12}, {10, "9", 9},
                          {18, "15", 15}, {8, "120", 120}, {12, "x", 12}};
    for (const Case& test : cases) {
        // Text, model and dialog are new for each case, so digits typed in one case cannot join
        // those of the next.
        TextAttributes text;
        text.SetText(QStringLiteral("Hi"));
        text.SetSize(test.from);
        EditTextModel model(text, CommonAttrbutes(), {QStringLiteral("DejaVu Sans")}, true);
        ElementDialog dialog(model);
        dialog.show();
        auto* size = Find<QComboBox>(dialog, "PointSize");
        size->setFocus();
        QTest::keyClicks(size, test.typed);
        // The model is checked along with the list's text, because a typed choice has to be stored
        // and not merely shown.
        EXPECT_EQ(model.Value("PointSize").toInt(), test.picked) << test.from << " " << test.typed;
        EXPECT_EQ(size->currentText(), QString::number(test.picked)) << test.from << " " << test.typed;
    }
}

TEST_F(ElementDialogTest, EnterAndEscapeDoNothingInTheStripeDialog)
{
    MagData data;
    EditMagDataModel model(data);
    ElementDialog dialog(model);
    dialog.show();
    auto* track = Find<QLineEdit>(dialog, "TrackInfo2");
    QTest::keyClicks(track, ";42");
    // The keys are sent to the line edit first and then Escape to the dialog itself. A line edit
    // passes Return and Escape on to its parent, and a plain QDialog would close on Escape by
    // either route.
    QTest::keyClick(track, Qt::Key_Return);
    QTest::keyClick(track, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    // The keys must not alter the typed track data either.
    EXPECT_EQ(model.Value("TrackInfo2").toString(), ";42");
    // OK still works by mouse, so the dialog can be confirmed with its keys switched off.
    QTest::mouseClick(Find<QPushButton>(dialog, "Okay"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(model.Confirmed());
}

TEST_F(ElementDialogTest, CtrlSpaceCompletesTheFieldNameAndEscapeFirstClosesTheList)
{
    Layout layout;
    // One offered field gives the completion list an entry whose name is known in advance.
    DesignerTesting::OfferFields(layout, {QStringLiteral("STAFFNAME")});
    TextAttributes text;
    text.SetText(QString());
    CommonAttrbutes common;
    // The text model gets to the offered fields through the design set on the common attributes,
    // so this comes before the model is built.
    common.SetCardDesign(&layout);
    EditTextModel model(text, common, {QStringLiteral("DejaVu Sans")});
    ElementDialog dialog(model);
    dialog.show();
    dialog.activateWindow();
    // A widget reports focus only while its window is active, and the focus checks below depend on
    // that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* box = Find<QPlainTextEdit>(dialog, "Text");
    auto* list = Find<QListWidget>(dialog, "VarView");
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(Find<QLabel>(dialog, "HintText")->text(), FieldCompletionModel::StandingHint());

    box->setFocus();
    // The word before the caret is "STAFFN". The bracket ends it, so "Name: " plays no part in the
    // match.
    QTest::keyClicks(box, "Name: [STAFFN");
    QTest::keyClick(box, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(box->toPlainText(), "Name: [STAFFN") << "Ctrl+Space types no space";
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(), "STAFFNAME");
    // The list takes the focus when it opens, so the Return and Escape that follow go to it and
    // not to the text box.
    EXPECT_TRUE(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    // The six typed letters are replaced by the full name and the bracket before them is kept. The
    // model has the new text at once, and the focus goes back to the box so typing can go on.
    EXPECT_EQ(box->toPlainText(), "Name: [STAFFNAME");
    EXPECT_EQ(model.Value("Text").toString(), "Name: [STAFFNAME");
    EXPECT_TRUE(box->hasFocus());

    // The caret now stands right after an opening bracket, so there is no word to match.
    QTest::keyClicks(box, "] [");
    QTest::keyClick(box, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->currentRow(), 0) << "an empty word selects the first entry";
    const QList<QListWidgetItem*> left = list->findItems("Left", Qt::MatchExactly);
    ASSERT_EQ(left.size(), 1);
    list->setCurrentItem(left.first());
    EXPECT_TRUE(Find<QLabel>(dialog, "HintText")->text().startsWith("Returns the left part of a string. e.g."));
    // A field has no description of its own, so moving to one leaves the text for "Left" in the
    // hint area.
    list->setCurrentItem(list->findItems("STAFFNAME", Qt::MatchExactly).first());
    EXPECT_TRUE(Find<QLabel>(dialog, "HintText")->text().startsWith("Returns the left part of a string. e.g."));

    // The first Escape is used up by closing the list and changes no text. The dialog closes on
    // the later Escape, sent to the text box when the list is no longer open.
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(box->toPlainText(), "Name: [STAFFNAME] [");
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(box->toPlainText(), "Name: [STAFFNAME] [ ") << "a plain space still types";
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(model.Confirmed());
}

TEST_F(ElementDialogTest, TheBarcodeCodeBoxHasTheListAndClipboardButtonsFollowSelectionAndClipboard)
{
    // The clipboard is shared beyond this test, so text left on it would make Paste start out
    // enabled.
    QApplication::clipboard()->clear();
    Layout layout;
    DesignerTesting::OfferFields(layout, {QStringLiteral("STAFFNAME")});
    TextAttributes text;
    text.SetText(QStringLiteral("12345"));
    BarcodeAttributes barcode;
    // The barcode model is given the layout directly, where the text model finds it through its
    // common attributes.
    EditBarcodeModel model(text, barcode, {QStringLiteral("DejaVu Sans")}, &layout);
    ElementDialog dialog(model);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* code = Find<QLineEdit>(dialog, "Text");
    auto* cut = Find<QToolButton>(dialog, "bCut");
    auto* copy = Find<QToolButton>(dialog, "bCopy");
    auto* paste = Find<QToolButton>(dialog, "bPaste");
    EXPECT_EQ(cut->toolTip(), "Cut");
    EXPECT_FALSE(cut->isEnabled());
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_FALSE(paste->isEnabled());

    code->setFocus();
    code->setSelection(0, 3);
    // Selecting from code involves no key, so releasing Shift stands in for the end of a selection
    // made on the keyboard, after which Cut and Copy must be enabled.
    QTest::keyRelease(code, Qt::Key_Shift);
    EXPECT_TRUE(cut->isEnabled());
    EXPECT_TRUE(copy->isEnabled());
    // Copying "123" enables Paste straight away. The focus stays in the code box, so the selection
    // is still there for Cut.
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), "123");
    EXPECT_TRUE(paste->isEnabled());
    EXPECT_TRUE(code->hasFocus());
    QTest::mouseClick(cut, Qt::LeftButton);
    // Cutting the first three of "12345" leaves "45" and no selection, which disables Copy again.
    EXPECT_EQ(code->text(), "45");
    EXPECT_EQ(model.Value("Text").toString(), "45");
    EXPECT_FALSE(copy->isEnabled());
    // The caret goes after the "45", so pasting "123" gives "45123".
    code->setCursorPosition(2);
    QTest::mouseClick(paste, Qt::LeftButton);
    EXPECT_EQ(model.Value("Text").toString(), "45123");

    // The bracket parts the typed letters from the digits, so the word to complete is "STAFFN" and
    // not "45123STAFFN".
    QTest::keyClicks(code, "[STAFFN");
    QTest::keyClick(code, Qt::Key_Space, Qt::ControlModifier);
    auto* list = Find<QListWidget>(dialog, "VarView");
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(Find<QLabel>(dialog, "HintText")->text(), FieldCompletionModel::StandingHint());
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(code, Qt::Key_Space, Qt::ControlModifier);
    // Item rectangles are in the viewport's coordinates, so the click is sent to the viewport. A
    // single click inserts the entry and closes the list, as Return does.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->currentItem()).center());
    EXPECT_EQ(model.Value("Text").toString(), "45123[STAFFNAME");
    EXPECT_FALSE(list->isVisible());
}

TEST_F(ElementDialogTest, TheTextDialogKeepsItsPageAndHintBetweenUsesUntilTheTitleBarClosesIt)
{
    // The opening state is stored here and checked after all three dialogs have ended, when their
    // widgets can no longer be read.
    struct Seen
    {
        int page = -1;
        QString hint;
    };
    // Records what the dialog opens with, then shows the "Left" description on the "Style" page
    // and ends the dialog by the given way.
    const auto use = [](Seen& seen, std::function<void(QWidget&)> end) {
        // The record is captured by reference so the caller sees what was filled in, and it must
        // therefore outlive the dialog. The ending is copied because the returned function runs
        // after this call is over.
        return [&seen, end](QWidget& dialog) {
            auto* tabs = Find<QTabWidget>(dialog, "Tabset");
            seen.page = tabs->currentIndex();
            seen.hint = Find<QLabel>(dialog, "HintText")->text();
            auto* box = Find<QPlainTextEdit>(dialog, "Text");
            box->setFocus();
            // The hint changes only through the list, so the list has to be called up before
            // "Left" can be highlighted.
            QTest::keyClick(box, Qt::Key_Space, Qt::ControlModifier);
            auto* list = Find<QListWidget>(dialog, "VarView");
            list->setCurrentItem(list->findItems("Left", Qt::MatchExactly).value(0));
            // Closing the list leaves the description in place and lets the ending act on the
            // dialog alone.
            QTest::keyClick(list, Qt::Key_Escape);
            tabs->setCurrentIndex(2);
            end(dialog);
        };
    };
    const auto cancel = [](QWidget& d) { QTest::mouseClick(Find<QPushButton>(d, "Cancel"), Qt::LeftButton); };
    const auto titleBar = [](QWidget& d) { d.close(); };
    // The same editor and element serve all three uses, since the test is about what one use
    // leaves for the next.
    DesignerElementEditor editor;
    TextElement element;
    Seen first, second, third;
    DesignerTesting::OnNextModal(use(first, cancel));
    editor.EditText(element, false);
    DesignerTesting::OnNextModal(use(second, titleBar));
    editor.EditText(element, false);
    DesignerTesting::OnNextModal(use(third, cancel));
    editor.EditText(element, false);

    EXPECT_EQ(first.page, 0);
    EXPECT_EQ(first.hint, FieldCompletionModel::StandingHint());
    // Cancel ended the first use, so the second opens on page 2 with the "Left" text. The title
    // bar ended the second, so the third is back at page 0 and the standing hint, although the
    // second use had set both in the same way.
    EXPECT_EQ(second.page, 2);
    EXPECT_TRUE(second.hint.startsWith("Returns the left part of a string. e.g.")) << second.hint.toStdString();
    EXPECT_EQ(third.page, 0);
    EXPECT_EQ(third.hint, FieldCompletionModel::StandingHint());
}

} // namespace
