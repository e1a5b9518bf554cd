// The state and decisions of one design window, without the window: the layout it shows, its
// file, the side shown, the selection (element positions), the undo queue and the recent files;
// loading, the title, the looks of its menu items and buttons, the card's picture for the canvas
// and the places of the window's parts. The widget applies what this answers.
#pragma once

#include "designer/MRUList.h"
#include "designer/UndoQueue.h"
#include "layout/Layout.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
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

    BrlMainModel();

    Layout& Design() { return *m_design; }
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

    bool IsDirty() const { return m_undo.Position() >= 1; }
    bool CanDiscardDrawingQuiet() const { return !IsDirty(); }
    // Whether the design may be dropped: while it is unchanged. (Nothing here changes a design;
    // the prompt to save arrives with the save commands.)
    bool CanDiscardDrawing() const { return CanDiscardDrawingQuiet(); }

    // Loads the layout or template file without asking: "Could not find: <name>" when it does not
    // exist; the layout reports a file it cannot read. True when loaded: then side 1, the file
    // name kept, the recent list told, the undo queue cleared.
    bool LoadDesign(const QString& fileName);
    // When the design may be dropped, LoadDesign; False when refused or not loaded.
    bool LoadCardDesign(const QString& fileName);
    // Empties the window without asking.
    void CloseDrawing();
    // "Brinlay  -  [file]", "Brinlay  -  Untitled", or "Brinlay" while no design is open.
    QString Title() const;

    // Undo steps around a change of the design.
    std::unique_ptr<UndoStep> PrepareUndoStep();
    // Completes the step with the design's state now and queues it when the design changed;
    // True when it was queued.
    bool CookUndoItem(std::unique_ptr<UndoStep> step, const QString& caption);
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

private:
    void Restore(const QString& layoutText, qint16 side, const QList<int>& selection);

    std::unique_ptr<Layout> m_design;
    QString m_designFile;
    bool m_drawingOpen = true;
    qint16 m_currentSide = 1;
    QList<int> m_selection;
    UndoQueue m_undo;
    MRUList m_recent;
    QString m_statusMessage;
};
