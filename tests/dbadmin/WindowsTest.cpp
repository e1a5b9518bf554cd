// The windows' wiring: F5 on its release runs the selected query text, the tree's clicks and the
// condition box reach the model, "Script" hands the shown object's script to the query window,
// and a table's records are edited in the grid.
#include "AdminFixture.h"

#include "dbadmin/windows/DatabaseView.h"
#include "dbadmin/windows/QorEditGrid.h"
#include "dbadmin/windows/QueryView.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTreeWidget>

namespace {

class WindowsTest : public AdminTest
{
protected:
    QTreeWidgetItem* ItemOf(QTreeWidget& tree, const QString& text)
    {
        const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchFixedString | Qt::MatchRecursive);
        EXPECT_FALSE(found.isEmpty()) << text.toStdString();
        return found.value(0);
    }
};

TEST_P(WindowsTest, F5RunsTheSelectionOnItsRelease)
{
    AddVisitor(QStringLiteral("Ann"));
    QueryView window;
    window.DoModeless(m_view->Db(), QStringLiteral("SELECT Name FROM Visitor\nSELECT broken"));
    auto* query = window.findChild<QPlainTextEdit*>(QStringLiteral("Query"));
    ASSERT_NE(query, nullptr);
    QTextCursor cursor = query->textCursor();
    cursor.setPosition(0);
    cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    query->setTextCursor(cursor);

    QTest::keyPress(query, Qt::Key_F5);
    EXPECT_EQ(window.Model().Results().rowCount(), 0) << "nothing runs on the press";
    QTest::keyRelease(query, Qt::Key_F5);
    EXPECT_EQ(window.Model().Results().rowCount(), 1) << Messages().toStdString();
    QTest::keyRelease(query, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
}

TEST_P(WindowsTest, ScriptOpensTheQueryWindowWithTheShownTablesScript)
{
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
    emit tree->itemClicked(visitor, 0);
    EXPECT_TRUE(view->findChild<QGroupBox*>(QStringLiteral("TableEditFrame"))->isVisibleTo(view));
    EXPECT_FALSE(view->findChild<QGroupBox*>(QStringLiteral("SprocFrame"))->isVisibleTo(view));
    script->click();
    EXPECT_EQ(opened, view->Model().Fields().ScriptText());

    auto* condition = view->findChild<QComboBox*>(QStringLiteral("TableEditCondition"));
    condition->setEditText(QStringLiteral("Id > 0"));
    QTest::keyClick(condition->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(condition->count(), 1);
    EXPECT_EQ(condition->itemText(0), QStringLiteral("Id > 0"));
    view->close();
}

TEST_P(WindowsTest, ATablesRecordsAreEditedInTheGrid)
{
    const qint32 id = AddVisitor(QStringLiteral("Ann"));
    Run({QStringLiteral("CREATE TABLE loose (a INTEGER)")});
    auto* view = new DatabaseView([](std::shared_ptr<SQLServerConnection>, const QString&) {});
    ASSERT_TRUE(view->DoView(m_database->ConnectionString()));
    view->resize(1200, 800);
    auto* tree = view->findChild<QTreeWidget*>(QStringLiteral("DBObjectList"));
    emit tree->itemClicked(ItemOf(*tree, QStringLiteral("visitor")), 0);
    auto* grid = view->findChild<QorEditGrid*>(QStringLiteral("TableEditor"));
    ASSERT_NE(grid, nullptr);
    QTest::qWait(0);
    ASSERT_GE(grid->Model().DrawnRows(), 1);
    int line = 1;
    for (int row = 0; row < view->Model().Records().rowCount(); ++row) {
        if (view->Model().Records().Cell(row, 0).toString() == QString::number(id))
            line = row + 1;
    }
    // The Name column is the second.
    const QPoint name((300 + 1400 + 700) / 15, (grid->Model().HeaderHeight() + (line - 1) * 285 + 100) / 15);
    QTest::mouseClick(grid, Qt::LeftButton, {}, name);
    auto* editor = grid->findChild<QLineEdit*>(QStringLiteral("Editor"));
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), QStringLiteral("Ann"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Anna"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Name FROM Visitor WHERE Id = ?"), {id}).ToText(), QStringLiteral("Anna"));

    emit tree->itemClicked(ItemOf(*tree, QStringLiteral("loose")), 0);
    EXPECT_EQ(view->findChild<QGroupBox*>(QStringLiteral("TableEditFrame"))->title(),
              QStringLiteral("Records:loose (read only: no primary key)"));
    view->close();
}

INSTANTIATE_TEST_SUITE_P(Engines, WindowsTest, testing::Values(Engine::Sqlite), EngineName);

} // namespace
