/*
 * Draws a grid of names and values and lets the user edit one row at a time with child editors
 * laid over its value cell. The model holds the rows and the editing state, a second member holds
 * the editors, and this class moves data between the two. EditRow is the way into a row: it stores
 * the open editor's text, brings the row into view and opens its editor. Keys, clicks, scrolling
 * and focus changes lead there or to StoreEditedValue. After rows change, Redraw has to run before
 * tops, memo boxes and painting agree with the model again.
 */
#include "controls/PropertyViewer.h"

#include "controls/ControlColours.h"
#include "controls/PropertyGridRules.h"
#include "controls/TwipsRect.h"

#include "foundation/LbxError.h"
#include "foundation/Twips.h"
#include "foundation/UTILControls.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QtMath>

namespace {

constexpr int InvalidPropertyValue = 380;
constexpr qint16 DateMaxLen = 10;
constexpr qint16 YesNoMaxLen = 3;
constexpr qint16 IntMaxLen = 5;
constexpr qint16 PathMaxLen = 128;

QFont GridFont()
{
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    font.setPointSizeF(8.25);
    return font;
}

int PxX(double twips)
{
    return Twips::ToPixelsX(twips);
}

int PxY(double twips)
{
    return Twips::ToPixelsY(twips);
}

double TwX(int pixels)
{
    return Twips::FromPixelsX(pixels);
}

double TwY(int pixels)
{
    return Twips::FromPixelsY(pixels);
}

// One pixel in twips, rounded.
qint32 PixelX()
{
    return static_cast<qint32>(RoundHalfEven(Twips::PerPixelX()));
}

qint32 PixelY()
{
    return static_cast<qint32>(RoundHalfEven(Twips::PerPixelY()));
}

// The standard row height: the text height of "|g" and 120 twips.
qint32 StandardRowHeight()
{
    return static_cast<qint32>(RoundHalfEven(TwY(QFontMetrics(GridFont()).height()) + 120));
}

bool IsTypedCharacter(QChar character)
{
    return character == QLatin1Char('\b') || (character.unicode() >= 0x20 && character.unicode() != 0x7F);
}

} // namespace

PropertyViewer::PropertyViewer(QWidget* parent, Build build)
    : QWidget(parent), m_model(StandardRowHeight()), m_editors(this, this), m_build(build)
{
    setFont(GridFont());
    setMouseTracking(true);
    m_editors.EditBox()->resize(m_editors.EditBox()->width(), PxY(m_model.RowHeight()));
    // The bar's left edge marks the end of the value column in ValueRight, so a bar that is out of
    // use stands at the right edge.
    m_editors.VScroll()->move(width(), 0);

    connect(m_editors.YesNoCombo(), &QComboBox::currentIndexChanged, this, &PropertyViewer::OnYesNoChanged);
    QScrollBar* scroll = m_editors.VScroll();
    // A drag reaches OnScroll through sliderMoved and its end through sliderReleased; valueChanged
    // covers arrows, paging and setValue, and skips the steps of a drag so that they are not
    // handled twice.
    connect(scroll, &QScrollBar::sliderMoved, this, [this] { OnScroll(true); });
    connect(scroll, &QScrollBar::sliderReleased, this, [this] { OnScroll(false); });
    connect(scroll, &QScrollBar::valueChanged, this, [this, scroll] {
        if (!scroll->isSliderDown()) {
            OnScroll(false);
        }
    });
    connect(m_editors.Elipsis(), &QToolButton::clicked, this, [this] {
        const FieldType type = m_model.Row(m_model.EditingRow()).Type;
        if (type == FieldType::File) {
            PickFile();
        } else if (type == FieldType::Dir) {
            IsDesigner() ? PickFolder() : TakeTypedFolder();
        } else {
            return;
        }
        // Reopening the row stores the text box once more, so the pickers leave their result in
        // the box first.
        EditRow(m_model.EditingRow());
    });
    connect(m_editors.ExpandButton(), &QToolButton::clicked, this, [this] {
        // Date rows have no chooser; only custom rows act.
        if (m_model.Row(m_model.EditingRow()).Type == FieldType::Custom) {
            ExpandCustom();
            EditRow(m_model.EditingRow());
        }
    });
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, &PropertyViewer::OnFocusChanged);
}

PropertyViewer::~PropertyViewer()
{
    // The editors give up the focus as they are destroyed, after this object's own members.
    disconnect(m_focusWatch);
}

// Measures the name with its colon so that the name column can widen to it, then stores the first
// value. Nothing is laid out here: the row gets its top at the next Redraw.
qint16 PropertyViewer::AddField(const QString& name, FieldType type, qint16 maxLen, const Variant& value)
{
    const double nameWidth = TwX(QFontMetrics(font()).horizontalAdvance(name + QStringLiteral(": ")));
    const qint16 row = m_model.AddRow(name, type, maxLen, m_model.RowHeight(), nameWidth);
    m_model.Row(row).Value = value;
    return row;
}

qint16 PropertyViewer::AddTextField(const QString& name, qint16 maxLen, const QString& value)
{
    return AddField(name, FieldType::Text, maxLen, Variant(value));
}

qint16 PropertyViewer::AddDirField(const QString& name, const QString& value)
{
    return AddField(name, FieldType::Dir, PathMaxLen, Variant(value));
}

qint16 PropertyViewer::AddFileField(const QString& name, const QString& value)
{
    return AddField(name, FieldType::File, PathMaxLen, Variant(value));
}

qint16 PropertyViewer::AddMemoField(const QString& name, qint16 height)
{
    const qint16 row = AddField(name, FieldType::Memo, 0, Variant());
    // The height argument counts text lines: 3 lines of 195 twips and a text box 315 high make 3 *
    // 195 + 315 = 900 twips.
    m_model.Row(row).Height =
        static_cast<qint32>(RoundHalfEven(height * LineHeight() + TwY(m_editors.EditBox()->height())));
    // Memo box 1 is made beforehand, so a new box is needed from number 2 on; the model's numbers
    // and the editors' boxes have to grow in step.
    if (m_model.NewMemoBox(row) > 1) {
        m_editors.AddMemoBox();
    }
    return row;
}

qint16 PropertyViewer::AddCustomField(const QString& name, const QString& value)
{
    return AddField(name, FieldType::Custom, 0, Variant(value));
}

qint16 PropertyViewer::AddDateField(const QString& name)
{
    return AddField(name, FieldType::Date, DateMaxLen, Variant());
}

qint16 PropertyViewer::AddYesNoField(const QString& name, bool value)
{
    return AddField(name, FieldType::YesNo, YesNoMaxLen, Variant(value));
}

qint16 PropertyViewer::AddInfoField(const QString& name, const QString& value)
{
    return AddField(name, FieldType::Info, 0, Variant(value));
}

qint16 PropertyViewer::AddIntField(const QString& name, qint32 value)
{
    return AddField(name, FieldType::Int, IntMaxLen, Variant(value));
}

qint16 PropertyViewer::AddListField(const QString& name)
{
    return AddField(name, FieldType::List, 0, Variant());
}

qint32 PropertyViewer::LineHeight() const
{
    return static_cast<qint32>(TwY(QFontMetrics(font()).height()));
}

Variant PropertyViewer::RowValue(int index) const
{
    return m_model.Row(index).Value;
}

void PropertyViewer::SetRowValue(int index, const Variant& value)
{
    m_model.Row(index).Value = value;
}

QString PropertyViewer::RowName(int row) const
{
    return m_model.Row(row).Name;
}

void PropertyViewer::SetRowName(int row, const QString& name)
{
    m_model.Row(row).Name = name;
}

qint16 PropertyViewer::FindRowIndex(const QString& rowName) const
{
    return m_model.FindRowIndex(rowName);
}

Variant PropertyViewer::RowValueByName(const QString& rowName) const
{
    return m_model.Row(m_model.FindRowIndex(rowName)).Value;
}

// An unknown name gives index 0, so the value lands in the spare slot: no error, no row changed,
// and reading an unknown name returns it afterwards.
void PropertyViewer::SetRowValueByName(const QString& rowName, const Variant& value)
{
    m_model.Row(m_model.FindRowIndex(rowName)).Value = value;
}

qint16 PropertyViewer::FindRow(float x, float y) const
{
    return m_model.FindRow(x, y, ValueRight());
}

double PropertyViewer::ValueRight() const
{
    return TwX(m_editors.VScroll()->x());
}

void PropertyViewer::SizeControls()
{
    LayOutControls();
}

void PropertyViewer::LayoutHasChanged()
{
    m_model.SetTopRow(1);
    m_model.SetEditingRow(1);
    LayOutControls();
}

void PropertyViewer::LayOutControls()
{
    const double innerHeight = TwY(height());
    const qint16 fit = m_model.RowsThatFit(innerHeight);
    // A first estimate in standard rows, in force while the scroll bar below may call OnScroll;
    // Redraw replaces it with the count of rows really laid out.
    m_model.SetVisibleRows(fit);
    if (fit <= 0) {
        return;
    }
    QScrollBar* scroll = m_editors.VScroll();
    // The bar shows as well when the rows just fit. Its maximum is the row count, so even the last
    // row can be scrolled to the top.
    if (fit <= m_model.Rows()) {
        const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
        scroll->setGeometry(width() - barWidth, 0, barWidth, height());
        scroll->show();
        scroll->setMaximum(m_model.Rows());
        // Moving the bar back to 1 fires valueChanged when it stood elsewhere, and OnScroll then
        // sets the top row and, in edit mode, reopens a row.
        scroll->setValue(1);
        scroll->setPageStep(fit);
    } else {
        scroll->move(width(), 0);
        scroll->hide();
        m_model.SetTopRow(1);
    }
    QLineEdit* focusTaker = m_editors.FocusTaker();
    focusTaker->move(focusTaker->x(), PxY(innerHeight + PropertyGridModel::CellMargin));
    Redraw();
}

// Brings the screen in line with the model. The value column's left edge and the row tops come
// first, since the memo boxes are placed by them; the repaint asked for at the end reads the same
// numbers.
void PropertyViewer::Redraw()
{
    m_model.UpdateValueLeft(PixelX());
    const int visible = m_model.LayOutRows(TwY(height()));
    const double valueLeft = m_model.ValueLeft();
    for (int index = 1; index <= m_model.Rows(); ++index) {
        const GridRow& row = m_model.Row(index);
        QPlainTextEdit* box = row.Type == FieldType::Memo ? m_editors.MemoBox(row.MemoBoxNumber) : nullptr;
        if (box == nullptr) {
            continue;
        }
        if (index < m_model.TopRow()) {
            // A memo box is a child widget that stays where it was put, so one whose row has
            // scrolled off the top must be moved out of sight.
            box->move(box->x(), PxY(PropertyGridModel::AboveTop));
            continue;
        }
        box->setGeometry(TwipsRect::ToPixels(valueLeft + PixelX(), row.Top + PixelY(),
                                             ValueRight() - valueLeft + PixelX(), row.Height + 2 * PixelY()));
        box->show();
        // The box being edited keeps its text: filling it from the row here would throw away
        // typing not yet stored.
        if (m_model.EditMode() && index == m_model.EditingRow()) {
            PropertyGridEditors::SetMemoLook(*box, true);
        } else {
            PropertyGridEditors::SetMemoLook(*box, false);
            box->setPlainText(PropertyGridRules::GeneralText(row.Value));
        }
    }
    m_model.SetVisibleRows(visible);
    update();
}

void PropertyViewer::paintEvent(QPaintEvent*)
{
    using namespace ControlColours;
    QPainter painter(this);
    painter.setFont(font());
    const QPalette& colours = palette();
    const int w = width();
    const int h = height();
    const double valueLeft = m_model.ValueLeft();
    const int valueLeftPx = PxX(valueLeft);
    const QColor shadow = ToQColor(ButtonShadow, colours);

    painter.fillRect(rect(), ToQColor(WindowBackground, colours));
    painter.fillRect(QRect(0, 0, valueLeftPx, h), ToQColor(ButtonFace, colours));

    const int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    for (int index = qMax<int>(m_model.TopRow(), 1); index <= m_model.Rows(); ++index) {
        const GridRow& row = m_model.Row(index);
        const int top = PxY(row.Top);
        if (top > h) {
            break;
        }
        const int bottom = PxY(row.Top + row.Height);
        const bool editing = m_model.EditMode() && index == m_model.EditingRow();
        QColor text = ToQColor(WindowText, colours);
        if (editing) {
            painter.fillRect(QRect(0, top + 1, valueLeftPx, bottom - top - 1), ToQColor(Highlight, colours));
            text = ToQColor(HighlightText, colours);
        }
        painter.setPen(text);
        painter.drawText(QRect(QPoint(PxX(PropertyGridModel::CellMargin), PxY(row.Top + PropertyGridModel::CellMargin)),
                               QPoint(valueLeftPx, bottom)),
                         textFlags, row.Name);
        text = ToQColor(WindowText, colours);
        if (editing) {
            painter.fillRect(QRect(valueLeftPx, top + 1, w, bottom - top - 1), ToQColor(InfoBackground, colours));
            text = ToQColor(InfoText, colours);
        }
        painter.setPen(text);
        painter.drawText(
            QRect(QPoint(PxX(valueLeft + PropertyGridModel::CellMargin), PxY(row.Top + PropertyGridModel::CellMargin)),
                  QPoint(w, bottom)),
            textFlags, PropertyGridRules::CellText(row));
        painter.setPen(shadow);
        painter.drawLine(QPoint(0, bottom), QPoint(w, bottom));
    }
    painter.setPen(shadow);
    painter.drawLine(QPoint(valueLeftPx, 0), QPoint(valueLeftPx, h));

    // The sunken border.
    painter.setPen(Qt::black);
    // The edge lines come after the rows, whose fills and dividers would otherwise run over them.
    painter.drawLine(QPoint(1, 1), QPoint(w, 1));
    painter.drawLine(QPoint(1, 1), QPoint(1, h));
    painter.setPen(shadow);
    painter.drawLine(QPoint(0, 0), QPoint(w, 0));
    painter.drawLine(QPoint(0, 0), QPoint(0, h));
    painter.setPen(ToQColor(ButtonFace, colours));
    painter.drawLine(QPoint(w - 2, 1), QPoint(w - 2, h));
    painter.drawLine(QPoint(1, h - 2), QPoint(w, h - 2));
    painter.setPen(Qt::white);
    painter.drawLine(QPoint(w - 1, 0), QPoint(w - 1, h));
    painter.drawLine(QPoint(0, h - 1), QPoint(w, h - 1));
}

void PropertyViewer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOutControls();
}

void PropertyViewer::EnsureRowVisible(int row)
{
    if (m_model.EnsureRowVisible(row)) {
        Redraw();
    }
}

void PropertyViewer::ClearValues()
{
    m_model.ClearValues();
}

void PropertyViewer::DeleteRow(int row)
{
    // Row also accepts 0, so this check has to come first to keep the spare slot's box number out
    // of the look-up.
    m_model.CheckRealRow(row);
    // A removed memo row's box would otherwise go on showing its text.
    if (QPlainTextEdit* box = m_editors.MemoBox(m_model.Row(row).MemoBoxNumber)) {
        box->hide();
    }
    m_model.DeleteRow(row);
}

void PropertyViewer::Clear()
{
    m_editors.DisposeBoxes();
    m_model.Clear();
}

void PropertyViewer::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const double x = TwX(qFloor(event->position().x()));
    const double y = TwY(qFloor(event->position().y()));
    qint16 row = FindRow(x, y);
    const bool onValue = row >= 1;
    if (!onValue) {
        // FindRow answers for the value column alone; asking again at that column's left edge with
        // the same y finds the row of a click on its name.
        row = FindRow(m_model.ValueLeft(), y);
    }
    if (row < 1) {
        return;
    }
    // In edit mode a click opens the row and sends no signal; a click on the row already open does
    // nothing.
    if (m_model.EditMode()) {
        if (row != m_model.EditingRow()) {
            EditRow(row);
        }
    } else if (onValue) {
        emit CellClick(row);
    } else {
        emit RowClick(row);
    }
}

void PropertyViewer::mouseMoveEvent(QMouseEvent* event)
{
    // The scroll bar gives the focus back once the mouse is over the rows again.
    if (m_editors.VScroll()->hasFocus()) {
        m_editors.FocusTaker()->setFocus();
    }
    QWidget::mouseMoveEvent(event);
}

// Editing.

qint16 PropertyViewer::EditingRow() const
{
    return m_model.EditMode() ? m_model.EditingRow() : qint16{-1};
}

// Switching on goes to the top and opens FirstRowToEdit. Switching off hides the editors, but
// unlike Finish it neither stores the open text nor sends Finished.
void PropertyViewer::SetEditMode(bool on)
{
    // Disarmed first, so that EditRow does not store text left in an editor from an earlier edit.
    m_model.SetEditorArmed(false);
    m_model.SetEditMode(on);
    if (!on) {
        HideControls();
        return;
    }
    m_model.SetTopRow(1);
    {
        // The top row is set already; the scroll bar only follows.
        const QSignalBlocker blocker(m_editors.VScroll());
        m_editors.VScroll()->setValue(1);
    }
    try {
        // With no rows EditRow throws for row 1, and edit mode must not stay on then.
        EditRow(m_model.FirstRowToEdit());
    } catch (...) {
        m_model.SetEditMode(false);
        throw;
    }
    m_model.SetEditorArmed(true);
}

// Closes the open row and opens another, or reopens the same one. The order matters: a bad number
// throws before anything changes, the old text is stored while EditingRow still names its row, and
// scrolling comes before RowTopOf measures from the top row.
void PropertyViewer::EditRow(int row)
{
    m_model.CheckRealRow(row);
    StoreEditedValue();
    EnsureRowVisible(row);
    HideControls();
    m_model.SetEditingRow(row);
    m_model.SetEditorArmed(true);
    m_model.SetEditMode(true);
    if (IsDesigner() && m_model.Row(row).Type == FieldType::YesNo) {
        // No editor: the row is marked and the grid takes its keys.
        m_editors.FocusTaker()->setFocus();
        Redraw();
        return;
    }
    // With the top row at 3 and rows of 315, row 5 opens at 630.
    const PropertyGridEditors::Place place{double(m_model.ValueLeft()), ValueRight(), m_model.RowTopOf(row),
                                           m_model.RowHeight()};
    m_editors.Open(m_model.Row(row), place, m_model.FocusMoveAllowed());
    Redraw();
}

void PropertyViewer::HideControls()
{
    m_editors.HideControls();
}

// EditRow and Finish store the open editor's text, so each move commits the edit once.
void PropertyViewer::NextField()
{
    if (m_model.EditingRow() < m_model.Rows()) {
        EditRow(m_model.EditingRow() + 1);
    } else {
        Finish();
    }
}

void PropertyViewer::PrevField()
{
    if (m_model.EditingRow() > 1) {
        EditRow(m_model.EditingRow() - 1);
    } else {
        // Row 1 stays open; its text is stored all the same.
        StoreEditedValue();
    }
}

void PropertyViewer::Finish()
{
    if (!m_model.EditMode()) {
        return;
    }
    StoreEditedValue();
    HideControls();
    // Sent while edit mode is still on, so a handler that asks for EditingRow gets the row and not
    // -1.
    emit Finished();
    m_model.SetEditMode(false);
    m_model.SetEditorArmed(false);
    Redraw();
}

// Moves the open editor's text into the editing row. Rows whose editor stores nothing and texts
// that do not read as the row's type leave the old value as it is.
void PropertyViewer::StoreEditedValue()
{
    if (!m_model.EditorArmed()) {
        return;
    }
    const int index = m_model.EditingRow();
    GridRow& row = m_model.Row(index);
    const std::optional<QString> text = m_editors.TextOf(row);
    const std::optional<Variant> value = text ? PropertyGridRules::EditedValue(row.Type, *text) : std::nullopt;
    if (!value) {
        return;
    }
    // Copied before the assignment, because row refers to the stored row itself.
    const Variant old = row.Value;
    row.Value = *value;
    // The designer build hears of each store, the other just of a changed text. The value is in
    // place before the signal, so a handler reads the new one.
    if (IsDesigner() || PropertyGridRules::IsChange(old, *value)) {
        emit RowChanged(index);
    }
}

bool PropertyViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && m_model.EditMode()) {
        // A memo box that takes the focus opens its row.
        if (const int number = m_editors.MemoBoxNumberOf(watched)) {
            for (int index = 1; index <= m_model.Rows(); ++index) {
                if (m_model.Row(index).Type == FieldType::Memo && m_model.Row(index).MemoBoxNumber == number) {
                    // Opening a row can focus its memo box and bring another FocusIn here; by then
                    // EditingRow names that row, which stops the loop.
                    if (index != m_model.EditingRow()) {
                        EditRow(index);
                    }
                    break;
                }
            }
        }
    } else if (event->type() == QEvent::KeyPress && m_model.EditMode()) {
        if (HandleKey(*static_cast<QKeyEvent*>(event))) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Returns true for a key that is used up. Keys known by their code come first; the rest go to
// HandleCharacter by the text they type, and keys without text, such as Home, go on to the editor.
bool PropertyViewer::HandleKey(QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Down:
        NextField();
        return true;
    case Qt::Key_Up:
        PrevField();
        return true;
    case Qt::Key_PageUp:
        // The open editor stays where it is.
        m_model.SetTopRow(1);
        Redraw();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if ((event.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            // The signal goes out alone: unlike Finish, nothing is stored here and edit mode stays
            // on unless a handler ends it.
            emit Finished();
        } else {
            NextField();
        }
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        NextField();
        return true;
    default:
        break;
    }
    const QString text = event.text();
    if (text.isEmpty() || !IsTypedCharacter(text.front())) {
        return false;
    }
    try {
        return HandleCharacter(text.front());
    } catch (const std::exception&) {
        // A picker or a host handler that fails ends the handling; the character goes nowhere.
        return true;
    }
}

// Decides by the open row's type what a typed character does; true keeps it out of the editor. In
// path rows "?" starts the chooser, and in custom rows it sends CustomFieldExpand.
bool PropertyViewer::HandleCharacter(QChar character)
{
    const bool question = character == QLatin1Char('?');
    if (IsDesigner() && m_model.Row(m_model.EditingRow()).Type == FieldType::YesNo) {
        return HandleYesNoKey(character);
    }
    switch (m_model.Row(m_model.EditingRow()).Type) {
    case FieldType::Date: {
        QLineEdit* box = m_editors.EditBox();
        if (character == QLatin1Char('+') || character == QLatin1Char('-')) {
            // Plus and minus step the date by a day, so the text for 31 January becomes that for 1
            // February; a text that is no date stays. DateEditorAccepts refuses both signs, so
            // they are not typed as well.
            if (const auto moved = PropertyGridRules::ShiftDate(box->text(), character == QLatin1Char('+') ? 1 : -1)) {
                box->setText(*moved);
            }
            box->setCursorPosition(static_cast<int>(box->text().size()));
        }
        return !PropertyGridRules::DateEditorAccepts(character);
    }
    case FieldType::Dir:
        if (question) {
            IsDesigner() ? PickFolder() : TakeTypedFolder();
            EditRow(m_model.EditingRow());
        }
        return question;
    case FieldType::File:
        if (question) {
            PickFile();
            EditRow(m_model.EditingRow());
        }
        return question;
    case FieldType::Custom:
        if (question) {
            ExpandCustom();
        }
        return question;
    default:
        return false;
    }
}

void PropertyViewer::PickFile()
{
    const int index = m_model.EditingRow();
    const Variant before = m_model.Row(index).Value;
    // The typed text goes into the row before the dialog opens, so the dialog starts from it and
    // it is kept on Cancel.
    m_model.Row(index).Value = Variant(m_editors.EditBox()->text());
    QString filter = QStringLiteral("All Files|*.*");
    emit GetFileFilter(index, filter);
    if (m_finder == nullptr) {
        m_finder = new QFileDialog(this);
        m_finder->setObjectName(QStringLiteral("Finder"));
    }
    m_finder->setAcceptMode(QFileDialog::AcceptOpen);
    m_finder->setFileMode(QFileDialog::ExistingFile);
    m_finder->setNameFilters(PropertyGridRules::FileDialogFilter(filter).split(QStringLiteral(";;")));
    m_finder->setWindowTitle(m_model.Row(index).Name);
    m_finder->selectFile(PropertyGridRules::GeneralText(m_model.Row(index).Value));
    if (m_finder->exec() == QDialog::Accepted && !m_finder->selectedFiles().isEmpty()) {
        m_model.Row(index).Value = Variant(m_finder->selectedFiles().constFirst());
    }
    // The callers reopen the row next, which stores the box's text; without this line the old text
    // would replace the chosen file.
    m_editors.EditBox()->setText(PropertyGridRules::GeneralText(m_model.Row(index).Value));
    ReportPickerChange(before);
}

void PropertyViewer::TakeTypedFolder()
{
    // There is no folder picker: the button and "?" store what was typed.
    const Variant before = m_model.Row(m_model.EditingRow()).Value;
    m_model.Row(m_model.EditingRow()).Value = Variant(m_editors.EditBox()->text());
    ReportPickerChange(before);
}

void PropertyViewer::PickFolder()
{
    GridRow& row = m_model.Row(m_model.EditingRow());
    const QString start = m_editors.EditBox()->text();
    const QString chosen = m_folderPicker ? m_folderPicker(row.Name, start) : QString();
    row.Value = Variant(chosen.isEmpty() ? start : chosen);
    // The reopening of the row stores the box's text.
    m_editors.EditBox()->setText(PropertyGridRules::GeneralText(row.Value));
}

// Stands in for the list that designer yes/no rows do without: Y and N, in upper or lower case,
// set the value, space turns it over, and other characters are left to the caller.
bool PropertyViewer::HandleYesNoKey(QChar character)
{
    GridRow& row = m_model.Row(m_model.EditingRow());
    const QChar key = character.toLower();
    if (key == QLatin1Char('y')) {
        row.Value = Variant(true);
    } else if (key == QLatin1Char('n')) {
        row.Value = Variant(false);
    } else if (key == QLatin1Char(' ')) {
        row.Value = Variant(!PropertyGridRules::IsTrue(row.Value));
    } else {
        return false;
    }
    Redraw();
    return true;
}

void PropertyViewer::ExpandCustom()
{
    const int index = m_model.EditingRow();
    const Variant before = m_model.Row(index).Value;
    QString text = PropertyGridRules::GeneralText(before);
    emit CustomFieldExpand(index, text);
    // The row is looked up again instead of held by reference, since a handler may add rows and so
    // move the list's storage.
    m_model.Row(index).Value = Variant(text);
    Redraw();
    ReportPickerChange(before);
}

void PropertyViewer::ReportPickerChange(const Variant& before)
{
    const int index = m_model.EditingRow();
    if (PropertyGridRules::IsChange(before, m_model.Row(index).Value)) {
        emit RowChanged(index);
    }
}

void PropertyViewer::OnScroll(bool dragging)
{
    if (dragging) {
        // Cleared for the drag so that opening a row does not take the focus from the bar; the
        // flag comes back after the last EditRow, at the end of this method.
        m_model.SetFocusMoveAllowed(false);
    }
    m_model.SetTopRow(m_editors.VScroll()->value());
    if (m_model.EditMode()) {
        // The open row is kept while it is in view, otherwise the top row is opened: with rows 4
        // to 8 in view, editing row 2 gives way to row 4, and row 2's text is stored first.
        EditRow(IsRowVisible(m_model.EditingRow()) ? m_model.EditingRow() : m_model.TopRow());
    }
    Redraw();
    if (!dragging) {
        m_model.SetFocusMoveAllowed(true);
    }
}

void PropertyViewer::OnYesNoChanged(int index)
{
    // Filling the list when a row opens shows the value; it changes nothing.
    if (m_editors.IsFilling() || !m_model.EditMode()) {
        return;
    }
    GridRow& row = m_model.Row(m_model.EditingRow());
    if (row.Type != FieldType::YesNo) {
        return;
    }
    // Stored as the number -1 or 0, where the double click stores a truth value; CellText reads
    // both through IsTrue.
    row.Value = Variant(static_cast<qint16>(UTIL::CheckValueToBool(static_cast<qint16>(index)) ? -1 : 0));
    emit RowChanged(m_model.EditingRow());
    Redraw();
}

void PropertyViewer::OnListSelection(QComboBox* box)
{
    // StoreEditedValue works on the editing row, not on the box's row, so a choice made by code in
    // a hidden box, as by SetListItem, must not reach it.
    if (!IsDesigner() && !m_editors.IsFilling() && box->isVisible()) {
        StoreEditedValue();
    }
}

void PropertyViewer::OnFocusChanged(QWidget* old, QWidget* now)
{
    if (!m_model.EditMode()) {
        return;
    }
    // isAncestorOf is false for the grid itself, hence the separate test. Moving between the
    // editors counts as staying inside and stores nothing here.
    const bool wasInside = old != nullptr && (old == this || isAncestorOf(old));
    const bool isInside = now != nullptr && (now == this || isAncestorOf(now));
    if (wasInside && !isInside) {
        StoreEditedValue();
    }
}

void PropertyViewer::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_model.EditMode()) {
        return;
    }
    const int index = m_model.EditingRow();
    GridRow& row = m_model.Row(index);
    if (row.Type != FieldType::YesNo) {
        return;
    }
    // The value turns over, then the list follows, which reports the change once more.
    row.Value = Variant(!PropertyGridRules::IsTrue(row.Value));
    m_editors.YesNoCombo()->setCurrentIndex(UTIL::BoolToCheckValue(PropertyGridRules::IsTrue(row.Value)));
    emit RowChanged(index);
    Redraw();
}

// Choices and suggestions.

void PropertyViewer::AddListItem(int fieldNum, const QString& item)
{
    m_model.CheckRealRow(fieldNum);
    const GridRow& row = m_model.Row(fieldNum);
    QComboBox* box = m_editors.BoxOf(row);
    if (box == nullptr) {
        if (row.Type == FieldType::List) {
            // The model's number and the new box come in pairs; BoxOf finds the box by that
            // number, so leaving out either call would shift the numbers of later boxes.
            m_model.NewListBox(fieldNum);
            box = m_editors.AddListBox();
            connect(box, &QComboBox::currentIndexChanged, this, [this, box] { OnListSelection(box); });
        } else {
            m_model.NewSuggestionBox(fieldNum);
            box = m_editors.AddComboBox();
        }
    }
    m_editors.AddItem(*box, item);
}

void PropertyViewer::SetListItem(int fieldNum, int listIndex)
{
    m_model.CheckRealRow(fieldNum);
    QComboBox* box = m_editors.BoxOf(m_model.Row(fieldNum));
    // A row without a box or with an empty one is refused, and so is an index below -1; -1 itself
    // clears the selection.
    if (box == nullptr || box->count() == 0 || listIndex < -1) {
        throw LbxError(InvalidPropertyValue, QStringLiteral("Invalid property value"));
    }
    // An index past the end chooses the first entry: 5 in a box of 3 gives 0.
    if (listIndex >= box->count()) {
        listIndex = 0;
    }
    box->setCurrentIndex(listIndex);
    // The row is written here because OnListSelection ignores hidden boxes.
    m_model.Row(fieldNum).Value = Variant(box->currentText());
}

qint16 PropertyViewer::GetListItem(int fieldNum) const
{
    m_model.CheckRealRow(fieldNum);
    const QComboBox* box = m_editors.BoxOf(m_model.Row(fieldNum));
    // -1 stands both for no box and for a box with nothing selected.
    return box != nullptr ? static_cast<qint16>(box->currentIndex()) : qint16{-1};
}
