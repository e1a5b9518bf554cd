// The staff windows' wiring on SQLite and PostgreSQL: typing in the search window completes its
// box and keeps digits out, the editor saves what its boxes show and keeps its section captions
// when a member is marked as gone, and the staff window's member buttons follow the chosen row.
#include "StaffFixture.h"

#include "controls/HRule.h"
#include "reports/LobbrixReport.h"
#include "staff/EditStaff.h"
#include "staff/FindOrAddStaff.h"
#include "staff/OverviewStaff.h"
#include "staff/StaffPass.h"
#include "staff/StaffPassModel.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// These tests work on the real widgets, which they look up by object name, and compare them with
// the model or the database. Renaming a widget makes findChild return null, so the names used here
// have to change along with the windows.
class StaffWindowsTest : public StaffTest
{
};

TEST_P(StaffWindowsTest, TheSearchBoxCompletesAndDropsDigits)
{
    AddStaff(QStringLiteral("Smith!John"));
    FindOrAddStaff dialog;
    dialog.show();
    auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("StaffSearchBox"));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    // After "sm" the rest of the name is selected, the 4 is dropped, and the i replaces the
    // selection. Three typed characters remain, so "th, John" is what stays selected.
    QTest::keyClicks(box, QStringLiteral("sm4i"));
    EXPECT_EQ(box->text(), QStringLiteral("Smith, John"));
    EXPECT_EQ(box->selectedText(), QStringLiteral("th, John"));
    auto* list = dialog.findChild<QWidget*>(QStringLiteral("FastMatchBox"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    // Return picks the first match, which empties the box and hides the list.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_FALSE(list->isVisible());
    EXPECT_GT(dialog.SelectedId(), 0);
    // Closing replaces the member picked before with -1, so a caller cannot mistake it for a
    // choice.
    dialog.findChild<QPushButton*>(QStringLiteral("Close"))->click();
    EXPECT_EQ(dialog.SelectedId(), -1);
}

TEST_P(StaffWindowsTest, TheEditorSavesItsBoxes)
{
    EditStaff editor;
    editor.Model().OpenNew(QStringLiteral("Green, Sam"));
    // Copies the model into the boxes, so it has to follow OpenNew.
    editor.ShowModel();
    auto* dept = editor.findChild<QLineEdit*>(QStringLiteral("StaffDept"));
    ASSERT_NE(dept, nullptr);
    EXPECT_EQ(editor.findChild<QLineEdit*>(QStringLiteral("StaffName"))->text(), QStringLiteral("Green, Sam"));
    // Only the box is changed here, not the model, so finding "Stores" in the database proves that
    // saving reads the boxes.
    dept->setText(QStringLiteral("Stores"));
    editor.findChild<QPushButton*>(QStringLiteral("SaveAndClose"))->click();
    // A new member has a positive id only once it is saved, and the query below needs that id.
    ASSERT_GT(editor.Model().MemberId(), 0) << Messages().toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Dept FROM Staff WHERE Id = ?"), {editor.Model().MemberId()}).ToText(),
              QStringLiteral("Stores"));
}

// Marking a member as gone shows the frame that says since when; the section captions keep
// their height in the taller dialog instead of being squeezed out.
TEST_P(StaffWindowsTest, TheEditorKeepsItsCaptionsWhenTheMemberIsMarkedAsGone)
{
    EditStaff editor;
    ASSERT_TRUE(editor.Model().Open(m_host));
    editor.ShowModel();
    editor.show();
    // Lets the shown dialog finish its layout before anything is measured.
    QApplication::processEvents();
    const QList<HRule*> rules = editor.findChildren<HRule*>();
    ASSERT_EQ(rules.size(), 3);
    auto* gone = editor.findChild<QWidget*>(QStringLiteral("GoneFrame"));
    // This says something only because the dialog is already shown: a child of a hidden window is
    // not visible in any case.
    ASSERT_FALSE(gone->isVisible());

    editor.findChild<QPushButton*>(QStringLiteral("MarkAsGone"))->click();
    // The click changes the layout, and the heights are right only after the pending events have
    // run.
    QApplication::processEvents();
    ASSERT_TRUE(gone->isVisible()) << Messages().toStdString();
    for (const HRule* rule : rules)
        EXPECT_EQ(rule->height(), rule->sizeHint().height()) << rule->Caption().toStdString();
}

TEST_P(StaffWindowsTest, TheMemberButtonsFollowTheChosenRow)
{
    // Declared before the window, whose callback writes to it, so it is destroyed after the
    // window.
    QList<qint32> shown;
    OverviewStaff window({[&](const StaffData* staff) { shown << (staff ? staff->StaffId : 0); }, {}, {}});
    window.resize(900, 600);
    window.show();
    auto* edit = window.findChild<QToolButton*>(QStringLiteral("bEditStaff"));
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(window.findChild<QToolButton*>(QStringLiteral("bAddStaff"))->isEnabled());
    EXPECT_EQ(window.Report().RowCount(), 1);
    // The row is chosen through the model. Command 25 leaves the chosen member in place, as the
    // model's own tests show, and the boxes are read after it has passed through the window.
    window.Model().RowSelected(m_host);
    qint32 command = 25;
    window.MenuRequest(command);
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("StaffSurname"))->text(), QStringLiteral("Jones"));
    EXPECT_TRUE(edit->isEnabled());
    auto* filter = window.findChild<QLineEdit*>(QStringLiteral("FilterText"));
    // No name begins with "zz", so Return loads an empty list. That disables the edit button and
    // reports a null member, recorded as 0.
    filter->setText(QStringLiteral("zz"));
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(window.Report().RowCount(), 0);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("StaffLabel"))->text(),
              QStringLiteral("Current Staff - filtered on zz"));
    EXPECT_EQ(shown.last(), 0);
}

// The dialog shows the printer the last staff pass went to, and prints to it unless the operator
// picks another.
TEST_P(StaffWindowsTest, TheIdCardDialogSelectsTheStoredPrinter)
{
    // "Gone Away" is not in the printer list, so the dialog falls back to "Office Laser" instead
    // of showing the stored name.
    const struct
    {
        const char* stored;
        const char* shown;
    } cases[] = {{"Card Printer", "Card Printer"}, {"Office Laser", "Office Laser"}, {"Gone Away", "Office Laser"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Saved before the model is created and its list filled, so the stored choice is there
        // when the selection is made.
        Registry::SaveString(QStringLiteral("Printing"), QStringLiteral("StaffPassPrinter"),
                             QString::fromLatin1(c.stored));
        StaffPassModel model;
        model.FillPrinterList();
        model.LoadStaff(AddStaff(QStringLiteral("Green!Sam")));
        // The dialog works on this model, so the model is declared first and outlives it.
        StaffPass dialog(model);
        dialog.ShowModel();
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("PrinterList"));
        ASSERT_NE(printers, nullptr);
        EXPECT_EQ(printers->currentText(), QString::fromLatin1(c.shown));
        // The index is checked against both ends before at() uses it. Box and model are compared
        // separately, since the box could show one printer while the model has another selected.
        ASSERT_GE(model.SelectedPrinter, 0);
        ASSERT_LT(model.SelectedPrinter, model.PrinterList.size());
        EXPECT_EQ(model.PrinterList.at(model.SelectedPrinter), QString::fromLatin1(c.shown));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, StaffWindowsTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
