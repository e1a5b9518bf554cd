/*
 * Joins the document model, the canvas model and the Qt widgets of one design window. The
 * constructor builds the widgets and the message channel, and Load then fills them with content.
 * Mouse input goes from the views to the canvas model, which calls back through the CanvasWindow
 * overrides to repaint, set the pointer or write status text. The document model answers with
 * looks keyed by object name, and Apply puts them on the matching menus, actions and widgets.
 * Layout is computed in twips and converted to pixels at this boundary.
 */
#include "designer/program/BrlMain.h"

#include "controls/ColourPicker.h"
#include "designer/canvas/DesignView.h"
#include "designer/canvas/ObjectLister.h"
#include "designer/canvas/ToolPalettes.h"
#include "designer/canvas/ToolPictures.h"
#include "designer/documents/DesignerSettings.h"
#include "designer/documents/DesignerUtilities.h"
#include "designer/program/DesignerProgram.h"
#include "foundation/PlainText.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/RUtilsPlacement.h"
#include "foundation/Twips.h"
#include "foundation/UTILBranding.h"
#include "foundation/UTILShell.h"
#include "foundation/WindowPlacement.h"
#include "layout/Element.h"
#include "rendering/RClipboard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <stdexcept>

namespace {

// RestorePlacement reads this section and closeEvent writes it, so both must use the same name for
// a placement to come back.
const QString WindowSection = QStringLiteral("Window");
const QString RecentSection = QStringLiteral("Recent Files");
// Sizes of the canvas parts in pixels; the layout works in twips. A ruler's labels sit 10
// pixels above its inner edge.
constexpr int RulerPixels = 33;

// Either the program's own format or non-empty plain text is enough; DoStatus passes the answer to
// the model.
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
    // A name that matches neither program falls through to grey; the red bar is drawn only for the
    // exact name "NoConnection".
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

// Position and size are converted separately, so the width is scaled as a width and not derived
// from a converted right edge.
QRect ToPixels(const QRect& twips)
{
    return QRect(Twips::ToPixelsX(twips.left()), Twips::ToPixelsY(twips.top()), Twips::ToPixelsX(twips.width()),
                 Twips::ToPixelsY(twips.height()));
}

} // namespace

BrlMain::BrlMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("BrlMain"));
    statusBar()->setObjectName(QStringLiteral("Status"));
    for (int panel = 0; panel < 3; ++panel) {
        m_panels[panel] = PlainLabel(statusBar());
        m_panels[panel]->setObjectName(QStringLiteral("Panel%1").arg(panel + 1));
        // The first two panels keep at least 110 pixels and do not stretch; the third takes the
        // remaining width.
        m_panels[panel]->setMinimumWidth(panel < 2 ? 110 : 0);
        statusBar()->addWidget(m_panels[panel], panel < 2 ? 0 : 1);
    }
    // The order matters: DoStatus looks up actions and the page selector, so both must exist
    // before the clipboard signal below can call it.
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
    m_connectionPanel = PlainLabel(statusBar());
    m_connectionPanel->setObjectName(QStringLiteral("Panel4"));
    // A permanent widget stays at the right-hand end and is not covered by temporary status
    // messages.
    statusBar()->addPermanentWidget(m_connectionPanel);
    DesignChannel::Window window;
    // The design is fetched at each call, so the channel works on the layout the model holds at
    // that moment.
    window.design = [this]() -> Layout& { return m_model.Design(); };
    window.canDiscardQuiet = [this] { return m_model.CanDiscardDrawingQuiet(); };
    // Unlike the public LoadCardDesign, this also brings the window forward, and it does so even
    // when loading failed; the caller still gets the load's own result.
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
    // Creating a window and showing it are two steps. With no running program, or when no window
    // is made, nothing is shown and the answer is false.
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
        // A pixmap does not carry its name, so the name is kept as a property from which the
        // connection state can be read.
        m_connectionPanel->setProperty("picture", picture);
        m_connectionPanel->setToolTip(PlainToolTip(toolTip));
    };
    // The callbacks are moved into the channel, which the model then shares as its container.
    m_radio = std::make_shared<DesignChannel>(std::move(window));
    m_model.SetContainer(m_radio);
}

bool BrlMain::SendTagList(const TagList& request, TagList* reply)
{
    return m_radio->SendTagList(request, reply);
}

void BrlMain::BuildCanvas()
{
    m_canvasArea = new QWidget(this);
    m_canvasArea->setObjectName(QStringLiteral("CanvasArea"));
    using Event = DesignView::MouseEvent;
    // A ruler passes only its moves on, as the canvas's just outside its edge.
    const auto ruler = [this](const char* name, const QImage& (DesignCanvasModel::*picture)() const,
                              void (DesignCanvasModel::*move)(int, int, float, float)) {
        // The member pointers choose the ruler's picture and move handler, so both rulers share
        // this code; the picture is fetched through the canvas whenever the view asks for it.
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
    // The view passes on presses, moves and releases, whereas the rulers pass on moves alone.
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
    // Connected after the tabs are added, because adding the first tab already changes the current
    // index and would reach the canvas too early. Tab 0 is side 1 and tab 1 is side 2; index -1
    // means no tab.
    connect(m_pageSelector, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0) {
            m_canvas.PageSelector_Click(static_cast<qint16>(index + 1));
        }
    });
    // Both filters end in eventFilter: the area's reports resizes, the view's handles focus and
    // dropped files. The view gets drag events only because it accepts drops.
    m_canvasArea->installEventFilter(this);
    m_view->setAcceptDrops(true);
    m_view->installEventFilter(this);
    setCentralWidget(m_canvasArea);
}

// Runs once the constructor has made the widgets. The palettes are created before DoStatus so that
// their buttons are included in the first update, and the canvas is laid out before its select
// mode is set.
void BrlMain::Load()
{
    DesignerSettings& settings = DesignerSettings::Program();
    m_model.SetCurrentSide(1);
    m_canvas.Form_Load();
    m_palettes = new ToolPalettes(m_canvas, *this, *findChild<QToolBar*>(QStringLiteral("TopBar")));
    // The splash appears only while the program counts a single design window, so further windows
    // open without it.
    if (DesignerProgram* program = DesignerProgram::Current(); program && program->WindowCount() == 1) {
        program->ShowSplash();
    }
    m_model.LoadStartContent(settings.TemplatesFolder);
    m_model.SetLoadFolder(settings.DesignsFolder);
    SetTitle();
    m_radio->Attach(this);
    m_model.RecentList().Setup(RecentSection, RecentCapacity);
    UTIL::ReadOEMInfo();
    // The caption uses the OEM name, so the OEM information is read first.
    findChild<QAction*>(QStringLiteral("mHomePage"))->setText(UTIL::OEMName() + QStringLiteral(" on the web"));
    SetHighlevelMenuItems();
    // The recent list is set up above, before its entries are turned into menu looks.
    Apply(m_model.RecentLooks());
    DoStatus();
    LayOutCanvas();
    m_canvas.SelectMode();
}

// The current geometry is converted to twips because the stored placement uses that unit; the
// result returns to pixels before it is clamped to the area.
void BrlMain::RestorePlacement(QMdiSubWindow& subWindow)
{
    const QRect current(Twips::FromPixelsX(subWindow.x()), Twips::FromPixelsY(subWindow.y()),
                        Twips::FromPixelsX(subWindow.width()), Twips::FromPixelsY(subWindow.height()));
    const Utils::WindowPosition stored = Utils::ReadWindowPosition(WindowSection, current, 0);
    const QRect area = subWindow.mdiArea() ? subWindow.mdiArea()->viewport()->rect() : QRect();
    subWindow.setGeometry(WindowPlacement::Clamp(ToPixels(stored.twips), {area}));
    // Maximising comes after the geometry is set, so the sub-window has the stored rectangle to
    // return to when restored.
    if (stored.maximised) {
        subWindow.setWindowState(Qt::WindowMaximized);
    }
}

// The display is refreshed whether or not the file loaded, so it matches whatever the model now
// holds.
bool BrlMain::LoadCardDesign(const QString& fileName)
{
    const bool loaded = m_model.LoadCardDesign(fileName);
    ShowDocument();
    return loaded;
}

// The canvas is laid out before it is redrawn, so that the picture is made for the new part sizes.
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

// Brings commands, page tab, tick marks, palettes and object list into line with the models. It
// can be called before Load, when the palettes and the object list are still null and are skipped.
void BrlMain::DoStatus()
{
    Apply(m_model.DoStatus(PasteAvailable()));
    // Without the blocker, moving the tab from code would look like a user's click and call
    // PageSelector_Click. Side 1 selects tab 0.
    const QSignalBlocker blocker(m_pageSelector);
    m_pageSelector->setCurrentIndex(m_model.CurrentSide() - 1);
    findChild<QAction*>(QStringLiteral("mGrid"))->setChecked(m_canvas.ShowGrid());
    // The menu entry and the tool button are separate actions for one setting, so both are ticked
    // from the same value.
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

// Each key is an object name, searched for among all descendants. A field left unset in a look
// keeps the item's present state, so a caller can change the caption alone without touching
// enabled or visible.
void BrlMain::Apply(const BrlMainModel::Looks& looks)
{
    for (auto look = looks.cbegin(); look != looks.cend(); ++look) {
        QObject* item = findChild<QObject*>(look.key());
        if (item == nullptr) {
            // Looks applied before the unknown name stay in effect, as nothing is rolled back.
            throw std::logic_error("The design window has no item named " + look.key().toStdString());
        }
        const BrlMainModel::ItemLook& rule = look.value();
        if (auto* menu = qobject_cast<QMenu*>(item)) {
            // A menu's entry in its parent is drawn from its action; enabling or showing the QMenu
            // itself would act on the popup instead.
            item = menu->menuAction();
        }
        if (auto* action = qobject_cast<QAction*>(item)) {
            if (rule.enabled) {
                // The property outranks the model: a command marked alwaysDisabled stays disabled
                // even when the look says enabled.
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
            // Plain widgets take only the enabled and visible fields; a caption or tooltip in the
            // look has no effect on them.
            if (rule.enabled) {
                widget->setEnabled(*rule.enabled);
            }
            if (rule.visible) {
                widget->setVisible(*rule.visible);
            }
        }
    }
}

// Gathers the sizes in twips, lets the model divide the area, then places the parts in pixels.
// Load, ShowDocument, Form_Resize and a resize of the canvas area all come through here.
void BrlMain::LayOutCanvas()
{
    BrlMainModel::PartSizes sizes;
    sizes.rulerThickness = static_cast<int>(Twips::FromPixelsX(RulerPixels));
    // Size hints are used instead of current sizes, which this method is itself about to set.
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
    // Takes the pixel sizes the widgets have just been given, so it must follow the setGeometry
    // calls; the scroll bar test below in turn needs the canvas's updated view rectangle.
    m_canvas.SetSizes(m_view->size(), m_topRuler->height(), m_leftRuler->width(), DesignerSettings::Program().AutoSize);
    const BrlMainModel::Scrolling scrolling = m_model.ScrollBarsEnabled(m_canvas.ViewRect());
    m_hScroll->setEnabled(scrolling.horizontal);
    m_vScroll->setEnabled(scrolling.vertical);
}

// Returning true stops an event from reaching the view. Drag and drop events end here, while
// resizes and mouse presses continue to their widget after the extra work.
bool BrlMain::eventFilter(QObject* watched, QEvent* event)
{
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
            // The cast also serves DragEnter, because QDragEnterEvent derives from QDragMoveEvent.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            // Two conditions must hold: every item is a local file, and the source permits
            // copying. A source that offers only a move is refused.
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
            // The action is set to copy so that the source does not treat the drop as a move and
            // remove its files.
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            DropFiles(files, drop->position());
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

// The frame's sub-window becomes this window's parent once it is placed there; before that, or
// when used alone, the result is null and callers must check it.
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
        // One foreign item rejects the whole drop: two local files and a web address give an empty
        // list. The drag test and the drop share this method, so the pointer shown while dragging
        // agrees with the outcome.
        if (!url.isLocalFile()) {
            return {};
        }
        files.append(url.toLocalFile());
    }
    return files;
}

// The model sorts the files into a plan. A design to load here takes precedence and ends the
// method, so new windows and pictures are handled only when there is none.
void BrlMain::DropFiles(const QStringList& files, QPointF at)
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
    for (const QString& file : plan.pictures) {
        // Each picture is recorded separately under the same caption, so three pictures make three
        // calls. The lambda reports whether a bitmap was really placed, and all of them use the
        // same drop point in view pixels.
        m_model.RecordEdit(QStringLiteral("Add Bitmap"),
                           [&] { return m_canvas.DropBitmap(file, float(at.x()), float(at.y())) != nullptr; });
    }
    Redraw();
}

void BrlMain::closeEvent(QCloseEvent* event)
{
    // Refusing here keeps the window open and leaves everything untouched, since the clean-up
    // happens only after the event is accepted.
    if (!m_model.CanDiscardDrawing()) {
        event->ignore();
        return;
    }
    event->accept();
    // A close can arrive more than once; the flag makes the clean-up below run a single time.
    if (m_unloaded) {
        return;
    }
    m_unloaded = true;
    if (m_objectList != nullptr) {
        m_objectList->close();
    }
    QString section = WindowSection;
    if (QMdiSubWindow* subWindow = SubWindow()) {
        // The placement is saved while the sub-window is still there, before the program is told
        // to release this window.
        RUtils::SaveFormPosition(subWindow, section, true);
    }
    if (DesignerProgram* program = DesignerProgram::Current()) {
        program->ReleaseDesignWindow(this);
    }
}

// Panels are numbered from 1 to 3, so panel 1 is m_panels[0]; the connection panel is held apart
// and is not reached by this method.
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

// Schedules a repaint of the area, in the view's own pixels, instead of painting at once; Qt may
// merge several requests into one.
void BrlMain::RefreshView(const QRect& area)
{
    m_view->update(area);
}

void BrlMain::RefreshRulers()
{
    m_topRuler->update();
    m_leftRuler->update();
}

// Every button is set by comparing names, so choosing one also releases the others. The colour
// picker is handled separately because ToolButtons does not list it.
void BrlMain::SelectModeIcon(const QString& button)
{
    for (const char* name : ToolButtons) {
        findChild<QAction*>(QString::fromLatin1(name))->setChecked(button == QLatin1String(name));
    }
    findChild<QAction*>(QStringLiteral("bPickColour"))->setChecked(button == QLatin1String("bPickColour"));
}

void BrlMain::OnObjectListClosed()
{
    // DoStatus refreshes the list through this pointer, so clearing it stops calls to a closed
    // window.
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

// The operation picks both the picture and the tooltip, and it must be a valid index into
// AlignButtons because it is used unchecked.
void BrlMain::ShowAlignTool(qint32 operation)
{
    QAction* align = findChild<QAction*>(QStringLiteral("bAlign"));
    align->setIcon(QIcon(QPixmap::fromImage(ToolPictures::AlignPicture(operation))));
    align->setToolTip(QString::fromLatin1(DesignCanvasModel::AlignButtons[operation].toolTip));
}

// Does nothing before Load has created the palettes.
void BrlMain::ShowPalettes()
{
    if (m_palettes != nullptr) {
        m_palettes->Show();
    }
}

// The picker lives on the stack and is gone on return; the colour is passed by reference, and the
// result is the picker's own answer.
bool BrlMain::ChooseColour(qint32& colour)
{
    ColourPicker picker(this);
    picker.setObjectName(QStringLiteral("ColourPicker"));
    return picker.DoPick(colour);
}
