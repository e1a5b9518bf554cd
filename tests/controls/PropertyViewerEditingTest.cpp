// Editing the property grid with the keyboard and the mouse, as a user would: which editor opens,
// what typing stores (the number rounding and the date keys among it), moving between rows,
// finishing, the list, yes/no, file and custom rows, and the events that tell the host.
#include "ControlTestSupport.h"
#include "controls/PropertyViewer.h"

#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/RegionalSettings.h"
#include "foundation/Twips.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Drives a PropertyViewer in an active host window with key and mouse events, then checks which
// editor is open, what the rows store and which signals were raised. A typical test adds rows,
// calls LayoutHasChanged, and opens a row through SetEditMode or EditRow. Type and Key send to
// whichever widget holds the focus at that moment, so a key reaches the open row's editor only if
// the grid has really moved the focus there. Rows are numbered from 1, and EditingRow gives -1
// while no row is open. A key that leaves a row stores its text first, so the stored value is read
// after the move.
class PropertyViewerEditingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Date rows are typed and shown day first here, as in 31/12/2023, so the locale is fixed
        // and does not depend on the machine.
        RegionalSettings::SetCurrent(QLocale(QLocale::English, QLocale::UnitedKingdom));
        host.resize(420, 320);
        grid = new PropertyViewer(&host);
        grid->setGeometry(10, 10, 360, 280);
        // A second place for the focus, outside the grid: the grid ends at y 289 and this box
        // starts at 295.
        other = new QLineEdit(&host);
        other->setGeometry(10, 295, 100, 20);
        // Without an active window QApplication::focusWidget() is null and no key could be sent. A
        // fatal failure in SetUp also keeps the test body from running.
        ASSERT_TRUE(ControlTest::ShowActive(host));
    }
    // The locale is set through a static call and would outlive the fixture, so it is put back
    // after each test.
    void TearDown() override { RegionalSettings::ResetToSystem(); }

    QWidget* Focus() { return QApplication::focusWidget(); }
    // Gives an empty string when nothing has the focus, so a comparison of names fails normally
    // instead of reading through a null pointer.
    QString FocusName() { return Focus() != nullptr ? Focus()->objectName() : QString(); }
    // findChild also finds hidden widgets, so the box can still be asked for its visibility after
    // its row was closed.
    QLineEdit* EditBox() { return grid->findChild<QLineEdit*>(QStringLiteral("EditBox")); }
    QComboBox* YesNo() { return grid->findChild<QComboBox*>(QStringLiteral("YesNoCombo")); }
    // The focus is read once for the whole text: if one character moved the focus, the rest would
    // still go to the old widget. Key reads it afresh at each call.
    void Type(const QString& text) { QTest::keyClicks(Focus(), text); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(Focus(), key, modifiers); }
    // Replaces the open text editor's text as a user would.
    void Retype(const QString& text)
    {
        // Only the selection is made directly. Delete and the new text go through the focused
        // widget as key events, so the edit box must have the focus, and the grid's own key
        // handling takes part.
        EditBox()->selectAll();
        Key(Qt::Key_Delete);
        Type(text);
    }
    // A point inside a row's value cell, in grid pixels: 10 to the right of the value column's
    // left edge and 4 below the row's top. The model works in twips, hence the conversion. The row
    // must be laid out and scrolled into view for the point to hit it.
    QPoint ValueCell(int row)
    {
        return QPoint(Twips::ToPixelsX(grid->Model().ValueLeft()) + 10,
                      Twips::ToPixelsY(grid->Model().Row(row).Top) + 4);
    }
    // The row number carried by each recorded signal, oldest first. Repeats are kept, so a list
    // such as {1, 1} shows two signals for one row.
    QList<int> Changed(const QSignalSpy& spy)
    {
        QList<int> rows;
        for (const QList<QVariant>& arguments : spy) {
            rows.append(arguments.at(0).toInt());
        }
        return rows;
    }

    // Owns the grid and the other box as their Qt parent, so the two raw pointers below are never
    // deleted here.
    QWidget host;
    PropertyViewer* grid = nullptr;
    QLineEdit* other = nullptr;
};

} // namespace

TEST_F(PropertyViewerEditingTest, EditModeOpensTheFirstRowThatIsNeitherReadOnlyNorCustom)
{
    grid->AddInfoField(QStringLiteral("Site"), QStringLiteral("Head office"));
    grid->AddTextField(QStringLiteral("Name"), 20, QStringLiteral("Smith"));
    grid->AddDateField(QStringLiteral("Expires"));
    grid->LayoutHasChanged();
    EXPECT_EQ(grid->EditingRow(), -1);
    grid->SetEditMode(true);
    EXPECT_TRUE(grid->EditMode());
    // Row 1 is an info row and is passed over; row 2 is the first that can be typed into.
    EXPECT_EQ(grid->EditingRow(), 2);
    EXPECT_EQ(FocusName(), QStringLiteral("EditBox"));
    EXPECT_EQ(EditBox()->text(), QStringLiteral("Smith"));
    // The cursor stands behind the five characters of "Smith" with nothing selected, so typing
    // adds to the value. Later tests rely on this when they type only an ending.
    EXPECT_EQ(EditBox()->cursorPosition(), 5);
    EXPECT_FALSE(EditBox()->hasSelectedText());

    PropertyViewer second(&host);
    second.setGeometry(10, 10, 300, 200);
    second.show();
    // Neither row of this grid qualifies, one being custom and one read-only. Edit mode then opens
    // row 2, the last, and the focus goes to the focus taker because that row has no editor.
    second.AddCustomField(QStringLiteral("Card"), QStringLiteral("x"));
    second.AddInfoField(QStringLiteral("Site"));
    second.LayoutHasChanged();
    second.SetEditMode(true);
    EXPECT_EQ(second.EditingRow(), 2);
    EXPECT_EQ(FocusName(), QStringLiteral("FocusTaker"));
}

TEST_F(PropertyViewerEditingTest, AGridWithoutRowsCannotBeEdited)
{
    grid->LayoutHasChanged();
    // Caught by hand because EXPECT_THROW checks the type of the exception but not its number.
    try {
        grid->SetEditMode(true);
        ADD_FAILURE() << "no error";
    } catch (const LbxError& error) {
        EXPECT_EQ(error.Number(), LbxError::SubscriptOutOfRange);
    }
    // The failed call must not leave the grid half switched, with edit mode on and no row open.
    EXPECT_FALSE(grid->EditMode());
    EXPECT_THROW(grid->EditRow(1), LbxError);
}

TEST_F(PropertyViewerEditingTest, IntegerRowsStoreTheTypedNumberRoundedDown)
{
    grid->AddIntField(QStringLiteral("Count"), 5);
    grid->AddTextField(QStringLiteral("Next"), 20);
    grid->LayoutHasChanged();
    QSignalSpy changed(grid, &PropertyViewer::RowChanged);
    // The cases run in order on the same row, so each starts from the value the one before it
    // left: "abc" is refused and keeps the -13 stored by "-12.3". Rounding goes down and not
    // towards zero, so 12.7 gives 12 but -12.3 gives -13. "5.0" and "-13" equal the value already
    // there and raise nothing. No typed text is longer than the five characters the editor takes.
    const struct Case
    {
        QString typed;
        double stored;
        bool raises;
    } cases[] = {
        {QStringLiteral("5.0"), 5, false},    {QStringLiteral("12.7"), 12, true},
        {QStringLiteral("-12.3"), -13, true}, {QStringLiteral("abc"), -13, false},
        {QStringLiteral("-13"), -13, false},  {QStringLiteral("99999"), 99999, true},
    };
    for (const Case& c : cases) {
        // Counts from earlier cases are dropped, so the check below sees this case's signal alone.
        changed.clear();
        grid->EditRow(1);
        Retype(c.typed);
        Key(Qt::Key_Down);
        // The move to the next row happens even when the text was refused; bad input does not hold
        // the user in the row.
        EXPECT_EQ(grid->EditingRow(), 2) << c.typed.toStdString();
        EXPECT_EQ(grid->RowValue(1).ToDouble(), c.stored) << c.typed.toStdString();
        EXPECT_EQ(changed.count(), c.raises ? 1 : 0) << c.typed.toStdString();
    }
    // Reopened, the editor shows the value again, not the text that was refused; it takes five
    // characters.
    grid->EditRow(1);
    EXPECT_EQ(EditBox()->text(), QStringLiteral("99999"));
    // Seven digits are typed and the last two are not taken.
    Retype(QStringLiteral("1234567"));
    EXPECT_EQ(EditBox()->text(), QStringLiteral("12345"));
}

TEST_F(PropertyViewerEditingTest, DateRowsTakeDigitsAndSlashesAndMoveADayWithPlusAndMinus)
{
    grid->AddDateField(QStringLiteral("Expires"));
    grid->AddTextField(QStringLiteral("Next"), 20);
    grid->LayoutHasChanged();
    grid->SetEditMode(true);
    // A date row without a date opens empty and not with a default day.
    EXPECT_EQ(EditBox()->text(), QString());
    EXPECT_TRUE(grid->findChild<QToolButton*>(QStringLiteral("ExpandButton"))->isVisible());
    // The letter is swallowed while the digits around it arrive, so 12/0a5 becomes 12/05.
    Type(QStringLiteral("12/0a5"));
    EXPECT_EQ(EditBox()->text(), QStringLiteral("12/05"));
    Retype(QStringLiteral("31/12/2023"));
    // Plus works on the date in the box, which is not stored yet, and carries over the end of the
    // month and the year.
    Type(QStringLiteral("+"));
    EXPECT_EQ(EditBox()->text(), QStringLiteral("01/01/2024"));
    EXPECT_EQ(EditBox()->cursorPosition(), 10);
    // Two steps back from 01/01/2024: first 31/12/2023, then 30/12/2023.
    Type(QStringLiteral("--"));
    EXPECT_EQ(EditBox()->text(), QStringLiteral("30/12/2023"));
    // Ordinary editing still works after the day keys. The cursor was left at the end, so
    // Backspace takes the last 3 and typing it again completes the date.
    Key(Qt::Key_Backspace);
    EXPECT_EQ(EditBox()->text(), QStringLiteral("30/12/202"));
    Type(QStringLiteral("3"));
    // Tab stores and moves on to the next row, as Down does.
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->EditingRow(), 2);
    EXPECT_EQ(grid->RowValue(1).ToDate(), DateSerial::FromDate(QDate(2023, 12, 30)));

    grid->EditRow(1);
    EXPECT_EQ(EditBox()->text(), QStringLiteral("30/12/2023"));
    Retype(QStringLiteral("1/"));
    // "1/" is no complete date, so plus has no day to move and leaves the text alone; the question
    // mark is not taken either.
    Type(QStringLiteral("+?"));
    EXPECT_EQ(EditBox()->text(), QStringLiteral("1/"));
    Key(Qt::Key_Return);
    // Text that is no date leaves the date as it was.
    EXPECT_EQ(grid->RowValue(1).ToDate(), DateSerial::FromDate(QDate(2023, 12, 30)));
}

TEST_F(PropertyViewerEditingTest, ArrowsMoveBetweenRowsAndDownOnTheLastRowFinishes)
{
    grid->AddTextField(QStringLiteral("Name"), 20, QStringLiteral("Smith"));
    grid->AddInfoField(QStringLiteral("Site"), QStringLiteral("Head office"));
    grid->AddTextField(QStringLiteral("Email"), 40);
    grid->LayoutHasChanged();
    QSignalSpy finished(grid, &PropertyViewer::Finished);
    QSignalSpy changed(grid, &PropertyViewer::RowChanged);
    grid->SetEditMode(true);
    // Typed behind the existing text, this makes "Smithson".
    Type(QStringLiteral("son"));
    Key(Qt::Key_Up);
    // Up on the first row stores and stays.
    EXPECT_EQ(grid->EditingRow(), 1);
    EXPECT_EQ(grid->RowValue(1).ToText(), QStringLiteral("Smithson"));
    EXPECT_EQ(Changed(changed), (QList<int>{1}));
    Key(Qt::Key_Down);
    // A read-only row has no editor: the focus waits on the focus taker for the next key.
    EXPECT_EQ(grid->EditingRow(), 2);
    EXPECT_EQ(FocusName(), QStringLiteral("FocusTaker"));
    EXPECT_FALSE(EditBox()->isVisible());
    // This key is sent to the focus taker, which passes the movement on; otherwise the keyboard
    // would be stuck on a read-only row.
    Key(Qt::Key_Down);
    EXPECT_EQ(grid->EditingRow(), 3);
    Type(QStringLiteral("a@b"));
    EXPECT_EQ(finished.count(), 0);
    // No row follows the third, so Down ends the editing: the text is stored, Finished is raised
    // once, edit mode goes off and the editor is hidden.
    Key(Qt::Key_Down);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(grid->EditMode());
    EXPECT_EQ(grid->EditingRow(), -1);
    EXPECT_EQ(grid->RowValue(3).ToText(), QStringLiteral("a@b"));
    EXPECT_FALSE(EditBox()->isVisible());
}

TEST_F(PropertyViewerEditingTest, CtrlEnterRaisesFinishedAndStaysInEditMode)
{
    grid->AddTextField(QStringLiteral("Name"), 20, QStringLiteral("Smith"));
    grid->AddTextField(QStringLiteral("Email"), 40);
    grid->LayoutHasChanged();
    QSignalSpy finished(grid, &PropertyViewer::Finished);
    QSignalSpy changed(grid, &PropertyViewer::RowChanged);
    grid->SetEditMode(true);
    Type(QStringLiteral("s"));
    // Raises Finished without storing: the row still holds "Smith" while the box shows "Smiths",
    // and the row stays open. A host that wants the typed text at this point has to call Finish.
    Key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(grid->EditMode());
    EXPECT_EQ(grid->EditingRow(), 1);
    EXPECT_EQ(grid->RowValue(1).ToText(), QStringLiteral("Smith"));
    EXPECT_EQ(EditBox()->text(), QStringLiteral("Smiths"));
    // Finish stores the open text, raises Finished a second time and leaves edit mode. The single
    // RowChanged below belongs to this store, since Ctrl+Enter raised none.
    grid->Finish();
    EXPECT_EQ(finished.count(), 2);
    EXPECT_FALSE(grid->EditMode());
    EXPECT_EQ(grid->RowValue(1).ToText(), QStringLiteral("Smiths"));
    EXPECT_EQ(Changed(changed), (QList<int>{1}));
    // With no row open any more there is nothing to commit, and Finished is not raised again.
    grid->CommitAnyChanges();
    EXPECT_EQ(finished.count(), 2);
}

TEST_F(PropertyViewerEditingTest, SwitchingEditModeOffDropsTheOpenEdit)
{
    grid->AddTextField(QStringLiteral("Name"), 20, QStringLiteral("Smith"));
    grid->LayoutHasChanged();
    QSignalSpy changed(grid, &PropertyViewer::RowChanged);
    QSignalSpy finished(grid, &PropertyViewer::Finished);
    grid->SetEditMode(true);
    Type(QStringLiteral("ers"));
    // Unlike Finish, this throws the typed "Smithers" away: the old value stays and neither signal
    // is raised.
    grid->SetEditMode(false);
    EXPECT_EQ(grid->RowValue(1).ToText(), QStringLiteral("Smith"));
    EXPECT_FALSE(EditBox()->isVisible());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(finished.count(), 0);
}

TEST_F(PropertyViewerEditingTest, LeavingTheGridStoresTheOpenEdit)
{
    grid->AddTextField(QStringLiteral("Name"), 20, QStringLiteral("Smith"));
    grid->LayoutHasChanged();
    grid->SetEditMode(true);
    Type(QStringLiteral("ers"));
    // Focus moving to a widget outside the grid stores the text, yet edit mode stays on; only the
    // edit is completed, not the editing session.
    other->setFocus();
    EXPECT_EQ(grid->RowValue(1).ToText(), QStringLiteral("Smithers"));
    EXPECT_TRUE(grid->EditMode());
}

TEST_F(PropertyViewerEditingTest, ClickingAnotherRowInEditModeOpensIt)
{
    grid->AddTextField(QStringLiteral("Name"), 20, QStringLiteral("Smith"));
    grid->AddTextField(QStringLiteral("Email"), 40, QStringLiteral("s@x"));
    grid->LayoutHasChanged();
    QSignalSpy cellClicks(grid, &PropertyViewer::CellClick);
    grid->SetEditMode(true);
    Type(QStringLiteral("y"));
    // The click lands in the name column, 5 pixels from the left, which is enough to open the row
    // in edit mode. The open edit of row 1 is stored before row 2 takes over the editor, and the
    // click is not reported as a CellClick.
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(5, ValueCell(2).y()));
    EXPECT_EQ(grid->EditingRow(), 2);
    EXPECT_EQ(grid->RowValue(1).ToText(), QStringLiteral("Smithy"));
    EXPECT_EQ(EditBox()->text(), QStringLiteral("s@x"));
    EXPECT_EQ(cellClicks.count(), 0);
    // The editing row's name cell is drawn in the highlight colour.
    const QColor name = ControlTest::PixelAt(*grid, QPoint(3, ValueCell(2).y() + 1));
    EXPECT_EQ(name, ControlTest::Role(QPalette::Highlight));
}

TEST_F(PropertyViewerEditingTest, ListRowsOfferTheirChoicesAndStoreTheChosenText)
{
    const QStringList fields = {QStringLiteral("Not Used"), QStringLiteral("Name"), QStringLiteral("Surname")};
    const qint16 column = grid->AddListField(QStringLiteral("Column1"));
    grid->AddListField(QStringLiteral("Column2"));
    // Choices belong to one row, so both list rows are given their own set.
    for (int row : {1, 2}) {
        for (const QString& field : fields) {
            grid->AddListItem(row, field);
        }
    }
    grid->LayoutHasChanged();
    QSignalSpy changed(grid, &PropertyViewer::RowChanged);
    // -1 stands for no entry: the value is still empty and matches none of the three.
    EXPECT_EQ(grid->GetListItem(column), -1);

    grid->SetEditMode(true);
    // Reached through the focus and not by name, which also proves that the list itself received
    // the focus.
    auto* list = qobject_cast<QComboBox*>(Focus());
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isEditable());
    EXPECT_EQ(list->currentIndex(), -1);
    // Leaving without a choice stores the empty text, which is no change from empty.
    Key(Qt::Key_Return);
    EXPECT_EQ(grid->EditingRow(), 2);
    EXPECT_EQ(grid->RowValue(1).ToText(), QString());
    EXPECT_TRUE(changed.isEmpty());

    // A choice is stored at once.
    auto* second = qobject_cast<QComboBox*>(Focus());
    ASSERT_NE(second, nullptr);
    // Entries count from 0, so index 1 is "Name". The row has not been left when the value is
    // checked.
    second->setCurrentIndex(1);
    EXPECT_EQ(grid->RowValue(2).ToText(), QStringLiteral("Name"));
    EXPECT_EQ(Changed(changed), (QList<int>{2}));

    // Reopened, the stored text selects its entry; a value no entry has selects none.
    grid->EditRow(2);
    EXPECT_EQ(qobject_cast<QComboBox*>(Focus())->currentText(), QStringLiteral("Name"));
    // "Mobile" is not among the choices. The value is accepted all the same, and the list opens
    // with nothing selected instead of falling back to an entry.
    grid->SetRowValue(1, Variant(QStringLiteral("Mobile")));
    grid->EditRow(1);
    EXPECT_EQ(qobject_cast<QComboBox*>(Focus())->currentIndex(), -1);
}

TEST_F(PropertyViewerEditingTest, SetListItemSelectsAnEntryAndMakesItTheValue)
{
    const qint16 row = grid->AddListField(QStringLiteral("Field"));
    const qint16 empty = grid->AddListField(QStringLiteral("No choices"));
    for (const char* item : {"Name", "Surname", "Email"}) {
        grid->AddListItem(row, QString::fromLatin1(item));
    }
    // Works without a layout or edit mode; the entry's text becomes the row's value. Index 2 is
    // the third entry, "Email".
    grid->SetListItem(row, 2);
    EXPECT_EQ(grid->GetListItem(row), 2);
    EXPECT_EQ(grid->RowValue(row).ToText(), QStringLiteral("Email"));
    // An index past the end selects the first entry and raises no error: 7 with three entries
    // gives index 0, "Name".
    grid->SetListItem(row, 7);
    EXPECT_EQ(grid->GetListItem(row), 0);
    EXPECT_EQ(grid->RowValue(row).ToText(), QStringLiteral("Name"));
    // -1 clears the choice. The value becomes an empty string, not an Empty variant, which
    // IsString below tells apart.
    grid->SetListItem(row, -1);
    EXPECT_EQ(grid->GetListItem(row), -1);
    EXPECT_EQ(grid->RowValue(row).ToText(), QString());
    EXPECT_TRUE(grid->RowValue(row).IsString());
    // A row without choices refuses both indexes, even the -1 that clears a row which has some.
    for (int index : {0, -1}) {
        try {
            grid->SetListItem(empty, index);
            ADD_FAILURE() << "no error";
        } catch (const LbxError& error) {
            EXPECT_EQ(error.Number(), 380);
        }
    }
    // Below -1 there is no fallback to the first entry, unlike an index that is too high.
    EXPECT_THROW(grid->SetListItem(row, -2), LbxError);
    EXPECT_EQ(grid->GetListItem(empty), -1);
}

TEST_F(PropertyViewerEditingTest, TextRowsWithSuggestionsAcceptTextOfTheirOwn)
{
    const qint16 row = grid->AddTextField(QStringLiteral("Location"), 30, QStringLiteral("Gate"));
    grid->AddTextField(QStringLiteral("Next"), 20);
    // Adding choices to a text row changes its editor from the edit box to an editable combo box.
    grid->AddListItem(row, QStringLiteral("Reception"));
    grid->AddListItem(row, QStringLiteral("Goods In"));
    grid->LayoutHasChanged();
    grid->SetEditMode(true);
    auto* box = qobject_cast<QComboBox*>(Focus());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isEditable());
    EXPECT_EQ(box->currentText(), QStringLiteral("Gate"));
    // "Gate" is the row's value but not one of its two choices, so no entry counts as selected.
    EXPECT_EQ(grid->GetListItem(row), -1);
    Type(QStringLiteral(" 3"));
    // In a plain combo box Down would step to the next entry and overwrite the typed text. Here it
    // stores "Gate 3" and leaves the row.
    Key(Qt::Key_Down);
    EXPECT_EQ(grid->RowValue(row).ToText(), QStringLiteral("Gate 3"));
    // The user's own text is stored in the row but not added to the choices.
    EXPECT_EQ(box->count(), 2);
    grid->SetListItem(row, 1);
    EXPECT_EQ(grid->GetListItem(row), 1);
    EXPECT_EQ(grid->RowValue(row).ToText(), QStringLiteral("Goods In"));
}

TEST_F(PropertyViewerEditingTest, YesNoRowsShowTheirValueAndADoubleClickTurnsItOver)
{
    const qint16 row = grid->AddYesNoField(QStringLiteral("Escort"), false);
    const qint16 yes = grid->AddYesNoField(QStringLiteral("Badge"), true);
    grid->LayoutHasChanged();
    QSignalSpy changed(grid, &PropertyViewer::RowChanged);
    grid->EditRow(yes);
    EXPECT_EQ(YesNo()->currentText(), QStringLiteral("Yes"));
    grid->EditRow(row);
    EXPECT_EQ(YesNo()->currentText(), QStringLiteral("No"));
    // Opening rows shows their values without changing them.
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_TRUE(grid->RowValue(yes).IsBoolean());

    // Turns No into Yes. The value changes its type on the way: it was a Boolean and is now an
    // Integer holding -1, so code reading it should use ToBoolean and not compare with 1. One
    // double click raises RowChanged twice for the row.
    QTest::mouseDClick(grid, Qt::LeftButton, {}, QPoint(5, ValueCell(row).y()));
    EXPECT_EQ(YesNo()->currentText(), QStringLiteral("Yes"));
    EXPECT_TRUE(grid->RowValue(row).ToBoolean());
    EXPECT_EQ(grid->RowValue(row).Type(), VariantType::Integer);
    EXPECT_EQ(grid->RowValue(row).ToLong(), -1);
    EXPECT_EQ(Changed(changed), (QList<int>{row, row}));

    changed.clear();
    // Index 0 is No and stores 0. Picking from the list raises RowChanged once, not twice as the
    // double click does.
    YesNo()->setCurrentIndex(0);
    EXPECT_EQ(grid->RowValue(row).ToLong(), 0);
    EXPECT_EQ(Changed(changed), (QList<int>{row}));
}

TEST_F(PropertyViewerEditingTest, MemoRowsKeepTheirBoxShownAndTakeNoEnter)
{
    grid->AddTextField(QStringLiteral("Name"), 20);
    const qint16 notes = grid->AddMemoField(QStringLiteral("Notes"), 3);
    grid->AddTextField(QStringLiteral("After"), 20);
    grid->SetRowValue(notes, Variant(QStringLiteral("first line")));
    grid->LayoutHasChanged();
    // The memo has a box of its own that is visible before edit mode starts; it is then only
    // locked against typing.
    auto* memo = grid->findChild<QPlainTextEdit*>(QStringLiteral("MemoBox1"));
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isVisible());
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("first line"));
    EXPECT_GT(grid->Model().Row(notes).Height, grid->Model().RowHeight());

    // Opens row 1, the first text row, so the focus change that follows has to move the editing to
    // the memo.
    grid->SetEditMode(true);
    // The memo box taking the focus opens its row.
    memo->setFocus();
    EXPECT_EQ(grid->EditingRow(), notes);
    EXPECT_FALSE(memo->isReadOnly());
    // Puts the cursor behind the existing text; otherwise the typed words could land in the middle
    // of it or before it.
    memo->moveCursor(QTextCursor::End);
    Type(QStringLiteral(" and more"));
    // Return adds no line break: it stores the memo and opens row 3. The box stays visible and is
    // read-only again.
    Key(Qt::Key_Return);
    EXPECT_EQ(grid->EditingRow(), 3);
    EXPECT_EQ(grid->RowValue(notes).ToText(), QStringLiteral("first line and more"));
    EXPECT_TRUE(memo->isVisible());
    EXPECT_TRUE(memo->isReadOnly());
}

TEST_F(PropertyViewerEditingTest, FileRowsAskTheHostForAFilterAndKeepTheTypedTextOnCancel)
{
    const qint16 row = grid->AddFileField(QStringLiteral("Import file"), QStringLiteral("/tmp/old.csv"));
    grid->LayoutHasChanged();
    QStringList offered;
    // The filter arrives by reference, filled with a default that the handler may overwrite. The
    // first request is left as it is and the second is replaced, so both paths are covered.
    QObject::connect(grid, &PropertyViewer::GetFileFilter, grid, [&](int filterRow, QString& filter) {
        EXPECT_EQ(filterRow, row);
        offered.append(filter);
        if (offered.size() == 2) {
            filter = QStringLiteral("CSV files|*.csv");
        }
    });
    QSignalSpy changed(grid, &PropertyViewer::RowChanged);
    grid->SetEditMode(true);
    auto* browse = grid->findChild<QToolButton*>(QStringLiteral("Elipsis"));
    ASSERT_TRUE(browse->isVisible());
    EXPECT_EQ(browse->toolTip(), QStringLiteral("Browse for File"));
    Retype(QStringLiteral("/tmp/typed.csv"));

    QStringList dialogFilters;
    QString dialogTitle;
    // Has to be called before the dialog opens. The dialog runs its own event loop and blocks the
    // caller, so the timer fires inside that loop, notes the filters and the title, and then
    // cancels.
    const auto cancelDialog = [&] {
        QTimer::singleShot(0, grid, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialogFilters = dialog->nameFilters();
            dialogTitle = dialog->windowTitle();
            dialog->reject();
        });
    };
    cancelDialog();
    // Returns only once the dialog has been rejected, so the noted values can be checked straight
    // away.
    browse->click();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("All Files|*.*")}));
    // The host's form, a description and a pattern split by a bar, is turned into Qt's form with
    // the pattern in brackets, and *.* becomes *.
    EXPECT_EQ(dialogFilters, (QStringList{QStringLiteral("All Files (*)")}));
    EXPECT_EQ(dialogTitle, QStringLiteral("Import file"));
    // Cancelling picks no file, but the path typed before browsing is stored, with one RowChanged.
    EXPECT_EQ(grid->RowValue(row).ToText(), QStringLiteral("/tmp/typed.csv"));
    EXPECT_EQ(EditBox()->text(), QStringLiteral("/tmp/typed.csv"));
    EXPECT_EQ(Changed(changed), (QList<int>{row}));

    // Back in the window (offscreen nothing activates it by itself), the editor has the focus.
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &host; }));
    ASSERT_EQ(FocusName(), QStringLiteral("EditBox"));
    cancelDialog();
    // The question mark opens the same dialog as the button and is not added to the path. The text
    // is unchanged after this cancel, so no second RowChanged follows.
    Type(QStringLiteral("?"));
    EXPECT_EQ(dialogFilters, (QStringList{QStringLiteral("CSV files (*.csv)")}));
    EXPECT_EQ(EditBox()->text(), QStringLiteral("/tmp/typed.csv"));
    EXPECT_EQ(Changed(changed), (QList<int>{row}));
}

TEST_F(PropertyViewerEditingTest, CustomRowsAreChangedOnlyThroughTheHost)
{
    const qint16 row = grid->AddCustomField(QStringLiteral("Card"), QStringLiteral("Blue"));
    grid->LayoutHasChanged();
    QString replacement;
    // The host changes the value through the reference. While replacement is empty the handler
    // leaves it alone, as a user cancelling the host's own dialog would.
    QObject::connect(grid, &PropertyViewer::CustomFieldExpand, grid, [&](int expandRow, QString& value) {
        EXPECT_EQ(expandRow, row);
        if (!replacement.isEmpty()) {
            value = replacement;
        }
    });
    QSignalSpy expanded(grid, &PropertyViewer::CustomFieldExpand);
    QSignalSpy changed(grid, &PropertyViewer::RowChanged);
    grid->SetEditMode(true);
    // A custom row is passed over in favour of an editable one, but here it is the only row and is
    // opened.
    EXPECT_EQ(grid->EditingRow(), row);
    auto* button = grid->findChild<QToolButton*>(QStringLiteral("ExpandButton"));
    ASSERT_TRUE(button->isVisible());
    // The host is asked but changes nothing, so the value stays "Blue" and RowChanged is not
    // raised.
    button->click();
    EXPECT_EQ(expanded.count(), 1);
    EXPECT_EQ(grid->RowValue(row).ToText(), QStringLiteral("Blue"));
    EXPECT_TRUE(changed.isEmpty());
    // Typing does nothing to a custom row; "?" asks the host.
    Type(QStringLiteral("abc"));
    replacement = QStringLiteral("Green");
    Type(QStringLiteral("?"));
    // Two in all, one from the button and one from the question mark; the three letters asked for
    // nothing.
    EXPECT_EQ(expanded.count(), 2);
    EXPECT_EQ(grid->RowValue(row).ToText(), QStringLiteral("Green"));
    EXPECT_EQ(Changed(changed), (QList<int>{row}));
}

TEST_F(PropertyViewerEditingTest, PageUpShowsTheFirstRowAgain)
{
    // Forty rows are far more than a grid 280 pixels high can show, so row 1 and row 35 cannot
    // both be in view.
    for (int i = 1; i <= 40; ++i) {
        grid->AddTextField(QStringLiteral("Row %1").arg(i), 10);
    }
    grid->LayoutHasChanged();
    grid->EditRow(35);
    EXPECT_FALSE(grid->IsRowVisible(1));
    EXPECT_TRUE(grid->IsRowVisible(35));
    // Scrolls only: row 35 remains the editing row although row 1 is shown.
    Key(Qt::Key_PageUp);
    EXPECT_TRUE(grid->IsRowVisible(1));
    EXPECT_EQ(grid->EditingRow(), 35);
    // Moves on from the editing row and not from the rows in view, so 34 is opened and scrolled
    // back into sight.
    Key(Qt::Key_Up);
    EXPECT_EQ(grid->EditingRow(), 34);
    EXPECT_TRUE(grid->IsRowVisible(34));
}
