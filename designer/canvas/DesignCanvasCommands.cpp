// The canvas's commands on the whole selection (copy, cut, paste, duplicate, delete), the element
// menu's commands (grab, layer, lock, fill the card) and the keyboard: the letter keys, the arrows
// that nudge and the Page keys that move between layers.
#include "designer/canvas/DesignCanvasModel.h"
#include "designer/canvas/GrabPoint.h"
#include "designer/documents/BrlMainModel.h"
#include "foundation/ErrorDetails.h"
#include "foundation/Notifier.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/RUtilsSorting.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Element.h"
#include "layout/Layout.h"
#include "layout/TagList.h"
#include "rendering/RClipboard.h"
#include "rendering/Surface.h"
#include "rendering/TextElement.h"

#include <algorithm>

namespace {

// LayerNudge keeps layer numbers within these two limits, both included.
constexpr qint16 LowestNudgedLayer = 1;
constexpr qint16 HighestNudgedLayer = 10;
constexpr qint32 FreeProportions = 2;
constexpr qint16 FillCardLayer = 1;

} // namespace

// The endings bring their own leading space. A count of 1 gives the kind name plus the singular
// ending, and a count of 3 gives for instance "3 objects deleted".
void DesignCanvasModel::CountMessage(int count, const QString& kindName, const char* singular, const char* plural)
{
    Message(count == 1 ? kindName + QLatin1String(singular) : QString::number(count) + QLatin1String(plural));
}

TagList DesignCanvasModel::EncodeSelectedObjects() const
{
    TagList tags;
    for (int position = 1; position <= Selection().size(); ++position) {
        GetSelectedObject(position)->Element_Encode(tags);
    }
    return tags;
}

// Moves decoded elements into the design and leaves exactly those selected. SelectMode has to run
// first, since it clears the old selection and sets the mode to SelectNothing; the final mode is
// therefore set after the loop.
void DesignCanvasModel::AppendAndSelect(Layout& decoded)
{
    SelectMode();
    for (int position = 1; position <= decoded.ElementCount(); ++position) {
        const std::shared_ptr<Element> element = decoded.GetElement(position);
        // The elements may have been copied from the other side, so they are put on the side now
        // shown.
        element->Element_Attribs()->SetSide(m_window.CurrentSide());
        Design().AddElement(element);
        SelectAdd(element);
    }
    m_canvasMode = ElementsSelected;
}

void DesignCanvasModel::PasteAndSelect(TagList& tags)
{
    Layout decoded;
    ErrorDetails errors;
    decoded.Decode(tags, true, errors);
    AppendAndSelect(decoded);
}

// The selection holds positions in the design, not elements. The loop runs over a sorted copy, and
// SelectNone then drops the positions, which no longer stand for the same elements.
void DesignCanvasModel::DeleteSelectedObjects()
{
    QList<int> positions = Selection();
    RUtils::SortVariantArray(positions);
    for (int position : positions) {
        Design().RemoveElement(position);
    }
    SelectNone();
}

void DesignCanvasModel::mCopy_Click()
{
    const int count = Selection().size();
    if (count == 0) {
        return;
    }
    const QString kind = GetSelectedObject(1)->Element_ElementName();
    RClipboard::Program().PutDataFromString(EncodeSelectedObjects().Serialise());
    m_host.DoStatus();
    CountMessage(count, kind, " copied to clipboard", " objects copied to clipboard");
}

void DesignCanvasModel::mCut_Click()
{
    const int count = Selection().size();
    if (count == 0) {
        return;
    }
    // Encoding and the message both read the selected elements, so they come before
    // DeleteSelectedObjects empties the selection.
    RClipboard::Program().PutDataFromString(EncodeSelectedObjects().Serialise());
    CountMessage(count, GetSelectedObject(1)->Element_ElementName(), " cut to clipboard", " objects cut to clipboard");
    auto step = m_window.PrepareUndoStep();
    DeleteSelectedObjects();
    m_window.CookUndoItem(std::move(step), QStringLiteral("Delete"));
    Redraw();
}

void DesignCanvasModel::mDelete_Click()
{
    const int count = Selection().size();
    if (count == 0) {
        // With nothing selected this only resets the selection and the mode, and no undo step is
        // made.
        DeleteSelectedObjects();
        return;
    }
    auto step = m_window.PrepareUndoStep();
    CountMessage(count, GetSelectedObject(1)->Element_ElementName(), " deleted", " objects deleted");
    DeleteSelectedObjects();
    m_window.CookUndoItem(std::move(step), QStringLiteral("Delete"));
    Redraw();
}

// Pastes our own format if the clipboard has it, and plain text otherwise. Text is wrapped in a
// TextElement and serialised like a copied element, so both kinds go through the same decoding.
void DesignCanvasModel::mPaste_Click()
{
    RClipboard& clipboard = RClipboard::Program();
    QString payload;
    if (clipboard.IsOurFormatAvailable()) {
        payload = clipboard.GetDataAsString();
    } else if (const QString text = RClipboard::PlainText(); !text.isEmpty()) {
        TextElement element;
        element.SetText(text);
        TagList tags;
        element.Element_Encode(tags);
        payload = tags.Serialise();
    }
    ErrorDetails errors;
    const ClipboardElements::Decoded decoded = ClipboardElements::FromPayload(payload, errors);
    errors.ShowAnyErrorMsg(QStringLiteral("Paste"), QStringLiteral("Paste"));
    if (decoded.outcome == ClipboardElements::Outcome::Refused) {
        RUtils::ShowError(decoded.refusal, QStringLiteral("Paste"));
        return;
    }
    // Outcomes other than Decoded end here without a further message. The undo step is prepared
    // only after this point, so a paste that brings nothing leaves no entry in the undo list.
    if (decoded.outcome != ClipboardElements::Outcome::Decoded) {
        return;
    }
    auto step = m_window.PrepareUndoStep();
    AppendAndSelect(*decoded.layout);
    m_window.CookUndoItem(std::move(step), QStringLiteral("Paste"));
    // By now the selection holds just the pasted elements, so its size is the number pasted.
    CountMessage(Selection().size(), GetSelectedObject(1)->Element_ElementName(), " pasted from clipboard",
                 " objects pasted from clipboard");
    Redraw();
}

void DesignCanvasModel::mDuplicate_Click()
{
    if (Selection().isEmpty()) {
        return;
    }
    // Encoded before PasteAndSelect, which clears the selection on its way. The clipboard is not
    // touched, so what was copied earlier can still be pasted.
    TagList tags = EncodeSelectedObjects();
    auto step = m_window.PrepareUndoStep();
    PasteAndSelect(tags);
    m_window.CookUndoItem(std::move(step), QStringLiteral("Duplicate"));
    CountMessage(Selection().size(), GetSelectedObject(1)->Element_ElementName(), " duplicated", " objects duplicated");
    Redraw();
}

void DesignCanvasModel::mContextGrab_Click()
{
    if (Selection().isEmpty()) {
        return;
    }
    if (m_window.DesignFile().isEmpty()) {
        RUtils::ShowInfo(QStringLiteral("You must first save this card design before scanning an image."),
                         QStringLiteral("Scan"));
        return;
    }
    const std::shared_ptr<Element> element = GetSelectedObject(1);
    // The edit passes on the host's answer, and the view is redrawn only when RecordEdit reports
    // success.
    if (m_window.RecordEdit(QStringLiteral("Grab"), [&] { return m_host.GrabImage(*element); })) {
        Redraw();
    }
}

void DesignCanvasModel::mContextLayerNum_Click(int layer)
{
    if (Selection().isEmpty()) {
        return;
    }
    const std::shared_ptr<Element> element = GetSelectedObject(1);
    // Choosing the layer the element is already on would otherwise add an undo step that changes
    // nothing.
    if (element->Element_Attribs()->LayerId() == layer) {
        return;
    }
    m_window.RecordEdit(QStringLiteral("Change of Layer"), [&] {
        element->Element_Attribs()->SetLayerId(static_cast<qint16>(layer));
        return true;
    });
    Redraw();
}

void DesignCanvasModel::mContextLock_Click()
{
    if (Selection().isEmpty()) {
        return;
    }
    CommonAttrbutes& attribs = *GetSelectedObject(1)->Element_Attribs();
    auto step = m_window.PrepareUndoStep();
    attribs.SetLocked(!attribs.Locked());
    // The lock is read after the toggle, so the step is named after the new state: locking an
    // unlocked element records "Lock".
    m_window.CookUndoItem(std::move(step), attribs.Locked() ? QStringLiteral("Lock") : QStringLiteral("Unlock"));
    Redraw();
}

// Stretches the first selected element over the whole card from its top left corner and puts it on
// layer 1. The move, the new size, the layer and the layer's lock are one edit, so they are undone
// together.
void DesignCanvasModel::mContextResizeFillCard_Click()
{
    if (Selection().isEmpty() || RefusedAsLocked()) {
        return;
    }
    CommonAttrbutes& attribs = *GetSelectedObject(1)->Element_Attribs();
    m_window.RecordEdit(QStringLiteral("Resize to Fill Card"), [&] {
        attribs.SetX(0);
        attribs.SetY(0);
        attribs.SetResizeInfo(FreeProportions);
        attribs.SetWidthValue(Design().Width());
        attribs.SetHeightValue(Design().Height());
        attribs.SetLayerId(FillCardLayer);
        Design().LockLayer(FillCardLayer, true);
        return true;
    });
    Redraw();
    ShowSelectedObjInfo();
    RUtils::ShowInfo(QStringLiteral("The picture has been moved onto 'Layer 1' and that layer locked. To select this "
                                    "picture again you will have to unlock the layer."),
                     QStringLiteral("Resize"));
}

// One locked element in the selection refuses the nudge for all of them, so a group does not move
// apart.
void DesignCanvasModel::Nudge(double dx, double dy)
{
    if (Selection().isEmpty() || RefusedAsLocked()) {
        return;
    }
    m_window.RecordEdit(QStringLiteral("Nudge"), [&] {
        for (int position = 1; position <= Selection().size(); ++position) {
            GetSelectedObject(position)->Element_DeltaMove(dx, dy);
        }
        return true;
    });
    Redraw();
    ShowSelectedObjInfo();
}

// Locked elements change layer too, as there is no RefusedAsLocked check here. Each element is
// limited by itself, so differences can be lost: layers 9 and 10 raised by 1 both become 10, and
// lowering them again gives 9 and 9.
void DesignCanvasModel::LayerNudge(qint16 delta)
{
    if (Selection().isEmpty()) {
        return;
    }
    m_window.RecordEdit(QStringLiteral("Nudge Layer"), [&] {
        for (int position = 1; position <= Selection().size(); ++position) {
            CommonAttrbutes& attribs = *GetSelectedObject(position)->Element_Attribs();
            attribs.SetLayerId(std::clamp<qint16>(attribs.LayerId() + delta, LowestNudgedLayer, HighestNudgedLayer));
        }
        return true;
    });
    Redraw();
    ShowSelectedObjInfo();
}

void DesignCanvasModel::KeyboardMove()
{
    if (RefusedAsLocked()) {
        return;
    }
    m_mouse.DragFromPointer();
}

// Handles a typed character in either case and returns true if it was used. False means the key
// had no meaning for the present selection or mode.
bool DesignCanvasModel::Form_KeyPress(QChar key)
{
    const int count = Selection().size();
    // Null unless exactly one element is selected, which the E, G and L keys require.
    const std::shared_ptr<Element> only = count == 1 ? GetSelectedObject(1) : nullptr;
    switch (key.toUpper().unicode()) {
    // 27 is the Escape character.
    case 27:
        CancelMode();
        return true;
    case 'N':
    case 'P':
        if (count < 2) {
            return false;
        }
        // Steps the favoured element through the selection and wraps at the ends: with 3 selected,
        // N goes from 3 to 1 and P from 1 to 3.
        if (const qint16 favoured = m_selection.FavouredIndex(); key.toUpper() == u'N') {
            m_selection.SetFavouredIndex(static_cast<qint16>(favoured + 1 > count ? 1 : favoured + 1));
        } else {
            m_selection.SetFavouredIndex(static_cast<qint16>(favoured - 1 < 1 ? count : favoured - 1));
        }
        Redraw();
        return true;
    case 'S':
        if (Design().Sides() < 2) {
            return false;
        }
        // Swaps the sides: 1 % 2 + 1 is 2, and 2 % 2 + 1 is 1.
        m_window.SetCurrentSide(m_window.CurrentSide() % 2 + 1);
        SelectNone();
        Redraw();
        m_host.Form_Resize();
        return true;
    case 'E':
        if (!only || !only->Element_HasEditor()) {
            return false;
        }
        mContextEdit_Click();
        return true;
    case 'G':
        if (!only || only->Element_ElementType() != ImageKind) {
            return false;
        }
        mContextGrab_Click();
        return true;
    case 'X':
        if (count < 1) {
            return false;
        }
        DoPrecisionPlacement();
        return true;
    case 'L':
        if (!only) {
            return false;
        }
        mContextLock_Click();
        return true;
    case 'M':
        // A keyboard move starts only from a settled selection, not in the middle of a drag or
        // while an element is being added.
        if (count < 1 || m_canvasMode != ElementsSelected) {
            return false;
        }
        KeyboardMove();
        return true;
    default:
        return false;
    }
}

// Alt with Return edits a single selected element, or opens the card setup when nothing is
// selected. With several selected it does nothing, but the key still counts as used.
bool DesignCanvasModel::Form_KeyUp(int key, int shift)
{
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (shift & AltKey)) {
        if (Selection().size() == 1) {
            mContextEdit_Click();
        } else if (Selection().isEmpty()) {
            m_host.CardSetup();
        }
        return true;
    }
    // Ctrl gives the fine step and no modifier the plain one. Shift or Alt without Ctrl gives 0,
    // which makes the arrow and Page keys do nothing while still returning true.
    const double distance = (shift & CtrlKey) ? FineNudge : shift == 0 ? PlainNudge : 0;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right: {
        if (distance <= 0) {
            return true;
        }
        // Positions grow to the right and downwards, so Left and Up are the negative directions.
        const double along = key == Qt::Key_Left || key == Qt::Key_Up ? -distance : distance;
        const bool across = key == Qt::Key_Left || key == Qt::Key_Right;
        Nudge(across ? along : 0, across ? 0 : along);
        return true;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The distance serves only as a test of the modifiers here: a layer changes by 1 with or
        // without Ctrl.
        if (distance > 0) {
            LayerNudge(key == Qt::Key_PageUp ? 1 : -1);
        }
        return true;
    default:
        return false;
    }
}
