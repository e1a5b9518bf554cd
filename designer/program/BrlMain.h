// A design window: one layout in a sub-window of the designer's frame, with its own menus, tool
// bars and status bar, all made from one table of commands. The window copies what the user did
// into its BrlMainModel and shows the model's answers.
#pragma once

#include "designer/canvas/DesignCanvasModel.h"
#include "designer/documents/BrlMainModel.h"
#include "designer/program/DesignChannel.h"

#include <QMainWindow>
#include <cstddef>
#include <functional>
#include <vector>

class DesignView;
class ObjectLister;
class ToolPalettes;
class QMdiSubWindow;
class QMenu;
class QMimeData;
class QKeyEvent;
class QLabel;
class QScrollBar;
class QTabBar;

class BrlMain : public QMainWindow, private CanvasWindow
{
    Q_OBJECT

public:
    // One command of the window: where it sits (a menu caption, "TopBar" or "LeftBar"), its
    // object name, caption, shortcut, tooltip and handler. A row names its handler: a null one
    // does not compile. A command that is to stay disabled says why instead, and has none.
    struct Command
    {
        using Handler = void (BrlMain::*)();
        struct Disabled
        {
            const char* reason;
        };
        Command(const char* container, const char* name, const char* caption, const char* shortcut, const char* toolTip,
                Handler handler)
            : container(container), name(name), caption(caption), shortcut(shortcut), toolTip(toolTip), handler(handler)
        {}
        Command(const char* container, const char* name, const char* caption, const char* shortcut, const char* toolTip,
                Disabled disabled)
            : container(container), name(name), caption(caption), shortcut(shortcut), toolTip(toolTip),
              disabledBecause(disabled.reason)
        {}
        Command(const char*, const char*, const char*, const char*, const char*, std::nullptr_t) = delete;

        const char* container;
        const char* name;
        const char* caption;
        const char* shortcut;
        const char* toolTip;
        Handler handler = nullptr;
        const char* disabledBecause = nullptr;
    };
    static const std::vector<Command>& Commands();
    // Every command of the table that may run (its menu is enabled) passes the gate on its way to
    // its handler, which then runs only when the gate says so. A test's gate records what was
    // reached and holds back the commands that would start other programs.
    using CommandGate = std::function<bool(const QString& command)>;
    void SetCommandGate(CommandGate gate) { m_gate = std::move(gate); }

    explicit BrlMain(QWidget* parent = nullptr);

    BrlMainModel& Model() { return m_model; }
    DesignCanvasModel& Canvas() { return m_canvas; }
    // The window's end of the message channel ("Radio"), also its layouts' container.
    DesignChannel& Radio() { return *m_radio; }

    // Runs the window's load: the start content, title, recent files, commands.
    void Load();
    // Once the window sits in its sub-window: the stored placement, kept within the area.
    void RestorePlacement(QMdiSubWindow& subWindow);

    // Loads the file when the design may be dropped, and shows it; True when it loaded.
    bool LoadCardDesign(const QString& fileName);
    void SetTitle();
    bool IsDirty() const { return m_model.IsDirty(); }
    void DoStatus() override;
    void SetHighlevelMenuItems();
    void Redraw();

    // The element menu "mContext" made ready for the element: "Grab Image" only for an image,
    // "Resize to Fill Card" only for a bitmap, "Lock" ticked while it is locked, its layer ticked,
    // "Properties..." (mContextEdit) enabled when the element has a dialog.
    QMenu& PrepareContext(const std::shared_ptr<Element>& element);
    // The card menu "mCardContext", its snap tick as the Edit menu's.
    QMenu& PrepareCardContext();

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
    void CardSetupCommand();
    // The card setup dialog on the tab (0 General; the shown side, 1 or 2, for its fill colour):
    // one "Page Setup" step when confirmed, and a card left with one side shows its front.
    void PageSetup(int tab);
    // The card menu's Fill Colour...: the card setup dialog on the tab of the side shown.
    void CardColourCommand();
    void PreciseControlCommand();
    void OptionsCommand();
    void SerialNumberCommand();
    void LayersCommand();
    void NotesCommand();
    // The smart-card encoding setup, after the password prompt when the settings have one.
    void MifareCommand();
    // The magnetic-stripe data dialog; a confirmed change is one "Edit Mag Data" step.
    void MagStripCommand();
    // The scanner source that scanning into an image element uses.
    void SelectTwainCommand();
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
    // The colour and align tools and the object list.
    void PickColourCommand();
    void FillCommand();
    void FillDropCommand();
    void AlignCommand();
    void AlignDropCommand();
    void ObjectListCommand();
    // The object list's requests; its window, or nullptr while none is open.
    void OnObjectListClosed();
    void SetElementSelected(qint16 index, bool selected);
    void SetFavouredObject(qint16 index);
    ObjectLister* ObjectListWindow() const { return m_objectList; }
    // The selection's clipboard commands.
    void CopyCommand();
    void CutCommand();
    void PasteCommand();
    void DuplicateCommand();
    void DeleteCommand();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The recent files the File menu lists.
    static constexpr int RecentCapacity = 8;
    // The tool buttons of the left bar that show which tool is in use.
    static constexpr const char* ToolButtons[] = {"Arrow", "Txt", "Box", "Bitmap", "Img", "Barcode"};

    // The real file dialogs; tests put their own choosers on the model.
    BrlMainModel::Choosers FileDialogs();
    // After a document command: title, recent files, canvas and commands brought up to date.
    void ShowDocument();
    // The local files of a drop; empty when any item is not a local file.
    static QStringList DroppedFiles(const QMimeData* data);
    // Opens the dropped designs; places the dropped pictures where they were dropped on the view.
    void DropFiles(const QStringList& files, QPointF at);
    void BuildCommands();
    void BuildCanvas();
    // The channel end: its answers open designs here or in a new window, its events show in the
    // status bar's fourth panel.
    void BuildChannel();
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
    void ShowColourTool(const QImage& picture, const QString& toolTip) override;
    void ShowAlignTool(qint32 operation) override;
    void ShowPalettes() override;
    bool ChooseColour(qint32& colour) override;
    bool PrecisionControlDoModal(ShapeRList& elements, Layout& layout) override;
    bool SendTagList(const TagList& request, TagList* reply) override;
    void DoCardContext() override;
    void CardSetup() override;
    // The window's key preview: Esc, the letter keys, Alt+Enter, the arrows and the Page keys
    // reach the canvas before the child that has the focus; True when the event was taken.
    bool KeyPreview(const QKeyEvent* key);
    void InstallKeyPreview();

    BrlMainModel m_model;
    DesignCanvasModel m_canvas{m_model, *this};
    QLabel* m_panels[3] = {};
    QLabel* m_connectionPanel = nullptr;
    std::shared_ptr<DesignChannel> m_radio;
    QWidget* m_canvasArea = nullptr;
    DesignView* m_topRuler = nullptr;
    DesignView* m_leftRuler = nullptr;
    DesignView* m_view = nullptr;
    QScrollBar* m_hScroll = nullptr;
    QScrollBar* m_vScroll = nullptr;
    QTabBar* m_pageSelector = nullptr;
    QMenu* m_context = nullptr;
    QMenu* m_cardContext = nullptr;
    bool m_unloaded = false;
    ToolPalettes* m_palettes = nullptr;
    ObjectLister* m_objectList = nullptr;
    CommandGate m_gate;
};
