// The window of an element's property dialog, built from its model's table of controls: one
// page of the page control "Tabset" per page of the table, each control named as the model
// names it, and the buttons "OK" (Okay) and "Cancel". The window decides nothing: it copies what
// the operator does into the model and shows the model's values, enabled states and tool tips.
// No button is the default one; Escape and the title bar's close cancel. A field text box gets
// the completion list "VarView" (Ctrl+Space), the hint area "HintText" and the clipboard buttons
// "bCut", "bCopy" and "bPaste".
#pragma once

#include "designer/dialogs/ElementDialogModel.h"

#include <QDialog>
#include <QElapsedTimer>
#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QTabWidget;

class ElementDialog : public QDialog
{
    Q_OBJECT

public:
    // Asks for a colour starting at the given one; True with the chosen one in it.
    using ColourChooser = std::function<bool(qint32& colour)>;
    // Asks for the folder or file of a text box's browse button, starting at the given path;
    // True with the chosen one in it.
    using PathChooser = std::function<bool(QWidget* owner, const ElementDialogModel::Control& box, QString& path)>;

    explicit ElementDialog(ElementDialogModel& model, QWidget* parent = nullptr);
    ~ElementDialog() override;

    // The colour picker and the folder browser by default; tests put their own.
    void SetChoosers(ColourChooser colour, PathChooser path);

    // Shows the model's state in every control.
    void ShowModel();
    void ShowPage(int page);
    int CurrentPage() const;
    // Whether the title bar's close ended the dialog, which starts the next use afresh.
    bool ClosedFromTitleBar() const { return m_closedFromTitleBar; }
    // Shows the dialog modally; the model's confirmation flag.
    bool DoDialog();

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Build();
    QWidget* MakeControl(int index);
    void ChangeColour(const QString& name);
    void Browse(const QString& name);
    void ShowSample();
    QWidget* AddClipboardButtons(QWidget* box);
    bool FieldBoxEvent(QEvent* event);
    bool CompletionListEvent(QEvent* event);
    // Picks the entry of a closed list that the keys typed so far name; false for other keys.
    bool ListSearchKey(QComboBox& list, const QString& typed);
    void CallUpCompletion();
    void InsertCompletion();
    void CloseCompletion();
    void Clipboard(const QString& command);
    // Copies the field box's text into the model when a command, not typing, changed it.
    void FieldBoxChanged();
    void ShowCompletion();
    // Gives the model's focused control the focus, on its page, all its text selected.
    void FocusModelsControl();

    ElementDialogModel& m_model;
    QTabWidget* m_tabSet = nullptr;
    QLabel* m_sample = nullptr;
    QWidget* m_fieldBox = nullptr;
    QString m_fieldBoxName;
    QListWidget* m_varView = nullptr;
    QLabel* m_hintText = nullptr;
    bool m_closedFromTitleBar = false;
    ColourChooser m_chooseColour;
    PathChooser m_choosePath;
    QComboBox* m_searchedList = nullptr;
    QString m_searchText;
    QElapsedTimer m_searchTime;
};
