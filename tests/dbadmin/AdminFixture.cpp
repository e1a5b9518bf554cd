/*
 * Opens a new database in a DatabaseViewModel for each test and turns what the model lists into
 * plain texts to compare. SetUp makes m_folders first, then the database, then m_view; the node
 * look-ups read m_view, so they need a SetUp that succeeded.
 */
#include "AdminFixture.h"

void AdminTest::SetUp()
{
    m_folders = std::make_unique<SettingsFolders>();
    DatabaseTest::SetUp();
    // A fatal failure in the base SetUp returns only from that method, so it is checked here
    // before m_database is used.
    if (HasFatalFailure())
        return;
    m_view = std::make_unique<DatabaseViewModel>();
    ASSERT_TRUE(m_view->DoView(m_database->ConnectionString())) << Messages().toStdString();
}

void AdminTest::Run(const QStringList& statements)
{
    for (const QString& statement : statements)
        Connection().ExecuteText(statement);
}

QString AdminTest::KeyOf(const QString& text) const
{
    for (const DatabaseViewModel::Node& node : m_view->Nodes()) {
        if (node.text.compare(text, Qt::CaseInsensitive) == 0)
            return node.key;
    }
    ADD_FAILURE() << "no node " << text.toStdString();
    return QString();
}

QStringList AdminTest::TextsUnder(const QString& parentKey) const
{
    QStringList texts;
    for (const DatabaseViewModel::Node& node : m_view->Nodes()) {
        if (node.parentKey == parentKey)
            texts.append(node.text);
    }
    return texts;
}

QStringList AdminTest::RowsOf(const TextTableModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells.append(model.Cell(row, column).toString());
        rows.append(cells.join(u'|'));
    }
    return rows;
}
