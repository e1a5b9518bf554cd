// A design window: one layout in a sub-window of the designer's frame, with its own menus, tool
// bars and status bar, all made from one table of commands. The window copies what the user did
// into its BrlMainModel and shows the model's answers.
#pragma once

#include "designer/BrlMainModel.h"

#include <QMainWindow>
#include <vector>

class DesignView;
class QMdiSubWindow;
class QMimeData;
class QScrollBar;
class QTabBar;

class BrlMain : public QMainWindow
{
    Q_OBJECT

public:
    // One command of the window: where it sits (a menu caption, "TopBar" or "LeftBar"), its
    // object name, caption, shortcut, tooltip and handler. Commands of later work have no
    // handler and stay disabled.
    struct Command
    {
        const char* container;
        const char* name;
        const char* caption;
        const char* shortcut;
        const char* toolTip;
        void (BrlMain::*handler)();
    };
    static const std::vector<Command>& Commands();

    explicit BrlMain(QWidget* parent = nullptr);

    BrlMainModel& Model() { return m_model; }

    // Runs the window's load: the start content, title, recent files, commands.
    void Load();
    // Once the window sits in its sub-window: the stored placement, kept within the area.
    void RestorePlacement(QMdiSubWindow& subWindow);

    // Loads the file when the design may be dropped, and shows it.
    void LoadCardDesign(const QString& fileName);
    void SetTitle();
    bool IsDirty() const { return m_model.IsDirty(); }
    void DoStatus();
    void SetHighlevelMenuItems();
    void Redraw();

    // Applies looks to the named items; a name without an item throws, naming it.
    void Apply(const BrlMainModel::Looks& looks);

    // The handlers of the commands built so far.
    void NewCommand();
    // New, or New Design Window while Ctrl is held.
    void NewButton();
    void OpenCommand();
    void CloseCommand();
    void SaveCommand();
    void SaveAsCommand();
    void NewDesignWindow();
    void PrintCommand();
    void ChoosePrinterCommand();
    void SerialNumberCommand();
    void LayersCommand();
    void NotesCommand();
    void RefreshCommand();
    void Exit();
    void AboutBrinlay();
    void SampleData();
    void UndoCommand();
    void RedoCommand();
    void BrinlayManual();
    void Accessories();
    void HowToGetSupport();
    void HomePage();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The real file dialogs; tests put their own choosers on the model.
    BrlMainModel::Choosers FileDialogs();
    // After a document command: title, recent files, canvas and commands brought up to date.
    void ShowDocument();
    // The local files of a drop; empty when any item is not a local file.
    static QStringList DroppedFiles(const QMimeData* data);
    void DropFiles(const QStringList& files);
    void BuildCommands();
    void BuildCanvas();
    void LayOutCanvas();
    void OpenRecent(int index);
    // After an undo or redo: the canvas laid out and drawn again, the step named in the status.
    void ShowRestoredStep();
    // A document of HelpDocuments::Document.
    void OpenHelp(int document);
    QMdiSubWindow* SubWindow() const;

    BrlMainModel m_model;
    QWidget* m_canvasArea = nullptr;
    QWidget* m_topRuler = nullptr;
    QWidget* m_leftRuler = nullptr;
    DesignView* m_view = nullptr;
    QScrollBar* m_hScroll = nullptr;
    QScrollBar* m_vScroll = nullptr;
    QTabBar* m_pageSelector = nullptr;
    bool m_unloaded = false;
};
