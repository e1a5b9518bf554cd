/*
 * Holds the state of one design window and answers what the window should show, without touching
 * any widget. A layout enters through AdoptDesign, which hands it the window's container. An edit
 * runs between PrepareUndoStep and CookUndoItem, usually by way of RecordEdit, and each step keeps
 * the whole layout as text before and after, so Undo and Redo simply decode one of the two texts
 * through Restore. The undo position also tells whether the design counts as changed. DoStatus,
 * SetHighlevelMenuItems, RecentLooks, LayOut and Picture read this shared state, so they are to be
 * asked again after it changes.
 */
#include "designer/documents/BrlMainModel.h"

#include "designer/documents/DesignerUtilities.h"
#include "foundation/ErrorDetails.h"
#include "foundation/LbxError.h"
#include "foundation/Notifier.h"
#include "layout/LayoutFile.h"
#include "layout/TagList.h"
#include "rendering/BitmapCache.h"
#include "rendering/LayoutDrawing.h"

#include <QDateTime>

namespace {

const QString ProgramTitle = QStringLiteral("Brinlay");

// The selection commands, enabled while any element is selected.
const char* const SelectionItems[] = {"mCut",    "bCut",      "mCopy",      "bCopy",
                                      "mDelete", "bDelete",   "mDuplicate", "mPreciseControl",
                                      "bFill",   "bFillDrop", "bAlignDrop"};
// Items that only work while a design is open.
const char* const DocumentItems[] = {"mCloseDesign", "mSave",      "mSaveAs", "mPrint",      "mCardSetup", "mEdit",
                                     "mView",        "bSave",      "bPrint",  "bCut",        "bCopy",      "bPaste",
                                     "bDelete",      "bUndo",      "bRedo",   "bPickColour", "bFill",      "bFillDrop",
                                     "bAlign",       "bAlignDrop", "bNotes",  "LeftBar"};

// Sets only the enabled state; visibility, caption and tooltip stay unset, so applying the look
// leaves them as they are.
BrlMainModel::ItemLook Enabled(bool on)
{
    BrlMainModel::ItemLook look;
    look.enabled = on;
    return look;
}

BrlMainModel::ItemLook Visible(bool on)
{
    BrlMainModel::ItemLook look;
    look.visible = on;
    return look;
}

// Menu items pass a caption and no tooltip, buttons the reverse; std::nullopt leaves that text of
// the item untouched.
BrlMainModel::ItemLook Command(bool on, std::optional<QString> caption, std::optional<QString> toolTip)
{
    BrlMainModel::ItemLook look = Enabled(on);
    look.caption = std::move(caption);
    look.toolTip = std::move(toolTip);
    return look;
}

} // namespace

BrlMainModel::BrlMainModel() : m_design(std::make_unique<Layout>()) {}

// The container is stored first because AdoptDesign reads it. The current design is moved out and
// straight back in, so the same Layout object stays and only gets the new container.
void BrlMainModel::SetContainer(std::shared_ptr<VariantObject> container)
{
    m_container = std::move(container);
    AdoptDesign(std::move(m_design));
}

// The design must not be null, as it is used at once. The previous layout is destroyed here, so a
// reference taken earlier from Design() ends with it. Without a container the layout gets an empty
// Variant.
void BrlMainModel::AdoptDesign(std::unique_ptr<Layout> design)
{
    m_design = std::move(design);
    m_design->SetContainer(m_container ? Variant(m_container) : Variant());
}

// The folder must end with its separator, since the file name is appended directly. A missing or
// unreadable template both end in an empty layout. Clearing the undo queue last makes the new
// content count as unchanged.
void BrlMainModel::LoadStartContent(const QString& templatesFolder)
{
    const QString normal = templatesFolder + QStringLiteral("Normal.bnl");
    std::unique_ptr<Layout> design = Utils::FileExists(normal) ? LoadTemplate(normal) : nullptr;
    AdoptDesign(design ? std::move(design) : std::make_unique<Layout>());
    m_designFile.clear();
    m_imported = false;
    m_currentSide = 1;
    m_drawingOpen = true;
    ClearUndoQueue();
}

std::unique_ptr<Layout> BrlMainModel::LoadTemplate(const QString& path)
{
    // Decoded into a new layout rather than loaded, so that the layout never takes the template's
    // path as its file name: nothing saves over the template, scans beside it or prints under it.
    TagList tags;
    // An unreadable file and an LbxError from decoding both answer nullptr. Problems that Decode
    // only collects in errors are shown to the operator, and the layout is still used.
    if (!LayoutFile::Load(path, tags)) {
        return nullptr;
    }
    auto layout = std::make_unique<Layout>();
    ErrorDetails errors;
    try {
        layout->Decode(tags, true, errors);
        layout->Refresh();
    } catch (const LbxError&) {
        return nullptr;
    }
    errors.ShowAnyErrorMsg(path, QStringLiteral("Load"));
    layout->SetTemplate(path);
    return layout;
}

QString BrlMainModel::Title() const
{
    if (!m_drawingOpen) {
        return ProgramTitle;
    }
    return ProgramTitle + QStringLiteral("  -  ") +
           (m_designFile.isEmpty() ? QStringLiteral("Untitled") : QLatin1Char('[') + m_designFile + QLatin1Char(']'));
}

// Must be called before the edit, because it takes the layout text and the selection as they are
// now.
std::unique_ptr<UndoStep> BrlMainModel::PrepareUndoStep()
{
    auto step = std::make_unique<UndoStep>();
    step->SetBeforeState(m_design->GetLayoutAsString(), m_selection);
    return step;
}

// The new layout text is taken first, since it is what can fail. On failure the step's own side is
// not set yet, so the design goes back with the current side and the selection held before the
// edit. On success the after state, caption and side are filled in before the step is queued, and
// the answer is whether the queue's position grew.
bool BrlMainModel::CookUndoItem(std::unique_ptr<UndoStep> step, const QString& caption)
{
    const int before = m_undo.Position();
    QString after;
    try {
        after = m_design->GetLayoutAsString();
    } catch (const LbxError& error) {
        // The edit took the design past what a layout file can hold: it is taken back at once, so
        // that the design and its undo queue stay as they were, and nothing later fails to save.
        Restore(step->Before, m_currentSide, step->SelectedObjects);
        Notifier::Current().Show(Notifier::Kind::Error, caption,
                                 QStringLiteral("The design cannot take this change, so it is left as it was: ") +
                                     error.Description());
        return false;
    }
    step->SetAfterState(after, m_selection);
    step->SetCaption(caption);
    step->Side = m_currentSide;
    AddUndoItem(std::move(step));
    return m_undo.Position() > before;
}

// An edit that answers false drops the step without restoring anything, so such an edit must leave
// the design as it found it.
bool BrlMainModel::RecordEdit(const QString& caption, const std::function<bool()>& edit)
{
    auto step = PrepareUndoStep();
    return edit() && CookUndoItem(std::move(step), caption);
}

bool BrlMainModel::Refresh()
{
    // The edit always answers true, so whether a step is recorded depends on the layout text:
    // clearing the picture cache alone does not alter the design.
    return RecordEdit(QStringLiteral("Refresh"), [this] {
        BitmapCache::Instance().Clear(QDateTime::currentDateTime());
        m_design->Refresh();
        return true;
    });
}

// When the queue has no step to give, the design and the status message stay as they were. Restore
// does not touch the queue, so the step can still be read for its caption afterwards.
void BrlMainModel::Undo(int& count)
{
    if (const UndoStep* step = m_undo.Undo(count)) {
        Restore(step->Before, step->Side, step->SelectedObjects);
        m_statusMessage = QStringLiteral("Undone ") + step->Caption();
    }
}

// Mirror of Undo: it takes the text and selection from after the edit, while the side is the one
// recorded with the step in both directions.
void BrlMainModel::Redo(int& count)
{
    if (const UndoStep* step = m_undo.Redo(count)) {
        Restore(step->After, step->Side, step->AfterSelectedObjects);
        m_statusMessage = QStringLiteral("Redone ") + step->Caption();
    }
}

// Decodes into the existing Layout object instead of adopting a new one, so references from
// Design() survive an undo. The old selection is cleared first because its positions belong to the
// elements about to be replaced.
void BrlMainModel::Restore(const QString& layoutText, qint16 side, const QList<int>& selection)
{
    m_selection.clear();
    TagList tags;
    tags.DeSerialise(layoutText);
    ErrorDetails errors;
    m_design->Decode(tags, true, errors);
    m_currentSide = side;
    // The positions name the elements just decoded; any beyond the layout are dropped.
    for (int position : selection) {
        // Positions count from 1: with 3 elements, a stored selection of 2 and 4 comes back as 2
        // only.
        if (position >= 1 && position <= m_design->ElementCount()) {
            m_selection.append(position);
        }
    }
}

BrlMainModel::Looks BrlMainModel::DoStatus(bool pasteAvailable) const
{
    Looks looks;
    // The menu items name the step; the buttons' tooltips name it with their shortcut.
    const bool canUndo = m_undo.CanUndo();
    // The undo position is the number of the last step in effect. With three steps and position 2,
    // undo names step 2 and redo names step 3; when there is no such step, the queue's general
    // caption is used instead of asking for one.
    const bool canRedo = m_undo.CanRedo();
    looks.insert(QStringLiteral("mUndo"), Command(canUndo, m_undo.UndoCaption(), std::nullopt));
    looks.insert(QStringLiteral("bUndo"),
                 Command(canUndo, std::nullopt,
                         canUndo ? m_undo.Step(m_undo.Position()).Caption() + QStringLiteral(" (Ctrl+Z)")
                                 : m_undo.UndoCaption()));
    looks.insert(QStringLiteral("mRedo"), Command(canRedo, m_undo.RedoCaption(), std::nullopt));
    looks.insert(QStringLiteral("bRedo"),
                 Command(canRedo, std::nullopt,
                         canRedo ? m_undo.Step(m_undo.Position() + 1).Caption() + QStringLiteral(" (Ctrl+Y)")
                                 : m_undo.RedoCaption()));

    const bool anySelected = !m_selection.isEmpty();
    for (const char* name : SelectionItems) {
        looks.insert(QString::fromLatin1(name), Enabled(anySelected));
    }
    // Without a selection no alignment works; with one, the canvas decides by the align code (DoToolStatus).
    looks.insert(QStringLiteral("bAlign"), Enabled(anySelected));
    // Picking is always there while a design is open; with none there is nothing to pick from.
    looks.insert(QStringLiteral("bPickColour"), Enabled(m_drawingOpen));
    // Saving follows the undo position: one edit gives position 1 and enables it, and undoing that
    // edit returns to 0 and disables it.
    looks.insert(QStringLiteral("mSave"), Enabled(IsDirty()));
    looks.insert(QStringLiteral("bSave"), Enabled(IsDirty()));
    looks.insert(QStringLiteral("mPaste"), Enabled(m_drawingOpen && pasteAvailable));
    looks.insert(QStringLiteral("bPaste"), Enabled(m_drawingOpen && pasteAvailable));
    return looks;
}

// Some names here, such as bCut and bFill, also appear in DoStatus, which ties them to the
// selection. For those, an open design alone gives enabled here but not there.
BrlMainModel::Looks BrlMainModel::SetHighlevelMenuItems() const
{
    Looks looks;
    for (const char* name : DocumentItems) {
        looks.insert(QString::fromLatin1(name), Enabled(m_drawingOpen));
    }
    looks.insert(QStringLiteral("PageSelector"), Visible(m_drawingOpen && m_design->Sides() == 2));
    for (const QString& part : {QStringLiteral("LeftRuler"), QStringLiteral("TopRuler"), QStringLiteral("View")}) {
        looks.insert(part, Visible(m_drawingOpen));
    }
    return looks;
}

BrlMainModel::Looks BrlMainModel::RecentLooks() const
{
    Looks looks;
    const QStringList captions = m_recent.Captions();
    // Items count from 1 and captions from 0, so Recent3 shows captions.at(2). Items past the end
    // of the list are hidden and their caption is left unset.
    for (int index = 1; index <= m_recent.Capacity(); ++index) {
        ItemLook look = Visible(index <= captions.size());
        if (index <= captions.size()) {
            look.caption = captions.at(index - 1);
        }
        looks.insert(QStringLiteral("Recent%1").arg(index), look);
    }
    looks.insert(QStringLiteral("RecentBar"), Visible(m_recent.SeparatorVisible()));
    return looks;
}

QImage BrlMainModel::Picture(const QSize& pixels)
{
    // The size is raised to at least 1 by 1, so a canvas with no area still yields a picture that
    // can be painted on. Without an open design only the plain background is returned.
    QImage picture(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(0xF0, 0xF0, 0xF0));
    if (!m_drawingOpen) {
        return picture;
    }
    const QRectF view = LayoutDrawing::ZoomToFitContainer(*m_design, picture);
    LayoutDrawing::DrawPreview(*m_design, picture, view, m_currentSide, false, false, true);
    return picture;
}

BrlMainModel::Scrolling BrlMainModel::ScrollBarsEnabled(const QRectF& visible) const
{
    // The comparison is strict: for a card 86 wide, a visible width of 60 lets the bar scroll,
    // while exactly 86 does not.
    return {visible.width() < m_design->Width(), visible.height() < m_design->Height()};
}

// Works inwards from the edges: bars and rulers fix the view's top left, scroll bars and page
// selector its right and bottom. Take an inner size of 10000 by 8000 with top bar 600, left bar
// 900, status 300, rulers 250, scroll bars 255 and page selector 400. A two-sided card without
// autoSize gives statusTop 7700, pageTop 7300, hTop 7045 and vLeft 9745, so the view starts at
// 1150, 850 and measures 8595 by 6195.
BrlMainModel::Parts BrlMainModel::LayOut(const QSize& inner, const PartSizes& sizes, bool autoSize) const
{
    Parts parts;
    const int width = inner.width();
    const int height = inner.height();
    const int statusTop = height - sizes.statusHeight;

    parts.topBar = QRect(0, 0, width, sizes.topBarHeight);
    const int barTop = sizes.topBarHeight;
    parts.leftBar = QRect(0, barTop, sizes.leftBarWidth, RUtils::AtLeast150(statusTop - barTop));

    const int rulerLeft = sizes.leftBarWidth;
    const int viewLeft = rulerLeft + sizes.rulerThickness;
    const int viewTop = barTop + sizes.rulerThickness;

    // The scroll bars move out of view, or under the page selector, while the card is fitted.
    const int vLeft = autoSize ? width : width - sizes.scrollBarWidth;
    parts.pageSelectorVisible = m_drawingOpen && m_design->Sides() >= 2;
    const int pageTop = parts.pageSelectorVisible ? statusTop - sizes.pageSelectorHeight : statusTop;
    const int hTop = autoSize ? pageTop : pageTop - sizes.scrollBarHeight;

    // The minimum of 150 wins over the space available, so in a very small window the parts
    // overlap instead of getting a zero or negative length.
    const int scrollWidth = RUtils::AtLeast150(vLeft - viewLeft);
    parts.hScroll = QRect(viewLeft, hTop, scrollWidth, sizes.scrollBarHeight);
    parts.pageSelector = QRect(viewLeft, pageTop, scrollWidth, sizes.pageSelectorHeight);
    parts.vScroll = QRect(vLeft, viewTop, sizes.scrollBarWidth, RUtils::AtLeast150(hTop - viewTop));
    parts.topRuler = QRect(viewLeft, barTop, RUtils::AtLeast150(vLeft - viewLeft), sizes.rulerThickness);
    parts.leftRuler = QRect(rulerLeft, viewTop, sizes.rulerThickness, RUtils::AtLeast150(hTop - viewTop));
    parts.view = QRect(viewLeft, viewTop, RUtils::AtLeast150(vLeft - viewLeft), RUtils::AtLeast150(hTop - viewTop));
    return parts;
}
