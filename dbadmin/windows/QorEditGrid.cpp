/*
 * Puts the grid model on the screen and carries input back to it. The model's signals drive the
 * output: Redrawn sets the scroll bars and schedules paintEvent, EditorChanged lays a child editor
 * over the cell. Typing, picks, clicks, wheel turns and focus loss go the other way, into calls on
 * the model. Positions and sizes pass between the two in twips and become pixels for Qt's calls.
 * Drags are offered to the host as signals and take the effect it leaves.
 */
#include "dbadmin/windows/QorEditGrid.h"

#include "controls/BuiltInPictures.h"
#include "controls/ControlColours.h"
#include "controls/RButton.h"
#include "controls/TwipsRect.h"
#include "dbadmin/windows/HBigScroller.h"
#include "dbadmin/windows/RCheckbox.h"
#include "foundation/Twips.h"

#include <QAction>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <limits>
#include <memory>

namespace {

constexpr int IconSide = 16;

// The current-row marker: a small black triangle pointing right.
QPixmap CurrentRowPicture()
{
    QPixmap picture(IconSide, IconSide);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const QPoint corners[] = {QPoint(5, 3), QPoint(10, 8), QPoint(5, 13)};
    painter.drawPolygon(corners, 3);
    return picture;
}

QColor Colour(qint32 value)
{
    return ControlColours::ToQColor(value);
}

// Hides the child as well as naming it: the editors and the vertical bar stay out of sight until
// ShowEditor or ShowScrollBars shows them. The horizontal bar is made without this and is placed
// and shown by resizeEvent.
template <typename Widget> Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->hide();
    return widget;
}

} // namespace

QorEditGrid::QorEditGrid(QorEditGridModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_editor(Named(new QLineEdit(this), "Editor")),
      m_combo(Named(new QComboBox(this), "Combo")), m_check(Named(new RCheckbox(this), "Check")),
      m_ellipsis(Named(new RButton(this, RButton::Build::AdministrationTool), "Elipsis")),
      m_vscr(Named(new QScrollBar(Qt::Vertical, this), "VScr")), m_hscr(new HBigScroller(model.HScr(), this)),
      m_currentIcon(CurrentRowPicture())
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    setFont(font);
    m_hscr->setObjectName(QStringLiteral("HScr"));
    // One and a quarter times the height of a text line, so it has to come after setFont. At 96
    // dpi a pixel is 15 twips: a font 13 pixels high gives 195 twips, times 1.25 is 243.75, stored
    // as 244.
    m_model.SetHeaderHeight(static_cast<qint32>(RoundHalfEven(Twips::FromPixelsY(fontMetrics().height()) * 1.25)));
    m_check->SetBackColor(ControlColours::ButtonFace);
    m_ellipsis->SetDotNet(true);
    m_ellipsis->SetPicture(BuiltInPictures::Ellipsis());
    m_vscr->setMinimum(0);
    // The bar's value is the visible number of the top row: a click on the track moves one row.
    m_vscr->setSingleStep(1);
    m_vscr->setFocusPolicy(Qt::NoFocus);
    setAcceptDrops(true);
    setMouseTracking(true);
    // The filter catches Escape in the text box and the loss of focus in all three editors; see
    // eventFilter.
    for (QWidget* editor : std::initializer_list<QWidget*>{m_editor, m_combo, m_check})
        editor->installEventFilter(this);
    // Lets the model ask for text widths in twips. The metrics are taken anew at each call, so a
    // change of the grid's font counts from the next measurement.
    m_model.SetTextMeasure([this](const QString& text) {
        return static_cast<qint32>(Twips::FromPixelsX(fontMetrics().horizontalAdvance(text)));
    });
    // NULL is written only by this command, so that the word itself can be typed.
    auto* setNull = new QAction(QStringLiteral("Set to NULL"), m_editor);
    setNull->setObjectName(QStringLiteral("SetToNull"));
    setNull->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    // Ctrl+0 acts only while the text box itself has the focus, so it cannot clear a cell from
    // elsewhere in the window.
    setNull->setShortcutContext(Qt::WidgetShortcut);
    m_editor->addAction(setNull);
    m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(setNull, &QAction::triggered, this, [this] { m_model.SetCellToNull(); });
    connect(m_editor, &QWidget::customContextMenuRequested, this, [this, setNull](const QPoint& at) {
        // The caller owns the standard menu, hence the unique_ptr. The added action belongs to the
        // text box and outlives each menu, as addAction does not take it over.
        std::unique_ptr<QMenu> menu(m_editor->createStandardContextMenu());
        menu->addSeparator();
        menu->addAction(setNull);
        menu->exec(m_editor->mapToGlobal(at));
    });
    setAutoFillBackground(false);
    // Qt no longer clears the surface before painting, so paintEvent must cover the whole
    // rectangle; it starts by filling it with the background. An area left unpainted would show
    // stale pixels.
    setAttribute(Qt::WA_OpaquePaintEvent);

    // The bars are set at once, while update only schedules the painting, so several Redrawn
    // signals in a row can end in one paintEvent.
    connect(&m_model, &QorEditGridModel::Redrawn, this, [this] {
        ShowScrollBars();
        update();
    });
    connect(&m_model, &QorEditGridModel::EditorChanged, this, &QorEditGrid::ShowEditor);
    connect(&m_model, &QorEditGridModel::EditorTextChanged, this, [this] {
        m_editor->setText(m_model.CurrentEditor().text);
        m_editor->setPlaceholderText(m_model.CurrentEditor().null ? QStringLiteral("NULL") : QString());
    });
    // The answer travels back through the fileName reference, so the slot has to run during the
    // emit. A cancelled dialog gives an empty name and leaves fileName as the model passed it.
    connect(&m_model, &QorEditGridModel::BrowseForFile, this,
            [this](const QString& folder, const QString& filter, const QString& title, QString& fileName) {
                const QString chosen = QFileDialog::getOpenFileName(this, title, folder, filter);
                if (!chosen.isEmpty())
                    fileName = chosen;
            });
    // textEdited fires for the user's typing only. With textChanged, the setText calls here and in
    // ShowEditor would come back to the model as if they had been typed.
    connect(m_editor, &QLineEdit::textEdited, this, [this](const QString& text) { m_model.SetEditorText(text); });
    connect(m_editor, &QLineEdit::returnPressed, this, [this] { m_model.NextCell(); });
    connect(m_combo, &QComboBox::currentIndexChanged, this, [this](int index) { m_model.SetListSelection(index); });
    connect(m_check, &RCheckbox::CheckedChanged, this, [this](bool checked) { m_model.SetEditorChecked(checked); });
    connect(m_ellipsis, &RButton::Click, this, [this] { m_model.EllipsisPressed(); });
    connect(m_vscr, &QScrollBar::valueChanged, this, [this](int value) { m_model.VerticalScrolled(value); });
}

QSize QorEditGrid::sizeHint() const
{
    return QSize(400, 300);
}

void QorEditGrid::resizeEvent(QResizeEvent*)
{
    const int header = Twips::ToPixelsY(m_model.HeaderHeight());
    const int hscrHeight = m_hscr->sizeHint().height();
    const int vscrWidth = m_vscr->sizeHint().width();
    // The vertical bar runs from under the header down to the horizontal bar. In a window lower
    // than those two together the difference is negative, and the bar gets height 0.
    m_vscr->setGeometry(width() - vscrWidth, header, vscrWidth, std::max(0, height() - header - hscrHeight));
    m_hscr->setGeometry(0, height() - hscrHeight, width() - vscrWidth, hscrHeight);
    m_hscr->show();
    // The bars' sizes are handed over before the grid's own, so that Resize runs with the current
    // ones.
    m_model.SetScrollBarSizes(static_cast<qint32>(Twips::FromPixelsX(vscrWidth)),
                              static_cast<qint32>(Twips::FromPixelsY(hscrHeight)));
    m_model.Resize(static_cast<qint32>(Twips::FromPixelsX(width())), static_cast<qint32>(Twips::FromPixelsY(height())));
}

void QorEditGrid::ShowScrollBars()
{
    // Setting the maximum can clamp the value and emit valueChanged, which would reach the model
    // as a scroll by the user. The maximum goes before the value because setValue is clamped too:
    // with an old maximum of 10, a top row of 25 would end up at 10.
    const QSignalBlocker quiet(m_vscr);
    m_vscr->setMaximum(m_model.VScrMax());
    // One row an arrow click, a screenful a page click; the thumb stands at the top row.
    m_vscr->setPageStep(std::max(1, m_model.RowCapacity()));
    m_vscr->setValue(m_model.TopVisibleIndex());
    m_vscr->setVisible(m_model.VScrVisible());
}

// Shows the one editor the model has open, or none, and fills it from the model. Visibility is
// settled first: setFocus takes effect at once only on a visible widget, and an editor being
// hidden is no longer visible when its focus loss reaches eventFilter.
void QorEditGrid::ShowEditor()
{
    const QorEditGridModel::Editor& editor = m_model.CurrentEditor();
    using Kind = QorEditGridModel::EditorKind;
    m_editor->setVisible(editor.kind == Kind::Text);
    m_combo->setVisible(editor.kind == Kind::List);
    m_check->setVisible(editor.kind == Kind::Check);
    m_ellipsis->setVisible(editor.ellipsis);
    const QRect place = TwipsRect::ToPixels(editor.place);
    switch (editor.kind) {
    // With a column limit of 10 and a stored text of 14 characters the box gets a limit of 14;
    // with a column limit of 0 it gets the largest int. The limit must be set before the text.
    case Kind::Text:
        // No limit but the column's, and never below the text it opens with: a box cuts what it
        // is given past its limit, and the cut text would then be stored at the first keystroke.
        m_editor->setMaxLength(editor.maxLength > 0 ? int(qMax<qsizetype>(editor.maxLength, editor.text.size()))
                                                    : std::numeric_limits<int>::max());
        m_editor->setText(editor.text);
        m_editor->setPlaceholderText(editor.null ? QStringLiteral("NULL") : QString());
        m_editor->setGeometry(place);
        m_editor->setCursorPosition(int(editor.text.size()));
        m_editor->setFocus();
        m_ellipsis->setGeometry(TwipsRect::ToPixels(editor.ellipsisPlace));
        break;
    case Kind::List: {
        // clear, addItems and setCurrentIndex each can change the current index. Unblocked, clear
        // would report -1 and addItems 0 to SetListSelection before the cell's own entry is
        // selected.
        const QSignalBlocker quiet(m_combo);
        m_combo->clear();
        m_combo->addItems(editor.entries);
        m_combo->setCurrentIndex(editor.selected);
        m_combo->setGeometry(place);
        m_combo->setFocus();
        break;
    }
    case Kind::Check: {
        // As with the list, showing the stored state must not arrive at the model as a click by
        // the user.
        const QSignalBlocker quiet(m_check);
        m_check->SetChecked(editor.checked);
        m_check->setGeometry(place);
        m_check->setFocus();
        break;
    }
    case Kind::None:
        break;
    }
}

// Acts only on a left press in the header, where it may begin the widening of a column. A press on
// a cell does nothing here; cells are reported to the model on release.
void QorEditGrid::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    if (event->button() != Qt::LeftButton || Twips::FromPixelsY(at.y()) >= m_model.HeaderHeight())
        return;
    // A column's right edge in the header is dragged to widen or narrow it.
    m_widening = m_model.ColumnEdgeAt(Twips::FromPixelsX(at.x()), Twips::FromPixelsX(3));
    if (m_widening > 0) {
        // Width and pointer position are kept from the start of the drag, and each move is
        // reckoned from them. Adding up the moves one by one would pile up rounding errors.
        m_wideningFrom = m_model.ColList().Items(m_widening)->Width;
        m_wideningX = at.toPoint().x();
    }
}

void QorEditGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    if (m_widening > 0) {
        // At 15 twips a pixel, a column of 1500 twips dragged 20 pixels to the right becomes 1500
        // + 300 = 1800; dragged back to the start it is 1500 again.
        m_model.SetColumnWidth(m_widening, m_wideningFrom +
                                               static_cast<qint32>(Twips::FromPixelsX(at.toPoint().x() - m_wideningX)));
        return;
    }
    // Moves without a pressed button arrive because the constructor turned mouse tracking on. The
    // edge is sought within the same 3 pixels as in mousePressEvent, so the split cursor shows
    // just where a drag would start.
    const bool onEdge = Twips::FromPixelsY(at.y()) < m_model.HeaderHeight() &&
                        m_model.ColumnEdgeAt(Twips::FromPixelsX(at.x()), Twips::FromPixelsX(3)) > 0;
    setCursor(onEdge ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void QorEditGrid::wheelEvent(QWheelEvent* event)
{
    // A wheel notch is 120 units, and dividing a QPoint rounds to the nearest whole: a delta of 40
    // gives 0 and is passed over, 60 already counts as 1.
    const QPoint notches = event->angleDelta() / 120;
    const bool sideways = notches.x() != 0 || event->modifiers() & Qt::ShiftModifier;
    const int steps = notches.x() != 0 ? notches.x() : notches.y();
    if (steps == 0)
        return;
    // Turning the wheel away from the user is positive and must lead back to earlier rows, hence
    // the minus signs. One notch towards the user gives -1 and moves the bar 3 rows on; setValue
    // keeps within the bar's range, and its valueChanged tells the model. A turn with Shift steps
    // columns instead.
    if (sideways)
        m_model.StepColumns(-steps);
    else if (m_vscr->isVisible())
        m_vscr->setValue(m_vscr->value() - 3 * steps);
    event->accept();
}

void QorEditGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // The release that ends a widening stops here; otherwise the model would also take it as a
    // click on the header.
    if (m_widening > 0) {
        m_widening = 0;
        return;
    }
    m_model.MouseUp(Twips::FromPixelsX(event->position().toPoint().x()),
                    Twips::FromPixelsY(event->position().toPoint().y()));
}

// Escape in the text box goes to the model and no further. The visibility test for focus loss
// leaves out an editor that ShowEditor is just hiding: the model has already moved on from that
// cell, and a commit then would come from within its own change.
bool QorEditGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        m_model.EscapePressed();
        return true;
    }
    // A typed value is written whenever the editor loses the focus, for whatever reason (Tab, a
    // click elsewhere, another window), but not for its own drop-down or context menu.
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
        static_cast<QWidget*>(watched)->isVisible())
        m_model.CommitOpenCell();
    return QWidget::eventFilter(watched, event);
}

void QorEditGrid::DrawText(QPainter& painter, const QString& text, double x, double y, double width, double height,
                           bool centred) const
{
    // Measured in the grid's font; never clipped, so long text runs on under the next cell. Only
    // the part that can show before the grid's right edge is laid out, since a cell may hold
    // millions of characters: each shown character takes a pixel at least.
    const QFontMetricsF metrics(font());
    // In a grid 400 pixels wide, text starting at pixel 300 has room for 101 characters. A start
    // beyond the right edge still leaves 1, so the index room - 1 below is never negative.
    const qsizetype room = qMax(0, this->width() - Twips::ToPixelsX(x)) + 1;
    QString shown = text;
    if (shown.size() > room)
        shown.truncate(shown.at(room - 1).isHighSurrogate() ? room - 1 : room);
    const double textWidth = Twips::FromPixelsX(qRound(metrics.horizontalAdvance(shown)));
    const double textHeight = Twips::FromPixelsY(qRound(metrics.height()));
    // Centred text of 900 twips in a width of 1500 starts 300 twips in; other text starts 3 pixels
    // from x. Centred text wider than its space begins left of x.
    const double left = centred ? x + (width - textWidth) / 2 : x + 3 * m_model.PixelWidth();
    const double top = y + (height - textHeight) / 2;
    // drawText takes the baseline, not the top of the text, so the ascent is added.
    painter.drawText(QPointF(Twips::ToPixelsX(left), Twips::ToPixelsY(top) + metrics.ascent()), shown);
}

// Paints from back to front: background, header and gutter, outlines, column captions and lines,
// then the rows. Later steps cover earlier ones, so the order is part of the picture.
void QorEditGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    const double w = m_model.Width();
    const double h = m_model.Height();
    const double header = m_model.HeaderHeight();
    const double rowHeight = m_model.RowHeight();
    const double pw = m_model.PixelWidth();
    const double ph = m_model.PixelHeight();
    const double gutter = QorEditGridModel::GutterWidth;
    // Rectangles take in both corners, as the grid's drawing has always counted them: the white
    // band keeps its row under the frame's outline, and cells keep their edges clear of the lines.
    const auto corners = [](double left, double top, double right, double bottom) {
        return QRect(QPoint(Twips::ToPixelsX(left), Twips::ToPixelsY(top)),
                     QPoint(Twips::ToPixelsX(right), Twips::ToPixelsY(bottom)));
    };
    const auto fill = [&](double left, double top, double right, double bottom, const QColor& colour) {
        painter.fillRect(corners(left, top, right, bottom), colour);
    };
    const auto outline = [&](double right, double bottom, const QColor& colour) {
        painter.setPen(colour);
        painter.setBrush(Qt::NoBrush);
        const QRect edges = corners(0, 0, right, bottom);
        // drawRect with a one-pixel pen covers one pixel more than the rectangle's size each way.
        // Corners at 0 and 100 make a QRect 101 wide, and drawing it as 100 wide puts the right
        // line on pixel 100.
        painter.drawRect(QRect(edges.topLeft(), QSize(edges.width() - 1, edges.height() - 1)));
    };
    const auto line = [&](double x1, double y1, double x2, double y2, const QColor& colour) {
        painter.setPen(colour);
        painter.drawLine(Twips::ToPixelsX(x1), Twips::ToPixelsY(y1), Twips::ToPixelsX(x2), Twips::ToPixelsY(y2));
    };
    const QColor background = Colour(ControlColours::WindowBackground);
    const QColor face = Colour(ControlColours::ButtonFace);
    const QColor shadow = Colour(ControlColours::ButtonShadow);

    painter.fillRect(rect(), background);
    fill(0, 0, w, header, face);
    // With both corners counted, pixel rows 0 and 1 turn white; the header's outline then blackens
    // row 0 and leaves row 1 as a highlight.
    fill(0, 0, w, ph, Qt::white);
    fill(0, header, gutter, h, face);
    outline(gutter, h, Qt::black);
    outline(w, header, Qt::black);
    outline(w, h, shadow);

    QorEditGridColumnList& columns = m_model.ColList();
    // Scrolled columns pass under the columns that stay in view.
    const QRect scrolledArea(QPoint(Twips::ToPixelsX(gutter + m_model.FrozenWidth()), 0), rect().bottomRight());
    // Columns numbered up to FrozenColumns are painted without a clip; later ones are confined to
    // the area right of the gutter and the frozen columns. setClipRect switches clipping on again
    // after a setClipping(false).
    const auto clipFor = [&](int c) {
        if (c > m_model.FrozenColumns())
            painter.setClipRect(scrolledArea);
        else
            painter.setClipping(false);
    };
    QFont nullFont = font();
    nullFont.setItalic(true);
    for (int c : m_model.VisibleColumns()) {
        clipFor(c);
        const QorEditGridColumn& column = *columns.Items(c);
        const double x = m_model.ColumnX(column);
        painter.setPen(palette().color(QPalette::WindowText));
        DrawText(painter, column.Name, x, 0, column.Width, header, true);
        line(x, 0, x, h, shadow);
        line(x + column.Width, 0, x + column.Width, h, shadow);
    }
    for (const QorEditGridModel::DrawnLine& drawn : m_model.DrawnLines()) {
        double y = drawn.top;
        for (int c : m_model.VisibleColumns()) {
            clipFor(c);
            const QorEditGridColumn& column = *columns.Items(c);
            const double x = m_model.ColumnX(column) + pw;
            // Clears the cell before drawing it, which also wipes away text that ran over from a
            // cell painted earlier. x is already one pixel inside: for a column at 600 twips, 1500
            // wide, with 15-twip pixels, the fill goes from 615 to 2085 and spares the lines at
            // 600 and 2100.
            fill(x, y + ph, x + column.Width - 2 * pw, y + rowHeight - ph, background);
            if (column.ColumnType == QorEditGridColumn::Check) {
                // The editor's check box widget serves as the brush for each check cell, taking
                // the state from the model and not from the editor.
                m_check->DrawEx(painter, false, m_model.CellChecked(drawn.position, c), false, QString(), x,
                                y + 3 * ph);
            } else if (m_model.CellIsNull(drawn.position, c)) {
                // NULL is not a text: grey and slanted, unlike a cell that holds the word.
                painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
                painter.setFont(nullFont);
                DrawText(painter, QStringLiteral("NULL"), x, y, column.Width, rowHeight, false);
                // Back to the upright font, or the cells painted next would be slanted as well.
                painter.setFont(font());
            } else {
                painter.setPen(palette().color(QPalette::WindowText));
                DrawText(painter, m_model.CellText(drawn.position, c), x, y, column.Width, rowHeight, false);
            }
        }
        // The last column may have left the clip on, which would cut off the gutter's marks and
        // the row line below.
        painter.setClipping(false);
        line(pw, y + ph, gutter, y + ph, Qt::white);
        line(pw, y + ph, pw, y + ph + rowHeight, Qt::white);
        if (drawn.position == m_model.CurrentRowIndex())
            PaintPicture(painter, m_currentIcon, 2 * pw, y + 2 * ph);
        // Moved on before the lines are drawn, so that they lie at the row's bottom edge, which is
        // the top of the next row.
        y += rowHeight;
        line(0, y, gutter, y, Qt::black);
        line(gutter, y, w, y, shadow);
    }
}

// Twips become pixels here, so at 15 twips a pixel an x2 of 30 starts the source 2 pixels in.
// Sizes left out fall back in two steps: the source takes the picture's size, the target the
// source's, so a part given without a target size is drawn unstretched.
void QorEditGrid::PaintPicture(QPainter& surface, const QPixmap& picture, double x1, double y1, const PictureArea& area)
{
    const QRectF source(area.x2 ? Twips::ToPixelsX(*area.x2) : 0, area.y2 ? Twips::ToPixelsY(*area.y2) : 0,
                        area.width2 ? Twips::ToPixelsX(*area.width2) : picture.width(),
                        area.height2 ? Twips::ToPixelsY(*area.height2) : picture.height());
    const QRectF target(Twips::ToPixelsX(x1), Twips::ToPixelsY(y1),
                        area.width1 ? Twips::ToPixelsX(*area.width1) : source.width(),
                        area.height1 ? Twips::ToPixelsY(*area.height1) : source.height());
    // The painter belongs to the caller, so the mode found is put back after the drawing.
    const QPainter::CompositionMode mode = surface.compositionMode();
    if (area.opcode)
        surface.setCompositionMode(*area.opcode);
    surface.drawPixmap(target, picture, source);
    surface.setCompositionMode(mode);
}

namespace {

// The mask drops higher bits: Qt's TargetMoveAction, 0x8002, comes out as 2, a plain move.
qint32 EffectOf(Qt::DropActions actions)
{
    // Qt's copy, move and link actions carry the same bits as the drop effects.
    return qint32(actions & (Qt::CopyAction | Qt::MoveAction | Qt::LinkAction));
}

// The one action a drop effect stands for, moving before copying before linking.
Qt::DropAction ActionOf(qint32 effect)
{
    // An effect of 3, copy and move together, becomes a move. Link is what remains when neither
    // bit is set, so 0 has to be dealt with before the call, as PassOnDrag does.
    if (effect & Qt::MoveAction)
        return Qt::MoveAction;
    return effect & Qt::CopyAction ? Qt::CopyAction : Qt::LinkAction;
}

// Left and middle together give 1 + 4 = 5.
qint16 ButtonsOf(Qt::MouseButtons buttons)
{
    return qint16((buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
                  (buttons & Qt::MiddleButton ? 4 : 0));
}

// Qt keeps the modifiers in high bits, so they are mapped one by one: Shift with Ctrl gives 3.
qint16 ShiftOf(Qt::KeyboardModifiers modifiers)
{
    return qint16((modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
                  (modifiers & Qt::AltModifier ? 4 : 0));
}

} // namespace

void QorEditGrid::dragEnterEvent(QDragEnterEvent* event)
{
    // Entering is a first drag-over: the host decides whether the grid takes the drag.
    dragMoveEvent(event);
}

void QorEditGrid::dragMoveEvent(QDragMoveEvent* event)
{
    PassOnDrag(*event, false);
}

void QorEditGrid::dropEvent(QDropEvent* event)
{
    PassOnDrag(*event, true);
}

// The effect starts as all actions the source allows and goes to the host by reference; it is read
// right after the emit, so the host's slot must be connected directly. If a source offers copy and
// move (3) and the host leaves 1, the drag becomes a copy. If no slot changes it, ActionOf picks
// from what was offered.
void QorEditGrid::PassOnDrag(QDropEvent& event, bool dropped)
{
    qint32 effect = EffectOf(event.possibleActions());
    const auto signal = dropped ? &QorEditGrid::OLEDragDrop : &QorEditGrid::OLEDragOver;
    emit(this->*signal)(event.mimeData(), effect, ButtonsOf(event.buttons()), ShiftOf(event.modifiers()),
                        Twips::FromPixelsX(event.position().x()), Twips::FromPixelsY(event.position().y()));
    if (effect == 0) {
        event.ignore();
        return;
    }
    // The action is set first and then accepted with accept; acceptProposedAction would put Qt's
    // proposed action back in place of the host's.
    event.setDropAction(ActionOf(effect));
    event.accept();
}
