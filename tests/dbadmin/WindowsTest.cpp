// The windows' wiring: F5 on its release runs the selected query text, the tree's clicks and the
// condition box reach the model, "Script" hands the shown object's script to the query window,
// and a table's records are edited in the grid.
#include "AdminFixture.h"

#include "dbadmin/windows/DatabaseView.h"
#include "dbadmin/windows/QorEditGrid.h"
#include "dbadmin/windows/QueryView.h"

#include "foundation/Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTreeWidget>

namespace {

// Drives the query and database windows as a user would, with simulated keys, mouse clicks and
// emitted tree signals, then checks the widgets, the models behind them and the rows in the
// database. The tests reach child widgets by object name, so renaming one in a window breaks its
// lookup here. The grid tests turn the model's twips into pixels to find where to click. They read
// values back with fresh SELECT statements, so a passing check means that the edit was stored and
// not merely displayed.
class WindowsTest : public AdminTest
{
protected:
    QTreeWidgetItem* ItemOf(QTreeWidget& tree, const QString& text)
    {
        // Without MatchRecursive the search would stop at the top-level items. MatchFixedString
        // ignores case, so "visitor" also finds an item shown as "Visitor".
        const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchFixedString | Qt::MatchRecursive);
        EXPECT_FALSE(found.isEmpty()) << text.toStdString();
        // On an empty list value(0) gives a null pointer instead of failing. The expectation above
        // does not end the test, so a caller has to cope with null.
        return found.value(0);
    }
};

TEST_P(WindowsTest, F5RunsTheSelectionOnItsRelease)
{
    AddVisitor(QStringLiteral("Ann"));
    QueryView window;
    // The second line is not valid SQL, so running the whole text instead of the selection would
    // bring an error message.
    window.DoModeless(m_view->Db(), QStringLiteral("SELECT Name FROM Visitor\nSELECT broken"));
    auto* query = window.findChild<QPlainTextEdit*>(QStringLiteral("Query"));
    ASSERT_NE(query, nullptr);
    // textCursor() hands out a copy. Moving it changes nothing in the editor until setTextCursor
    // puts it back.
    QTextCursor cursor = query->textCursor();
    cursor.setPosition(0);
    // KeepAnchor leaves the anchor at position 0 while the cursor moves, which selects exactly the
    // first line.
    cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    query->setTextCursor(cursor);

    QTest::keyPress(query, Qt::Key_F5);
    EXPECT_EQ(window.Model().Results().rowCount(), 0) << "nothing runs on the press";
    QTest::keyRelease(query, Qt::Key_F5);
    // The rows come while the window goes on answering.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.Model().Running(); }, 10000));
    EXPECT_EQ(window.Model().Results().rowCount(), 1) << Messages().toStdString();
    // With Ctrl held, the release must leave no message behind either.
    QTest::keyRelease(query, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
}

TEST_P(WindowsTest, ScriptOpensTheQueryWindowWithTheShownTablesScript)
{
    // The starting text is not empty, so a callback that delivers an empty script can be told from
    // a callback that was not called.
    QString opened = QStringLiteral("(not opened)");
    auto* view = new DatabaseView([&](std::shared_ptr<SQLServerConnection>, const QString& text) { opened = text; });
    ASSERT_TRUE(view->DoView(m_database->ConnectionString()));
    auto* script = view->findChild<QPushButton*>(QStringLiteral("LaunchScript"));
    ASSERT_NE(script, nullptr);
    script->click();
    EXPECT_TRUE(opened.isEmpty()) << "empty before any selection";

    auto* tree = view->findChild<QTreeWidget*>(QStringLiteral("DBObjectList"));
    QTreeWidgetItem* visitor = ItemOf(*tree, QStringLiteral("visitor"));
    ASSERT_NE(visitor, nullptr);
    // Emitting the signal directly spares the test from finding the item's place on screen, but it
    // does not change the tree's own current item.
    emit tree->itemClicked(visitor, 0);
    // isVisibleTo asks whether the frame would show along with the view, so the answer does not
    // depend on the window being on screen.
    EXPECT_TRUE(view->findChild<QGroupBox*>(QStringLiteral("TableEditFrame"))->isVisibleTo(view));
    EXPECT_FALSE(view->findChild<QGroupBox*>(QStringLiteral("SprocFrame"))->isVisibleTo(view));
    script->click();
    EXPECT_EQ(opened, view->Model().Fields().ScriptText());

    auto* condition = view->findChild<QComboBox*>(QStringLiteral("TableEditCondition"));
    // setEditText alone adds no entry to the list. The entry counted below arrives with the Return
    // key.
    condition->setEditText(QStringLiteral("Id > 0"));
    QTest::keyClick(condition->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(condition->count(), 1);
    EXPECT_EQ(condition->itemText(0), QStringLiteral("Id > 0"));
    view->close();
}

TEST_P(WindowsTest, ATablesRecordsAreEditedInTheGrid)
{
    const qint32 id = AddVisitor(QStringLiteral("Ann"));
    // This table has no primary key and serves the read-only check at the end.
    Run({QStringLiteral("CREATE TABLE loose (a INTEGER)")});
    auto* view = new DatabaseView([](std::shared_ptr<SQLServerConnection>, const QString&) {});
    ASSERT_TRUE(view->DoView(m_database->ConnectionString()));
    view->resize(1200, 800);
    auto* tree = view->findChild<QTreeWidget*>(QStringLiteral("DBObjectList"));
    emit tree->itemClicked(ItemOf(*tree, QStringLiteral("visitor")), 0);
    auto* grid = view->findChild<QorEditGrid*>(QStringLiteral("TableEditor"));
    ASSERT_NE(grid, nullptr);
    // Lets pending events run, so that the grid has drawn its rows before they are counted.
    QTest::qWait(0);
    ASSERT_GE(grid->Model().DrawnRows(), 1);
    int line = 1;
    for (int row = 0; row < view->Model().Records().rowCount(); ++row) {
        if (view->Model().Records().Cell(row, 0).toString() == QString::number(id))
            line = row + 1;
    }
    const QorEditGridModel::Column column = grid->Model().ColList().Find(QStringLiteral("Name"));
    const QPoint name(Twips::ToPixelsX(grid->Model().ColumnX(*column) + column->Width / 2),
                      Twips::ToPixelsY(grid->Model().HeaderHeight() + (line - 1) * 285 + 100));
    QTest::mouseClick(grid, Qt::LeftButton, {}, name);
    auto* editor = grid->findChild<QLineEdit*>(QStringLiteral("Editor"));
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), QStringLiteral("Ann"));
    // With the old text selected, typing replaces it. Otherwise the result would depend on where
    // the click left the cursor.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Anna"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Name FROM Visitor WHERE Id = ?"), {id}).ToText(), QStringLiteral("Anna"));

    emit tree->itemClicked(ItemOf(*tree, QStringLiteral("loose")), 0);
    // The title has to give both the row count and the reason why editing is off.
    EXPECT_EQ(view->findChild<QGroupBox*>(QStringLiteral("TableEditFrame"))->title(),
              QStringLiteral("Records:loose (0 of 0 rows) (read only: no primary key)"));
    view->close();
}

// Enter walks the cells of a table far wider than the window: the grid scrolls to every cell the
// editor moves to, and what is typed there reaches the record and column shown around it, also
// when the focus leaves the grid or the window closes.
TEST_P(WindowsTest, TheCellBeingEditedIsAlwaysOnScreen)
{
    QStringList columns{QStringLiteral("id INTEGER PRIMARY KEY")};
    QStringList values{QStringLiteral("%1")};
    for (int c = 2; c <= 20; ++c) {
        columns.append(QStringLiteral("c%1 VARCHAR(40)").arg(c));
        values.append(QStringLiteral("'row %1 column %2 of the wide table'").arg(QStringLiteral("%1")).arg(c));
    }
    Run({QStringLiteral("CREATE TABLE wide (%1)").arg(columns.join(QStringLiteral(", ")))});
    // The inner arg inserts the joined values, whose first entry is still a %1 marker. The second
    // arg fills that marker with the row number, giving the ids 1, 2 and 3.
    for (int row = 1; row <= 3; ++row)
        Run({QStringLiteral("INSERT INTO wide VALUES (%1)").arg(values.join(QStringLiteral(", ")).arg(row))});
    auto* view = new DatabaseView([](std::shared_ptr<SQLServerConnection>, const QString&) {});
    ASSERT_TRUE(view->DoView(m_database->ConnectionString()));
    view->resize(900, 700);
    view->show();
    // The window must be active for keyboard focus to move between its widgets, which the focus
    // check further down relies on.
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    auto* tree = view->findChild<QTreeWidget*>(QStringLiteral("DBObjectList"));
    emit tree->itemClicked(ItemOf(*tree, QStringLiteral("wide")), 0);
    auto* grid = view->findChild<QorEditGrid*>(QStringLiteral("TableEditor"));
    auto* editor = grid->findChild<QLineEdit*>(QStringLiteral("Editor"));
    QorEditGridModel& model = grid->Model();
    ASSERT_EQ(model.ColList().Count(), 20);
    // Items counts from 1, so this is the key column. The reference is used again below to measure
    // the key's cell.
    const QorEditGridColumn& first = *model.ColList().Items(1);
    QTest::mouseClick(
        grid, Qt::LeftButton, {},
        QPoint(Twips::ToPixelsX(model.ColumnX(first) + first.Width / 2), Twips::ToPixelsY(model.HeaderHeight() + 100)));
    // The cells' area: right of the gutter and the key column that stays, left of the bar.
    const auto onScreen = [&] {
        const QRect cells(
            QPoint(Twips::ToPixelsX(QorEditGridModel::GutterWidth), 0),
            QPoint(Twips::ToPixelsX(QorEditGridModel::GutterWidth + model.CellAreaWidth()), grid->height()));
        // The editor may stick out by one pixel on either side and still count as on screen.
        return editor->isVisible() && cells.contains(editor->geometry().adjusted(1, 0, -1, 0));
    };
    ASSERT_TRUE(onScreen());
    // The click put the editor in column 1. Each Return moves it one column to the right, so 19 of
    // them reach column 20.
    for (int c = 2; c <= 20; ++c) {
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_EQ(model.CurrentCol(), c);
        EXPECT_TRUE(onScreen()) << "column " << c << " at " << editor->geometry().x() << " of " << grid->width();
        if (c > 1) {
            // The area tested by onScreen includes the key column, so an editor lying over the key
            // would pass there. This check asks for a left edge beyond the frozen part.
            EXPECT_GE(editor->geometry().left(), Twips::ToPixelsX(QorEditGridModel::GutterWidth + model.FrozenWidth()))
                << "not over the key column";
        }
    }
    // The key column stays in view, drawn with its values, while the others have scrolled.
    const QImage drawn = grid->grab().toImage();
    // The rectangle is drawn in by 2 pixels on each side, so that the lines around the cell are
    // not counted as text.
    const QRect keyCell(Twips::ToPixelsX(QorEditGridModel::GutterWidth) + 2, Twips::ToPixelsY(model.HeaderHeight()) + 2,
                        Twips::ToPixelsX(first.Width) - 4, Twips::ToPixelsY(model.RowHeight()) - 4);
    // Counts the pixels in the darker half of the 0 to 255 lightness scale. This expects dark text
    // on a light ground.
    int inked = 0;
    for (int x = keyCell.left(); x <= keyCell.right(); ++x) {
        for (int y = keyCell.top(); y <= keyCell.bottom(); ++y)
            inked += drawn.pixelColor(x, y).lightness() < 128 ? 1 : 0;
    }
    EXPECT_GT(inked, 0) << "the key's text is drawn";
    // Without this the key check would prove nothing, since an unscrolled grid shows the key
    // column anyway.
    EXPECT_GT(model.HOffset(), 0);
    // The cell under the editor, as the administrator sees it.
    const QPoint centre = editor->geometry().center();
    // Goes from the editor's place on screen back to a column and row, instead of trusting the
    // model's current cell. An editor drawn over the wrong cell would then fail the checks below.
    const int shownColumn = model.ColFromX(Twips::FromPixelsX(centre.x()));
    const int shownRow = model.RowFromY(Twips::FromPixelsY(centre.y()));
    // Both numbers have to be at least 1, because Items counts from 1 and the record is looked up
    // at shownRow - 1.
    ASSERT_GT(shownColumn, 0);
    ASSERT_GT(shownRow, 0);
    const QString columnName = model.ColList().Items(shownColumn)->Name;
    const QString key = view->Model().Records().Cell(shownRow - 1, 0).toString();
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("typed here"));
    // The focus leaves the grid (Tab): the value is written.
    view->findChild<QComboBox*>(QStringLiteral("TableEditCondition"))->setFocus(Qt::TabFocusReason);
    // A column name cannot be bound as a parameter, so it goes into the text with arg, while the
    // key is bound.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT %1 FROM wide WHERE id = ?").arg(columnName), {key}).ToText(),
              QStringLiteral("typed here"));
    EXPECT_EQ(columnName, QStringLiteral("c20"));
    EXPECT_TRUE(Notes().isEmpty()) << Messages().toStdString();

    // A value typed just before the window closes is written too.
    QTest::keyClick(editor, Qt::Key_Return);
    // Return in the last column goes on to the next row.
    ASSERT_EQ(model.CurrentRowIndex(), 2);
    ASSERT_TRUE(onScreen());
    // Nothing is selected first, so the digit joins the text in the box. The editor is now on the
    // key of row 2, and "2" followed by "0" makes the 20 looked up below.
    QTest::keyClicks(editor, QStringLiteral("0"));
    view->close();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM wide WHERE id = 20")).ToLong(), 1);
}

// Ctrl+0 in the cell's text box writes NULL; the box then stands for NULL, shown unlike a text.
TEST_P(WindowsTest, CtrlZeroSetsTheCellToNull)
{
    // The stored text is the word Null, so a grid that mistakes the word for a missing value is
    // caught.
    Run({QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, note VARCHAR(20))"),
         QStringLiteral("INSERT INTO notes VALUES (1, 'Null')")});
    auto* view = new DatabaseView([](std::shared_ptr<SQLServerConnection>, const QString&) {});
    ASSERT_TRUE(view->DoView(m_database->ConnectionString()));
    view->resize(900, 600);
    view->show();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    auto* tree = view->findChild<QTreeWidget*>(QStringLiteral("DBObjectList"));
    emit tree->itemClicked(ItemOf(*tree, QStringLiteral("notes")), 0);
    auto* grid = view->findChild<QorEditGrid*>(QStringLiteral("TableEditor"));
    const QorEditGridModel::Column note = grid->Model().ColList().Find(QStringLiteral("note"));
    QTest::mouseClick(grid, Qt::LeftButton, {},
                      QPoint(Twips::ToPixelsX(grid->Model().ColumnX(*note) + note->Width / 2),
                             Twips::ToPixelsY(grid->Model().HeaderHeight() + 100)));
    auto* editor = grid->findChild<QLineEdit*>(QStringLiteral("Editor"));
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), QStringLiteral("Null")) << "the word is a text like any other";
    QTest::keyClick(editor, Qt::Key_0, Qt::ControlModifier);
    // No Return comes before this, so the shortcut itself has to write the value.
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT note FROM notes WHERE id = 1")).IsNull());
    EXPECT_TRUE(editor->text().isEmpty());
    // An empty text would leave the box just as empty. The placeholder is what tells the two
    // apart.
    EXPECT_EQ(editor->placeholderText(), QStringLiteral("NULL"));
    EXPECT_TRUE(grid->Model().CellIsNull(1, note->Index));
    view->close();
}

// Runs every test above once for each engine listed, which here is SQLite alone. EngineName
// supplies the ending of the test names.
INSTANTIATE_TEST_SUITE_P(Engines, WindowsTest, testing::Values(Engine::Sqlite), EngineName);

} // namespace
