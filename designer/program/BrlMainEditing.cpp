// The design window's editing wiring: the clipboard commands, the element and card menus and the
// key preview. Every decision is the canvas model's; these members only forward.
#include "designer/program/BrlMain.h"
#include "designer/program/DesignKeyPreview.h"

#include "layout/CommonAttrbutes.h"
#include "layout/Element.h"

#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>

namespace {

// Layers run from 0 to 12. The layer menu gets one item for each, so a change here also needs a
// look at the special cases in LayerCaption.
constexpr int LayerCount = 13;

// Layers 0, 11 and 12 have names; the others show their number, so layer 7 reads "7".
QString LayerCaption(int layer)
{
    switch (layer) {
    case 0:
        return QStringLiteral("Non Printable");
    case 11:
        return QStringLiteral("Overlay");
    case 12:
        return QStringLiteral("UV");
    default:
        return QString::number(layer);
    }
}

// The modifier bits of a key event: 1 Shift, 2 Ctrl, 4 Alt.
int ModifierBits(Qt::KeyboardModifiers modifiers)
{
    // The bits combine, so Shift with Ctrl gives 1 + 2 = 3. Other modifiers, such as the keypad
    // flag, are dropped.
    return (modifiers & Qt::ShiftModifier ? DesignCanvasModel::ShiftKey : 0) |
           (modifiers & Qt::ControlModifier ? DesignCanvasModel::CtrlKey : 0) |
           (modifiers & Qt::AltModifier ? DesignCanvasModel::AltKey : 0);
}

// Names the keys that KeyPreview holds back on press and on repeated release, leaving only the
// final release to act.
bool IsNudgeKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

void BrlMain::CopyCommand()
{
    m_canvas.mCopy_Click();
}

void BrlMain::CutCommand()
{
    m_canvas.mCut_Click();
}

void BrlMain::PasteCommand()
{
    m_canvas.mPaste_Click();
}

void BrlMain::DuplicateCommand()
{
    m_canvas.mDuplicate_Click();
}

void BrlMain::DeleteCommand()
{
    m_canvas.mDelete_Click();
}

// Builds the element menu on first use, then sets its ticks, visibility and enabling for the given
// element, which must not be null. The handlers capture only the window and layer number, so a
// choice acts through the canvas and not on the element passed here.
QMenu& BrlMain::PrepareContext(const std::shared_ptr<Element>& element)
{
    if (m_context == nullptr) {
        m_context = new QMenu(QStringLiteral("Context"), this);
        m_context->setObjectName(QStringLiteral("mContext"));
        const auto add = [this](QMenu* menu, const char* name, const QString& caption, auto handler) {
            QAction* action = menu->addAction(caption);
            action->setObjectName(QString::fromLatin1(name));
            connect(action, &QAction::triggered, this, handler);
            return action;
        };
        // The letter after the tab is display text and registers no shortcut. Typed letters reach
        // the canvas through KeyPreview.
        add(m_context, "mContextGrab", QStringLiteral("Grab Image\tG"), [this] { m_canvas.mContextGrab_Click(); });
        add(m_context, "mContextResizeFillCard", QStringLiteral("Resize to Fill Card"),
            [this] { m_canvas.mContextResizeFillCard_Click(); });
        add(m_context, "mContextLock", QStringLiteral("Lock\tL"), [this] {
            m_canvas.mContextLock_Click();
        })->setCheckable(true);
        QMenu* layers = m_context->addMenu(QStringLiteral("Layer"));
        layers->setObjectName(QStringLiteral("mContextLayer"));
        auto* group = new QActionGroup(layers);
        group->setExclusive(true);
        for (int layer = 0; layer < LayerCount; ++layer) {
            // All layer items share one object name, so the Index property is what tells them
            // apart when the ticks are set below.
            QAction* item = add(layers, "mContextLayerNum", LayerCaption(layer),
                                [this, layer] { m_canvas.mContextLayerNum_Click(layer); });
            item->setProperty("Index", layer);
            item->setCheckable(true);
            group->addAction(item);
        }
        add(m_context, "mContextEdit", QStringLiteral("Properties...\tE"), [this] { m_canvas.mContextEdit_Click(); });
    }
    const CommonAttrbutes& attribs = *element->Element_Attribs();
    m_context->findChild<QAction*>(QStringLiteral("mContextEdit"))->setEnabled(element->Element_HasEditor());
    // Ticks the item whose index equals the element's layer, or none if the layer is outside 0 to
    // 12. setChecked does not emit triggered, so this never changes the element's layer.
    for (QAction* item : m_context->findChildren<QAction*>(QStringLiteral("mContextLayerNum"))) {
        item->setChecked(item->property("Index").toInt() == attribs.LayerId());
    }
    m_context->findChild<QAction*>(QStringLiteral("mContextLock"))->setChecked(attribs.Locked());
    // Shown for bitmaps only, as Grab Image below is for images only; an element of another kind
    // shows neither.
    m_context->findChild<QAction*>(QStringLiteral("mContextResizeFillCard"))
        ->setVisible(element->Element_ElementType() == BitmapKind);
    m_context->findChild<QAction*>(QStringLiteral("mContextGrab"))
        ->setVisible(element->Element_ElementType() == ImageKind);
    return *m_context;
}

// popup returns at once, and the chosen item's handler runs later from the event loop.
void BrlMain::DoContext(const std::shared_ptr<Element>& element)
{
    PrepareContext(element).popup(QCursor::pos());
}

// Built once like the element menu, but its ticks are copied from the window's state at each call,
// because a tick left from an earlier click may be out of date.
QMenu& BrlMain::PrepareCardContext()
{
    if (m_cardContext == nullptr) {
        m_cardContext = new QMenu(QStringLiteral("CardContext"), this);
        m_cardContext->setObjectName(QStringLiteral("mCardContext"));
        const auto add = [this](const char* name, const char* caption, void (BrlMain::*handler)()) {
            QAction* action = m_cardContext->addAction(QString::fromLatin1(caption));
            action->setObjectName(QString::fromLatin1(name));
            connect(action, &QAction::triggered, this, handler);
            return action;
        };
        add("mmRefresh", "Refresh", &BrlMain::RefreshCommand);
        m_cardContext->addSeparator();
        add("mmGrid", "Grid", &BrlMain::GridCommand)->setCheckable(true);
        add("mmSnapGrid", "Snap to &Grid", &BrlMain::SnapGridCommand)->setCheckable(true);
        m_cardContext->addSeparator();
        add("mCardColour", "Fill Colour...", &BrlMain::CardColourCommand);
        add("mProperties", "Properties...", &BrlMain::CardSetup);
    }
    m_cardContext->findChild<QAction*>(QStringLiteral("mmGrid"))->setChecked(m_canvas.ShowGrid());
    m_cardContext->findChild<QAction*>(QStringLiteral("mmSnapGrid"))
        ->setChecked(findChild<QAction*>(QStringLiteral("mSnapGrid"))->isChecked());
    return *m_cardContext;
}

void BrlMain::DoCardContext()
{
    PrepareCardContext().popup(QCursor::pos());
}

// Triggers the File menu's action instead of calling CardSetupCommand, so the menu check, the gate
// and the error report set up in BuildCommands apply here too. A disabled action ignores the
// trigger.
void BrlMain::CardSetup()
{
    findChild<QAction*>(QStringLiteral("mCardSetup"))->trigger();
}

void BrlMain::InstallKeyPreview()
{
    new DesignKeyPreview(*this, [this](QKeyEvent* key) { return KeyPreview(key); });
}

// Returns true when the key is used up and must not reach the focused child, and false to let it
// travel on. Anything that is not a press is treated as a release.
bool BrlMain::KeyPreview(const QKeyEvent* key)
{
    if (key->type() == QEvent::KeyPress) {
        // The arrows and Page keys act on release: their presses must not scroll a child.
        if (IsNudgeKey(key->key())) {
            // Tested before the modifiers, so Ctrl with an arrow is held back as well.
            return true;
        }
        // Letters come from the typed text; with Ctrl or Alt held a key belongs to the menus.
        if (key->text().size() != 1 || (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
            // F2 produces no text and Ctrl+X carries Ctrl, so both are left to the shortcuts,
            // while a plain x goes on to the canvas.
            return false;
        }
        return m_canvas.Form_KeyPress(key->text().at(0));
    }
    // A held key repeats its releases; only the real one counts.
    if (key->isAutoRepeat()) {
        // Holding Left down therefore leads to one Form_KeyUp call, when the key is really let go.
        // Repeats of other keys pass through unused.
        return IsNudgeKey(key->key());
    }
    return m_canvas.Form_KeyUp(key->key(), ModifierBits(key->modifiers()));
}
