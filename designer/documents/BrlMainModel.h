// The state and decisions of one design window, without the window: the layout it shows, its
// file, the side shown, the selection (element positions), the undo queue and the recent files;
// loading, the title, the looks of its menu items and buttons, the card's picture for the canvas
// and the places of the window's parts. The widget applies what this answers.
#pragma once

#include "designer/documents/MRUList.h"
#include "designer/documents/UndoQueue.h"
#include "layout/Layout.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class BrlMainModel
{
public:
    // What the rules say of one menu item, button or part; an unset part is left as it is.
    struct ItemLook
    {
        std::optional<bool> enabled;
        std::optional<bool> visible;
        std::optional<QString> caption;
        std::optional<QString> toolTip;
    };
    using Looks = QHash<QString, ItemLook>;

    // Sizes of the fixed parts, in twips; each may be 0 when the part lies outside the area.
    struct PartSizes
    {
        int topBarHeight = 0;
        int leftBarWidth = 0;
        int statusHeight = 0;
        int rulerThickness = 0;
        int scrollBarWidth = 0;
        int scrollBarHeight = 0;
        int pageSelectorHeight = 0;
    };
    // Where the parts go, in twips from the area's top left.
    struct Parts
    {
        QRect topBar, leftBar, topRuler, leftRuler, view, hScroll, vScroll, pageSelector;
        bool pageSelectorVisible = false;
    };

    // The windows the document commands ask: the file dialogs answer the chosen path or an empty
    // text when cancelled; the new-design dialog a template's path, "." for a blank card or an
    // empty text; the legacy import fills a new layout from an old-style card file (False, its
    // reason told, or LbxError when it cannot). Unset ones answer as cancelled; without an import
    // nothing opens.
    enum class Answer
    {
        Yes,
        No,
        Cancel
    };
    struct Choosers
    {
        // A question box with Yes, No and Cancel (question icon).
        std::function<Answer(const QString& title, const QString& text)> ask;
        std::function<QString(const QString& fileName, const QString& folder)> open;
        std::function<QString(const QString& fileName, const QString& folder)> save;
        std::function<QString()> newDesign;
        std::function<bool(const QString& fileName, Layout& layout)> importLegacy;
    };

    // What a drop of files does: load one card file here, or open card files in new windows and
    // add pictures as bitmaps; other files are ignored.
    struct DropPlan
    {
        QString loadHere;
        QStringList newWindows;
        QStringList pictures;
    };

    BrlMainModel();

    Layout& Design() { return *m_design; }
    // The host object every layout of this window gets as its container (the window's channel).
    void SetContainer(std::shared_ptr<VariantObject> container);
    const QString& DesignFile() const { return m_designFile; }
    bool DrawingOpen() const { return m_drawingOpen; }
    qint16 CurrentSide() const { return m_currentSide; }
    void SetCurrentSide(qint16 side) { m_currentSide = side; }
    const QList<int>& Selection() const { return m_selection; }
    void SetSelection(const QList<int>& positions) { m_selection = positions; }
    const UndoQueue& Undos() const { return m_undo; }
    MRUList& RecentList() { return m_recent; }
    // The last message for the status bar ("Undone Move").
    const QString& StatusMessage() const { return m_statusMessage; }

    // The content every new window starts with: "Normal.bnl" of the templates folder, taken as
    // a template (no file name, the template's path as Template); an empty layout without it.
    void LoadStartContent(const QString& templatesFolder);

    void SetChoosers(Choosers choosers) { m_choosers = std::move(choosers); }
    // The open dialog's first folder: the designs folder, then the folder of the last file opened.
    const QString& LoadFolder() const { return m_loadFolder; }
    void SetLoadFolder(const QString& folder) { m_loadFolder = folder; }

    bool IsDirty() const { return m_undo.Position() >= 1; }
    bool CanDiscardDrawingQuiet() const { return !IsDirty(); }
    // Whether the design may be dropped: at once while it is unchanged, else the operator is asked
    // whether to save it first (Yes saves, and a failed or cancelled save keeps it; No drops it;
    // Cancel keeps it).
    bool CanDiscardDrawing();

    // Loads the file without asking: "Could not find: <name>" when it does not exist; a file that
    // does not load is told ("Could not open: <name>", after the layout's own messages) and leaves
    // the design and its file name as they were. An old-style card (".ccl") is imported under the name ending
    // "bnl", which it was never saved to, and told apart by a box. True when loaded: then side 1,
    // the file name kept, the recent list told (not for an import), the undo queue cleared.
    bool LoadDesign(const QString& fileName);
    // When the design may be dropped, LoadDesign; False when refused or not loaded.
    bool LoadCardDesign(const QString& fileName);
    // Empties the window without asking.
    void CloseDrawing();

    // The document commands; each True when it changed what the window shows.
    bool New();
    bool Open();
    // Saves to the window's file, or asks for one (also for an imported card never saved).
    bool Save();
    // Asks for a name and saves there; a name chosen without an extension gets DefaultExtension.
    bool SaveAs();
    // The extension a name chosen for Save As gets when it has none: "bnt" for a design kept as a
    // template, else "bnl", the layouts that the desk program's browse lists.
    static QString DefaultExtension(const QString& designFile);
    bool Close();
    // Writes the design to the file: refused for a read-only file; offers to copy artwork when the
    // folder changes. A failed write is reported and leaves the old file, the window's file name,
    // the recent list and the undo queue as they were, so the design still counts as changed.
    // The file keeps the serial number it holds at the save (passes printed from it meanwhile
    // moved it on) unless the serial settings were changed in this window; the save then says
    // that it resets the file's serial.
    bool SaveDesign(const QString& fileName);
    // The drop of these local files on the canvas.
    DropPlan PlanDrop(const QStringList& files) const;
    // "Brinlay  -  [file]", "Brinlay  -  Untitled", or "Brinlay" while no design is open.
    QString Title() const;

    // Undo steps around a change of the design.
    std::unique_ptr<UndoStep> PrepareUndoStep();
    // Completes the step with the design's state now and queues it when the design changed;
    // True when it was queued.
    bool CookUndoItem(std::unique_ptr<UndoStep> step, const QString& caption);
    // Runs the edit inside one undo step of that caption; the step is kept when the edit answers
    // True and the design changed. True when a step was recorded.
    bool RecordEdit(const QString& caption, const std::function<bool()>& edit);
    // Refresh: every picture read again from its file at the next drawing, and elements outside
    // the card moved back inside it; an undo step "Refresh".
    bool Refresh();
    void AddUndoItem(std::unique_ptr<UndoStep> step) { m_undo.Add(std::move(step)); }
    void ClearUndoQueue() { m_undo.Clear(); }
    // Restore the step's layout, selection and side; count as UndoQueue's.
    void Undo(int& count);
    void Redo(int& count);

    // The commands' looks after any change; pasteAvailable: the clipboard holds something to
    // paste. Any selected element enables the selection commands.
    Looks DoStatus(bool pasteAvailable) const;
    // The document commands and canvas parts for a design open or none.
    Looks SetHighlevelMenuItems() const;
    // The recent-file items "Recent1" ... and the separator "RecentBar".
    Looks RecentLooks() const;

    // The current side drawn by the card engine, fitted into a picture of that size.
    QImage Picture(const QSize& pixels);

    // The parts laid out in an area of that inner size: every computed length at least 150.
    Parts LayOut(const QSize& innerTwips, const PartSizes& sizes, bool autoSize) const;
    // Which scroll bars can scroll: each only while the canvas shows less of the card than the
    // card's size in that direction (the visible area in millimetres).
    struct Scrolling
    {
        bool horizontal = false;
        bool vertical = false;
    };
    Scrolling ScrollBarsEnabled(const QRectF& visible) const;

private:
    // The template decoded into a new layout without a file name; nullptr when it cannot be read.
    static std::unique_ptr<Layout> LoadTemplate(const QString& path);
    // The window shows a new design: side 1, no selection, the undo queue cleared.
    void ShowNewDesign(std::unique_ptr<Layout> design, const QString& designFile);
    void Restore(const QString& layoutText, qint16 side, const QList<int>& selection);

    // The layout shown gets the window's container.
    void AdoptDesign(std::unique_ptr<Layout> design);

    // A design's serial numbering, as loaded or last saved.
    struct SerialSettings
    {
        qint32 next = 0;
        qint32 increment = 0;
        QString pattern;
        static SerialSettings Of(const Layout& design);
        bool operator==(const SerialSettings&) const = default;
    };
    // Called under the file's lock before a save: the design takes the serial number the file
    // holds unless its serial settings were changed in this window. Answers the file's serial
    // when the save replaces it with another.
    std::optional<QString> TakeSerialOfFile(const QString& fileName);

    std::unique_ptr<Layout> m_design;
    std::shared_ptr<VariantObject> m_container;
    QString m_designFile;
    bool m_drawingOpen = true;
    qint16 m_currentSide = 1;
    QList<int> m_selection;
    UndoQueue m_undo;
    MRUList m_recent;
    QString m_statusMessage;
    Choosers m_choosers;
    QString m_loadFolder;
    // The design came from an old-style card and was never saved under DesignFile.
    bool m_imported = false;
    SerialSettings m_savedSerial;
};
