#include "designer/program/BrlMain.h"

#include "controls/ColourPicker.h"
#include "designer/canvas/DesignView.h"
#include "designer/canvas/ObjectLister.h"
#include "designer/canvas/ToolPalettes.h"
#include "designer/canvas/ToolPictures.h"
#include "designer/dialogs/DesignerPrinting.h"
#include "designer/dialogs/PageDialogs.h"
#include "designer/dialogs/SampleDataEditor.h"
#include "designer/documents/DesignerSettings.h"
#include "designer/documents/DesignerUtilities.h"
#include "designer/documents/HelpDocuments.h"
#include "designer/documents/LegacyCard.h"
#include "designer/program/About.h"
#include "designer/program/DesignerDialogs.h"
#include "designer/program/DesignerProgram.h"
#include "designer/smartcard/MiFareDialogs.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/RUtilsPlacement.h"
#include "foundation/Twips.h"
#include "foundation/UTILBranding.h"
#include "foundation/UTILShell.h"
#include "foundation/WindowPlacement.h"
#include "layout/Element.h"
#include "layout/SettingsBlocks.h"
#include "platform/ScannerDevice.h"
#include "rendering/MagData.h"
#include "rendering/RClipboard.h"
#include "rendering/Storage.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <stdexcept>

namespace {

const QString WindowSection = QStringLiteral("Window");
const QString RecentSection = QStringLiteral("Recent Files");
constexpr int RecentCapacity = 8;
// Sizes of the canvas parts in pixels; the layout works in twips. A ruler's labels sit 10
// pixels above its inner edge.
constexpr int RulerPixels = 33;
// The tool buttons of the left bar that show which tool is in use.
const char* const ToolButtons[] = {"Arrow", "Txt", "Box", "Bitmap", "Img", "Barcode"};

bool PasteAvailable()
{
    return RClipboard::Program().IsOurFormatAvailable() || !RClipboard::PlainText().isEmpty();
}

// The connection panel's three pictures: no peer (a grey plug with a red bar), the main
// program (green) and the photo-ID program (blue).
QPixmap ConnectionPicture(const QString& name)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = name == QLatin1String("LobbrixIcon")   ? QColor(40, 150, 60)
                          : name == QLatin1String("PictavoIcon") ? QColor(40, 90, 190)
                                                                 : QColor(130, 130, 130);
    painter.setPen(QPen(colour.darker(140), 1));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    if (name == QLatin1String("NoConnection")) {
        painter.setPen(QPen(QColor(200, 30, 30), 2));
        painter.drawLine(QPointF(3, 13), QPointF(13, 3));
    }
    return picture;
}

QRect ToPixels(const QRect& twips)
{
    return QRect(Twips::ToPixelsX(twips.left()), Twips::ToPixelsY(twips.top()), Twips::ToPixelsX(twips.width()),
                 Twips::ToPixelsY(twips.height()));
}

} // namespace

const std::vector<BrlMain::Command>& BrlMain::Commands()
{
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

BrlMain::BrlMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("BrlMain"));
    statusBar()->setObjectName(QStringLiteral("Status"));
    for (int panel = 0; panel < 3; ++panel) {
        m_panels[panel] = new QLabel(statusBar());
        m_panels[panel]->setObjectName(QStringLiteral("Panel%1").arg(panel + 1));
        m_panels[panel]->setMinimumWidth(panel < 2 ? 110 : 0);
        statusBar()->addWidget(m_panels[panel], panel < 2 ? 0 : 1);
    }
    BuildCommands();
    BuildCanvas();
    BuildChannel();
    m_model.SetChoosers(FileDialogs());
    InstallKeyPreview();
    // Paste follows the clipboard, also when another program changes it.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &BrlMain::DoStatus);
}

void BrlMain::BuildChannel()
{
    m_connectionPanel = new QLabel(statusBar());
    m_connectionPanel->setObjectName(QStringLiteral("Panel4"));
    statusBar()->addPermanentWidget(m_connectionPanel);
    DesignChannel::Window window;
    window.design = [this]() -> Layout& { return m_model.Design(); };
    window.canDiscardQuiet = [this] { return m_model.CanDiscardDrawingQuiet(); };
    window.loadHere = [this](const QString& file) {
        const bool loaded = m_model.LoadCardDesign(file);
        ShowDocument();
        if (QMdiSubWindow* subWindow = SubWindow()) {
            subWindow->mdiArea()->setActiveSubWindow(subWindow);
        }
        activateWindow();
        setFocus();
        return loaded;
    };
    window.openInNewWindow = [](const QString& file) {
        DesignerProgram* program = DesignerProgram::Current();
        BrlMain* design = program ? program->NewDesignWindow(file) : nullptr;
        if (design != nullptr) {
            program->ShowDesignWindow(*design);
        }
        return design != nullptr;
    };
    window.showConnection = [this](const QString& picture, const QString& toolTip) {
        m_connectionPanel->setPixmap(ConnectionPicture(picture));
        m_connectionPanel->setProperty("picture", picture);
        m_connectionPanel->setToolTip(toolTip);
    };
    m_radio = std::make_shared<DesignChannel>(std::move(window));
    m_model.SetContainer(m_radio);
}

bool BrlMain::SendTagList(const TagList& request, TagList* reply)
{
    return m_radio->SendTagList(request, reply);
}

void BrlMain::BuildCommands()
{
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
        auto* action = new QAction(QString::fromUtf8(command.caption), this);
        action->setObjectName(QString::fromLatin1(command.name));
        action->setShortcut(QKeySequence(QString::fromLatin1(command.shortcut)));
        // Every design window has the same shortcuts; each acts in its own window only.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        if (*command.toolTip != '\0') {
            action->setToolTip(QString::fromLatin1(command.toolTip));
        }
        if (command.handler != nullptr) {
            // The shortcut of a command in a disabled menu (Edit and View while no design is
            // open) reaches the window all the same; it does nothing then.
            const QString name = action->objectName();
            connect(action, &QAction::triggered, this, [this, container, name, handler = command.handler] {
                if (m_gate && !m_gate(name)) {
                    return;
                }
                const QMenu* menu =
                    findChild<QMenu*>(QStringLiteral("m") + QString(container).remove(QLatin1Char('&')));
                if (menu == nullptr || menu->menuAction()->isEnabled()) {
                    (this->*handler)();
                }
            });
        } else {
            action->setEnabled(false);
            action->setProperty("alwaysDisabled", true);
        }
        if (QToolBar* bar = bars.value(container)) {
            bar->addAction(action);
            continue;
        }
        QMenu*& menu = menus[container];
        if (menu == nullptr) {
            menu = menuBar()->addMenu(container);
            menu->setObjectName(QStringLiteral("m") + QString(container).remove(QLatin1Char('&')));
        }
        menu->addAction(action);
    }

    for (const char* name : {"mGrid", "mSnapGrid", "bSnapGrid", "bPickColour", "bFillDrop", "bAlignDrop"}) {
        findChild<QAction*>(QString::fromLatin1(name))->setCheckable(true);
    }
    for (const char* name : ToolButtons) {
        findChild<QAction*>(QString::fromLatin1(name))->setCheckable(true);
    }

    QMenu* file = menus.value(QStringLiteral("&File"));
    QAction* separator = file->addSeparator();
    separator->setObjectName(QStringLiteral("RecentBar"));
    separator->setParent(this);
    for (int index = 1; index <= RecentCapacity; ++index) {
        auto* recent = file->addAction(QString());
        recent->setObjectName(QStringLiteral("Recent%1").arg(index));
        recent->setParent(this);
        recent->setVisible(false);
        connect(recent, &QAction::triggered, this, [this, index] { OpenRecent(index); });
    }
}

void BrlMain::BuildCanvas()
{
    m_canvasArea = new QWidget(this);
    m_canvasArea->setObjectName(QStringLiteral("CanvasArea"));
    using Event = DesignView::MouseEvent;
    // A ruler passes only its moves on, as the canvas's just outside its edge.
    const auto ruler = [this](const char* name, const QImage& (DesignCanvasModel::*picture)() const,
                              void (DesignCanvasModel::*move)(int, int, float, float)) {
        return new DesignView(
            QString::fromLatin1(name), [this, picture]() -> const QImage& { return (m_canvas.*picture)(); },
            [this, move](Event event, int button, int shift, float x, float y) {
                if (event == Event::Move) {
                    (m_canvas.*move)(button, shift, x, y);
                }
            },
            m_canvasArea);
    };
    m_topRuler = ruler("TopRuler", &DesignCanvasModel::TopRuler, &DesignCanvasModel::TopRuler_MouseMove);
    m_leftRuler = ruler("LeftRuler", &DesignCanvasModel::LeftRuler, &DesignCanvasModel::LeftRuler_MouseMove);
    m_view = new DesignView(
        QStringLiteral("View"), [this]() -> const QImage& { return m_canvas.View(); },
        [this](Event event, int button, int shift, float x, float y) {
            switch (event) {
            case Event::Down:
                m_canvas.View_MouseDown(button, shift, x, y);
                break;
            case Event::Move:
                m_canvas.View_MouseMove(button, shift, x, y);
                break;
            case Event::Up:
                m_canvas.View_MouseUp(button, shift, x, y);
                break;
            }
        },
        m_canvasArea);
    m_hScroll = new QScrollBar(Qt::Horizontal, m_canvasArea);
    m_hScroll->setObjectName(QStringLiteral("HScr"));
    m_vScroll = new QScrollBar(Qt::Vertical, m_canvasArea);
    m_vScroll->setObjectName(QStringLiteral("VScr"));
    m_pageSelector = new QTabBar(m_canvasArea);
    m_pageSelector->setObjectName(QStringLiteral("PageSelector"));
    m_pageSelector->addTab(QStringLiteral("Front"));
    m_pageSelector->addTab(QStringLiteral("Back"));
    m_pageSelector->setShape(QTabBar::RoundedSouth);
    connect(m_pageSelector, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0) {
            m_canvas.PageSelector_Click(static_cast<qint16>(index + 1));
        }
    });
    m_canvasArea->installEventFilter(this);
    m_view->setAcceptDrops(true);
    m_view->installEventFilter(this);
    setCentralWidget(m_canvasArea);
}

BrlMainModel::Choosers BrlMain::FileDialogs()
{
    BrlMainModel::Choosers choosers;
    const auto ask = [this](QFileDialog::AcceptMode mode, const QString& fileName, const QString& folder) {
        const bool open = mode == QFileDialog::AcceptOpen;
        QFileDialog dialog(this, open ? QStringLiteral("Open...") : QStringLiteral("Save As..."));
        dialog.setAcceptMode(mode);
        dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setNameFilters(open ? QStringList{QStringLiteral("Brinlay Files (*.bnl)"),
                                                 QStringLiteral("Old Style Brinlay Files (*.ccl)")}
                                   : QStringList{QStringLiteral("Brinlay Files (*.bnl *.bnt)")});
        dialog.setOption(QFileDialog::ReadOnly, false);
        if (!open) {
            // The dialog adds the extension itself, so that its overwrite question names the file.
            dialog.setDefaultSuffix(BrlMainModel::DefaultExtension(fileName));
        }
        if (!folder.isEmpty()) {
            dialog.setDirectory(folder);
        }
        if (!fileName.isEmpty()) {
            dialog.selectFile(fileName);
        }
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                       : QString();
    };
    choosers.open = [ask](const QString& fileName, const QString& folder) {
        return ask(QFileDialog::AcceptOpen, fileName, folder);
    };
    choosers.save = [ask](const QString& fileName, const QString& folder) {
        return ask(QFileDialog::AcceptSave, fileName, folder);
    };
    choosers.ask = [this](const QString& title, const QString& text) {
        QMessageBox box(QMessageBox::Question, title,
                        QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        switch (box.exec()) {
        case QMessageBox::Yes:
            return BrlMainModel::Answer::Yes;
        case QMessageBox::No:
            return BrlMainModel::Answer::No;
        default:
            return BrlMainModel::Answer::Cancel;
        }
    };
    choosers.importLegacy = LegacyCard::ImportLegacyCard;
    choosers.newDesign = [this] { return DesignerDialogs::NewCard(DesignerSettings::Program().TemplatesFolder, this); };
    return choosers;
}

void BrlMain::Load()
{
    DesignerSettings& settings = DesignerSettings::Program();
    m_model.SetCurrentSide(1);
    m_canvas.Form_Load();
    m_palettes = new ToolPalettes(m_canvas, *this, *findChild<QToolBar*>(QStringLiteral("TopBar")));
    if (DesignerProgram* program = DesignerProgram::Current(); program && program->WindowCount() == 1) {
        program->ShowSplash();
    }
    m_model.LoadStartContent(settings.TemplatesFolder);
    m_model.SetLoadFolder(settings.DesignsFolder);
    SetTitle();
    m_radio->Attach(this);
    m_model.RecentList().Setup(RecentSection, RecentCapacity);
    UTIL::ReadOEMInfo();
    findChild<QAction*>(QStringLiteral("mHomePage"))->setText(UTIL::OEMName() + QStringLiteral(" on the web"));
    SetHighlevelMenuItems();
    Apply(m_model.RecentLooks());
    DoStatus();
    LayOutCanvas();
    m_canvas.SelectMode();
}

void BrlMain::RestorePlacement(QMdiSubWindow& subWindow)
{
    const QRect current(Twips::FromPixelsX(subWindow.x()), Twips::FromPixelsY(subWindow.y()),
                        Twips::FromPixelsX(subWindow.width()), Twips::FromPixelsY(subWindow.height()));
    const Utils::WindowPosition stored = Utils::ReadWindowPosition(WindowSection, current, 0);
    const QRect area = subWindow.mdiArea() ? subWindow.mdiArea()->viewport()->rect() : QRect();
    subWindow.setGeometry(WindowPlacement::Clamp(ToPixels(stored.twips), {area}));
    if (stored.maximised) {
        subWindow.setWindowState(Qt::WindowMaximized);
    }
}

bool BrlMain::LoadCardDesign(const QString& fileName)
{
    const bool loaded = m_model.LoadCardDesign(fileName);
    ShowDocument();
    return loaded;
}

void BrlMain::ShowDocument()
{
    SetTitle();
    Apply(m_model.RecentLooks());
    LayOutCanvas();
    Redraw();
    SetHighlevelMenuItems();
    DoStatus();
}

void BrlMain::SetTitle()
{
    setWindowTitle(m_model.Title());
}

void BrlMain::DoStatus()
{
    Apply(m_model.DoStatus(PasteAvailable()));
    const QSignalBlocker blocker(m_pageSelector);
    m_pageSelector->setCurrentIndex(m_model.CurrentSide() - 1);
    findChild<QAction*>(QStringLiteral("mGrid"))->setChecked(m_canvas.ShowGrid());
    findChild<QAction*>(QStringLiteral("mSnapGrid"))->setChecked(m_canvas.SnapGrid());
    findChild<QAction*>(QStringLiteral("bSnapGrid"))->setChecked(m_canvas.SnapGrid());
    // The palettes' buttons exist from the window's load on.
    if (m_palettes != nullptr) {
        Apply(m_canvas.DoToolStatus());
    }
    if (m_objectList != nullptr) {
        m_objectList->RefreshList(m_model.Design(), m_model.CurrentSide(), m_model.Selection());
    }
}

void BrlMain::SetHighlevelMenuItems()
{
    Apply(m_model.SetHighlevelMenuItems());
    SetTitle();
}

void BrlMain::Redraw()
{
    m_canvas.Redraw();
}

void BrlMain::Apply(const BrlMainModel::Looks& looks)
{
    for (auto look = looks.cbegin(); look != looks.cend(); ++look) {
        QObject* item = findChild<QObject*>(look.key());
        if (item == nullptr) {
            throw std::logic_error("The design window has no item named " + look.key().toStdString());
        }
        const BrlMainModel::ItemLook& rule = look.value();
        if (auto* menu = qobject_cast<QMenu*>(item)) {
            item = menu->menuAction();
        }
        if (auto* action = qobject_cast<QAction*>(item)) {
            if (rule.enabled) {
                action->setEnabled(*rule.enabled && !action->property("alwaysDisabled").toBool());
            }
            if (rule.visible) {
                action->setVisible(*rule.visible);
            }
            if (rule.caption) {
                action->setText(*rule.caption);
            }
            if (rule.toolTip) {
                action->setToolTip(*rule.toolTip);
            }
        } else if (auto* widget = qobject_cast<QWidget*>(item)) {
            if (rule.enabled) {
                widget->setEnabled(*rule.enabled);
            }
            if (rule.visible) {
                widget->setVisible(*rule.visible);
            }
        }
    }
}

void BrlMain::LayOutCanvas()
{
    BrlMainModel::PartSizes sizes;
    sizes.rulerThickness = static_cast<int>(Twips::FromPixelsX(RulerPixels));
    sizes.scrollBarWidth = static_cast<int>(Twips::FromPixelsX(m_vScroll->sizeHint().width()));
    sizes.scrollBarHeight = static_cast<int>(Twips::FromPixelsY(m_hScroll->sizeHint().height()));
    sizes.pageSelectorHeight = static_cast<int>(Twips::FromPixelsY(m_pageSelector->sizeHint().height()));
    const QSize inner(static_cast<int>(Twips::FromPixelsX(m_canvasArea->width())),
                      static_cast<int>(Twips::FromPixelsY(m_canvasArea->height())));
    const BrlMainModel::Parts parts = m_model.LayOut(inner, sizes, DesignerSettings::Program().AutoSize);
    m_topRuler->setGeometry(ToPixels(parts.topRuler));
    m_leftRuler->setGeometry(ToPixels(parts.leftRuler));
    m_view->setGeometry(ToPixels(parts.view));
    m_hScroll->setGeometry(ToPixels(parts.hScroll));
    m_vScroll->setGeometry(ToPixels(parts.vScroll));
    m_pageSelector->setGeometry(ToPixels(parts.pageSelector));
    m_pageSelector->setVisible(parts.pageSelectorVisible);
    m_canvas.SetSizes(m_view->size(), m_topRuler->height(), m_leftRuler->width(), DesignerSettings::Program().AutoSize);
    const BrlMainModel::Scrolling scrolling = m_model.ScrollBarsEnabled(m_canvas.ViewRect());
    m_hScroll->setEnabled(scrolling.horizontal);
    m_vScroll->setEnabled(scrolling.vertical);
}

bool BrlMain::eventFilter(QObject* watched, QEvent* event)
{
    if (KeyPreview(event)) {
        return true;
    }
    if (watched == m_canvasArea && event->type() == QEvent::Resize) {
        LayOutCanvas();
    }
    if (watched == m_view) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // A click on the card puts the keyboard there, inside this window, so that the menus'
            // shortcuts (which act within their own design window only) work while the mouse
            // edits. The canvas is no stop of the Tab key and not the window's first focus.
            m_view->setFocus(Qt::MouseFocusReason);
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            const bool files = !DroppedFiles(drag->mimeData()).isEmpty() && (drag->possibleActions() & Qt::CopyAction);
            if (files) {
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            } else {
                drag->setDropAction(Qt::IgnoreAction);
                drag->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList files = DroppedFiles(drop->mimeData());
            if (files.isEmpty()) {
                drop->ignore();
                return true;
            }
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            DropFiles(files);
            return true;
        }
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void BrlMain::OpenRecent(int index)
{
    LoadCardDesign(m_model.RecentList().Entry(index));
}

QMdiSubWindow* BrlMain::SubWindow() const
{
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

QStringList BrlMain::DroppedFiles(const QMimeData* data)
{
    QStringList files;
    if (data == nullptr || !data->hasUrls()) {
        return files;
    }
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) {
            return {};
        }
        files.append(url.toLocalFile());
    }
    return files;
}

void BrlMain::DropFiles(const QStringList& files)
{
    const BrlMainModel::DropPlan plan = m_model.PlanDrop(files);
    if (!plan.loadHere.isEmpty()) {
        LoadCardDesign(plan.loadHere);
        return;
    }
    DesignerProgram* program = DesignerProgram::Current();
    for (const QString& file : plan.newWindows) {
        if (BrlMain* window = program ? program->NewDesignWindow(file) : nullptr) {
            program->ShowDesignWindow(*window);
        }
    }
    for (QString file : plan.pictures) {
        m_model.RecordEdit(QStringLiteral("Add Bitmap"), [&] { return m_canvas.AddBitmap(file, true) != nullptr; });
    }
    Redraw();
}

void BrlMain::closeEvent(QCloseEvent* event)
{
    if (!m_model.CanDiscardDrawing()) {
        event->ignore();
        return;
    }
    event->accept();
    if (m_unloaded) {
        return;
    }
    m_unloaded = true;
    if (m_objectList != nullptr) {
        m_objectList->close();
    }
    QString section = WindowSection;
    if (QMdiSubWindow* subWindow = SubWindow()) {
        RUtils::SaveFormPosition(subWindow, section, true);
    }
    if (DesignerProgram* program = DesignerProgram::Current()) {
        program->ReleaseDesignWindow(this);
    }
}

void BrlMain::NewDesignWindow()
{
    DesignerProgram* program = DesignerProgram::Current();
    QMdiSubWindow* own = SubWindow();
    BrlMain* window = program ? program->NewDesignWindow(QString()) : nullptr;
    if (window == nullptr) {
        return;
    }
    QMdiSubWindow* added = window->SubWindow();
    if (own != nullptr && added != nullptr && !(own->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
        added->move(own->pos() + QPoint(Twips::ToPixelsX(300), Twips::ToPixelsY(300)));
    }
    program->ShowDesignWindow(*window);
}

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

void BrlMain::PageSetup(int tab)
{
    const bool confirmed = m_model.RecordEdit(
        QStringLiteral("Page Setup"), [this, tab] { return DesignerDialogs::CardSetup(m_model.Design(), tab, this); });
    if (!confirmed) {
        return;
    }
    if (m_model.Design().Sides() < 2) {
        m_model.SetCurrentSide(1);
    }
    m_model.SetSelection({});
    Redraw();
    LayOutCanvas();
    DoStatus();
}

void BrlMain::CardColourCommand()
{
    PageSetup(m_model.CurrentSide());
}

void BrlMain::PreciseControlCommand()
{
    m_canvas.DoPrecisionPlacement();
}

bool BrlMain::PrecisionControlDoModal(ShapeRList& elements, Layout& layout)
{
    return DesignerDialogs::PrecisionControl(elements, layout, this);
}

void BrlMain::OptionsCommand()
{
    DesignerDialogs::Options(this);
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

void BrlMain::NotesCommand()
{
    m_model.RecordEdit(QStringLiteral("Edit Notes"), [this] { return PageDialogs::EditNotes(m_model.Design(), this); });
    DoStatus();
}

void BrlMain::MifareCommand()
{
    MiFareSettings& settings = m_model.Design().MifareInfo();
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

void BrlMain::AboutBrinlay()
{
    About about(DesignerSettings::Program().VersionText, this);
    about.exec();
}

void BrlMain::SampleData()
{
    SampleDataEditor::EditSampleData(this);
    Redraw();
}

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

QString BrlMain::ChoosePicture(const QString& folder)
{
    // A folder that does not exist would be left as a typed name in the file box, and OK would
    // then look for a file of that name; the dialog starts in its own default folder instead.
    QFileDialog dialog(this, QStringLiteral("Load Picture"), QFileInfo(folder).isDir() ? folder : QString());
    dialog.setObjectName(QStringLiteral("PicLoader"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("All Image Files (*.bmp *.jpg *.jpeg *.gif *.png *.tif)"),
                           QStringLiteral("Windows Bitmaps (*.bmp)"), QStringLiteral("JPEGs (*.jpg *.jpeg)"),
                           QStringLiteral("GIFs (*.gif)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

void BrlMain::SelectAll()
{
    m_canvas.mSelectAll_Click();
}

void BrlMain::GridCommand()
{
    m_canvas.mGrid_Click();
}

void BrlMain::SnapGridCommand()
{
    m_canvas.mSnapGrid_Click();
}

void BrlMain::ZoomToFit()
{
    m_canvas.mZoomToFit_Click();
}

void BrlMain::SetStatusPanel(int panel, const QString& text)
{
    m_panels[panel - 1]->setText(text);
}

void BrlMain::SetPointerShape(int shape)
{
    m_view->SetPointerShape(shape);
}

void BrlMain::Beep()
{
    QApplication::beep();
}

void BrlMain::Form_Resize()
{
    LayOutCanvas();
}

void BrlMain::RefreshView(const QRect& area)
{
    m_view->update(area);
}

void BrlMain::RefreshRulers()
{
    m_topRuler->update();
    m_leftRuler->update();
}

void BrlMain::SelectModeIcon(const QString& button)
{
    for (const char* name : ToolButtons) {
        findChild<QAction*>(QString::fromLatin1(name))->setChecked(button == QLatin1String(name));
    }
    findChild<QAction*>(QStringLiteral("bPickColour"))->setChecked(button == QLatin1String("bPickColour"));
}

void BrlMain::OpenHelp(int document)
{
    HelpDocuments::Open(static_cast<HelpDocuments::Document>(document), DesignerSettings::Program().AppFolder,
                        [this](const QString& path) { return UTIL::ShellOpen(this, path); });
}

void BrlMain::BrinlayManual()
{
    OpenHelp(static_cast<int>(HelpDocuments::Document::Manual));
}

void BrlMain::Accessories()
{
    OpenHelp(static_cast<int>(HelpDocuments::Document::Accessories));
}

void BrlMain::HowToGetSupport()
{
    OpenHelp(static_cast<int>(HelpDocuments::Document::Support));
}

void BrlMain::HomePage()
{
    UTIL::ShellOpen(this, UTIL::OEMWebSite());
}

void BrlMain::PickColourCommand()
{
    // The click's own keys: Ctrl copies the first selected element's fill instead of picking.
    const Qt::KeyboardModifiers keys = QGuiApplication::keyboardModifiers();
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

void BrlMain::ObjectListCommand()
{
    if (m_objectList == nullptr) {
        ObjectListModel::Requests requests;
        requests.setSelected = [this](int tag, bool selected) {
            SetElementSelected(static_cast<qint16>(tag), selected);
        };
        requests.setFavoured = [this](int tag) { SetFavouredObject(static_cast<qint16>(tag)); };
        m_objectList = new ObjectLister(*this, std::move(requests), [this] { OnObjectListClosed(); });
    }
    m_objectList->show();
    DoStatus();
}

void BrlMain::OnObjectListClosed()
{
    m_objectList = nullptr;
}

void BrlMain::SetElementSelected(qint16 index, bool selected)
{
    m_canvas.SetElementSelected(index, selected);
}

void BrlMain::SetFavouredObject(qint16 index)
{
    m_canvas.SetFavouredObject(index);
}

void BrlMain::ShowColourTool(const QImage& picture, const QString& toolTip)
{
    QAction* fill = findChild<QAction*>(QStringLiteral("bFill"));
    fill->setIcon(QIcon(QPixmap::fromImage(picture)));
    fill->setToolTip(toolTip);
}

void BrlMain::ShowAlignTool(qint32 operation)
{
    QAction* align = findChild<QAction*>(QStringLiteral("bAlign"));
    align->setIcon(QIcon(QPixmap::fromImage(ToolPictures::AlignPicture(operation))));
    align->setToolTip(QString::fromLatin1(DesignCanvasModel::AlignButtons[operation].toolTip));
}

void BrlMain::ShowPalettes()
{
    if (m_palettes != nullptr) {
        m_palettes->Show();
    }
}

bool BrlMain::ChooseColour(qint32& colour)
{
    ColourPicker picker(this);
    picker.setObjectName(QStringLiteral("ColourPicker"));
    return picker.DoPick(colour);
}
