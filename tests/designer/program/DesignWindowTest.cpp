// A design window's document and dialog commands as the user meets them: the page dialogs with
// the undo steps they record, printing onto recording printers, drops on the canvas, and Exit
// past a window that keeps its changes.
#include "designer/program/AboutBrinlay.h"
#include "designer/program/BrlMain.h"
#include "designer/program/DesignerProgram.h"

#include "../rendering/RecordingPrinter.h"
#include "DesignerTestSupport.h"
#include "DesignerWidgetsSupport.h"
#include "layout/SettingsBlocks.h"
#include "rendering/BarcodeAttributes.h"
#include "rendering/BarcodeElement.h"
#include "rendering/BitmapElement.h"
#include "rendering/MagData.h"
#include "rendering/PrinterPresence.h"
#include "rendering/Printers.h"
#include "rendering/TextAttributes.h"
#include "rendering/TextElement.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>

namespace {

using DesignerTesting::AddBox;
using DesignerTesting::OnNextModal;
using DesignerTesting::WriteLayout;

// These tests drive a running designer program through its named actions and check what the model,
// the undo list and the notifier hold afterwards. A modal dialog holds up the action that opened
// it, so its handler is queued with OnNextModal before the trigger, and the checks that follow run
// once the dialog has closed. A handler that returns without pressing a button leaves the dialog
// to be cancelled. SetUp starts one program and puts recording printers in place of the real ones.
// Window and Model look up the first open window at each call.
class DesignWindowTest : public DesignerTesting::DesignerFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first and its tear-down last, so that the program starts and ends
        // while the fixture beneath it is in place.
        DesignerFixture::SetUp();
        m_program = DesignerTesting::StartDesigner(PathIn(QStringLiteral("brinlay")));
        Printers::Install(&m_printers);
    }
    void TearDown() override
    {
        // The installed pointer leads to a member of this fixture, so it is taken back before that
        // member is destroyed.
        Printers::Install(nullptr);
        m_program.reset();
        DesignerFixture::TearDown();
    }

    // Needs at least one open window, as front() on an empty list is undefined. A second window is
    // added behind the first, so this goes on meaning the first one while it stays open.
    BrlMain& Window() const { return *m_program->GetDesignWindows().front(); }
    BrlMainModel& Model() const { return Window().Model(); }
    // The name must be that of an existing action: findChild gives null for an unknown one and the
    // call would crash. A command that opens a dialog returns only when the dialog is closed.
    void Trigger(const char* name) const { Window().findChild<QAction*>(QString::fromLatin1(name))->trigger(); }
    int Steps() const { return Model().Undos().Position(); }

    template <typename Widget> static Widget& Child(QWidget& modal, const char* name)
    {
        // A missing control is reported by name before the dereference below crashes. ASSERT_NE is
        // not possible here, because it returns without a value and this function must return a
        // reference.
        auto* child = modal.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return *child;
    }
    static void Click(QWidget& modal, const char* name) { Child<QPushButton>(modal, name).click(); }

    // Drags the files over the canvas and drops them; whether the canvas offered to copy them.
    bool Drop(const QList<QUrl>& urls, QPoint at = QPoint(5, 5)) const
    {
        QWidget* view = Window().findChild<QWidget*>(QStringLiteral("View"));
        EXPECT_NE(view, nullptr);
        QMimeData data;
        data.setUrls(urls);
        // The drag offers both copying and moving, so the canvas passes only if it accepts the
        // event with Copy as the action.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &enter);
        const bool accepted = enter.isAccepted() && enter.dropAction() == Qt::CopyAction;
        // The drop is sent whatever the answer to the drag was, so that a test can also check that
        // refused files leave the design alone.
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &dropped);
        return accepted;
    }
    // A picture of 600 by 300 pixels, a disc on white, in the format the name's extension says.
    QUrl Picture(const char* name, Qt::GlobalColor colour) const
    {
        QImage image(600, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setBrush(colour);
        // The disc keeps 20 pixels from each edge, which leaves the corner pixels white whatever
        // the brush colour.
        painter.drawEllipse(image.rect().adjusted(20, 20, -20, -20));
        // Painting is ended before the image is saved, so that the painter no longer holds it.
        painter.end();
        EXPECT_TRUE(image.save(PathIn(QString::fromLatin1(name)))) << name;
        return QUrl::fromLocalFile(PathIn(QString::fromLatin1(name)));
    }
    // Saves a picture of the widget where LBX_TEST_SHOTS asks for pictures.
    static void Shot(QWidget& widget, const char* name)
    {
        // With the variable unset no picture is taken, so ordinary runs write no files here.
        const QString shots = qEnvironmentVariable("LBX_TEST_SHOTS");
        if (!shots.isEmpty())
            widget.grab().save(shots + QLatin1Char('/') + QString::fromLatin1(name));
    }

    std::unique_ptr<DesignerProgram> m_program;
    // Declared after the program and therefore destroyed before it. TearDown has by then
    // uninstalled the printers and ended the program, so nothing still refers to them.
    RecordingPrinters m_printers{{QStringLiteral("Office Laser"), QStringLiteral("Card Printer")}};
};

TEST_F(DesignWindowTest, SerialNumbersAreCheckedAndRecordedAsOneStep)
{
    OnNextModal([this](QWidget& modal) {
        EXPECT_EQ(modal.windowTitle(), QStringLiteral("Serial Number"));
        // "1e3" would pass as a floating-point number, so this shows that the field takes plain
        // integers only. The refusal must leave the dialog open for another try.
        Child<QLineEdit>(modal, "NextSerial").setText(QStringLiteral("1e3"));
        Click(modal, "Okay");
        EXPECT_TRUE(modal.isVisible()) << "refused";
        EXPECT_EQ(m_notifier.Shown(), QStringLiteral("Serial Number: 'Next Serial Number' must be an integer."));
        // The spaces around the number are dropped, and the pattern pads it to four digits: " 999
        // " with "0000" gives "0999".
        Child<QLineEdit>(modal, "NextSerial").setText(QStringLiteral(" 999 "));
        Child<QLineEdit>(modal, "Pattern").setText(QStringLiteral("0000"));
        Click(modal, "Okay");
    });
    Trigger("mSerialNumber");
    EXPECT_EQ(Model().Design().SerialText(), QStringLiteral("0999"));
    // Number and pattern both changed, yet one OK makes one step.
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(Model().Undos().UndoCaption(), QStringLiteral("Undo Change Serial Number"));

    // Cancel after editing records nothing.
    OnNextModal([](QWidget& modal) { Child<QLineEdit>(modal, "NextSerial").setText(QStringLiteral("5")); });
    Trigger("mSerialNumber");
    // The typed 5 never reached the design, which still has the 999 confirmed before.
    EXPECT_EQ(Model().Design().NextSerial(), 999);
    EXPECT_EQ(Steps(), 1);
}

TEST_F(DesignWindowTest, NotesAndLayersRecordAStepOnlyWhenTheyChangedSomething)
{
    // Set straight on the design, outside any recorded edit, so the step count still starts at 0.
    Model().Design().SetComments(QStringLiteral("Front"));
    OnNextModal([](QWidget& modal) { Click(modal, "Okay"); });
    Trigger("bNotes");
    EXPECT_EQ(Steps(), 0) << "OK without a change";

    OnNextModal([](QWidget& modal) {
        // The new text differs from "Front" in case alone, so the comparison that decides on a
        // step must be case-sensitive.
        Child<QPlainTextEdit>(modal, "Txt").setPlainText(QStringLiteral("front"));
        Click(modal, "Okay");
    });
    Trigger("bNotes");
    EXPECT_EQ(Model().Design().Comments(), QStringLiteral("front"));
    EXPECT_EQ(Steps(), 1);

    OnNextModal([](QWidget& modal) {
        Child<QCheckBox>(modal, "Locked").click(); // layer 0, shown first
    });
    Trigger("mEditLayers");
    // Layer 0 starts locked and the click cleared the box, so a lock still in place shows that the
    // cancelled edit did not reach the design.
    EXPECT_TRUE(Model().Design().GetLayer(0).Locked()) << "cancelled";
    EXPECT_EQ(Steps(), 1);

    OnNextModal([](QWidget& modal) {
        auto& list = Child<QListWidget>(modal, "LayerList");
        // The boxes show the layer of the current row. Layer 12 is looked at but not changed, to
        // check that its own values appear.
        list.setCurrentRow(12);
        EXPECT_EQ(modal.findChild<QWidget*>(QStringLiteral("LayerFrame"))->property("title").toString(),
                  QStringLiteral("Layer 12:"));
        EXPECT_TRUE(Child<QCheckBox>(modal, "UV").isChecked());
        EXPECT_FALSE(Child<QCheckBox>(modal, "Printable").isChecked());
        // The row goes back to 0 before the click, as the box would otherwise change layer 12.
        list.setCurrentRow(0);
        Child<QCheckBox>(modal, "Locked").click();
        Click(modal, "Okay");
    });
    Trigger("mEditLayers");
    EXPECT_FALSE(Model().Design().GetLayer(0).Locked());
    // The count was 1 after the notes, so visiting two layers and changing one adds a single step.
    EXPECT_EQ(Steps(), 2);
    EXPECT_EQ(Model().Undos().UndoCaption(), QStringLiteral("Undo Edit Layers"));
}

TEST_F(DesignWindowTest, PrintingSendsCardsAndKeepsTheAdvancedSerialInOneStep)
{
    AddBox(Model().Design(), 5, 5, 20, 10, 0);
    // With a step of 1 and two copies, the cards use the numbers 41 and 42, which leaves 43 as the
    // next one.
    Model().Design().SetNextSerial(41);
    Model().Design().SetSerialIncrement(1);
    OnNextModal([](QWidget& modal) {
        EXPECT_EQ(modal.windowTitle(), QStringLiteral("Print Card Design"));
        // Rows count from 0, so "Card Printer" at row 2 means that the list has more rows than the
        // two installed printers.
        Child<QListWidget>(modal, "PrinterList").setCurrentRow(2);
        Child<QComboBox>(modal, "Copies").setCurrentText(QStringLiteral("2"));
        Click(modal, "PrintIt");
    });
    Trigger("mPrint");
    const auto& documents = m_printers.PrinterNamed(QStringLiteral("Card Printer")).Documents();
    // Each copy is a document of its own. The size is asserted because front() below needs at
    // least one document.
    ASSERT_EQ(documents.size(), 2U);
    // The design has never been saved, so no file name follows the dash.
    EXPECT_EQ(documents.front().m_name, QStringLiteral("Brinlay - "));
    EXPECT_EQ(Model().Design().NextSerial(), 43);
    // Serial and print settings are recorded together: two cards printed, one step to undo.
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(Model().Undos().UndoCaption(), QStringLiteral("Undo Change Print Settings"));
    EXPECT_TRUE(m_notifier.Messages().empty()) << m_notifier.Shown().toStdString();
}

TEST_F(DesignWindowTest, WithoutAPrinterPrintSaysWherePrintersAreSetUp)
{
    RecordingPrinters none{QStringList()};
    // Replaces the fixture's printers with an empty set for the length of one command.
    Printers::Install(&none);
    // No print dialog comes up: the message is all.
    Trigger("mPrint");
    // The fixture's printers return before the local set goes out of scope, and before the
    // assertion below, which could leave the test early.
    Printers::Install(&m_printers);
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages().front().text, PrinterPresence::NoPrinterText());
    EXPECT_EQ(Steps(), 0);
}

TEST_F(DesignWindowTest, DroppedFilesOpenOrAreIgnored)
{
    const QString card = PathIn(QStringLiteral("pass.bnl"));
    WriteLayout(card, 1, 3);
    const auto drop = [this](const QList<QUrl>& urls) { return Drop(urls); };
    // A web address is refused while still being dragged, although its name ends like a card's.
    EXPECT_FALSE(drop({QUrl(QStringLiteral("https://example.org/pass.bnl"))}));
    EXPECT_TRUE(Model().DesignFile().isEmpty());
    // Any local file is offered a copy during the drag. The kind is judged at the drop, where a
    // text file is ignored.
    EXPECT_TRUE(drop({QUrl::fromLocalFile(PathIn(QStringLiteral("notes.txt")))}));
    EXPECT_TRUE(Model().DesignFile().isEmpty());
    EXPECT_TRUE(drop({QUrl::fromLocalFile(card)}));
    // The design had no changes, so the card opens in the same window.
    EXPECT_EQ(Model().DesignFile(), card);
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Brinlay  -  [") + card + QLatin1Char(']'));

    // With unsaved changes the card opens in a new window instead.
    Model().RecordEdit(QStringLiteral("Add"), [this] {
        AddBox(Model().Design(), 1, 1, 2, 2, 0);
        return true;
    });
    const QString other = PathIn(QStringLiteral("other.bnl"));
    WriteLayout(other, 1, 1);
    EXPECT_TRUE(drop({QUrl::fromLocalFile(other)}));
    // The first window keeps its card and its unsaved box, and the dropped card goes to the window
    // added behind it.
    EXPECT_EQ(Model().DesignFile(), card);
    ASSERT_EQ(m_program->WindowCount(), 2);
    EXPECT_EQ(m_program->GetDesignWindows().at(1)->Model().DesignFile(), other);
}

TEST_F(DesignWindowTest, ThePictureToolOpensItsDialogAndPlacesOnlyAChosenPicture)
{
    const QString picture = PathIn(QStringLiteral("logo.jpg"));
    QImage image(600, 300, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(picture));

    QString title;
    OnNextModal([&](QWidget& modal) {
        // A failed assertion in a handler returns from the handler only; the test itself goes on.
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), QStringLiteral("PicLoader"));
        title = dialog->windowTitle();
        dialog->reject();
    });
    Trigger("Bitmap");
    // The title is copied out by the handler, so this also shows that the dialog came up at all.
    EXPECT_EQ(title, QStringLiteral("Load Picture"));
    // After a rejected dialog nothing may wait on the canvas to be placed.
    EXPECT_EQ(Window().Canvas().AddingElement(), nullptr);

    OnNextModal([&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        // Typed into the file-name box, as the user does: the dialog reads its choice from there,
        // whichever of its widgets has the focus.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // The box with this name belongs to Qt's own file dialog. A native dialog has no such
        // child, and the test would stop here.
        ASSERT_NE(name, nullptr);
        name->setFocus();
        name->setText(picture);
        // QFileDialog makes accept() protected while QDialog has it public. The call is virtual,
        // so the cast still reaches the file dialog's version, which reads the name typed.
        static_cast<QDialog*>(dialog)->accept();
    });
    Trigger("Bitmap");
    ASSERT_NE(Window().Canvas().AddingElement(), nullptr);
    // The chosen picture is not on the card yet: it waits for one click that places it.
    EXPECT_EQ(Window().Canvas().CanvasMode(), DesignCanvasModel::AddOneClick);
    // Going back to the arrow gives up the waiting picture.
    Trigger("Arrow");
    EXPECT_EQ(Window().Canvas().AddingElement(), nullptr);
}

TEST_F(DesignWindowTest, PageSetupIsOneStepAndACardLeftWithOneSideShowsItsFront)
{
    Model().Design().SetSides(2);
    // The back is shown when the dialog opens, so taking that side away must also move the view to
    // side 1.
    Model().SetCurrentSide(2);
    OnNextModal([this](QWidget& modal) {
        EXPECT_EQ(modal.windowTitle(), QStringLiteral("Page Setup and Information"));
        Child<QCheckBox>(modal, "HasTwoSides").click();
        Click(modal, "Okay");
    });
    Trigger("mCardSetup");
    EXPECT_EQ(Model().Design().Sides(), 1);
    EXPECT_EQ(Model().CurrentSide(), 1);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(Model().Undos().UndoCaption(), QStringLiteral("Undo Page Setup"));

    // Without a handler the dialog is just cancelled.
    OnNextModal();
    Trigger("mCardSetup");
    EXPECT_EQ(Steps(), 1) << "cancelled: no step";
}

// The card menu's Fill Colour... opens the card setup dialog on the tab of the side shown.
TEST_F(DesignWindowTest, FillColourOpensPageSetupOnTheTabOfTheSideShown)
{
    Model().Design().SetSides(2);
    for (const qint16 side : {qint16(1), qint16(2)}) {
        Model().SetCurrentSide(side);
        QString tab;
        // Only the tab's caption is noted. The dialog is then cancelled, so the second round
        // starts from the same design.
        OnNextModal([&tab](QWidget& modal) {
            auto& tabs = Child<QTabWidget>(modal, "Tabset");
            tab = tabs.tabText(tabs.currentIndex());
        });
        // The menu is prepared again in each round, after the side was changed, and the action is
        // looked up in the fresh menu.
        Window().PrepareCardContext().findChild<QAction*>(QStringLiteral("mCardColour"))->trigger();
        EXPECT_EQ(tab, side == 1 ? QStringLiteral("Front") : QStringLiteral("Back"));
    }
}

// The Mag button edits the card's stripe data: a confirmed change is one step, undone and saved
// like any other; a cancelled dialog changes nothing.
TEST_F(DesignWindowTest, TheMagButtonEditsTheStripeDataAsOneStep)
{
    QAction* mag = Window().findChild<QAction*>(QStringLiteral("MagStrip"));
    ASSERT_TRUE(mag->isEnabled());
    // Looks the data up in the design at each call instead of keeping a reference, so the checks
    // after undo and redo read what the design holds then.
    const auto stripe = [this]() -> MagData& { return SettingsBlocks::DataOf<MagData>(Model().Design().MagInfo()); };
    QString title;
    OnNextModal([&title](QWidget& modal) {
        title = modal.windowTitle();
        auto& track = Child<QLineEdit>(modal, "TrackInfo2");
        // The box is emptied first and then typed into key by key, so the text goes through the
        // field's input handling as a user's would.
        track.clear();
        QTest::keyClicks(&track, "[STAFFID]");
        // Track 3 starts switched on, so one click switches it off.
        Child<QCheckBox>(modal, "TrackInfoEnabled3").click();
        Click(modal, "Okay");
    });
    mag->trigger();
    EXPECT_EQ(title, QStringLiteral("Magnetic Encoding Data Properties"));
    EXPECT_EQ(stripe().TrackText(2), QStringLiteral("[STAFFID]"));
    EXPECT_FALSE(stripe().TrackOn(3));
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(Model().Undos().UndoCaption(), QStringLiteral("Undo Edit Mag Data"));
    EXPECT_EQ(Window().findChild<QAction*>(QStringLiteral("mUndo"))->text(), QStringLiteral("Undo Edit Mag Data"));
    Trigger("mUndo");
    // One undo takes back both changes, the text of track 2 and the switch of track 3.
    EXPECT_TRUE(stripe().TrackText(2).isEmpty());
    EXPECT_TRUE(stripe().TrackOn(3));
    Trigger("mRedo");
    EXPECT_EQ(stripe().TrackText(2), QStringLiteral("[STAFFID]"));

    OnNextModal([](QWidget& modal) {
        // The text is typed in full before Cancel, so there is a change to throw away.
        QTest::keyClicks(&Child<QLineEdit>(modal, "TrackInfo1"), "lost");
        Click(modal, "Cancel");
    });
    mag->trigger();
    EXPECT_EQ(Steps(), 1) << "cancelled: no step";
    EXPECT_TRUE(stripe().TrackText(1).isEmpty());

    const QString file = PathIn(QStringLiteral("stripe.bnl"));
    ASSERT_TRUE(Model().SaveDesign(file));
    // The file is read into a separate layout, so the checks below prove what was written and not
    // what is still in memory.
    Layout saved;
    ASSERT_TRUE(saved.LoadFrom(file));
    EXPECT_EQ(SettingsBlocks::DataOf<MagData>(saved.MagInfo()).TrackText(2), QStringLiteral("[STAFFID]"));
    EXPECT_FALSE(SettingsBlocks::DataOf<MagData>(saved.MagInfo()).TrackOn(3));
}

// A dialog opened while the splash is the active window does not belong to the splash, which
// deletes itself, and all it owns, when its time is up.
TEST_F(DesignWindowTest, ADialogOpenedOverTheSplashOutlivesIt)
{
    // The splash deletes itself, so the test holds it by a QPointer, which turns null at that
    // moment, and does not delete it.
    QPointer<AboutBrinlay> splash = new AboutBrinlay(QStringLiteral("1.0"), 50);
    splash->ShowNow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash));
    QApplication::setActiveWindow(splash);
    // The splash must really be the active window when the dialog opens, or the test would prove
    // nothing.
    ASSERT_EQ(QApplication::activeWindow(), splash.data());
    OnNextModal([&splash](QWidget& modal) {
        // Waits up to 2000 milliseconds, with the dialog open, for the splash to go. A dialog
        // owned by the splash would be deleted with it, and the typing below would have no target.
        EXPECT_TRUE(QTest::qWaitFor([&splash] { return splash.isNull(); }, 2000));
        QTest::keyClicks(&Child<QLineEdit>(modal, "TrackInfo1"), "kept");
        Click(modal, "Okay");
    });
    Window().findChild<QAction*>(QStringLiteral("MagStrip"))->trigger();
    EXPECT_EQ(SettingsBlocks::DataOf<MagData>(Model().Design().MagInfo()).TrackText(1), QStringLiteral("kept"));
}

// With the design closed the Edit and View shortcuts find nothing to act on; a window coming to
// the front shows its own command states.
TEST_F(DesignWindowTest, AClosedDesignIgnoresTheEditAndViewShortcutsAndActivationRefreshesTheStates)
{
    Trigger("mCloseDesign");
    // The Edit menu is disabled, so the commands below are triggered directly, as a shortcut
    // would.
    ASSERT_FALSE(Window().findChild<QMenu*>(QStringLiteral("mEdit"))->menuAction()->isEnabled());
    // Both settings are noted first, because the test is that they stay as they were, whatever
    // their starting values.
    const bool grid = Window().Canvas().ShowGrid();
    const bool snap = Window().Canvas().SnapGrid();
    for (const char* command : {"mSelectAll", "mSnapGrid", "mGrid", "mObjectList", "mRefresh"})
        Trigger(command);
    EXPECT_EQ(Window().Canvas().ShowGrid(), grid);
    EXPECT_EQ(Window().Canvas().SnapGrid(), snap);
    // The object list command must not bring up its window for a closed design.
    EXPECT_EQ(Window().ObjectListWindow(), nullptr);
    EXPECT_EQ(Steps(), 0);

    BrlMain* second = m_program->NewDesignWindow(QString());
    ASSERT_NE(second, nullptr);
    // The second window comes to the front, so the first can later be activated anew.
    m_program->ShowDesignWindow(*second);
    // A step recorded behind the window's back shows once the window comes to the front.
    auto step = Model().PrepareUndoStep();
    // The change belongs between PrepareUndoStep and CookUndoItem: the step is prepared from the
    // old state, and is then handed over by move and cannot be used again.
    Model().Design().SetSides(2);
    ASSERT_TRUE(Model().CookUndoItem(std::move(step), QStringLiteral("Page Setup")));
    auto* frame = qobject_cast<QMdiSubWindow*>(Window().parentWidget());
    ASSERT_NE(frame, nullptr);
    // The activation is what brings the undo caption up to date, as the step was recorded without
    // going through a window command.
    frame->mdiArea()->setActiveSubWindow(frame);
    EXPECT_EQ(Window().findChild<QAction*>(QStringLiteral("mUndo"))->text(), QStringLiteral("Undo Page Setup"));
}

TEST_F(DesignWindowTest, ExitClosesEveryWindowButOneThatKeepsItsChanges)
{
    BrlMain* second = m_program->NewDesignWindow(QString());
    ASSERT_NE(second, nullptr);
    m_program->ShowDesignWindow(*second);
    BrlMainModel::Choosers refuse;
    // Every question gets Cancel, so a window that asks about its changes stays open.
    refuse.ask = [](const QString&, const QString&) { return BrlMainModel::Answer::Cancel; };
    Model().SetChoosers(refuse);
    Model().RecordEdit(QStringLiteral("Add"), [this] {
        AddBox(Model().Design(), 1, 1, 2, 2, 0);
        return true;
    });
    Trigger("mExit");
    ASSERT_EQ(m_program->WindowCount(), 1);
    EXPECT_EQ(m_program->GetDesignWindows().front(), &Window());
    // Only the first window was changed, so the unsaved state shows that it is the one left and
    // that nothing was saved or thrown away.
    EXPECT_TRUE(Model().IsDirty());
}

TEST_F(DesignWindowTest, DroppedPicturesOfEveryKindThePictureDialogOffersBecomeBitmapElements)
{
    const QList<QUrl> pictures{Picture("logo.png", Qt::blue), Picture("scan.tif", Qt::red),
                               Picture("photo.jpg", Qt::green), Picture("old.bmp", Qt::yellow)};
    EXPECT_TRUE(Drop(pictures));
    ASSERT_EQ(Model().Design().ElementCount(), pictures.size());
    for (int position = 1; position <= pictures.size(); ++position) {
        // Element positions start at 1 and the list of addresses at 0, hence the position less one
        // below.
        auto bitmap = std::dynamic_pointer_cast<BitmapElement>(Model().Design().GetElement(position));
        ASSERT_NE(bitmap, nullptr) << position;
        EXPECT_EQ(bitmap->Filename(), pictures.at(position - 1).toLocalFile());
        // 600 by 300 pixels become 50.8 by 25.4 millimetres, that is 2 by 1 inches at 300 pixels
        // to the inch.
        EXPECT_NEAR(bitmap->Attribs().Width(), 50.8, 1e-9);
        EXPECT_NEAR(bitmap->Attribs().Height(), 25.4, 1e-9);
    }
}

TEST_F(DesignWindowTest, ADroppedPictureLandsWhereItWasDroppedAndStaysOnTheCard)
{
    QImage image(60, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString file = PathIn(QStringLiteral("small.png"));
    ASSERT_TRUE(image.save(file));
    const QWidget* view = Window().findChild<QWidget*>(QStringLiteral("View"));
    ASSERT_NE(view, nullptr);
    const QPoint centre = view->rect().center();
    const Layout& design = Model().Design();
    // Returns a copy of the attributes, so later drops cannot change what was measured. The new
    // picture is the last element, and its position equals the count.
    const auto dropAt = [&](QPoint at) {
        EXPECT_TRUE(Drop({QUrl::fromLocalFile(file)}, at));
        return *design.GetElement(design.ElementCount())->Element_Attribs();
    };
    const CommonAttrbutes middle = dropAt(centre);
    const CommonAttrbutes further = dropAt(centre + QPoint(30, 15));
    EXPECT_GT(middle.X(), 0.0);
    EXPECT_GT(middle.Y(), 0.0);
    EXPECT_GT(further.X(), middle.X() + 1.0);
    EXPECT_GT(further.Y(), middle.Y() + 0.5);
    // The second drop is 30 pixels right and 15 down from the first, so the distances on the card
    // must be 2 to 1 at any zoom. The tolerance leaves room for rounding.
    EXPECT_NEAR((further.X() - middle.X()) / (further.Y() - middle.Y()), 2.0, 0.2) << "one scale on both axes";
    // Dropped on the last pixel, the picture would hang over the edge, so it must be moved back
    // until its right and bottom edges lie within the card.
    const CommonAttrbutes corner = dropAt(QPoint(view->width() - 1, view->height() - 1));
    EXPECT_LE(corner.X() + corner.Width(), design.Width() + 1e-9);
    EXPECT_LE(corner.Y() + corner.Height(), design.Height() + 1e-9);
    const CommonAttrbutes outside = dropAt(QPoint(0, 0));
    EXPECT_GE(outside.X(), 0.0);
    EXPECT_GE(outside.Y(), 0.0);
    EXPECT_EQ(Steps(), 4) << "one undo step per picture";
}

TEST_F(DesignWindowTest, ANewlyPlacedTextIsSelectedAndCanBeCutOrCopied)
{
    OnNextModal([](QWidget& modal) {
        QTest::keyClicks(&Child<QPlainTextEdit>(modal, "Text"), "Welcome");
        Click(modal, "Okay");
    });
    Trigger("Txt");
    // Confirming the dialog only readies the text. It joins the design with the click on the
    // canvas below.
    ASSERT_NE(Window().Canvas().AddingElement(), nullptr);
    QWidget* view = Window().findChild<QWidget*>(QStringLiteral("View"));
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(view, Qt::LeftButton, {}, view->rect().center());
    ASSERT_EQ(Model().Design().ElementCount(), 1);
    // The placed text is selected without a further click, and that selection is what enables the
    // commands below.
    EXPECT_EQ(Model().Selection().size(), 1);
    for (const char* command : {"mCut", "bCut", "mCopy", "bCopy", "mDelete"}) {
        const auto* action = Window().findChild<QAction*>(QString::fromLatin1(command));
        ASSERT_NE(action, nullptr) << command;
        EXPECT_TRUE(action->isEnabled()) << command;
    }
}

TEST_F(DesignWindowTest, ATextABarcodeAndAPictureAreEditedThroughTheirDialogs)
{
    Layout& design = Model().Design();
    // These names are what the text dialog can complete after an opening bracket.
    DesignerTesting::OfferFields(design, {QStringLiteral("STAFFNAME"), QStringLiteral("COMPANY")});
    auto text = std::make_shared<TextElement>();
    auto barcode = std::make_shared<BarcodeElement>();
    // Both elements are added in one recorded edit. The rectangles hold left, top, width and
    // height.
    Model().RecordEdit(QStringLiteral("Add"), [&] {
        const std::pair<std::shared_ptr<Element>, QRectF> places[] = {{text, {5, 5, 50, 10}},
                                                                      {barcode, {5, 20, 45, 15}}};
        for (const auto& [element, place] : places) {
            CommonAttrbutes& attribs = *element->Element_Attribs();
            attribs.SetX(place.x());
            attribs.SetY(place.y());
            attribs.SetWidthValue(place.width());
            attribs.SetHeightValue(place.height());
            attribs.SetSide(1);
            design.AddElement(element);
        }
        return true;
    });
    ASSERT_TRUE(Drop({Picture("logo.png", Qt::darkCyan)}));
    // The text is element 1 and the barcode 2, so the dropped picture is 3.
    auto picture = std::dynamic_pointer_cast<BitmapElement>(design.GetElement(3));
    ASSERT_NE(picture, nullptr);
    // Adding and dropping have recorded steps already, so the dialogs are counted from here.
    const int before = Steps();

    Window().Canvas().SelectOne(text);
    OnNextModal([](QWidget& modal) {
        auto& box = Child<QPlainTextEdit>(modal, "Text");
        box.selectAll();
        QTest::keyClicks(&box, "Host: [STAFFN");
        // Ctrl+Space offers the names that fit "STAFFN" and Return takes STAFFNAME. The bracket is
        // typed by hand afterwards, which gives "Host: [STAFFNAME]".
        QTest::keyClick(&box, Qt::Key_Space, Qt::ControlModifier);
        Shot(modal, "brinlay-text-completion.png");
        QTest::keyClick(&Child<QListWidget>(modal, "VarView"), Qt::Key_Return);
        QTest::keyClicks(&box, "]");
        Child<QToolButton>(modal, "bBold").click();
        Shot(modal, "brinlay-text-dialog.png");
        Click(modal, "Okay");
    });
    Window().Canvas().mContextEdit_Click();
    EXPECT_EQ(text->Text().Text(), "Host: [STAFFNAME]");
    EXPECT_TRUE(text->Text().Bold());

    Window().Canvas().SelectOne(barcode);
    OnNextModal([](QWidget& modal) {
        auto& types = Child<QComboBox>(modal, "BarcodeList");
        types.setCurrentIndex(types.findText("Code 128"));
        // Qt sends activated() only for a choice made by the user, not for setCurrentIndex, so the
        // test sends it to let the dialog react.
        emit types.activated(types.currentIndex());
        auto& code = Child<QLineEdit>(modal, "Text");
        code.selectAll();
        QTest::keyClicks(&code, "V-0042");
        Shot(modal, "brinlay-barcode-dialog.png");
        Click(modal, "Okay");
    });
    Window().Canvas().mContextEdit_Click();
    EXPECT_EQ(barcode->Text().Text(), "V-0042");
    EXPECT_EQ(barcode->Barcode().CodeType(), 9);

    Window().Canvas().SelectOne(picture);
    OnNextModal([](QWidget& modal) {
        Child<QRadioButton>(modal, "TransparentTopLeft").click();
        Shot(modal, "brinlay-bitmap-dialog.png");
        Click(modal, "Okay");
    });
    Window().Canvas().mContextEdit_Click();
    EXPECT_TRUE(picture->Transparency());

    // Three dialogs were confirmed, and each made one step, however many controls were used in it.
    EXPECT_EQ(Steps(), before + 3);
    EXPECT_EQ(Model().Undos().UndoCaption(), "Undo Edit");
    // The selection is cleared and the canvas drawn again, so that the picture shows the card as
    // it now stands.
    Window().Canvas().SelectNone();
    Window().Canvas().Redraw();
    Shot(Window(), "brinlay-card.png");
}

} // namespace
