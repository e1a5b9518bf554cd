// The administration tool's main window: the database's tables and routines in a tree; a table
// shows its columns, indexes and first records under a where condition, a routine its
// definition. "Query" and "Script" open the query window. The window copies what the
// administrator does into its model (DatabaseViewModel) and shows the model's answers.
#pragma once

#include "dbadmin/DatabaseViewModel.h"

#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

class DatabaseView : public QWidget
{
    Q_OBJECT

public:
    // Opens the query window (there is one) on the connection with the text.
    using OpenQuery = std::function<void(std::shared_ptr<SQLServerConnection>, const QString&)>;

    explicit DatabaseView(OpenQuery openQuery, QWidget* parent = nullptr);

    // Opens the connection, fills the window and shows it; False (after telling why, with the
    // window not shown) when the database or its tree cannot be read.
    bool DoView(const QString& connectionString);
    DatabaseViewModel& Model() { return m_model; }

protected:
    // A value still being typed is written before the window goes.
    void closeEvent(QCloseEvent* event) override;

private:
    void FillTree();
    void OnRefresh();
    void OnNodeClicked(QTreeWidgetItem* item);
    void OnConditionEntered();
    void ShowSelection();

    DatabaseViewModel m_model;
    OpenQuery m_openQuery;
    QTreeWidget* m_tree;
    QWidget* m_tableFrame;
    QGroupBox* m_fieldsFrame;
    QGroupBox* m_indexesFrame;
    QGroupBox* m_tableEditFrame;
    QComboBox* m_condition;
    // The condition box as the remembered conditions fill it.
    std::unique_ptr<TextListControl> m_conditionBox;
    QGroupBox* m_sprocFrame;
    QLabel* m_sprocInfo;
    QPlainTextEdit* m_sprocDetail;
};
