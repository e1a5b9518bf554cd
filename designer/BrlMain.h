// A design window: one layout in a sub-window of the designer's frame, with its own menus, tool
// bars and status bar, all made from one table of commands. The window copies what the user did
// into its BrlMainModel and shows the model's answers.
#pragma once

#include "designer/BrlMainModel.h"
#include "designer/DesignCanvasModel.h"

#include <QMainWindow>
#include <vector>

class DesignView;
class QMdiSubWindow;
class QMenu;
class QMimeData;
class QLabel;
class QScrollBar;
class QTabBar;

class BrlMain : public QMainWindow, private CanvasWindow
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
    DesignCanvasModel& Canvas() { return m_canvas; }

    // Runs the window's load: the start content, title, recent files, commands.
    void Load();
    // Once the window sits in its sub-window: the stored placement, kept within the area.
    void RestorePlacement(QMdiSubWindow& subWindow);

    // Loads the file when the design may be dropped, and shows it.
    void LoadCardDesign(const QString& fileName);
    void SetTitle();
    bool IsDirty() const { return m_model.IsDirty(); }
    void DoStatus() override;
    void SetHighlevelMenuItems();
    void Redraw();

    // The element menu "mContext" made ready for the element: "Properties..." (mContextEdit)
    // enabled when the element has a dialog.
    QMenu& PrepareContext(const std::shared_ptr<Element>& element);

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
    // The smart-card encoding setup, after the password prompt when the settings have one.
    void MifareCommand();
    void RefreshCommand();
    void Exit();
    void AboutBrinlay();
    void SampleData();
    void UndoCommand();
    void RedoCommand();
    // The canvas's tools and view commands.
    void ArrowTool();
    void BoxTool();
    void BarcodeTool();
    void TextTool();
    void ImageTool();
    void BitmapTool();
    void SelectAll();
    void GridCommand();
    void SnapGridCommand();
    void ZoomToFit();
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
    // A document of HelpDocuments::Document.
    void OpenHelp(int document);
    QMdiSubWindow* SubWindow() const;

    // What the canvas asks of the window.
    void SetStatusPanel(int panel, const QString& text) override;
    void SetPointerShape(int shape) override;
    void Beep() override;
    void Form_Resize() override;
    void RefreshView(const QRect& area) override;
    void RefreshRulers() override;
    void SelectModeIcon(const QString& button) override;
    void DoContext(const std::shared_ptr<Element>& element) override;
    QString ChoosePicture(const QString& folder) override;

    BrlMainModel m_model;
    DesignCanvasModel m_canvas{m_model, *this};
    QLabel* m_panels[3] = {};
    QWidget* m_canvasArea = nullptr;
    DesignView* m_topRuler = nullptr;
    DesignView* m_leftRuler = nullptr;
    DesignView* m_view = nullptr;
    QScrollBar* m_hScroll = nullptr;
    QScrollBar* m_vScroll = nullptr;
    QTabBar* m_pageSelector = nullptr;
    QMenu* m_context = nullptr;
    bool m_unloaded = false;
};
