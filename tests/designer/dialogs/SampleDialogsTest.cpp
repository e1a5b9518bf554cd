// The sample field list and its entry dialog, driven by clicks and keys.
#include "designer/dialogs/EditSampleData.h"
#include "designer/dialogs/SampleFieldData.h"

#include "DesignerWidgetsSupport.h"
#include "controls/PropertyViewer.h"
#include "foundation/RecordingNotifier.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using DesignerTesting::OnNextModal;

// Clears the box first so that the keys replace its text instead of adding to it. A failed ASSERT
// leaves only this helper, and the calling test runs on.
void Type(QWidget& dialog, const char* box, const QString& text)
{
    auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(box));
    ASSERT_NE(edit, nullptr) << box;
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Sends a real mouse event, so a disabled button does not react, unlike one triggered by a direct
// call. When the button opens a modal dialog, OnNextModal has to be set before this is called.
void Click(QWidget& window, const char* button)
{
    auto* push = window.findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(push, nullptr) << button;
    QTest::mouseClick(push, Qt::LeftButton);
}

// Starts every test with an editable, visible list of two fields, Name in row 1 and Company in row
// 2. Messages and questions go to the recording notifier, where a test can read them and set the
// answer in advance.
class SampleDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_list.AddField(QStringLiteral("Name"), QStringLiteral("Jo Bloggs"));
        m_list.AddField(QStringLiteral("Company"), QStringLiteral("Acme Ltd"));
        m_list.SetEditable(true);
        m_list.show();
        m_grid()->LayoutHasChanged();
    }

    PropertyViewer* m_grid() { return m_list.findChild<PropertyViewer*>(QStringLiteral("FieldList")); }
    QPushButton* Button(const char* name) { return m_list.findChild<QPushButton*>(QString::fromLatin1(name)); }
    // A click on the value cell of the row.
    void ClickRow(int row)
    {
        // The click lands in the middle of the row, counting rows from 1: with a height of 20, row
        // 3 is clicked at y = 20 * 2 + 10 = 50.
        const int height = m_grid()->Model().RowHeight() / 15;
        QTest::mouseClick(m_grid(), Qt::LeftButton, {},
                          QPoint(m_grid()->width() - 20, height * (row - 1) + height / 2));
    }

    RecordingNotifier m_notifier;
    // Declared after the notifier it refers to and before the list, so the list is destroyed first
    // and the notifier last.
    ScopedNotifier m_useNotifier{m_notifier};
    SampleFieldData m_list;
};

TEST_F(SampleDialogsTest, AddAppendsARowAndRefusesADuplicateName)
{
    // The handler is set before the click on Add, because it is what fills in and closes the entry
    // dialog.
    OnNextModal([](QWidget& entry) {
        Type(entry, "FieldName", QStringLiteral("COMPANY"));
        Click(entry, "Okay");
        EXPECT_TRUE(entry.isVisible()) << "a name another row has is refused";
        Type(entry, "FieldName", QStringLiteral("Visitor"));
        // Return in the name box does not finish the dialog, since the value is typed afterwards;
        // Return in the value box does.
        QTest::keyClick(entry.findChild<QLineEdit*>(QStringLiteral("FieldName")), Qt::Key_Return);
        QTest::keyClicks(entry.findChild<QLineEdit*>(QStringLiteral("FieldValue")), QStringLiteral("Sam"));
        QTest::keyClick(entry.findChild<QLineEdit*>(QStringLiteral("FieldValue")), Qt::Key_Return);
    });
    Click(m_list, "Add");
    // The name is compared without regard to case, but the message quotes it as typed, not as the
    // existing row spells it.
    EXPECT_EQ(m_notifier.Shown(), QStringLiteral("Field: There is already a sample field called COMPANY"));
    ASSERT_EQ(m_list.Fields().size(), 3);
    EXPECT_EQ(m_list.Fields().at(2).name, QStringLiteral("Visitor"));
    EXPECT_EQ(m_list.Fields().at(2).value, QStringLiteral("Sam"));
    // Saves a picture of the list only when the variable names a folder; otherwise the test writes
    // no file.
    const QString shots = qEnvironmentVariable("LBX_TEST_SHOTS");
    if (!shots.isEmpty()) {
        m_list.grab().save(shots + QStringLiteral("/brinlay-sample-data.png"));
    }
}

TEST_F(SampleDialogsTest, EditRenamesInAnyCaseAndDeleteAsks)
{
    EXPECT_FALSE(Button("Edit")->isEnabled());
    ClickRow(1);
    EXPECT_TRUE(Button("Edit")->isEnabled());
    EXPECT_TRUE(Button("Delete")->isEnabled());
    OnNextModal([](QWidget& entry) {
        EXPECT_EQ(entry.findChild<QLineEdit*>(QStringLiteral("FieldName"))->text(), QStringLiteral("Name"));
        Type(entry, "FieldName", QStringLiteral("NAME"));
        Type(entry, "FieldValue", QStringLiteral("Al"));
        Click(entry, "Okay");
    });
    Click(m_list, "Edit");
    EXPECT_TRUE(m_notifier.Messages().empty()) << "the row's own name in another case is no duplicate";
    EXPECT_EQ(m_list.Fields().at(0).name, QStringLiteral("NAME"));
    EXPECT_EQ(m_list.Fields().at(0).value, QStringLiteral("Al"));
    // An edit leaves no row chosen, so another row has to be clicked before Delete can work.
    EXPECT_FALSE(Button("Edit")->isEnabled());

    ClickRow(2);
    // The answer has to be in place before the click, because the question is asked while the
    // click is handled.
    m_notifier.SetAnswer(true);
    Click(m_list, "Delete");
    EXPECT_EQ(m_notifier.Shown(), QStringLiteral("Delete: Delete 'Company'?"));
    EXPECT_EQ(m_list.Fields().size(), 1);
    // Finds the field now spelled NAME, so counting ignores case as well.
    EXPECT_EQ(m_list.HowManyFieldsNamed(QStringLiteral("name")), 1);
}

TEST_F(SampleDialogsTest, CloseAcceptsAndCancelDrops)
{
    // Shown as the command shows it: modally, from hidden.
    m_list.hide();
    OnNextModal([](QWidget& list) { Click(list, "Save"); });
    EXPECT_TRUE(m_list.DoModal(true));
    OnNextModal([](QWidget& list) { Click(list, "Cancel"); });
    EXPECT_FALSE(m_list.DoModal(true));
    // Without editing, Add and Cancel are disabled, which leaves the Save button as the way out,
    // and DoModal returns true.
    OnNextModal([this](QWidget& list) {
        EXPECT_FALSE(Button("Add")->isEnabled());
        EXPECT_FALSE(Button("Cancel")->isEnabled());
        Click(list, "Save");
    });
    EXPECT_TRUE(m_list.DoModal(false)) << "a read-only list is left with Close";
}

} // namespace
