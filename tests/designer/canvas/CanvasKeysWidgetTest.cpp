// The editing wiring of a real design window: keys sent to its children reach the canvas first
// (a held arrow nudges once, the Page keys change layers, the letters, Alt+Enter, the lock box),
// the element and card menus show and tick their items, and the clipboard commands.
#include "designer/dialogs/DesignerElementEditor.h"
#include "layout/Layer.h"
#include "rendering/BitmapElement.h"
#include "rendering/ImageElement.h"
#include "rendering/TextElement.h"

#include "DesignWindowFixture.h"
#include "DesignerWidgetsSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QProcess>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

namespace {

// The helpers split in two ways of reaching the window: Send and Tap deliver key events straight
// to a chosen child widget, and Action and Item find commands by object name so a test can trigger
// them. Events sent this way skip Qt's shortcut handling, so whatever happens comes from the
// window's own treatment of keys. Tests that need real shortcuts use QTest::keyClick instead.
class CanvasKeysWidgetTest : public DesignerTesting::DesignWindowFixture
{
protected:
    static void Send(QWidget* to, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = {},
                     const QString& text = QString(), bool autoRepeat = false)
    {
        // sendEvent delivers before it returns, so a test can check the outcome on the next line
        // without running the event loop, and the event may live on the stack.
        QKeyEvent event(type, key, modifiers, text, autoRepeat);
        QApplication::sendEvent(to, &event);
    }
    // A press and release as the window system sends them.
    static void Tap(QWidget* to, int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = QString())
    {
        Send(to, QEvent::KeyPress, key, modifiers, text);
        Send(to, QEvent::KeyRelease, key, modifiers, text);
    }
    std::shared_ptr<BoxElement> Box(double x)
    {
        // The box goes directly into the layout and not through a command, so it adds no undo step
        // and tests can count steps from zero. The canvas has to be redrawn by hand for the same
        // reason.
        auto box = DesignerTesting::AddBox(Design(), x, 10, 20, 10, 0x00FFFF);
        m_window.Canvas().Redraw();
        return box;
    }
    Layout& Design() { return m_window.Model().Design(); }
    // The name must match exactly: findChild gives null for an unknown one, and the tests use the
    // result at once.
    QAction* Action(const char* name) const { return m_window.findChild<QAction*>(QString::fromLatin1(name)); }
    QAction* Item(QMenu& menu, const char* name) const { return menu.findChild<QAction*>(QString::fromLatin1(name)); }
    QString UndoCaption() { return m_window.Model().Undos().UndoCaption(); }
};

TEST_F(CanvasKeysWidgetTest, AHeldArrowNudgesOnceOnReleaseBeforeAScrollBarScrolls)
{
    auto box = Box(10);
    m_window.Canvas().SelectOne(box);
    auto* scroll = m_window.findChild<QScrollBar*>(QStringLiteral("HScr"));
    ASSERT_NE(scroll, nullptr);
    // A value in the middle of the range leaves room to scroll either way, so a key that leaks
    // through to the bar shows up as a value other than 50.
    scroll->setRange(0, 100);
    scroll->setValue(50);
    // The second round sends the same keys to the scroll bar, which would normally take Right for
    // itself. Each round reads its own starting x: 10 becomes 10.5, then 10.5 becomes 11.
    for (QWidget* target : {m_view, static_cast<QWidget*>(scroll)}) {
        const double x = box->Element_Attribs()->X();
        Send(target, QEvent::KeyPress, Qt::Key_Right);
        for (int repeat = 0; repeat < 5; ++repeat) {
            // A held key arrives as pairs of release and press marked as auto-repeat. Such a
            // release must not count as letting go, or the five pairs would nudge five times.
            Send(target, QEvent::KeyRelease, Qt::Key_Right, {}, QString(), true);
            Send(target, QEvent::KeyPress, Qt::Key_Right, {}, QString(), true);
        }
        EXPECT_DOUBLE_EQ(box->Element_Attribs()->X(), x) << "nothing while the key is held";
        Send(target, QEvent::KeyRelease, Qt::Key_Right);
        EXPECT_NEAR(box->Element_Attribs()->X(), x + 0.5, 1e-9);
        EXPECT_EQ(scroll->value(), 50);
    }
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Nudge"));
    // One step for each target, in spite of the ten repeat events in each round.
    EXPECT_EQ(m_window.Model().Undos().Count(), 2);

    // Ctrl makes the step finer, 0.1 instead of 0.5, so y goes from 10 to 10.1. With Shift the
    // arrow moves nothing, and y stays there.
    Tap(m_view, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_NEAR(box->Element_Attribs()->Y(), 10.1, 1e-9);
    Tap(m_view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_NEAR(box->Element_Attribs()->Y(), 10.1, 1e-9);

    // Page Up lowers the layer number (11 to 10) and Page Down raises it (0 to 1). The starting
    // layers are set directly on the element, so they leave no undo steps of their own.
    box->Element_Attribs()->SetLayerId(11);
    Tap(m_view, Qt::Key_PageUp);
    EXPECT_EQ(box->Element_Attribs()->LayerId(), 10);
    box->Element_Attribs()->SetLayerId(0);
    Tap(scroll, Qt::Key_PageDown);
    EXPECT_EQ(box->Element_Attribs()->LayerId(), 1);
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Nudge Layer"));
    EXPECT_EQ(scroll->value(), 50);
}

TEST_F(CanvasKeysWidgetTest, LetterKeysComeFromTheTypedText)
{
    // The S key at the end needs a second side to turn to.
    Design().SetSides(2);
    for (double x : {5.0, 30.0, 55.0}) {
        Box(x);
    }
    DesignCanvasModel& canvas = m_window.Canvas();
    Action("mSelectAll")->trigger();
    // With all three elements selected, N moves the favoured index on to 2 and P later brings it
    // back to 1.
    Tap(m_view, Qt::Key_N, {}, QStringLiteral("n"));
    EXPECT_EQ(canvas.FavouredIndex(), 2);
    // Ctrl+N is tried with the control character it normally produces and then with a plain "n" as
    // its text. The second shows that checking the text alone is not enough: the modifier has to
    // rule the key out too.
    Tap(m_view, Qt::Key_N, Qt::ControlModifier, QStringLiteral("\x0e"));
    Send(m_view, QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier, QStringLiteral("n"));
    EXPECT_EQ(canvas.FavouredIndex(), 2) << "Ctrl+N is no N";
    // Shift with a capital letter still counts, so the letters work in either case.
    Tap(m_view, Qt::Key_P, Qt::ShiftModifier, QStringLiteral("P"));
    EXPECT_EQ(canvas.FavouredIndex(), 1);

    // M, then the pointer carries the elements until Esc.
    Tap(m_view, Qt::Key_M, {}, QStringLiteral("m"));
    EXPECT_EQ(canvas.CanvasMode(), DesignCanvasModel::MoveSelection);
    EXPECT_EQ(m_view->cursor().shape(), Qt::SizeAllCursor);
    // Escape leaves the move mode but keeps the selection, and since nothing was moved no undo
    // step may remain.
    Tap(m_view, Qt::Key_Escape, {}, QStringLiteral("\x1b"));
    EXPECT_EQ(canvas.CanvasMode(), DesignCanvasModel::ElementsSelected);
    EXPECT_EQ(m_window.Model().Undos().Count(), 0);

    QTabBar* pages = m_window.findChild<QTabBar*>(QStringLiteral("PageSelector"));
    Tap(m_view, Qt::Key_S, {}, QStringLiteral("s"));
    EXPECT_EQ(m_window.Model().CurrentSide(), 2);
    EXPECT_TRUE(canvas.Selection().isEmpty());
    // Tabs count from 0 and sides from 1, so side 2 is tab 1.
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_TRUE(pages->isVisible());
}

TEST_F(CanvasKeysWidgetTest, AltEnterOpensTheElementsDialogOrThePageSetup)
{
    QAction* cardSetup = Action("mCardSetup");
    // QAction::trigger does nothing on a disabled action, so the action is enabled first to make
    // sure the key can reach it.
    cardSetup->setEnabled(true);
    int setups = 0;
    QObject::connect(cardSetup, &QAction::triggered, [&setups] { ++setups; });
    QString setupTitle;
    // The handler must be in place before the key is sent, because a modal dialog runs its own
    // event loop and Tap does not return until it closes.
    DesignerTesting::OnNextModal([&setupTitle](QWidget& modal) { setupTitle = modal.windowTitle(); });
    Tap(m_view, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(setupTitle, QStringLiteral("Page Setup and Information"));

    DesignerElementEditor editor;
    // Declared after the editor so that it is destroyed first, while the editor it refers to still
    // exists.
    ScopedElementEditor useEditor(editor);
    auto box = Box(10);
    m_window.Canvas().SelectOne(box);
    bool opened = false;
    DesignerTesting::OnNextModal([&opened](QWidget&) { opened = true; });
    Tap(m_view, Qt::Key_Return, Qt::AltModifier);
    EXPECT_TRUE(opened);
    EXPECT_EQ(m_window.Model().Undos().Count(), 0) << "a cancelled dialog leaves no step";

    // With two elements selected the keypad's Enter does not fall back to the page setup, so the
    // count stays at the 1 from the first part.
    m_window.Canvas().SelectAdd(Box(40));
    Tap(m_view, Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier);
    EXPECT_EQ(setups, 1);
}

TEST_F(CanvasKeysWidgetTest, ALockedElementRefusesTheArrowsAndM)
{
    auto box = Box(10);
    box->Element_Attribs()->SetLocked(true);
    m_window.Canvas().SelectOne(box);
    Tap(m_view, Qt::Key_Left);
    Tap(m_view, Qt::Key_M, {}, QStringLiteral("M"));
    // Two messages, one for the refused arrow and one for the refused M. The assertion stops the
    // test before front() is called on an empty list.
    ASSERT_EQ(m_notifier.Messages().size(), 2u);
    EXPECT_EQ(m_notifier.Messages().front().title, QStringLiteral("Lock"));
    EXPECT_DOUBLE_EQ(box->Element_Attribs()->X(), 10);
    EXPECT_EQ(m_window.Model().Undos().Count(), 0);
}

TEST_F(CanvasKeysWidgetTest, TheElementMenuShowsTheItemsOfTheKindAndTicksLayerAndLock)
{
    auto text = std::make_shared<TextElement>();
    auto image = std::make_shared<ImageElement>();
    auto bitmap = std::make_shared<BitmapElement>();
    struct Case
    {
        std::shared_ptr<Element> element;
        qint16 layer;
        bool grab;
        bool fill;
        const char* layerCaption;
    };
    // Layers 0, 11 and 12 have captions of their own, while layer 3 shows its number. Text comes
    // both first and last, so the last case also shows that the items offered for an image and a
    // bitmap are hidden again.
    const Case cases[] = {
        {text, 0, false, false, "Non Printable"},
        {image, 11, true, false, "Overlay"},
        {bitmap, 12, false, true, "UV"},
        {text, 3, false, false, "3"},
    };
    for (const Case& c : cases) {
        c.element->Element_Attribs()->SetLayerId(c.layer);
        QMenu& menu = m_window.PrepareContext(c.element);
        EXPECT_EQ(Item(menu, "mContextGrab")->isVisible(), c.grab) << c.layerCaption;
        EXPECT_EQ(Item(menu, "mContextResizeFillCard")->isVisible(), c.fill) << c.layerCaption;
        // Qt draws what follows the tab in the menu's shortcut column, so the key is part of the
        // item's text here.
        EXPECT_EQ(Item(menu, "mContextLock")->text(), QStringLiteral("Lock\tL"));
        EXPECT_EQ(Item(menu, "mContextGrab")->text(), QStringLiteral("Grab Image\tG"));
        QStringList ticked;
        // The layer items share one object name, so this finds them together. Collecting the
        // ticked captions and comparing the whole list proves that exactly one is ticked, and that
        // it is the right one.
        for (QAction* item : menu.findChildren<QAction*>(QStringLiteral("mContextLayerNum"))) {
            if (item->isChecked()) {
                ticked.append(item->text());
            }
        }
        EXPECT_EQ(ticked, QStringList({QString::fromLatin1(c.layerCaption)}));
    }

    auto box = Box(10);
    m_window.Canvas().SelectOne(box);
    // The loop variable is the state wanted after the click. In the first round the box is still
    // unlocked, so the item is unticked and the click locks it; the second round reverses both.
    for (bool locked : {true, false}) {
        QMenu& menu = m_window.PrepareContext(box);
        EXPECT_EQ(Item(menu, "mContextLock")->isChecked(), !locked);
        Item(menu, "mContextLock")->trigger();
        EXPECT_EQ(box->Element_Attribs()->Locked(), locked);
        EXPECT_EQ(UndoCaption(), locked ? QStringLiteral("Undo Lock") : QStringLiteral("Undo Unlock"));
    }
    QMenu& menu = m_window.PrepareContext(box);
    for (QAction* item : menu.findChildren<QAction*>(QStringLiteral("mContextLayerNum"))) {
        // As the name is shared, the wanted layer is told apart by the item's Index property.
        if (item->property("Index").toInt() == 7) {
            item->trigger();
        }
    }
    EXPECT_EQ(box->Element_Attribs()->LayerId(), 7);
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Change of Layer"));
}

TEST_F(CanvasKeysWidgetTest, ResizeToFillCardFromTheMenuAndTheCardMenusSnapTick)
{
    Design().SetPlasticHeight(54);
    auto bitmap = std::make_shared<BitmapElement>();
    Design().AddElement(bitmap);
    m_window.Canvas().SelectOne(bitmap);
    Item(m_window.PrepareContext(bitmap), "mContextResizeFillCard")->trigger();
    const CommonAttrbutes& a = *bitmap->Element_Attribs();
    // The card is 85.6 by 54, the height having been set above, and the bitmap must cover it from
    // corner to corner. The command also locks layer 1 and posts a message, checked below.
    EXPECT_EQ(QRectF(a.X(), a.Y(), a.Width(), a.Height()), QRectF(0, 0, 85.6, 54));
    EXPECT_TRUE(Design().GetLayer(1).Locked());
    ASSERT_FALSE(m_notifier.Messages().empty());
    EXPECT_EQ(m_notifier.Messages().back().title, QStringLiteral("Resize"));
    Action("mUndo")->trigger();
    // The element is fetched again because undo replaces the layout's objects: the pointer and the
    // reference taken above still belong to the old bitmap. Elements are numbered from 1.
    EXPECT_DOUBLE_EQ(Design().GetElement(1)->Element_Attribs()->Width(), 20) << "undo decodes the layout afresh";
    EXPECT_FALSE(m_window.Model().Design().GetLayer(1).Locked());

    // Toggling twice compares the two snap commands in both states and leaves the setting as it
    // was.
    for (int toggle = 0; toggle < 2; ++toggle) {
        QMenu& card = m_window.PrepareCardContext();
        EXPECT_EQ(Item(card, "mmSnapGrid")->isChecked(), Action("mSnapGrid")->isChecked());
        Item(card, "mmSnapGrid")->trigger();
    }
    // This is the third preparation of the card menu, so a count of 7 also shows that its items do
    // not pile up from one call to the next.
    EXPECT_EQ(m_window.PrepareCardContext().actions().size(), 7);
}

// The keys reach the menus' commands while the mouse works on the card: a click on the canvas
// takes the keyboard into this design window, whose shortcuts act only within it.
TEST_F(CanvasKeysWidgetTest, AfterAClickOnTheCanvasTheMenuShortcutsWork)
{
    auto box = Box(10);
    m_window.activateWindow();
    // Qt fires a window's shortcuts when that window is active, and activation can take a while,
    // so the test waits for it before pressing keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    // Focus is put on the window itself first, so that the check after the click proves the click
    // moved it to the canvas.
    m_window.setFocus();
    QTest::mouseClick(m_view, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(QApplication::focusWidget(), m_view);
    // Selected after the click, since a click on the canvas can change the selection. DoStatus
    // then brings the commands' enabled state up to date, because the shortcut of a disabled
    // action does not fire.
    m_window.Canvas().SelectOne(box);
    m_window.DoStatus();

    // keyClick passes through Qt's shortcut handling, unlike the fixture's Send, so the menu
    // actions themselves are what is exercised here.
    QTest::keyClick(m_view, Qt::Key_Delete);
    EXPECT_EQ(Design().ElementCount(), 0) << "Delete";
    QTest::keyClick(m_view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Design().ElementCount(), 1) << "Ctrl+Z";
    QTest::keyClick(m_view, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Design().ElementCount(), 0) << "Ctrl+Y";
    const bool grid = Action("mGrid")->isChecked();
    QTest::keyClick(m_view, Qt::Key_G, Qt::ControlModifier);
    EXPECT_NE(Action("mGrid")->isChecked(), grid) << "Ctrl+G";
}

TEST_F(CanvasKeysWidgetTest, CopyEnablesPasteAndPasteLandsOnTheCopied)
{
    auto box = Box(10);
    m_window.Canvas().SelectNone();
    m_window.DoStatus();
    EXPECT_FALSE(Action("mCopy")->isEnabled());
    EXPECT_FALSE(Action("bPaste")->isEnabled());
    m_window.Canvas().SelectOne(box);
    m_window.DoStatus();
    Action("bCopy")->trigger();
    // Paste becomes enabled without another call to DoStatus: the copy itself has to bring that
    // about.
    EXPECT_TRUE(Action("mPaste")->isEnabled());
    Action("mPaste")->trigger();
    ASSERT_EQ(Design().ElementCount(), 2);
    // The copy lies exactly on the original, at x 10, and becomes the sole selection. The delete
    // that follows therefore takes element 2 and leaves the first.
    EXPECT_DOUBLE_EQ(Design().GetElement(2)->Element_Attribs()->X(), 10);
    EXPECT_EQ(m_window.Canvas().Selection(), QList<int>({2}));
    Action("bDelete")->trigger();
    EXPECT_EQ(Design().ElementCount(), 1);
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Delete"));
}

// The copying designer of the test below: this test program run again with the file it waits for.
const char* const CopierEnvironment = "LBX_CLIPBOARD_COPIER_DONE";

// Under X11 the clipboard is served by the process that copied, so the elements come from another
// running designer while it is still there. Offscreen there is no shared clipboard: skipped.
TEST_F(CanvasKeysWidgetTest, ElementsCopiedInAnotherDesignerPasteAtTheirPlaces)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        GTEST_SKIP() << "needs the X11 clipboard (QT_QPA_PLATFORM=xcb under Xvfb)";
    }
    const QString done = PathIn(QStringLiteral("pasted"));
    QProcess copier;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variable does two jobs: its presence turns the other test into the copier, and its value
    // is the path of the file that tells the copier it may stop.
    environment.insert(QString::fromLatin1(CopierEnvironment), done);
    copier.setProcessEnvironment(environment);
    // The copier's output is passed through to this one's, so its own failed checks can be read in
    // the same log.
    copier.setProcessChannelMode(QProcess::ForwardedChannels);
    copier.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=CanvasKeysWidgetTest.CopiesForAnotherDesigner")});
    ASSERT_TRUE(copier.waitForStarted());
    // Up to 400 waits of 50 ms, about 20 seconds in all. qWait keeps the event loop running, which
    // the clipboard's change notices need.
    for (int wait = 0; wait < 400 && !RClipboard::Program().IsOurFormatAvailable(); ++wait) {
        QTest::qWait(50);
    }
    ASSERT_TRUE(RClipboard::Program().IsOurFormatAvailable());
    EXPECT_TRUE(Action("mPaste")->isEnabled()) << "the clipboard's change enables Paste";
    Action("mPaste")->trigger();
    // Creating the empty file releases the copier. It must come after the paste, since the data is
    // still being served from that process until then.
    QFile(done).open(QIODevice::WriteOnly);
    ASSERT_EQ(Design().ElementCount(), 2);
    const CommonAttrbutes& box = *Design().GetElement(1)->Element_Attribs();
    EXPECT_EQ(QRectF(box.X(), box.Y(), box.Width(), box.Height()), QRectF(12.5, 7.25, 30, 15));
    EXPECT_EQ(Design().GetElement(2)->Element_ElementName(), QStringLiteral("Text"));
    EXPECT_EQ(m_window.Canvas().Selection(), QList<int>({1, 2}));
    // waitForFinished returns false for a process that has already ended, so that case is accepted
    // first.
    EXPECT_TRUE(copier.state() == QProcess::NotRunning || copier.waitForFinished(20000));
    EXPECT_EQ(copier.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(copier.exitCode(), 0);
}

TEST_F(CanvasKeysWidgetTest, CopiesForAnotherDesigner)
{
    const QString done = qEnvironmentVariable(CopierEnvironment);
    // In an ordinary run the variable is not set and this test steps aside; it does its work just
    // when the test above starts it.
    if (done.isEmpty()) {
        GTEST_SKIP() << "the copying designer of the test above";
    }
    auto box = DesignerTesting::AddBox(Design(), 12.5, 7.25, 30, 15, 0x0000FF);
    auto text = std::make_shared<TextElement>();
    text->SetText(QStringLiteral("Visitor"));
    Design().AddElement(text);
    Action("mSelectAll")->trigger();
    Action("mCopy")->trigger();
    // The clipboard is served from this process's event loop until the other has pasted.
    for (int wait = 0; wait < 400 && !QFile::exists(done); ++wait) {
        QTest::qWait(50);
    }
    EXPECT_TRUE(QFile::exists(done));
}

} // namespace
