// The designer as a user meets it: the start with and without files, the design windows in the
// frame, their commands and looks, the splash and the end of the program.
#include "designer/program/DesignerProgram.h"
#include "designer/documents/DesignerSettings.h"
#include "designer/program/AboutBrinlay.h"
#include "designer/program/BrlMain.h"
#include "designer/program/DesignerFrame.h"
#include "foundation/Registry.h"
#include "platform/ScannerDevice.h"
#include "rendering/Printers.h"
#include "rendering/Storage.h"

#include "../rendering/RecordingPrinter.h"

#include "../CommandWalk.h"
#include "DesignerTestSupport.h"
#include "DesignerWidgetsSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <set>

namespace {

// A scanner with one source, which counts how often the operator is asked to choose it.
class SourceCounter final : public ScannerDevice
{
public:
    // Counting comes before comparing, so the first call already returns true (1 > 0) and asked
    // holds the number of calls made so far.
    bool SelectSource() override { return ++asked > 0; }
    void OpenDSM() override {}
    int DataSourceCount() override { return 1; }
    void StartSession(const std::function<void(bool& cancel)>&) override {}
    void CloseSession() override {}
    void SaveFile(const QString&) override {}
    void SetSaveJPGLumFactor(int) override {}
    void SetSaveJPGChromFactor(int) override {}

    // Read through the raw pointer a test keeps after it has given the scanner to Storage; one use
    // of Select TWAIN Source must leave it at 1.
    int asked = 0;
};

using DesignerTesting::OnNextModal;
using DesignerTesting::WriteLayout;

// Fixture that runs a whole DesignerProgram inside the test process. A test calls Start first,
// takes the design windows from Windows, fetches their commands by object name through Action and
// triggers them as a click would. The end of the program shows only as m_ended turning true,
// because the service that would end it is replaced by a flag.
class DesignerProgramTest : public DesignerTesting::DesignerFixture
{
protected:
    // Main returns to the test once the start is done, so the test itself drives the windows
    // afterwards and has to run the event loop where something waits on a timer.
    void Start(const QStringList& arguments)
    {
        DesignerProgram::Services services;
        services.programFile = PathIn(QStringLiteral("brinlay"));
        services.arguments = arguments;
        // Short enough that the test which waits for the splash to close is soon through.
        services.splashMilliseconds = 100;
        // The lambda holds this fixture, so the program must not outlive it; TearDown destroys the
        // program first.
        services.end = [this] { m_ended = true; };
        m_program = std::make_unique<DesignerProgram>(services);
        m_program->Main();
    }
    // The program goes before the base fixture cleans up, so none of its windows is left when the
    // base's TearDown runs.
    void TearDown() override
    {
        m_program.reset();
        DesignerFixture::TearDown();
    }

    QList<BrlMain*> Windows() const { return m_program->GetDesignWindows(); }
    // Gives null when the window has no action of that name; the name is the QAction's object
    // name, not its caption.
    static QAction* Action(BrlMain& window, const QString& name) { return window.findChild<QAction*>(name); }

    std::unique_ptr<DesignerProgram> m_program;
    // Stays false until the program calls its end service, which lets a test check that something
    // did not end the program.
    bool m_ended = false;
};

TEST_F(DesignerProgramTest, NoArgumentsOpenOneUntitledWindowWithTheSplash)
{
    Start({});
    // A fatal check, because front() below needs a list that is not empty.
    ASSERT_EQ(Windows().size(), 1);
    BrlMain& window = *Windows().front();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Brinlay  -  Untitled"));
    // The design window sits inside an MDI sub-window, which is its parent widget. Visible and
    // maximised are therefore asked of the parent, and other tests close a design window through
    // the parent as well.
    EXPECT_TRUE(window.parentWidget()->isVisible());
    EXPECT_TRUE(window.parentWidget()->isMaximized()) << "the first window fills the frame";
    EXPECT_EQ(m_program->Frame().Area().subWindowList().size(), 1);

    AboutBrinlay* splash = m_program->Splash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->findChild<QLabel*>(QStringLiteral("Version"))->text(),
              QStringLiteral("Version ") + DesignerSettings::Program().VersionText);
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // 180 / 255 is about 0.706; the tolerance leaves room for an opacity kept in coarser steps.
    EXPECT_NEAR(splash->windowOpacity(), 180.0 / 255, 0.01);
    EXPECT_FALSE(splash->mask().contains(QPoint(2, 2))) << "the corners are cut away";
    EXPECT_TRUE(splash->mask().contains(QPoint(300, 200)));
    // It closes itself after its time.
    for (int waited = 0; m_program->Splash() != nullptr && waited < 5000; waited += 20) {
        // qWait runs the event loop, without which the splash's time could not pass. The loop ends
        // as soon as Splash() returns null and gives up after 250 rounds of 20 ms, so a splash
        // that stays fails the check below instead of hanging the test.
        QTest::qWait(20);
    }
    EXPECT_EQ(m_program->Splash(), nullptr);
}

// The Window menu lists the design windows, the own one ticked, and brings the chosen to the front.
TEST_F(DesignerProgramTest, TheWindowMenuListsTheDesignWindowsAndSwitchesBetweenThem)
{
    Start({});
    BrlMain& first = *Windows().front();
    Action(first, QStringLiteral("mNewDesignWindow"))->trigger();
    ASSERT_EQ(Windows().size(), 2);
    BrlMain& second = *Windows().back();
    // The title is set by hand to bring an ampersand into the menu. A single & in a menu text
    // marks the shortcut letter, so "Pass & Co.bnl" must appear there as "Pass && Co.bnl".
    second.setWindowTitle(QStringLiteral("Brinlay  -  [Pass & Co.bnl]"));
    auto* menu = first.findChild<QMenu*>(QStringLiteral("mWindow"));
    ASSERT_NE(menu, nullptr);
    // The list is filled when the menu is about to show. Emitting the signal fills it without
    // opening a popup that would wait for the mouse.
    emit menu->aboutToShow();
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 2);
    // The entries are numbered from 1 in the order of the windows, and the & before the number
    // makes it the shortcut key.
    EXPECT_EQ(items[0]->text(), QStringLiteral("&1 ") + first.windowTitle());
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_EQ(items[1]->text(), QStringLiteral("&2 Brinlay  -  [Pass && Co.bnl]"));
    EXPECT_FALSE(items[1]->isChecked());
    items[1]->trigger();
    EXPECT_EQ(m_program->Frame().Area().activeSubWindow(), second.parentWidget());
    // After this the pointers in items are not used again, since filling the list afresh need not
    // keep the old actions.
    emit menu->aboutToShow();
    EXPECT_EQ(menu->actions().size(), 2) << "the list is made afresh each time";
}

TEST_F(DesignerProgramTest, TheNewDesignDialogOpensCentredOnTheFrameAndOnTheScreen)
{
    Start({});
    const QRect screen = m_program->Frame().screen()->availableGeometry();
    // Leaves 100 pixels free on each side of the frame, so a dialog centred on it has room within
    // the screen.
    m_program->Frame().setGeometry(screen.adjusted(100, 100, -100, -100));
    QRect dialog;
    QSize wanted;
    // Must be set before the trigger below, which returns only after the dialog has closed. The
    // measures are copied out because the dialog need not exist by then.
    OnNextModal([&](QWidget& modal) {
        dialog = modal.frameGeometry();
        wanted = modal.sizeHint();
    });
    Action(*Windows().front(), QStringLiteral("mNew"))->trigger();
    // A default QRect is invalid, so this fails when no dialog came up at all.
    ASSERT_TRUE(dialog.isValid());
    EXPECT_TRUE(screen.contains(dialog)) << dialog.x() << "," << dialog.y() << " " << dialog.width() << "x"
                                         << dialog.height();
    // Both rectangles include the window decorations. The centre of a QRect is rounded to whole
    // pixels, so a difference of one pixel in each direction is accepted.
    EXPECT_LE((dialog.center() - m_program->Frame().frameGeometry().center()).manhattanLength(), 2);
    // A dialog smaller than its size hint would cut off some of its contents.
    EXPECT_GE(dialog.width(), wanted.width());
    EXPECT_GE(dialog.height(), wanted.height());
}

TEST_F(DesignerProgramTest, AFileThatDoesNotLoadGetsNoWindowOfItsOwn)
{
    const QString good = PathIn(QStringLiteral("good.bnl"));
    WriteLayout(good, 1, 1);
    const QString damaged = PathIn(QStringLiteral("damaged.bnl"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a layout at all");
    // Closing writes the buffered bytes out, so the program finds the whole text when it opens the
    // file.
    file.close();

    Start({good, damaged});
    ASSERT_EQ(Windows().size(), 1);
    EXPECT_EQ(Windows().at(0)->windowTitle(), QStringLiteral("Brinlay  -  [") + good + QLatin1Char(']'));
    // Two messages come in this order: first the loader's reason, then the report of the open
    // command with the path. Shown gives them as "title: text", one to a line.
    EXPECT_EQ(m_notifier.Shown(), QStringLiteral("Load: Unknown card format\nOpen...: Could not open: ") + damaged);
    // The file that did load keeps its window, so the program goes on after the refusal.
    EXPECT_FALSE(m_ended);
}

TEST_F(DesignerProgramTest, FilesOpenInOrderAndAMissingOneIsReported)
{
    // The blank in the name checks that a path is taken as one argument and not split.
    const QString first = PathIn(QStringLiteral("a b.bnl"));
    const QString second = PathIn(QStringLiteral("two.bnl"));
    WriteLayout(first, 1, 1);
    WriteLayout(second, 2, 2);
    const QString missing = PathIn(QStringLiteral("gone.bnl"));
    // The unknown switch stands between two files on purpose: it is reported and passed over, and
    // the file after it still opens.
    Start({first, QStringLiteral("-xyz"), second, missing});
    // Two files and one untitled window. The missing file is reported but leaves an untitled
    // window, unlike a damaged file, which gets none.
    ASSERT_EQ(Windows().size(), 3);
    EXPECT_EQ(Windows().at(0)->windowTitle(), QStringLiteral("Brinlay  -  [") + first + QLatin1Char(']'));
    EXPECT_EQ(Windows().at(1)->windowTitle(), QStringLiteral("Brinlay  -  [") + second + QLatin1Char(']'));
    EXPECT_EQ(Windows().at(2)->windowTitle(), QStringLiteral("Brinlay  -  Untitled"));
    // The switch is reported with an empty title, hence the leading colon, and with a slash in
    // place of the dash it was given with.
    EXPECT_EQ(m_notifier.Shown(), QStringLiteral(": Unknown switch: /xyz\nOpen...: Could not find: ") + missing);

    // The page selector shows only for a card of two sides.
    EXPECT_FALSE(Windows().at(0)->findChild<QTabBar*>(QStringLiteral("PageSelector"))->isVisible());
    EXPECT_TRUE(Windows().at(1)->findChild<QTabBar*>(QStringLiteral("PageSelector"))->isVisible());
    // The canvas shows the card's red boxes, drawn by the engine.
    QWidget* view = Windows().at(1)->findChild<QWidget*>(QStringLiteral("View"));
    ASSERT_NE(view, nullptr);
    // grab draws the widget into a pixmap, so the picture does not depend on what covers the
    // window on the screen.
    const QImage canvas = view->grab().toImage();
    int red = 0;
    // Looks at every second pixel in both directions, a quarter of the canvas. A pixel counts as
    // red when its red is above 200 and its green and blue are below 60, which leaves out white,
    // black and grey. At least 21 hits are needed, so a few stray pixels do not pass for a box.
    for (int y = 0; y < canvas.height(); y += 2) {
        for (int x = 0; x < canvas.width(); x += 2) {
            const QColor colour = canvas.pixelColor(x, y);
            red += colour.red() > 200 && colour.green() < 60 && colour.blue() < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 20);
    // With this variable naming a folder, the test also leaves pictures and the two layouts there
    // to look at. Without it the string is empty and nothing is written; no check depends on it.
    // QFile::copy does not replace a file that already exists.
    const QString shots = qEnvironmentVariable("LBX_TEST_SHOTS");
    if (!shots.isEmpty()) {
        m_program->Frame().grab().save(shots + QStringLiteral("/brinlay-frame.png"));
        // The two layouts, for trying the program itself on them.
        QFile::copy(first, shots + QStringLiteral("/visitor.bnl"));
        QFile::copy(second, shots + QStringLiteral("/two-sided.bnl"));
        // The splash may have closed by now, as it has only 100 ms.
        if (AboutBrinlay* splash = m_program->Splash()) {
            splash->grab().save(shots + QStringLiteral("/brinlay-splash.png"));
        }
    }

    // Each window's recent list shows the files opened so far.
    QAction* recent = Action(*Windows().at(1), QStringLiteral("Recent1"));
    EXPECT_TRUE(recent->isVisible());
    // The newest file comes first: the window of the second file has that file as entry 1.
    EXPECT_EQ(recent->text(), QStringLiteral("&1. ") + second);
}

TEST_F(DesignerProgramTest, AThirtyFirstWindowOpensNothing)
{
    Start({});
    // Starts at 2 because Start has already opened the first window, so the loop ends with 30
    // open.
    for (int count = 2; count <= 30; ++count) {
        ASSERT_NE(m_program->NewDesignWindow(QString()), nullptr) << count;
    }
    // At the limit the call returns null and adds nothing, neither to the count nor to the frame,
    // so a caller has to check the result before using it.
    EXPECT_EQ(m_program->NewDesignWindow(QString()), nullptr);
    EXPECT_EQ(m_program->WindowCount(), 30);
    EXPECT_EQ(m_program->Frame().Area().subWindowList().size(), 30);
}

TEST_F(DesignerProgramTest, TheLastDesignWindowEndsTheProgramWithOthersOpen)
{
    Start({});
    // A plain top-level window outside the frame, in place of the others a user may have open. It
    // must not keep the program alive and has to be gone from the screen after the end. It lives
    // on the stack, so the program may close it but not delete it.
    QWidget auxiliary;
    auxiliary.show();
    BrlMain* second = m_program->NewDesignWindow(QString());
    m_program->ShowDesignWindow(*second);
    // One design window is still open after this, so neither the program nor the auxiliary window
    // may be affected yet.
    Windows().front()->parentWidget()->close();
    EXPECT_FALSE(m_ended);
    EXPECT_TRUE(auxiliary.isVisible());
    second->parentWidget()->close();
    EXPECT_TRUE(m_ended);
    EXPECT_FALSE(auxiliary.isVisible());
    EXPECT_FALSE(m_program->Frame().isVisible());
    // The placement of the window closed last is kept.
    EXPECT_GT(Registry::GetLong(QStringLiteral("Window"), QStringLiteral("Width"), 0), 0);
}

TEST_F(DesignerProgramTest, ClosingTheFrameIsExit)
{
    Start({});
    // Closing the frame has to close the design windows too, which is why the count is checked
    // beside the end flag.
    m_program->Frame().close();
    EXPECT_TRUE(m_ended);
    EXPECT_EQ(m_program->WindowCount(), 0);
}

TEST_F(DesignerProgramTest, EveryBuiltCommandReachesItsHandler)
{
    Start({});
    // Select TWAIN Source asks the scanner scanning uses, here one that only counts the asking.
    auto* scanner = new SourceCounter;
    // Storage owns the scanner from here on. The raw pointer is kept only to read its counter and
    // is good as long as Storage keeps this scanner.
    Storage::Instance().SetScanner(std::unique_ptr<ScannerDevice>(scanner));
    BrlMain& window = *Windows().front();
    RecordingPrinters printers({QStringLiteral("Card Printer")});
    // Installed by address, so it has to be taken out again before printers leaves its scope at
    // the end of the test.
    Printers::Install(&printers);
    BrlMainModel::Choosers choosers;
    // Answers the New command without its dialog, which is why mNew is listed below as a command
    // that opens no window.
    choosers.newDesign = [] { return QStringLiteral("."); };
    window.Model().SetChoosers(choosers);
    // One command of the table: the action's object name, what must hold after it was triggered,
    // and whether it opens a modal window.
    struct Case
    {
        const char* action;
        std::function<void()> check;
        bool modal;
    };
    const QString contacts = QStringLiteral("Technical Support: Technical support can be obtained from Qor");
    // The order matters, as the commands run one after another on the same window.
    // mNewDesignWindow expects exactly two windows, mCloseDesign comes after the commands that
    // work on a design, and mExit stands last because it ends the program. An empty check only
    // asks that the command runs through, or that its window opens where modal is true.
    const std::vector<Case> cases{
        {"mNewDesignWindow", [this] { EXPECT_EQ(m_program->WindowCount(), 2); }, false},
        {"mBrinlayManual",
         [this] {
             EXPECT_EQ(m_notifier.Shown(), QStringLiteral("Brinlay Manual: Unable to open the Brinlay manual.\r\n\r\n"
                                                          "The Brinlay manual cannot be found."));
         },
         false},
        {"mAccessories",
         [this] {
             EXPECT_EQ(m_notifier.Shown(),
                       QStringLiteral("Accessories Brochure: Unable to open the Accessories Brochure.\r\n\r\n"
                                      "The Accessories Brochure cannot be found."));
         },
         false},
        {"mHowToGetSupport", [this, contacts] { EXPECT_TRUE(m_notifier.Shown().startsWith(contacts)); }, false},
        {"mAbout", [] {}, true},
        {"mSampleData", [] {}, true},
        {"mNew", [&window] { EXPECT_EQ(window.windowTitle(), QStringLiteral("Brinlay  -  Untitled")); }, false},
        {"mOpen", [] {}, false},
        {"mSave", [] {}, false},
        {"mSaveAs", [] {}, false},
        {"mPrint", [] {}, true},
        {"mChoosePrinter", [] {}, true},
        {"mSelectTwain", [scanner] { EXPECT_EQ(scanner->asked, 1); }, false},
        {"mSerialNumber", [] {}, true},
        {"mEditLayers", [] {}, true},
        {"mCardSetup", [] {}, true},
        {"mOptions", [] {}, true},
        {"mPreciseControl", [] {}, false},
        {"mRefresh", [] {}, false},
        {"mSelectAll", [] {}, false},
        {"mCopy", [] {}, false},
        {"mPaste", [] {}, false},
        {"mDuplicate", [] {}, false},
        {"mCut", [] {}, false},
        {"mDelete", [] {}, false},
        {"mSnapGrid", [&window] { EXPECT_TRUE(window.Canvas().SnapGrid()); }, false},
        {"mGrid", [&window] { EXPECT_TRUE(window.Canvas().ShowGrid()); }, false},
        {"mZoomToFit", [&window] { EXPECT_DOUBLE_EQ(window.Canvas().ViewRect().left(), 0); }, false},
        {"mObjectList", [&window] { EXPECT_NE(window.ObjectListWindow(), nullptr); }, false},
        {"mCloseDesign", [&window] { EXPECT_EQ(window.windowTitle(), QStringLiteral("Brinlay")); }, false},
        {"mUndo", [] {}, false},
        {"mRedo", [] {}, false},
        {"mExit", [this] { EXPECT_TRUE(m_ended); }, false},
    };
    // Paste finds nothing, so that the design stays unchanged for Close.
    QApplication::clipboard()->clear();
    // The names that were really triggered, compared at the end with the window's own command
    // table.
    std::set<std::string> covered;
    for (const Case& c : cases) {
        // Leaves only the messages of the coming command for its check to read.
        m_notifier.Clear();
        QAction* action = Action(window, QString::fromLatin1(c.action));
        ASSERT_NE(action, nullptr) << c.action;
        QString modalTitle;
        if (c.modal) {
            // Set before the trigger, which does not return while the modal window is open.
            OnNextModal([&modalTitle](QWidget& modal) { modalTitle = modal.windowTitle(); });
        }
        // A disabled QAction ignores trigger(). Commands such as mSave and mCut are disabled on a
        // fresh design, so they are enabled by hand to reach their handlers.
        action->setEnabled(true);
        action->trigger();
        if (c.modal) {
            // The title stays empty when no modal window came up, so this fails for a command that
            // did nothing.
            EXPECT_FALSE(modalTitle.isEmpty()) << c.action << " opens its window";
        }
        c.check();
        covered.insert(c.action);
    }
    Printers::Install(nullptr);
    // Every menu command with a handler is in the table above.
    for (const BrlMain::Command& command : BrlMain::Commands()) {
        // The home page would start the desktop's browser.
        if (command.handler != nullptr && command.name[0] == 'm' && std::string(command.name) != "mHomePage") {
            // A new menu command with a handler fails here until it gets a case above. Commands
            // whose names do not begin with m, such as the toolbar's, are left to the walk in the
            // next test.
            EXPECT_TRUE(covered.count(command.name)) << command.name;
        }
    }
}

// Every visible, enabled menu item and tool button of a design window with a selection reaches
// its handler, with the windows the commands open cancelled.
TEST_F(DesignerProgramTest, EveryVisibleCommandOfADesignWindowReachesItsHandler)
{
    Start({});
    BrlMain& window = *Windows().front();
    RecordingPrinters printers({QStringLiteral("Card Printer")});
    Printers::Install(&printers);
    // Lets Select TWAIN Source run in the walk without real scanner hardware.
    Storage::Instance().SetScanner(std::make_unique<SourceCounter>());
    // Commands that end the walk's window or design, or start the desktop's browser, are held
    // back at the gate once they have reached it.
    const QStringList heldBack{QStringLiteral("mExit"), QStringLiteral("mCloseDesign"), QStringLiteral("mHomePage")};
    QStringList reached;
    // The gate gets a command's name before its handler runs, and returning false keeps the
    // handler from running. The name is noted first, so a command that is held back still counts
    // as reached.
    window.SetCommandGate([&reached, &heldBack](const QString& command) {
        reached.append(command);
        return !heldBack.contains(command);
    });
    // Not called anywhere below; it does its work by being alive, so it must stay in scope during
    // the whole walk.
    const CommandWalk::ModalAnswerer answerer;
    // Brings the window into the state the walk needs. A command before may have emptied the
    // design, in which case a box is added; then element 1, the first, is selected, and DoStatus
    // brings the commands up to date with the selection.
    const auto select = [&window] {
        Layout& design = window.Model().Design();
        if (design.ElementCount() == 0)
            DesignerTesting::AddBox(design, 5, 5, 20, 10, 0);
        window.Canvas().SelectOne(design.GetElement(1));
        window.DoStatus();
    };
    // Needed before the menus are gathered, because a menu that is disabled at that moment is left
    // out.
    select();
    QList<QAction*> items;
    for (QAction* menu : window.menuBar()->actions()) {
        if (menu->isVisible() && menu->isEnabled() && menu->menu())
            CommandWalk::CollectItems(*menu->menu(), items);
    }
    for (const char* bar : {"TopBar", "LeftBar"})
        items.append(window.findChild<QToolBar*>(QString::fromLatin1(bar))->actions());
    CommandWalk::Findings found;
    // Selects anew before each item, since the one before may have cut the box or changed the
    // selection. Whether an item is enabled is therefore judged at its own turn and not when it
    // was gathered.
    for (QAction* item : items) {
        select();
        // The recent-files entries are not commands of the table; none is shown in a new session.
        if (!item->isSeparator() && item->isVisible() && item->isEnabled() && !item->objectName().isEmpty())
            CommandWalk::Try(
                item->objectName(), reached, [item] { item->trigger(); }, found);
    }
    // The gate refers to local variables of this test, so it is removed before they go.
    window.SetCommandGate(nullptr);
    Printers::Install(nullptr);
    EXPECT_TRUE(found.silent.isEmpty()) << "reached no handler: " << found.silent.join(u' ').toStdString();
    // A walk that tried nothing would also find nothing silent. These names, from the menus and
    // both bars, prove that it really got to them.
    for (const char* command : {"MagStrip", "Mifare", "mSelectTwain", "mZoomToFit", "bNotes", "bCut", "Bitmap"})
        EXPECT_TRUE(found.tried.contains(QString::fromLatin1(command))) << command;
}

// The left bar holds the tools in their designed order, then the two encoding buttons; the open
// dialog offers the old-style cards under their own name.
TEST_F(DesignerProgramTest, TheLeftBarKeepsItsOrderAndOpenOffersOldStyleCards)
{
    Start({});
    BrlMain& window = *Windows().front();
    QStringList buttons;
    // Takes the bar's actions as they come, so an added, missing or moved one, even a separator
    // without a name, breaks the comparison.
    for (const QAction* action : window.findChild<QToolBar*>(QStringLiteral("LeftBar"))->actions())
        buttons.append(action->objectName());
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Bitmap"), QStringLiteral("Barcode"), QStringLiteral("Txt"),
                                    QStringLiteral("Img"), QStringLiteral("Box"), QStringLiteral("Arrow"),
                                    QStringLiteral("MagStrip"), QStringLiteral("Mifare")}));

    QStringList filters;
    // If some other modal window came up, the cast gives null and the list stays empty, which
    // fails the comparison below.
    OnNextModal([&filters](QWidget& modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(&modal))
            filters = dialog->nameFilters();
    });
    Action(window, QStringLiteral("bOpen"))->trigger();
    EXPECT_EQ(filters, (QStringList{QStringLiteral("Brinlay Files (*.bnl)"),
                                    QStringLiteral("Old Style Brinlay Files (*.ccl)")}));
}

TEST_F(DesignerProgramTest, LaterCommandsStayDisabledAndLooksApplyInOneLoop)
{
    Start({});
    BrlMain& window = *Windows().front();
    // The fresh design is unchanged and nothing in it is selected, so there is nothing to save or
    // to cut.
    for (const char* later : {"mSave", "mCut"}) {
        EXPECT_FALSE(Action(window, QString::fromLatin1(later))->isEnabled()) << later;
    }
    EXPECT_TRUE(Action(window, QStringLiteral("MagStrip"))->isEnabled()) << "a design is open";
    EXPECT_TRUE(Action(window, QStringLiteral("mSampleData"))->isEnabled());
    EXPECT_EQ(Action(window, QStringLiteral("mUndo"))->text(), QStringLiteral("Can't Undo"));

    // A recorded step shows in the Undo caption and tooltip; undoing it names it in the status.
    auto step = window.Model().PrepareUndoStep();
    // The change has to lie between PrepareUndoStep and CookUndoItem: the first is called while
    // the design is still in its old state, the second records the step under its name once the
    // change is made.
    window.Model().Design().SetSides(2);
    ASSERT_TRUE(window.Model().CookUndoItem(std::move(step), QStringLiteral("Page Setup")));
    // The change was made on the model directly, so the window's captions and enabled states have
    // to be brought up to date by hand.
    window.DoStatus();
    EXPECT_EQ(Action(window, QStringLiteral("mUndo"))->text(), QStringLiteral("Undo Page Setup"));
    // The button's tooltip gives the bare name of the step with the shortcut, while the menu
    // caption puts "Undo" before it.
    EXPECT_EQ(Action(window, QStringLiteral("bUndo"))->toolTip(), QStringLiteral("Page Setup (Ctrl+Z)"));
    EXPECT_TRUE(Action(window, QStringLiteral("mUndo"))->isEnabled());
    EXPECT_TRUE(Action(window, QStringLiteral("mSave"))->isEnabled()) << "a changed design can be saved";
    Action(window, QStringLiteral("mUndo"))->trigger();
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Panel3"))->text(), QStringLiteral("Undone Page Setup."));
    EXPECT_EQ(Action(window, QStringLiteral("mRedo"))->text(), QStringLiteral("Redo Page Setup"));

    BrlMainModel::Looks unknown;
    unknown.insert(QStringLiteral("mNoSuchItem"), {});
    // A name without an action is an error in the program and throws, so a misspelt entry in the
    // looks cannot pass unnoticed.
    EXPECT_THROW(window.Apply(unknown), std::logic_error);
}

} // namespace
