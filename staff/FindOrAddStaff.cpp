/*
 * Wires a search box, a drop-down list of matches and a staff tile to StaffSearchModel, which
 * holds the search state and the chosen id. Keys reach the model through eventFilter before the
 * box handles them, and changed text reaches it through textChanged. The model answers through its
 * callbacks, which rewrite the box or load the tile, and ShowList then brings the list in line
 * with ListVisible. m_showingBox keeps the window's own rewriting of the box from being taken for
 * typing.
 */
#include "staff/FindOrAddStaff.h"

#include "foundation/PlainText.h"
#include "visitors/StaffSmallPanel.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

// The fast-match list: drawn by the model over the dialog, below the search box. It is private to
// this file: the main screen's list has a class of its own, and two classes of one name in one
// program share one set of virtual functions, so one list would be painted by the other's code.
class StaffMatchList : public QWidget
{
public:
    StaffMatchList(StaffSearchModel& model, QWidget* parent) : QWidget(parent), m_model(model)
    {
        setObjectName(QStringLiteral("FastMatchBox"));
        // A child hidden explicitly stays hidden when the dialog is shown, so the list waits for
        // ShowList.
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        StaffSearchModel::Draw(painter, StaffSearchModel::ListFont(font()), width(), m_model.Matches());
        painter.setPen(Qt::gray);
        // A one-pixel pen draws one pixel past the rectangle's width and height, so a 200 by 100
        // widget needs a 199 by 99 rectangle to keep its right and bottom edges visible.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mouseReleaseEvent(QMouseEvent* event) override { m_model.MouseUp(event->position().toPoint().y()); }

private:
    StaffSearchModel& m_model;
};

} // namespace

FindOrAddStaff::FindOrAddStaff(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FindOrAddStaff"));
    setWindowTitle(QStringLiteral("Find Staff Member"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* label = PlainLabel(QStringLiteral("Find Staff:"), this);
    label->setObjectName(QStringLiteral("Label9"));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("StaffSearchBox"));
    m_search->setToolTip(QStringLiteral("Type the name of the staff to search for by surname, forename"));
    m_search->installEventFilter(this);
    row->addWidget(label);
    row->addWidget(m_search, 1);
    layout->addLayout(row);
    auto* frame = new QGroupBox(QStringLiteral("Staff Member"), this);
    frame->setObjectName(QStringLiteral("StaffFrame"));
    auto* inside = new QVBoxLayout(frame);
    m_tile = new StaffSmallPanel(frame);
    m_tile->setObjectName(QStringLiteral("StaffPanel"));
    inside->addWidget(m_tile);
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    auto* close = new QPushButton(QStringLiteral("Cancel"), this);
    close->setObjectName(QStringLiteral("Close"));
    buttons->addWidget(ok);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Left out of the layouts so that it can float over the frame; ShowList places it.
    m_list = new StaffMatchList(m_model, this);

    // Set before DoModal opens the model, so that its first answers already reach the box and the
    // tile.
    m_model.BoxChanged = [this] { ShowBox(); };
    m_model.StaffShown = [this](qint32 id) { m_tile->LoadFromId(id); };
    m_model.Beep = [] { QApplication::beep(); };
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_showingBox)
            return;
        m_model.TextChanged({text, m_search->cursorPosition(), 0});
        ShowList();
    });
    // Hiding the dialog ends exec(). OK leaves the model's choice alone, while Cancel has the
    // model drop it before hiding; the dialog's result code is not used.
    connect(ok, &QPushButton::clicked, this, [this] { hide(); });
    connect(close, &QPushButton::clicked, this, [this] {
        m_model.Cancel();
        hide();
    });
}

FindOrAddStaff::~FindOrAddStaff() = default;

void FindOrAddStaff::DoModal(qint32 staffId)
{
    m_model.Open(staffId);
    exec();
}

qint32 FindOrAddStaff::ChooseStaff(qint32 staffId, QWidget* owner)
{
    FindOrAddStaff dialog(owner);
    dialog.DoModal(staffId);
    return dialog.SelectedId();
}

void FindOrAddStaff::ShowBox()
{
    m_showingBox = true;
    const StaffSearchModel::BoxState& box = m_model.Box();
    m_search->setText(box.text);
    // Selects backwards to leave the cursor at the start of the selection: start 3 and length 4
    // give setSelection(7, -4), which selects positions 3 to 6 with the cursor at 3.
    if (box.selectionLength > 0)
        m_search->setSelection(box.selectionStart + box.selectionLength, -box.selectionLength);
    else
        m_search->setCursorPosition(box.selectionStart);
    m_showingBox = false;
    ShowList();
}

void FindOrAddStaff::ShowList()
{
    if (!m_model.ListVisible) {
        m_list->hide();
        return;
    }
    const QFont font = StaffSearchModel::ListFont(m_list->font());
    // The box and the list are both children of the dialog, so their coordinates match. A box at y
    // 10 and 24 high has its bottom at 33, and the list starts at 34.
    m_list->setGeometry(m_search->x(), m_search->geometry().bottom() + 1, m_search->width(),
                        StaffSearchModel::ListHeight(font, int(m_model.Matches().size())));
    m_list->raise();
    m_list->show();
    // The matches may have changed while the geometry stayed the same, which alone would cause no
    // repaint.
    m_list->update();
}

bool FindOrAddStaff::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_search)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        m_model.FocusLost();
        ShowList();
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Stays 0 for keys that give no single character, such as the arrows; those go to the box
        // without the model seeing them.
        int code = 0;
        if (key->key() == Qt::Key_Escape)
            code = 27;
        else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            code = 13;
        else if (key->key() == Qt::Key_Backspace)
            code = 8;
        else if (key->text().size() == 1)
            code = key->text().at(0).unicode();
        if (code == 0)
            return false;
        // selectionStart() is -1 when nothing is selected, so the cursor stands in for it. The
        // state passed on is the box before this key has changed it.
        const int start = m_search->hasSelectedText() ? m_search->selectionStart() : m_search->cursorPosition();
        const StaffSearchModel::BoxState box{m_search->text(), start, int(m_search->selectedText().size())};
        const bool dropped = m_model.KeyPress(code, box) == StaffSearchModel::KeyAnswer::Drop;
        ShowList();
        // True stops the event here, so a dropped key never reaches the box.
        return dropped;
    }
    return QDialog::eventFilter(watched, event);
}
