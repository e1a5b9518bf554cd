// The designer's build of the property grid, driven by keys: yes/no rows without a drop-down,
// "?" on a folder row, RowChanged after every commit, list rows stored when editing ends.
#include "controls/PropertyViewer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test gets a new grid, built for the designer and already shown, because isVisible() is
// false for a child of a hidden window and the tests tell editors apart by it. A test adds its
// rows, calls LayoutHasChanged, starts an editor with EditRow and reads the stored value back
// through RowValue.
class PropertyViewerDesignerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_grid.resize(400, 200);
        m_grid.show();
    }

    // Where the keys of a row without an editor arrive.
    QWidget* Focused() { return m_grid.findChild<QLineEdit*>(QStringLiteral("FocusTaker")); }
    // Looked up again on each call; findChild returns null when no child has this name, and the
    // tests use the result unchecked.
    QLineEdit* EditBox() { return m_grid.findChild<QLineEdit*>(QStringLiteral("EditBox")); }

    PropertyViewer m_grid{nullptr, PropertyViewer::Build::Designer};
};

TEST_F(PropertyViewerDesignerTest, YesNoRowsTakeKeysWithoutADropDown)
{
    const int row = m_grid.AddYesNoField(QStringLiteral("Printable"), false);
    m_grid.LayoutHasChanged();
    m_grid.EditRow(row);
    EXPECT_FALSE(m_grid.findChild<QComboBox*>(QStringLiteral("YesNoCombo"))->isVisible());
    struct Step
    {
        char key;
        bool value;
    };
    // The steps share one row, so each expected value builds on the one before: false turns true
    // on a space, y keeps it, N clears it, Y sets it, q is ignored, and the last space flips true
    // back to false.
    for (const Step step :
         {Step{' ', true}, Step{'y', true}, Step{'N', false}, Step{'Y', true}, Step{'q', true}, Step{' ', false}}) {
        QTest::keyClick(Focused(), step.key);
        EXPECT_EQ(m_grid.RowValue(row).ToBoolean(), step.value) << step.key;
    }
}

TEST_F(PropertyViewerDesignerTest, QuestionMarkOnAFolderRowOpensThePicker)
{
    QString title;
    QString start;
    QString answer;
    // The picker captures by reference, so assigning answer later changes its reply; while answer
    // is empty it acts as a cancelled dialog.
    m_grid.SetFolderPicker([&](const QString& t, const QString& s) {
        title = t;
        start = s;
        return answer;
    });
    const int row = m_grid.AddDirField(QStringLiteral("Designs"), QStringLiteral("/srv/cards/"));
    m_grid.LayoutHasChanged();
    m_grid.EditRow(row);
    QTest::keyClick(EditBox(), '?');
    EXPECT_EQ(title, QStringLiteral("Designs"));
    EXPECT_EQ(start, QStringLiteral("/srv/cards/"));
    EXPECT_EQ(m_grid.RowValue(row).ToText(), QStringLiteral("/srv/cards/")) << "cancelled: the value stays";

    answer = QStringLiteral("/srv/other/");
    QTest::keyClick(EditBox(), '?');
    EXPECT_EQ(m_grid.RowValue(row).ToText(), QStringLiteral("/srv/other/"));
    EXPECT_EQ(EditBox()->text(), QStringLiteral("/srv/other/"));
}

TEST_F(PropertyViewerDesignerTest, EveryCommitRaisesRowChanged)
{
    const int row = m_grid.AddTextField(QStringLiteral("Company"), 80, QStringLiteral("Acme"));
    m_grid.AddTextField(QStringLiteral("Name"), 80, QStringLiteral("Jo"));
    m_grid.LayoutHasChanged();
    QSignalSpy changed(&m_grid, &PropertyViewer::RowChanged);
    m_grid.EditRow(row);
    QTest::keyClick(EditBox(), Qt::Key_Return);
    ASSERT_EQ(changed.count(), 1) << "an unchanged text is committed too";
    EXPECT_EQ(changed.at(0).at(0).toInt(), row);
    // Return moved the editor on from Company, so this text goes to the second row, which is why
    // RowValue(2) is read below.
    EditBox()->setText(QStringLiteral("Jony"));
    m_grid.Finish();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(m_grid.RowValue(2).ToText(), QStringLiteral("Jony"));
}

TEST_F(PropertyViewerDesignerTest, ListChoiceIsStoredWhenEditingEnds)
{
    const int row = m_grid.AddListField(QStringLiteral("Side"));
    m_grid.AddListItem(row, QStringLiteral("Front"));
    m_grid.AddListItem(row, QStringLiteral("Back"));
    m_grid.SetListItem(row, 0);
    m_grid.LayoutHasChanged();
    m_grid.EditRow(row);
    QComboBox* box = nullptr;
    // The grid owns other combo boxes, such as the hidden YesNoCombo, so the list row's editor is
    // picked out by being visible.
    for (QComboBox* candidate : m_grid.findChildren<QComboBox*>()) {
        if (candidate->isVisible()) {
            box = candidate;
        }
    }
    ASSERT_NE(box, nullptr);
    // Changing the box alone leaves Front in the row; Finish is what stores Back.
    box->setCurrentIndex(1);
    EXPECT_EQ(m_grid.RowValue(row).ToText(), QStringLiteral("Front"));
    m_grid.Finish();
    EXPECT_EQ(m_grid.RowValue(row).ToText(), QStringLiteral("Back"));
}

} // namespace
