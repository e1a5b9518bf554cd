// The query window: the administrator's SQL, run with the button or F5 (on its release, wherever
// the focus is in the window; a selection runs alone), its rows in a read-only grid, and script
// files run batch by batch. There is one; opening it again brings it back with the new text.
#pragma once

#include "dbadmin/QueryViewModel.h"

#include <QWidget>
#include <functional>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableView;

class QueryView : public QWidget
{
    Q_OBJECT

public:
    explicit QueryView(QWidget* parent = nullptr);

    void DoModeless(std::shared_ptr<SQLServerConnection> db, const QString& text);
    // Starts the selected text, or the whole text when nothing is selected; its rows fill in as
    // they come.
    void RunIt();

    // The script file to run, empty when the choice is cancelled (by default the file dialog).
    using ChooseFile = std::function<QString(QWidget* owner)>;
    void SetChooseFile(ChooseFile choose) { m_chooseFile = std::move(choose); }
    QueryViewModel& Model() { return m_model; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnRunScript();
    void ShowRunState();

    QueryViewModel m_model;
    ChooseFile m_chooseFile;
    QPlainTextEdit* m_query;
    QGroupBox* m_resultsFrame;
    QTableView* m_results;
    QPushButton* m_cancel;
    QSpinBox* m_rowLimit;
};
