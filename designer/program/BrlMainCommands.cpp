// The design window's commands: the table of every menu item, tool-bar button and key (its
// container, name, caption, shortcut, tool tip and handler), the menus and bars built from it, and
// the handlers themselves. The help commands are in BrlMainHelp.cpp.
#include "designer/program/BrlMain.h"

#include "designer/canvas/ObjectLister.h"
#include "designer/dialogs/DesignerPrinting.h"
#include "designer/dialogs/PageDialogs.h"
#include "designer/dialogs/SampleDataEditor.h"
#include "designer/documents/DesignerSettings.h"
#include "designer/program/DesignerDialogs.h"
#include "designer/program/DesignerProgram.h"
#include "designer/smartcard/MiFareDialogs.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/Twips.h"
#include "layout/SettingsBlocks.h"
#include "platform/ScannerDevice.h"
#include "rendering/MagData.h"
#include "rendering/Storage.h"

#include <QAction>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

// Returns the one table, shared by all design windows. Row order matters: BuildCommands adds the
// actions in this order, and a menu appears where its container first occurs, giving File, Edit,
// View, Tools, Help. TopBar and LeftBar name tool bars; any other container is the caption of a
// menu. Names are keys too: BuildCommands and several handlers look actions up by name and use the
// result without a null check, so renaming a row such as mGrid or bPickColour means changing those
// lookups.
const std::vector<BrlMain::Command>& BrlMain::Commands()
{
    // Built on the first call and kept for the life of the program. In a caption, text after a tab
    // is only displayed in the shortcut column: "E&xit\tAlt+F4" and "Precise Control\tX" show a
    // key but register none, because their shortcut column is empty.
    static const std::vector<Command> commands{
        {"&File", "mNew", "&New...", "Ctrl+N", "", &BrlMain::NewCommand},
        {"&File", "mNewDesignWindow", "New Design &Window", "Ctrl+W", "", &BrlMain::NewDesignWindow},
        {"&File", "mOpen", "&Open...", "Ctrl+O", "", &BrlMain::OpenCommand},
        {"&File", "mCloseDesign", "&Close", "Ctrl+F4", "", &BrlMain::CloseCommand},
        {"&File", "mSave", "&Save", "Ctrl+S", "", &BrlMain::SaveCommand},
        {"&File", "mSaveAs", "Save &As...", "", "", &BrlMain::SaveAsCommand},
        {"&File", "mPrint", "&Print...", "Ctrl+P", "", &BrlMain::PrintCommand},
        {"&File", "mChoosePrinter", "S&elect Printer...", "", "", &BrlMain::ChoosePrinterCommand},
        {"&File", "mSelectTwain", "Select &TWAIN Source...", "", "", &BrlMain::SelectTwainCommand},
        {"&File", "mCardSetup", "Pa&ge Setup and Information...", "", "", &BrlMain::CardSetupCommand},
        {"&File", "mExit", "E&xit\tAlt+F4", "", "", &BrlMain::Exit},
        {"&Edit", "mUndo", "Can't Undo", "Ctrl+Z", "", &BrlMain::UndoCommand},
        {"&Edit", "mRedo", "Can't Redo", "Ctrl+Y", "", &BrlMain::RedoCommand},
        {"&Edit", "mDuplicate", "&Duplicate", "Ctrl+D", "", &BrlMain::DuplicateCommand},
        {"&Edit", "mCut", "C&ut", "Ctrl+X", "", &BrlMain::CutCommand},
        {"&Edit", "mCopy", "&Copy", "Ctrl+C", "", &BrlMain::CopyCommand},
        {"&Edit", "mPaste", "&Paste", "Ctrl+V", "", &BrlMain::PasteCommand},
        {"&Edit", "mDelete", "Delete", "Del", "", &BrlMain::DeleteCommand},
        {"&Edit", "mSelectAll", "Select &All", "Ctrl+A", "", &BrlMain::SelectAll},
        {"&Edit", "mPreciseControl", "Precise Control\tX", "", "", &BrlMain::PreciseControlCommand},
        {"&Edit", "mSnapGrid", "Snap to &Grid", "F2", "", &BrlMain::SnapGridCommand},
        {"&Edit", "mSerialNumber", "Serial &Number...", "", "", &BrlMain::SerialNumberCommand},
        {"&Edit", "mEditLayers", "&Layers...", "", "", &BrlMain::LayersCommand},
        {"&View", "mRefresh", "&Refresh", "F5", "", &BrlMain::RefreshCommand},
        {"&View", "mGrid", "&Grid", "Ctrl+G", "", &BrlMain::GridCommand},
        {"&View", "mZoomToFit", "&Zoom to Fit", "", "", &BrlMain::ZoomToFit},
        {"&View", "mSampleData", "&Sample Data...", "", "", &BrlMain::SampleData},
        {"&View", "mObjectList", "Object &List", "F11", "", &BrlMain::ObjectListCommand},
        {"&Tools", "mOptions", "&Options...", "", "", &BrlMain::OptionsCommand},
        {"&Help", "mBrinlayManual", "Brinlay &Manual", "", "", &BrlMain::BrinlayManual},
        {"&Help", "mHowToGetSupport", "How To Get &Support", "", "", &BrlMain::HowToGetSupport},
        {"&Help", "mAccessories", "&Accessories", "", "", &BrlMain::Accessories},
        {"&Help", "mHomePage", "", "", "", &BrlMain::HomePage},
        {"&Help", "mAbout", "&About Brinlay...", "", "", &BrlMain::AboutBrinlay},
        {"TopBar", "bNew", "New", "", "New Design", &BrlMain::NewButton},
        {"TopBar", "bOpen", "Open", "", "Open Design (Ctrl+O)", &BrlMain::OpenCommand},
        {"TopBar", "bSave", "Save", "", "Save Design (Ctrl+S)", &BrlMain::SaveCommand},
        {"TopBar", "bPrint", "Print", "", "Print Design (Ctrl+P)", &BrlMain::PrintCommand},
        {"TopBar", "bCut", "Cut", "", "Cut (Ctrl+X)", &BrlMain::CutCommand},
        {"TopBar", "bCopy", "Copy", "", "Copy (Ctrl+C)", &BrlMain::CopyCommand},
        {"TopBar", "bPaste", "Paste", "", "Paste (Ctrl+V)", &BrlMain::PasteCommand},
        {"TopBar", "bDelete", "Delete", "", "Delete (Del)", &BrlMain::DeleteCommand},
        {"TopBar", "bUndo", "Undo", "", "Undo", &BrlMain::UndoCommand},
        {"TopBar", "bRedo", "Redo", "", "Redo", &BrlMain::RedoCommand},
        {"TopBar", "bPickColour", "Pick", "", "Pick Colour", &BrlMain::PickColourCommand},
        {"TopBar", "bNotes", "Notes", "", "Notes", &BrlMain::NotesCommand},
        {"TopBar", "bFill", "Fill", "", "Set Colour", &BrlMain::FillCommand},
        {"TopBar", "bFillDrop", "\u25BE", "", "Colour Palette", &BrlMain::FillDropCommand},
        {"TopBar", "bAlign", "Align", "", "", &BrlMain::AlignCommand},
        {"TopBar", "bAlignDrop", "\u25BE", "", "Align Tools", &BrlMain::AlignDropCommand},
        {"TopBar", "bRefresh", "Refresh", "", "Refresh (F5)", &BrlMain::RefreshCommand},
        {"TopBar", "bSnapGrid", "Snap", "", "Snap to Grid (F2)", &BrlMain::SnapGridCommand},
        {"LeftBar", "Bitmap", "Bitmap", "", "Bitmap", &BrlMain::BitmapTool},
        {"LeftBar", "Barcode", "Barcode", "", "Barcode", &BrlMain::BarcodeTool},
        {"LeftBar", "Txt", "Text", "", "Text", &BrlMain::TextTool},
        {"LeftBar", "Img", "Image", "", "Image", &BrlMain::ImageTool},
        {"LeftBar", "Box", "Box", "", "Box", &BrlMain::BoxTool},
        {"LeftBar", "Arrow", "Select", "", "Select Mode", &BrlMain::ArrowTool},
        {"LeftBar", "MagStrip", "Mag", "", "Magnetic Encoding Options", &BrlMain::MagStripCommand},
        {"LeftBar", "Mifare", "Mifare", "", "Mifare Encoding Options", &BrlMain::MifareCommand},
    };
    return commands;
}

// Turns the table into this window's actions, bars and menus. The steps depend on each other: the
// bars must exist before the loop sorts commands into them, and the Window menu and recent list
// need the Help and File menus that the loop makes. A second call would add everything again.
void BrlMain::BuildCommands()
{
    // Keyed by the container text with its ampersand, so later lookups must say "&Help" and not
    // "Help".
    QHash<QString, QMenu*> menus;
    QHash<QString, QToolBar*> bars;
    for (const char* name : {"TopBar", "LeftBar"}) {
        auto* bar = new QToolBar(QString::fromLatin1(name), this);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setMovable(false);
        bars.insert(bar->objectName(), bar);
    }
    addToolBar(Qt::TopToolBarArea, bars.value(QStringLiteral("TopBar")));
    addToolBar(Qt::LeftToolBarArea, bars.value(QStringLiteral("LeftBar")));

    for (const Command& command : Commands()) {
        const QString container = QString::fromLatin1(command.container);
        // Captions are read as UTF-8 because the drop-down buttons use the non-Latin-1 character
        // U+25BE; the other columns are read as Latin-1.
        auto* action = new QAction(QString::fromUtf8(command.caption), this);
        action->setObjectName(QString::fromLatin1(command.name));
        // An empty string gives an empty key sequence, which leaves the action without a shortcut.
        action->setShortcut(QKeySequence(QString::fromLatin1(command.shortcut)));
        // Every design window has the same shortcuts; each acts in its own window only.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The shortcut context is a widget with its children, so the window itself must hold the
        // action for the key to work wherever the focus is inside it.
        addAction(action);
        // Without a tool tip of its own an action shows one derived from its caption, so bAlign
        // shows "Align".
        if (*command.toolTip != '\0') {
            action->setToolTip(QString::fromLatin1(command.toolTip));
        }
        if (command.handler != nullptr) {
            // The shortcut of a command in a disabled menu (Edit and View while no design is
            // open) reaches the window all the same; it does nothing then.
            const QString name = action->objectName();
            // Container, name and handler are captured by value, since the locals are gone by the
            // time the action is triggered.
            connect(action, &QAction::triggered, this, [this, container, name, handler = command.handler] {
                // Rebuilds the object name that the menu was given below: "&Edit" becomes "mEdit".
                // For a bar button the name is "mTopBar" or "mLeftBar", which no menu made here
                // carries, so the pointer is null and the button skips this check.
                const QMenu* menu =
                    findChild<QMenu*>(QStringLiteral("m") + QString(container).remove(QLatin1Char('&')));
                if (menu != nullptr && !menu->menuAction()->isEnabled()) {
                    return;
                }
                // The gate is optional. When one is set it gets the action's name, and a false
                // answer drops the command before its handler runs.
                if (m_gate && !m_gate(name)) {
                    return;
                }
                // A command that fails is reported and the window goes on with its design.
                RUtils::ReportErrors(QStringLiteral("carrying out ") + name, [this, handler] { (this->*handler)(); });
            });
        } else {
            action->setEnabled(false);
            action->setProperty("alwaysDisabled", true);
        }
        // Bar buttons end here; going on would create a menu called TopBar or LeftBar.
        if (QToolBar* bar = bars.value(container)) {
            bar->addAction(action);
            continue;
        }
        // A reference into the hash: an unseen container gets a null entry, and assigning through
        // the reference stores the new menu for the rows that follow.
        QMenu*& menu = menus[container];
        if (menu == nullptr) {
            menu = menuBar()->addMenu(container);
            menu->setObjectName(QStringLiteral("m") + QString(container).remove(QLatin1Char('&')));
        }
        menu->addAction(action);
    }

    // Qt flips a checkable action before its handler runs, so a handler sees the new state and
    // must put it back if the click should not change it. Each name needs a row in the table.
    for (const char* name : {"mGrid", "mSnapGrid", "bSnapGrid", "bPickColour", "bFillDrop", "bAlignDrop"}) {
        findChild<QAction*>(QString::fromLatin1(name))->setCheckable(true);
    }
    for (const char* name : ToolButtons) {
        findChild<QAction*>(QString::fromLatin1(name))->setCheckable(true);
    }

    // The Window menu lists the open design windows, this one ticked; choosing one brings it to
    // the front.
    auto* windows = new QMenu(QStringLiteral("&Window"), this);
    windows->setObjectName(QStringLiteral("mWindow"));
    // Inserted before Help, so the bar ends Tools, Window, Help.
    menuBar()->insertMenu(menus.value(QStringLiteral("&Help"))->menuAction(), windows);
    // Refilled each time it opens, so the titles, the order and the tick are current without any
    // tracking of windows that open, close or are renamed.
    connect(windows, &QMenu::aboutToShow, this, [this, windows] {
        // Also deletes the items of the last opening, which the menu owns, and their connections
        // with them.
        windows->clear();
        const DesignerProgram* program = DesignerProgram::Current();
        // With no program object the list holds this window alone.
        const QList<BrlMain*> designs = program != nullptr ? program->GetDesignWindows() : QList<BrlMain*>{this};
        for (int index = 0; index < designs.size(); ++index) {
            BrlMain* design = designs.at(index);
            // Index 0 with the title "A&B" becomes "&1 A&&B": the digit is the access key and the
            // doubled ampersand shows as one. The title is substituted last, so a "%1" inside it
            // stays as it is.
            QAction* item = windows->addAction(QStringLiteral("&%1 %2").arg(index + 1).arg(
                QString(design->windowTitle()).replace(QLatin1Char('&'), QStringLiteral("&&"))));
            item->setCheckable(true);
            item->setChecked(design == this);
            // The target window is the connection's context, so the connection ends if that window
            // is destroyed while the menu still lists it.
            connect(item, &QAction::triggered, design, [design] {
                // A window outside an MDI area has nothing to activate and only takes the focus,
                // which its shortcuts depend on.
                if (QMdiSubWindow* subWindow = design->SubWindow(); subWindow && subWindow->mdiArea())
                    subWindow->mdiArea()->setActiveSubWindow(subWindow);
                design->setFocus();
            });
        }
    });

    QMenu* file = menus.value(QStringLiteral("&File"));
    // Follows Exit, as the loop has already added every File command.
    QAction* separator = file->addSeparator();
    separator->setObjectName(QStringLiteral("RecentBar"));
    // The window becomes the owner, while the separator keeps its place in the File menu. The
    // entries below are treated the same way.
    separator->setParent(this);
    // Creates all the slots at once, blank and hidden. They are numbered from 1, both in the names
    // Recent1, Recent2 and so on and in the index handed to OpenRecent.
    for (int index = 1; index <= RecentCapacity; ++index) {
        auto* recent = file->addAction(QString());
        recent->setObjectName(QStringLiteral("Recent%1").arg(index));
        recent->setParent(this);
        recent->setVisible(false);
        connect(recent, &QAction::triggered, this, [this, index] { OpenRecent(index); });
    }
}

// Opens another design window, set off from this one so that both can be seen. It does nothing
// when there is no program object or no window was created.
void BrlMain::NewDesignWindow()
{
    DesignerProgram* program = DesignerProgram::Current();
    QMdiSubWindow* own = SubWindow();
    BrlMain* window = program ? program->NewDesignWindow(QString()) : nullptr;
    if (window == nullptr) {
        return;
    }
    QMdiSubWindow* added = window->SubWindow();
    // A minimized or maximized window's position is not its normal place, so no offset is taken
    // from it. Otherwise the new window is moved 300 twips right and down, which is 300/1440 inch
    // or 20 pixels at 96 dpi.
    if (own != nullptr && added != nullptr && !(own->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
        added->move(own->pos() + QPoint(Twips::ToPixelsX(300), Twips::ToPixelsY(300)));
    }
    // The program pointer cannot be null here, because a window was obtained through it.
    program->ShowDesignWindow(*window);
}

// Ctrl held during the click opens a second window; a plain click starts a new design in this one.
// The mNew menu row calls NewCommand directly, so the Ctrl of its own Ctrl+N shortcut is not
// mistaken for this choice.
void BrlMain::NewButton()
{
    if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) {
        NewDesignWindow();
    } else {
        NewCommand();
    }
}

void BrlMain::NewCommand()
{
    m_model.New();
    ShowDocument();
}

void BrlMain::OpenCommand()
{
    // Also after a cancelled dialog: the discard prompt may have saved the design.
    m_model.Open();
    ShowDocument();
}

void BrlMain::CloseCommand()
{
    m_model.Close();
    ShowDocument();
}

void BrlMain::SaveCommand()
{
    m_model.Save();
    ShowDocument();
}

void BrlMain::SaveAsCommand()
{
    m_model.SaveAs();
    ShowDocument();
}

void BrlMain::PrintCommand()
{
    // The step keeps the serial numbers the cards advanced.
    m_model.RecordEdit(QStringLiteral("Change Print Settings"), [this] {
        // The error is caught inside the step so that a print job that fails still reaches the
        // return below. Errors of other types pass through to the report in BuildCommands.
        try {
            DesignerPrinting::PrintDialog(m_model.Design(), m_model.CurrentSide(), this);
        } catch (const LbxError& error) {
            RUtils::ShowError(error.Description(), QStringLiteral("Print"));
        }
        return true;
    });
    Redraw();
    DoStatus();
}

// The dialog is not given the design, so no edit is recorded.
void BrlMain::ChoosePrinterCommand()
{
    try {
        DesignerPrinting::ChoosePrinter(this);
    } catch (const LbxError& error) {
        RUtils::ShowError(error.Description(), QStringLiteral("Print"));
    }
}

void BrlMain::CardSetupCommand()
{
    PageSetup(0);
}

// Runs the page dialog, opened at the given tab, as one undoable step. When it is not confirmed,
// the side, selection and view stay as they were.
void BrlMain::PageSetup(int tab)
{
    const bool confirmed = m_model.RecordEdit(
        QStringLiteral("Page Setup"), [this, tab] { return DesignerDialogs::CardSetup(m_model.Design(), tab, this); });
    if (!confirmed) {
        return;
    }
    // The side in view may no longer exist: if side 2 was shown and the design now has one side,
    // the window goes back to side 1 before anything is drawn.
    if (m_model.Design().Sides() < 2) {
        m_model.SetCurrentSide(1);
    }
    m_model.SetSelection({});
    Redraw();
    LayOutCanvas();
    DoStatus();
}

// Uses the side number as the tab number, so side 2 opens tab 2; tab 0 is the one that
// CardSetupCommand opens.
void BrlMain::CardColourCommand()
{
    PageSetup(m_model.CurrentSide());
}

void BrlMain::PreciseControlCommand()
{
    m_canvas.DoPrecisionPlacement();
}

// Passes on the dialog's answer with this window as the parent. It records no undo step itself.
bool BrlMain::PrecisionControlDoModal(ShapeRList& elements, Layout& layout)
{
    return DesignerDialogs::PrecisionControl(elements, layout, this);
}

void BrlMain::OptionsCommand()
{
    DesignerDialogs::Options(this);
    // Read after the dialog closes, so switching AutoSize on takes effect at once. The dialog's
    // answer is not looked at, so the zoom and redraw also follow a cancel.
    if (DesignerSettings::Program().AutoSize) {
        m_canvas.mZoomToFit_Click();
    }
    Redraw();
}

void BrlMain::SerialNumberCommand()
{
    m_model.RecordEdit(QStringLiteral("Change Serial Number"), [this] {
        PageDialogs::EditSerial(m_model.Design(), this);
        return true;
    });
    Redraw();
    DoStatus();
}

void BrlMain::LayersCommand()
{
    // The lambda returns true whatever the user did, so the selection below depends on
    // RecordEdit's own answer: it is cleared only when that is true.
    const bool recorded = m_model.RecordEdit(QStringLiteral("Edit Layers"), [this] {
        PageDialogs::EditLayerStack(m_model.Design(), this);
        return true;
    });
    if (recorded) {
        m_model.SetSelection({});
    }
    Redraw();
    DoStatus();
}

// Hands the dialog's own answer to RecordEdit, unlike the serial number and layer commands, which
// always return true.
void BrlMain::NotesCommand()
{
    m_model.RecordEdit(QStringLiteral("Edit Notes"), [this] { return PageDialogs::EditNotes(m_model.Design(), this); });
    DoStatus();
}

void BrlMain::MifareCommand()
{
    // A reference into the design, so the setup dialog changes the design in place and must run
    // inside the recorded step.
    MiFareSettings& settings = m_model.Design().MifareInfo();
    // Asked before the step begins, so a refused password records nothing.
    if (settings.HasPassword() && !MiFareDialogs::AskPassword(settings, this))
        return;
    // The password and the directory's mode and codes change at once, so a cancelled setup can
    // still have changed the design.
    m_model.RecordEdit(QStringLiteral("Edit Mifare Data"), [&] {
        MiFareDialogs::BlockSetup(settings, this);
        return true;
    });
    DoStatus();
}

void BrlMain::MagStripCommand()
{
    m_model.RecordEdit(QStringLiteral("Edit Mag Data"), [this] {
        // Edit's outcome is not used; the step reports a change either way.
        SettingsBlocks::DataOf<MagData>(m_model.Design().MagInfo()).Edit();
        return true;
    });
    DoStatus();
}

void BrlMain::SelectTwainCommand()
{
    // The dialog's failures (no scanner library, a device gone) are left for the next scan to
    // report.
    try {
        if (ScannerDevice* scanner = Storage::Instance().Scanner()) {
            scanner->SelectSource();
        }
    } catch (...) {
    }
}

void BrlMain::RefreshCommand()
{
    m_model.Refresh();
    Redraw();
    DoStatus();
}

void BrlMain::Exit()
{
    if (DesignerProgram* program = DesignerProgram::Current()) {
        program->CloseAllDesignWindows();
    }
}

// Sample data is changed outside RecordEdit, so this command adds no undo step; the redraw brings
// the canvas up to date.
void BrlMain::SampleData()
{
    SampleDataEditor::EditSampleData(this);
    Redraw();
}

// Takes back a single step for each use, as RedoCommand brings back one.
void BrlMain::UndoCommand()
{
    int count = 1;
    m_canvas.Undo(count);
    DoStatus();
}

void BrlMain::RedoCommand()
{
    int count = 1;
    m_canvas.Redo(count);
    DoStatus();
}

void BrlMain::ArrowTool()
{
    m_canvas.Arrow_Click();
}

void BrlMain::BoxTool()
{
    m_canvas.Box_Click();
}

void BrlMain::BarcodeTool()
{
    m_canvas.Barcode_Click();
}

void BrlMain::TextTool()
{
    m_canvas.Txt_Click();
}

void BrlMain::ImageTool()
{
    m_canvas.Img_Click();
}

void BrlMain::BitmapTool()
{
    m_canvas.Bitmap_Click();
}

void BrlMain::SelectAll()
{
    m_canvas.mSelectAll_Click();
}

void BrlMain::GridCommand()
{
    m_canvas.mGrid_Click();
}

// Shared by the menu item, the bar button and the card menu's item. Qt flips only the one that was
// clicked, so the others have to be brought into line separately; PrepareCardContext does this for
// its own item.
void BrlMain::SnapGridCommand()
{
    m_canvas.mSnapGrid_Click();
}

void BrlMain::ZoomToFit()
{
    m_canvas.mZoomToFit_Click();
}

void BrlMain::PickColourCommand()
{
    // The click's own keys: Ctrl copies the first selected element's fill instead of picking.
    const Qt::KeyboardModifiers keys = QGuiApplication::keyboardModifiers();
    // Only Ctrl is passed on; Shift and Alt held during the click have no effect.
    m_canvas.bPickColour_Click(keys & Qt::ControlModifier ? DesignCanvasModel::CtrlKey : 0);
    // A checkable action toggles itself; the model decides whether it stays down.
    findChild<QAction*>(QStringLiteral("bPickColour"))
        ->setChecked(m_canvas.CanvasMode() == DesignCanvasModel::PickColour);
}

void BrlMain::FillCommand()
{
    m_canvas.bFill_Click();
}

void BrlMain::FillDropCommand()
{
    m_canvas.bFillDrop_Click();
}

void BrlMain::AlignCommand()
{
    m_canvas.bAlign_Click();
}

void BrlMain::AlignDropCommand()
{
    m_canvas.bAlignDrop_Click();
}

// Creates the list on first use and shows the same one again while m_objectList is set. Its
// callbacks capture this window, which must therefore outlive it.
void BrlMain::ObjectListCommand()
{
    if (m_objectList == nullptr) {
        ObjectListModel::Requests requests;
        // The list speaks of elements by an int tag, while the window takes 16 bits, so a tag must
        // lie within -32768 to 32767 to survive the cast.
        requests.setSelected = [this](int tag, bool selected) {
            SetElementSelected(static_cast<qint16>(tag), selected);
        };
        requests.setFavoured = [this](int tag) { SetFavouredObject(static_cast<qint16>(tag)); };
        m_objectList = new ObjectLister(*this, std::move(requests), [this] { OnObjectListClosed(); });
    }
    m_objectList->show();
    DoStatus();
}
